#pragma once

#include <string>

#include "settings/store.h"

namespace qm {

struct StripGeometry {
    std::string edge;
    int circus_width = 0;
    int x_offset = 0;
    int y_pos = 0;
};

// Where the strip goes on a screen of sw x sh: the stored width (0 or less: the whole screen;
// otherwise at least 800 and at most the screen), the stored left edge (default centred) kept on
// the screen, and the top edge or just above the taskbar allowance.
StripGeometry strip_geometry(const json& settings, int sw, int sh, int taskbar_height,
                             int strip_height);

// What shutdown stores for a strip width: 0 when it spans the screen, so the next start is full
// width again at any resolution.
int stored_circus_width(int circus_width, int sw);

}  // namespace qm
