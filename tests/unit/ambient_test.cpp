#include <gtest/gtest.h>

#include "settings/store.h"
#include "show_rig.h"

namespace qm {
namespace {

using test::ShowRig;

TEST(Idle, PhasesAtEightFifteenTwentySecondsAndTheRunBack) {
    ShowRig r;
    QuillMarch& show = r.start();
    auto run = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i)
            r.frame(0.1);
    };
    run(7.9);
    EXPECT_EQ(show._idle_phase, 0);
    run(0.2);
    EXPECT_EQ(show._idle_phase, 1);
    EXPECT_TRUE(show._idle_active);
    run(7);
    EXPECT_EQ(show._idle_phase, 2);
    run(5);
    EXPECT_EQ(show._idle_phase, 3);
    r.probes.down = {'A'};  // one key wakes everyone
    r.frame(0.1);
    r.probes.down.clear();
    while (show.e < 0.02)
        r.frame(0.01);
    EXPECT_EQ(show._idle_phase, 0);
    EXPECT_FALSE(show._idle_active);
    EXPECT_GT(show._idle_scatter, 0.35);
}

TEST(Surprise, NeverWithinHalfAnHourOfTheStart) {
    ShowRig r;
    QuillMarch& show = r.start();
    EXPECT_GE(show._surprise_interval, 1800);
    EXPECT_LE(show._surprise_interval, 3600);
    show.energy->val = show.energy->_smooth = 60;  // lively all along
    for (int i = 0; i < 1799 * 10; ++i) {
        show.energy->val = show.energy->_smooth = 60;
        r.frame(0.1);
        ASSERT_FALSE(show._surprise_active.has_value()) << i;
    }
    show._surprise_timer = show._surprise_interval;
    r.frame(0.1);
    ASSERT_TRUE(show._surprise_active.has_value());
    const double duration = show._surprise_active->duration;
    for (int i = 0; i < static_cast<int>(duration * 10) + 1; ++i)
        r.frame(0.1);
    EXPECT_FALSE(show._surprise_active.has_value());
    EXPECT_GE(show._surprise_interval, 1800);
}

TEST(Tutorial, DismissedOnceForGood) {
    ShowRig r;
    QuillMarch& show = r.start();
    EXPECT_TRUE(show._tutorial_active);
    r.frame(1.0 / 30);
    r.probes.down = {'K', 'L', 'M'};  // one key alone does not lift the energy above 0.05
    for (int i = 0; i < 10 && show._tutorial_active; ++i)
        r.frame(0.05);
    EXPECT_FALSE(show._tutorial_active);
    EXPECT_EQ(_read_settings()["hasSeenTutorial"], true);
    r.start();
    EXPECT_FALSE(r.show->_tutorial_active);
}

TEST(Ringmaster, WalksToAnActWavesAndRests) {
    ShowRig r;
    QuillMarch& show = r.start();
    show._ringmaster.timer = show._ringmaster.interval;
    show.energy->val = show.energy->_smooth = 50;
    r.frame(0.1);
    ASSERT_TRUE(show._ringmaster.active);
    bool found_target = false;
    for (const Act* act : show.acts)
        found_target |= act->center_x() == show._ringmaster.target_x;
    EXPECT_TRUE(found_target);
    for (int i = 0; i < 20000 && show._ringmaster.active; ++i) {
        show.energy->val = show.energy->_smooth = 50;
        r.frame(0.1);
    }
    EXPECT_FALSE(show._ringmaster.active);
    EXPECT_NEAR(show._ringmaster.x, show._ringmaster.target_x, 5.0);
    EXPECT_GE(show._ringmaster.interval, 15);
}

}  // namespace
}  // namespace qm
