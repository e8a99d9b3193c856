// The show as a whole: start-up from the settings, the frame's time step, the resolution watch,
// and the quit with what it stores.
#include <gtest/gtest.h>

#include <filesystem>

#include "settings/store.h"
#include "show/hud.h"
#include "show_rig.h"

namespace qm {
namespace {

using test::ScopedEnv;
using test::ShowRig;

// At scale 1 the strip is 150 px tall and gy sits 15 px above its bottom (150 - 15 = 135), and the
// first start writes only firstRunDate into the settings file.
TEST(Startup, PlacesTheStripAboveTheTaskbarAndRemembersTheFirstDay) {
    ShowRig r;
    QuillMarch& show = r.start();
    EXPECT_EQ(r.host.placed, (std::vector<int>{0, 850, 1920, 150}));
    EXPECT_EQ(show.layout().gy(), 135);
    EXPECT_EQ(show.canvas().width(), 1920);
    EXPECT_EQ(show.canvas().height(), 150);
    EXPECT_EQ(r.home.read_settings(), "{\n  \"firstRunDate\": \"2026-12-16\"\n}");

    // Later starts keep the stored date.
    r.clock.date = {2027, 3, 1, 9, 0};
    // start rebuilds the show on the same store, so the date read back is the one the first start
    // wrote, not the clock's new date.
    EXPECT_EQ(r.start().progress().first_run_date(), "2026-12-16");
}

TEST(Startup, ScaleSizesTheStrip) {
    ShowRig r;
    r.home.write_settings(R"({"firstRunDate": "2026-01-01", "edge": "top"})");
    QuillMarch& show = r.start(1.5);
    // 150 * 1.5 = 225, and gy is 225 minus the scaled 15 px.
    EXPECT_EQ(show.layout().strip_height(), 225);
    EXPECT_EQ(show.layout().gy(), 203);  // 22.5 rounds to 22
    // With edge top the strip is placed at y 0 instead of near the bottom.
    EXPECT_EQ(r.host.placed, (std::vector<int>{0, 0, 1920, 225}));
}

TEST(Startup, BrokenSettingsGiveDefaults) {
    ShowRig r;
    // The missing closing brace makes the whole file unusable, so every field falls back to its
    // default: bottom placement and the classic gold.
    r.home.write_settings("{\"circusWidth\": \"wide\", \"theme\": 7, \"edge\": [1]");
    QuillMarch& show = r.start();
    EXPECT_EQ(r.host.placed, (std::vector<int>{0, 850, 1920, 150}));
    EXPECT_EQ(show.palette().gold, "#FFD700");
}

TEST(Startup, ThemeFromTheSettingsOrTheSeason) {
    ShowRig r;
    r.home.write_settings(R"({"theme": "neon"})");
    EXPECT_EQ(r.start().palette().click_ring, "#FF00FF");
    r.home.write_settings(R"({"theme": "neon", "autoSeasonal": true})");
    r.clock.date.month = 3;
    // With autoSeasonal set, the month picks the palette and overrides the stored theme name.
    EXPECT_EQ(r.start().palette().tent_red, "#2D8B46");  // spring
}

// Two shows in one process keep to themselves: building, running and destroying one leaves the
// other's palette, generator and clock alone.
TEST(Startup, ShowsShareNothing) {
    // Deterministic mode makes two shows fed the same settings and frames draw identical canvases,
    // which the comparison below relies on.
    ScopedEnv demo("QUILLMARCH_DETERMINISTIC_MODE", "1");
    ShowRig a, b;
    a.home.write_settings(R"({"theme": "neon", "hasSeenTutorial": true})");
    b.home.write_settings(R"({"hasSeenTutorial": true})");
    QuillMarch& first = a.start();
    b.start();
    b.frames(90);
    // Destroying b mid-run must not disturb a; anything shared between them would make a's drawing
    // differ from alone's.
    b.show.reset();
    a.frames(90);
    ShowRig alone;
    alone.home.write_settings(R"({"theme": "neon", "hasSeenTutorial": true})");
    alone.start();
    alone.frames(90);
    EXPECT_EQ(first.palette().click_ring, "#FF00FF");
    EXPECT_TRUE(std::equal(first.canvas().items().begin(), first.canvas().items().end(),
                           alone.show->canvas().items().begin(),
                           alone.show->canvas().items().end()));
}

TEST(Frame, LateFramesAdvanceAtMostATenthOfASecond) {
    ShowRig r;
    QuillMarch& show = r.start();
    show.energy().val = 50.0;
    r.frame(2.0);
    // The 2 s gap is cut to a 0.1 s step, so the energy falls by 0.5 instead of twenty times that.
    EXPECT_DOUBLE_EQ(show.energy().val, 50.0 - 0.5);
    // A clock that goes back (it cannot, being monotonic, but a fake can) gives no step at all.
    r.clock.t -= 5.0;
    // tick is called directly, so no time is added and the backwards difference must count as a
    // zero step.
    show.tick();
    EXPECT_DOUBLE_EQ(show.energy().val, 49.5);
}

TEST(Frame, FifteenInputsInTwoSecondsFireOneFinaleThenCoolDown) {
    ShowRig r;
    QuillMarch& show = r.start();
    for (int i = 0; i < 15; ++i) {
        // Alternating A and B makes every frame a fresh key-down; 15 frames of 0.05 s span 0.75 s.
        r.probes.down = {'A' + i % 2};
        r.frame(0.05);
    }
    // Reaching fifteen fires the finale, which empties the count and starts a 5 s cool-down.
    EXPECT_EQ(show.combo().count(), 0u);
    EXPECT_DOUBLE_EQ(show.combo().cooldown_left(), 5.0);
    EXPECT_GT(show.energy().val, 60.0);  // 15 keys and the finale's 40, less the decay
}

TEST(Frame, ResolutionChangeIsNoticedWithinSixtyFrames) {
    ShowRig r;
    QuillMarch& show = r.start();
    r.host.screen = {1280, 720};
    // Fifty-nine frames after the screen change the old width is still in use; the check only runs
    // on the sixtieth.
    r.frames(59);
    EXPECT_EQ(show.layout().circus_width(), 1920);
    r.frame();
    EXPECT_EQ(show.layout().circus_width(), 1280);
    EXPECT_EQ(r.host.placed, (std::vector<int>{0, 490, 1280, 150}));
}

TEST(Gauge, LevelWidthAndColourFollowTheEnergy) {
    struct Case {
        double e;
        int width;
        const char* colour;
    };
    const Case cases[] = {
        {0.2, 16, "#44CC44"}, {0.4, 32, "#FFBB00"}, {0.7, 56, "#FF4444"}, {0.01, 0, nullptr}};
    StripLayout layout(1.0, 80);
    layout.place(Settings{}, {0, 0, 1920, 1080});
    for (const auto& c : cases) {
        Canvas cv;
        draw_energy_gauge(cv, theme_palette("classic"), layout, c.e, 0.0);
        const auto items = cv.items();
        if (!c.colour) {
            EXPECT_EQ(items.size(), 3u) << c.e;  // frame, trough, label
            continue;
        }
        ASSERT_EQ(items.size(), 4u);
        // Items come as frame, trough, level and label, so the level is at index 2 and starts 110
        // px left of the right edge.
        const Item& level = items[2];
        EXPECT_EQ(level.coords[0], 1920 - 110);
        EXPECT_DOUBLE_EQ(level.coords[2] - level.coords[0], c.width) << c.e;
        EXPECT_EQ(level.fill, parse_color(c.colour)) << c.e;
    }
}

TEST(Quit, StoresThePlacementAndClosesTheWindows) {
    ShowRig r;
    r.home.write_settings(R"({"myKey": "kept", "circusWidth": 1000, "posX": 77})");
    QuillMarch& show = r.start();
    r.probes.down = {vk::CONTROL, vk::SHIFT};
    // Control and Shift alone do not quit; adding Q completes the chord.
    EXPECT_FALSE(show.check_quit());
    r.probes.down.insert(vk::key_Q);
    EXPECT_TRUE(show.check_quit());
    EXPECT_EQ(r.host.closed, 1);
    EXPECT_EQ(r.host.restarts, 0);
    const json saved = r.store.read_map();
    // The stored width and position are written back unchanged, the default edge of bottom is
    // added, and the unknown key is kept.
    EXPECT_EQ(saved["circusWidth"], 1000);
    EXPECT_EQ(saved["posX"], 77);
    EXPECT_EQ(saved["edge"], "bottom");
    EXPECT_EQ(saved["myKey"], "kept");
}

TEST(Quit, CommandKeyOnMacAndFullWidthStoredAsZeroWithTheRestartPassedOn) {
    ShowRig r;
    r.platform.command_key = true;
    QuillMarch& show = r.start();
    r.probes.down = {vk::CONTROL, vk::SHIFT, vk::key_Q};
    // With command_key set, this chord of Control, Shift and Q does not quit.
    EXPECT_FALSE(show.check_quit());
    show.restart();
    const json saved = r.store.read_map();
    // restart stores a full-width strip as width 0 with position 0 and asks the host for exactly
    // one restart.
    EXPECT_EQ(saved["circusWidth"], 0);
    EXPECT_EQ(saved["posX"], 0);
    EXPECT_EQ(r.host.restarts, 1);
}

TEST(Quit, TestReportHoldsCountsOnly) {
    ShowRig r;
    const auto report = r.home.path / "report.json";
    ScopedEnv env("QUILLMARCH_TEST_REPORT", report.c_str());
    QuillMarch& show = r.start();
    r.probes.down = {'Q', 'Z'};
    r.frame();
    show.quit();
    // Two keys pressed in one frame count as two, and the report carries only the counts.
    EXPECT_EQ(*read_file(report), R"({"clicks":0,"keys":2})");
}

}  // namespace
}  // namespace qm
