// The performers' share of the frame: the acts on stage, the sounds their state calls for, the
// wind-up keys and the audience. Acts off stage are not touched, so they resume where they left.
#include <cmath>

#include "base/numeric.h"
#include "show/quillmarch.h"
#include "sound/sound_engine.h"

namespace qm {

namespace {
bool in_flight(const std::string& state) {
    return state == "transferBars" || state == "dismountToPlatform" || state == "returnToBar";
}
}  // namespace

void QuillMarch::frame_performers(double dt) {
    // 17. Acts, each with its entrance bounce running down.
    for (Act* act : acts) {
        act->update(dt, e);
        act->_entrance_timer = count_down(act->_entrance_timer, dt);
    }
    // 18. Cue cool-downs.
    _fire_crackle_cooldown = count_down(_fire_crackle_cooldown, dt);
    _juggle_catch_cooldown = count_down(_juggle_catch_cooldown, dt);
    // 19. Sound cues.
    frame_sound_cues();
    // 20. Wind-up keys.
    wl.update(dt, e);
    wr.update(dt, e);
    // 21. Audiences.
    for (Audience& group : auds)
        group.update(dt, e);
}

void QuillMarch::frame_sound_cues() {
    for (Act* act : acts) {
        if (const std::string* state = act->phase_state()) {
            // Once per take-off, not once per frame in the air.
            const bool flying = in_flight(*state);
            if (flying && !_prev_trapeze_flying) sound->play("spring");
            _prev_trapeze_flying = flying;
        }
        if (act->name() == "unicycle") {
            const double speed = std::abs(5 + e * 110);
            if (speed > 80 && _prev_unicycle_speed <= 80) sound->play("whoosh");
            _prev_unicycle_speed = speed;
        }
        if (const double* burst = act->burst();
            burst && *burst > 0.4 && _fire_crackle_cooldown <= 0) {
            sound->play("crackle");
            _fire_crackle_cooldown = 0.5;
        }
        if (const double* boost = act->throw_boost();
            boost && *boost > 0.5 && _juggle_catch_cooldown <= 0) {
            sound->play("juggle_catch");
            _juggle_catch_cooldown = 0.3;
        }
    }
}

}  // namespace qm
