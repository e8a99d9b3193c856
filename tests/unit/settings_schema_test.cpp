/*
 * Checks how raw JSON settings become typed values and how they are written back. The schema table
 * is checked for its size and key order. settings_from reads a JSON object through per-key readers
 * that fall back to defaults and apply clamps. parse_seed_value and the text number parsers cover
 * the string and number forms these readers accept. SettingsStore::update writes only the keys a
 * change assigns and keeps everything else in the file as it was.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "base/text.h"
#include "fakes.h"
#include "settings/settings_schema.h"
#include "settings/settings_store.h"

namespace qm {
namespace {

using test::TempHome;

// Sorted keys with no equal neighbours means each key appears only once.
TEST(SettingsSchema, EveryKeyOnceAlphabetically) {
    const auto rows = settings_schema();
    EXPECT_EQ(rows.size(), 23u);
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(),
                               [](const auto& a, const auto& b) { return a.key < b.key; }));
    EXPECT_EQ(std::adjacent_find(rows.begin(), rows.end(),
                                 [](const auto& a, const auto& b) { return a.key == b.key; }),
              rows.end());
}

// An empty object gives every default, and the optional keys posX, pinnedAct and uiScale stay
// empty.
TEST(SettingsSchema, DefaultsWhenAbsent) {
    const Settings s = settings_from(json::object());
    EXPECT_FALSE(*s.auto_seasonal);
    EXPECT_TRUE(*s.check_for_updates);
    EXPECT_EQ(*s.circus_width, 0);
    EXPECT_EQ(*s.deterministic_seed, 424242);
    EXPECT_EQ(*s.rotation_interval_minutes, 3);
    EXPECT_EQ(*s.visible_act_count, 5);
    EXPECT_EQ(*s.sound_volume, 0.5);
    EXPECT_EQ(*s.background_mode, "transparent");
    EXPECT_EQ(*s.background_color, "#1A0A04");
    EXPECT_EQ(*s.edge, "bottom");
    EXPECT_EQ(*s.theme, "classic");
    EXPECT_EQ(s.enabled_acts->size(), 7u);
    EXPECT_FALSE(s.pos_x->has_value());
    EXPECT_FALSE(s.pinned_act->has_value());
    EXPECT_FALSE(s.ui_scale->has_value());
    EXPECT_EQ(*s.first_run_date, "");
}

// Whatever a hand edit leaves in the file, the program starts: a value it cannot take reads as
// the key's default, and the clamps that belong to a key apply where it is read.
TEST(SettingsSchema, LenientReadersAndClamps) {
    // Each key's reader accepts only its own type: a string for a boolean or a width reads as the
    // default. deterministicMode alone also accepts yes-like text. A five-digit colour is
    // rejected, while a lowercase six-digit one is kept.
    const Settings s = settings_from(json::parse(R"({
        "autoSeasonal": "yes", "circusWidth": "1500", "posX": [3], "soundVolume": "loud",
        "edge": 7, "enabledActs": 5, "theme": null, "backgroundColor": "red",
        "backgroundGradientTop": "#12345", "backgroundGradientBottom": "#abcdef",
        "visibleActCount": 4.9, "monitorIndex": true, "pinnedAct": {"a": 1},
        "deterministicMode": " Yes ", "deterministicSeed": "abc", "uiScale": "1.25",
        "rotationIntervalMinutes": 0, "checkForUpdates": 0
    })"));
    EXPECT_FALSE(*s.auto_seasonal);
    EXPECT_EQ(*s.circus_width, 0);
    EXPECT_FALSE(s.pos_x->has_value());
    EXPECT_EQ(*s.sound_volume, 0.5);
    EXPECT_EQ(*s.edge, "bottom");
    EXPECT_EQ(s.enabled_acts->size(), 7u);
    EXPECT_EQ(*s.theme, "classic");
    EXPECT_EQ(*s.background_color, "#1A0A04");
    EXPECT_EQ(*s.background_gradient_top, "#2A1A0A");
    EXPECT_EQ(*s.background_gradient_bottom, "#abcdef");
    EXPECT_EQ(*s.visible_act_count, 4);  // a number, truncated
    EXPECT_EQ(*s.monitor_index, 0);
    EXPECT_FALSE(s.pinned_act->has_value());
    EXPECT_TRUE(*s.deterministic_mode);  // any text that reads as yes
    EXPECT_EQ(*s.deterministic_seed, 424242);
    EXPECT_FALSE(s.ui_scale->has_value());       // only a number counts
    EXPECT_EQ(*s.rotation_interval_minutes, 1);  // at least a minute
    EXPECT_TRUE(*s.check_for_updates);

    // Volume is clamped to 0..1. The visible count is raised to 3 but not capped here, so 9 stays
    // 9. A uiScale of 0 is dropped, and true reads as 1.0.
    const struct {
        const char* text;
        double volume;
        long long visible;
        std::optional<double> scale;
    } cases[] = {
        {R"({"soundVolume": 3, "visibleActCount": 1, "uiScale": 0})", 1.0, 3, std::nullopt},
        {R"({"soundVolume": -1, "visibleActCount": 9, "uiScale": true})", 0.0, 9, 1.0},
        {R"({"soundVolume": 0.25, "visibleActCount": 6, "uiScale": 1.6})", 0.25, 6, 1.6},
    };
    for (const auto& c : cases) {
        const Settings t = settings_from(json::parse(c.text));
        EXPECT_EQ(*t.sound_volume, c.volume) << c.text;
        EXPECT_EQ(*t.visible_act_count, c.visible) << c.text;
        EXPECT_EQ(*t.ui_scale, c.scale) << c.text;
    }
}

TEST(SettingsSchema, NameListsDropWhatIsNotText) {
    // Entries that are not strings are dropped. An unknown name such as "x" is kept, because names
    // are not checked against the acts here.
    const Settings s = settings_from(json::parse(R"({"enabledActs": ["cannon", 3, null, "x"]})"));
    EXPECT_EQ(*s.enabled_acts, (std::vector<std::string>{"cannon", "x"}));
}

// Numbers truncate toward zero. Strings are trimmed and may carry one sign, true counts as 1, and
// a decimal string is refused.
TEST(SettingsSchema, SeedParsing) {
    EXPECT_EQ(parse_seed_value(json(12.9)), 12);
    EXPECT_EQ(parse_seed_value(json(-12.9)), -12);
    EXPECT_EQ(parse_seed_value(json("  -77 ")), -77);
    EXPECT_EQ(parse_seed_value(json("+5")), 5);
    EXPECT_EQ(parse_seed_value(json(true)), 1);
    EXPECT_EQ(parse_seed_value(json("abc")), std::nullopt);
    EXPECT_EQ(parse_seed_value(json("12.5")), std::nullopt);
    EXPECT_EQ(parse_seed_value(json(nullptr)), std::nullopt);
}

// A write stores the keys it assigns, in their declared JSON types, and nothing else: unknown
// keys and hand-written values of untouched keys stay as they are, and a change that assigns
// nothing writes nothing.
TEST(SettingsStore, UpdatesWriteOnlyTheAssignedKeys) {
    TempHome home;
    SettingsStore store(home.data_dir());
    home.write_settings(R"({"circusWidth": "wide", "mine": {"a": [1]}, "pinnedAct": "cannon"})");
    // An update that assigns nothing returns false and leaves the hand-written text exactly as it
    // was.
    EXPECT_FALSE(store.update([](Settings&) {}));
    EXPECT_EQ(home.read_settings(),
              R"({"circusWidth": "wide", "mine": {"a": [1]}, "pinnedAct": "cannon"})");

    // An assigned key is stored even when its value is the default, and assigning no pin removes
    // pinnedAct. The untouched circusWidth keeps its invalid "wide", and "mine" keeps its nested
    // value.
    store.update([](Settings& s) {
        s.edge = "bottom";  // the default, stored all the same because it was assigned
        s.ui_scale = 1.0;
        s.rotation_interval_minutes = 3.0;
        s.pinned_act = std::nullopt;
    });
    // The rewritten file is sorted and indented by two spaces; rotationIntervalMinutes is written
    // as 3 and uiScale as 1.0.
    EXPECT_EQ(home.read_settings(),
              "{\n  \"circusWidth\": \"wide\",\n  \"edge\": \"bottom\",\n  \"mine\": {\n"
              "    \"a\": [\n      1\n    ]\n  },\n  \"rotationIntervalMinutes\": 3,\n"
              "  \"uiScale\": 1.0\n}");
}

// Both parsers trim spaces and reject trailing text. A lone sign, a doubled sign and "nan" are
// refused, while an exponent is accepted.
TEST(TextNumbers, WholeAndDecimal) {
    EXPECT_EQ(parse_whole_number("12x"), std::nullopt);
    EXPECT_EQ(parse_whole_number(""), std::nullopt);
    EXPECT_EQ(parse_whole_number("-"), std::nullopt);
    EXPECT_EQ(parse_whole_number(" -7 "), -7);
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
