#pragma once

#include <array>
#include <string_view>

#include "base/screen.h"
#include "show/strip_layout.h"

namespace qm {

// The five small windows on the strip that do receive the mouse, in the order they are made.
enum class Control { Close, Settings, Drag, Resize, Magnifier };
inline constexpr std::array<Control, 5> CONTROLS = {
    Control::Close, Control::Settings, Control::Drag, Control::Resize, Control::Magnifier};

// How a control looks: its colours, its glyph, the size token of its font and its pointer shape.
struct ControlLook {
    std::string_view background;
    std::string_view hover;
    std::string_view text;  // empty: no glyph
    std::string_view text_colour;
    std::string_view font;    // a font size token
    std::string_view cursor;  // "hand2", "fleur" or "sb_h_double_arrow"
};
const ControlLook& control_look(Control c);

// The side of a square button: max(22, 22 x scale rounded half to even).
int button_side(double ui_scale);

// Where each control stands on the desktop for the strip's current place: the four buttons in a
// row in the strip's top right corner, the resize handle on its left end, centred vertically.
Rect control_rect(Control c, const StripLayout& layout);

}  // namespace qm
