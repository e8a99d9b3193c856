// Building the show: the order matters, because later steps read what earlier ones set.
#include "show/quillmarch.h"

#include <algorithm>

#include "base/numeric.h"
#include "input/demo_mode.h"
#include "performers/act_clock.h"
#include "scenery/theme.h"
#include "settings/keys.h"
#include "settings/stats.h"
#include "settings/store.h"
#include "settings/ui_scale.h"
#include "show/constants.h"
#include "show/geometry.h"
#include "show/milestones.h"
#include "sound/sound_engine.h"

namespace qm {

QuillMarch::QuillMarch(ShowEnvironment env) : env_(env) {
    _restart_requested = false;

    ui_scale = env_.ui_scale;
    const ScaledSizes sizes = scaled_sizes(ui_scale, env_.platform.base_taskbar_height);
    taskbar_height = sizes.taskbar_height;
    strip_height = sizes.strip_height;

    std::tie(sw, sh) = screen_size();

    {
        const json settings = _read_settings();
        const StripGeometry g = strip_geometry(settings, sw, sh, taskbar_height, strip_height);
        _edge = g.edge;
        _circus_width = g.circus_width;
        _x_offset = g.x_offset;
        _y_pos = g.y_pos;
        _bg_mode = setting_text_or(settings, "backgroundMode");
        _bg_color = setting_text_or(settings, "backgroundColor");
        _bg_grad_top = setting_text_or(settings, "backgroundGradientTop");
        _bg_grad_bottom = setting_text_or(settings, "backgroundGradientBottom");
    }
    place_strip();

    // The canvas's background is the key colour; the desktop keys it out or leaves it
    // see-through, whichever the platform can do.
    cv.resize(_circus_width, strip_height);
    cv.background = parse_color(env_.platform.canvas_background);
    _last_sw = sw;
    _last_sh = sh;

    {
        const json settings = _read_settings();
        if (setting_bool_or(settings, "autoSeasonal")) {
            _apply_theme(_get_seasonal_theme(clock().local().month));
        } else {
            _apply_theme(setting_text_or(settings, "theme"));
        }
        _pinned_act = setting_text(settings, "pinnedAct");
    }

    energy = std::make_unique<Energy>(probes());
    last_t = clock().now();
    now = last_t;
    // The acts' clock-driven sways read the frame's time, the same clock as everything else.
    set_act_clock([this] { return now; });

    gy = strip_height - round_int(15.0 * ui_scale);
    ground_flash = 0.0;
    banner_glow = 0.0;

    // A demo start replays the whole show, the sky's first positions included: seed before
    // anything is drawn (demo mode seeds again, as always, once it is applied below).
    if (const DemoChoice demo = read_demo_choice(_read_settings()); demo.enabled)
        rng().seed(static_cast<std::uint64_t>(demo.seed));
    make_sky();
    _ringmaster = Ringmaster{};
    _ringmaster.x = _ringmaster.target_x = _circus_width * 0.5;
    _ringmaster.interval = rng().uniform(15, 25);

    sound = std::make_unique<SoundEngine>(env_.player);
    {
        const json settings = _read_settings();
        sound->enabled = setting_bool_or(settings, "soundEnabled");
        // A hand-edited volume outside 0 .. 1 would play inverted or clipped sound.
        sound->volume = std::clamp(setting_number_or(settings, "soundVolume"), 0.0, 1.0);
    }

    // First start: remember the day, for the rewards that count from it.
    {
        json settings = _read_settings();
        _first_run_date = setting_text(settings, "firstRunDate").value_or("");
        if (_first_run_date.empty()) {
            _first_run_date = clock().local().date_text();
            settings["firstRunDate"] = _first_run_date;
            _write_settings(settings);
        }
    }

    // Lifetime counters: this start counts at once; rewards and milestones follow from them.
    stats = std::make_unique<StatsTracker>();
    stats->sessions_count += 1;
    _stats_save_timer = 0.0;
    _progression_level = progression_level(stats->sessions_count, stats->time_active);
    _next_keystroke_milestone = _calc_next_milestone(stats->total_keystrokes);
    _next_click_milestone = _calc_next_milestone(stats->total_clicks);
    _next_combo_milestone = _calc_next_milestone(stats->combos_triggered);
    _next_time_milestone = _calc_next_time_milestone(stats->time_active);

    // Ambient life starts calm: the first surprise is half an hour to an hour away, and the
    // first-run hint shows until it has been seen once.
    _surprise_timer = 0.0;
    _surprise_interval = rng().uniform(1800, 3600);
    _surprise_active.reset();
    _tutorial_active = !setting_bool_or(_read_settings(), "hasSeenTutorial");
    _tutorial_timer = 0.0;

    // Demo mode, from the environment or the settings, with the timeline rewound.
    {
        const DemoChoice demo = read_demo_choice(_read_settings());
        _apply_deterministic_mode(demo.enabled, demo.seed, true);
    }

    _static_dirty = true;
    _res_check_counter = 0;

    // After demo mode has seeded the shared generator: the audience draws from it.
    _create_acts();

    _visible = true;
    _check_for_updates_enabled = setting_bool_or(_read_settings(), "checkForUpdates");
}

QuillMarch::~QuillMarch() {
    set_act_clock({});
}

double QuillMarch::scaled_size(double n) const {
    return std::max(n, round_half_even(n * ui_scale));
}

std::pair<int, int> QuillMarch::screen_size() {
    const std::vector<Screen> all = host().screens();
    if (all.empty()) return {1920, 1080};
    return {all.front().geometry.width, all.front().geometry.height};
}

void QuillMarch::place_strip() {
    host().place_strip(_x_offset, _y_pos, _circus_width, strip_height);
}

// Follows a new screen size: the same stored rules, recomputed for the new screen.
void QuillMarch::_reposition_overlay() {
    std::tie(sw, sh) = screen_size();
    const json settings = _read_settings();
    const StripGeometry g = strip_geometry(settings, sw, sh, taskbar_height, strip_height);
    _circus_width = g.circus_width;
    _x_offset = g.x_offset;
    _y_pos = _edge == "top" ? 0 : sh - taskbar_height - strip_height;
    cv.resize(_circus_width, strip_height);
    place_strip();
    _layout_acts();
    _create_audiences();
    // The right key follows the strip's new right end, or it would hang off a narrower strip.
    wr.x = _circus_width - 45;
    _static_dirty = true;
}

}  // namespace qm
