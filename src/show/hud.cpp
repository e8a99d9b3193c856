// The frame's heads-up display: energy gauge, combo counter, rhythm indicator, update notice.
#include "show/hud.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/color.h"
#include "base/numeric.h"
#include "settings/fonts.h"
#include "show/chrome.h"

namespace qm {

GaugeBox gauge_box(int circus_width, int gy, double scale) {
    // At scale 1 with circus_width 1000 and gy 50 the box is x 890, y 55, 80 wide and 8 high.
    return {circus_width - round_half_even(110 * scale), gy + round_half_even(5 * scale),
            round_half_even(80 * scale), round_half_even(8 * scale)};
}

void draw_energy_gauge(Canvas& cv, const Palette& palette, const StripLayout& layout, double e,
                       double ground_flash) {
    const auto [gx, gy2, gw, gh] = gauge_box(layout.circus_width(), layout.gy(), layout.ui_scale());
    // The one-pixel outline sits just outside the trough, so the fill never covers it.
    cv.create_rectangle(gx - 1, gy2 - 1, gx + gw + 1, gy2 + gh + 1,
                        {.fill = "", .outline = "#5A3A15", .width = 1});
    cv.create_rectangle(gx, gy2, gx + gw, gy2 + gh, {.fill = "#2A1A08", .outline = ""});
    const double fw = e * gw;
    // The fill width follows e. A fill narrower than about a pixel is skipped: with gw 80, e 0.01
    // gives 0.8 and no bar. Green is below 0.4, amber below 0.7 and red from 0.7.
    if (fw > 1) {
        const char* level = e < 0.4 ? "#44CC44" : (e < 0.7 ? "#FFBB00" : "#FF4444");
        cv.create_rectangle(gx, gy2, gx + fw, gy2 + gh, {.fill = level, .outline = ""});
        // A white dot marks the fill's leading edge while ground_flash is above 0.1.
        if (ground_flash > 0.1) {
            cv.create_oval(gx + fw - 4, gy2 - 2, gx + fw + 4, gy2 + gh + 2,
                           {.fill = "#FFFFFF", .outline = ""});
        }
    }
    cv.create_text(
        gx - 5, gy2 + 4, "ENERGY",
        {.fill = palette.gold, .font = ui_font("tiny", layout.ui_scale()), .anchor = Anchor::E});
}

void draw_combo_counter(Canvas& cv, const Palette& palette, const StripLayout& layout,
                        std::size_t c, double now) {
    // Combos of 0 to 3 show nothing.
    if (c <= 3) return;
    const double s = layout.ui_scale();
    const auto [gx, gy2, gw, gh] = gauge_box(layout.circus_width(), layout.gy(), s);
    const double pulse = 1 + std::sin(now * 6) * 0.15;
    // The pulse runs from 0.85 to 1.15. At c 6 the base is 11, so the size swings between 9 and
    // 12. The base grows 0.5 per combo until it reaches the cap of 16 at c 16.
    const int size = trunc_int(std::min(16.0, 8 + static_cast<double>(c) * 0.5) * pulse);
    // Gold is below 8, orange from 8 to 11 and red from 12.
    const std::string colour = c < 8 ? palette.gold : (c < 12 ? "#FF8800" : "#FF3333");
    std::string label = "x";
    label += std::to_string(c);
    cv.create_text(
        gx - 5, gy2 - 10, label,
        {.fill = colour, .font = ui_font(static_cast<double>(size), s), .anchor = Anchor::E});
    if (c > 10) {
        // The second label is 60% of the counter's size and never below 7.
        const int small = std::max(7, trunc_int(size * 0.6));
        cv.create_text(
            gx - 5, gy2 - 24, "COMBO!",
            {.fill = colour, .font = ui_font(static_cast<double>(small), s), .anchor = Anchor::E});
    }
}

void draw_rhythm_indicator(Canvas& cv, const StripLayout& layout, double score,
                           double beat_interval, double now) {
    // Written as a negation so that a NaN score also draws nothing.
    if (!(score > 0.5)) return;
    const auto [gx, gy2, gw, gh] = gauge_box(layout.circus_width(), layout.gy(), layout.ui_scale());
    cv.create_text(
        gx - 5, gy2 + gh + 8, "IN THE GROOVE!",
        {.fill = "#44FF88", .font = ui_font("tiny", layout.ui_scale()), .anchor = Anchor::E});
    // The bar swells once per typing beat.
    const double beat =
        (std::sin(now / std::max(0.1, beat_interval) * 2 * std::numbers::pi) + 1) * 0.5;
    // The 0.1 floor on the interval avoids dividing by zero. The bar runs from 30% to 100% of the
    // gauge, 24 to 80 pixels when gw is 80.
    const int bw = trunc_int(gw * (0.3 + 0.7 * beat));
    cv.create_rectangle(gx, gy2 + gh + 5, gx + bw, gy2 + gh + 8,
                        {.fill = "#44FF88", .outline = ""});
}

void draw_update_notice(Canvas& cv, const Palette& palette, const StripLayout& layout,
                        const std::string& version, double now) {
    const double s = layout.ui_scale();
    // mix swings between 0.6 and 1 with a period of pi seconds.
    const double mix = 0.6 + 0.4 * ((std::sin(now * 2) + 1) * 0.5);
    // The control buttons stand over the strip's top right corner: the notice ends left of the
    // row they make, where it can be read.
    const Rect row = control_rect(Control::Magnifier, layout);
    // Subtracting screen_x puts the button's left edge in canvas coordinates. The nearer of the
    // two limits wins.
    const double right = std::min(layout.circus_width() - round_half_even(20 * s),
                                  row.x - layout.screen_x() - round_half_even(6 * s));
    cv.create_text(right, round_half_even(12 * s), "v" + version + " available",
                   {.fill = blend("#886600", palette.gold, mix),
                    .font = ui_font("tiny", s),
                    .anchor = Anchor::E});
}

}  // namespace qm
