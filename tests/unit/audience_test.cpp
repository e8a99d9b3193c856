/*
 * Tests for the audience: a row of spectator fleas that are laid out evenly, hop at random at high
 * energy, lift in turn as a wave passes, hold signs and jump on a click. Each test builds an
 * Audience(x, y, count, width, rng) and steps it with frames of 1/30 s at a chosen energy, reading
 * each flea's jump, timer and wave_arm, and the row's wave_pos and sign_timer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "base/rng.h"
#include "fakes.h"
#include "performers/audience.h"

namespace qm {
namespace {

using test::StageBench;

constexpr double kFrame = 1.0 / 30;

// Four spectators over 60 px are 60 / 3 = 20 apart from x, and x_end is the last one; every
// starting hop timer lies in [0, 2).
TEST(Audience, SpectatorsSpreadEvenlyAndOneStandsAtTheStart) {
    StageBench bench;
    bench.rng.seed(1);
    const Audience four(392, 137, 4, 60, bench.rng);
    std::vector<double> xs;
    for (const auto& f : four.fleas) {
        xs.push_back(f.x);
        EXPECT_EQ(f.y, 137);
        EXPECT_GE(f.timer, 0);
        EXPECT_LT(f.timer, 2);
    }
    EXPECT_EQ(xs, (std::vector<double>{392, 412, 432, 452}));
    EXPECT_EQ(four.x_end, 452);

    const Audience one(50, 10, 1, 80, bench.rng);
    ASSERT_EQ(one.fleas.size(), 1u);
    EXPECT_EQ(one.fleas[0].x, 50);
    EXPECT_EQ(Audience(0, 0, 6, 80, bench.rng).fleas.size(), 6u);
}

// At energy 0 nobody hops. At energy 1 every timer that expires within the frame starts a hop, and
// the new timer is drawn in [0.2, 1.0).
TEST(Audience, IdleHopsFollowTheEnergy) {
    StageBench bench;
    bench.rng.seed(2);
    Audience calm(0, 100, 4, 60, bench.rng), lively(0, 100, 4, 60, bench.rng);
    int hops = 0;
    for (int i = 0; i < 300; ++i) {
        calm.update(bench.frame(kFrame, 0));
        for (const auto& f : calm.fleas)
            EXPECT_EQ(f.jump, 0);
        std::vector<double> timers;
        for (const auto& f : lively.fleas)
            timers.push_back(f.timer);
        lively.update(bench.frame(kFrame, 1));
        for (std::size_t k = 0; k < lively.fleas.size(); ++k) {
            const auto& f = lively.fleas[k];
            // Timers taken before the update identify which spectators expire on this frame.
            if (timers[k] - kFrame <= 0) {
                // At full energy every expiry is a hop: 12, settled to 10.44 the same frame.
                EXPECT_DOUBLE_EQ(f.jump, 12 * 0.87);
                EXPECT_GE(f.timer, 0.2);
                EXPECT_LT(f.timer, 1.0);
                ++hops;
            } else {
                // A spectator that did not hop this frame has a jump that only decays, so it stays
                // below a fresh hop's value.
                EXPECT_LT(f.jump, 10.44);
            }
        }
    }
    EXPECT_GT(hops, 36);  // at least one a second each, over 10 s
}

TEST(Audience, AWaveRunsAlongTheRowAndEndsPastItsEnd) {
    StageBench bench;
    bench.rng.seed(3);
    Audience group(100, 100, 4, 60, bench.rng);
    group.trigger_wave();
    // The wave starts 10 px left of the first spectator.
    EXPECT_EQ(*group.wave_pos, 90);
    std::vector<double> peak(4, 0.0);
    int frames = 0;
    while (group.wave_pos && frames < 100) {
        group.update(bench.frame(kFrame, 0));
        ++frames;
        for (std::size_t k = 0; k < 4; ++k)
            peak[k] = std::max(peak[k], group.fleas[k].jump);
    }
    // (60 + 40) / 220 s, a little under 14 frames.
    EXPECT_EQ(frames, 14);
    for (const auto& f : group.fleas)
        EXPECT_EQ(f.wave_arm, 0);
    // Everyone was lifted: at least 10 before the frame's settle, 8.7 after it.
    for (double p : peak)
        EXPECT_GE(p, 10 * 0.87);

    // With the front right at a spectator: 18 before the settle, arms fully up.
    Audience at(100, 100, 1, 80, bench.rng);
    // Places the front so that one frame at 220 px/s brings it exactly onto the spectator at 100.
    at.wave_pos = 100 - 220 * kFrame;
    at.update(bench.frame(kFrame, 0));
    EXPECT_NEAR(at.fleas[0].jump, 18 * 0.87, 1e-9);
    EXPECT_NEAR(at.fleas[0].wave_arm, 1, 1e-9);
    // Once the front has passed, the arms drop within a third of a second.
    for (int i = 0; i < 9; ++i) {
        at.update(bench.frame(kFrame, 0));
        EXPECT_NEAR(at.fleas[0].wave_arm, std::max(0.0, 0.9 - 0.1 * i), 1e-9);
    }
    at.update(bench.frame(kFrame, 0));
    EXPECT_NEAR(at.fleas[0].wave_arm, 0, 1e-9);
}

TEST(Audience, ASecondWaveRestartsAtTheLeftEnd) {
    StageBench bench;
    Audience group(100, 100, 4, 60, bench.rng);
    group.trigger_wave();
    for (int i = 0; i < 5; ++i)
        group.update(bench.frame(kFrame, 0));
    group.trigger_wave();
    // A second trigger resets the front to the start, even with a wave still running.
    EXPECT_EQ(*group.wave_pos, 90);
}

TEST(Audience, SignsShowOnEverySecondSpectatorForTwoSeconds) {
    StageBench bench;
    Audience group(100, 100, 4, 60, bench.rng);
    group.show_signs();
    // The default sign word.
    EXPECT_EQ(group.sign_text, "BRAVO!");
    for (int i = 0; i < 30; ++i)
        group.update(bench.frame(kFrame, 0));
    group.show_signs("WOW!");  // replaces the word and restarts the two seconds
    EXPECT_EQ(group.sign_timer, 2.0);
    Canvas cv;
    group.draw(cv, bench.palette);
    std::vector<double> sign_xs;
    for (const Item& it : cv.items())
        if (it.kind == ItemKind::Text) {
            EXPECT_EQ(it.text, "WOW!");
            sign_xs.push_back(it.coords[0]);
        }
    // Only the first and third of the four spectators hold a sign.
    EXPECT_EQ(sign_xs, (std::vector<double>{100, 140}));
    // 59 more frames leave about 0.03 s; two further frames bring the timer to exactly 0 rather
    // than below it.
    for (int i = 0; i < 59; ++i)
        group.update(bench.frame(kFrame, 0));
    EXPECT_GT(group.sign_timer, 0);
    group.update(bench.frame(kFrame, 0));
    group.update(bench.frame(kFrame, 0));
    EXPECT_EQ(group.sign_timer, 0);
    Canvas after;
    group.draw(after, bench.palette);
    // Without signs, 12 items remain: body, head and eye for each of the 4 spectators.
    EXPECT_EQ(after.size(), 12u);  // body, head and eye of each
}

TEST(Audience, AClickSendsEveryoneUp) {
    StageBench bench;
    bench.rng.seed(4);
    Audience group(100, 100, 4, 60, bench.rng);
    group.on_click(bench.rng);
    for (const auto& f : group.fleas) {
        // Each click jump is drawn in [6, 14).
        EXPECT_GE(f.jump, 6);
        EXPECT_LT(f.jump, 14);
    }
    Canvas cv;
    group.draw(cv, bench.palette);
    // The first item is drawn at y - jump - 2.5, so it rises with the jump.
    EXPECT_EQ(cv.items()[0].coords[1], 100 - group.fleas[0].jump - 2.5);
}

}  // namespace
}  // namespace qm
