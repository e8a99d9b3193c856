// The circus's own life: idle phases, surprises, the first-run hint and the ringmaster.
#include <gtest/gtest.h>

#include "show/ambient.h"
#include "show_rig.h"
#include "spy_act.h"

namespace qm {
namespace {

using test::ShowRig;
using test::SpyStage;

// Idle steps at energy 0 reach phase 1 at 8 s, phase 2 at 15 s and phase 3 at 20 s.
TEST(Idle, PhasesAtEightFifteenTwentySecondsAndTheRunBack) {
    Ambient a;
    const auto idle = [&](double seconds) {
        // Rounds the seconds to whole 0.1 s steps: 7.9 s becomes 79 steps, just short of the first
        // phase.
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i)
            a.step_idle(0.0, 0.1);
    };
    idle(7.9);
    EXPECT_EQ(a.idle_phase(), 0);
    idle(0.2);
    EXPECT_EQ(a.idle_phase(), 1);
    EXPECT_TRUE(a.idle_active());
    idle(7);
    EXPECT_EQ(a.idle_phase(), 2);
    idle(5);
    EXPECT_EQ(a.idle_phase(), 3);
    a.step_idle(0.05, 0.1);  // any life wakes everyone, who scatter back to their acts
    EXPECT_EQ(a.idle_phase(), 0);
    EXPECT_FALSE(a.idle_active());
    // The scatter starts at 0.4 on waking.
    EXPECT_NEAR(a.idle_scatter(), 0.4, 1e-12);
}

TEST(Idle, InTheShowOneKeyWakesTheSleepers) {
    ShowRig r;
    QuillMarch& show = r.start();
    // 210 frames of 0.1 s make 21 s, past the third phase; then a single key is held until the
    // show's energy reaches 0.02.
    r.frames(210, 0.1);
    EXPECT_EQ(show.ambient().idle_phase(), 3);
    r.probes.down = {'A'};
    r.frame(0.1);
    r.probes.down.clear();
    while (show.e() < 0.02)
        r.frame(0.01);
    EXPECT_EQ(show.ambient().idle_phase(), 0);
    // Still above 0.35, so the scatter has barely decayed by the time the energy rises.
    EXPECT_GT(show.ambient().idle_scatter(), 0.35);
}

TEST(Surprise, NeverWithinHalfAnHourOfTheStartThenOneAtATime) {
    Ambient a;
    test::StageBench bench;
    // The first surprise is drawn between half an hour and an hour away.
    a.start_surprises(true, bench.rng);
    EXPECT_GE(a.surprise_interval(), 1800);
    EXPECT_LE(a.surprise_interval(), 3600);
    const double interval = a.surprise_interval();
    int frames = 0;
    std::optional<SurpriseEvent> started;
    while (!started && frames < 40000) {
        started = a.step_surprise(bench.frame(0.1, 0.5));
        ++frames;
    }
    ASSERT_TRUE(started.has_value());
    // The surprise fires within one 0.1 s frame of the drawn interval.
    EXPECT_NEAR(frames * 0.1, interval, 0.1 + 1e-6);
    // Not when calm: the timer has run out but nobody is there to see it.
    Ambient calm;
    calm.start_surprises(true, bench.rng);
    for (int i = 0; i < 40000; ++i)
        ASSERT_FALSE(calm.step_surprise(bench.frame(0.1, 0.05)).has_value());
    // The scene lasts its duration, then the next is half an hour to an hour away.
    for (int i = 0; i < static_cast<int>(started->duration * 10) + 1; ++i)
        a.step_surprise(bench.frame(0.1, 0.5));
    EXPECT_FALSE(a.surprise().has_value());
    EXPECT_GE(a.surprise_interval(), 1800);
}

TEST(Tutorial, DismissedOnceForGood) {
    ShowRig r;
    QuillMarch& show = r.start();
    EXPECT_TRUE(show.ambient().tutorial_active());
    r.frame(1.0 / 30);
    // Three keys are held until the tutorial is dismissed; the dismissal is written to the store,
    // so a fresh start no longer shows it.
    r.probes.down = {'K', 'L', 'M'};  // one key alone does not lift the energy above 0.05
    for (int i = 0; i < 10 && show.ambient().tutorial_active(); ++i)
        r.frame(0.05);
    EXPECT_FALSE(show.ambient().tutorial_active());
    EXPECT_TRUE(*r.store.read().has_seen_tutorial);
    EXPECT_FALSE(r.start().ambient().tutorial_active());
}

TEST(Ringmaster, WalksToAnActWavesAndRests) {
    SpyStage s;
    Ambient a;
    // The wait before each walk is drawn between 15 and 25 s.
    a.start_ringmaster(s.layout, s.bench.rng);
    const double interval = a.ringmaster().interval;
    EXPECT_GE(interval, 15);
    EXPECT_LE(interval, 25);
    int frames = 0;
    while (!a.ringmaster().active && frames < 1000) {
        a.step_ringmaster(s.bench.frame(0.1, 0.5), s.stage.on_stage());
        ++frames;
    }
    ASSERT_TRUE(a.ringmaster().active);
    bool found_target = false;
    for (const Stage::Performer* p : s.stage.on_stage())
        found_target |= p->act->center_x() == a.ringmaster().target_x;
    EXPECT_TRUE(found_target);
    for (int i = 0; i < 20000 && a.ringmaster().active; ++i)
        a.step_ringmaster(s.bench.frame(0.1, 0.5), s.stage.on_stage());
    EXPECT_FALSE(a.ringmaster().active);
    // After the walk and the rest, the ringmaster has stopped within 5 px of the target, and a new
    // wait is drawn.
    EXPECT_NEAR(a.ringmaster().x, a.ringmaster().target_x, 5.0);
    EXPECT_GE(a.ringmaster().interval, 15);
}

}  // namespace
}  // namespace qm
