#pragma once

#include <optional>

#include "settings/store.h"

namespace qm {

// How demo mode starts: the environment decides when it has an opinion, else the settings.
struct DemoChoice {
    bool enabled = false;
    long long seed = 424242;
};
DemoChoice read_demo_choice(const json& settings);

// "Any true value" of the stored flag: true, a non-zero number, or a text that reads as yes.
bool demo_flag_from_settings(const json& settings);

// The scripted energy level at timeline time t, within [0.12, 0.96].
double demo_energy_target(double t);

// The scripted mouse speed at timeline time t, 12 to 54 pixels per frame.
double demo_mouse_speed(double t);

}  // namespace qm
