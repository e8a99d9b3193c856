// The settings window's values: what it opens with, and what "Save" stores and changes.
#include <gtest/gtest.h>

#include "show_rig.h"
#include "spy_act.h"

namespace qm {
namespace {

using test::ScopedEnv;
using test::ShowRig;

// A stored scale shows as one of the listed percentages. 1.6, above the largest choice, shows
// 140%, 1.05 shows 100% and 1.175 shows 110%. With no stored scale the form shows the Auto choice.
TEST(SettingsForm, OpensWithTheRunningValues) {
    struct Case {
        const char* stored;
        const char* scale;
    };
    for (const Case c : {Case{R"({"uiScale": 1.6})", "140%"}, Case{R"({"uiScale": 1.05})", "100%"},
                         Case{R"({"uiScale": 1.175})", "110%"}, Case{"{}", "Auto (Recommended)"}}) {
        ShowRig r;
        r.home.write_settings(c.stored);
        EXPECT_EQ(r.start().settings_form().scale_choice, c.scale) << c.stored;
    }
    // Every field is stored away from its default, so each form value below can only come from the
    // file.
    ShowRig r;
    r.home.write_settings(
        R"({"visibleActCount": 7, "rotationIntervalMinutes": 2.7, "soundVolume": 0.257,
            "pinnedAct": "cannon", "theme": "neon", "backgroundMode": "solid",
            "backgroundColor": "#123456", "edge": "top", "circusWidth": 1500})");
    r.home.write_stats(R"({"total_keystrokes": 1234567, "total_mouse_distance": 6082560,
        "time_active": 3725, "sessions_count": 2})");
    const SettingsForm f = r.start().settings_form();
    EXPECT_EQ(f.scale_choices.size(), 5u);
    EXPECT_EQ(f.demo_seed, "424242");
    // A volume of 0.257 shows as 25, truncated rather than rounded. In the same way, 2.7 minutes
    // shows as "2".
    EXPECT_EQ(f.sound_volume, 25);
    EXPECT_EQ(f.acts.size(), 7u);
    EXPECT_TRUE(f.acts[6].second);
    EXPECT_EQ(f.visible_count, "7");
    EXPECT_EQ(f.rotation_minutes, "2");
    EXPECT_EQ(f.pinned_choices.front(), "None (rotate all)");
    EXPECT_EQ(f.pinned_choice, "Cannon");
    EXPECT_EQ(f.theme, "neon");
    EXPECT_EQ(f.themes[1], (std::pair<std::string, std::string>{"neon", "Neon"}));
    EXPECT_EQ(f.background_mode, "solid");
    EXPECT_EQ(f.background_color, "#123456");
    EXPECT_EQ(f.edge, "top");
    EXPECT_EQ(f.width, 1500);
    // With seven acts visible, the slider's lower bound is 1000; with five it is 800, as the next
    // test shows.
    EXPECT_EQ(f.width_min, 1000);  // seven acts on stage
    EXPECT_EQ(f.width_max, 1920);
    // The stored width of 1500 is narrower than the screen, so full width is off.
    EXPECT_FALSE(f.full_width);
    EXPECT_EQ(f.autostart_label, "Start at login");
    EXPECT_EQ(f.monitor_choices,
              (std::vector<std::string>{"Auto (primary)", "Monitor 1 (1920x1080)"}));
    // Counts show with thousands separators. 3725 s of activity reads as 1h 2m, with the seconds
    // dropped. The stored session count of 2 reads as 3 once this run has started.
    EXPECT_EQ(f.stats_values, (std::array<std::string, 7>{"1,234,567", "0", "1.0000 miles", "1h 2m",
                                                          "0", "0", "3"}));
}

// With autoSeasonal on and the clock in month 7, the form shows "summer" instead of the stored
// "dark". Five default acts give a minimum width of 800, and no stored width means full width.
TEST(SettingsForm, AutoSeasonalOpensOnTheSeasonAndFiveActsStartTheSliderAt800) {
    ShowRig r;
    r.home.write_settings(R"({"autoSeasonal": true, "theme": "dark"})");
    r.clock.date.month = 7;
    const SettingsForm f = r.start().settings_form();
    EXPECT_EQ(f.theme, "summer");
    EXPECT_EQ(f.width_min, 800);
    EXPECT_TRUE(f.full_width);
}

