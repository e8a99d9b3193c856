// The yardstick for what the strip may cost: a bare translucent 1920 x 150 strip with the strip's
// window flags that repaints itself fully 30 times a second and does nothing else.
#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {

class BareStrip : public QWidget {
  public:
    BareStrip() {
        setWindowTitle(QStringLiteral("QuillMarch_BareStrip"));
        setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool |
                       Qt::X11BypassWindowManagerHint | Qt::WindowTransparentForInput |
                       Qt::WindowDoesNotAcceptFocus);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_TranslucentBackground);
        // A precise timer keeps the 33 ms interval tight, so the strip repaints close to 30 times
        // a second.
        timer_.setTimerType(Qt::PreciseTimer);
        connect(&timer_, &QTimer::timeout, this, [this] {
            ++frame_;
            update();
        });
        timer_.start(33);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // Source mode replaces every pixel, alpha included, so the translucent backdrop does not
        // build up over the previous frame's pixels.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(rect(), QColor(30, 30, 40, 60));
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        // The block moves 4 pixels per frame and wraps at the width; e.g. frame 500 at width 1920
        // gives 2000 % 1920 = 80. The max keeps a zero width from dividing by zero.
        const int x = (frame_ * 4) % std::max(1, width());
        p.fillRect(x, height() / 3, 40, height() / 3, QColor(255, 215, 0));
    }

  private:
    QTimer timer_;
    int frame_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    BareStrip strip;
    // Without a primary screen, a 1920 x 1080 area at the origin stands in.
    const QRect screen =
        app.primaryScreen() ? app.primaryScreen()->geometry() : QRect(0, 0, 1920, 1080);
    // The strip's bottom edge sits 40 pixels above the screen's: on a 1080-high screen at y 0, y =
    // 1080 - 150 - 40 = 890.
    strip.setGeometry(screen.x(), screen.bottom() + 1 - 150 - 40, 1920, 150);
    strip.show();
    return app.exec();
}
