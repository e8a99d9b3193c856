// A composed frame painted as the strip paints it, written out as a picture to look at: the big
// top, the banner in its glow, the energy gauge, a click's burst and ring and a rising word.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "base/rng.h"
#include "desktop/canvas_renderer.h"
#include "gui/picture.h"
#include "scenery/theme.h"
#include "show/quillmarch.h"
#include "unit/fakes.h"
#include "unit/show_inspector.h"
#include "unit/show_rig.h"

namespace qm {
namespace {

using test::over_desktop;
using test::paint_strip;

QColor colour(const std::string& text) {
    return QColor(QString::fromStdString(text));
}

TEST(FramePicture, ComposedFrameShowsEveryLayer) {
    test::ShowRig rig;
    QuillMarch& show = rig.start();
    ShowInspector s(show);
    const Palette& palette = show.palette();
    s.rng().seed(424242);
    s.set_e(0.6);
    s.effects().flash_ground(0.4);
    s.effects().glow_banner(0.8);
    s.effects().add_ring(700, 60, palette.click_ring, 140, 250);
    s.effects().particles.click_burst(700, 60, 18);
    for (int i = 0; i < 6; ++i)
        s.effects().particles.update(1.0 / 30);  // a fifth of a second after the click
    s.effects().add_text(700, 40, "POW!", "#FFAA00", 14);
    s.combo().record(show.now(), 6);
    const QImage img = paint_strip(s.draw());
    test::save_picture(over_desktop(img), "composed_frame.png");

    // Spot checks of layers that must be where the frame put them.
    EXPECT_EQ(img.pixelColor(5, 146), colour(blend(palette.ground, palette.gold, 0.4)));  // flash
    EXPECT_EQ(img.pixelColor(902, 28), colour(palette.banner_bg));
    EXPECT_EQ(img.pixelColor(1815, 144), QColor("#FFBB00"));  // gauge level at e 0.6
    EXPECT_EQ(img.pixelColor(1885, 144), QColor("#2A1A08"));  // the empty trough
    EXPECT_EQ(qAlpha(img.pixel(1000, 80)), 0);                // see-through sky
}

}  // namespace
}  // namespace qm
