// The stacking guard against a real X server without a window manager: the strip and our own
// windows are override-redirect, so only the guard keeps them in order.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include <X11/Xlib.h>

#include "platform/platform.h"

namespace qm {
namespace {

constexpr Qt::WindowFlags kOverrideRedirect =
    Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool | Qt::X11BypassWindowManagerHint;

class StackingGuardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dpy_ = XOpenDisplay(nullptr);
        ASSERT_NE(dpy_, nullptr);
        probes_ = platform::make_probes();
        ASSERT_GE(probes_->event_fd(), 0);
        strip_ = window(kOverrideRedirect | Qt::WindowTransparentForInput, 0, 900, 1920, 150);
        guard_ = platform::keep_on_top(strip_);
    }
    void TearDown() override {
        guard_.reset();
        windows_.clear();
        probes_.reset();
        if (dpy_) XCloseDisplay(dpy_);
    }

    // A shown window, mapped by the time this returns.
    QWidget* window(Qt::WindowFlags flags, int x, int y, int w, int h) {
        windows_.push_back(std::make_unique<QWidget>(nullptr, flags));
        QWidget* win = windows_.back().get();
        win->setGeometry(x, y, w, h);
        win->show();
        EXPECT_TRUE(settle([&] { return viewable(win); })) << "window never mapped";
        return win;
    }

    bool viewable(QWidget* w) {
        XWindowAttributes a;
        return XGetWindowAttributes(dpy_, xid(w), &a) && a.map_state == IsViewable;
    }
    static Window xid(QWidget* w) { return static_cast<Window>(w->winId()); }

    // Where the window (or the frame a window manager put around it) stands among the root's
    // children, 0 at the bottom.
    int level(QWidget* w) {
        XSync(dpy_, False);
        Window top = xid(w);
        for (;;) {
            Window root = None, parent = None, *children = nullptr;
            unsigned int n = 0;
            if (!XQueryTree(dpy_, top, &root, &parent, &children, &n)) return -1;
            if (children) XFree(children);
            if (parent == root || parent == None) break;
            top = parent;
        }
        Window root = None, parent = None, *children = nullptr;
        unsigned int n = 0;
        XQueryTree(dpy_, DefaultRootWindow(dpy_), &root, &parent, &children, &n);
        std::vector<Window> order(children, children + n);
        if (children) XFree(children);
        for (std::size_t i = 0; i < order.size(); ++i)
            if (order[i] == top) return static_cast<int>(i);
        return -1;
    }

    // Runs the event loop as the shell does (the probes' connection read when asked) until
    // `done` holds, for at most two seconds.
    bool settle(const std::function<bool()>& done) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 2000) {
            QCoreApplication::processEvents();
            probes_->events_ready();
            if (done()) return true;
            QThread::msleep(10);
        }
        return false;
    }
    // Runs it for a while, for checks that nothing moves.
    void idle() {
        QElapsedTimer clock;
        clock.start();
        settle([&] { return clock.elapsed() > 300; });
    }

    Display* dpy_ = nullptr;
    std::unique_ptr<InputProbes> probes_;
    std::vector<std::unique_ptr<QWidget>> windows_;
    QWidget* strip_ = nullptr;
    std::unique_ptr<platform::StackingGuard> guard_;
};

TEST_F(StackingGuardTest, StripGoesBackAboveAnOrdinaryWindowAndOwnWindowsAboveTheStrip) {
    QWidget* close_button = window(kOverrideRedirect, 100, 920, 40, 40);
    QWidget* handle = window(kOverrideRedirect, 160, 920, 40, 40);
    guard_->add_own_window(close_button);
    guard_->add_own_window(handle);

    QWidget* editor = window(Qt::Window, 50, 800, 600, 200);  // mapped over the strip
    ASSERT_TRUE(settle([&] { return level(strip_) > level(editor); })) << "strip stays buried";
    EXPECT_TRUE(settle([&] { return level(close_button) > level(strip_); }));
    EXPECT_GT(level(handle), level(close_button)) << "own windows keep their order";
}

TEST_F(StackingGuardTest, LeavesMenusAboveAndDistantWindowsAlone) {
    QWidget* distant = window(Qt::Window, 0, 0, 400, 300);
    const bool strip_below = level(strip_) < level(distant);
    idle();
    EXPECT_EQ(level(strip_) < level(distant), strip_below) << "a window that does not cover it";

    QWidget* editor = window(Qt::Window, 50, 800, 600, 200);
    ASSERT_TRUE(settle([&] { return level(strip_) > level(editor); }));
    QWidget* menu = window(kOverrideRedirect, 60, 880, 200, 150);  // a menu, not ours
    idle();
    EXPECT_GT(level(menu), level(strip_)) << "a menu is never covered";

    // The editor is restacked right above the strip, under the menu: the strip goes back above
    // the editor and still stays below the menu.
    XWindowChanges changes{};
    changes.sibling = xid(strip_);
    changes.stack_mode = Above;
    XConfigureWindow(dpy_, xid(editor), CWSibling | CWStackMode, &changes);
    XSync(dpy_, False);
    ASSERT_TRUE(settle([&] { return level(strip_) > level(editor); }));
    EXPECT_GT(level(menu), level(strip_));
}

TEST_F(StackingGuardTest, OwnWindowsGoBackAboveWhenTheStripIsRaisedForgottenOnesDoNot) {
    QWidget* lens = window(kOverrideRedirect, 300, 880, 66, 66);
    QWidget* old_lens = window(kOverrideRedirect, 400, 880, 66, 66);
    guard_->add_own_window(lens);
    guard_->add_own_window(old_lens);
    guard_->forget_own_window(old_lens);

    strip_->raise();
    ASSERT_TRUE(settle([&] { return level(lens) > level(strip_); }));
    idle();
    EXPECT_LT(level(old_lens), level(strip_));

    // A registered window that is destroyed is no trouble for the guard afterwards.
    windows_.erase(windows_.begin() + 1);  // the lens
    QWidget* editor = window(Qt::Window, 50, 800, 600, 200);
    EXPECT_TRUE(settle([&] { return level(strip_) > level(editor); }));
}

// A settings window over the strip: without a window manager it follows the strip like the
// control windows; under one (openbox) the strip goes below it instead.
TEST_F(StackingGuardTest, AnOwnOrdinaryWindowStaysAboveTheStrip) {
    QWidget* settings = window(Qt::Window, 200, 700, 500, 300);
    guard_->add_own_window(settings);
    strip_->raise();
    EXPECT_TRUE(settle([&] { return level(settings) > level(strip_); }));
}

}  // namespace
}  // namespace qm
