/*
 * Gives each strip control a fixed look and a desktop rectangle computed from the strip's position
 * and UI scale.
 */
#include "show/chrome.h"

#include <algorithm>

#include "base/numeric.h"

namespace qm {

const ControlLook& control_look(Control c) {
    static constexpr ControlLook kClose{"#8B0000", "#CC3333", "X", "#FFD700", "md", "hand2"};
    static constexpr ControlLook kSettings{"#5A3A15", "#7A5A30", "\u2606",
                                           "#FFD700", "md",      "hand2"};
    static constexpr ControlLook kDrag{"#5A3A15", "#7A5A30", "\u2195", "#FFD700", "md", "fleur"};
    static constexpr ControlLook kResize{"#5A3A15", "#7A5A30", "", "", "", "sb_h_double_arrow"};
    static constexpr ControlLook kMagnifier{"#5A3A15", "#7A5A30", "\U0001F50D",
                                            "#FFD700", "sm",      "hand2"};
    // Magnifier, and any value outside the enum, falls through to the return after the switch.
    switch (c) {
        case Control::Close:
            return kClose;
        case Control::Settings:
            return kSettings;
        case Control::Drag:
            return kDrag;
        case Control::Resize:
            return kResize;
        case Control::Magnifier:
            break;
    }
    return kMagnifier;
}

int button_side(double ui_scale) {
    // Example: scale 1.5 gives 33; scale 0.8 gives 18, raised to 22.
    return std::max(22, round_int(22 * ui_scale));
}

Rect control_rect(Control c, const StripLayout& layout) {
    const double s = layout.ui_scale();
    const int b = button_side(s);
    const int right = layout.screen_x() + layout.circus_width();
    const int top = layout.screen_y() + round_int(4 * s);
    switch (c) {
        case Control::Close:
            // Buttons step left by b + 4 from a 6 px right margin; with b = 22 their left edges
            // sit 28, 54, 80 and 106 px from the right.
            return {right - b - 6, top, b, b};
        case Control::Settings:
            return {right - 2 * b - 10, top, b, b};
        case Control::Drag:
            return {right - 3 * b - 14, top, b, b};
        case Control::Magnifier:
            return {right - 4 * b - 18, top, b, b};
        case Control::Resize:
            break;
    }
    const int w = std::max(8, round_int(8 * s));
    const int h = std::max(40, round_int(40 * s));
    const int diff = layout.strip_height() - h;
    // Floor division for a handle taller than the strip: diff -5 gives -3, not -2.
    const int y = diff >= 0 ? diff / 2 : -((-diff + 1) / 2);  // rounded down
    return {layout.screen_x(), layout.screen_y() + y, w, h};
}

}  // namespace qm
