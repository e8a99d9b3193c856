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

    // When an ordinary window that overlaps the strip stands above it, the strip goes right above
    // the topmost such window (menus and tooltips above that stay above it); then our own windows
    // go right above the strip, in the order they had, whenever the strip moved or one of them
    // stands below it.
    void restack() {
        if (!window_ || !window_->isVisible() || !window_->internalWinId()) return;
        const Window strip = static_cast<Window>(window_->internalWinId());
        std::vector<Window> own_tops;
        for (const QPointer<QWidget>& own : own_) {
            if (!own || !own->isVisible() || !own->internalWinId()) continue;
            const Window top = top_level_of(static_cast<Window>(own->internalWinId()));
            if (top != None && top != strip) own_tops.push_back(top);
        }
        XWindowAttributes mine;
        if (!XGetWindowAttributes(dpy_, strip, &mine)) return;

        Window root_ret = None, parent_ret = None, *children = nullptr;
        unsigned int n = 0;
        if (!XQueryTree(dpy_, connection_.root(), &root_ret, &parent_ret, &children, &n)) return;
        std::vector<Window> order(children, children + n);  // bottom to top
        if (children) XFree(children);
        const auto strip_at = std::find(order.begin(), order.end(), strip);
        if (strip_at == order.end()) return;

        auto is_own = [&own_tops](Window w) {
            return std::find(own_tops.begin(), own_tops.end(), w) != own_tops.end();
        };
        Window cover = None;
        for (auto it = strip_at + 1; it != order.end(); ++it) {
            if (is_own(*it)) continue;
            XWindowAttributes a;
            if (!XGetWindowAttributes(dpy_, *it, &a)) continue;
            if (a.map_state != IsViewable || a.override_redirect) continue;
            const bool overlaps = a.x < mine.x + mine.width && mine.x < a.x + a.width &&
                                  a.y < mine.y + mine.height && mine.y < a.y + a.height;
            if (overlaps) cover = *it;
        }
        bool own_below = false;
        for (auto it = order.begin(); it != strip_at; ++it)
            own_below = own_below || is_own(*it);
        if (cover == None && !own_below) return;

        XWindowChanges changes{};
        changes.stack_mode = Above;
        if (cover != None) {
            changes.sibling = cover;
            XConfigureWindow(dpy_, strip, CWSibling | CWStackMode, &changes);
        }
        Window below = strip;
        for (Window w : order) {
            if (!is_own(w)) continue;
            changes.sibling = below;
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
