// Counting the show's lifetime and celebrating round numbers.
#include "show/progress.h"

#include <utility>

#include "show/milestones.h"

namespace qm {

Progress::Progress(std::filesystem::path stats_path, std::string first_run_date)
    : stats_(std::move(stats_path)), first_run_date_(std::move(first_run_date)) {
    // Kept so that set_demonstrating can take back this start's session.
    sessions_before_start_ = stats_.sessions_count;
    stats_.count_session();
    // The level is reckoned once, here, with this start already counted.
    progression_level_ = progression_level(stats_.sessions_count, stats_.time_active);
    // Starting from the stored totals means milestones passed in earlier runs are not celebrated
    // again.
    next_keystroke_milestone_ = calc_next_milestone(stats_.total_keystrokes);
    next_click_milestone_ = calc_next_milestone(stats_.total_clicks);
    next_combo_milestone_ = calc_next_milestone(stats_.combos_triggered);
    next_time_milestone_ = calc_next_time_milestone(stats_.time_active);
}

void Progress::set_demonstrating(bool on) {
    demonstrating_ = on;
    // A start straight into demo mode is a demonstration, not one of the user's sessions; the
    // level earned at this start stays as it was reckoned.
    if (on && !first_frame_done_) stats_.sessions_count = sessions_before_start_;
}

void Progress::count_keystrokes(long long count) {
    if (demonstrating_) {
        // Demo counts saturate instead of overflowing.
        scripted_.keystrokes = saturating_add(scripted_.keystrokes, count);
    } else {
        stats_.on_keystroke(count);
    }
}

void Progress::count_click() {
    if (demonstrating_) {
        scripted_.clicks = saturating_add(scripted_.clicks, 1LL);
    } else {
        stats_.on_click();
    }
}

void Progress::count_mouse_move(double distance) {
    if (demonstrating_) {
        scripted_.mouse_distance = saturating_add(scripted_.mouse_distance, distance);
    } else {
        stats_.on_mouse_move(distance);
    }
}

void Progress::count_combo() {
    if (demonstrating_) {
        scripted_.combos = saturating_add(scripted_.combos, 1LL);
    } else {
        stats_.on_combo();
    }
}

void Progress::step_statistics(double dt) {
    // After the first frame, switching demo mode on no longer takes the session back.
    first_frame_done_ = true;
    if (demonstrating_) {
        scripted_.time_active = saturating_add(scripted_.time_active, dt);
    } else {
        stats_.tick(dt);
    }
    stats_save_timer_ += dt;
    // The timer runs in both modes but saves only the user's counters. Any surplus over 60 is
    // dropped when it resets.
    if (stats_save_timer_ >= 60.0) {
        stats_save_timer_ = 0.0;
        stats_.save();
    }
}

std::vector<std::string> Progress::check_milestones() {
    std::vector<std::string> texts;
    struct Counter {
        std::optional<long long>& next;
        long long value;
        const char* what;
    };
    // Each value adds the demo's counts to the user's, so demo progress is celebrated too.
    Counter counters[] = {
        {next_keystroke_milestone_, saturating_add(stats_.total_keystrokes, scripted_.keystrokes),
         "KEYSTROKES"},
        {next_click_milestone_, saturating_add(stats_.total_clicks, scripted_.clicks), "CLICKS"},
        {next_combo_milestone_, saturating_add(stats_.combos_triggered, scripted_.combos),
         "COMBOS"},
    };
    for (Counter& c : counters) {
        if (c.next && c.value >= *c.next) {
            texts.push_back(milestone_count_text(*c.next, c.what));
            // One text per counter per call: if next is 100 and the count jumps to 1200, only "100
            // KEYSTROKES!" appears, and next becomes 5000.
            c.next = calc_next_milestone(c.value);
        }
    }
    const double time_active = saturating_add(stats_.time_active, scripted_.time_active);
    if (next_time_milestone_ && time_active >= *next_time_milestone_) {
        texts.push_back(milestone_time_text(*next_time_milestone_));
        next_time_milestone_ = calc_next_time_milestone(time_active);
    }
    return texts;
}

void Progress::draw_rewards(Canvas& cv, const Palette& palette, const StripLayout& layout) const {
    const double W = layout.circus_width();
    const double sec = W / 7;
    if (progression_level_ >= 1) {
        // The width is split into seven sections, and 3W/7 + W/14 is W/2: 350 when W is 700.
        const double fx = sec * 3.0 + W / 14;
        cv.create_line({fx, 0, fx, 14}, {.fill = palette.gold, .width = 1});
        cv.create_polygon({fx, 2, fx + 8, 5, fx, 8}, {.fill = palette.tent_red, .outline = ""});
    }
    if (progression_level_ >= 2) {
        // The trim sits 0.45 of a section into sections starting at 0.2, 3.0 and 5.7: 65, 345 and
        // 615 when W is 700.
        for (double tx : {sec * 0.2 + sec * 0.45, sec * 3.0 + sec * 0.45, sec * 5.7 + sec * 0.45})
            cv.create_oval(tx - 3, 0, tx + 3, 6, {.fill = palette.gold, .outline = ""});
    }
    // The date only shows when one is known.
    if (progression_level_ >= 3 && !first_run_date_.empty()) {
        cv.create_text(W * 0.5, layout.gy() + 10.0, "Est. " + first_run_date_,
                       {.fill = "#8B7355", .font = Font{"", 5, false}});
    }
    // Level 4 adds nothing here; the stars come from level 5.
    if (progression_level_ >= 5) {
        for (double x : {W * 0.1, W * 0.5, W * 0.9})
            cv.create_text(x, 18, "\u2605", {.fill = palette.gold, .font = Font{"", 7, false}});
    }
}

}  // namespace qm