// Index 5 lies past both screens, so the last one, 1280x1024, is chosen.
TEST(SettingsForm, AStoredMonitorPastTheEndShowsTheLast) {
    ShowRig r;
    r.host.screen_list = {{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true},
                          {{1920, -200, 1280, 1024}, {1920, -200, 1280, 1024}, false}};
    r.home.write_settings(R"({"monitorIndex": 5})");
    const SettingsForm f = r.start().settings_form();
    EXPECT_EQ(f.monitor_choice, "Monitor 2 (1280x1024)");
}

// The window's right edge lines up with the strip's right end, and the window sits 8 pixels past
// the strip's inner edge, kept 12 pixels inside the screen. On the bottom edge, a 1000-wide strip
// at x 400 ends at 1400, so x = 1400 − 400 = 1000. The strip top is 1080 − 80 − 150 = 850, so y =
// 850 − 500 − 8. On the top edge, x would be 1920 − 400 = 1520 and is clamped to 1508; y is 150 +
// 8. A 900x900 window clamps to 12 on both axes.
TEST(SettingsWindowPlace, BesideTheStripsRightEndAndTwelvePixelsFromTheEdges) {
    const auto place = [](const char* settings, int pw, int ph) {
        StripLayout l(1.0, 80);
        l.place(settings_from(json::parse(settings)), {0, 0, 1920, 1080});
        return settings_window_position(l, pw, ph);
    };
    EXPECT_EQ(place(R"({"circusWidth": 1000, "posX": 400})", 400, 500),
              std::make_pair(1000, 850 - 500 - 8));
    EXPECT_EQ(place(R"({"edge": "top"})", 400, 500), std::make_pair(1920 - 400 - 12, 158));
    EXPECT_EQ(place(R"({"circusWidth": 800, "posX": 0})", 900, 900), std::make_pair(12, 12));
}

// Saving the unchanged form writes the keys in alphabetical order with two-space indents.
// Unmanaged keys such as "mine", and firstRunDate, keep their values. uiScale and pinnedAct are
// absent because nothing set them. The window closes once and the program does not restart.
TEST(SettingsSave, StoresEveryKeyOnceByteForByte) {
    ShowRig r;
    r.home.write_settings(R"({"firstRunDate": "2026-01-01", "mine": 1})");
    QuillMarch& show = r.start();
    show.apply_settings_form(show.settings_form());
    EXPECT_EQ(r.home.read_settings(),
              "{\n  \"autoSeasonal\": false,\n  \"autoStart\": false,\n"
              "  \"backgroundColor\": \"#1A0A04\",\n  \"backgroundGradientBottom\": \"#0A0400\",\n"
              "  \"backgroundGradientTop\": \"#2A1A0A\",\n  \"backgroundMode\": \"transparent\",\n"
              "  \"checkForUpdates\": true,\n  \"circusWidth\": 0,\n"
              "  \"deterministicMode\": false,\n  \"deterministicSeed\": 424242,\n"
              "  \"edge\": \"bottom\",\n  \"enabledActs\": [\n    \"tightrope\",\n"
              "    \"trapeze\",\n    \"cannon\",\n    \"strongflea\",\n    \"unicycle\",\n"
              "    \"juggling\",\n    \"firebreather\"\n  ],\n"
              "  \"firstRunDate\": \"2026-01-01\",\n  \"mine\": 1,\n  \"monitorIndex\": 0,\n"
              "  \"rotationIntervalMinutes\": 3,\n  \"soundEnabled\": false,\n"
              "  \"soundVolume\": 0.5,\n  \"theme\": \"classic\",\n  \"visibleActCount\": 5\n}");
    EXPECT_EQ(r.host.settings_closed, 1);
    EXPECT_EQ(r.host.restarts, 0);
    EXPECT_EQ(show.effects().texts().back().text, "Settings saved");
    EXPECT_EQ(show.effects().texts().back().color, "#AAFFAA");
    EXPECT_EQ(show.effects().texts().back().y, 135 - 28);
}

