#pragma once

#include "base/screen.h"

namespace qm {

// The window the user works in, as the window system reports it.
struct ActiveWindow {
    bool exists = false;      // none: no window is active, or the desktop itself is
    Rect frame;               // where it lies on the desktop
    bool fullscreen = false;  // the window system's full-screen state
    bool operator==(const ActiveWindow&) const = default;
};

}  // namespace qm
