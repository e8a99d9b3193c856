// X11: the strip is override-redirect, so no window manager keeps it on top or frames it; it
// watches the stacking order itself, on the program's shared connection.
#include <QPointer>
#include <QWidget>

#include <X11/Xlib.h>

#include <algorithm>
#include <vector>

#include "platform/platform.h"
#include "platform/x11/connection.h"

namespace qm::platform {

namespace {

class X11StackingGuard final : public StackingGuard, private x11::EventListener {
  public:
    X11StackingGuard(QWidget* window, x11::Connection& connection)
        : window_(window), connection_(connection), dpy_(connection.display()) {
        XSelectInput(dpy_, connection_.root(), SubstructureNotifyMask);
        XFlush(dpy_);
        connection_.add_listener(this);
    }
    ~X11StackingGuard() override {
        connection_.remove_listener(this);
        XSelectInput(dpy_, connection_.root(), NoEventMask);
        XFlush(dpy_);
    }

    void add_own_window(QWidget* window) override {
        if (!window || std::find(own_.begin(), own_.end(), window) != own_.end()) return;
        own_.emplace_back(window);
        pending_ = true;  // it may already stand below the strip
    }
    void forget_own_window(QWidget* window) override {
        own_.erase(std::remove(own_.begin(), own_.end(), window), own_.end());
    }

  private:
    // Ordinary windows mapped or restacked anywhere may cover the strip; of the override-redirect
    // ones (menus, tooltips, our own) only the strip and our own windows matter.
    void handle(XEvent& ev) override {
        Window w = None;
        bool override_redirect = false;
        if (ev.type == MapNotify) {
            w = ev.xmap.window;
            override_redirect = ev.xmap.override_redirect;
        } else if (ev.type == ConfigureNotify) {
            w = ev.xconfigure.window;
            override_redirect = ev.xconfigure.override_redirect;
        } else {
            return;
        }
        if (!override_redirect || is_ours(w)) pending_ = true;
    }

    void drained() override {
        if (!pending_) return;
        pending_ = false;
        restack();
    }

    bool is_ours(Window w) const {
        if (window_ && static_cast<Window>(window_->internalWinId()) == w) return true;
        for (const QPointer<QWidget>& own : own_)
            if (own && static_cast<Window>(own->internalWinId()) == w) return true;
        return false;
    }

    // The child of the root that holds `w`: the window itself, or the frame a window manager put
    // around it.
    Window top_level_of(Window w) const {
        for (int depth = 0; w != None && depth < 8; ++depth) {
            Window root = None, parent = None, *children = nullptr;
            unsigned int n = 0;
            if (!XQueryTree(dpy_, w, &root, &parent, &children, &n)) return None;
            if (children) XFree(children);
            if (parent == root) return w;
            w = parent;
        }
        return None;
    }

    // The strip goes right above the topmost ordinary window that overlaps it and stands above
    // it (so menus and tooltips above that window stay above the strip), but never above one of
    // our own windows that a window manager holds (a settings window over the strip): then it goes
    // right below that window instead. Our own windows that nobody manages (control windows, the
    // lens) follow the strip right above it, in the order they had, whenever the strip moved or
    // one of them stands below it.
    void restack() {
        if (!window_ || !window_->isVisible() || !window_->internalWinId()) return;
        const Window strip = static_cast<Window>(window_->internalWinId());
        XWindowAttributes mine, root_attributes;
        if (!XGetWindowAttributes(dpy_, strip, &mine)) return;
        if (!XGetWindowAttributes(dpy_, connection_.root(), &root_attributes)) return;
        const bool managed = (root_attributes.all_event_masks & SubstructureRedirectMask) != 0;
        auto overlaps = [&mine](const XWindowAttributes& a) {
            return a.x < mine.x + mine.width && mine.x < a.x + a.width &&
                   a.y < mine.y + mine.height && mine.y < a.y + a.height;
        };

        Window root_ret = None, parent_ret = None, *children = nullptr;
        unsigned int n = 0;
        if (!XQueryTree(dpy_, connection_.root(), &root_ret, &parent_ret, &children, &n)) return;
        const std::vector<Window> order(children, children + n);  // bottom to top
        if (children) XFree(children);
        auto level_of = [&order](Window w) {
            return static_cast<int>(std::find(order.begin(), order.end(), w) - order.begin());
        };
        const int strip_level = level_of(strip);
        if (strip_level == static_cast<int>(order.size())) return;

        std::vector<Window> own_tops, followers;
        Window held = None;
        int held_level = static_cast<int>(order.size());
        for (const QPointer<QWidget>& own : own_) {
            if (!own || !own->isVisible() || !own->internalWinId()) continue;
            const Window top = top_level_of(static_cast<Window>(own->internalWinId()));
            XWindowAttributes a;
            if (top == None || top == strip || !XGetWindowAttributes(dpy_, top, &a)) continue;
            own_tops.push_back(top);
            if (a.override_redirect || !managed) {
                followers.push_back(top);
            } else if (a.map_state == IsViewable && overlaps(a) && level_of(top) < held_level) {
                held = top;
                held_level = level_of(top);
            }
        }
        auto is_own = [&own_tops](Window w) {
            return std::find(own_tops.begin(), own_tops.end(), w) != own_tops.end();
        };

        Window cover = None;
        int cover_level = -1;
        for (int i = strip_level + 1; i < static_cast<int>(order.size()); ++i) {
            if (is_own(order[i])) continue;
            XWindowAttributes a;
            if (!XGetWindowAttributes(dpy_, order[i], &a)) continue;
            if (a.map_state != IsViewable || a.override_redirect || !overlaps(a)) continue;
            cover = order[i];
            cover_level = i;
        }

        XWindowChanges changes{};
        int mask = 0;
        if (cover != None && cover_level < held_level) {
            changes.sibling = cover;
            changes.stack_mode = Above;
            mask = CWSibling | CWStackMode;
        } else if (held != None && strip_level > held_level) {
            changes.sibling = held;
            changes.stack_mode = Below;
            mask = CWSibling | CWStackMode;
        }
        bool follower_below = false;
        for (Window w : followers)
            follower_below = follower_below || level_of(w) < strip_level;
        if (mask == 0 && !follower_below) return;

        if (mask != 0) XConfigureWindow(dpy_, strip, static_cast<unsigned int>(mask), &changes);
        Window below = strip;
        for (Window w : order) {
            if (std::find(followers.begin(), followers.end(), w) == followers.end()) continue;
            changes.sibling = below;
            changes.stack_mode = Above;
            XConfigureWindow(dpy_, w, CWSibling | CWStackMode, &changes);
            below = w;
        }
        XFlush(dpy_);
    }

    QPointer<QWidget> window_;
    std::vector<QPointer<QWidget>> own_;
    x11::Connection& connection_;
    Display* dpy_;
    bool pending_ = false;
};

}  // namespace

std::unique_ptr<StackingGuard> keep_on_top(QWidget* window) {
    x11::Connection* connection = x11::Connection::get();
    if (!connection || !window) return std::make_unique<StackingGuard>();
    return std::make_unique<X11StackingGuard>(window, *connection);
}

}  // namespace qm::platform
