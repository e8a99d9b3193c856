// The strip's picture shown straight from memory the X server reads: what is painted into it is
// what the window shows, in an opaque (depth 24) and a translucent (depth 32) window, frame after
// frame into the same memory.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>
#include <cstdint>
#include <memory>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "platform/platform.h"

namespace qm {
namespace {

// A window Qt leaves to the program to paint, as the strip is.
class Bare : public QWidget {
  public:
    explicit Bare(bool translucent) {
        setWindowFlags(Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
        if (translucent) setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_PaintOnScreen);
        setGeometry(50, 60, 120, 80);
    }
    QPaintEngine* paintEngine() const override { return nullptr; }

  protected:
    void paintEvent(QPaintEvent*) override {}
};

std::uint32_t pixel_of(Display* dpy, Window win, int x, int y) {
    XSync(dpy, False);
    XImage* img = XGetImage(dpy, win, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!img) return 0xdeadbeef;
    const std::uint32_t p = static_cast<std::uint32_t>(XGetPixel(img, 0, 0));
    XDestroyImage(img);
    return p;
}

TEST(FramePresenter, TheWindowShowsWhatIsPaintedIntoThePicture) {
    Display* dpy = XOpenDisplay(nullptr);
    ASSERT_NE(dpy, nullptr);
    for (const bool translucent : {false, true}) {
        Bare w(translucent);
        auto presenter = platform::present_directly(&w);
        ASSERT_NE(presenter, nullptr);
        EXPECT_EQ(presenter->begin_paint(120, 80).data, nullptr) << "no window yet";
        w.show();
        const Window win = static_cast<Window>(w.winId());
        QElapsedTimer clock;
        clock.start();
        XWindowAttributes a{};
        while (clock.elapsed() < 3000 &&
               !(XGetWindowAttributes(dpy, win, &a) && a.map_state == IsViewable)) {
            QCoreApplication::processEvents();
            QThread::msleep(10);
        }
        ASSERT_EQ(a.map_state, IsViewable);
        EXPECT_EQ(a.depth, translucent ? 32 : 24);

        platform::FramePresenter::Pixels px = presenter->begin_paint(120, 80);
        ASSERT_NE(px.data, nullptr);
        EXPECT_TRUE(px.fresh);
        const auto at = [&](int x, int y) -> std::uint32_t& {
            return px.data[y * (px.stride / 4) + x];
        };
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 120; ++x)
                at(x, y) = x < 60 ? 0xff2080c0u : 0x80402010u;  // opaque, half see-through
        presenter->show({{0, 0, 120, 80}});
        // The puts travel on the program's connection, the checks on the test's: the next
        // frame's wait for the server to have read the picture orders them.
        const auto settled = [&] { presenter->begin_paint(120, 80); };
        settled();
        EXPECT_EQ(pixel_of(dpy, win, 10, 10) & 0xffffff, 0x2080c0u) << translucent;
        EXPECT_EQ(pixel_of(dpy, win, 100, 70) & 0xffffff, 0x402010u) << translucent;
        if (translucent) {
            EXPECT_EQ(pixel_of(dpy, win, 100, 70) >> 24, 0x80u);
        }

        // The next frame paints into the same memory, kept as it was, and only the parts shown
        // change on screen.
        const std::uint32_t* first = px.data;
        px = presenter->begin_paint(120, 80);
        EXPECT_EQ(px.data, first);
        EXPECT_FALSE(px.fresh);
        EXPECT_EQ(at(10, 10), 0xff2080c0u);
        at(10, 10) = at(100, 70) = 0xff00ff00u;
        presenter->show({{0, 0, 50, 50}});
        settled();
        EXPECT_EQ(pixel_of(dpy, win, 10, 10) & 0xffffff, 0x00ff00u);
        EXPECT_EQ(pixel_of(dpy, win, 100, 70) & 0xffffff, 0x402010u);
        // Boxes reaching out of the picture are cut to it.
        presenter->show({{90, 60, 500, 500}, {-20, -20, 10, 10}});
        settled();
        EXPECT_EQ(pixel_of(dpy, win, 100, 70) & 0xffffff, 0x00ff00u);

        // Another size is new memory.
        px = presenter->begin_paint(100, 40);
        ASSERT_NE(px.data, nullptr);
        EXPECT_TRUE(px.fresh);
        EXPECT_EQ(px.width, 100);
        EXPECT_EQ(px.height, 40);
    }
    XCloseDisplay(dpy);
}

}  // namespace
}  // namespace qm
