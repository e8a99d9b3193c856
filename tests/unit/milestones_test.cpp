#include <gtest/gtest.h>

#include "settings/stats.h"
#include "show/milestones.h"
#include "show_rig.h"

namespace qm {
namespace {

using test::ShowRig;

TEST(Milestones, NextAboveTheValue) {
    EXPECT_EQ(_calc_next_milestone(0), 100);
    EXPECT_EQ(_calc_next_milestone(100), 500);
    EXPECT_EQ(_calc_next_milestone(1234), 5000);
    EXPECT_EQ(_calc_next_milestone(99999), 100000);
    EXPECT_EQ(_calc_next_milestone(100000), std::nullopt);
    EXPECT_EQ(_calc_next_time_milestone(299.9), 300);
    EXPECT_EQ(_calc_next_time_milestone(86399), 86400);
    EXPECT_EQ(_calc_next_time_milestone(86400), std::nullopt);
}

TEST(Milestones, Texts) {
    EXPECT_EQ(milestone_count_text(1000, "KEYSTROKES"), "1,000 KEYSTROKES!");
    EXPECT_EQ(milestone_count_text(100000, "CLICKS"), "100,000 CLICKS!");
    EXPECT_EQ(milestone_count_text(500, "COMBOS"), "500 COMBOS!");
    EXPECT_EQ(milestone_time_text(300), "5 MINUTES!");
    EXPECT_EQ(milestone_time_text(3600), "1 HOURS!");
    EXPECT_EQ(milestone_time_text(18000), "5 HOURS!");
    EXPECT_EQ(milestone_time_text(86400), "24 HOURS!");
}

TEST(Progression, LevelCountsTiersWithBothThresholdsMet) {
    EXPECT_EQ(progression_level(0, 0), 0);
    EXPECT_EQ(progression_level(1, 0), 1);
    EXPECT_EQ(progression_level(5, 1799), 2);
    EXPECT_EQ(progression_level(5, 1800), 3);
    EXPECT_EQ(progression_level(60, 5 * 3600), 5);
    EXPECT_EQ(progression_level(60, 12 * 3600), 6);
}

TEST(Milestones, ReachedInTheShowOnceWithTheMilestoneValue) {
    ShowRig r;
    r.home.write_settings("{}");
    QuillMarch& show = r.start();
    show.stats->total_keystrokes = 1234;
    show._next_keystroke_milestone = _calc_next_milestone(1234);
    show.stats->total_keystrokes = 5003;  // passed between two frames
    r.frame();
    bool found = false;
    for (const auto& f : show.floaters)
        found = found || f.text == "5,000 KEYSTROKES!";
    EXPECT_TRUE(found);
    EXPECT_EQ(show._next_keystroke_milestone, 10000);
    const auto floaters = show.floaters.size();
    r.frame();
    EXPECT_LE(show.floaters.size(), floaters);  // not again
}

TEST(Statistics, StartCountsASessionAndQuitSavesFirst) {
    ShowRig r;
    QuillMarch& show = r.start();
    EXPECT_EQ(show.stats->sessions_count, 1);
    for (int i = 0; i < 5; ++i)
        r.frame(0.1);
    show._quit();
    StatsTracker loaded;
    EXPECT_EQ(loaded.sessions_count, 1);
    EXPECT_NEAR(loaded.time_active, 0.5, 1e-9);
}

TEST(Statistics, SavedEverySixtySecondsOfFrameTime) {
    ShowRig r;
    QuillMarch& show = r.start();
    for (int i = 0; i < 959; ++i)
        r.frame(0.0625);  // steps exact in binary
    EXPECT_FALSE(std::filesystem::exists(r.home.data_dir() / "stats.json"));
    r.frame(0.0625);
    EXPECT_TRUE(std::filesystem::exists(r.home.data_dir() / "stats.json"));
    EXPECT_NEAR(show._stats_save_timer, 0.0, 1e-9);
}

}  // namespace
}  // namespace qm
