#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/screen.h"
#include "canvas/canvas.h"
#include "show/strip_layout.h"

namespace qm {

// What the desktop does for the show. The show decides; the host carries it out with real
// windows, or a test records it.
class Host {
  public:
    virtual ~Host() = default;
    // The monitors in the window system's order; empty when it reports none.
    virtual std::vector<Screen> screens() = 0;
    // Places the strip window at the layout's place and size and every control where the layout
    // puts it (control_rect).
    virtual void apply_geometry(const StripLayout& layout) = 0;
    // Shows or hides the strip and its controls (not the settings window or the magnifier).
    virtual void set_strip_visible(bool visible) = 0;
    // Opens the settings window, or raises and focuses the one that is open.
    virtual void open_settings_window() = 0;
    virtual void close_settings_window() = 0;
    // Shows the magnifier's lens at (x, y) with the picture of its canvas, making its window
    // when there is none.
    virtual void show_magnifier(int x, int y, const Canvas& lens) = 0;
    // Destroys the lens window, if there is one.
    virtual void hide_magnifier() = 0;
    // A square of the screen as 0xAARRGGBB pixels, rows top first; empty when it cannot be read.
    virtual std::vector<std::uint32_t> capture_screen(int x, int y, int width, int height) = 0;
    // Starting at logon: whether it is set up, and setting it up or removing it (silently).
    virtual bool autostart_enabled() = 0;
    virtual void set_autostart(bool enabled) = 0;
    // One line on standard output.
    virtual void print_line(std::string_view line) = 0;
    // Removes the tray icon and destroys every window, which ends the event loop.
    virtual void close_windows() = 0;
    // Starts the same executable again with the same arguments, once the loop has ended.
    virtual void request_restart() = 0;
};

}  // namespace qm
