#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/clock.h"
#include "base/platform_traits.h"
#include "base/rng.h"
#include "canvas/canvas.h"
#include "input/energy.h"
#include "input/probes.h"
#include "performers/act.h"
#include "performers/audience.h"
#include "performers/windup.h"
#include "scenery/effects.h"
#include "scenery/particles.h"
#include "show/ambient.h"
#include "show/host.h"

namespace qm {

class SoundEngine;
class SoundPlayer;
class StatsTracker;

// What the show is handed by whoever runs it: the desktop shell, or a test with fakes.
struct ShowEnvironment {
    InputProbes& probes;
    Clock& clock;
    Host& host;
    double ui_scale = 1.0;          // resolved once per process, before the show is built
    SoundPlayer* player = nullptr;  // none: the show is silent
    PlatformTraits platform = {};
};

// The application object: all state of the show, advanced one frame at a time and composed
// into a canvas that the desktop paints. Standard C++ only.
class QuillMarch {
  public:
    explicit QuillMarch(ShowEnvironment env);
    ~QuillMarch();
    QuillMarch(const QuillMarch&) = delete;
    QuillMarch& operator=(const QuillMarch&) = delete;

    // One frame.
    void _tick();
    // The quit hotkey; returns true when it fired (and the show has quit).
    bool _check_quit();
    // Saves, closes every window and, when asked, restarts the program.
    void _quit();

    // --- reactions to input (filled in by the reactions module) ---
    void _on_click();
    void _on_keystrokes(int count);
    void _on_mouse_move(double speed);
    void _trigger_easter_egg(int egg_index);
    void _trigger_grand_finale();

    // --- placement ---
    void _reposition_overlay();

    // --- drawing ---
    void _draw();
    void _draw_static();
    void _draw_ground_flash();
    void _draw_chain_lines();
    void _draw_rotation_veil();
    void _draw_energy_gauge();
    void _draw_combo_counter();
    void _draw_rhythm_indicator();
    void _draw_update_notice();
    void _draw_screenshot_flash();
    // The acts on stage with their entrance bounce and the fleas' name labels.
    void _draw_acts();
    void _draw_speech_bubbles();

    // --- window and placement ---
    bool _restart_requested = false;
    double ui_scale = 1.0;
    int taskbar_height = 0;
    int strip_height = 0;
    int sw = 0, sh = 0;
    std::string _edge = "bottom";
    int _circus_width = 0;
    int _x_offset = 0;
    int _y_pos = 0;
    std::string _bg_mode, _bg_color, _bg_grad_top, _bg_grad_bottom;
    Canvas cv;
    int _last_sw = 0, _last_sh = 0;
    int _res_check_counter = 0;
    bool _static_dirty = true;
    bool _visible = true;
    bool _check_for_updates_enabled = true;

    // --- input and energy ---
    std::unique_ptr<Energy> energy;
    double last_t = 0.0;
    bool _deterministic_mode = false;
    long long _deterministic_seed = 424242;
    Rng _timeline_rng;  // the scripted input's own generator
    double _timeline_elapsed = 0.0;
    double _next_timeline_click = 2.8;
    double _next_timeline_keys = 0.9;
    void _apply_deterministic_mode(bool enabled, long long seed, bool reset);
    void _toggle_deterministic_mode();
    void _run_deterministic_timeline(double dt);

    // --- effects and reactions ---
    Particles particles;
    std::vector<Shockwave> shockwaves;
    std::vector<FloatingText> floaters;
    int gy = 0;
    double ground_flash = 0.0;
    double banner_glow = 0.0;
    std::vector<double> _key_intervals;
    double _last_key_time = 0.0;
    double _rhythm_score = 0.0;
    double _rhythm_bpm_interval = 0.5;
    std::vector<double> _combo_inputs;
    double _combo_window = 2.0;
    std::size_t _combo_threshold = 15;
    double _combo_cooldown = 5.0;
    double _combo_cooldown_timer = 0.0;
    // Recently typed letters: at most 20, forgotten after 3 s, never stored or shown anywhere.
    std::string _typed_buffer;
    double _typed_timer = 0.0;
    double _float_text_cooldown = 0.0;
    std::size_t _max_visible_floaters = 4;
    double _screenshot_flash = 0.0;
    double _rainbow_timer = 0.0;
    std::string _first_run_date;
    // A newer version found by the update check; handed over on the event thread only.
    std::optional<std::string> _update_available;

