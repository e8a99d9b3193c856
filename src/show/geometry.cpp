/*
 * Turns the stored strip settings and one screen's size into the strip's width, left edge and
 * vertical position, and turns a width back into the value that is stored.
 */
#include "show/geometry.h"

#include <algorithm>

#include "settings/keys.h"

namespace qm {

StripGeometry strip_geometry(const json& settings, int sw, int sh, int taskbar_height,
                             int strip_height) {
    StripGeometry g;
    g.edge = setting_text_or(settings, "edge");
    long long stored = setting_int_or(settings, "circusWidth");
    if (stored <= 0) {
        g.circus_width = sw;
    } else {
        g.circus_width =
            static_cast<int>(std::max<long long>(800, std::min<long long>(stored, sw)));
    }
    long long centred = (static_cast<long long>(sw) - g.circus_width) / 2;
    // Integer division truncates toward zero, and this makes it round down: a difference of -101
    // gives -51, not -50.
    if (sw - g.circus_width < 0 && (sw - g.circus_width) % 2 != 0) centred -= 1;  // floor
    long long x = setting_int(settings, "posX").value_or(centred);
    x = std::max<long long>(0, std::min<long long>(x, static_cast<long long>(sw) - g.circus_width));
    g.x_offset = static_cast<int>(x);
    g.y_pos = g.edge == "top" ? 0 : sh - taskbar_height - strip_height;
    return g;
}

int stored_circus_width(int circus_width, int sw) {
    return circus_width < sw ? circus_width : 0;
}

}  // namespace qm
