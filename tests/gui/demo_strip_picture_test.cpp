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
#include "unit/show_rig.h"

namespace qm {
namespace {

TEST(DemoPicture, TwentySecondsOfDemoModeEveryTwoSeconds) {
    test::ShowRig rig;
    rig.home.write_settings(R"({"deterministicMode": true, "hasSeenTutorial": true})");
    QuillMarch& show = rig.start();
    ASSERT_TRUE(show.deterministic_mode());

    const int w = show.canvas().width(), h = show.canvas().height();
    QImage sheet(w, h * 10, QImage::Format_RGB32);
    sheet.fill(QColor("#3A4A5A"));
    QImage previous;
    int changed_frames = 0;
    for (int shot = 0; shot < 10; ++shot) {
        rig.frames(60);
        const QImage strip = test::paint_strip(show.canvas());
        QPainter(&sheet).drawImage(0, shot * h, strip);
        if (!previous.isNull() && previous != strip) ++changed_frames;
        previous = strip;
    }
    EXPECT_EQ(changed_frames, 9);  // the show moves on between shots
    test::save_picture(sheet, "demo_every_2s.png");
}

}  // namespace
}  // namespace qm