    // --- act roster, rotation, wind-up keys and audiences ---
    using ActFactory = std::function<std::unique_ptr<Act>(double x, double y, double w)>;
    // Every act the show knows, in the roster's default order, with how to build it. A kind
    // that cannot be built (yet) yields nullptr and is left out of the show.
    std::vector<std::pair<std::string, ActFactory>> _all_act_classes;
    std::vector<std::string> _enabled_act_names;
    // One object per enabled act, kept for the whole run: an act off stage keeps its state.
    std::map<std::string, std::unique_ptr<Act>, std::less<>> _act_instances;
    std::vector<std::string> _active_act_names;    // on stage, left to right
    std::vector<std::string> _inactive_act_names;  // off stage, in the order they left
    std::vector<Act*> acts;                        // the objects of _active_act_names
    std::optional<std::string> _pinned_act;        // rotation never removes it
    double _rotation_timer = 0.0;
    double _rotation_interval = 180.0;
    std::string _transition_phase;  // "" while no rotation runs, else "out" or "in"
    double _transition_timer = 0.0;
    std::set<std::string, std::less<>> _colony_intro_shown;
    WindUp wl{45, 0}, wr{45, 0};
    std::vector<Audience> auds;
    struct SpeechBubble {
        std::string text;
        double timer = 0.0;  // seconds left
    };
    std::map<std::string, SpeechBubble, std::less<>> _speech_bubbles;

    void _create_acts();
    void _layout_acts();
    void _create_audiences();
    void _pin_act(const std::string& name);
    void _unpin_act();
    // Frame step: time on stage, and the "out" and "in" halves of a swap.
    void _update_rotation(double dt);

    // --- sound cues that follow the performers ---
    bool _prev_trapeze_flying = false;
    double _prev_unicycle_speed = 0.0;
    double _fire_crackle_cooldown = 0.0;
    double _juggle_catch_cooldown = 0.0;

    // --- sound ---
    std::unique_ptr<SoundEngine> sound;

    // --- ambient life: idle phases, random lines, surprises, ringmaster, first-run hint ---
    double _idle_time = 0.0;
    bool _idle_active = false;
    int _idle_phase = 0;
    double _idle_scatter = 0.0;
    double _speech_cooldown = 0.0;
    double _surprise_timer = 0.0;
    double _surprise_interval = 1800.0;
    std::optional<SurpriseEvent> _surprise_active;
    double _surprise_elapsed = 0.0;
    Ringmaster _ringmaster;
    bool _tutorial_active = true;
    double _tutorial_timer = 0.0;
    double _tutorial_duration = 6.0;

    // --- sky, season and time of day ---
    std::vector<Star> _stars;
    std::vector<SeasonalParticle> _seasonal_particles;
    double _night_star_boost = 1.0;
    double _night_check_timer = 0.0;
    std::string _tod_period;  // a time-of-day period, or empty
    double _tod_check_timer = 0.0;

    // --- statistics, milestones and progression ---
    std::unique_ptr<StatsTracker> stats;
    double _stats_save_timer = 0.0;
    // Next milestone per counter ("keystrokes", "clicks", "combos", "time"); empty once passed.
    std::optional<long long> _next_keystroke_milestone, _next_click_milestone,
        _next_combo_milestone;
    std::optional<double> _next_time_milestone;
    int _progression_level = 0;
    // A font size n, scaled: max(n, n x ui_scale rounded half to even).
    double scaled_size(double n) const;

    // --- energy the frame last used ---
    double e = 0.0;
    double now = 0.0;  // the frame's clock reading, seconds

    // Totals of what the energy model reported, for the end-to-end tests' report.
    long long seen_keys = 0, seen_clicks = 0;

    InputProbes& probes() { return env_.probes; }
    Clock& clock() { return env_.clock; }
    Host& host() { return env_.host; }

  private:
    void frame_input(double dt);
    void frame_combo(double dt);
    void frame_effects(double dt);
    void frame_performers(double dt);
    void frame_sound_cues();
    void frame_statistics(double dt);
    void make_sky();
    void frame_idle(double dt);
    void frame_speech(double dt);
    void frame_surprise(double dt);
    void frame_tutorial(double dt);
    void frame_time_of_day(double dt);
    void frame_sky(double dt);
    void frame_ringmaster(double dt);
    void _draw_stars();
    void _draw_seasonal();
    void _draw_night_tint();
    void _draw_ringmaster();
    void _draw_surprise();
    void _draw_rewards();
    void _draw_idle();
    void _draw_idle_scatter();
    void _draw_time_of_day();
    void _draw_rainbow();
    void _draw_tutorial();
    void check_milestones();
    void place_strip();
    // The primary screen's size, as the host reports it.
    std::pair<int, int> screen_size();
    void write_test_report();

    ShowEnvironment env_;
};

// The typed words that set off an effect, in the order they are tried.
struct EasterEgg {
    const char* word;
    const char* effect;
    const char* text;
};
inline constexpr EasterEgg EASTER_EGGS[] = {
    {"circus", "confetti", "The circus is in town!"},
    {"flea", "jump_all", "We heard our name!"},
    {"bravo", "audience", "BRAVO!"},
    {"fire", "fire_burst", "FIRE!"},
    {"boom", "cannon", "KABOOM!"},
    {"magic", "rainbow", "Abracadabra!"},
    {"hello", "wave", "Hello there!"},
};

}  // namespace qm
