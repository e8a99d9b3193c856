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
#include "performers/juggling.h"
#include "scenery/particles.h"

namespace qm {
namespace {

using test::StageBench;

using test::FLEA;
using test::item_kinds;

constexpr double kDt = 1.0 / 30;
constexpr double kPi = std::numbers::pi;

struct Ball {
    double x, y, r;
};
// The balls drawn after the shadow, the flea and the bow tie.
std::vector<Ball> balls_of(const Canvas& cv) {
    std::vector<Ball> out;
    const auto items = cv.items();
    for (std::size_t i = 1 + FLEA.size() + 2; i < items.size(); ++i) {
        const auto& c = items[i].coords;
        out.push_back({(c[0] + c[2]) / 2, (c[1] + c[3]) / 2, (c[2] - c[0]) / 2});
    }
    return out;
}

class Juggling : public ::testing::Test {
  protected:
    StageBench bench;
    void SetUp() override { bench.rng.seed(3); }
    JugglingAct a{200, 135, 120, bench.rng};  // centre 260, flea at y 123
};

TEST_F(Juggling, BuiltWithItsJitterAndThrowBoost) {
    auto act = make_act("juggling", 0, 135, 100, bench.rng);
    ASSERT_NE(act->throw_boost(), nullptr);
    const auto& j = dynamic_cast<JugglingAct&>(*act);
    for (double v : j.phase_jitter) {
        EXPECT_GE(v, -0.15);
        EXPECT_LT(v, 0.15);
    }
    EXPECT_NE(j.phase_jitter[0], j.phase_jitter[1]);

    // Input keeps the larger boost and may push it above 1; a nearby click adds 0.6 up to 1.
    a.on_input(0.9, bench.rng);
    EXPECT_EQ(*a.throw_boost(), 0.45);
    a.on_input(0.3, bench.rng);
    EXPECT_EQ(*a.throw_boost(), 0.45);
    a.on_click_nearby(5, bench.rng);
    EXPECT_EQ(*a.throw_boost(), 1.0);
    a.on_input(2.4, bench.rng);
    EXPECT_NEAR(*a.throw_boost(), 1.2, 1e-12);
}

TEST_F(Juggling, BallCountFollowsTheEnergy) {
    struct Case {
        double e;
        int count;
    };
    const Case cases[] = {{0.0, 2}, {0.24, 2}, {0.25, 3}, {0.49, 3},
                          {0.5, 4}, {0.75, 5}, {0.99, 5}, {1.0, 6}};
    for (const Case& c : cases) {
        JugglingAct j(0, 135, 100, bench.rng);
        j.update(bench.frame(kDt, c.e));
        EXPECT_EQ(j.ball_count, c.count) << c.e;
        EXPECT_EQ(j.last_ball_count, 3);
        EXPECT_NEAR(j.phase, kDt * (1.5 + 4 * c.e), 1e-12);
    }
}

// From 0.8 to 0.3: balls 3 and 4 pop up about 2.5 px at most, fall to the ground, shrink and lie
// there while 0 to 2 are juggled; back at 0.8 they rejoin at once.
TEST_F(Juggling, DroppedBallsPopFallAndLieUntilTheEnergyReturns) {
    a.update(bench.frame(kDt, 0.8));
    ASSERT_EQ(a.ball_count, 5);
    a.update(bench.frame(kDt, 0.3));
    EXPECT_EQ(a.ball_count, 3);
    EXPECT_EQ(a.last_ball_count, 5);
    for (int i : {3, 4}) {
        EXPECT_TRUE(a.falling(i));
        EXPECT_LT(a.drop_y[static_cast<std::size_t>(i)], 0);  // popping upward first
    }
    double highest = 0;
    for (int f = 0; f < 60; ++f) {
        a.update(bench.frame(kDt, 0.3));
        highest = std::min(highest, std::min(a.drop_y[3], a.drop_y[4]));
    }
    EXPECT_GT(highest, -2.6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(a.falling(i), i == 3 || i == 4) << i;
    EXPECT_EQ(a.drop_y[3], 30);
    EXPECT_EQ(a.drop_y[4], 30);

    // Drawn on the ground line at 30 % of their size, after the three juggled balls.
    Canvas cv;
    Particles ps{bench.rng, bench.palette};
    a.draw(cv, bench.frame(), ps, a.y);
    const auto b = balls_of(cv);
    ASSERT_EQ(b.size(), 5u);
    EXPECT_DOUBLE_EQ(b[3].y, 135);
    EXPECT_NEAR(b[3].r, 0.3 * 3.5, 1e-9);
    EXPECT_NEAR(b[4].r, 0.3 * 4.0, 1e-9);
    EXPECT_EQ(cv.items().back().fill, parse_color("#9B59B6"));

    a.update(bench.frame(kDt, 0.8));
    EXPECT_EQ(a.ball_count, 5);
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(a.falling(i)) << i;
}

// Idle drops every juggled ball; when the energy returns only those already lying are picked up.
TEST_F(Juggling, IdleDropsEveryBallAndOnlyLandedOnesArePickedUp) {
    a.update(bench.frame(kDt, 0.0));
    EXPECT_EQ(a.ball_count, 2);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(a.falling(i)) << i;
    EXPECT_GE(a.drop_vy[0], -25 + 180 * kDt);
    EXPECT_LE(a.drop_vy[0], -15 + 180 * kDt);
    for (int f = 0; f < 60; ++f)
        a.update(bench.frame(kDt, 0.0));
    EXPECT_EQ(a.drop_y[0], 30);
    EXPECT_EQ(a.drop_y[1], 30);

    // Ball 1 is made to be still on its way down when the energy comes back.
    a.drop_y[1] = 10;
    a.drop_vy[1] = 50;
    a.update(bench.frame(kDt, 0.3));
    EXPECT_EQ(a.ball_count, 3);
    EXPECT_FALSE(a.falling(0));
    EXPECT_TRUE(a.falling(1));
    EXPECT_FALSE(a.falling(2));  // ball 2 rejoined as the count grew
    for (int f = 0; f < 30 && a.falling(1); ++f)
        a.update(bench.frame(kDt, 0.3));
    EXPECT_FALSE(a.falling(1));
}

// Ball 0 with no jitter at phase pi is at the top of its arch, straight above the flea.
TEST_F(Juggling, ThrowHeightStaysBetweenTwentyAndSixtyPixels) {
    struct Case {
        double e, boost, height;
    };
    const Case cases[] = {
        {0.0, 0.0, 20}, {0.5, 0.0, 40}, {0.5, 0.2, 48}, {0.5, 2.0, 60}, {1.0, 5.0, 60}};
    for (const Case& c : cases) {
        a.phase_jitter = {};
        a.phase = kPi;
        a.energy = c.e;
        a.throw_boost_ = c.boost;
        Canvas cv;
        Particles ps{bench.rng, bench.palette};
        a.draw(cv, bench.frame(), ps, a.y);
        const Ball top = balls_of(cv)[0];
        EXPECT_NEAR(top.x, 260, 1e-9) << c.e << " " << c.boost;
        EXPECT_NEAR(top.y, 123 - c.height, 1e-9) << c.e << " " << c.boost;
    }
}

// Above 0.7 the falling half of each arch is mirrored onto the right-hand side.
TEST_F(Juggling, HighEnergyMirrorsTheFallingHalf) {
    a.phase_jitter = {};
    a.phase = 1.5 * kPi;  // ball 0 three quarters round: falling
    for (auto [e, x] : {std::pair{0.7, 242.0}, std::pair{0.71, 278.0}}) {
        a.energy = e;
        Canvas cv;
        Particles ps{bench.rng, bench.palette};
        a.draw(cv, bench.frame(), ps, a.y);
        EXPECT_NEAR(balls_of(cv)[0].x, x, 1e-9) << e;
    }
}

TEST_F(Juggling, DrawsFleaBowTieAndBallsAndSparklesOnlyWhileBoosted) {
    Canvas cv;
    Particles ps{bench.rng, bench.palette};
    a.draw(cv, bench.frame(), ps, a.y);
    EXPECT_EQ(item_kinds(cv), "O" + FLEA + "PP" + "OOO");
    const auto items = cv.items();
    EXPECT_EQ(items[17].coords, (std::vector<double>{260.5, 125, 263.5, 123, 263.5, 127}));
    EXPECT_EQ(items[18].coords, (std::vector<double>{268.5, 125, 265.5, 123, 265.5, 127}));
    EXPECT_EQ(items[19].fill, parse_color("#CC2222"));
    EXPECT_EQ(items[21].fill, parse_color("#F4A261"));
    EXPECT_DOUBLE_EQ(balls_of(cv)[2].r, 4.5);

    // A nearby click's boost decays below 0.3 after eight frames; the sparkles stop with it.
    a.on_click_nearby(1.0, bench.rng);
    const auto sparkles_after = [&](int frames) {
        JugglingAct j(200, 135, 120, bench.rng);
        j.throw_boost_ = a.throw_boost_;
        for (int f = 0; f < frames; ++f)
            j.update(bench.frame(kDt, 0.5));
        Particles p{bench.rng, bench.palette};
        Canvas c;
        for (int i = 0; i < 30; ++i)
            j.draw(c, bench.frame(), p, j.y);
        return p.ps.size();
    };
    EXPECT_GT(sparkles_after(8), 0u);
    EXPECT_EQ(sparkles_after(9), 0u);
}

}  // namespace
}  // namespace qm
