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

namespace qm {
namespace {

using test::over_desktop;
using test::paint_strip;

QColor colour(const std::string& text) {
    return QColor(QString::fromStdString(text));
}

TEST(FramePicture, ComposedFrameShowsEveryLayer) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QByteArray old_home = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    test::FakeProbes probes;
    test::FakeClock clock;
    test::FakeHost host;
    auto show = std::make_unique<QuillMarch>(ShowEnvironment{probes, clock, host, 1.0});
    qputenv("HOME", old_home);

    rng().seed(424242);
    show->e = 0.6;
    show->ground_flash = 0.4;
    show->banner_glow = 0.8;
    show->shockwaves.emplace_back(700, 60, THEME.click_ring, 140, 250);
    show->shockwaves.back().r = 40;
    show->particles.click_burst(700, 60, 18);
    for (int i = 0; i < 6; ++i)
        show->particles.update(1.0 / 30);  // a fifth of a second after the click
    show->floaters.emplace_back(700, 40, "POW!", "#FFAA00", 14);
    show->floaters.back().update(0.2);
    show->_combo_inputs.assign(6, show->now);
    show->_draw();

    const QImage img = paint_strip(show->cv);
    test::save_picture(over_desktop(img), "composed_frame.png");

    // Spot checks of layers that must be where the frame put them.
    EXPECT_EQ(img.pixelColor(5, 146), colour(blend(THEME.ground, THEME.gold, 0.4)));  // flash
    EXPECT_EQ(img.pixelColor(902, 28), colour(THEME.banner_bg));
    EXPECT_EQ(img.pixelColor(1815, 144), QColor("#FFBB00"));  // gauge level at e 0.6
    EXPECT_EQ(img.pixelColor(1885, 144), QColor("#2A1A08"));  // the empty trough
    EXPECT_EQ(qAlpha(img.pixel(1000, 80)), 0);                // see-through sky
}

}  // namespace
}  // namespace qm
