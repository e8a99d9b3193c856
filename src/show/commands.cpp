// What the desktop's controls, menus and tray ask of the show. Each command decides here, in
// standard C++, and hands the host only what windows must do.
#include <algorithm>

#include "settings/fonts.h"
#include "settings/store.h"
#include "show/fullscreen.h"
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
    host_.set_strip_visible(visible_ && !covered_);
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
    update_fullscreen_hiding();
}

void QuillMarch::active_window_changed(const ActiveWindow& window) {
    active_window_ = window;
    update_fullscreen_hiding();
}

// Separate from the user's own Hide: a strip the user hid stays hidden when the full-screen
// window goes, and one the user shows while covered comes back when it goes.
void QuillMarch::update_fullscreen_hiding() {
    const bool covered = hide_in_fullscreen_ && covers_screen(active_window_, chosen_screen());
    if (covered == covered_) return;
    covered_ = covered;
    host_.set_strip_visible(visible_ && !covered_);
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

void QuillMarch::begin_drag(int px, int py) {
    drag_ = Grip{px, py, layout_.x_offset(), layout_.y_pos(), 0};
}

void QuillMarch::drag_to(int px, int py) {
    if (!drag_) return;
    const int x = drag_->x + px - drag_->px;
    const int right = layout_.sw() - layout_.circus_width();
    move_all_to(std::max(0, std::min(x, right)), drag_->y + py - drag_->py);
}

void QuillMarch::end_drag() {
    if (!drag_) return;
    drag_.reset();
    const bool upper = layout_.y_pos() + layout_.strip_height() / 2 < layout_.sh() / 2;
    snap_to_edge(upper ? "top" : "bottom");
    const int x = layout_.x_offset();
    store_.update([x](Settings& s) { s.pos_x = x; });
}

void QuillMarch::begin_resize(int px) {
    resize_ = Grip{px, 0, 0, 0, layout_.circus_width()};
}

void QuillMarch::resize_to(int px) {
    if (!resize_) return;
    const int wider = resize_->width + 2 * (resize_->px - px);
    // The least width wins over a screen narrower than it.
    layout_.resize_centred(std::max(min_strip_width(), std::min(wider, layout_.sw())));
    apply_geometry();
}

void QuillMarch::end_resize() {
    if (!resize_) return;
    resize_.reset();
    relayout_stage();
}

void QuillMarch::toggle_magnifier() {
    if (magnifier_.active()) {
        magnifier_.set_active(false);
        host_.hide_magnifier();
        return;
    }
    magnifier_.set_active(true);
    magnifier_.draw({});
    host_.show_magnifier(0, 0, magnifier_.canvas());
}

void QuillMarch::update_magnifier() {
    if (!magnifier_.active()) return;
    try {
        const auto [mx, my] = probes_.get_cursor_pos();
        const auto [x, y] = Magnifier::lens_position(mx, my, layout_.screen());
        const int half = Magnifier::kRegion / 2;
        magnifier_.draw(
            host_.capture_screen(mx - half, my - half, Magnifier::kRegion, Magnifier::kRegion));
        host_.show_magnifier(x, y, magnifier_.canvas());
    } catch (...) {
        // A lost picture costs one frame of the lens, nothing else.
    }
}

std::vector<MenuEntry> QuillMarch::control_menu() const {
    return qm::control_menu(layout_.ui_scale(), *store_.read().ui_scale, demo_.enabled());
}

std::vector<MenuEntry> QuillMarch::tray_menu() const {
    return qm::tray_menu(visible_, stage_.enabled_names(), stage_.pinned());
}

void QuillMarch::run(const MenuCommand& command) {
    using K = MenuCommand::Kind;
    switch (command.kind) {
        case K::OpenSettings:
            open_settings_panel();
            break;
        case K::ExportDiagnostics:
            export_diagnostics();
            break;
        case K::SetScale:
            set_display_scale(command.scale);
            break;
        case K::AutoScale:
            set_display_scale(std::nullopt);
            break;
        case K::ToggleDemo:
            toggle_deterministic_mode();
            break;
        case K::ToggleVisibility:
            toggle_visibility();
            break;
        case K::PinAct:
            pin_act(command.act);
            break;
        case K::Unpin:
            unpin_act();
            break;
        case K::Quit:
            quit();
            break;
    }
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
        magnifier_.set_active(false);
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
