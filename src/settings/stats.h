#pragma once

#include <filesystem>
#include <string>

namespace qm {

// Lifetime usage counters, kept in "stats.json" in the data directory.
class StatsTracker {
  public:
    explicit StatsTracker(std::filesystem::path path);  // zero, then loaded from the file

    long long total_keystrokes = 0;
    long long total_clicks = 0;
    double total_mouse_distance = 0.0;
    double time_active = 0.0;
    long long combos_triggered = 0;
    long long best_combo_streak = 0;
    long long sessions_count = 0;
    long long current_combo_streak = 0;

    const std::filesystem::path& stats_path() const { return path_; }
    void load();
    // Writes the seven stored counters in their fixed order; failures are silent.
    void save();
    void reset();

    void on_keystroke(long long count) { total_keystrokes += count; }
    void on_click() { total_clicks += 1; }
    void on_mouse_move(double distance) { total_mouse_distance += distance; }
    void on_combo();
    void tick(double elapsed) { time_active += elapsed; }

    // The file's exact text for the current counters.
    std::string format() const;

  private:
    std::filesystem::path path_;
    // The file held something the load could not take in full: keep that text aside before the
    // first save replaces it, so lifetime counters are never silently lost.
    std::string unread_original_;
    bool keep_original_ = false;
};

}  // namespace qm
