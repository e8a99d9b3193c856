#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "canvas/canvas.h"
#include "scenery/theme.h"
#include "settings/stats.h"
#include "show/strip_layout.h"

namespace qm {

// The show's lifetime: the usage counters and their periodic save, the milestones they pass, the
// progression level earned by starts and hours, and the rewards that level puts on the big top.
// While demo mode performs, what it does (its keys, clicks, travel, finales and running time) is
// counted and celebrated in memory beside the user's own counters and never reaches the file; a
// run that starts in demo mode counts no session.
class Progress {
  public:
    // Loads the counters and counts this start at once; `first_run_date` is the day of the first
    // start ("YYYY-MM-DD").
    Progress(std::filesystem::path stats_path, std::string first_run_date);

    // The user's own counters, as the file keeps them.
    StatsTracker& stats() { return stats_; }
    const StatsTracker& stats() const { return stats_; }

    // Demo mode starts or ends; called before the first frame for the mode the show starts in.
    void set_demonstrating(bool on);
    bool demonstrating() const { return demonstrating_; }

    // What the show's reactions count.
    void count_keystrokes(long long count);
    void count_click();
    void count_mouse_move(double distance);
    void count_combo();

    // Active time, and the save every 60 s of frame time.
    void step_statistics(double dt);
    // The texts of milestones passed since the last call, the lowest of each counter only.
    std::vector<std::string> check_milestones();
    void draw_rewards(Canvas& cv, const Palette& palette, const StripLayout& layout) const;

    int level() const { return progression_level_; }
    const std::string& first_run_date() const { return first_run_date_; }
    double save_timer() const { return stats_save_timer_; }

  private:
    // What demo mode added this run: shown and celebrated, never stored.
    struct Scripted {
        long long keystrokes = 0, clicks = 0, combos = 0;
        double mouse_distance = 0.0, time_active = 0.0;
    };

    StatsTracker stats_;
    Scripted scripted_;
    bool demonstrating_ = false;
    bool first_frame_done_ = false;
    long long sessions_before_start_ = 0;
    double stats_save_timer_ = 0.0;
    std::optional<long long> next_keystroke_milestone_, next_click_milestone_,
        next_combo_milestone_;
    std::optional<double> next_time_milestone_;
    int progression_level_ = 0;
    std::string first_run_date_;
};

}  // namespace qm
