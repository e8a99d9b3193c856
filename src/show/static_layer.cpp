// The big top that does not move: background, ground, bunting and tent peaks. Rebuilt only when
// something marks it dirty, because it costs a few hundred items.
#include "base/numeric.h"
#include "scenery/bigtop.h"
#include "scenery/theme.h"
#include "settings/keys.h"
#include "show/quillmarch.h"

namespace qm {

namespace {

// The background colours may arrive as free text (the settings window stores what was typed).
// Text that is not #RRGGBB gives the key's default colour, the same rule the settings file
// reader applies, so the layer is always drawn whole and never with a missing or black band.
std::string background_colour(std::string_view key, const std::string& text) {
    return setting_text_or(json{{std::string(key), text}}, key);
}

}  // namespace

void QuillMarch::_draw_static() {
    cv.delete_layer(Layer::Static);
    const double w = _circus_width;
    const double h = strip_height;
    const double s = ui_scale;

    if (_bg_mode == "solid") {
        cv.create_rectangle(0, 0, w, h,
                            {.fill = background_colour("backgroundColor", _bg_color),
                             .outline = "",
                             .layer = Layer::Static});
    } else if (_bg_mode == "gradient") {
        const std::string top = background_colour("backgroundGradientTop", _bg_grad_top);
        const std::string bottom = background_colour("backgroundGradientBottom", _bg_grad_bottom);
        // Each band reaches one pixel into the next, so no seam shows between them.
        for (int i = 0; i < 12; ++i) {
            const double y1 = trunc_int(h * i / 12);
            const double y2 = trunc_int(h * (i + 1) / 12) + 1;
            cv.create_rectangle(
                0, y1, w, y2,
                {.fill = blend(top, bottom, i / 11.0), .outline = "", .layer = Layer::Static});
        }
    }

    cv.create_rectangle(0, gy, w, gy + 3,
                        {.fill = THEME.ground_top, .outline = "", .layer = Layer::Static});
    cv.create_rectangle(0, gy + 3, w, h,
                        {.fill = THEME.ground, .outline = "", .layer = Layer::Static});
    for (int x = 0; x < _circus_width; x += 28) {
        cv.create_line({static_cast<double>(x), gy + 6.0, x + 12.0, gy + 6.0},
                       {.fill = "#4A2A10", .width = 1, .layer = Layer::Static});
    }

    draw_bunting(cv, 35, w - 35, round_half_even(5 * s), round_half_even(6 * s), Layer::Static);

    const double sec = w / 7;
    for (double at : {0.2, 3.0, 5.7})
        draw_tent_peak(cv, at * sec, 6, 0.9 * sec, Layer::Static);
}

}  // namespace qm
