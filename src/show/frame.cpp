// One frame of the show, in a fixed order: time step, housekeeping, input and reactions, every
// timer, performer and effect, sound cues, and the drawing.
#include <algorithm>

#include "base/numeric.h"
#include "show/quillmarch.h"

namespace qm {

namespace {
constexpr double kMaxStep = 0.1;
constexpr double kDemoStep = 1.0 / 30.0;
}  // namespace

void QuillMarch::tick() {
    // 1. Time step. A monotonic clock: setting the wall clock back must not run time backwards.
    now_ = clock_.now();
    const double dt = demo_.enabled() ? kDemoStep : std::clamp(now_ - last_t_, 0.0, kMaxStep);
    last_t_ = now_;

    // 2. The tray needs no message pump here: the desktop's event loop serves it.
    // 3. Statistics: active time and the periodic save.
    progress_->step_statistics(dt);

    // 4. Resolution check, every 60 frames.
    if (++res_check_counter_ >= 60) {
        res_check_counter_ = 0;
        const Rect screen = chosen_screen();
        if (screen.width != last_sw_ || screen.height != last_sh_) {
            last_sw_ = screen.width;
            last_sh_ = screen.height;
            reposition_overlay();
        }
    }

    // 5. Input, real or scripted, and the reactions to it.
    frame_input(dt);
    const FrameContext f = frame(dt);
    const int hour = clock_.local().hour;

    // 6. Sound follows the energy.
    sound_->update_energy(e_, now_);

    // 7. Combo window and the grand finale.
    frame_combo(dt);

    // 8-10. Idle phases, speech bubbles, surprise events.
    ambient_.step_idle(e_, dt);
    ambient_.step_speech(f, stage_.on_stage());
    if (const auto surprise = ambient_.step_surprise(f)) {
        effects_.add_text(layout_.circus_width() * 0.5, layout_.gy() * 0.3,
                          std::string(surprise->label), palette_.gold, scaled_size(14));
        effects_.particles.confetti(layout_.circus_width() * 0.5, layout_.gy() * 0.4, 20);
    }

    // 11. Typed letters are forgotten after a pause.
    typed_.forget(dt);

    // 12. Count-downs.
    effects_.count_down(dt);

    // 13-14. Time of day, tutorial hint (seen once, remembered for good).
    sky_.step_time_of_day(dt, hour);
    if (ambient_.step_tutorial(e_, dt))
        store_.update([](Settings& s) { s.has_seen_tutorial = true; });

    // 15. Act rotation and its veiled swap; each flea introduces itself the first time.
    const Stage::RotationStep rotation = stage_.update_rotation(dt, rng_);
    if (rotation.swapped) relayout_stage();
    if (rotation.entered) ambient_.introduce(stage_.on_stage());

    // 16. Per-frame decays; they assume 30 frames per second.
    effects_.decay();

    // 17-21. Acts, cue cool-downs, sound cues, wind-up keys, audiences.
    stage_.update_acts(f);
    cues_.cool_down(dt);
    cues_.cue(stage_.on_stage(), e_, *sound_);
    stage_.update_windups(f);
    stage_.update_audiences(f);

    // 22-24. Particles, rings and rising texts, ambient sparkles.
    effects_.update(f, layout_);

    // 25. Sky and ringmaster.
    sky_.step(f, layout_, hour);
    ambient_.step_ringmaster(f, stage_.on_stage());

    // 26. Typing rhythm fades.
    rhythm_.decay();

    // 27. Milestones: confetti and the round number.
    for (const std::string& text : progress_->check_milestones())
        celebrate(text);

    // 28. Draw. Nobody sees the frame of a hidden strip, so it is not composed (composing is
    // most of what a hidden strip would cost); the crowd still cheers, as that is the show's
    // state, and a screenshot composes the frame it needs.
    if (shown()) {
        draw();
    } else {
        frame_stale_ = true;
        cheer_combo();
    }
    // 29. The magnifier follows the pointer.
    update_magnifier();
}

void QuillMarch::celebrate(const std::string& text) {
    effects_.particles.confetti(layout_.circus_width() * 0.5, layout_.gy() * 0.4, 30);
    effects_.add_text(layout_.circus_width() * 0.5, layout_.gy() * 0.35, text, palette_.gold,
                      scaled_size(14));
}

void QuillMarch::frame_input(double dt) {
    if (demo_.enabled()) {
        const DemoInput in = demo_.run(dt, energy_);
        for (int keys : in.key_batches)
            on_keystrokes(keys);
        for (int i = 0; i < in.clicks; ++i)
            on_click();
        on_mouse_move(in.mouse_speed);
        e_ = energy_.e();
        return;
    }
    energy_.poll(dt);
    e_ = energy_.e();
    seen_keys_ += energy_.new_keys;
    seen_clicks_ += energy_.clicked ? 1 : 0;

    if (energy_.clicked) on_click();
    if (energy_.new_keys > 0) {
        on_keystrokes(energy_.new_keys);
        if (const auto egg = typed_.add(energy_.new_key_chars)) trigger_easter_egg(*egg);
    }
    if (energy_.mouse_speed > 8.0) on_mouse_move(energy_.mouse_speed);
    check_screenshot_hotkey();
}

void QuillMarch::frame_combo(double dt) {
    if (combo_.step(now_, dt)) trigger_grand_finale();
}

}  // namespace qm
