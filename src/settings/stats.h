#pragma once

#include <filesystem>
#include <limits>
#include <string>

#include "settings/data_file.h"
#include "settings/file_system.h"

namespace qm {

// Counters stop at the largest 64-bit value instead of wrapping to negative ones.
inline long long saturating_add(long long total, long long more) {
    constexpr long long top = std::numeric_limits<long long>::max();
    if (more <= 0) return total;
    return total > top - more ? top : total + more;
}
// The two floating-point counters stay finite.
double saturating_add(double total, double more);

// Lifetime usage counters, kept in "stats.json" in the data directory. A file that is there but
// cannot be loaded in full is set aside at once (what did load stays); one that cannot be read or
// set aside is left alone for the run, and the counters then live in memory only.
class StatsTracker {
  public:
    // Zero, then loaded from the file; temporary files a crash left beside it are removed.
    explicit StatsTracker(std::filesystem::path path, FileSystem& fs = system_file_system());

    long long total_keystrokes = 0;
    long long total_clicks = 0;
    double total_mouse_distance = 0.0;
    double time_active = 0.0;
    long long combos_triggered = 0;
    long long best_combo_streak = 0;
    long long sessions_count = 0;
    long long current_combo_streak = 0;

    const std::filesystem::path& stats_path() const { return file_.path(); }
    void load();
    // Writes the seven stored counters in their fixed order when they differ from what the file
    // holds; failures are silent.
    void save();
    // Every counter to zero, written at once.
    void reset();
    // Whether the file is left alone this run.
    bool left_alone() const { return file_.left_alone(); }

    void on_keystroke(long long count) {
        total_keystrokes = saturating_add(total_keystrokes, count);
    }
    void on_click() { total_clicks = saturating_add(total_clicks, 1LL); }
    void on_mouse_move(double distance) {
        total_mouse_distance = saturating_add(total_mouse_distance, distance);
    }
    void on_combo();
    void tick(double elapsed) { time_active = saturating_add(time_active, elapsed); }
    void count_session() { sessions_count = saturating_add(sessions_count, 1LL); }

    // The file's exact text for the current counters.
    std::string format() const;

  private:
    DataFile file_;
    // The text of what the file holds now, as far as this run knows: nothing to save while the
    // counters still format to it.
    std::string on_disk_;
};

}  // namespace qm
