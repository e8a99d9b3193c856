#include <gtest/gtest.h>

#include <QImage>

#include "canvas/canvas.h"
#include "desktop/strip_window.h"

namespace qm {
namespace {

TEST(StripWindow, IsAFramelessOnTopClickThroughToolWindow) {
    StripWindow w(SeeThrough::Translucent);
    EXPECT_EQ(w.windowTitle(), "QuillMarch_Overlay");
    const Qt::WindowFlags f = w.windowFlags();
    for (Qt::WindowType flag :
         {Qt::FramelessWindowHint, Qt::WindowStaysOnTopHint, Qt::X11BypassWindowManagerHint,
          Qt::WindowTransparentForInput, Qt::WindowDoesNotAcceptFocus})
        EXPECT_TRUE(f.testFlag(flag)) << flag;
    EXPECT_EQ(f & Qt::WindowType_Mask, Qt::Tool);  // no taskbar entry
    EXPECT_TRUE(w.testAttribute(Qt::WA_TranslucentBackground));
}

TEST(StripWindow, PaintsTheCanvasAndLeavesTheRestSeeThrough) {
    StripWindow w(SeeThrough::Translucent);
    w.setGeometry(0, 0, 200, 50);
    Canvas cv(200, 50);
    cv.background = Color{255, 0, 255};
    cv.create_rectangle(10, 10, 30, 30, {.fill = "#44CC44", .outline = ""});
    w.present(cv);
    QImage img = w.grab_frame(cv);
    EXPECT_EQ(img.pixelColor(20, 20), QColor("#44CC44"));
    EXPECT_EQ(qAlpha(img.pixel(100, 40)), 0);

    StripWindow keyed(SeeThrough::KeyColour);
    QImage k = keyed.grab_frame(cv);
    EXPECT_EQ(k.pixelColor(100, 40), QColor("#FF00FF"));
}

TEST(StripWindow, RepaintRegionCoversOldAndNewItemsOnly) {
    StripWindow w(SeeThrough::Translucent);
    CanvasRenderer& r = w.renderer();
    Canvas cv(1920, 150);
    cv.create_oval(100, 100, 110, 110);
    QRegion region = r.frame_region(cv);
    EXPECT_TRUE(region.contains(QPoint(105, 105)));
    EXPECT_FALSE(region.contains(QPoint(1000, 20)));
    EXPECT_LT(region.boundingRect().width(), 100);
}

}  // namespace
}  // namespace qm
