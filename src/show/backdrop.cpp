/*
 * Keeps the background settings and rebuilds the static layer from them only when dirty: configure
 * and mark_dirty set the flag, it starts set, and draw_if_dirty clears it after draw_static.
 * draw_static deletes the layer, then lays down the solid or gradient background (any other mode
 * draws none), the ground, a dashed line, bunting and three tent peaks. Unusable colour text falls
 * back to the default Settings value.
 */
#include "show/backdrop.h"

#include "base/color.h"
#include "base/numeric.h"
#include "scenery/bigtop.h"

namespace qm {

namespace {

// Colour text that is not #RRGGBB (the settings window stores what was typed) gives the key's
// default colour, so the layer is always drawn whole and never with a missing or black band.
std::string valid_or(const std::string& text, const Setting<std::string>& fallback) {
    // Only a seven-character string that parse_color accepts is used.
    return text.size() == 7 && parse_color(text) ? text : *fallback;
}

}  // namespace

void Backdrop::configure(const Settings& s) {
    mode_ = *s.background_mode;
    colour_ = *s.background_color;
    top_ = *s.background_gradient_top;
    bottom_ = *s.background_gradient_bottom;
    dirty_ = true;
}

void Backdrop::draw_if_dirty(Canvas& cv, const Palette& palette, const StripLayout& layout) {
    if (!dirty_) return;
    draw_static(cv, palette, layout);
    dirty_ = false;
}

void Backdrop::draw_static(Canvas& cv, const Palette& palette, const StripLayout& layout) const {
    // Deleting first keeps repeated redraws from piling items on top of each other.
    cv.delete_layer(Layer::Static);
    const Settings defaults;
    const double w = layout.circus_width();
    const double h = layout.strip_height();
    const double s = layout.ui_scale();
    const int gy = layout.gy();

    if (mode_ == "solid") {
        cv.create_rectangle(0, 0, w, h,
                            {.fill = valid_or(colour_, defaults.background_color),
                             .outline = "",
                             .layer = Layer::Static});
    } else if (mode_ == "gradient") {
        const std::string top = valid_or(top_, defaults.background_gradient_top);
        const std::string bottom = valid_or(bottom_, defaults.background_gradient_bottom);
        // Each band reaches one pixel into the next, so no seam shows between them.
        for (int i = 0; i < 12; ++i) {
            // Example h = 60: band 0 covers 0 to 6 and band 1 covers 5 to 11. The blend uses i /
            // 11, so band 0 is exactly top and band 11 exactly bottom.
            const double y1 = trunc_int(h * i / 12);
            const double y2 = trunc_int(h * (i + 1) / 12) + 1;
            cv.create_rectangle(
                0, y1, w, y2,
                {.fill = blend(top, bottom, i / 11.0), .outline = "", .layer = Layer::Static});
        }
    }

    cv.create_rectangle(0, gy, w, gy + 3,
                        {.fill = palette.ground_top, .outline = "", .layer = Layer::Static});
    cv.create_rectangle(0, gy + 3, w, h,
                        {.fill = palette.ground, .outline = "", .layer = Layer::Static});
    for (int x = 0; x < layout.circus_width(); x += 28) {
        cv.create_line({static_cast<double>(x), gy + 6.0, x + 12.0, gy + 6.0},
                       {.fill = "#4A2A10", .width = 1, .layer = Layer::Static});
    }

    draw_bunting(cv, palette, 35, w - 35, round_half_even(5 * s), round_half_even(6 * s),
                 Layer::Static);

    // The width is cut into seven sections; the peaks stand at 0.2, 3.0 and 5.7 sections.
    const double sec = w / 7;
    for (double at : {0.2, 3.0, 5.7})
        draw_tent_peak(cv, palette, at * sec, 6, 0.9 * sec, Layer::Static);
}

}  // namespace qm
