#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <tuple>
#include <vector>

#include "act_items.h"
#include "base/rng.h"
#include "canvas/canvas.h"
#include "fakes.h"
#include "performers/unicycle.h"
#include "scenery/particles.h"
#include "scenery/theme.h"

namespace qm {
namespace {

using test::StageBench;

using test::FLEA;
using test::flea_centre;
using test::item_kinds;

constexpr double kDt = 1.0 / 30;

class Unicycle : public ::testing::Test {
  protected:
    StageBench bench;
    void SetUp() override {
        bench.rng.seed(7);
        bench.now = 10.0;
    }
    UnicycleAct a{300, 135, 200};  // turning points 318 and 482
};

TEST_F(Unicycle, StartsAtTheLeftOfItsFirstSlotAndStaysInsideOnRelayout) {
    auto act = make_act("unicycle", 0, 135, 100, bench.rng);
    EXPECT_EQ(act->center_x(), 50);

    struct Case {
        double fx, x, w, want;
    };
    const Case cases[] = {
        {50, 300, 200, 318},   // the core's first layout: 18 px in from the left
        {600, 300, 200, 482},  // pulled back from beyond the right end
        {400, 300, 200, 400},  // inside: kept
        {400, 300, 30, 318},   // too narrow to ride: the left turning point
    };
    for (const Case& c : cases) {
        UnicycleAct u(0, 135, 100);
        u.fx = c.fx;
        u.reposition(c.x, 140, c.w);
        EXPECT_EQ(u.fx, c.want) << c.fx << " in " << c.x << "+" << c.w;
        EXPECT_EQ(u.center_x(), c.want);
        EXPECT_EQ(u.y, 140);
    }
}

TEST_F(Unicycle, RidesAtItsEnergySpeedWithTheWheelTurningPerPixel) {
    struct Case {
        double e, speed;
    };
    for (const Case& c : {Case{0.02, 7.2}, Case{0.5, 60}, Case{1.0, 115}}) {
        SCOPED_TRACE(c.e);
        for (int dir : {1, -1}) {
            UnicycleAct u(300, 135, 200);
            u.dir = dir;
            u.update(bench.frame(kDt, c.e));
            ASSERT_FALSE(u.wobble_active);
            EXPECT_NEAR(u.cur_speed, c.speed, 1e-12);
            EXPECT_NEAR(u.fx - 400, dir * c.speed * kDt, 1e-12);
            EXPECT_NEAR(u.wa, 0.3 * (u.fx - 400), 1e-12);
            EXPECT_NEAR(u.phase, kDt * (1 + 5 * c.e), 1e-12);
        }
    }
}

// Idle: the rider and wheel stop and no chance is drawn, but the lean still settles.
TEST_F(Unicycle, IdleStandsStillWhileTheLeanSettles) {
    a.dir = -1;
    const double next = [&] {
        Rng copy = bench.rng;
        return copy.random();
    }();
    for (int i = 0; i < 120; ++i)
        a.update(bench.frame(kDt, 0.01));
    EXPECT_EQ(a.fx, 400);
    EXPECT_EQ(a.wa, 0);
    EXPECT_EQ(a.cur_speed, 0);
    EXPECT_NEAR(a.lean, -(3 + 6 * 0.01), 1e-6);
    EXPECT_FALSE(a.wobble_active);
    EXPECT_EQ(bench.rng.random(), next);
}

// A push past the turning point is not undone by the push itself; the next update rides on, then
// turns, and the rider is drawn out there until it has ridden back.
TEST_F(Unicycle, TurnsAfterTheMove) {
    a.fx = 470;
    a.on_click_nearby(1.0, bench.rng);
    a.on_input(0.3, bench.rng);
    EXPECT_EQ(a.fx, 504.5);
    EXPECT_EQ(a.dir, 1);
    a.update(bench.frame(kDt, 0.5));
    EXPECT_NEAR(a.fx, 506.5, 1e-9);
    EXPECT_EQ(a.dir, -1);
    Canvas cv;
    Particles ps{bench.rng, bench.palette};
    a.draw(cv, bench.frame(), ps, a.y);
    EXPECT_NEAR(cv.items()[0].coords[0], 506.5 - 6, 1e-9);  // the shadow under the rider
    int frames = 0;
    while (a.fx > 482 && frames < 100) {
        a.update(bench.frame(kDt, 0.5));
        EXPECT_EQ(a.dir, -1);
        ++frames;
    }
    EXPECT_EQ(frames, 13);
    // Pushes follow the riding direction; the left end turns the rider the same way.
    a.fx = 320;
    a.on_click_nearby(1.0, bench.rng);
    EXPECT_NEAR(a.fx, 290, 1e-9);
    a.update(bench.frame(kDt, 0.5));
    EXPECT_EQ(a.dir, 1);
}

TEST_F(Unicycle, WobbleHaltsTheRiderWhileTheWheelSpinsAndTheLeanShakes) {
    bench.now = 0.05;
    a.wobble_active = true;
    a.wobble_timer = 0.12;
    a.lean = 1.0;
    a.update(bench.frame(kDt, 1.0));
    EXPECT_EQ(a.fx, 400);
    EXPECT_NEAR(a.wa, 115 * kDt * 0.3, 1e-12);
    const double shaken = 1.0 + 15 * kDt * std::sin(1.25);
    EXPECT_NEAR(a.lean, shaken + (9 - shaken) * 5 * kDt, 1e-12);
    EXPECT_TRUE(a.wobble_active);
    // A wobble runs to its end even when the show goes idle meanwhile.
    a.update(bench.frame(kDt, 0.0));
    a.update(bench.frame(kDt, 0.0));
    EXPECT_TRUE(a.wobble_active);
    a.update(bench.frame(kDt, 0.0));
    EXPECT_FALSE(a.wobble_active);
    EXPECT_EQ(a.fx, 400);

    // Riding for ten minutes at half energy: episodes start about every 20 s of riding and halt
    // the rider for 0.3 to 0.6 s.
    bench.now = 3.0;
    UnicycleAct u(0, 135, 400);
    int episodes = 0, halted = 0;
    for (int i = 0; i < 30 * 600; ++i) {
        const double before = u.fx;
        const bool was = u.wobble_active;
        u.update(bench.frame(kDt, 0.5));
        if (u.wobble_active && !was) {
            ++episodes;
            EXPECT_GE(u.wobble_timer, 0.3 - kDt);
            EXPECT_LE(u.wobble_timer, 0.6);
        }
        halted += u.fx == before;
    }
    EXPECT_GE(episodes, 15);
    EXPECT_LE(episodes, 50);
    EXPECT_GE(halted, episodes * 9);
    EXPECT_LE(halted, episodes * 19);
}

TEST_F(Unicycle, DrawsWheelSpokesSeatRiderAndPropeller) {
    bench.now = 0.25;
    a.dir = -1;
    a.lean = -4;
    a.wa = 0.3;
    Canvas cv;
    Particles ps{bench.rng, bench.palette};
    a.draw(cv, bench.frame(), ps, a.y);
    ASSERT_EQ(item_kinds(cv),
              "OO"
              "LLLLLLLL"
              "LO" +
                  FLEA + "LLL");
    const auto items = cv.items();
    EXPECT_EQ(items[1].coords, (std::vector<double>{391, 117, 409, 135}));  // rim, hub at y - 9
    EXPECT_FALSE(items[1].fill.has_value());
    EXPECT_EQ(items[1].outline, parse_color(bench.palette.wheel));
    EXPECT_EQ(items[1].width, 2);
    for (int k = 0; k < 8; ++k) {
        const double sa = 0.3 + k * std::numbers::pi / 4;
        const auto& sp = items[static_cast<std::size_t>(2 + k)].coords;
        EXPECT_NEAR(sp[2], 400 + 9 * std::cos(sa), 1e-9);
        EXPECT_NEAR(sp[3], 126 + 9 * std::sin(sa), 1e-9);
    }
    EXPECT_EQ(items[10].coords, (std::vector<double>{400, 117, 398, 111}));  // seat post leans
    EXPECT_EQ(items[11].coords, (std::vector<double>{395, 109, 401, 112}));  // saddle
    // The rider faces its riding direction, its head to the left of its body.
    const auto body = flea_centre(cv, 12);
    EXPECT_DOUBLE_EQ(body.x, 400 - 2.8);
    EXPECT_DOUBLE_EQ(body.y, 105);
    const auto& head = items[13].coords;
    EXPECT_NEAR((head[0] + head[2]) / 2, body.x - 4.25, 1e-9);
    // Propeller hub 1 px above the top of the head; blades spin with the clock (8 rad/s).
    const double hub_x = body.x - 4.25, hub_y = 105 - 3.4 - 3.825 - 1;
    for (int j = 0; j < 3; ++j) {
        const auto& blade = items[static_cast<std::size_t>(28 + j)].coords;
        const double ang = 2 + 2.094 * j;
        EXPECT_NEAR(blade[0], hub_x, 1e-9);
        EXPECT_NEAR(blade[1], hub_y, 1e-9);
        EXPECT_NEAR(blade[2], hub_x + 5 * std::cos(ang), 1e-9);
        EXPECT_NEAR(blade[3], hub_y + 2 * std::sin(ang), 1e-9);
    }
}

// Sparkles fly behind the wheel only above 60 px/s.
TEST_F(Unicycle, SparklesOnlyAboveSixtyPixelsPerSecond) {
    Canvas cv;
    Particles ps{bench.rng, bench.palette};
    a.cur_speed = 60;
    for (int i = 0; i < 50; ++i)
        a.draw(cv, bench.frame(), ps, a.y);
    EXPECT_TRUE(ps.ps.empty());
    a.cur_speed = 61;
    for (int i = 0; i < 50; ++i)
        a.draw(cv, bench.frame(), ps, a.y);
    EXPECT_GT(ps.ps.size(), 5u);
    EXPECT_LT(ps.ps.size(), 40u);
    for (const Particle& p : ps.ps) {
        EXPECT_EQ(p.shape, 's');
        EXPECT_NEAR(p.x, 390, 3);  // 10 px behind a rider riding right
    }
}

}  // namespace
}  // namespace qm
