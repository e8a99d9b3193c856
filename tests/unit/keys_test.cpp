/*
 * Tests the settings key table and its typed readers: defaults for missing keys, values of the
 * wrong type read as absent, name lists that keep only text, and the number parsers behind them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "settings/keys.h"

namespace qm {
namespace {

TEST(SettingsKeys, TableListsEveryKeyOnceAlphabetically) {
    auto keys = settings_keys();
    // The 23 entries must be sorted by name.
    EXPECT_EQ(keys.size(), 23u);
    EXPECT_TRUE(
        std::is_sorted(keys.begin(), keys.end(), [](auto& a, auto& b) { return a.name < b.name; }));
    EXPECT_EQ(find_setting_key("theme")->fallback, "classic");
    EXPECT_EQ(find_setting_key("nope"), nullptr);
}

TEST(SettingsKeys, DefaultsWhenAbsent) {
    const json empty = json::object();
    EXPECT_FALSE(setting_bool_or(empty, "autoSeasonal"));
    EXPECT_TRUE(setting_bool_or(empty, "checkForUpdates"));
    EXPECT_EQ(setting_int_or(empty, "circusWidth"), 0);
    EXPECT_EQ(setting_int_or(empty, "deterministicSeed"), 424242);
    EXPECT_EQ(setting_int_or(empty, "rotationIntervalMinutes"), 3);
    EXPECT_EQ(setting_int_or(empty, "visibleActCount"), 5);
    EXPECT_EQ(setting_number_or(empty, "soundVolume"), 0.5);
    EXPECT_EQ(setting_text_or(empty, "backgroundMode"), "transparent");
    EXPECT_EQ(setting_text_or(empty, "backgroundColor"), "#1A0A04");
    EXPECT_EQ(setting_text_or(empty, "edge"), "bottom");
    EXPECT_EQ(setting_text_or(empty, "theme"), "classic");
    EXPECT_FALSE(setting_int(empty, "posX").has_value());
    EXPECT_FALSE(setting_text(empty, "pinnedAct").has_value());
}

TEST(SettingsKeys, WrongTypesReadAsAbsent) {
    const json m = json::parse(R"({
        "autoSeasonal": "yes", "circusWidth": "1500", "posX": [3], "soundVolume": "loud",
        "edge": 7, "enabledActs": 5, "theme": null, "backgroundColor": "red",
        "backgroundGradientTop": "#12345", "backgroundGradientBottom": "#abcdef",
        "visibleActCount": 4.9, "monitorIndex": true, "pinnedAct": {"a": 1}
    })");
    EXPECT_FALSE(setting_bool_or(m, "autoSeasonal"));
    EXPECT_EQ(setting_int_or(m, "circusWidth"), 0);
    EXPECT_FALSE(setting_int(m, "posX").has_value());
    EXPECT_EQ(setting_number_or(m, "soundVolume"), 0.5);
    EXPECT_EQ(setting_text_or(m, "edge"), "bottom");
    EXPECT_FALSE(setting_names(m, "enabledActs").has_value());
    EXPECT_EQ(setting_text_or(m, "theme"), "classic");
    EXPECT_EQ(setting_text_or(m, "backgroundColor"), "#1A0A04");
    // "#12345" has five hex digits and is rejected, just as "red" is for backgroundColor, so the
    // key's default "#2A1A0A" is read.
    EXPECT_EQ(setting_text_or(m, "backgroundGradientTop"), "#2A1A0A");
    EXPECT_EQ(setting_text_or(m, "backgroundGradientBottom"), "#abcdef");
    EXPECT_EQ(setting_int_or(m, "visibleActCount"), 4);  // a number, truncated
    // A boolean is not read as a number, so monitorIndex falls back to 0.
    EXPECT_EQ(setting_int_or(m, "monitorIndex"), 0);
    EXPECT_FALSE(setting_text(m, "pinnedAct").has_value());
}

TEST(SettingsKeys, NameListsDropWhatIsNotText) {
    const json m = json::parse(R"({"enabledActs": ["cannon", 3, null, "trapeze"]})");
    EXPECT_EQ(*setting_names(m, "enabledActs"), (std::vector<std::string>{"cannon", "trapeze"}));
}

TEST(SettingsKeys, SeedAndNumberParsing) {
    // Numbers are truncated toward zero, so 12.9 gives 12 and -12.9 gives -12.
    EXPECT_EQ(parse_seed_value(json(12.9)), 12);
    EXPECT_EQ(parse_seed_value(json(-12.9)), -12);
    // Text seeds may have surrounding spaces and a sign, but "12.5" is rejected rather than
    // truncated.
    EXPECT_EQ(parse_seed_value(json("  -77 ")), -77);
    EXPECT_EQ(parse_seed_value(json("+5")), 5);
    EXPECT_EQ(parse_seed_value(json("abc")), std::nullopt);
    EXPECT_EQ(parse_seed_value(json("12.5")), std::nullopt);
    EXPECT_EQ(parse_seed_value(json(nullptr)), std::nullopt);
    EXPECT_EQ(parse_whole_number("12x"), std::nullopt);
    EXPECT_EQ(parse_whole_number(""), std::nullopt);
    EXPECT_EQ(parse_whole_number("-"), std::nullopt);
    // parse_decimal allows spaces around the number and an exponent. It rejects doubled signs, nan
    // and trailing text.
    EXPECT_EQ(parse_decimal(" 1.5 "), 1.5);
    EXPECT_EQ(parse_decimal("-2"), -2.0);
    EXPECT_EQ(parse_decimal("1e1"), 10.0);
    EXPECT_EQ(parse_decimal("--1"), std::nullopt);
    EXPECT_EQ(parse_decimal("+-1"), std::nullopt);
    EXPECT_EQ(parse_decimal("nan"), std::nullopt);
    EXPECT_EQ(parse_decimal("1.5x"), std::nullopt);
}

}  // namespace
}  // namespace qm
