// X11: the window manager names the active window in _NET_ACTIVE_WINDOW on the root and its
// full-screen state in _NET_WM_STATE on the window itself. Both are watched through property
// notifications on the program's shared connection, the window's size and place through its
// configure notifications; nothing is polled.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include "platform/platform.h"
#include "platform/x11/connection.h"

namespace qm::platform {

namespace {

class X11ActiveWindowWatch final : public ActiveWindowWatch, private x11::EventListener {
  public:
    X11ActiveWindowWatch(x11::Connection& connection,
                         std::function<void(const ActiveWindow&)> changed)
        : connection_(connection), dpy_(connection.display()), changed_(std::move(changed)) {
        net_active_window_ = XInternAtom(dpy_, "_NET_ACTIVE_WINDOW", False);
        net_wm_state_ = XInternAtom(dpy_, "_NET_WM_STATE", False);
        fullscreen_ = XInternAtom(dpy_, "_NET_WM_STATE_FULLSCREEN", False);
        window_type_ = XInternAtom(dpy_, "_NET_WM_WINDOW_TYPE", False);
        type_desktop_ = XInternAtom(dpy_, "_NET_WM_WINDOW_TYPE_DESKTOP", False);
        net_wm_pid_ = XInternAtom(dpy_, "_NET_WM_PID", False);
        connection_.select_root(PropertyChangeMask);
        connection_.add_listener(this);
        follow(read_active());
        changed_(last_ = describe());
    }
    ~X11ActiveWindowWatch() override {
        connection_.remove_listener(this);
        follow(None);
        connection_.unselect_root(PropertyChangeMask);
    }

  private:
    void handle(XEvent& ev) override {
        if (ev.type == PropertyNotify) {
            const XPropertyEvent& p = ev.xproperty;
            if (p.window == connection_.root() && p.atom == net_active_window_) {
                follow(read_active());
                dirty_ = true;
            } else if (p.window == active_ && p.atom == net_wm_state_) {
                dirty_ = true;
            }
        } else if (ev.type == ConfigureNotify && active_ != None) {
            // The window itself, or the frame around it that the window manager moves.
            dirty_ = dirty_ || ev.xconfigure.window == active_ ||
                     ev.xconfigure.event == connection_.root();
        } else if (ev.type == DestroyNotify && ev.xdestroywindow.window == active_) {
            active_ = None;
            dirty_ = true;
        }
    }

    void drained() override {
        if (!dirty_) return;
        dirty_ = false;
        const ActiveWindow now = describe();
        if (now == last_) return;
        last_ = now;
        changed_(now);
    }

    Window read_active() {
        Window w = None;
        if (unsigned char* data = property(connection_.root(), net_active_window_, XA_WINDOW)) {
            w = *reinterpret_cast<Window*>(data);
            XFree(data);
        }
        return w;
    }

    // Only the active window's own events are asked for, and only while it is the active one.
    void follow(Window w) {
        if (w == active_) return;
        if (active_ != None) XSelectInput(dpy_, active_, NoEventMask);
        active_ = w;
        if (active_ != None) XSelectInput(dpy_, active_, PropertyChangeMask | StructureNotifyMask);
        XFlush(dpy_);
    }

    ActiveWindow describe() {
        ActiveWindow a;
        if (active_ == None || is_desktop_or_ours(active_)) return a;
        Window root = None, child = None;
        int x = 0, y = 0;
        unsigned int width = 0, height = 0, border = 0, depth = 0;
        if (!XGetGeometry(dpy_, active_, &root, &x, &y, &width, &height, &border, &depth)) return a;
        if (!XTranslateCoordinates(dpy_, active_, connection_.root(), 0, 0, &x, &y, &child))
            return a;
        a.exists = true;
        a.frame = {x, y, static_cast<int>(width), static_cast<int>(height)};
        a.fullscreen = has_atom(active_, net_wm_state_, fullscreen_);
        return a;
    }

    // The desktop window a file manager draws the icons on covers the whole screen and becomes
    // active with a click on the desktop; our own settings window may be active too.
    bool is_desktop_or_ours(Window w) {
        if (has_atom(w, window_type_, type_desktop_)) return true;
        bool ours = false;
        if (unsigned char* data = property(w, net_wm_pid_, XA_CARDINAL)) {
            ours = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == getpid();
            XFree(data);
        }
        return ours;
    }

    bool has_atom(Window w, Atom list, Atom wanted) {
        unsigned long n = 0;
        unsigned char* data = property(w, list, XA_ATOM, &n);
        if (!data) return false;
        const Atom* atoms = reinterpret_cast<Atom*>(data);
        bool found = false;
        for (unsigned long i = 0; i < n; ++i)
            found = found || atoms[i] == wanted;
        XFree(data);
        return found;
    }

    // A 32-bit property's items (as longs, the Xlib way), or nullptr; free with XFree.
    unsigned char* property(Window w, Atom name, Atom type, unsigned long* count = nullptr) {
        Atom actual = None;
        int format = 0;
        unsigned long n = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(dpy_, w, name, 0, 64, False, type, &actual, &format, &n, &after,
                               &data) != Success)
            return nullptr;
        if (!data || actual != type || format != 32 || n == 0) {
            if (data) XFree(data);
            return nullptr;
        }
        if (count) *count = n;
        return data;
    }

    x11::Connection& connection_;
    Display* dpy_;
    std::function<void(const ActiveWindow&)> changed_;
    Atom net_active_window_, net_wm_state_, fullscreen_, window_type_, type_desktop_, net_wm_pid_;
    Window active_ = None;
    bool dirty_ = false;
    ActiveWindow last_;
};

}  // namespace

std::unique_ptr<ActiveWindowWatch> watch_active_window(
    std::function<void(const ActiveWindow&)> changed) {
    x11::Connection* connection = x11::Connection::get();
    if (!connection) return std::make_unique<ActiveWindowWatch>();
    return std::make_unique<X11ActiveWindowWatch>(*connection, std::move(changed));
}

}  // namespace qm::platform
