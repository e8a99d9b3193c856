// Global input on X11: the cursor and buttons by XQueryPointer, key state by XQueryKeymap, and
// every key and button press from XInput2 raw events on a connection of our own. Polling the
// keymap at 30 Hz misses keys that go down and up between two frames; the raw events do not.
// The program only observes: it never grabs or consumes input.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "input/probes.h"

namespace qm {

namespace {

double monotonic_seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

int ignore_x_error(Display*, XErrorEvent*) {
    return 0;
}

int vk_of_keysym(KeySym ks) {
    if (ks >= XK_a && ks <= XK_z) return vk::key_A + static_cast<int>(ks - XK_a);
    if (ks >= XK_A && ks <= XK_Z) return vk::key_A + static_cast<int>(ks - XK_A);
    if (ks >= XK_0 && ks <= XK_9) return vk::key_0 + static_cast<int>(ks - XK_0);
    switch (ks) {
        case XK_space:
            return vk::SPACE;
        case XK_Return:
        case XK_KP_Enter:
            return vk::RETURN;
        case XK_BackSpace:
            return vk::BACK;
        case XK_Tab:
        case XK_ISO_Left_Tab:
            return vk::TAB;
        case XK_Shift_L:
        case XK_Shift_R:
            return vk::SHIFT;
        case XK_Control_L:
        case XK_Control_R:
            return vk::CONTROL;
        case XK_Super_L:
            return vk::LWIN;
        case XK_Super_R:
            return vk::RWIN;
        default:
            return 0;
    }
}

class X11Probes final : public InputProbes {
  public:
    explicit X11Probes(Display* dpy) : dpy_(dpy), root_(DefaultRootWindow(dpy)) {
        XSetErrorHandler(ignore_x_error);
        build_key_map();
        int event = 0, error = 0;
        if (XQueryExtension(dpy_, "XInputExtension", &xi_opcode_, &event, &error)) {
            int major = 2, minor = 0;
            if (XIQueryVersion(dpy_, &major, &minor) == Success) {
                unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
                XISetMask(bits, XI_RawKeyPress);
                XISetMask(bits, XI_RawKeyRelease);
                XISetMask(bits, XI_RawButtonPress);
                XIEventMask mask{XIAllMasterDevices, sizeof bits, bits};
                xi_ok_ = XISelectEvents(dpy_, root_, &mask, 1) == Success;
                XFlush(dpy_);
            }
        }
    }
    ~X11Probes() override { XCloseDisplay(dpy_); }

    std::pair<int, int> get_cursor_pos() override {
        query_pointer();
        return {px_, py_};
    }

    bool is_key_down(int code) override {
        if (code == vk::LBUTTON || code == vk::RBUTTON) {
            if (monotonic_seconds() - pointer_time_ > 0.005) query_pointer();
            return (mask_ & (code == vk::LBUTTON ? Button1Mask : Button3Mask)) != 0;
        }
        if (code <= 0 || code >= 256) return false;
        if (monotonic_seconds() - keymap_time_ > 0.005) query_keymap();
        for (KeyCode kc : keycodes_of_vk_[static_cast<std::size_t>(code)])
            if (keymap_[kc >> 3] & (1 << (kc & 7))) return true;
        return false;
    }

    void set_click_through(std::uintptr_t) override {}

    bool take_presses(PressLog& out) override {
        if (!xi_ok_) return false;
        while (XPending(dpy_) > 0) {
            XEvent ev;
            XNextEvent(dpy_, &ev);
            if (ev.type == MappingNotify) {
                XRefreshKeyboardMapping(&ev.xmapping);
                build_key_map();
                continue;
            }
            if (ev.type != GenericEvent || ev.xcookie.extension != xi_opcode_) continue;
            if (!XGetEventData(dpy_, &ev.xcookie)) continue;
            const auto* raw = static_cast<const XIRawEvent*>(ev.xcookie.data);
            const int detail = raw->detail;
            switch (ev.xcookie.evtype) {
                case XI_RawKeyPress:
                    if (detail > 0 && detail < 256 && !held_[detail]) {
                        held_[detail] = true;
                        ++any_held_;
                        int code = vk_of_keycode_[detail];
                        if (code > 0) ++out.keys[static_cast<std::size_t>(code)];
                    }
                    break;
                case XI_RawKeyRelease:
                    if (detail > 0 && detail < 256 && held_[detail]) {
                        held_[detail] = false;
                        --any_held_;
                    }
                    break;
                case XI_RawButtonPress:
                    if (detail == 1) ++out.left;
                    if (detail == 3) ++out.right;
                    break;
                default:
                    break;
            }
            XFreeEventData(dpy_, &ev.xcookie);
        }
        // A release lost on the way (a server grab, a dropped connection) must not silence that
        // key for good: trust the keymap for keys it says are up.
        if (any_held_ > 0) {
            query_keymap();
            for (int kc = 1; kc < 256; ++kc) {
                if (held_[kc] && !(keymap_[kc >> 3] & (1 << (kc & 7)))) {
                    held_[kc] = false;
                    --any_held_;
                }
            }
        }
        return true;
    }

    bool events_available() const { return xi_ok_; }

  private:
    void query_pointer() {
        Window r, c;
        int rx = 0, ry = 0, wx = 0, wy = 0;
        unsigned int mask = 0;
        if (XQueryPointer(dpy_, root_, &r, &c, &rx, &ry, &wx, &wy, &mask)) {
            px_ = rx, py_ = ry, mask_ = mask;
        }
        pointer_time_ = monotonic_seconds();
    }
    void query_keymap() {
        XQueryKeymap(dpy_, keymap_);
        keymap_time_ = monotonic_seconds();
    }
    void build_key_map() {
        for (auto& v : keycodes_of_vk_)
            v.clear();
        std::memset(vk_of_keycode_, 0, sizeof vk_of_keycode_);
        int lo = 8, hi = 255;
        XDisplayKeycodes(dpy_, &lo, &hi);
        for (int kc = lo; kc <= hi && kc < 256; ++kc) {
            KeySym ks = XkbKeycodeToKeysym(dpy_, static_cast<KeyCode>(kc), 0, 0);
            int code = vk_of_keysym(ks);
            if (code <= 0) continue;
            vk_of_keycode_[kc] = code;
            keycodes_of_vk_[static_cast<std::size_t>(code)].push_back(static_cast<KeyCode>(kc));
        }
    }

    Display* dpy_;
    Window root_;
    int xi_opcode_ = 0;
    bool xi_ok_ = false;
    int px_ = 0, py_ = 0;
    unsigned int mask_ = 0;
    double pointer_time_ = -1.0, keymap_time_ = -1.0;
    char keymap_[32] = {};
    bool held_[256] = {};
    int any_held_ = 0;
    int vk_of_keycode_[256] = {};
    std::vector<KeyCode> keycodes_of_vk_[256];
};

}  // namespace

std::unique_ptr<InputProbes> make_platform_probes() {
    const char* display = std::getenv("DISPLAY");
    Display* dpy = (display && *display) ? XOpenDisplay(nullptr) : nullptr;
    if (!dpy) {
        std::printf("Global input is unavailable (no X server): the circus will only idle.\n");
        std::fflush(stdout);
        return std::make_unique<FallbackProbes>();
    }
    return std::make_unique<X11Probes>(dpy);
}

}  // namespace qm
