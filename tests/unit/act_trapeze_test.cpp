/*
 * Tests for the trapeze act: its geometry on build and relayout, the timed routine of swinging,
 * transferring, dismounting and returning, the clamp on the swing angle, idle settling, pushes,
 * the flea's pose in each phase and the canvas items it draws. Each test builds a TrapezeAct,
 * either through make_act or directly at slot x 0, y 135 and width 300. It then steps the act with
 * bench.frame(kDt, energy) and reads its public fields: the angles a1/a2, the velocities v1/v2,
 * phase_state() and active_bar.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

#include "act_items.h"
#include "base/rng.h"
#include "canvas/canvas.h"
#include "fakes.h"
#include "performers/trapeze.h"
#include "scenery/particles.h"
#include "scenery/theme.h"
#include "settings/fonts.h"

namespace qm {
namespace {

using test::StageBench;

using test::FLEA;
using test::item_kinds;
using ::testing::DoubleNear;
using ::testing::ElementsAre;

// One frame at 30 fps, so loops that run for N seconds take 30 * N steps.
constexpr double kDt = 1.0 / 30;
// 72 degrees in radians; the tests compare against it with ==, so the clamped angle must equal
// this value exactly.
constexpr double kMaxSwing = 72 * std::numbers::pi / 180;

// True only in the three phases where the flea is between supports; counting the frames where this
// turns from false to true gives the jump starts.
bool in_flight(const TrapezeAct& a) {
    const std::string& s = *a.phase_state();
    return s == "transferBars" || s == "dismountToPlatform" || s == "returnToBar";
}

class Trapeze : public ::testing::Test {
  protected:
    StageBench bench;
    // A fixed seed makes the random push signs and any other draws repeat from run to run.
    void SetUp() override { bench.rng.seed(23); }
};

TEST_F(Trapeze, BuiltWithTrapezesHungFromItsSlot) {
    // Slot at x 0, y 135, width 100: the bar hangs 65 above y (70), and the trapezes sit at a
    // quarter and three quarters of the width (25, 75).
    auto act = make_act("trapeze", 0, 135, 100, bench.rng);
    auto& a = dynamic_cast<TrapezeAct&>(*act);
    ASSERT_NE(a.phase_state(), nullptr);
    EXPECT_EQ(*a.phase_state(), "onBar");
    EXPECT_EQ(a.bar_y, 70);
    EXPECT_EQ(a.t1x, 25);
    EXPECT_EQ(a.t2x, 75);

    // The angle is set before the relayout to show that reposition keeps the swing; only the
    // geometry moves: bar 160 - 65 = 95, trapezes 200 + 100 and 200 + 300, centre 400.
    a.a1 = 0.3;
    a.reposition(200, 160, 400);
    EXPECT_EQ(a.bar_y, 95);
    EXPECT_EQ(a.t1x, 300);
    EXPECT_EQ(a.t2x, 500);
    EXPECT_EQ(a.a1, 0.3);
    EXPECT_EQ(a.center_x(), 400);
}

// The routine from the start, at rest and at full energy: its order, the three jump starts of
// each half (the core's "spring"), each stage's length, one catch per transfer and its caption.
TEST_F(Trapeze, RoutineRunsOnItsTimetableWithThreeJumpsPerHalf) {
    // One recorded phase: its name, the bar active on the frame it began, and the time spent in
    // it.
    struct Stage {
        std::string state;
        int bar;
        double seconds;
    };
    // Energy 0 and 1 bracket the timings: onBar lasts 3.2 - e (3.2 s or 2.2 s) and onPlatform 0.75
    // - 0.3e (0.75 s or 0.45 s).
    for (double e : {0.0, 1.0}) {
        TrapezeAct a(0, 135, 300);
        std::vector<Stage> stages{{"onBar", 1, 0}};
        int springs = 0, catches = 0, caption_frames = 0;
        bool was_flying = false;
        // Stops after 40 s or once a 14th stage has begun; that last stage only closes the 13th,
        // and its own length is not checked.
        for (int f = 0; f < 30 * 40 && stages.size() < 14; ++f) {
            a.update(bench.frame(kDt, e));
            // The frame is credited before the phase is checked, so a switching frame counts
            // toward the phase it ends; the kDt * 1.01 tolerance allows for this one-frame
            // quantisation.
            stages.back().seconds += kDt;
            if (*a.phase_state() != stages.back().state)
                stages.push_back({*a.phase_state(), a.active_bar, 0});
            springs += in_flight(a) && !was_flying;
            was_flying = in_flight(a);
            // caught_bar is true only on the frame of a catch, when the caption timer must be
            // freshly set to 0.4 s.
            if (a.caught_bar) {
                ++catches;
                EXPECT_EQ(a.catch_flash, 0.4);
            }
            caption_frames += a.catch_flash > 0;
            // Stage 7 is the return onto bar 2, after its transfer, dismount and return jumps;
            // stage 13 is the final return to bar 1.
            if (stages.size() == 7) {
                EXPECT_EQ(springs, 3) << "first half at e " << e;
            }
            if (stages.size() == 13) {
                EXPECT_EQ(springs, 6) << "whole routine at e " << e;
            }
        }
        ASSERT_EQ(stages.size(), 14u);
        // A transfer is recorded under the bar being left, so the first half runs from bar 1 and
        // the second from bar 2.
        const std::vector<std::pair<std::string, int>> want = {
            {"onBar", 1},      {"transferBars", 1},
            {"onBar", 2},      {"dismountToPlatform", 2},
            {"onPlatform", 2}, {"returnToBar", 2},
            {"onBar", 2},      {"transferBars", 2},
            {"onBar", 1},      {"dismountToPlatform", 1},
            {"onPlatform", 1}, {"returnToBar", 1},
            {"onBar", 1}};
        for (std::size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(stages[i].state, want[i].first) << i << " at e " << e;
            EXPECT_EQ(stages[i].bar, want[i].second) << i << " at e " << e;
            const std::string& s = stages[i].state;
            // Flight phases have fixed lengths whatever the energy: 0.34 s per transfer, 0.3 s per
            // return and 0.28 s per dismount.
            const double len = s == "onBar"          ? 3.2 - e
                               : s == "onPlatform"   ? 0.75 - 0.3 * e
                               : s == "transferBars" ? 0.34
                               : s == "returnToBar"  ? 0.3
                                                     : 0.28;
            EXPECT_NEAR(stages[i].seconds, len, kDt * 1.01) << s << " at e " << e;
        }
        EXPECT_EQ(catches, 2);
        // 0.4 s at 30 fps is 12 frames, and up to 13 is allowed for rounding of the countdown.
        EXPECT_GE(caption_frames, 2 * 12);  // 0.4 s each
        EXPECT_LE(caption_frames, 2 * 13);
    }
}

TEST_F(Trapeze, SwingNeverPassesTheLimitAndRestsThereUntilPulledBack) {
    TrapezeAct a(0, 135, 300);
    int frames_at_limit = 0;
    for (int f = 0; f < 30 * 120; ++f) {
        // Pushes every fifth and third frame at full energy keep driving both bars toward and
        // beyond the limit for two minutes.
        if (f % 5 == 0) a.on_click_nearby(3.0, bench.rng);
        if (f % 3 == 0) a.on_input(2.0, bench.rng);
        a.update(bench.frame(kDt, 1.0));
        ASSERT_LE(std::abs(a.a1), kMaxSwing);
        ASSERT_LE(std::abs(a.a2), kMaxSwing);
        frames_at_limit += std::abs(a.a1) == kMaxSwing;
    }
    EXPECT_GT(frames_at_limit, 0);

    TrapezeAct b(0, 135, 300);
    // Starts just inside the limit with outward velocity; while v1 stays positive the angle must
    // sit exactly at the limit, and the frame after v1 turns it must move back.
    b.a1 = kMaxSwing - 0.001, b.v1 = 3;
    int held = 0;
    for (; held < 100; ++held) {
        b.update(bench.frame(kDt, 0.5));
        if (b.v1 <= 0) break;
        ASSERT_EQ(b.a1, kMaxSwing) << "frame " << held;  // velocity kept, bar held at the limit
    }
    EXPECT_GT(held, 3);
    b.update(bench.frame(kDt, 0.5));
    EXPECT_LT(b.a1, kMaxSwing);
}

// One push at energy 0, then 10 s of updates; both angles must end within 1e-3 rad of hanging
// straight.
TEST_F(Trapeze, IdleTrapezesSettleStraightDown) {
    TrapezeAct a(0, 135, 300);
    a.on_click_nearby(1.0, bench.rng);
    for (int f = 0; f < 30 * 10; ++f)
        a.update(bench.frame(kDt, 0.0));
    // Plain damping alone would still leave a swing of a few hundredths of a radian.
    EXPECT_LT(std::abs(a.a1), 1e-3);
    EXPECT_LT(std::abs(a.a2), 1e-3);
}

TEST_F(Trapeze, PushesMoveBothTrapezes) {
    TrapezeAct a(0, 135, 300);
    // A nearby click gives the two bars opposite velocities of 3.
    a.on_click_nearby(1.0, bench.rng);
    EXPECT_EQ(a.v1, 3);
    EXPECT_EQ(a.v2, -3);
    int same_sign = 0;
    for (int i = 0; i < 200; ++i) {
        const double v1 = a.v1, v2 = a.v2;
        // Each input of strength 0.5 changes each velocity by 0.75 with an independent random
        // sign; over 200 draws about 100 should agree, and 60 to 140 is accepted.
        a.on_input(0.5, bench.rng);
        EXPECT_NEAR(std::abs(a.v1 - v1), 0.75, 1e-12);
        EXPECT_NEAR(std::abs(a.v2 - v2), 0.75, 1e-12);
        same_sign += (a.v1 > v1) == (a.v2 > v2);
    }
    EXPECT_GT(same_sign, 60);  // the two signs are drawn independently
    EXPECT_LT(same_sign, 140);
}

TEST_F(Trapeze, FleaPoseByStateAndJump) {
    struct Case {
        std::string state;
        // side is the platform side, start and end are the jump's endpoints, and p is the progress
        // through it.
        int bar, side;
        TrapezeAct::Point start, end;
        double p, want_x, want_y, want_face;
    };
    // Bars hang straight at (75, 108) and (225, 108); platforms stand at (14, 131), (286, 131).
    const Case cases[] = {
        {"onBar", 1, 1, {}, {}, 0, 75, 99, 1},
        {"onBar", 2, 1, {}, {}, 0, 225, 99, -1},
        {"onPlatform", 1, 1, {}, {}, 0, 14, 126, -1},
        {"onPlatform", 2, 2, {}, {}, 0, 286, 126, 1},
        {"transferBars", 1, 1, {75, 99}, {225, 99}, 0.5, 150, 99 - 26, 1},
        {"dismountToPlatform", 2, 2, {225, 99}, {286, 126}, 0.5, 255.5, 112.5 - 20, 1},
        {"returnToBar", 2, 2, {286, 126}, {225, 99}, 0.5, 255.5, 112.5 - 14, -1},
        {"transferBars", 1, 1, {100, 50}, {100, 80}, 0.0, 100, 50, -1},  // same x: faces left
    };
    for (const Case& c : cases) {
        TrapezeAct a(0, 135, 300);
        // Zero angles make the bars hang straight, so poses depend only on the layout.
        a.a1 = a.a2 = 0;
        a.phase_state_ = c.state, a.active_bar = c.bar, a.platform_side = c.side;
        a.jump_start = c.start, a.jump_end = c.end, a.jump_progress = c.p;
        const auto pose = a.flea_pose(a.y);
        EXPECT_NEAR(pose.x, c.want_x, 1e-9) << c.state;
        EXPECT_NEAR(pose.y, c.want_y, 1e-9) << c.state;
        EXPECT_EQ(pose.face, c.want_face) << c.state;
    }
}

TEST_F(Trapeze, DrawsBeamPlatformsTrapezesFleaHelmetAndCatch) {
    TrapezeAct a(0, 135, 300);
    a.a1 = a.a2 = 0;
    a.caught_bar = true, a.catch_flash = 0.4;
    Canvas cv(400, 200);
    Particles particles{bench.rng, bench.palette};
    // With y 125, the platforms span 119 to 127 and the shadow spans 124 to 127, while the beam
    // stays at 70 and the ropes run from 70 to 108.
    a.y = 125;  // mid entrance bounce: platforms and shadow follow, beam and trapezes do not
    a.draw(cv, bench.frame(), particles, a.y);
    // Restores the resting y so the act is left as built.
    a.y = 135;

    ASSERT_EQ(item_kinds(cv),
              "L"
              "RR"
              "LLL"
              "LLL"
              "O" +
                  FLEA +
                  "A"
                  "T");
    const auto items = cv.items();
    // Beam from 10 to 290; each platform is 20 wide around 14 and 286; the ropes hang 8 either
    // side of the trapeze x, and the bar joins their lower ends.
    EXPECT_THAT(items[0].coords, ElementsAre(10, 70, 290, 70));
    EXPECT_THAT(items[1].coords, ElementsAre(4, 119, 24, 127));
    EXPECT_THAT(items[2].coords, ElementsAre(276, 119, 296, 127));
    EXPECT_THAT(items[3].coords, ElementsAre(67, 70, 67, 108));
    EXPECT_THAT(items[4].coords, ElementsAre(83, 70, 83, 108));
    EXPECT_THAT(items[5].coords, ElementsAre(67, 108, 83, 108));
    EXPECT_THAT(items[8].coords, ElementsAre(217, 108, 233, 108));
    // The shadow is 12 wide under the flea at x 75.
    EXPECT_THAT(items[9].coords, ElementsAre(69, 124, 81, 127));
    const auto c = test::flea_centre(cv, 10);
    EXPECT_DOUBLE_EQ(c.x, 75);
    EXPECT_DOUBLE_EQ(c.y, 99);

    // Items 10 to 25 are the flea, so item 26 is the helmet half-disc above its head and item 27
    // the caption, 22 px above the flea.
    const Item& helmet = items[26];
    EXPECT_THAT(helmet.coords, ElementsAre(DoubleNear(74.425, 1e-9), DoubleNear(89.775, 1e-9),
                                           DoubleNear(84.075, 1e-9), DoubleNear(96.6, 1e-9)));
    EXPECT_EQ(helmet.style, ArcStyle::PieSlice);
    EXPECT_EQ(helmet.extent, 180);
    EXPECT_EQ(helmet.fill, parse_color("#6688AA"));

    const Item& caption = items[27];
    EXPECT_EQ(caption.text, "Catch!");
    EXPECT_THAT(caption.coords, ElementsAre(75, 77));
    EXPECT_EQ(caption.font, ui_font(9.0));
    EXPECT_EQ(caption.fill, parse_color(bench.palette.gold));

    ASSERT_EQ(particles.ps.size(), 8u);  // the catch's confetti, no sparkles on a bar
    EXPECT_EQ(particles.ps[0].shape, 'r');
}

}  // namespace
}  // namespace qm
