/*
 * Checks platform::screens against Qt's primary screen. It then checks that watch_screens folds a
 * burst of screen signals into one callback, run from the event loop and never during the emits,
 * that it reports a removal and an addition once each, and that it stops calling once its handle
 * is reset.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>

#include "platform/platform.h"

namespace qm {
namespace {

// Runs the event loop until `calls` reaches `want`, or for a while when it should not.
void run_until(const int& calls, int want) {
    QElapsedTimer clock;
    clock.start();
    while (calls < want && clock.elapsed() < 500)
        QCoreApplication::processEvents();
    // A few more rounds after the count is reached let any surplus call show up in the next check.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
}

TEST(ScreenWatch, ReportsEachBurstOfScreenChangesOnceFromTheEventLoop) {
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const std::vector<Screen> now = platform::screens();
    ASSERT_FALSE(now.empty());
    const QRect g = screen->geometry();
    EXPECT_EQ(now.front().geometry, (Rect{g.x(), g.y(), g.width(), g.height()}));

    int calls = 0;
    auto watch = platform::watch_screens([&calls] { ++calls; });
    emit screen->geometryChanged(g);
    emit screen->availableGeometryChanged(g);
    emit qGuiApp->primaryScreenChanged(screen);
    EXPECT_EQ(calls, 0) << "the screen list may not have settled yet";
    run_until(calls, 1);
    EXPECT_EQ(calls, 1);

    emit qGuiApp->screenRemoved(screen);
    run_until(calls, 2);
    emit qGuiApp->screenAdded(screen);
    run_until(calls, 3);
    EXPECT_EQ(calls, 3);

    watch.reset();
    emit screen->geometryChanged(g);
    run_until(calls, 4);
    EXPECT_EQ(calls, 3) << "no call after the watch ended";
}

}  // namespace
}  // namespace qm
