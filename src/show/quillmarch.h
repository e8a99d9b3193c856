#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/active_window.h"
#include "base/clock.h"
#include "base/platform_traits.h"
#include "base/rng.h"
#include "canvas/canvas.h"
#include "input/demo_timeline.h"
#include "input/energy.h"
#include "input/probes.h"
#include "scenery/frame_context.h"
#include "scenery/theme.h"
#include "settings/launch_options.h"
#include "settings/settings_store.h"
#include "show/ambient.h"
#include "show/backdrop.h"
#include "show/combo_meter.h"
#include "show/effects.h"
#include "show/host.h"
#include "show/magnifier.h"
#include "show/menus.h"
#include "show/performer_cues.h"
#include "show/progress.h"
#include "show/rhythm_meter.h"
#include "show/settings_form.h"
#include "show/sky.h"
#include "show/stage.h"
#include "show/strip_layout.h"
#include "show/typed_words.h"
#include "sound/player.h"
#include "sound/sound_engine.h"

namespace qm {

// What the show is handed by whoever runs it: the desktop shell, or a test with fakes.
struct ShowEnvironment {
    InputProbes& probes;
    Clock& clock;
    Host& host;
    SettingsStore& store;
    double ui_scale = 1.0;          // resolved once per process, before the show is built
    SoundPlayer* player = nullptr;  // none: the show is silent
    PlatformTraits platform = {};
    LaunchOptions launch = {};
    ActFactory act_factory = {};  // none: the real acts
};

// The show: a thin owner of the components that each keep their own state, advanced one frame at
// a time (tick) and composed into a canvas that the desktop paints (draw). Both keep their steps
// in one fixed order, because later steps read what earlier ones set and items stack in creation
// order. Standard C++ only; the desktop reaches it through the commands below.
class QuillMarch {
  public:
    explicit QuillMarch(ShowEnvironment env);
    ~QuillMarch();
    QuillMarch(const QuillMarch&) = delete;
    QuillMarch& operator=(const QuillMarch&) = delete;

    // One frame.
    void tick();
    // The quit hotkey; returns true when it fired (and the show has quit).
    bool check_quit();

    // --- commands of the desktop ---
    // Saves, closes every window and, when asked, restarts the program.
    void quit();
    // The saving part of quit (statistics and placement), touching files only: for when the
    // display goes away and no window can be closed.
    void save_session();
    // Quits and starts the program again (a new display scale).
    void restart();
    void pin_act(const std::string& name);
    void unpin_act();
    void toggle_deterministic_mode();
    void toggle_visibility();
    // The window system's active window changed (or its state or place did).
    void active_window_changed(const ActiveWindow& window);
    // Stores the chosen scale (nothing: the automatic one) and restarts.
    void set_display_scale(std::optional<double> scale);
    void open_settings_panel();
    void close_settings_panel();
    // Follows a new screen size or a new screen: re-places the strip and re-lays out the acts.
    void reposition_overlay();
    // Moves the strip to (x, y) relative to its screen.
    void move_all_to(int x, int y);
    // Puts the strip at the top or just above the taskbar allowance and stores the edge.
    void snap_to_edge(std::string_view edge);
    // The drag handle, with the pointer in desktop coordinates: the strip follows the pointer
    // (kept on the screen sideways); the release snaps it to the nearer edge and stores its place.
    void begin_drag(int px, int py);
    void drag_to(int px, int py);
    void end_drag();
    // The resize handle: the strip widens by twice the pointer's way to the left, stays centred
    // and keeps within the least width for the acts on stage and the screen; the release lays the
    // acts out again.
    void begin_resize(int px);
    void resize_to(int px);
    void end_resize();
    // The least width for the acts now on stage: max(800, 120 x acts + 160).
    int min_strip_width() const;
    // Switches the lens on (a fresh one, at the screen's corner) or off.
    void toggle_magnifier();
    bool magnifier_active() const { return magnifier_.active(); }
    // The menus, built from the state of this moment, and what their entries do.
    std::vector<MenuEntry> control_menu() const;
    std::vector<MenuEntry> tray_menu() const;
    void run(const MenuCommand& command);
    // The diagnostics document, and its export to the data directory; the file's path, or
    // nothing when it could not be written (the strip says which).
    json build_diagnostics_payload() const;
    std::optional<std::filesystem::path> export_diagnostics();
    // The strip as last drawn, as PostScript and PNG on the user's desktop; the flash and the
    // rising text say how it went. True when both files were written.
    bool take_screenshot();
    // The settings window: the values it opens with, what "Save" applies (storing every key once,
    // changing the running show to match, restarting only for a new scale), and "Reset Stats",
    // which resets and saves the statistics at once and gives the rows' new values.
    SettingsForm settings_form() const;
    void apply_settings_form(const SettingsForm& form);
    std::array<std::string, 7> reset_stats();

