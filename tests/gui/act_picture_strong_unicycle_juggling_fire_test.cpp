// The strong flea, unicycle, juggling and fire-breather acts mid-show, each in two moments,
// painted as the strip paints them and written out as a picture to look at.
#include <gtest/gtest.h>

#include "gui/picture.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <cstdlib>

#include "base/rng.h"
#include "desktop/canvas_renderer.h"
#include "performers/firebreather.h"
#include "performers/juggling.h"
#include "performers/strongflea.h"
#include "performers/unicycle.h"
#include "scenery/particles.h"
#include "scenery/theme.h"
#include "unit/fakes.h"

namespace qm {
namespace {

constexpr double kDt = 1.0 / 30;
constexpr double kGround = 135;
constexpr double kSlot = 200;

QColor colour(const std::string& text) {
    return QColor(QString::fromStdString(text));
}

TEST(ActPicture, StrongFleaUnicycleJugglingAndFireBreather) {
    test::StageBench bench;
    bench.rng.seed(77);
    bench.now = 12.3;

    StrongFleaAct resting(0 * kSlot, kGround, kSlot);
    StrongFleaAct heaving(1 * kSlot, kGround, kSlot);  // at the top of its second lift
    heaving.completed_reps = 1, heaving.lift_ = 0.99, heaving.pump = 4;
    heaving.update(bench.frame(kDt, 0.9));
    heaving.update(bench.frame(kDt, 0.9));

    UnicycleAct riding(2 * kSlot, kGround, kSlot);
    UnicycleAct pushed(3 * kSlot, kGround, kSlot);
    riding.reposition(2 * kSlot, kGround, kSlot);
    for (int f = 0; f < 40; ++f)
        riding.update(bench.frame(kDt, 0.8));
    pushed.dir = -1;
    for (int f = 0; f < 20; ++f)
        pushed.update(bench.frame(kDt, 0.3));

    JugglingAct high(4 * kSlot, kGround, kSlot, bench.rng);
    for (int f = 0; f < 40; ++f)
        high.update(bench.frame(kDt, 0.9));
    high.on_click_nearby(1.0, bench.rng);
    JugglingAct dropping(5 * kSlot, kGround, kSlot, bench.rng);  // from five balls down to three
    for (int f = 0; f < 10; ++f)
        dropping.update(bench.frame(kDt, 0.8));
    for (int f = 0; f < 40; ++f)
        dropping.update(bench.frame(kDt, 0.3));

    FireBreatherAct calm(6 * kSlot, kGround, kSlot);
    FireBreatherAct roaring(7 * kSlot, kGround, kSlot);
    roaring.on_click_nearby(1.0, bench.rng);
    for (int f = 0; f < 3; ++f)
        roaring.update(bench.frame(kDt, 0.7));

    Canvas cv(static_cast<int>(8 * kSlot), 160);
    cv.create_rectangle(0, kGround, 8 * kSlot, 160, {.fill = bench.palette.ground, .outline = ""});
    for (int i = 1; i < 8; ++i)  // slot edges, to see that nothing strays out of its slot
        cv.create_line({i * kSlot, 20, i * kSlot, kGround}, {.fill = "#556677", .dash = {2, 4}});
    Particles& particles = bench.particles;
    resting.draw(cv, bench.frame(), particles, resting.y);
    heaving.draw(cv, bench.frame(), particles, heaving.y);
    riding.draw(cv, bench.frame(), particles, riding.y);
    pushed.draw(cv, bench.frame(), particles, pushed.y);
    high.draw(cv, bench.frame(), particles, high.y);
    dropping.draw(cv, bench.frame(), particles, dropping.y);
    calm.draw(cv, bench.frame(), particles, calm.y);
    roaring.draw(cv, bench.frame(), particles, roaring.y);
    for (int f = 0; f < 3; ++f)
        particles.update(kDt);  // let the sparks spread a little
    particles.draw(cv);

    const QImage strip = test::paint_strip(cv);
    test::save_picture(
        test::over_desktop(strip, 2),
        "acts_strongflea_unicycle_juggling_firebreather.png");  // doubled, for the eye

    // Spot checks: the strong flea's platform, the unicycle's rim at the bottom of its wheel, the
    // torch head.
    EXPECT_EQ(strip.pixelColor(84, 136), colour(bench.palette.platform));
    EXPECT_EQ(strip.pixelColor(static_cast<int>(riding.fx), static_cast<int>(kGround) - 1),
              colour(bench.palette.wheel));
    EXPECT_EQ(strip.pixelColor(1239, 110), QColor("#FF6600"));
}

}  // namespace
}  // namespace qm
