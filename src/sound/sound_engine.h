#pragma once

#include <map>
#include <string>
#include <string_view>

#include "base/rng.h"
#include "sound/player.h"
#include "sound/wav.h"

namespace qm {

// The show's sound effects: synthesised once when the engine is built, played on cue at the
// chosen volume, and never allowed to cut each other off.
class SoundEngine {
  public:
    // Without a player (none on this system, or it could not be opened) every sound is skipped.
    // The noise of the synthesised sounds is drawn from `noise` while the engine is built.
    SoundEngine(SoundPlayer* player, Rng& noise);

    // Set directly by start-up and the settings window.
    bool enabled = false;
    double volume = 0.5;

    std::map<std::string, SharedWav, std::less<>> buffers;
    SoundPlayer* play_sound = nullptr;
    double last_ambient = 0.0;
    double ambient_cooldown = 8.0;
    bool prev_energy_high = false;

    void generate_all();
    // The image to hand to the player: the stored one itself at full volume, else a scaled copy.
    SharedWav apply_volume(const SharedWav& raw_bytes) const;

    // Plays `name` when sound is on; a refused or failing sound is simply not heard.
    void play(std::string_view name);
    // Once per frame: a cheer when the energy climbs high, a hum now and then when it is low.
    void update_energy(double e, double now);

  private:
    Rng& noise_;
};

}  // namespace qm
