// A contact sheet of demo mode: one frame every 2 s over 20 s, stacked, to look at.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <cstdio>

#include "desktop/canvas_renderer.h"
#include "gui/picture.h"
#include "show/quillmarch.h"
#include "unit/fakes.h"

namespace qm {
namespace {

TEST(DemoPicture, TwentySecondsOfDemoModeEveryTwoSeconds) {
    test::TempHome home;
    home.write_settings(R"({"deterministicMode": true, "hasSeenTutorial": true})");
    test::FakeProbes probes;
    test::FakeClock clock;
    test::FakeHost host;
    QuillMarch show(ShowEnvironment{probes, clock, host, 1.0});
    ASSERT_TRUE(show._deterministic_mode);

    const int w = show.cv.width(), h = show.cv.height();
    QImage sheet(w, h * 10, QImage::Format_RGB32);
    sheet.fill(QColor("#3A4A5A"));
    QImage previous;
    int changed_frames = 0;
    for (int shot = 0; shot < 10; ++shot) {
        for (int i = 0; i < 60; ++i) {
            clock.t += 1.0 / 30;
            show._tick();
        }
        const QImage strip = test::paint_strip(show.cv);
        QPainter(&sheet).drawImage(0, shot * h, strip);
        if (!previous.isNull() && previous != strip) ++changed_frames;
        previous = strip;
    }
    EXPECT_EQ(changed_frames, 9);  // the show moves on between shots
    test::save_picture(sheet, "demo_every_2s.png");
}

}  // namespace
}  // namespace qm
