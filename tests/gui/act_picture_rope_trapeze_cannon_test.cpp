// The tightrope, trapeze and cannon acts side by side mid-show, painted as the strip paints them
// and written out as a picture to look at.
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
#include "performers/cannon.h"
#include "performers/tightrope.h"
#include "performers/trapeze.h"
#include "scenery/particles.h"
#include "scenery/theme.h"
#include "unit/fakes.h"

namespace qm {
namespace {

constexpr double kDt = 1.0 / 30;
constexpr double kGround = 135;

QColor colour(const std::string& text) {
    return QColor(QString::fromStdString(text));
}

TEST(RopeTrapezeCannonPicture, ActsMidShow) {
    test::StageBench bench;
    bench.rng.seed(2024);
    TightropeAct rope(0, kGround, 342);
    rope.pos = 0.4, rope.net_flash = 0.8, rope.balance_pause = 0.3, rope.wobble = 6;

    TrapezeAct trapeze(342, kGround, 342);
    for (int f = 0; f < 30 * 10 && !trapeze.caught_bar; ++f)
        trapeze.update(bench.frame(kDt, 0.8));  // up to the frame of the first catch

    CannonAct flying(684, kGround, 392);
    flying.state = "ready";
    for (int f = 0; f < 10; ++f)
        flying.update(bench.frame(kDt, 0.081));  // a third of a second into the flight

    CannonAct landed(1076, kGround, 392);
    landed.state = "fly", landed.fx = landed.nx, landed.fy = landed.ny - 20, landed.fvy = 60;
    for (int f = 0; f < 4; ++f)
        landed.update(bench.frame(kDt, 0.5));  // caught by the net a tenth of a second ago

    Canvas cv(1468, 160);
    cv.create_rectangle(0, kGround, 1468, 160, {.fill = bench.palette.ground, .outline = ""});
    Particles& particles = bench.particles;
    rope.draw(cv, bench.frame(), particles, rope.y);
    trapeze.draw(cv, bench.frame(), particles, trapeze.y);
    flying.draw(cv, bench.frame(), particles, flying.y);
    landed.draw(cv, bench.frame(), particles, landed.y);
    particles.draw(cv);

    const QImage strip = test::paint_strip(cv);
    test::save_picture(test::over_desktop(strip, 2),
                       "acts_rope_trapeze_cannon.png");  // doubled, for the eye

    // Spot checks: a tightrope pole, the trapeze beam, a cannon wheel.
    EXPECT_EQ(strip.pixelColor(342, 110), colour(bench.palette.platform));
    EXPECT_EQ(strip.pixelColor(513, static_cast<int>(trapeze.bar_y)),
              colour(bench.palette.platform));
    EXPECT_EQ(strip.pixelColor(1106, 133), colour(bench.palette.wheel));
}

}  // namespace
}  // namespace qm
