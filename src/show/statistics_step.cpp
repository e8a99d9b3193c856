// Counting the show's lifetime and celebrating round numbers.
#include "scenery/theme.h"
#include "settings/stats.h"
#include "show/milestones.h"
#include "show/quillmarch.h"

namespace qm {

void QuillMarch::frame_statistics(double dt) {
    stats->tick(dt);
    _stats_save_timer += dt;
    if (_stats_save_timer >= 60.0) {
        _stats_save_timer = 0.0;
        stats->save();
    }
}

// Only the lowest milestone passed since the last frame is celebrated; the next one is the one
// above the counter.
void QuillMarch::check_milestones() {
    auto celebrate = [&](const std::string& text) {
        particles.confetti(_circus_width * 0.5, gy * 0.4, 30);
        floaters.emplace_back(_circus_width * 0.5, gy * 0.35, text, THEME.gold, scaled_size(14));
    };
    struct Counter {
        std::optional<long long>& next;
        long long value;
        const char* what;
    };
    Counter counters[] = {
        {_next_keystroke_milestone, stats->total_keystrokes, "KEYSTROKES"},
        {_next_click_milestone, stats->total_clicks, "CLICKS"},
        {_next_combo_milestone, stats->combos_triggered, "COMBOS"},
    };
    for (Counter& c : counters) {
        if (c.next && c.value >= *c.next) {
            celebrate(milestone_count_text(*c.next, c.what));
            c.next = _calc_next_milestone(c.value);
        }
    }
    if (_next_time_milestone && stats->time_active >= *_next_time_milestone) {
        celebrate(milestone_time_text(*_next_time_milestone));
        _next_time_milestone = _calc_next_time_milestone(stats->time_active);
    }
}

}  // namespace qm
