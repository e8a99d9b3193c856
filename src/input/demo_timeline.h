#pragma once

#include <vector>

#include "base/rng.h"
#include "input/energy.h"
#include "settings/settings.h"

namespace qm {

// What the scripted input of one frame amounts to, in the order the show reacts to it: every
// batch of keystrokes, then the clicks, then the sweep of the mouse.
struct DemoInput {
    std::vector<int> key_batches;  // keys per batch, 1 .. 3
    int clicks = 0;
    double mouse_speed = 0.0;  // pixels per frame
};

// Demo mode: the circus performs on its own from a seeded script, the same show for the same
// seed. The script has its own generator, so the show's chances do not shift the script.
class DemoTimeline {
  public:
    DemoTimeline();

    bool enabled() const { return enabled_; }
    long long seed() const { return seed_; }
    // Seconds of script played.
    double elapsed() const { return elapsed_; }

    // Switches demo mode and its seed; `reset` rewinds the script to its start.
    void apply(bool enabled, long long seed, bool reset);

    // Plays dt seconds of the script: drives the energy model and says what the frame brings.
    DemoInput run(double dt, Energy& energy);

    // The scripted energy level at script time t, within [0.12, 0.96].
    static double energy_target(double t);
    // The scripted mouse speed at script time t, 12 to 54 pixels per frame.
    static double mouse_speed(double t);

  private:
    bool enabled_ = false;
    long long seed_ = DEFAULT_DETERMINISTIC_SEED;
    Rng rng_;
    double elapsed_ = 0.0;
    double next_click_ = 2.8;
    double next_keys_ = 0.9;
};

}  // namespace qm
