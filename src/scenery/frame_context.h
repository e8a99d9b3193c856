#pragma once

#include "base/rng.h"
#include "scenery/theme.h"

namespace qm {

// What a performer or an effect reads in a frame: the show's one generator, its active palette,
// the frame's clock reading, time step and energy level. The show hands it in; nothing of it is
// global, so two shows never share a generator, a palette or a clock.
struct FrameContext {
    Rng& rng;
    const Palette& palette;
    double now = 0.0;  // seconds on the show's monotonic clock
    double dt = 0.0;   // the frame's time step, at most 0.1 s
    double e = 0.0;    // the energy level, 0 .. 1
};

}  // namespace qm
