#pragma once

#include <functional>

namespace qm {

// The seconds that the few clock-driven act animations read (sways and spins that must not stop
// when an act's own phase does). Acts read it through here rather than from the system so that the
// show can hand them its own clock and tests can pin the time.
double act_clock_now();

// Replaces the source; an empty function restores the monotonic system clock.
void set_act_clock(std::function<double()> source);

}  // namespace qm
