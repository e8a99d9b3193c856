// A contact sheet of demo mode: one frame every 2 s over 20 s, stacked, to look at.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <cstdio>

#include "app/quillmarch.h"
#include "canvas/renderer_qt.h"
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
    CanvasRenderer renderer;
    QImage previous;
    int changed_frames = 0;
    for (int shot = 0; shot < 10; ++shot) {
        for (int i = 0; i < 60; ++i) {
            clock.t += 1.0 / 30;
            show._tick();
        }
        QImage strip(w, h, QImage::Format_ARGB32_Premultiplied);
        strip.fill(Qt::transparent);
        {
            QPainter p(&strip);
            renderer.paint(p, show.cv);
        }
        QPainter(&sheet).drawImage(0, shot * h, strip);
        if (!previous.isNull() && previous != strip) ++changed_frames;
        previous = strip;
    }
    EXPECT_EQ(changed_frames, 9);  // the show moves on between shots
    const char* dir = std::getenv("QM_TEST_TMP");
    const QString out = QDir(dir ? dir : QDir::tempPath()).filePath("demo_every_2s.png");
    QDir().mkpath(QFileInfo(out).path());
    EXPECT_TRUE(sheet.save(out));
    std::printf("demo contact sheet: %s\n", out.toStdString().c_str());
}

}  // namespace
}  // namespace qm