// Case 1: two ticked acts are too few, so all seven are stored and five shown; seed "7" and the
// Cannon pin are kept. Case 2: four ticked with a count of 7 shows all four; 0 minutes rises to 60
// s; seed "x" keeps 424242. Case 3: "many" still shows four; −4 gives 60 s; " 12 " is trimmed to
// 12; Juggling is ticked, so its pin holds. Case 4: "soon" keeps 180 s, an empty seed keeps
// 424242, and unticked Tightrope cannot be pinned.
TEST(SettingsSave, ParsesLenientlyAndFallsBack) {
    struct Case {
        std::vector<std::string> ticked;
        const char *visible, *minutes, *seed, *pin;
        std::size_t enabled, on_stage;
        double interval;
        long long stored_seed;
        bool pinned;
    };
    const Case cases[] = {
        {{"cannon", "trapeze"}, "5", "3", "7", "Cannon", 7, 5, 180, 7, true},
        {{"cannon", "trapeze", "juggling", "unicycle"},
         "7",
         "0",
         "x",
         "None (rotate all)",
         4,
         4,
         60,
         424242,
         false},
        {{"cannon", "trapeze", "juggling", "unicycle"},
         "many",
         "-4",
         " 12 ",
         "Juggling",
         4,
         4,
         60,
         12,
         true},
        {{"cannon", "trapeze", "juggling"}, "9", "soon", "", "Tightrope", 3, 3, 180, 424242, false},
    };
    for (const Case& c : cases) {
        ShowRig r;
        QuillMarch& show = r.start();
        SettingsForm f = show.settings_form();
        for (auto& [name, on] : f.acts)
            on = std::find(c.ticked.begin(), c.ticked.end(), name) != c.ticked.end();
        f.visible_count = c.visible;
        f.rotation_minutes = c.minutes;
        f.demo_seed = c.seed;
        f.pinned_choice = c.pin;
        show.apply_settings_form(f);
        const Settings s = r.store.read();
        EXPECT_EQ(s.enabled_acts->size(), c.enabled) << c.visible;
        EXPECT_EQ(show.stage().on_stage().size(), c.on_stage) << c.visible;
        EXPECT_EQ(show.stage().rotation_interval(), c.interval) << c.minutes;
        EXPECT_EQ(*s.deterministic_seed, c.stored_seed) << c.seed;
        EXPECT_EQ(s.pinned_act->has_value(), c.pinned) << c.pin;
        // With no pin, the pinnedAct key is removed from the file rather than left in place.
        EXPECT_EQ(r.store.read_map().contains("pinnedAct"), c.pinned);
        EXPECT_EQ(show.stage().pinned().has_value(), c.pinned);
    }
}

// A restart happens only when the chosen scale differs from the running one. Auto against a stored
// 1.25 restarts; Auto with nothing stored does not. 125% against a stored 1.25 does not restart,
// but against 1.1 it does. 125% against 1.5 from the environment restarts even with nothing
// stored. Auto removes uiScale from the file.
TEST(SettingsSave, RestartsOnlyForANewScale) {
    struct Case {
        const char* env;     // QUILLMARCH_UI_SCALE
        const char* stored;  // settings
        double running;
        const char* choice;
        bool restart;
    };
    const Case cases[] = {
        {nullptr, R"({"uiScale": 1.25})", 1.25, "Auto (Recommended)", true},
        {nullptr, "{}", 1.0, "Auto (Recommended)", false},
        {nullptr, R"({"uiScale": 1.25})", 1.25, "125%", false},
        {nullptr, R"({"uiScale": 1.1})", 1.1, "125%", true},
        {"1.5", "{}", 1.5, "125%", true},
    };
    for (const Case& c : cases) {
        ScopedEnv env("QUILLMARCH_UI_SCALE", c.env);
        ShowRig r;
        r.home.write_settings(c.stored);
        QuillMarch& show = r.start(c.running);
        SettingsForm f = show.settings_form();
        f.scale_choice = c.choice;
        show.apply_settings_form(f);
        EXPECT_EQ(r.host.restarts, c.restart ? 1 : 0) << c.stored << " " << c.choice;
        if (std::string(c.choice) == "125%") {
            EXPECT_EQ(*r.store.read().ui_scale, 1.25);
        } else {
            EXPECT_FALSE(r.store.read_map().contains("uiScale"));
        }
    }
}

