#pragma once

#include <vector>

#include "show/stage.h"
#include "sound/sound_engine.h"

namespace qm {

// The sounds that follow what the performers do: the trapeze flea's take-off, the unicycle
// speeding up, the fire-breather's bursts and the juggler's catches. Each remembers enough to
// sound once per event, not once per frame.
class PerformerCues {
  public:
    // Cool-downs run down every frame.
    void cool_down(double dt);
    // One pass over the acts on stage, left to right; acts off stage keep their memory.
    void cue(const std::vector<Stage::Performer*>& acts, double e, SoundEngine& sound);

    bool trapeze_flying() const { return prev_trapeze_flying_; }

  private:
    bool prev_trapeze_flying_ = false;
    double prev_unicycle_speed_ = 0.0;
    double fire_crackle_cooldown_ = 0.0;
    double juggle_catch_cooldown_ = 0.0;
};

}  // namespace qm
