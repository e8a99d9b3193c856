// Global input on X11, on the program's own connection: every key and button press and every
// motion arrives as an XInput2 raw event, so a key that goes down and up between two frames still
// counts (polling the keymap at 30 Hz misses fast typing). The cursor is asked for only after the
// pointer moved or a button changed, and the connection is read only when events wait, so an idle
// desktop costs no round trips per frame. Key state for the hotkeys comes from XQueryKeymap.
// Without XInput2 the probes poll XQueryPointer and XQueryKeymap every frame. The program only
// observes: it never grabs or consumes input.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/x11/connection.h"

namespace qm::platform {

namespace {

double monotonic_seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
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

class X11Probes final : public InputProbes, private x11::EventListener {
  public:
    explicit X11Probes(x11::Connection& connection)
        : connection_(connection), dpy_(connection.display()), root_(connection.root()) {
        build_key_map();
        int event = 0, error = 0;
        if (XQueryExtension(dpy_, "XInputExtension", &xi_opcode_, &event, &error)) {
            int major = 2, minor = 0;
            if (XIQueryVersion(dpy_, &major, &minor) == Success) {
                unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
                XISetMask(bits, XI_RawKeyPress);
                XISetMask(bits, XI_RawKeyRelease);
                XISetMask(bits, XI_RawButtonPress);
                XISetMask(bits, XI_RawButtonRelease);
                XISetMask(bits, XI_RawMotion);
                XIEventMask mask{XIAllMasterDevices, sizeof bits, bits};
                xi_ok_ = XISelectEvents(dpy_, root_, &mask, 1) == Success;
            }
        }
        query_pointer();
        query_keymap();
        if (xi_ok_) {
            for (int kc = 1; kc < 256; ++kc) {
                if (keymap_[kc >> 3] & (1 << (kc & 7))) {
                    held_[kc] = true;
                    ++held_count_;
                }
            }
        }
        XFlush(dpy_);
        connection_.add_listener(this);
    }
    ~X11Probes() override { connection_.remove_listener(this); }

    std::pair<int, int> get_cursor_pos() override {
        drain();
        if (pointer_unknown()) query_pointer();
        return {px_, py_};
    }

    bool is_key_down(int code) override {
        if (code == vk::LBUTTON || code == vk::RBUTTON) {
            drain();
            if (pointer_unknown()) query_pointer();
            return (mask_ & (code == vk::LBUTTON ? Button1Mask : Button3Mask)) != 0;
        }
        if (code <= 0 || code >= 256) return false;
        // With raw key events, no key held means no key down: the quit and screenshot hotkeys then
        // cost no round trip. Keys down at start were taken from the first keymap.
        if (xi_ok_) {
            drain();
            if (held_count_ == 0) return false;
        }
        // The keymap itself, so that a press the raw events missed still counts; the quit poll
        // asks for three keys five times a second, one round trip each time.
        if (monotonic_seconds() - keymap_time_ > 0.005) query_keymap();
        for (KeyCode kc : keycodes_of_vk_[static_cast<std::size_t>(code)])
            if (keymap_[kc >> 3] & (1 << (kc & 7))) return true;
        return false;
    }

    std::string description() const override { return xi_ok_ ? "xinput2" : "polling"; }

    bool take_presses(PressLog& out) override {
        if (!xi_ok_) return false;
        drain();
        out = log_;
        log_ = PressLog{};
        return true;
    }

    // The connection's descriptor also while XInput2 is missing: the stacking guard's events
    // arrive on it as well.
    int event_fd() const override { return connection_.fd(); }
    // Read at once, so that the stacking guard acts and nothing piles up while no frame asks
    // (demo mode); the next frame reads again what arrived in between.
    void events_ready() override {
        connection_.drain(true);
        ready_ = true;
    }

  private:
    // A frame sees everything that arrived up to its start, as long as the event loop saw the
    // connection readable since the last frame; otherwise only what replies brought along, so
    // that an idle desktop costs no reads.
    void drain() {
        connection_.drain(ready_);
        ready_ = false;
    }

