#include "sound/sound_engine.h"

#include <algorithm>
#include <cmath>

#include "sound/synthesis.h"

namespace qm {

namespace {
constexpr double kHighEnergy = 0.7;
constexpr double kLowEnergy = 0.05;
constexpr double kFullVolume = 0.99;
}  // namespace

SoundEngine::SoundEngine(SoundPlayer* player, Rng& noise) : play_sound(player), noise_(noise) {
    // Generated whether or not there is a player: it takes a few milliseconds, and the engine
    // then behaves the same on every system.
    generate_all();
}

void SoundEngine::generate_all() {
    for (const SoundRecipe& recipe : sound_recipes())
        buffers.insert_or_assign(std::string(recipe.name),
                                 std::make_shared<const WavImage>(synthesize(recipe, noise_)));
}

SharedWav SoundEngine::apply_volume(const SharedWav& raw_bytes) const {
    if (volume >= kFullVolume) return raw_bytes;
    const WavImage& raw = *raw_bytes;
    auto scaled = std::make_shared<WavImage>();
    scaled->reserve(raw.size());
    const std::size_t header = std::min(raw.size(), WAV_HEADER_BYTES);
    scaled->assign(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(header));
    // A trailing odd byte is no sample and is dropped.
    for (std::size_t at = header; at + 2 <= raw.size(); at += 2) {
        const double v = std::trunc(sample_at(raw, at) * volume);
        append_sample(*scaled, static_cast<std::int16_t>(std::clamp(v, -32767.0, 32767.0)));
    }
    return scaled;
}

void SoundEngine::play(std::string_view name) {
    if (!enabled || !play_sound) return;
    const auto it = buffers.find(name);
    if (it == buffers.end()) return;
    try {
        // Refused while another sound plays: the cue is lost, never queued.
        (void)play_sound->play(apply_volume(it->second));
    } catch (...) {
        // A sound problem never reaches the user.
    }
}

void SoundEngine::update_energy(double e, double now) {
    if (!enabled) {
        // Followed even while silent, so that switching sound on at high energy does not cheer.
        prev_energy_high = e > kHighEnergy;
        return;
    }
    if (e > kHighEnergy && !prev_energy_high) play("cheer");
    prev_energy_high = e > kHighEnergy;
    if (e < kLowEnergy && now - last_ambient > ambient_cooldown) {
        play("ambient");
        // Taken even when the player refused the hum, so a busy moment does not bring it sooner.
        last_ambient = now;
    }
}

}  // namespace qm