    // --- state, read by the desktop and tests ---
    const Canvas& canvas() const { return cv_; }
    const StripLayout& layout() const { return layout_; }
    const Stage& stage() const { return stage_; }
    const Effects& effects() const { return effects_; }
    const Ambient& ambient() const { return ambient_; }
    const Sky& sky() const { return sky_; }
    const Progress& progress() const { return *progress_; }
    const ComboMeter& combo() const { return combo_; }
    const RhythmMeter& rhythm() const { return rhythm_; }
    const TypedWords& typed_words() const { return typed_; }
    const Backdrop& backdrop() const { return backdrop_; }
    const DemoTimeline& demo() const { return demo_; }
    const Magnifier& magnifier() const { return magnifier_; }
    const SoundEngine& sound() const { return *sound_; }
    const Palette& palette() const { return palette_; }
    // The energy model; tests set its level directly.
    Energy& energy() { return energy_; }
    double e() const { return e_; }
    double now() const { return now_; }
    bool visible() const { return visible_; }
    // Whether the strip is on screen: not hidden by the user nor by a full-screen window.
    bool shown() const { return visible_ && !covered_; }
    bool deterministic_mode() const { return demo_.enabled(); }
    long long deterministic_seed() const { return demo_.seed(); }
    bool auto_seasonal() const { return auto_seasonal_; }
    bool check_for_updates_enabled() const { return check_for_updates_; }
    bool restart_requested() const { return restart_requested_; }
    const std::optional<std::string>& update_available() const { return update_available_; }
    // A newer version found by the update check (set once, on the event thread).
    void set_update_available(std::string version);

  private:
    void update_fullscreen_hiding();
    friend class ShowInspector;  // tests only, never in the program

    // --- frame steps ---
    void frame_input(double dt);
    void frame_combo(double dt);
    void check_screenshot_hotkey();
    void celebrate(const std::string& text);
    void draw();
    void cheer_combo();

    // --- reactions to input ---
    void on_click();
    void on_keystrokes(int count);
    void on_mouse_move(double speed);
    void trigger_easter_egg(int egg_index);
    void trigger_grand_finale();

    void apply_deterministic_mode(bool enabled, long long seed, bool reset);
    void apply_theme(std::string_view name);
    void apply_geometry();
    void update_magnifier();
    void relayout_stage();
    Rect chosen_screen();
    FrameContext frame(double dt) { return {rng_, palette_, now_, dt, e_}; }
    // A font size n, scaled: max(n, n x ui_scale rounded half to even).
    double scaled_size(double n) const;
    void count_pending_input();
    void write_test_report();

    InputProbes& probes_;
    Clock& clock_;
    Host& host_;
    SettingsStore& store_;
    SoundPlayer* player_;
    PlatformTraits platform_;
    LaunchOptions launch_;

    Rng rng_;  // the one generator of every chance the show takes
    Palette palette_;
    Canvas cv_;
    StripLayout layout_;
    Backdrop backdrop_;
    Energy energy_;
    DemoTimeline demo_;
    Effects effects_;
    Stage stage_;
    PerformerCues cues_;
    ComboMeter combo_;
    RhythmMeter rhythm_;
    TypedWords typed_;
    Ambient ambient_;
    Sky sky_;
    Magnifier magnifier_;
    std::optional<SoundEngine> sound_;  // built after the sky: its noise comes from rng_
    std::optional<Progress> progress_;

    double last_t_ = 0.0;
    double now_ = 0.0;
    double e_ = 0.0;
    int res_check_counter_ = 0;
    int last_sw_ = 0, last_sh_ = 0;
    long long monitor_index_ = 0;  // 0: the primary screen; k: the k-th screen
    bool auto_seasonal_ = false;
    bool visible_ = true;
    bool hide_in_fullscreen_ = true;
    bool covered_ = false;  // hidden while a full-screen window is active on the strip's screen
    ActiveWindow active_window_;
    bool check_for_updates_ = true;
    bool restart_requested_ = false;
    bool frame_stale_ = false;  // the canvas is older than the show (not composed while hidden)
    bool screenshot_key_watch_ = false;  // a G press was seen and G may still be down
    // Where a drag or resize began: the pointer, and the strip's place or width then.
    struct Grip {
        int px = 0, py = 0, x = 0, y = 0, width = 0;
    };
    std::optional<Grip> drag_, resize_;
    std::optional<std::string> update_available_;
    // Totals of what the energy model reported, for the end-to-end tests' report.
    long long seen_keys_ = 0, seen_clicks_ = 0;
};

}  // namespace qm
