#include <gtest/gtest.h>

#include <filesystem>

#include "fakes.h"
#include "scenery/theme.h"
#include "settings/store.h"
#include "show/quillmarch.h"
#include "show_rig.h"

namespace qm {
namespace {

using test::FakeClock;
using test::FakeHost;
using test::FakeProbes;
using test::ScopedEnv;
using test::TempHome;

struct Rig {
    TempHome home;
    FakeProbes probes;
    FakeClock clock;
    FakeHost host;
    std::unique_ptr<QuillMarch> show;

    void start(double scale = 1.0) {
        show = std::make_unique<QuillMarch>(ShowEnvironment{probes, clock, host, scale});
    }
    void frame(double seconds = 1.0 / 30.0) {
        clock.t += seconds;
        show->_tick();
    }
};

TEST(Startup, PlacesTheStripAboveTheTaskbarAndRemembersTheFirstDay) {
    Rig r;
    r.start();
    EXPECT_EQ(r.host.placed, (std::vector<int>{0, 850, 1920, 150}));
    EXPECT_EQ(r.show->gy, 135);
    EXPECT_EQ(r.show->cv.width(), 1920);
    EXPECT_EQ(r.show->cv.height(), 150);
    EXPECT_EQ(r.home.read_settings(), "{\n  \"firstRunDate\": \"2026-12-16\"\n}");

    // Later starts keep the stored date.
    r.clock.date = {2027, 3, 1, 9, 0};
    r.start();
    EXPECT_EQ(r.show->_first_run_date, "2026-12-16");
}

TEST(Startup, ScaleSizesTheStrip) {
    Rig r;
    r.home.write_settings(R"({"firstRunDate": "2026-01-01", "edge": "top"})");
    r.start(1.5);
    EXPECT_EQ(r.show->strip_height, 225);
    EXPECT_EQ(r.show->gy, 203);  // 22.5 rounds to 22
    EXPECT_EQ(r.host.placed, (std::vector<int>{0, 0, 1920, 225}));
}

TEST(Startup, BrokenSettingsGiveDefaults) {
    Rig r;
    r.home.write_settings("{\"circusWidth\": \"wide\", \"theme\": 7, \"edge\": [1]");
    r.start();
    EXPECT_EQ(r.host.placed, (std::vector<int>{0, 850, 1920, 150}));
    EXPECT_EQ(THEME.gold, "#FFD700");
}

TEST(Startup, ThemeFromTheSettingsOrTheSeason) {
    Rig r;
    r.home.write_settings(R"({"theme": "neon"})");
    r.start();
    EXPECT_EQ(THEME.click_ring, "#FF00FF");
    r.home.write_settings(R"({"theme": "neon", "autoSeasonal": true})");
    r.clock.date.month = 3;
    r.start();
    EXPECT_EQ(THEME.tent_red, "#2D8B46");  // spring
    _apply_theme("classic");
}

TEST(Frame, LateFramesAdvanceAtMostATenthOfASecond) {
    Rig r;
    r.start();
    r.show->energy->val = 50.0;
    r.frame(2.0);
    EXPECT_DOUBLE_EQ(r.show->energy->val, 50.0 - 0.5);
    // A clock that goes back (it cannot, being monotonic, but a fake can) gives no step at all.
    r.clock.t -= 5.0;
    r.show->_tick();
    EXPECT_DOUBLE_EQ(r.show->energy->val, 49.5);
}

TEST(Frame, TypedLettersAreKeptBrieflyAndCutToTwenty) {
    Rig r;
    r.start();
    for (char c : std::string("abcdeghijkabcdeghijkxyz")) {
        r.probes.down = {c - 'a' + 'A'};
        r.frame();
        r.probes.down.clear();
        r.frame();
    }
    EXPECT_EQ(r.show->_typed_buffer.size(), 20u);
    EXPECT_EQ(r.show->_typed_buffer.substr(17), "xyz");
    r.frame(0.1);
    for (int i = 0; i < 30; ++i)
        r.frame(0.1);
    EXPECT_EQ(r.show->_typed_buffer, "");
}

TEST(Frame, ATypedWordEmptiesTheBuffer) {
    Rig r;
    r.start();
    for (char c : std::string("qzcircus")) {
        r.probes.down = {c - 'a' + 'A'};
        r.frame();
        r.probes.down.clear();
        r.frame();
    }
    EXPECT_EQ(r.show->_typed_buffer, "");
}

TEST(Frame, FifteenInputsInTwoSecondsFireOneFinaleThenCoolDown) {
    Rig r;
    r.start();
    for (int i = 0; i < 15; ++i) {
        r.probes.down = {'A' + i % 2};
        r.frame(0.05);
    }
    EXPECT_TRUE(r.show->_combo_inputs.empty());
    EXPECT_DOUBLE_EQ(r.show->_combo_cooldown_timer, 5.0);
    double val = r.show->energy->val;
    EXPECT_GT(val, 60.0);  // 15 keys and the finale's 40, less the decay
}

TEST(Frame, DecaysPerFrame) {
    Rig r;
    r.start();
    r.show->ground_flash = 1.0;
    r.show->banner_glow = 1.0;
    r.show->_rhythm_score = 1.0;
    r.frame(0.05);
    EXPECT_DOUBLE_EQ(r.show->ground_flash, 0.88);
    EXPECT_DOUBLE_EQ(r.show->banner_glow, 0.92);
    EXPECT_DOUBLE_EQ(r.show->_rhythm_score, 0.97);
}

TEST(Frame, ResolutionChangeIsNoticedWithinSixtyFrames) {
    Rig r;
    r.start();
    r.host.screen = {1280, 720};
    for (int i = 0; i < 59; ++i)
        r.frame();
    EXPECT_EQ(r.show->_circus_width, 1920);
    r.frame();
    EXPECT_EQ(r.show->_circus_width, 1280);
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
    for (const auto& c : cases) {
        Rig r;
        r.start();
        test::empty_stage(*r.show);
        r.show->e = c.e;
        r.show->_draw();
        int rects = 0;
        const Item* level = nullptr;
        // The gauge's rectangles: frame, trough, level; the ground, the banner and the right
        // wind-up key's teeth lie elsewhere.
        for (const Item& it : r.show->cv.items()) {
            if (it.kind != ItemKind::Rectangle || it.layer != Layer::Frame) continue;
            if (it.coords[0] < 1920 - 110 - 1 || it.coords[1] < 135) continue;
            ++rects;
            if (rects == 3) level = &it;
        }
        if (!c.colour) {
            EXPECT_EQ(rects, 2) << c.e;  // frame and trough only
            continue;
        }
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->coords[0], 1920 - 110);
        EXPECT_DOUBLE_EQ(level->coords[2] - level->coords[0], c.width) << c.e;
        EXPECT_EQ(level->fill, parse_color(c.colour)) << c.e;
    }
}

TEST(Quit, StoresThePlacementAndClosesTheWindows) {
    Rig r;
    r.home.write_settings(R"({"myKey": "kept", "circusWidth": 1000, "posX": 77})");
    r.start();
    r.probes.down = {vk::CONTROL, vk::SHIFT};
    EXPECT_FALSE(r.show->_check_quit());
    r.probes.down.insert(vk::key_Q);
    EXPECT_TRUE(r.show->_check_quit());
    EXPECT_EQ(r.host.closed, 1);
    EXPECT_EQ(r.host.restarts, 0);
    json saved = _read_settings();
    EXPECT_EQ(saved["circusWidth"], 1000);
    EXPECT_EQ(saved["posX"], 77);
    EXPECT_EQ(saved["edge"], "bottom");
    EXPECT_EQ(saved["myKey"], "kept");
}

TEST(Quit, FullWidthIsStoredAsZeroAndARestartIsPassedOn) {
    Rig r;
    r.start();
    r.show->_restart_requested = true;
    r.show->_quit();
    json saved = _read_settings();
    EXPECT_EQ(saved["circusWidth"], 0);
    EXPECT_EQ(saved["posX"], 0);
    EXPECT_EQ(r.host.restarts, 1);
}

TEST(Quit, TestReportHoldsCountsOnly) {
    Rig r;
    auto report = r.home.path / "report.json";
    ScopedEnv env("QUILLMARCH_TEST_REPORT", report.c_str());
    r.start();
    r.probes.down = {'Q', 'Z'};
    r.frame();
    r.show->_quit();
    EXPECT_EQ(*read_file(report), R"({"clicks":0,"keys":2})");
}

}  // namespace
}  // namespace qm
