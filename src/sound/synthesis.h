#pragma once

#include <span>
#include <string_view>

#include "base/rng.h"
#include "sound/wav.h"

namespace qm {

// One synthesised effect: every sample is signal(t, f) * envelope(f) * amplitude, with t the time
// in seconds and f the progress from 0 towards 1.
struct SoundRecipe {
    std::string_view name;
    double dur;  // seconds
    double amplitude;
    double (*envelope)(double f);
    // Draws its white noise from `noise`, in the order the terms are written.
    double (*signal)(double t, double f, Rng& noise);
};

// The ten effects, in the order they are generated.
std::span<const SoundRecipe> sound_recipes();

// The finished WAV image of one effect.
WavImage synthesize(const SoundRecipe& recipe, Rng& noise);

}  // namespace qm
