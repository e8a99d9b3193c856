#pragma once

#include <vector>

#include "base/screen.h"

namespace qm {

// What the desktop does for the show. The show decides; the host carries it out with real
// windows, or a test records it.
class Host {
  public:
    virtual ~Host() = default;
    // The monitors, the primary one first; empty when the window system reports none.
    virtual std::vector<Screen> screens() = 0;
    // Places the strip window (desktop pixels) and sizes its canvas; the controls follow it.
    virtual void place_strip(int x, int y, int width, int height) = 0;
    // Shows or hides the strip and its controls (not the settings window or the magnifier).
    virtual void set_strip_visible(bool visible) = 0;
    // Opens the settings window, or raises and focuses the one that is open.
    virtual void open_settings_window() = 0;
    virtual void close_settings_window() = 0;
    // Removes the tray icon and destroys every window, which ends the event loop.
    virtual void close_windows() = 0;
    // Starts the same executable again with the same arguments, once the loop has ended.
    virtual void request_restart() = 0;
};

}  // namespace qm
