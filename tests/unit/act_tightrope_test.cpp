/*
 * Checks the tightrope act: its rope height taken from the slot, walking speed and turns, random
 * balance pauses and their limits, idle sway, how clicks and input shake the rope, and the exact
 * drawing order. Every test draws its acts, chances and frames from one bench whose generator is
 * seeded in SetUp, and bench.frame(dt, e) hands each update its step and energy. bench.now is
 * fixed at 10 so any clock-driven sway is repeatable. Most tests build a fresh TightropeAct
 * spanning 0 to 300 on ground 135, whose rope hangs at y 100.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <tuple>

#include "act_items.h"
#include "base/rng.h"
#include "canvas/canvas.h"
#include "fakes.h"
#include "performers/tightrope.h"
#include "scenery/particles.h"
#include "scenery/theme.h"

namespace qm {
namespace {

using test::StageBench;

using test::FLEA;
using test::item_kinds;
using ::testing::DoubleNear;
using ::testing::ElementsAre;

constexpr double kDt = 1.0 / 30;

class Tightrope : public ::testing::Test {
  protected:
    StageBench bench;
    void SetUp() override {
        bench.rng.seed(11);
        bench.now = 10.0;
    }
};

TEST_F(Tightrope, BuiltWithTheRopeHungFromItsSlot) {
    auto act = make_act("tightrope", 0, 135, 100, bench.rng);
    auto& a = dynamic_cast<TightropeAct&>(*act);
    // With a slot on ground 135 the rope sits at 100, and after moving to ground 160 it sits at
    // 125, so in both cases it hangs 35 px above the ground.
    EXPECT_EQ(a.ry, 100);

    a.pos = 0.4;
    a.reposition(300, 160, 250);
    EXPECT_EQ(a.ry, 125);
    EXPECT_EQ(a.pos, 0.4);  // the same fraction of the new rope
    // Centre is the slot's left edge plus half its width: 300 + 250 / 2 = 425.
    EXPECT_EQ(a.center_x(), 425);
}

// One walking frame from outside the pause zone: speed by energy, the slower recovery, and the
// turn at each pole in the same frame as the overshoot.
TEST_F(Tightrope, WalksAtItsSpeedAndTurnsAtThePoles) {
    struct Case {
        double pos;
        int dir;
        double e, recovery, want_pos;
        int want_dir;
    };
    // Starting positions of 0.02, 0.95 and beyond stay outside the 0.08 to 0.92 pause zone, so no
    // random pause disturbs the single step. At 0.999 one full-energy step reaches about 1.0127,
    // is clamped to 1.0, and flips the direction in that same frame.
    const Case cases[] = {
        {0.02, 1, 1.0, 0, 0.02 + 0.41 * kDt, 1},    // about 2.4 s per crossing
        {0.02, 1, 0.02, 0, 0.02 + 0.018 * kDt, 1},  // about 56 s per crossing
        {0.02, 1, 1.0, 0.1, 0.02 + 0.45 * 0.41 * kDt, 1},
        {0.95, -1, 1.0, 0, 0.95 - 0.41 * kDt, -1},
        {0.999, 1, 1.0, 0, 1.0, -1},
        {0.001, -1, 1.0, 0, 0.0, 1},
    };
    for (const Case& c : cases) {
        TightropeAct a(0, 135, 300);
        a.pos = c.pos, a.dir = c.dir, a.recovery_time = c.recovery;
        a.update(bench.frame(kDt, c.e));
        EXPECT_NEAR(a.pos, c.want_pos, 1e-12) << c.pos << " at e " << c.e;
        EXPECT_EQ(a.dir, c.want_dir) << c.pos << " at e " << c.e;
    }
}

// Ten minutes at full energy with frequent shoves: the flea stays on the rope, pauses only away
// from the poles, and each pause has its span, its net and its slow walk afterwards.
TEST_F(Tightrope, LongShowKeepsTheFleaOnTheRopeAndPausesInTheMiddle) {
    TightropeAct a(0, 135, 300);
    int pauses = 0, turns = 0;
    double pause_len = 0;
    // 18000 frames at 30 fps make the ten minutes.
    for (int f = 0; f < 30 * 600; ++f) {
        // Input strengths cycle through 0, 0.3 and on up to 1.8 as f % 7 changes.
        if (f % 45 == 0) a.on_input(0.3 * (f % 7), bench.rng);
        if (f % 200 == 0) a.on_click_nearby(1.0, bench.rng);
        // State is captured before the update so that the start and end of a pause can be seen as
        // transitions.
        const bool was_paused = a.balance_pause > 0;
        const int dir = a.dir;
        const double pos = a.pos;
        a.update(bench.frame(kDt, 1.0));

        ASSERT_GE(a.pos, 0.0);
        ASSERT_LE(a.pos, 1.0);
        if (a.pos == 1.0) {
            ASSERT_EQ(a.dir, -1);
        }
        if (a.pos == 0.0) {
            ASSERT_EQ(a.dir, 1);
        }
        turns += a.dir != dir;
        ASSERT_LE(std::abs(a.wobble), 14.0);
        if (!was_paused && a.balance_pause == 0) {
            ASSERT_LE(std::abs(a.wobble), 8.0);
        }
        if (!was_paused && a.balance_pause > 0) {
            ++pauses;
            EXPECT_GT(pos, 0.08);
            EXPECT_LT(pos, 0.92);
            EXPECT_EQ(a.net_flash, 1.0);
            // The update that starts a pause already spends one frame of it, so kDt is added back
            // before checking the drawn length.
            pause_len = a.balance_pause + kDt;
            EXPECT_GE(pause_len, 0.35);
            EXPECT_LE(pause_len, 0.85);
        }
        if (was_paused) {
            EXPECT_EQ(a.pos, pos);  // no walking during a pause
            if (a.balance_pause == 0) {
                // A pause that has just ended leaves recovery_time at 0.22, the slow walk that
                // follows.
                EXPECT_EQ(a.recovery_time, 0.22);
            }
        }
    }
    EXPECT_GT(pauses, 20);
    EXPECT_GT(turns, 100);
}

// At the pole-side limits no pause may start, however often the dice are rolled; just inside
// them pauses do start.
TEST_F(Tightrope, NoPauseStartsAtOrBeyondTheLimits) {
    struct Case {
        double pos;
        int dir;
        bool may_pause;
    };
    const Case cases[] = {
        {0.08, -1, false}, {0.92, 1, false}, {0.0, 1, false}, {0.09, 1, true}, {0.91, -1, true}};
    for (const Case& c : cases) {
        int pauses = 0;
        // Each trial builds a fresh act but shares the bench generator, so the 3000 trials roll
        // different chances.
        for (int trial = 0; trial < 3000; ++trial) {
            TightropeAct a(0, 135, 300);
            a.pos = c.pos, a.dir = c.dir;
            a.update(bench.frame(0.1, 1.0));
            pauses += a.balance_pause > 0;
        }
        if (c.may_pause)
            EXPECT_GT(pauses, 5) << c.pos;
        else
            EXPECT_EQ(pauses, 0) << c.pos;
    }
}

TEST_F(Tightrope, IdleFleaStandsAndSwaysWithTheClockWhileTheNetFades) {
    bench.rng.seed(5);
    TightropeAct a(0, 135, 300);
    a.pos = 0.5, a.net_flash = 1.0, a.wobble_v = 5, a.jolt = 8;
    for (int f = 0; f < 10; ++f)
        a.update(bench.frame(kDt, 0.01));
    // The net fades from 1.0 to 0.5 in ten frames, which is a third of a second.
    EXPECT_NEAR(a.net_flash, 0.5, 1e-9);
    for (int f = 0; f < 20; ++f)
        a.update(bench.frame(kDt, 0.01));
    EXPECT_EQ(a.pos, 0.5);
    EXPECT_EQ(a.balance_pause, 0.0);
    EXPECT_EQ(a.net_flash, 0.0);
    EXPECT_EQ(a.wobble_v, 5);
    // The sway depends only on bench.now, here 10, and not on wobble_v, which is left at 5.
    EXPECT_DOUBLE_EQ(a.wobble, 2 * std::sin(15.0));
    // The jolt decays by a factor of 0.85 each frame over the 30 idle frames.
    EXPECT_NEAR(a.jolt, 8 * std::pow(0.85, 30), 1e-12);
    // Not a single chance roll while idle.
    Rng fresh;
    fresh.seed(5);
    EXPECT_EQ(bench.rng.random(), fresh.random());
}

TEST_F(Tightrope, NearbyClickShakesTheRopeHardAndLaterNudgesDoNotLowerIt) {
    TightropeAct a(0, 135, 300);
    a.on_click_nearby(1.0, bench.rng);
    // The click's jolt of 8 outlasts the later inputs, whose smaller jolts do not lower it.
    EXPECT_EQ(std::abs(a.wobble_v), 160);
    a.on_input(0.3, bench.rng);
    EXPECT_EQ(a.jolt, 8);
    a.on_input(0.3, bench.rng);
    EXPECT_EQ(a.jolt, 8);

    TightropeAct b(0, 135, 300);
    int pushed_right = 0;
    for (int i = 0; i < 200; ++i) {
        const double v = b.wobble_v;
        b.on_input(0.3, bench.rng);
        // Each 0.3 input kicks wobble_v by exactly 24 in a random direction. The 60 to 140 bounds
        // out of 200 kicks expect roughly half of them to go right.
        EXPECT_NEAR(std::abs(b.wobble_v - v), 24, 1e-9);
        pushed_right += b.wobble_v > v;
    }
    EXPECT_EQ(b.jolt, 1.2);
    EXPECT_GT(pushed_right, 60);
    EXPECT_LT(pushed_right, 140);
}

TEST_F(Tightrope, DrawsPolesNetRopeFleaParasolAndPoleInOrder) {
    TightropeAct a(0, 135, 300);  // rope ends at 100
    a.pos = 0.25, a.dir = -1, a.wobble = 2, a.net_flash = 1.0, a.balance_pause = 0.5;
    Canvas cv(400, 200);
    Particles particles{bench.rng, bench.palette};
    // Lifting the act to 120 moves the pole feet and the shadow but not the rope. The y is set
    // back afterwards so later checks see the normal ground.
    a.y = 120;  // mid entrance bounce: pole feet and shadow follow, the rope does not
    a.draw(cv, bench.frame(), particles, a.y);
    a.y = 135;
    EXPECT_TRUE(particles.ps.empty());  // no sparkles while balancing

    // The order is poles and their knobs, then ten net lines, then the rope. After that come the
    // shadow, the flea, the parasol's stick and canopy, and the balance pole.
    ASSERT_EQ(item_kinds(cv),
              "LLOO"
              "LL"
              "LLLLLLLL"
              "L"
              "O" +
                  FLEA +
                  "LA"
                  "L");
    const auto items = cv.items();
    EXPECT_THAT(items[0].coords, ElementsAre(0, 120, 0, 95));
    EXPECT_THAT(items[1].coords, ElementsAre(300, 120, 300, 95));
    EXPECT_THAT(items[2].coords, ElementsAre(-3, 92, 3, 98));

    const Color net{200, 170, 110};
    for (int i = 4; i < 14; ++i)
        EXPECT_EQ(items[static_cast<std::size_t>(i)].fill, net) << i;
    EXPECT_EQ(items[4].coords.size(), 30u);
    EXPECT_EQ(items[4].dash, (std::vector<int>{3, 3}));
    EXPECT_THAT(items[5].coords[1], DoubleNear(132, 1e-9));
    EXPECT_EQ(items[6].dash, (std::vector<int>{2, 3}));

    const Item& rope = items[14];
    EXPECT_TRUE(rope.smooth);
    // The smooth rope has 25 points. Point 6, at coords[13], sags under the flea at pos 0.25.
    ASSERT_EQ(rope.coords.size(), 50u);
    EXPECT_EQ(rope.coords[1], 100);
    EXPECT_NEAR(rope.coords[13], 100 + 5 * std::sin(std::numbers::pi / 4) + 3, 1e-9);  // under it

    const double fy = 94 + 5 * std::sin(std::numbers::pi / 4);
    EXPECT_THAT(items[15].coords, ElementsAre(69, 119, 81, 122));  // shadow on the bounced ground
    const auto c = test::flea_centre(cv, 16);
    EXPECT_DOUBLE_EQ(c.x, 75);
    EXPECT_DOUBLE_EQ(c.y, fy);
    // With dir -1 the head is drawn left of the body centre at 75.
    EXPECT_LT(items[17].coords[0], 75);  // head on the left: facing left

    const double hy = fy - 3.6, hr = 4.05;
    EXPECT_THAT(items[32].coords, ElementsAre(70.5, hy - hr - 2, 70.5, hy - hr - 10));
    const Item& canopy = items[33];
    EXPECT_THAT(canopy.coords, ElementsAre(62.5, hy - hr - 14, 78.5, hy - hr - 4));
    EXPECT_EQ(canopy.style, ArcStyle::PieSlice);
    EXPECT_EQ(canopy.extent, 180);
    // A wobble of 2 tilts the balance pole from fy + 1 on the left to fy - 3 on the right.
    EXPECT_THAT(items[34].coords,
                ElementsAre(55, DoubleNear(fy + 1, 1e-9), 95, DoubleNear(fy - 3, 1e-9)));
}

TEST_F(Tightrope, NoNetWithoutAFlashAndSparklesOnlyWhileWalking) {
    TightropeAct a(0, 135, 300);
    Canvas cv(400, 200);
    Particles particles{bench.rng, bench.palette};
    int sparkling = 0;
    for (int i = 0; i < 200; ++i) {
        cv.clear();
        const std::size_t n = particles.ps.size();
        a.draw(cv, bench.frame(), particles, a.y);
        // The canvas is cleared each frame, but particles accumulate. A draw counts as sparkling
        // only when it adds particles, which should happen on 40 to 100 of the 200 draws.
        sparkling += particles.ps.size() > n;
    }
    EXPECT_EQ(item_kinds(cv),
              "LLOO"
              "L"
              "O" +
                  FLEA +
                  "LA"
                  "L");
    EXPECT_GT(sparkling, 40);
    EXPECT_LT(sparkling, 100);
}

}  // namespace
}  // namespace qm
