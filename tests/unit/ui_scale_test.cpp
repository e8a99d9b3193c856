/*
 * Checks how the UI scale is chosen and what it sizes. resolve_ui_scale weighs the environment
 * variable, the stored uiScale and a platform value. StripLayout derives bar heights from the
 * scale, and saving or clearing uiScale rewrites the settings file. parse_scale_choice reads the
 * Windows-style menu text, and ui_font turns size tokens into fonts. Each scale case gets its own
 * temporary home and a scoped environment variable, so no case sees another's settings.
 */
#include <gtest/gtest.h>

#include "fakes.h"
#include "settings/fonts.h"
#include "settings/launch_options.h"
#include "settings/settings_store.h"
#include "show/strip_layout.h"

namespace qm {
namespace {

using test::ScopedEnv;
using test::TempHome;

struct ScaleCase {
    const char* env;     // nullptr: unset
    const char* stored;  // the uiScale JSON value, nullptr: absent
    double platform;
    double expected;
};

// The first source above zero is used, then held to [1.0, 1.8]. "0.5" is raised to 1.0 rather than
// skipped, while "0", "-2", "abc" and "" pass to the next source. A stored value that is not a
// number gives 1.0 even over platform 1.6.
TEST(UiScale, FirstSourceAboveZeroWinsAndEverythingIsClamped) {
    const ScaleCase cases[] = {
        {"1.5", "1.1", 1.0, 1.5},    {nullptr, "2.0", 1.0, 1.8}, {"3", nullptr, 1.0, 1.8},
        {"0.5", nullptr, 1.0, 1.0},  {"abc", "1.25", 1.0, 1.25}, {" 1.4 ", nullptr, 1.0, 1.4},
        {"0", "1.1", 1.0, 1.1},      {"-2", nullptr, 1.5, 1.5},  {nullptr, "\"1.25\"", 1.0, 1.0},
        {nullptr, "true", 1.6, 1.0}, {nullptr, "0", 1.25, 1.25}, {nullptr, nullptr, 2.0, 1.8},
        {nullptr, "-1", 1.0, 1.0},   {"", nullptr, 1.1, 1.1},
    };
    for (const auto& c : cases) {
        TempHome home;
        // Without a stored value no settings file is written at all, so the absent case really has
        // no file.
        if (c.stored) home.write_settings(std::string("{\"uiScale\": ") + c.stored + "}");
        // A null value unsets the variable for this case. It is set before from_environment reads
        // it below.
        ScopedEnv env("QUILLMARCH_UI_SCALE", c.env);
        const Settings stored = SettingsStore(home.data_dir()).read();
        EXPECT_DOUBLE_EQ(
            resolve_ui_scale(LaunchOptions::from_environment(), stored, [&] { return c.platform; }),
            c.expected)
            << "env=" << (c.env ? c.env : "unset") << " stored=" << (c.stored ? c.stored : "-");
    }
}

// Each column fits its base size times the scale, rounded to nearest with halves up. For example,
// strip 150 × 1.25 = 187.5 gives 188, and gy 135 × 1.5 = 202.5 gives 203. The second constructor
// argument is the unscaled taskbar height.
TEST(UiScale, SizesFollowTheScale) {
    struct Row {
        double s;
        int taskbar_win, taskbar, strip, gy;
    };
    const Row rows[] = {{1.0, 48, 80, 150, 135},   {1.1, 53, 88, 165, 149},
                        {1.25, 60, 100, 188, 169}, {1.4, 67, 112, 210, 189},
                        {1.5, 72, 120, 225, 203},  {1.8, 86, 144, 270, 243}};
    for (const auto& r : rows) {
        const StripLayout win(r.s, 48), other(r.s, 80);
        EXPECT_EQ(win.taskbar_height(), r.taskbar_win) << r.s;
        EXPECT_EQ(other.taskbar_height(), r.taskbar) << r.s;
        EXPECT_EQ(other.strip_height(), r.strip) << r.s;
        EXPECT_EQ(other.gy(), r.gy) << r.s;
    }
}

TEST(ScaleSetting, SaveStoresAFloatAndClearOnlyWritesWhenNeeded) {
    TempHome home;
    SettingsStore store(home.data_dir());
    // With no settings file, saving a zero scale and clearing both leave the disk without a file.
    save_ui_scale_setting(store, 0);
    EXPECT_FALSE(std::filesystem::exists(home.settings()));
    clear_ui_scale_setting(store);
    EXPECT_FALSE(std::filesystem::exists(home.settings()));

    home.write_settings("{\"edge\": \"top\"}");
    // Saving rewrites the file with two-space indentation, keeping the existing keys first. A
    // whole number is still written as a float, 1.0.
    save_ui_scale_setting(store, 1);
    EXPECT_EQ(home.read_settings(), "{\n  \"edge\": \"top\",\n  \"uiScale\": 1.0\n}");
    save_ui_scale_setting(store, 1.25);
    EXPECT_EQ(home.read_settings(), "{\n  \"edge\": \"top\",\n  \"uiScale\": 1.25\n}");

    // Clearing a file that has no uiScale must not reformat it. The compact hand-written bytes
    // stay as they are.
    home.write_settings("{\"edge\":\"top\"}");  // hand-written layout, no uiScale
    clear_ui_scale_setting(store);
    EXPECT_EQ(home.read_settings(), "{\"edge\":\"top\"}");  // untouched
    // When uiScale is present, clearing drops it and rewrites the rest in the indented form.
    home.write_settings("{\"uiScale\": 1.1, \"edge\": \"top\"}");
    clear_ui_scale_setting(store);
    EXPECT_EQ(home.read_settings(), "{\n  \"edge\": \"top\"\n}");
}

// "Auto" in any case, with leading blanks, means no fixed scale. A number, with or without % and
// blanks, is divided by 100 and held to [1.0, 1.8], so 200 gives 1.8 and 90 gives 1.0. Unreadable
// text gives nothing.
TEST(ScaleChoice, ParsesTheWindowsChoices) {
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"Auto (Recommended)", std::nullopt},
        {"  AUTO", std::nullopt},
        {"100%", 1.0},
        {"110%", 1.1},
        {"125%", 1.25},
        {"140%", 1.4},
        {"200", 1.8},
        {"200%", 1.8},
        {"90%", 1.0},
        {" 150 % ", 1.5},
        {"big", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        auto got = parse_scale_choice(text);
        // ASSERT stops the case before *got would be read from an empty optional.
        ASSERT_EQ(got.has_value(), expected.has_value()) << text;
        if (expected) {
            EXPECT_DOUBLE_EQ(*got, *expected) << text;
        }
    }
}

TEST(UiFont, SizesByTokenAndScale) {
    const char* tokens[] = {"tiny", "xs", "sm", "md", "lg"};
    const double scales[] = {1.0, 1.1, 1.25, 1.4, 1.8};
    // The rows fit each token's base size at 1.0 times the scale, rounded half to even. For
    // example, md 10 × 1.25 = 12.5 gives 12, and tiny 6 × 1.25 = 7.5 gives 8.
    const int expected[5][5] = {{6, 7, 8, 8, 11},
                                {8, 9, 10, 11, 14},
                                {9, 10, 11, 13, 16},
                                {10, 11, 12, 14, 18},
                                {14, 15, 18, 20, 25}};
    for (int t = 0; t < 5; ++t)
        for (int s = 0; s < 5; ++s)
            EXPECT_EQ(ui_font(tokens[t], scales[s]).size, expected[t][s])
                << tokens[t] << " at " << scales[s];
}

TEST(UiFont, NumbersTextAndFallbacks) {
    // A number, or text that reads as a number, is used as the size directly. The unknown token
    // "huge" falls back to 9, the size of "sm" at 1.0.
    EXPECT_EQ(ui_font(11.0).size, 11);
    EXPECT_EQ(ui_font("12").size, 12);
    EXPECT_EQ(ui_font("huge").size, 9);
    EXPECT_EQ(ui_font("md", 0.5).size, 10);  // below 1.0 the base size stays
    // A "normal" weight turns bold off. The defaults shown below are Consolas and bold.
    Font f = ui_font("sm", 1.0, "Arial", "normal");
    EXPECT_EQ(f.family, "Arial");
    EXPECT_FALSE(f.bold);
    Font d = ui_font("sm");
    EXPECT_EQ(d.family, "Consolas");
    EXPECT_TRUE(d.bold);
}

}  // namespace
}  // namespace qm
