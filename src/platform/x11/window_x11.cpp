// X11: the strip is override-redirect, so no window manager keeps it on top or frames it; it
// watches the stacking order itself.
#include <QSocketNotifier>
#include <QWidget>

#include "platform/platform.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdlib>

#include <sys/utsname.h>

namespace qm::platform {

namespace {

// Installed as the Xlib error handler for the whole process. Returning 0 lets Xlib continue after
// a failed request, so a window that disappears between the tree query and its attribute read does
// not end the program.
int ignore_x_error(Display*, XErrorEvent*) {
    return 0;
}

// Returns null without touching Xlib when DISPLAY is unset or empty. Otherwise it opens a fresh
// connection of its own, which the caller must close.
Display* open_display() {
    const char* d = std::getenv("DISPLAY");
    if (!d || !*d) return nullptr;
    XSetErrorHandler(ignore_x_error);
    return XOpenDisplay(nullptr);
}

// Owns its own display connection and is woken through a Qt notifier on that connection's socket.
// Each readable batch of events is drained and can lead to at most one restack check.
class X11StackingGuard final : public StackingGuard {
  public:
    X11StackingGuard(QWidget* window, Display* dpy) : window_(window), dpy_(dpy) {
        root_ = DefaultRootWindow(dpy_);
        // SubstructureNotifyMask on the root reports MapNotify and ConfigureNotify for every
        // top-level window, and drain looks for exactly those events.
        XSelectInput(dpy_, root_, SubstructureNotifyMask);
        // The flush sends the selection to the server before the notifier starts waiting on the
        // socket.
        XFlush(dpy_);
        notifier_ =
            std::make_unique<QSocketNotifier>(ConnectionNumber(dpy_), QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { drain(); });
    }
    // The notifier is released before the display is closed, so it stops watching the socket
    // before the descriptor goes away.
    ~X11StackingGuard() override {
        notifier_.reset();
        XCloseDisplay(dpy_);
    }

  private:
    // Reads every queued event before deciding, so a burst of restacking costs a single tree
    // query. Events that come from override-redirect windows are ignored.
    void drain() {
        bool restacked = false;
        while (XPending(dpy_) > 0) {
            XEvent ev;
            XNextEvent(dpy_, &ev);
            if (ev.type == MapNotify && !ev.xmap.override_redirect) restacked = true;
            if (ev.type == ConfigureNotify && !ev.xconfigure.override_redirect) restacked = true;
        }
        if (restacked) raise_if_covered();
    }

    // Raise only when an ordinary window (a managed frame or an application window) that
    // overlaps the strip stands above it; menus and tooltips are override-redirect and win.
    void raise_if_covered() {
        if (!window_->isVisible()) return;
        const Window self = static_cast<Window>(window_->winId());
        Window root_ret, parent_ret, *children = nullptr;
        unsigned int n = 0;
        // XQueryTree lists children from bottom to top, so every window after the strip is above
        // it. If the query fails, the strip is left where it is.
        if (!XQueryTree(dpy_, root_, &root_ret, &parent_ret, &children, &n)) return;
        bool above = false, covered = false;
        const QRect mine = window_->geometry();
        // Stops at the first window that covers the strip.
        for (unsigned int i = 0; i < n && !covered; ++i) {
            if (children[i] == self) {
                above = true;
                continue;
            }
            if (!above) continue;
            XWindowAttributes a;
            if (!XGetWindowAttributes(dpy_, children[i], &a)) continue;
            if (a.map_state != IsViewable || a.override_redirect) continue;
            if (QRect(a.x, a.y, a.width, a.height).intersects(mine)) covered = true;
        }
        // The child list is allocated by Xlib and freed here after any successful query.
        if (children) XFree(children);
        if (covered) window_->raise();
    }

    QWidget* window_;
    Display* dpy_;
    Window root_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace

// uname runs once per process and the result is kept in statics. If it fails, the system name
// falls back to "Linux".
PlatformTraits traits() {
    static utsname names{};
    static const bool known = uname(&names) == 0;
    return {.system = known ? names.sysname : "Linux"};
}

void _enable_high_dpi_awareness() {}

double display_scale(QWidget*) {
    return 1.0;
}

// Opens and closes a separate connection on every call; with no display the answer is false.
bool compositing_active() {
    Display* dpy = open_display();
    if (!dpy) return false;
    char name[32];
    std::snprintf(name, sizeof name, "_NET_WM_CM_S%d", DefaultScreen(dpy));
    Atom sel = XInternAtom(dpy, name, False);
    bool active = XGetSelectionOwner(dpy, sel) != None;
    XCloseDisplay(dpy);
    return active;
}

std::uintptr_t native_handle(QWidget* window) {
    return window ? static_cast<std::uintptr_t>(window->winId()) : 0;
}

// With no display, a plain StackingGuard that watches nothing is returned. Otherwise the new guard
// takes ownership of the connection and closes it when destroyed.
std::unique_ptr<StackingGuard> keep_on_top(QWidget* window) {
    Display* dpy = open_display();
    if (!dpy) return std::make_unique<StackingGuard>();
    return std::make_unique<X11StackingGuard>(window, dpy);
}

}  // namespace qm::platform
