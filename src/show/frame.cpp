// One frame of the show, in a fixed order: time step, housekeeping, input and reactions, every
// timer, performer and effect, sound cues, and the drawing.
#include <algorithm>

#include "base/numeric.h"
#include "show/quillmarch.h"
#include "sound/sound_engine.h"

namespace qm {

namespace {
constexpr double kMaxStep = 0.1;
constexpr double kDemoStep = 1.0 / 30.0;
constexpr std::size_t kTypedBufferMax = 20;
constexpr double kTypedForget = 3.0;
}  // namespace

void QuillMarch::_tick() {
    // 1. Time step. A monotonic clock: setting the wall clock back must not run time backwards.
    now = clock().now();
    double dt;
    if (_deterministic_mode) {
        dt = kDemoStep;
    } else {
        dt = std::clamp(now - last_t, 0.0, kMaxStep);
    }
    last_t = now;

    // 2. Tray message pump: only where the tray needs one.
    // 3. Statistics: active time and the periodic save.
    frame_statistics(dt);

    // 4. Resolution check, every 60 frames.
    if (++_res_check_counter >= 60) {
        _res_check_counter = 0;
        auto [w, h] = screen_size();
        if (w != _last_sw || h != _last_sh) {
            _last_sw = w;
            _last_sh = h;
            _reposition_overlay();
        }
    }

    // 5. Input.
    frame_input(dt);
    // 6. Sound follows the energy.
    sound->update_energy(e, now);

    // 7. Combo window and the grand finale.
    frame_combo(dt);

    // 8-10. Idle phases, speech bubbles, surprise events.
    frame_idle(dt);
    frame_speech(dt);
    frame_surprise(dt);

    // 11. Typed letters are forgotten after a pause.
    _typed_timer = count_down(_typed_timer, dt);
    if (_typed_timer <= 0.0) _typed_buffer.clear();

    // 12. Count-downs.
    _rainbow_timer = count_down(_rainbow_timer, dt);
    _float_text_cooldown = count_down(_float_text_cooldown, dt);
    _screenshot_flash = count_down(_screenshot_flash, dt);

    // 13-14. Time of day, tutorial hint.
    frame_time_of_day(dt);
    frame_tutorial(dt);

    // 15. Act rotation and its veiled swap.
    _update_rotation(dt);

    // 16. Per-frame decays; they assume 30 frames per second.
    ground_flash *= 0.88;
    banner_glow *= 0.92;

    // 17-21. Acts, sound cues, wind-up keys, audiences.
    frame_performers(dt);

    // 22-24. Particles, rings and rising texts, ambient sparkles.
    frame_effects(dt);

    // 25. Sky and ringmaster.
    frame_sky(dt);
    frame_ringmaster(dt);

    // 26. Typing rhythm fades.
    _rhythm_score *= 0.97;

    // 27. Milestones.
    check_milestones();

    // 28. Draw.
    _draw();
    // 29. Magnifier.
}

void QuillMarch::frame_input(double dt) {
    if (_deterministic_mode) {
        _run_deterministic_timeline(dt);
        e = energy->e();
        return;
    }
    energy->poll(dt);
    e = energy->e();
    seen_keys += energy->new_keys;
    seen_clicks += energy->clicked ? 1 : 0;

    if (energy->clicked) _on_click();
    if (energy->new_keys > 0) {
        _on_keystrokes(energy->new_keys);
        if (!energy->new_key_chars.empty()) {
            _typed_buffer += energy->new_key_chars;
            _typed_timer = kTypedForget;
            if (_typed_buffer.size() > kTypedBufferMax)
                _typed_buffer.erase(0, _typed_buffer.size() - kTypedBufferMax);
            for (int i = 0; i < static_cast<int>(std::size(EASTER_EGGS)); ++i) {
                if (_typed_buffer.find(EASTER_EGGS[i].word) != std::string::npos) {
                    _typed_buffer.clear();
                    _trigger_easter_egg(i);
                    break;
                }
            }
        }
    }
    if (energy->mouse_speed > 8.0) _on_mouse_move(energy->mouse_speed);
}

void QuillMarch::frame_combo(double dt) {
    std::erase_if(_combo_inputs, [&](double t) { return !(t > now - _combo_window); });
    _combo_cooldown_timer = count_down(_combo_cooldown_timer, dt);
    if (_combo_inputs.size() >= _combo_threshold && _combo_cooldown_timer <= 0.0) {
        _trigger_grand_finale();
        _combo_inputs.clear();
        _combo_cooldown_timer = _combo_cooldown;
    }
}

}  // namespace qm
