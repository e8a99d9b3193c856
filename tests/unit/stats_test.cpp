/*
 * Checks how StatsTracker keeps its counters in stats.json under a temporary home. It covers the
 * seven keys it writes and their layout, how each stored value is converted on load and where
 * loading stops, and how a file that could not be loaded is copied aside before the first save. It
 * also covers when a save or reset leaves the file untouched. The two helpers read and write the
 * file directly, so each test stores a text, builds a tracker on it and compares the bytes
 * afterwards. One test uses a file system whose read or move-aside step fails.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "fakes.h"
#include "recording_file_system.h"
#include "settings/stats.h"
#include "settings/store.h"

namespace qm {
namespace {

using test::TempHome;

std::string stats_text(const TempHome& home) {
    return read_file(home.data_dir() / "stats.json").value_or("<none>");
}

// Creates the data folder first, since a fresh temporary home may lack it; binary mode keeps the
// text byte for byte.
void write_stats(const TempHome& home, const std::string& text) {
    std::filesystem::create_directories(home.data_dir());
    std::ofstream(home.data_dir() / "stats.json", std::ios::binary) << text;
}

TEST(Stats, SavesTheSevenKeysInTheirOrderWithFloatsAsFloats) {
    TempHome home;
    StatsTracker s(home.stats());
    s.on_keystroke(3);
    s.on_click();
    s.on_mouse_move(12.5);
    s.tick(2.0);
    s.on_combo();
    s.sessions_count = 4;
    s.save();
    // Whole floats keep a decimal point (2.0), and one combo makes the best streak 1.
    EXPECT_EQ(
        stats_text(home),
        "{\n  \"total_keystrokes\": 3,\n  \"total_clicks\": 1,\n"
        "  \"total_mouse_distance\": 12.5,\n  \"time_active\": 2.0,\n"
        "  \"combos_triggered\": 1,\n  \"best_combo_streak\": 1,\n  \"sessions_count\": 4\n}");
}

TEST(Stats, ResetWritesZerosEverywhere) {
    TempHome home;
    write_stats(home, R"({"total_keystrokes": 9, "time_active": 99.5, "sessions_count": 7})");
    StatsTracker s(home.stats());
    // Reset writes the zeros out even over an existing file.
    s.reset();
    EXPECT_EQ(
        stats_text(home),
        "{\n  \"total_keystrokes\": 0,\n  \"total_clicks\": 0,\n"
        "  \"total_mouse_distance\": 0.0,\n  \"time_active\": 0.0,\n"
        "  \"combos_triggered\": 0,\n  \"best_combo_streak\": 0,\n  \"sessions_count\": 0\n}");
}

struct LoadCase {
    const char* name;
    const char* text;
    long long keys, clicks;
    double time;
    long long sessions;
};

TEST(Stats, LoadConvertsAndStopsAtTheFirstBadValue) {
    // Loading stops at the first value it cannot convert. With a null clicks value, the keystrokes
    // before it are kept and time_active after it is not. A number is truncated (12.7 to 12), and
    // numeric text is read. Text such as "4.5" for a whole counter stops the load.
    const LoadCase cases[] = {
        {"fraction truncated", R"({"total_clicks": 12.7, "sessions_count": 2})", 0, 12, 0, 2},
        {"null stops the load",
         R"({"total_keystrokes": 5, "total_clicks": null, "time_active": 9})", 5, 0, 0, 0},
        {"numeric text accepted",
         R"({"total_keystrokes": "41", "time_active": "3.5", "sessions_count": 1})", 41, 0, 3.5, 1},
        {"text that is not whole stops", R"({"total_keystrokes": "4.5", "total_clicks": 2})", 0, 0,
         0, 0},
        {"absent keys are zero", R"({"sessions_count": 8})", 0, 0, 0, 8},
        {"a list file", "[1, 2]", 0, 0, 0, 0},
        {"not JSON", "total_clicks=4", 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        TempHome home;
        write_stats(home, c.text);
        StatsTracker s(home.stats());
        EXPECT_EQ(s.total_keystrokes, c.keys) << c.name;
        EXPECT_EQ(s.total_clicks, c.clicks) << c.name;
        EXPECT_DOUBLE_EQ(s.time_active, c.time) << c.name;
        EXPECT_EQ(s.sessions_count, c.sessions) << c.name;
    }
}

TEST(Stats, WhatCouldNotBeLoadedIsKeptAsideBeforeTheFirstSave) {
    TempHome home;
    const std::string original =
        R"({"total_keystrokes": 5, "total_clicks": null, "time_active": 90000.5})";
    write_stats(home, original);
    StatsTracker s(home.stats());
    // The first save copies the unloadable text to stats.json.unreadable before writing, and it
    // still writes the part that did load.
    s.save();
    EXPECT_EQ(read_file(home.data_dir() / "stats.json.unreadable"), original);
    EXPECT_NE(stats_text(home).find("\"total_keystrokes\": 5"), std::string::npos);

    TempHome clean;
    write_stats(clean, R"({"total_keystrokes": 5})");
    StatsTracker t(home.stats());
    t.save();
    EXPECT_FALSE(std::filesystem::exists(clean.data_dir() / "stats.json.unreadable"));
}

TEST(Stats, BestStreakGrowsOnlyWithinOneRun) {
    TempHome home;
    write_stats(home, R"({"best_combo_streak": 2})");
    StatsTracker s(home.stats());
    // Two combos make a current streak of 2, which only ties the stored best; the third combo
    // beats it.
    s.on_combo();
    s.on_combo();
    EXPECT_EQ(s.best_combo_streak, 2);
    s.on_combo();
    EXPECT_EQ(s.best_combo_streak, 3);
    s.save();
    // A new tracker loads the best of 3 but starts its current streak over.
    StatsTracker next(home.stats());
    next.on_combo();
    EXPECT_EQ(next.best_combo_streak, 3);
    EXPECT_EQ(next.current_combo_streak, 1);
}

TEST(Stats, AFailedSaveLeavesTheFileAndCountersAlone) {
    TempHome home;
    // A plain file named .quillmarch stands where the data folder must be made, so the save cannot
    // write.
    std::ofstream(home.path / ".quillmarch") << "a file where the folder should be";
    StatsTracker s(home.stats());
    s.on_click();
    s.save();
    EXPECT_EQ(s.total_clicks, 1);
}

TEST(Stats, CountersStoredAtTheLargestValueStayThere) {
    TempHome home;
    // This is the largest signed 64-bit value, and adding to it must leave it there. Two 1e308
    // moves, whose sum would overflow to infinity, leave the distance at 1e308.
    const std::string top = "9223372036854775807";
    write_stats(home, "{\"total_keystrokes\": " + top + ", \"total_clicks\": " + top +
                          ", \"combos_triggered\": " + top + ", \"sessions_count\": " + top + "}");
    StatsTracker s(home.stats());
    s.on_keystroke(5);
    s.on_click();
    s.on_combo();
    s.count_session();
    s.on_mouse_move(1e308);
    s.on_mouse_move(1e308);  // the floating-point counters stay finite
    s.save();
    const std::string text = stats_text(home);
    EXPECT_NE(text.find("\"total_keystrokes\": " + top + ","), std::string::npos) << text;
    EXPECT_NE(text.find("\"total_clicks\": " + top + ","), std::string::npos) << text;
    EXPECT_NE(text.find("\"combos_triggered\": " + top + ","), std::string::npos) << text;
    EXPECT_NE(text.find("\"sessions_count\": " + top + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\"total_mouse_distance\": 1e+308,"), std::string::npos) << text;
}

TEST(Stats, WhatCannotBeReadOrKeptAsideIsNeverReplaced) {
    const char* original = R"({"total_clicks": 40, "sessions_count": 3})";
    // The cases are a read failure on a valid file and a move-aside failure on a list file, which
    // must be kept aside before any save. Both leave the tracker hands-off: save and reset change
    // nothing, and a notice goes to standard output.
    for (const char* failing : {"read", "move_aside"}) {
        SCOPED_TRACE(failing);
        TempHome home;
        write_stats(home, failing == std::string("read") ? original : "[40, 3]");
        const std::string before = stats_text(home);
        test::RecordingFileSystem files;
        files.failing = {failing};
        testing::internal::CaptureStdout();
        StatsTracker s(home.stats(), files);
        s.on_click();
        s.save();
        s.reset();
        const std::string output = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(s.left_alone());
        EXPECT_EQ(stats_text(home), before);
        EXPECT_FALSE(std::filesystem::exists(home.data_dir() / "stats.json.unreadable"));
        EXPECT_NE(output.find("stats.json is left untouched this run"), std::string::npos)
            << output;
    }
}

TEST(Stats, NothingIsWrittenWhileTheCountersAreWhatTheFileHolds) {
    TempHome home;
    StatsTracker fresh(home.stats());
    fresh.save();  // zero counters and no file: no file
    EXPECT_FALSE(std::filesystem::exists(home.stats()));

    write_stats(home, R"({"total_clicks":4})");  // not the program's layout: kept as typed
    StatsTracker loaded(home.stats());
    loaded.save();
    EXPECT_EQ(stats_text(home), R"({"total_clicks":4})");
    // One more click makes the counters differ from the file, so the save rewrites it in the
    // program's own layout.
    loaded.on_click();
    loaded.save();
    EXPECT_NE(stats_text(home).find("\"total_clicks\": 5,"), std::string::npos);
}

}  // namespace
}  // namespace qm
