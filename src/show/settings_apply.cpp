// The settings window's values: what it opens with, and what "Save" does with them.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/numeric.h"
#include "base/text.h"
#include "settings/fonts.h"
#include "show/quillmarch.h"

namespace qm {

namespace {

// These are the first entries of the scale, pinned-act and monitor lists, standing for "no fixed
// choice".
constexpr std::string_view kAutoScale = "Auto (Recommended)";
constexpr std::string_view kNoPin = "None (rotate all)";
constexpr std::string_view kAutoMonitor = "Auto (primary)";

// 12345 as "12,345".
std::string grouped(long long n) {
    // Digits come from the absolute value: for 1234567, seven digits get commas before the second
    // and the fifth, giving "1,234,567", and the sign is put back in front.
    std::string digits = std::to_string(n < 0 ? -n : n), out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return n < 0 ? "-" + out : out;
}

// The pixels in a mile at 96 pixels per inch.
constexpr double kPixelsPerMile = 6082560.0;

std::array<std::string, 7> stats_values(const StatsTracker& s) {
    char miles[64];
    // At 96 pixels per inch, 12 inches per foot and 5280 feet per mile, 3041280 pixels prints as
    // "0.5000 miles".
    std::snprintf(miles, sizeof miles, "%.4f miles", s.total_mouse_distance / kPixelsPerMile);
    // Negative time counts as zero and fractions of a second are dropped; 3725 seconds shows as
    // "1h 2m".
    const long long seconds = static_cast<long long>(std::trunc(std::max(0.0, s.time_active)));
    const std::string time =
        std::to_string(seconds / 3600) + "h " + std::to_string(seconds % 3600 / 60) + "m";
    return {grouped(s.total_keystrokes),
            grouped(s.total_clicks),
            miles,
            time,
            grouped(s.combos_triggered),
            grouped(s.best_combo_streak),
            grouped(s.sessions_count)};
}

// The fixed scale nearest a stored one (the smaller on a tie), as its label.
std::string nearest_scale_label(double stored) {
    const ScaleChoice* best = &SCALE_CHOICES[0];
    for (const ScaleChoice& c : SCALE_CHOICES)
        if (std::fabs(c.scale - stored) < std::fabs(best->scale - stored)) best = &c;
    return std::to_string(round_int(best->scale * 100)) + "%";
}

}  // namespace

SettingsForm QuillMarch::settings_form() const {
    const Settings stored = store_.read();
    SettingsForm f;

    f.scale_choices = {std::string(kAutoScale)};
    for (const ScaleChoice& c : SCALE_CHOICES)
        f.scale_choices.emplace_back(c.label);
    f.scale_choice = stored.ui_scale->has_value() ? nearest_scale_label(**stored.ui_scale)
                                                  : std::string(kAutoScale);
    f.demo_mode = demo_.enabled();
    f.demo_seed = std::to_string(demo_.seed());
    f.sound_enabled = sound_->enabled;
    // The volume is truncated, not rounded: 0.756 shows as 75.
    f.sound_volume = static_cast<int>(std::trunc(sound_->volume * 100));

    const std::vector<std::string> enabled = stage_.enabled_names();
    for (std::string_view name : ALL_ACT_NAMES)
        f.acts.emplace_back(std::string(name),
                            std::find(enabled.begin(), enabled.end(), name) != enabled.end());
    // The count shown is how many acts are on stage now, not the stored setting.
    f.visible_count = std::to_string(stage_.on_stage().size());
    f.rotation_minutes = std::to_string(
        std::max(1LL, static_cast<long long>(std::trunc(stage_.rotation_interval() / 60))));
    f.pinned_choices = {std::string(kNoPin)};
    for (std::string_view name : ALL_ACT_NAMES)
        f.pinned_choices.emplace_back(act_display_name(name));
    f.pinned_choice =
        stage_.pinned() ? std::string(act_display_name(*stage_.pinned())) : std::string(kNoPin);

    for (std::string_view name : THEME_NAMES) {
        std::string label(name);
        // This turns a lowercase first letter into a capital, so "classic" becomes "Classic";
        // theme names must start lowercase for this to work.
        label[0] = static_cast<char>(label[0] - 'a' + 'A');
        f.themes.emplace_back(std::string(name), label);
    }
    const std::string theme =
        auto_seasonal_ ? std::string(get_seasonal_theme(clock_.local().month)) : *stored.theme;
    const bool known =
        std::find(THEME_NAMES.begin(), THEME_NAMES.end(), theme) != THEME_NAMES.end();
    // A stored theme outside THEME_NAMES opens the form on "classic".
    f.theme = known ? theme : "classic";
    f.auto_seasonal = auto_seasonal_;
    f.background_mode = backdrop_.mode();
    f.background_color = backdrop_.colour();
    f.gradient_top = backdrop_.gradient_top();
    f.gradient_bottom = backdrop_.gradient_bottom();
    f.edges = {"bottom", "top"};
    f.edge = layout_.at_top() ? "top" : "bottom";
    f.width_min = min_strip_width();
    f.width_max = layout_.sw();
    f.width = layout_.circus_width();
    f.full_width = layout_.circus_width() >= layout_.sw();

    f.autostart_label = platform_.system == "Windows" ? "Start with Windows" : "Start at login";
    f.autostart = host_.autostart_enabled();
    f.monitor_choices = {std::string(kAutoMonitor)};
    // Monitors are numbered from 1 after the Auto entry, so the list's position k matches monitor
    // index k, with 0 meaning the primary screen.
    for (std::size_t k = 0; const Screen& s : host_.screens())
        f.monitor_choices.push_back("Monitor " + std::to_string(++k) + " (" +
                                    std::to_string(s.geometry.width) + "x" +
                                    std::to_string(s.geometry.height) + ")");
    // A stored index beyond the screens now attached falls back to the last entry in the list.
    const long long index = std::clamp<long long>(
        *stored.monitor_index, 0, static_cast<long long>(f.monitor_choices.size()) - 1);
    f.monitor_choice = f.monitor_choices[static_cast<std::size_t>(index)];
    f.check_for_updates = check_for_updates_;

    f.stats_labels = {"Total keystrokes", "Total clicks",      "Mouse distance", "Time active",
                      "Combos triggered", "Best combo streak", "Sessions"};
    f.stats_values = stats_values(progress_->stats());
    return f;
}

std::array<std::string, 7> QuillMarch::reset_stats() {
    progress_->stats().reset();
    return stats_values(progress_->stats());
}

void QuillMarch::apply_settings_form(const SettingsForm& form) {
    // --- A. Every text read leniently; nothing changes yet. ---
    const std::optional<double> scale = parse_scale_choice(form.scale_choice);
    // The stored scale before this save, 0 when automatic, decides at the end whether a move to
    // Auto needs a restart.
    const double previous_scale = store_.read().ui_scale->value_or(0.0);
    // A seed that cannot be parsed keeps the current one.
    const long long seed = parse_whole_number(form.demo_seed).value_or(demo_.seed());
    std::vector<std::string> enabled;
    // Enabled acts follow catalogue order, not the form's order, and names the catalogue lacks are
    // dropped.
    for (std::string_view name : ALL_ACT_NAMES)
        for (const auto& [act, ticked] : form.acts)
            if (ticked && act == name) enabled.emplace_back(name);
    if (enabled.size() < 3) enabled.assign(ALL_ACT_NAMES.begin(), ALL_ACT_NAMES.end());
    // An unreadable count means 5, then the value is kept between 3 and the number enabled: "10"
    // with four acts enabled gives 4.
    const long long visible =
        std::clamp<long long>(parse_whole_number(form.visible_count).value_or(5), 3,
                              static_cast<long long>(enabled.size()));
    // An unreadable interval means 3 minutes, and no interval is shorter than one minute.
    const long long minutes = std::max(1LL, parse_whole_number(form.rotation_minutes).value_or(3));
    const auto chosen_monitor =
        std::find(form.monitor_choices.begin(), form.monitor_choices.end(), form.monitor_choice);
    // The monitor index is the entry's position in the list, so Auto, and any entry not found,
    // gives 0.
    const long long monitor = chosen_monitor == form.monitor_choices.end()
                                  ? 0
                                  : chosen_monitor - form.monitor_choices.begin();
    std::optional<std::string> pinned;
    // A pin is kept only for an act that is also enabled; otherwise nothing is pinned.
    for (std::string_view name : ALL_ACT_NAMES)
        if (act_display_name(name) == form.pinned_choice &&
            std::find(enabled.begin(), enabled.end(), name) != enabled.end())
            pinned = std::string(name);
    const double volume = std::clamp(form.sound_volume / 100.0, 0.0, 1.0);
    const std::string edge = form.edge == "top" ? "top" : "bottom";
    // The new screen decides the width's limits.
    monitor_index_ = monitor;
    const Rect screen = chosen_screen();
    // A width of 0 means the whole screen. On a 1920-pixel screen, 600 becomes 800 and 2500
    // becomes 1920.
    const int width =
        std::max(800, std::min(form.width == 0 ? screen.width : form.width, screen.width));
    // A width covering the whole screen is stored as 0.
    const int stored_width = width >= screen.width ? 0 : width;

    // --- B. One write of every key. ---
    store_.update([&](Settings& s) {
        s.deterministic_mode = form.demo_mode;
        s.deterministic_seed = seed;
        s.theme = form.theme;
        s.enabled_acts = enabled;
        s.visible_act_count = visible;
        s.rotation_interval_minutes = static_cast<double>(minutes);
        s.monitor_index = monitor;
        s.sound_enabled = form.sound_enabled;
        s.sound_volume = volume;
        s.check_for_updates = form.check_for_updates;
        s.auto_seasonal = form.auto_seasonal;
        s.pinned_act = pinned;
        s.ui_scale = scale;
        s.auto_start = form.autostart;
        s.background_mode = form.background_mode;
        s.background_color = form.background_color;
        s.background_gradient_top = form.gradient_top;
        s.background_gradient_bottom = form.gradient_bottom;
        s.edge = edge;
        s.circus_width = static_cast<long long>(stored_width);
    });

    // --- C. The running show follows, in this order. ---
    Settings background;
    background.background_mode = form.background_mode;
    background.background_color = form.background_color;
    background.background_gradient_top = form.gradient_top;
    background.background_gradient_bottom = form.gradient_bottom;
    backdrop_.configure(background);
    layout_.set_screen(screen);
    // The edge changes before the width, and only when it differs from the current one.
    if (edge != layout_.edge()) snap_to_edge(edge);
    layout_.resize_centred(width);
    last_sw_ = screen.width;
    last_sh_ = screen.height;
    apply_geometry();
    auto_seasonal_ = form.auto_seasonal;
    apply_theme(auto_seasonal_ ? get_seasonal_theme(clock_.local().month)
                               : std::string_view(form.theme));
    backdrop_.mark_dirty();
    // The pin is settled before set_roster, which then lays out the new roster.
    if (pinned) {
        stage_.pin_act(*pinned);
    } else {
        stage_.unpin_act();
    }
    stage_.set_roster(enabled, visible, static_cast<double>(minutes), layout_, rng_);
    relayout_stage();
    sound_->enabled = form.sound_enabled;
    sound_->volume = volume;
    check_for_updates_ = form.check_for_updates;
    host_.set_autostart(form.autostart);
    // The final true asks for a reset in the demo timeline.
    apply_deterministic_mode(form.demo_mode, seed, true);
    close_settings_panel();
    const double s = layout_.ui_scale();
    // With a scale of 1.5, the message rises 42 pixels above the ground in a 15-point font; the
    // font never drops below 10.
    effects_.add_text(layout_.circus_width() * 0.5, layout_.gy() - round_half_even(28 * s),
                      "Settings saved", "#AAFFAA", std::max(10.0, round_half_even(10 * s)));
    // A restart happens when a fixed scale differs from the running one by more than 0.02, or when
    // Auto replaces a stored scale. Going from Auto to Auto does not restart.
    const bool restart_needed =
        scale ? std::fabs(*scale - layout_.ui_scale()) > 0.02 : previous_scale > 0.0;
    if (restart_needed) restart();
}

}  // namespace qm