// A 1200-wide strip on the top edge of the 1920 screen is centred: x = (1920 − 1200) / 2 = 360, y
// = 0, height 150.
TEST(SettingsSave, WidthEdgeThemeAndTheMonitorApplyAtOnce) {
    ShowRig r;
    r.host.screen_list = {{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true},
                          {{1920, -200, 1280, 1024}, {1920, -200, 1280, 1024}, false}};
    r.clock.date.month = 7;
    QuillMarch& show = r.start();
    SettingsForm f = show.settings_form();
    f.width = 1200;
    f.full_width = false;
    f.edge = "top";
    f.auto_seasonal = true;
    f.theme = "dark";
    show.apply_settings_form(f);
    EXPECT_EQ(r.host.placed, (std::vector<int>{360, 0, 1200, 150}));
    EXPECT_EQ(*r.store.read().circus_width, 1200);
    EXPECT_EQ(*r.store.read().edge, "top");
    EXPECT_EQ(*r.store.read().theme, "dark");                              // stored as chosen
    EXPECT_EQ(show.palette().tent_red, theme_palette("summer").tent_red);  // the season shows

    // Full screen width stores 0; the second monitor takes the strip at once, its origin added.
    f = show.settings_form();
    f.width = f.width_max;
    f.monitor_choice = "Monitor 2 (1280x1024)";
    f.edge = "bottom";
    show.apply_settings_form(f);
    // The maximum width is stored as 0, and "Monitor 2" is stored as index 2.
    EXPECT_EQ(*r.store.read().circus_width, 0);
    EXPECT_EQ(*r.store.read().monitor_index, 2);
    // On the second monitor, y is its top of −200 plus its height of 1024, less 80 and less the
    // strip's 150.
    EXPECT_EQ(r.host.placed, (std::vector<int>{1920, -200 + 1024 - 80 - 150, 1280, 150}));
    EXPECT_EQ(show.settings_form().monitor_choice, "Monitor 2 (1280x1024)");

    // The monitor unplugged: the primary screen takes the strip back.
    r.host.screen_list.pop_back();
    // With the stored monitor gone, repositioning falls back to the primary screen at full width.
    show.reposition_overlay();
    EXPECT_EQ(r.host.placed[0], 0);
    EXPECT_EQ(r.host.placed[2], 1920);
}

// posX counts from the chosen monitor's origin: −1280 + 100 = −1180. The strip sits 80 + 150 above
// that monitor's bottom at 100 + 1024.
TEST(SettingsSave, EveryStartOfTheMonitorPlacesTheStripOnIt) {
    ShowRig r;
    r.host.screen_list = {{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true},
                          {{-1280, 100, 1280, 1024}, {-1280, 100, 1280, 1024}, false}};
    r.home.write_settings(R"({"monitorIndex": 2, "circusWidth": 1000, "posX": 100})");
    r.start();
    EXPECT_EQ(r.host.placed, (std::vector<int>{-1180, 100 + 1024 - 80 - 150, 1000, 150}));
}

// A slider volume of 30 becomes 0.3. Every save rewinds the demo clock, seen as elapsed dropping
// from about 1 s to 0. Every save also sets autostart, so two saves make two calls.
TEST(SettingsSave, EverySaveRewindsTheDemoAndSwitchesAutostartAndSound) {
    ShowRig r;
    QuillMarch& show = r.start();
    SettingsForm f = show.settings_form();
    f.demo_mode = true;
    f.autostart = true;
    f.sound_enabled = true;
    f.sound_volume = 30;
    show.apply_settings_form(f);
    EXPECT_TRUE(show.deterministic_mode());
    EXPECT_TRUE(r.host.autostart);
    EXPECT_TRUE(show.sound().enabled);
    EXPECT_DOUBLE_EQ(show.sound().volume, 0.3);
    r.frames(30);
    EXPECT_GT(show.demo().elapsed(), 0.9);
    show.apply_settings_form(show.settings_form());
    EXPECT_EQ(show.demo().elapsed(), 0.0);
    EXPECT_EQ(r.host.autostart_sets, 2);
}

// The reset returns the zeroed display strings, the session count included, and writes the stats
// file before returning.
TEST(ResetStats, ZerosAndSavesAtOnce) {
    ShowRig r;
    r.home.write_stats(R"({"total_clicks": 5000, "sessions_count": 9})");
    QuillMarch& show = r.start();
    EXPECT_EQ(show.reset_stats(),
              (std::array<std::string, 7>{"0", "0", "0.0000 miles", "0h 0m", "0", "0", "0"}));
    EXPECT_NE(r.home.read_stats().find("\"total_clicks\": 0"), std::string::npos);
}

}  // namespace
}  // namespace qm
