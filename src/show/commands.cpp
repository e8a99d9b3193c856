// What the desktop's controls, menus and tray ask of the show. Each command decides here, in
// standard C++, and hands the host only what windows must do.
#include <algorithm>

#include "settings/fonts.h"
#include "settings/store.h"
#include "show/quillmarch.h"

namespace qm {

void QuillMarch::pin_act(const std::string& name) {
    stage_.pin_act(name);
    store_.update([&](Settings& s) { s.pinned_act = name; });
    relayout_stage();
}

void QuillMarch::unpin_act() {
    // The act stays where it is; it simply becomes a candidate for the next rotation.
    stage_.unpin_act();
    store_.update([](Settings& s) { s.pinned_act = std::nullopt; });
}

void QuillMarch::toggle_deterministic_mode() {
    const bool next = !demo_.enabled();
    const long long seed = demo_.seed();
    store_.update([&](Settings& s) {
        s.deterministic_mode = next;
        s.deterministic_seed = seed;
    });
    apply_deterministic_mode(next, seed, true);
}

void QuillMarch::toggle_visibility() {
    visible_ = !visible_;
    host_.set_strip_visible(visible_);
}

void QuillMarch::set_display_scale(std::optional<double> scale) {
    if (scale) {
        save_ui_scale_setting(store_, *scale);
    } else {
        clear_ui_scale_setting(store_);
    }
    restart();
}

void QuillMarch::open_settings_panel() {
    host_.open_settings_window();
}

void QuillMarch::close_settings_panel() {
    host_.close_settings_window();
}

void QuillMarch::reposition_overlay() {
    layout_.reposition_overlay(chosen_screen());
    apply_geometry();
    relayout_stage();
}

void QuillMarch::move_all_to(int x, int y) {
    layout_.move_all_to(x, y);
    apply_geometry();
}

void QuillMarch::snap_to_edge(std::string_view edge) {
    layout_.snap_to_edge(edge);
    apply_geometry();
    const std::string stored(edge);
    store_.update([&](Settings& s) { s.edge = stored; });
}

int QuillMarch::min_strip_width() const {
    return std::max(800, 120 * static_cast<int>(stage_.on_stage().size()) + 160);
}

void QuillMarch::resize_strip(int width) {
    layout_.resize_centred(std::max(min_strip_width(), std::min(width, layout_.sw())));
    apply_geometry();
    relayout_stage();
}

void QuillMarch::restart() {
    restart_requested_ = true;
    quit();
}

bool QuillMarch::check_quit() {
    const bool modifier = platform_.command_key
                              ? (probes_.is_key_down(vk::LWIN) || probes_.is_key_down(vk::RWIN))
                              : probes_.is_key_down(vk::CONTROL);
    if (modifier && probes_.is_key_down(vk::SHIFT) && probes_.is_key_down(vk::key_Q)) {
        quit();
        return true;
    }
    return false;
}

void QuillMarch::quit() {
    // Each step on its own: a failure must not stop the next one.
    try {
        count_pending_input();
    } catch (...) {
    }
    save_session();
    try {
        write_test_report();
    } catch (...) {
    }
    try {
        host_.close_windows();
    } catch (...) {
    }
    if (restart_requested_) host_.request_restart();
}

// What a quit keeps: the statistics, then the strip's placement. Files only, no window system, so
// that it also serves when the display goes away under the program.
void QuillMarch::save_session() {
    try {
        progress_->stats().save();
    } catch (...) {
    }
    try {
        store_.update([&](Settings& s) {
            s.circus_width = layout_.stored_circus_width();
            s.pos_x = layout_.x_offset();
            s.edge = layout_.edge();
        });
    } catch (...) {
    }
}

// Presses made since the last frame (the quit chord's own keys among them) still count: the
// statistics and the report are written from what was really typed.
void QuillMarch::count_pending_input() {
    if (demo_.enabled()) return;
    energy_.poll(0.0);
    seen_keys_ += energy_.new_keys;
    seen_clicks_ += energy_.clicked ? 1 : 0;
    if (energy_.new_keys > 0) progress_->count_keystrokes(energy_.new_keys);
    if (energy_.clicked) progress_->count_click();
}

// End-to-end tests ask for the number of keys and clicks the show saw; never their content.
void QuillMarch::write_test_report() {
    if (launch_.test_report.empty()) return;
    const json report = {{"keys", seen_keys_}, {"clicks", seen_clicks_}};
    write_file_atomic(launch_.test_report, report.dump());
}

}  // namespace qm
