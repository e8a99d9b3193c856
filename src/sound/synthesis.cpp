// The ten effects are computed, not shipped: a few sine tones, white noise and envelopes each.
#include "sound/synthesis.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace qm {

namespace {

constexpr double kPi = std::numbers::pi;

// Fresh white noise in [-1, 1).
double N(Rng& noise) {
    return 2.0 * noise.random() - 1.0;
}

double frac(double x) {
    return x - std::floor(x);
}

double tone(double hz, double t) {
    return std::sin(2.0 * kPi * hz * t);
}

// Five clappers at different rates; each claps while its phase is in the middle half. The noise
// is drawn for every clapper and sample, heard or not.
double clap_mix(double t, Rng& noise) {
    double sum = 0.0;
    for (int k = 0; k < 5; ++k) {
        const double p = frac(t * (800.0 + 200.0 * k));
        const double w = std::max(0.0, 1.0 - 4.0 * std::abs(p - 0.5));
        sum += N(noise) * w;
    }
    return sum / 5.0;
}

// Beats speed up from 20 to 60 a second; each sounds for the first fifth of its period.
double roll(double t, double f, Rng& noise) {
    const double r = 20.0 + 40.0 * f;
    const double q = frac(t * r);
    const double g = std::max(0.0, 1.0 - 5.0 * q);
    return g * (0.8 * tone(400.0, t) + 0.2 * N(noise));
}

// A pop on about one sample in seven, of random sign and strength, over a bed of noise.
double crackle(Rng& noise) {
    double pop = 0.0;
    if (noise.random() < 0.15) {
        const double sign = noise.random() < 0.5 ? -1.0 : 1.0;
        pop = sign * noise.uniform(0.5, 1.0);
    }
    return pop + 0.3 * N(noise);
}

// The sweeps of "cannon" and "spring" put the momentary frequency straight into the sine instead
// of accumulating phase, so they really sweep twice as far as written; that is how they sound.
const std::array<SoundRecipe, 10> kRecipes = {{
    {"cannon", 0.05, 32000.0, [](double f) { return std::pow(1.0 - f, 2.0); },
     [](double t, double f, Rng& n) { return 0.7 * tone(800.0 - 600.0 * f, t) + 0.3 * N(n); }},
    {"tick", 0.02, 28000.0, [](double f) { return std::pow(1.0 - f, 3.0); },
     [](double t, double, Rng&) { return tone(2000.0, t); }},
    {"cheer", 0.3, 18000.0, [](double f) { return (1.0 - f) * std::min(10.0 * f, 1.0); },
     [](double, double, Rng& n) { return N(n); }},
    {"ambient", 0.2, 12000.0,
     [](double f) { return std::min(5.0 * f, 1.0) * std::min(5.0 * (1.0 - f), 1.0); },
     [](double t, double, Rng&) { return tone(100.0, t); }},
    {"applause", 0.5, 24000.0,
     [](double f) { return std::min(4.0 * f, 1.0) * std::pow(1.0 - f, 0.5); },
     [](double t, double, Rng& n) { return clap_mix(t, n); }},
    {"drumroll", 0.3, 22000.0, [](double f) { return std::min(3.0 * f, 1.0) * (1.0 - 0.3 * f); },
     [](double t, double f, Rng& n) { return roll(t, f, n); }},
    {"spring", 0.15, 28000.0, [](double f) { return std::pow(1.0 - f, 1.5); },
     [](double t, double f, Rng&) { return tone(1200.0 - 900.0 * f, t); }},
    {"whoosh", 0.2, 20000.0, [](double f) { return std::sin(kPi * f); },
     [](double, double f, Rng& n) { return N(n) * (0.3 + 0.5 * (1.0 - f)); }},
    {"crackle", 0.25, 26000.0, [](double f) { return std::min(5.0 * f, 1.0) * (1.0 - f); },
     [](double, double, Rng& n) { return crackle(n); }},
    {"juggle_catch", 0.05, 16000.0, [](double f) { return std::pow(1.0 - f, 2.0); },
     [](double t, double, Rng& n) { return 0.6 * tone(300.0, t) + 0.2 * N(n); }},
}};

}  // namespace

std::span<const SoundRecipe> sound_recipes() {
    return kRecipes;
}

WavImage synthesize(const SoundRecipe& recipe, Rng& noise) {
    const auto n = static_cast<std::size_t>(SAMPLE_RATE * recipe.dur);
    WavImage image = wav_header(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        const double f = t / recipe.dur;
        const double signal = recipe.signal(t, f, noise);
        const double v = std::trunc(signal * recipe.envelope(f) * recipe.amplitude);
        // No formula reaches the limits; the clamp keeps -32768 out whatever a recipe does.
        append_sample(image, static_cast<std::int16_t>(std::clamp(v, -32767.0, 32767.0)));
    }
    return image;
}

}  // namespace qm
