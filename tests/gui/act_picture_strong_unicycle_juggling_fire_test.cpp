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
#include "performers/act_clock.h"
#include "performers/firebreather.h"
#include "performers/juggling.h"
#include "performers/strongflea.h"
#include "performers/unicycle.h"
#include "scenery/particles.h"
#include "scenery/theme.h"

namespace qm {
namespace {

constexpr double kDt = 1.0 / 30;
constexpr double kGround = 135;
constexpr double kSlot = 200;

QColor colour(const std::string& text) {
    return QColor(QString::fromStdString(text));
}

TEST(ActPicture, StrongFleaUnicycleJugglingAndFireBreather) {
    rng().seed(77);
    set_act_clock([] { return 12.3; });

    StrongFleaAct resting(0 * kSlot, kGround, kSlot);
    StrongFleaAct heaving(1 * kSlot, kGround, kSlot);  // at the top of its second lift
    heaving.completed_reps = 1, heaving.lift_ = 0.99, heaving.pump = 4;
    heaving.update(kDt, 0.9);
    heaving.update(kDt, 0.9);

    UnicycleAct riding(2 * kSlot, kGround, kSlot);
    UnicycleAct pushed(3 * kSlot, kGround, kSlot);
    riding.reposition(2 * kSlot, kGround, kSlot);
    for (int f = 0; f < 40; ++f)
        riding.update(kDt, 0.8);
    pushed.dir = -1;
    for (int f = 0; f < 20; ++f)
        pushed.update(kDt, 0.3);

    JugglingAct high(4 * kSlot, kGround, kSlot);
    for (int f = 0; f < 40; ++f)
        high.update(kDt, 0.9);
    high.on_click_nearby(1.0);
    JugglingAct dropping(5 * kSlot, kGround, kSlot);  // from five balls down to three
    for (int f = 0; f < 10; ++f)
        dropping.update(kDt, 0.8);
    for (int f = 0; f < 40; ++f)
        dropping.update(kDt, 0.3);

    FireBreatherAct calm(6 * kSlot, kGround, kSlot);
    FireBreatherAct roaring(7 * kSlot, kGround, kSlot);
    roaring.on_click_nearby(1.0);
    for (int f = 0; f < 3; ++f)
        roaring.update(kDt, 0.7);

    Canvas cv(static_cast<int>(8 * kSlot), 160);
    cv.create_rectangle(0, kGround, 8 * kSlot, 160, {.fill = THEME.ground, .outline = ""});
    for (int i = 1; i < 8; ++i)  // slot edges, to see that nothing strays out of its slot
        cv.create_line({i * kSlot, 20, i * kSlot, kGround}, {.fill = "#556677", .dash = {2, 4}});
    Particles particles;
    resting.draw(cv, particles);
    heaving.draw(cv, particles);
    riding.draw(cv, particles);
    pushed.draw(cv, particles);
    high.draw(cv, particles);
    dropping.draw(cv, particles);
    calm.draw(cv, particles);
    roaring.draw(cv, particles);
    for (int f = 0; f < 3; ++f)
        particles.update(kDt);  // let the sparks spread a little
    particles.draw(cv);
    set_act_clock({});

    const QImage strip = test::paint_strip(cv);
    test::save_picture(
        test::over_desktop(strip, 2),
        "acts_strongflea_unicycle_juggling_firebreather.png");  // doubled, for the eye

    // Spot checks: the strong flea's platform, the unicycle's rim at the bottom of its wheel, the
    // torch head.
    EXPECT_EQ(strip.pixelColor(84, 136), colour(THEME.platform));
    EXPECT_EQ(strip.pixelColor(static_cast<int>(riding.fx), static_cast<int>(kGround) - 1),
              colour(THEME.wheel));
    EXPECT_EQ(strip.pixelColor(1239, 110), QColor("#FF6600"));
}

}  // namespace
}  // namespace qm
