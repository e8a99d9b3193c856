/*
 * Checks the StripWindow overlay: its window flags and attributes, what a presented Canvas looks
 * like in a grabbed frame in both see-through modes, and when presenting actually repaints.
 * CountingStrip subclasses the window to count paintEvent calls and read back the backing store's
 * pixels. With it the tests show that an unchanged frame, a hidden window, or a frame whose pixels
 * come out identical causes no paint, while showing again or a visible change does.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QBackingStore>
#include <QImage>

#include "canvas/canvas.h"
#include "desktop/strip_window.h"

namespace qm {
namespace {

// The window must stay above others without a frame and without taking focus or clicks; each flag
// is streamed on failure, so the absent one is named.
TEST(StripWindow, IsAFramelessOnTopClickThroughToolWindow) {
    StripWindow w(SeeThrough::Translucent);
    EXPECT_EQ(w.windowTitle(), "QuillMarch_Overlay");
    const Qt::WindowFlags f = w.windowFlags();
    for (Qt::WindowType flag :
         {Qt::FramelessWindowHint, Qt::WindowStaysOnTopHint, Qt::X11BypassWindowManagerHint,
          Qt::WindowTransparentForInput, Qt::WindowDoesNotAcceptFocus})
        EXPECT_TRUE(f.testFlag(flag)) << flag;
    // Masking with WindowType_Mask separates the window type from the hint bits, so the type must
    // be exactly Tool, not merely share its bits.
    EXPECT_EQ(f & Qt::WindowType_Mask, Qt::Tool);  // no taskbar entry
    EXPECT_TRUE(w.testAttribute(Qt::WA_TranslucentBackground));
}

TEST(StripWindow, PaintsTheCanvasAndLeavesTheRestSeeThrough) {
    StripWindow w(SeeThrough::Translucent);
    w.setGeometry(0, 0, 200, 50);
    Canvas cv(200, 50);
    // The magenta background is what key-colour mode shows through; in translucent mode the point
    // (100,40), outside the rectangle, must have alpha 0 instead.
    cv.background = Color{255, 0, 255};
    cv.create_rectangle(10, 10, 30, 30, {.fill = "#44CC44", .outline = ""});
    w.present(cv);
    QImage img = w.grab_frame(cv);
    EXPECT_EQ(img.pixelColor(20, 20), QColor("#44CC44"));
    EXPECT_EQ(qAlpha(img.pixel(100, 40)), 0);

    // The keyed window is never shown or presented to; grab_frame renders the canvas on its own,
    // so (100,40) shows the background colour as the key.
    StripWindow keyed(SeeThrough::KeyColour);
    QImage k = keyed.grab_frame(cv);
    EXPECT_EQ(k.pixelColor(100, 40), QColor("#FF00FF"));
}

// Counts what the strip paints, and shows what it last handed to the window system.
class CountingStrip : public StripWindow {
  public:
    // A translucent strip of 200 x 50, shown.
    CountingStrip() : StripWindow(SeeThrough::Translucent) {
        setGeometry(0, 0, 200, 50);
        show();
        QApplication::processEvents();
    }
    int paints = 0;
    QColor shown(int x, int y) {
        // If the backing store's paint device is not a QImage, the cast gives null and an invalid
        // QColor comes back, which fails the comparisons instead of crashing.
        const QImage* image = dynamic_cast<const QImage*>(backingStore()->paintDevice());
        return image ? image->pixelColor(x, y) : QColor();
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        ++paints;
        StripWindow::paintEvent(event);
    }
};

TEST(StripWindow, AHiddenStripPaintsNothingAndShowsTheWholeFrameWhenItReturns) {
    CountingStrip w;
    Canvas cv(200, 50);
    cv.create_rectangle(10, 10, 30, 30, {.fill = "#44CC44", .outline = ""});
    w.present(cv);
    EXPECT_EQ(w.shown(20, 20), QColor("#44CC44"));
    const int painted = w.paints;
    w.present(cv);  // nothing changed: nothing painted
    EXPECT_EQ(w.paints, painted);

    w.hide();
    cv.delete_layer(Layer::Frame);
    cv.create_rectangle(100, 10, 120, 30, {.fill = "#CC4444", .outline = ""});
    for (int i = 0; i < 5; ++i)
        w.present(cv);
    // Five presents while hidden leave the paint count unchanged, yet the last frame must still
    // appear once the strip is shown again.
    EXPECT_EQ(w.paints, painted);

    w.show();
    QApplication::processEvents();
    w.present(cv);
    EXPECT_EQ(w.shown(110, 20), QColor("#CC4444"));
    EXPECT_EQ(w.shown(20, 20), QColor(Qt::black));  // gone (no alpha offscreen: black)
}

// A spark that moved less than the painting can show changes no pixel: nothing is sent.
TEST(StripWindow, AFrameThatPaintsTheSamePixelsSendsNothing) {
    CountingStrip w;
    Canvas cv(200, 50);
    const auto spark_at = [&](double x) {
        cv.delete_layer(Layer::Frame);
        cv.create_oval(x, 20, x + 6, 26, {.fill = "#FFD700", .outline = ""});
    };
    spark_at(50);
    w.present(cv);
    const int painted = w.paints;
    // A 0.01 px shift of a 6 px oval yields the same pixels, so no paint is requested.
    spark_at(50.01);
    w.present(cv);
    EXPECT_EQ(w.paints, painted);
    spark_at(90);
    w.present(cv);
    EXPECT_GT(w.paints, painted);
    EXPECT_EQ(w.shown(93, 23), QColor("#FFD700"));
    // The spark's old spot at 53 is cleared once it moves to 90, so the old area was repainted as
    // well as the new one.
    EXPECT_EQ(w.shown(53, 23), QColor(Qt::black));
}

}  // namespace
}  // namespace qm
