/*
 * Turns the performers' state into one-off sounds. cool_down runs the crackle and catch timers
 * down, and cue plays a sound either on a rising edge of flight or speed, or when an act's value
 * is high and its timer has run out, then restarts that timer.
 */
#include "show/performer_cues.h"

#include <cmath>
#include <string>

#include "base/numeric.h"

namespace qm {

namespace {
bool in_flight(const std::string& state) {
    return state == "transferBars" || state == "dismountToPlatform" || state == "returnToBar";
}
}  // namespace

void PerformerCues::cool_down(double dt) {
    fire_crackle_cooldown_ = count_down(fire_crackle_cooldown_, dt);
    juggle_catch_cooldown_ = count_down(juggle_catch_cooldown_, dt);
}

void PerformerCues::cue(const std::vector<Stage::Performer*>& acts, double e, SoundEngine& sound) {
    for (const Stage::Performer* p : acts) {
        const Act& act = *p->act;
        if (const std::string* state = act.phase_state()) {
            // Once per take-off, not once per frame in the air.
            const bool flying = in_flight(*state);
            // Every act that reports a phase state writes this one flag, in the order the acts are
            // given.
            if (flying && !prev_trapeze_flying_) sound.play("spring");
            prev_trapeze_flying_ = flying;
        }
        if (act.name() == "unicycle") {
            const double speed = std::abs(5 + e * 110);
            // The speed follows energy: e 0.7 gives 82 and one whoosh, and the next one needs the
            // speed to fall to 80 or below first.
            if (speed > 80 && prev_unicycle_speed_ <= 80) sound.play("whoosh");
            prev_unicycle_speed_ = speed;
        }
        if (const double* burst = p->act->burst();
            burst && *burst > 0.4 && fire_crackle_cooldown_ <= 0) {
            sound.play("crackle");
            // At most one crackle each 0.5 s and one catch each 0.3 s.
            fire_crackle_cooldown_ = 0.5;
        }
        if (const double* boost = act.throw_boost();
            boost && *boost > 0.5 && juggle_catch_cooldown_ <= 0) {
            sound.play("juggle_catch");
            juggle_catch_cooldown_ = 0.3;
        }
    }
}

}  // namespace qm
