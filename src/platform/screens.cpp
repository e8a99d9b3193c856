// Screens as Qt reports them, on every platform.
#include <QGuiApplication>
#include <QObject>
#include <QScreen>
#include <QTimer>

#include "platform/platform.h"

namespace qm::platform {

namespace {

Rect rect_of(const QRect& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}

// Several reports arrive together (a screen added is also a new list and perhaps a new primary),
// and during a removal Qt's list may still hold the screen that goes: the callback waits for the
// event loop and runs once.
class QtScreenWatch final : public ScreenWatch {
  public:
    explicit QtScreenWatch(std::function<void()> changed) : changed_(std::move(changed)) {
        settle_.setSingleShot(true);
        settle_.setInterval(0);
        QObject::connect(&settle_, &QTimer::timeout, &context_, [this] { changed_(); });
        auto* app = qGuiApp;
        QObject::connect(app, &QGuiApplication::screenAdded, &context_, [this](QScreen* s) {
            watch(s);
            settle_.start();
        });
        QObject::connect(app, &QGuiApplication::screenRemoved, &context_,
                         [this] { settle_.start(); });
        QObject::connect(app, &QGuiApplication::primaryScreenChanged, &context_,
                         [this] { settle_.start(); });
        for (QScreen* s : QGuiApplication::screens())
            watch(s);
    }

  private:
    void watch(QScreen* s) {
        QObject::connect(s, &QScreen::geometryChanged, &context_, [this] { settle_.start(); });
        QObject::connect(s, &QScreen::availableGeometryChanged, &context_,
                         [this] { settle_.start(); });
    }

    std::function<void()> changed_;
    QObject context_;  // ends every connection when the watch ends
    QTimer settle_;
};

}  // namespace

std::vector<Screen> screens() {
    std::vector<Screen> all;
    const QScreen* primary = QGuiApplication::primaryScreen();
    for (QScreen* s : QGuiApplication::screens())
        all.push_back({rect_of(s->geometry()), rect_of(s->availableGeometry()), s == primary});
    return all;
}

std::unique_ptr<ScreenWatch> watch_screens(std::function<void()> changed) {
    return std::make_unique<QtScreenWatch>(std::move(changed));
}

}  // namespace qm::platform
