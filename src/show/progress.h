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
class Progress {
  public:
    // Loads the counters and counts this start at once; `first_run_date` is the day of the first
    // start ("YYYY-MM-DD").
    Progress(std::filesystem::path stats_path, std::string first_run_date);

    StatsTracker& stats() { return stats_; }
    const StatsTracker& stats() const { return stats_; }

    // Active time, and the save every 60 s of frame time.
    void step_statistics(double dt);
    // The texts of milestones passed since the last call, the lowest of each counter only.
    std::vector<std::string> check_milestones();
    void draw_rewards(Canvas& cv, const Palette& palette, const StripLayout& layout) const;

    int level() const { return progression_level_; }
    const std::string& first_run_date() const { return first_run_date_; }
    double save_timer() const { return stats_save_timer_; }

  private:
    StatsTracker stats_;
    double stats_save_timer_ = 0.0;
    std::optional<long long> next_keystroke_milestone_, next_click_milestone_,
        next_combo_milestone_;
    std::optional<double> next_time_milestone_;
    int progression_level_ = 0;
    std::string first_run_date_;
};

}  // namespace qm
