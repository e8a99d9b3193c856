// Demo mode performs with scripted keys, clicks and finales; the user's lifetime statistics keep
// only what the user did.
#include <gtest/gtest.h>

#include <filesystem>

#include "settings/store.h"
#include "show_rig.h"

namespace qm {
namespace {

using test::ScopedEnv;
using test::ShowRig;

const char* const STORED =
    "{\n  \"total_keystrokes\": 120,\n  \"total_clicks\": 33,\n  \"total_mouse_distance\": 900.5,"
    "\n  \"time_active\": 4000.25,\n  \"combos_triggered\": 2,\n  \"best_combo_streak\": 1,\n  "
    "\"sessions_count\": 6\n}";

// Ten minutes of demo frames, then a quit: the file is as it was, while the show counted and
// celebrated the demo's activity in memory.
TEST(DemoStatistics, TenMinutesOfDemoLeaveTheFileAsItWas) {
    ScopedEnv mode("QUILLMARCH_DETERMINISTIC_MODE", "on");
    ShowRig r;
    r.no_acts();
    r.home.write_stats(STORED);
    QuillMarch& show = r.start();
    int celebrated = 0;
    for (int i = 0; i < 30 * 600; ++i) {
        r.frame();
        for (const auto& t : show.effects().texts())
            celebrated += t.text == "500 KEYSTROKES!" ? 1 : 0;
    }
    show.quit();
    EXPECT_EQ(r.home.read_stats(), STORED);
    EXPECT_GT(celebrated, 0);  // the demo's keys still passed a milestone on the strip
    EXPECT_EQ(show.progress().stats().total_keystrokes, 120);
}

// Leaving demo mode hands counting back to the user; the start itself was a demonstration.
TEST(DemoStatistics, AfterDemoModeEndsTheUsersInputCountsAgain) {
    ScopedEnv mode("QUILLMARCH_DETERMINISTIC_MODE", nullptr);
    ShowRig r;
    r.no_acts();
    r.home.write_settings(R"({"deterministicMode": true})");
    r.home.write_stats(STORED);
    r.probes.logging = true;
    QuillMarch& show = r.start();
    r.frames(300);
    show.toggle_deterministic_mode();
    ASSERT_FALSE(show.deterministic_mode());
    r.probes.log.left = 1;
    r.frame(0.0625);
    show.quit();
    const std::string text = r.home.read_stats();
    EXPECT_NE(text.find("\"total_clicks\": 34,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"time_active\": 4000.3125,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"sessions_count\": 6\n"), std::string::npos) << text;
}

// A run that starts normally counts its session, and turning demo mode on later adds nothing.
TEST(DemoStatistics, ANormalStartCountsItsSessionAndTheDemoNothingMore) {
    ScopedEnv mode("QUILLMARCH_DETERMINISTIC_MODE", nullptr);
    ShowRig r;
    r.no_acts();
    r.home.write_stats(STORED);
    QuillMarch& show = r.start();
    r.frame(0.0625);
    show.toggle_deterministic_mode();
    r.frames(30 * 60);
    show.quit();
    const std::string text = r.home.read_stats();
    EXPECT_NE(text.find("\"total_keystrokes\": 120,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"time_active\": 4000.3125,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"sessions_count\": 7\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace qm