    void handle(XEvent& ev) override {
        if (ev.type == MappingNotify) {
            build_key_map();
            return;
        }
        if (!xi_ok_ || ev.type != GenericEvent || ev.xcookie.extension != xi_opcode_) return;
        handle_raw(ev.xcookie.evtype, static_cast<const XIRawEvent*>(ev.xcookie.data)->detail);
    }
    void drained() override { reconcile_held_keys(); }

    // The pointer must be asked for when no raw motion says it moved. Some servers send no raw
    // motion for devices driven by others (XTest, as under Xvfb, VNC and remote desktops): until
    // one raw motion has come, every frame asks, once. With raw button events the position is
    // all such a query is for, so a pointer that has rested for a second is asked for only every
    // 100 ms: the first movement after a rest is then seen up to three frames late, as one
    // step. Without XInput2 the buttons come from the same query, which must then run every frame.
    bool pointer_unknown() const {
        if (pointer_stale_) return true;
        if (xi_ok_ && motion_seen_) return false;
        const double now = monotonic_seconds();
        const bool resting = xi_ok_ && now - pointer_moved_time_ >= 1.0;
        return now - pointer_time_ > (resting ? 0.1 : 0.005);
    }

    void handle_raw(int type, int detail) {
        switch (type) {
            case XI_RawKeyPress:
                // A press of a key already down is auto-repeat: a held key counts once.
                if (detail > 0 && detail < 256 && !held_[detail]) {
                    held_[detail] = true;
                    ++held_count_;
                    int code = vk_of_keycode_[detail];
                    if (code > 0) ++log_.keys[static_cast<std::size_t>(code)];
                }
                break;
            case XI_RawKeyRelease:
                if (detail > 0 && detail < 256 && held_[detail]) {
                    held_[detail] = false;
                    --held_count_;
                }
                break;
            case XI_RawButtonPress:
                if (detail == 1) ++log_.left;
                if (detail == 3) ++log_.right;
                pointer_stale_ = true;
                break;
            case XI_RawMotion:
                motion_seen_ = true;
                pointer_stale_ = true;
                break;
            case XI_RawButtonRelease:
                pointer_stale_ = true;
                break;
            default:
                break;
        }
    }

    // A release lost on the way (a server grab, say) must not silence that key for good: while
    // keys are held, the keymap is consulted now and then and keys it says are up are let go.
    void reconcile_held_keys() {
        if (held_count_ == 0) return;
        const double now = monotonic_seconds();
        if (now - keymap_time_ < 1.0) return;
        query_keymap();
        for (int kc = 1; kc < 256; ++kc) {
            if (held_[kc] && !(keymap_[kc >> 3] & (1 << (kc & 7)))) {
                held_[kc] = false;
                --held_count_;
            }
        }
    }

    void query_pointer() {
        Window r, c;
        int rx = 0, ry = 0, wx = 0, wy = 0;
        unsigned int mask = 0;
        pointer_time_ = monotonic_seconds();
        if (XQueryPointer(dpy_, root_, &r, &c, &rx, &ry, &wx, &wy, &mask)) {
            if (rx != px_ || ry != py_) pointer_moved_time_ = pointer_time_;
            px_ = rx, py_ = ry, mask_ = mask;
        }
        pointer_stale_ = false;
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

    x11::Connection& connection_;
    Display* dpy_;
    Window root_;
    int xi_opcode_ = 0;
    bool xi_ok_ = false;
    bool ready_ = true;
    bool pointer_stale_ = true;
    bool motion_seen_ = false;
    int px_ = 0, py_ = 0;
    unsigned int mask_ = 0;
    double pointer_time_ = -1.0;
    double pointer_moved_time_ = -1.0;
    double keymap_time_ = -1.0;
    char keymap_[32] = {};
    bool held_[256] = {};
    int held_count_ = 0;
    PressLog log_;
    int vk_of_keycode_[256] = {};
    std::vector<KeyCode> keycodes_of_vk_[256];
};

}  // namespace

std::unique_ptr<InputProbes> make_probes() {
    x11::Connection* connection = x11::Connection::get();
    if (!connection) {
        std::printf("Global input is unavailable (no X server): the circus will only idle.\n");
        std::fflush(stdout);
        return std::make_unique<FallbackProbes>("no X server");
    }
    return std::make_unique<X11Probes>(*connection);
}

}  // namespace qm::platform
