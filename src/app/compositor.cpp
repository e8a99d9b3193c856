// The frame, back to front: everything of the frame layer is deleted and drawn anew each frame,
// while the static big top is redrawn only when marked dirty.
#include "app/numeric.h"
#include "app/quillmarch.h"
#include "scenery/theme.h"
#include "settings/fonts.h"

namespace qm {

void QuillMarch::_draw() {
    cv.delete_tag(TAG_FRAME);
    if (_static_dirty) {
        _draw_static();
        _static_dirty = false;
    }
    _draw_energy_gauge();
}

void QuillMarch::_draw_static() {
    cv.delete_tag(TAG_STATIC);
}

void QuillMarch::_draw_energy_gauge() {
    const double s = ui_scale;
    const double gx = _circus_width - round_half_even(110 * s);
    const double gy2 = gy + round_half_even(5 * s);
    const double gw = round_half_even(80 * s);
    const double gh = round_half_even(8 * s);

    cv.create_rectangle(gx - 1, gy2 - 1, gx + gw + 1, gy2 + gh + 1,
                        {.fill = "", .outline = "#5A3A15", .width = 1});
    cv.create_rectangle(gx, gy2, gx + gw, gy2 + gh, {.fill = "#2A1A08", .outline = ""});
    const double fw = e * gw;
    if (fw > 1) {
        const char* level = e < 0.4 ? "#44CC44" : (e < 0.7 ? "#FFBB00" : "#FF4444");
        cv.create_rectangle(gx, gy2, gx + fw, gy2 + gh, {.fill = level, .outline = ""});
        if (ground_flash > 0.1) {
            cv.create_oval(gx + fw - 4, gy2 - 2, gx + fw + 4, gy2 + gh + 2,
                           {.fill = "#FFFFFF", .outline = ""});
        }
    }
    cv.create_text(gx - 5, gy2 + 4, "ENERGY",
                   {.fill = THEME.gold, .font = ui_font("tiny", s), .anchor = Anchor::E});
}

}  // namespace qm
