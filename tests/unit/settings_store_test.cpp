/*
 * Checks the settings layer from the file outward. format_settings must produce one exact byte
 * layout. SettingsStore must merge an update into whatever map the file already holds, read
 * anything unusable as an empty object, set an unreadable file aside and fail without throwing.
 * Two small helpers, env_bool and clamp, must map their inputs as tabled. Each store test gets its
 * own TempHome, so files never carry over between cases.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/numeric.h"
#include "fakes.h"
#include "settings/settings_store.h"
#include "settings/store.h"

namespace qm {
namespace {

using test::ScopedEnv;
using test::TempHome;

// One table row; the name is streamed into the failure message so a mismatch shows which layout
// rule broke.
struct FormatCase {
    const char* name;
    json map;
    const char* text;
};

TEST(SettingsFormat, WritesTheExactLayout) {
    const FormatCase cases[] = {
        {"empty map", json::object(), "{}"},
        {"sorted keys and indent", json{{"posX", 12}, {"edge", "top"}, {"autoSeasonal", true}},
         "{\n  \"autoSeasonal\": true,\n  \"edge\": \"top\",\n  \"posX\": 12\n}"},
        {"floats keep a fraction", json{{"uiScale", 1.0}, {"soundVolume", 0.5}, {"a", 1.25}},
         "{\n  \"a\": 1.25,\n  \"soundVolume\": 0.5,\n  \"uiScale\": 1.0\n}"},
        {"lists one element per line", json{{"enabledActs", {"cannon", "trapeze"}}},
         "{\n  \"enabledActs\": [\n    \"cannon\",\n    \"trapeze\"\n  ]\n}"},
        {"non-ASCII as escapes, astral as a pair",
         json{{"theme", "caf\xc3\xa9"}, {"x", "\xf0\x9f\x8e\xaa"}},
         "{\n  \"theme\": \"caf\\u00e9\",\n  \"x\": \"\\ud83c\\udfaa\"\n}"},
        {"nested empty containers", json{{"a", json::array()}, {"b", json::object()}},
         "{\n  \"a\": [],\n  \"b\": {}\n}"},
    };
    // Compared as whole strings, so any change to spacing, key order or escaping fails here, and
    // 1.0 must print as 1.0 rather than 1.
    for (const auto& c : cases)
        EXPECT_EQ(format_settings(c.map), c.text) << c.name;
}

TEST(SettingsStore, RoundTripsThroughTheFileAndKeepsUnknownKeys) {
    TempHome home;
    SettingsStore store(home.data_dir());
    home.write_settings("{\"myOwnKey\": [1, 2], \"edge\": \"top\"}");
    // update reads the existing map, applies the lambda to typed Settings and writes the result
    // back, so only posX is added while edge and the unknown myOwnKey survive in sorted key order.
    EXPECT_TRUE(store.update([](Settings& s) { s.pos_x = 40; }));
    EXPECT_EQ(home.read_settings(),
              "{\n  \"edge\": \"top\",\n  \"myOwnKey\": [\n    1,\n    2\n  ],\n  \"posX\": 40\n}");
    // Nothing but the file itself is left in the folder.
    int entries = 0;
    // Counting entries catches any temporary or backup file a write might leave beside the
    // settings file.
    for (auto& e : std::filesystem::directory_iterator(home.data_dir()))
        (void)e, ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(SettingsStore, UnusableFilesReadAsAnEmptyMap) {
    const std::pair<const char*, std::string> cases[] = {
        {"not JSON", "circusWidth = 5"},
        {"a list", "[1, 2, 3]"},
        {"a number", "42"},
        {"bad UTF-8 in a string", "{\"theme\": \"\xff\xfe\"}"},
        {"truncated", "{\"edge\": \"to"},
        {"empty file", ""},
    };
    for (const auto& [name, text] : cases) {
        TempHome home;
        home.write_settings(text);
        EXPECT_EQ(SettingsStore(home.data_dir()).read_map(), json::object()) << name;
    }
    TempHome none;  // no data directory at all
    EXPECT_EQ(SettingsStore(none.data_dir()).read_map(), json::object());
}

TEST(SettingsStore, AnUnreadableFileIsKeptAsideBeforeItIsReplaced) {
    TempHome home;
    home.write_settings("{\"edge\": \"top\",, oops");
    SettingsStore(home.data_dir()).update([](Settings& s) { s.first_run_date = "2026-12-16"; });
    // The unreadable content contributes nothing, so the new file holds only the field the update
    // set.
    EXPECT_EQ(home.read_settings(), "{\n  \"firstRunDate\": \"2026-12-16\"\n}");
    // The original bytes must survive unchanged under the .unreadable suffix.
    std::ifstream kept(home.data_dir() / "settings.json.unreadable");
    std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "{\"edge\": \"top\",, oops");
}

TEST(SettingsStore, FirstWriteCreatesTheDirectoryAndFailuresAreSilent) {
    TempHome home;
    EXPECT_TRUE(SettingsStore(home.data_dir()).update([](Settings& s) { s.edge = "top"; }));
    EXPECT_EQ(home.read_settings(), "{\n  \"edge\": \"top\"\n}");

    // A file where the data directory should be: the write fails quietly.
    TempHome blocked;
    std::ofstream(blocked.path / ".quillmarch") << "in the way";
    SettingsStore store(blocked.data_dir());
    // update reports the failure through its return value instead of throwing, and read_map still
    // answers with an empty object.
    EXPECT_FALSE(store.update([](Settings& s) { s.edge = "top"; }));
    EXPECT_EQ(store.read_map(), json::object());
}

TEST(EnvBool, ReadsTheUsualWordsAndNothingElse) {
    // Matching ignores case and surrounding spaces; anything outside the yes and no words,
    // including "2" and the empty string, gives nullopt.
    const std::pair<const char*, std::optional<bool>> cases[] = {
        {" Yes ", true},     {"1", true},        {"TRUE", true},          {"on", true},
        {"0", false},        {"false", false},   {"No", false},           {" off", false},
        {"2", std::nullopt}, {"", std::nullopt}, {"maybe", std::nullopt},
    };
    for (const auto& [value, expected] : cases) {
        ScopedEnv env("QM_TEST_BOOL", value);
        EXPECT_EQ(env_bool("QM_TEST_BOOL"), expected) << '"' << value << '"';
    }
    // A null value unsets the variable, which must read the same as an unrecognised word.
    ScopedEnv unset("QM_TEST_BOOL", nullptr);
    EXPECT_EQ(env_bool("QM_TEST_BOOL"), std::nullopt);
}

TEST(Clamp, LimitsAndAppliesTheLowBoundLast) {
    EXPECT_EQ(clamp(5, 1, 3), 3);
    EXPECT_EQ(clamp(-1, 1, 3), 1);
    EXPECT_EQ(clamp(2, 1, 3), 2);
    // The upper bound comes first and then the lower: min(2, 3) is 2, then max(2, 5) is 5.
    EXPECT_EQ(clamp(2, 5, 3), 5);  // low above high: the low bound wins
}

}  // namespace
}  // namespace qm
