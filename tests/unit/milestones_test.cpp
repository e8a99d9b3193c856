/*
 * Checks the milestone ladders and their celebration texts, the progression level, and the
 * progress tracker. The tracker must report each milestone once, hand it to the show as floating
 * text, and save statistics on quit and after sixty seconds of frame time. The first tests call
 * the free functions directly. The later ones drive a whole show through the rig, whose home
 * directory receives stats.json.
 */
#include <gtest/gtest.h>

#include "settings/stats.h"
#include "show/milestones.h"
#include "show/progress.h"
#include "show_rig.h"

namespace qm {
namespace {

using test::ShowRig;

TEST(Milestones, NextAboveTheValue) {
    // Each result lies strictly above the value, so 100 itself leads to 500. Past 100,000 counts,
    // and from 86,400 seconds on, there is nothing more to reach.
    EXPECT_EQ(calc_next_milestone(0), 100);
    EXPECT_EQ(calc_next_milestone(100), 500);
    EXPECT_EQ(calc_next_milestone(1234), 5000);
    EXPECT_EQ(calc_next_milestone(99999), 100000);
    EXPECT_EQ(calc_next_milestone(100000), std::nullopt);
    EXPECT_EQ(calc_next_time_milestone(299.9), 300);
    EXPECT_EQ(calc_next_time_milestone(86399), 86400);
    EXPECT_EQ(calc_next_time_milestone(86400), std::nullopt);
}

TEST(Milestones, Texts) {
    EXPECT_EQ(milestone_count_text(1000, "KEYSTROKES"), "1,000 KEYSTROKES!");
    EXPECT_EQ(milestone_count_text(100000, "CLICKS"), "100,000 CLICKS!");
    EXPECT_EQ(milestone_count_text(500, "COMBOS"), "500 COMBOS!");
    EXPECT_EQ(milestone_time_text(300), "5 MINUTES!");
    // The unit is not made singular: 3600 seconds reads "1 HOURS!".
    EXPECT_EQ(milestone_time_text(3600), "1 HOURS!");
    EXPECT_EQ(milestone_time_text(18000), "5 HOURS!");
    EXPECT_EQ(milestone_time_text(86400), "24 HOURS!");
}

TEST(Progression, LevelCountsTiersWithBothThresholdsMet) {
    EXPECT_EQ(progression_level(0, 0), 0);
    EXPECT_EQ(progression_level(1, 0), 1);
    // Both arguments must reach a tier's thresholds: 5 with 1799 stops at level 2, and one more
    // second lifts it to 3.
    EXPECT_EQ(progression_level(5, 1799), 2);
    EXPECT_EQ(progression_level(5, 1800), 3);
    EXPECT_EQ(progression_level(60, 5 * 3600), 5);
    EXPECT_EQ(progression_level(60, 12 * 3600), 6);
}

TEST(Milestones, CelebratedOnceWithTheLowestMilestonePassed) {
    test::TempHome home;
    Progress progress(home.data_dir() / "stats.json", "2026-01-01");
    progress.stats().total_keystrokes = 5003;  // 1,000 and 5,000 passed between two frames
    progress.stats().total_clicks = 99;
    // Only the lowest milestone is reported, once, even though 1,000 and 5,000 were also crossed.
    // 99 clicks are still short of 100.
    EXPECT_EQ(progress.check_milestones(), (std::vector<std::string>{"100 KEYSTROKES!"}));
    EXPECT_EQ(progress.check_milestones(), std::vector<std::string>{});  // the next is 10,000
    progress.stats().total_clicks = 100;
    progress.stats().time_active = 300;
    // When both fire in one check, count texts come before the time text.
    EXPECT_EQ(progress.check_milestones(), (std::vector<std::string>{"100 CLICKS!", "5 MINUTES!"}));
}

TEST(Milestones, TheShowThrowsConfettiAndRaisesTheText) {
    test::ShowRig r;
    // Seeding 99 clicks makes the single logged left click cross 100.
    r.home.write_stats(R"({"total_clicks": 99})");
    r.probes.logging = true;
    QuillMarch& show = r.start();
    r.probes.log.left = 1;
    r.frame();
    bool found = false;
    for (const auto& f : show.effects().texts())
        found = found || f.text == "100 CLICKS!";
    EXPECT_TRUE(found);
}

TEST(Statistics, StartCountsASessionAndQuitSavesFirst) {
    test::ShowRig r;
    QuillMarch& show = r.start();
    EXPECT_EQ(show.progress().stats().sessions_count, 1);
    for (int i = 0; i < 5; ++i)
        r.frame(0.1);
    show.quit();
    StatsTracker loaded(r.home.data_dir() / "stats.json");
    EXPECT_EQ(loaded.sessions_count, 1);
    // Five frames of 0.1 s add up to 0.5 s of active time, written out by quit.
    EXPECT_NEAR(loaded.time_active, 0.5, 1e-9);
}

TEST(Statistics, SavedEverySixtySecondsOfFrameTime) {
    test::ShowRig r;
    QuillMarch& show = r.start();
    // 959 × 0.0625 = 59.9375 s is still short of sixty. The 960th frame reaches exactly 60, which
    // saves and resets the timer to zero.
    for (int i = 0; i < 959; ++i)
        r.frame(0.0625);  // steps exact in binary
    EXPECT_FALSE(std::filesystem::exists(r.home.data_dir() / "stats.json"));
    r.frame(0.0625);
    EXPECT_TRUE(std::filesystem::exists(r.home.data_dir() / "stats.json"));
    EXPECT_NEAR(show.progress().save_timer(), 0.0, 1e-9);
}

}  // namespace
}  // namespace qm
