// The X server going away (the session ends): the program's own connection reports it through
// Xlib's input/output error handler, which may not return; Qt's connection notices on its own and
// ends the process through exit(1), so an exit handler asks that connection whether it broke.
// Either way the save runs once, then the process ends at once: what would run after it (static
// destructors, Xlib's own handler) could only talk to the dead server again.
// Qt first: Xlib's macros (Status, Bool) break Qt's headers.
#include <QGuiApplication>

#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/platform.h"

namespace qm::platform {

namespace {

struct Armed {
    std::function<void()> save;
    xcb_connection_t* qt_connection = nullptr;
    XIOErrorHandler previous = nullptr;
};

// Armed and disarmed on the event thread; read by the handlers, which run on it too.
Armed* armed = nullptr;
std::atomic<bool> saved{false};

[[noreturn]] void save_and_end() {
    if (!saved.exchange(true) && armed && armed->save) {
        try {
            armed->save();
        } catch (...) {
        }
    }
    std::fflush(nullptr);
    std::_Exit(1);
}

int on_io_error(Display*) {
    save_and_end();
}

void on_exit() {
    if (!armed || saved) return;  // an ordinary end: the watch was already gone
    if (armed->qt_connection && xcb_connection_has_error(armed->qt_connection)) save_and_end();
}

class X11DisplayLossWatch final : public DisplayLossWatch {
  public:
    explicit X11DisplayLossWatch(std::function<void()> save) {
        state_.save = std::move(save);
        if (auto* x11 =
                qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr)
            state_.qt_connection = x11->connection();
        // One handler serves every Xlib display of the process, Qt's included.
        state_.previous = XSetIOErrorHandler(on_io_error);
        static const bool registered = std::atexit(on_exit) == 0;
        (void)registered;
        armed = &state_;
    }
    ~X11DisplayLossWatch() override {
        armed = nullptr;
        XSetIOErrorHandler(state_.previous);
    }
    X11DisplayLossWatch(const X11DisplayLossWatch&) = delete;
    X11DisplayLossWatch& operator=(const X11DisplayLossWatch&) = delete;

  private:
    Armed state_;
};

}  // namespace

std::unique_ptr<DisplayLossWatch> on_display_lost(std::function<void()> save) {
    return std::make_unique<X11DisplayLossWatch>(std::move(save));
}

}  // namespace qm::platform
