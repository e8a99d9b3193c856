// Building the show: the order matters, because later steps read what earlier ones set and every
// chance is drawn from the one generator in a fixed order.
#include "show/quillmarch.h"

#include <algorithm>
#include <cstdint>

#include "base/color.h"
#include "base/numeric.h"

namespace qm {

QuillMarch::QuillMarch(ShowEnvironment env)
    : probes_(env.probes),
      clock_(env.clock),
      host_(env.host),
      store_(env.store),
      player_(env.player),
      platform_(env.platform),
      launch_(std::move(env.launch)),
      palette_(theme_palette("classic")),
      layout_(env.ui_scale, env.platform.base_taskbar_height),
      energy_(env.probes),
      effects_(rng_, palette_),
      stage_(std::move(env.act_factory)) {
    const Settings settings = store_.read();

    monitor_index_ = *settings.monitor_index;
    const Rect screen = chosen_screen();
    layout_.place(settings, screen);
    last_sw_ = screen.width;
    last_sh_ = screen.height;
    // The canvas's background is the key colour; the desktop keys it out or leaves it
    // see-through, whichever the platform can do.
    cv_.background = parse_color(platform_.canvas_background);
    apply_geometry();

    const LocalDateTime today = clock_.local();
    auto_seasonal_ = *settings.auto_seasonal;
    apply_theme(auto_seasonal_ ? get_seasonal_theme(today.month)
                               : std::string_view(*settings.theme));

    last_t_ = now_ = clock_.now();

    // A demo start replays the whole show, the sky's first positions included: seed before
    // anything is drawn (demo mode seeds again, as always, once it is applied below).
    const DemoChoice demo = demo_choice(settings, launch_);
    if (demo.enabled) rng_.seed(static_cast<std::uint64_t>(demo.seed));
    sky_.make(layout_, today.month, rng_);
    ambient_.start_ringmaster(layout_, rng_);

    sound_.emplace(player_, rng_);
    sound_->enabled = *settings.sound_enabled;
    sound_->volume = *settings.sound_volume;

    // First start: remember the day, for the rewards that count from it.
    std::string first_run_date = *settings.first_run_date;
    if (first_run_date.empty()) {
        first_run_date = today.date_text();
        store_.update([&](Settings& s) { s.first_run_date = first_run_date; });
    }
    // Lifetime counters: this start counts at once; rewards and milestones follow from them.
    progress_.emplace(store_.data_dir() / "stats.json", first_run_date);

    ambient_.start_surprises(*settings.has_seen_tutorial, rng_);
    apply_deterministic_mode(demo.enabled, demo.seed, true);

    backdrop_.configure(settings);
    // After demo mode has seeded the generator: the juggler and the audience draw from it.
    stage_.create_acts(settings, *settings.pinned_act, layout_, rng_);

    visible_ = true;
    check_for_updates_ = *settings.check_for_updates;
    hide_in_fullscreen_ = *settings.hide_in_fullscreen;
}

QuillMarch::~QuillMarch() = default;

double QuillMarch::scaled_size(double n) const {
    return std::max(n, round_half_even(n * layout_.ui_scale()));
}

void QuillMarch::apply_theme(std::string_view name) {
    palette_ = theme_palette(name);
}

// The stored monitor k (from 1) when there is such a screen, else the primary one; without any,
// a common full-HD screen so that the strip has a size.
Rect QuillMarch::chosen_screen() {
    const std::vector<Screen> all = host_.screens();
    if (all.empty()) return {0, 0, 1920, 1080};
    if (monitor_index_ >= 1 && monitor_index_ <= static_cast<long long>(all.size()))
        return all[static_cast<std::size_t>(monitor_index_ - 1)].geometry;
    for (const Screen& s : all)
        if (s.primary) return s.geometry;
    return all.front().geometry;
}

void QuillMarch::apply_geometry() {
    cv_.resize(layout_.circus_width(), layout_.strip_height());
    host_.apply_geometry(layout_);
}

void QuillMarch::relayout_stage() {
    stage_.layout_acts(layout_);
    stage_.create_audiences(layout_, rng_);
    backdrop_.mark_dirty();
}

void QuillMarch::set_update_available(std::string version) {
    if (!update_available_) update_available_ = std::move(version);
}

void QuillMarch::apply_deterministic_mode(bool enabled, long long seed, bool reset) {
    demo_.apply(enabled, seed, reset);
    if (progress_) progress_->set_demonstrating(enabled);  // scripted input is never stored
    if (enabled) {
        rng_.seed(static_cast<std::uint64_t>(seed));
    } else {
        rng_.reseed_unpredictable();
    }
}

}  // namespace qm
