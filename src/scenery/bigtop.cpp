/*
 * Draws three pieces of circus scenery as canvas shapes: a pennant string, a framed title banner
 * and a striped tent top. Every colour comes from the palette passed in. banner_box sizes the
 * banner from its character count and scale, and draw_banner uses that same box, so a caller that
 * lays out space with banner_box gets the size that is drawn. Nothing is kept between calls; each
 * call only adds new shapes to the canvas.
 */
#include "scenery/bigtop.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "base/numeric.h"
#include "scenery/theme.h"
#include "settings/fonts.h"

namespace qm {

namespace {

// Characters, not bytes: a title may hold non-ASCII letters.
std::size_t character_count(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so a letter stored
        // in two bytes counts once. "café" is five bytes but counts as four.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

}  // namespace

void draw_bunting(Canvas& cv, const Palette& palette, double x1, double x2, double y, double sag,
                  Layer layer) {
    // One point per 14 pixels, truncated. For example, x1 = 0 and x2 = 100 give n = 7, which makes
    // eight points on the string and seven pennants between them.
    const int n = trunc_int((x2 - x1) / 14);
    std::vector<double> points;
    for (int i = 0; i <= n; ++i) {
        // max(n, 1) keeps the division away from zero for spans under 14 pixels. Then n = 0, so
        // only one point is made, with no pennant and no line.
        const double t = static_cast<double>(i) / std::max(n, 1);
        const double px = x1 + t * (x2 - x1);
        // sin(t·pi) is 0 at both ends and 1 mid-span, so the string hangs lowest, sag pixels down,
        // in the middle.
        const double py = y + std::sin(t * std::numbers::pi) * sag;
        points.push_back(px);
        points.push_back(py);
        if (i < n) {
            // Each pennant hangs from its point, 10 wide and 10 deep. Colours cycle through the
            // five bunting entries by index, and the last point gets no pennant.
            cv.create_polygon({px - 5, py, px + 5, py, px, py + 10},
                              {.fill = palette.bunting[static_cast<std::size_t>(i % 5)],
                               .outline = "",
                               .layer = layer});
        }
    }
    // The smoothed line needs at least two points, which is four coordinates.
    if (points.size() >= 4) {
        cv.create_line(points, {.fill = "#AAA", .width = 1, .smooth = true, .layer = layer});
    }
}

BannerBox banner_box(std::string_view text, double scale) {
    // For example, "Circus" at scale 1 gives (6·7 + 24) = 66 by 18; at scale 2 it gives 132 by 36.
    return {(static_cast<double>(character_count(text)) * 7 + 24) * scale, 18 * scale};
}

void draw_banner(Canvas& cv, const Palette& palette, double x, double y, std::string_view text,
                 double glow, double scale) {
    const auto [w, h] = banner_box(text, scale);
    if (glow > 0) {
        // The rim grows 20 pixels wider and 12 taller per unit of glow. It is drawn before the
        // filled box, so only its outer edge shows. Glow 0.5 gives width trunc(1.5) = 1.
        const double gw = w + glow * 20, gh = h + glow * 12;
        cv.create_rectangle(
            x - gw / 2, y - gh / 2, x + gw / 2, y + gh / 2,
            {.fill = "", .outline = palette.glow, .width = std::max(1.0, std::trunc(glow * 3))});
    }
    cv.create_rectangle(x - w / 2, y - h / 2, x + w / 2, y + h / 2,
                        {.fill = palette.banner_bg, .outline = palette.gold, .width = 2});
    cv.create_text(x, y, text, {.fill = palette.banner_fg, .font = ui_font("sm", scale)});
    // Studs last, so they cover the border's corners.
    const double r = std::max(3.0, std::trunc(3 * scale));
    const double corners[4][2] = {{x - w / 2, y - h / 2},
                                  {x + w / 2, y - h / 2},
                                  {x - w / 2, y + h / 2},
                                  {x + w / 2, y + h / 2}};
    for (const auto& c : corners) {
        cv.create_oval(c[0] - r, c[1] - r, c[0] + r, c[1] + r,
                       {.fill = palette.gold, .outline = ""});
    }
}

void draw_tent_peak(Canvas& cv, const Palette& palette, double x, double y, double w, Layer layer) {
    const double px = x + w / 2;
    cv.create_polygon({x + 5, y + 20, px, y - 3, x + w - 5, y + 20},
                      {.fill = palette.tent_red, .outline = "", .layer = layer});
    // Runs of thin stripes: every other tenth of the width is striped.
    const int limit = trunc_int(w);
    // A stripe is tried every 18 pixels at t = i / w and kept only when the tenth it falls in is
    // even. With w = 180, i = 36 (t 0.2) is drawn and i = 54 (t 0.3) is not.
    for (int i = 0; i < limit; i += 18) {
        const double t = i / w;
        if (trunc_int(10 * t) % 2 != 0) continue;
        const double sx = x + 5 + t * (w - 10);
        // Each stripe has a 7-pixel base on the tent's base line and tapers to a point at y + 2.
        // The point is pulled 70% of the way toward the apex's vertical line.
        cv.create_polygon({sx, y + 20, sx + 7, y + 20, px + (sx + 3.5 - px) * 0.3, y + 2},
                          {.fill = palette.tent_stripe, .outline = "", .layer = layer});
    }
    // A gold pole rises 11 pixels above the apex and carries a small tent-red flag pointing right.
    cv.create_line({px, y - 3, px, y - 14}, {.fill = palette.gold, .width = 1, .layer = layer});
    cv.create_polygon({px, y - 14, px + 8, y - 11, px, y - 8},
                      {.fill = palette.tent_red, .outline = "", .layer = layer});
}

}  // namespace qm
