#pragma once

// The one interface to the operating system and its window system. Each system implements it in
// its own folder (x11, win, mac, null); the build picks the folder. The header itself needs no Qt,
// so that Windows files without Qt can implement parts of it and still be compile-checked.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/active_window.h"
#include "base/clock.h"
#include "base/platform_traits.h"
#include "base/screen.h"
#include "input/probes.h"

class QWidget;

namespace qm::platform {

// What the show needs to know of this system (taskbar allowance, key colour, quit chord).
PlatformTraits traits();

// Makes the process aware of the display's DPI before any window exists (Windows only).
void enable_high_dpi_awareness();

// The display's scale as the platform sees it, for the automatic UI scale; 1.0 where the
// platform offers none.
double display_scale(QWidget* main_window);

// Whether a compositing manager runs, so that per-pixel translucency reaches the screen.
bool compositing_active();

// The window handle the window system knows a top-level window by (0 for none).
std::uintptr_t native_handle(QWidget* window);

// Makes a top-level window let every click fall through, beyond what Qt's window flags do. Call
// it once the native window exists and has been shown (Windows resets the styles on show).
void make_click_through(QWidget* window);

// A picture of a window's size that the window system reads for itself, so that a frame is
// painted once and shown without a copy through the toolkit's buffer, its wake-ups and its round
// trip per frame. nullptr where the platform has no such way (then the toolkit paints as usual);
// decide before the window is first shown, as the toolkit must then leave the window's painting
// to the program.
class FramePresenter {
  public:
    virtual ~FramePresenter() = default;
    // 32-bit premultiplied ARGB in native byte order, `stride` bytes a row.
    struct Pixels {
        std::uint32_t* data = nullptr;
        int width = 0, height = 0, stride = 0;
        bool fresh = false;  // new memory: nothing painted into it is left
    };
    struct Box {
        int x = 0, y = 0, width = 0, height = 0;
    };
    // The picture to paint into, of this size, once the window system has finished reading what
    // was shown from it. What was painted into it is kept while the size stays. No data while the
    // window does not exist yet or the picture cannot be had; nothing is shown then.
    virtual Pixels begin_paint(int width, int height) = 0;
    // Shows these parts of the picture in the window.
    virtual void show(const std::vector<Box>& boxes) = 0;
};
std::unique_ptr<FramePresenter> present_directly(QWidget* window);

// The global input probes of this platform. Without a reachable X server (or under Wayland
// without XWayland) these are the fall-back probes, and one line on standard output says so.
// On X11 the probes, the stacking guard and the compositing check share one connection of the
// program's own; its events are read only through the probes: whoever runs the event loop must
// watch the probes' event_fd() and call events_ready() (see InputProbes).
std::unique_ptr<InputProbes> make_probes();

// Keeps an always-on-top window above ordinary windows, and the program's own top-level windows
// above it. Where the window manager cannot be asked to (an override-redirect window on X11), the
// guard restacks the window when an ordinary window is mapped or restacked over it, never on a
// blind timer and never over override-redirect menus or tooltips; the registered own windows are
// then restacked right above it, so the strip never covers them. Elsewhere the window manager
// keeps stays-on-top windows on top and the guard does nothing.
class StackingGuard {
  public:
    virtual ~StackingGuard() = default;
    // Our own top-level window (a control window, a lens, a settings window) that must stay above
    // the guarded one. A window that is destroyed is forgotten by itself.
    virtual void add_own_window(QWidget* window) { (void)window; }
    virtual void forget_own_window(QWidget* window) { (void)window; }
};
std::unique_ptr<StackingGuard> keep_on_top(QWidget* window);

// Every monitor in the window system's order, each with its origin, size, the area panels and
// docks leave free, and whether it is the primary one.
std::vector<Screen> screens();

// Starting with the user's session: the file that makes the system start the program at logon
// (the Windows start-up script, or an XDG autostart entry) and its text for the program's
// absolute path. The program starts at logon while the file exists.
std::filesystem::path autostart_path();
std::string autostart_text(const std::string& executable);

// Calls `changed` once, from the event loop, after Qt reports a screen added or removed, a new
// primary screen, or a screen's geometry or free area changed; a burst of such reports gives one
// call. The watch ends when the returned object is destroyed.
class ScreenWatch {
  public:
    virtual ~ScreenWatch() = default;
};
std::unique_ptr<ScreenWatch> watch_screens(std::function<void()> changed);

// Calls `changed` from the event loop with the active window when another window becomes active
// or the active one changes its full-screen state, size or place, and once at the start. Driven by
// the window system's notifications, never by a poll; where the system cannot tell, never called.
// The program's own windows and the desktop itself count as no window. The watch ends when the
// returned object is destroyed.
class ActiveWindowWatch {
  public:
    virtual ~ActiveWindowWatch() = default;
};
std::unique_ptr<ActiveWindowWatch> watch_active_window(
    std::function<void(const ActiveWindow&)> changed);

// Calls `quit` from the event loop when the system asks the program to end: SIGTERM, SIGINT or
// SIGHUP on POSIX systems (logout, `kill`, Ctrl+C, a closed terminal). A second request that
// arrives before the program ended ends the process at once. Only one watch may exist; it ends
// when the returned object is destroyed.
class QuitRequests {
  public:
    virtual ~QuitRequests() = default;
};
std::unique_ptr<QuitRequests> watch_quit_requests(std::function<void()> quit);

// The per-user data directory, only computed (writers create it): %APPDATA%\QuillMarch on Windows
// (the system's roaming profile folder when APPDATA is unset or empty); elsewhere ".quillmarch" in
// the home directory, which is HOME or, when that is unset or empty, the one the user database
// names. Only a user the system knows no folder for gets one relative to the current folder.
std::filesystem::path data_directory();

// The monotonic clock of the frame steps and the local and UTC calendars of this system.
class SystemClock final : public Clock {
  public:
    double now() override;
    LocalDateTime local() override;
    LocalDateTime utc() override;
};

// Runs `save` once when a connection to the display breaks (the X server went away with the
// session, for the program's own connection or Qt's), then ends the program with status 1.
// `save` runs where no window system can be used any more: it must only write files. Armed while
// the returned object lives; where the display cannot go away under the program, it does nothing.
class DisplayLossWatch {
  public:
    virtual ~DisplayLossWatch() = default;
};
std::unique_ptr<DisplayLossWatch> on_display_lost(std::function<void()> save);

// Replaces the running program with `program` started with `arguments` (arguments[0] is the
// program's name as it is shown). Returns only when that failed. Strings are UTF-8.
void replace_process(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace qm::platform
