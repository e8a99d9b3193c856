#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace qm {

// A complete in-memory WAV file: 44 header bytes, then little-endian 16-bit samples.
using WavImage = std::vector<std::uint8_t>;
// Shared, so that a player can keep the image it is playing for as long as the sound lasts,
// whoever else lets go of it.
using SharedWav = std::shared_ptr<const WavImage>;

inline constexpr std::uint32_t SAMPLE_RATE = 22050;
inline constexpr std::size_t WAV_HEADER_BYTES = 44;

// The 44-byte header of a mono 16-bit PCM image of num_samples samples; the caller appends the
// samples to it.
WavImage wav_header(std::size_t num_samples, std::uint32_t sample_rate = SAMPLE_RATE);

void append_sample(WavImage& image, std::int16_t sample);
// The sample at byte offset `at` (little-endian).
std::int16_t sample_at(const WavImage& image, std::size_t at);

// Where the PCM samples of an image are and how to play them. Players read this rather than
// trusting the image to be one of our own.
struct PcmLayout {
    std::uint32_t sample_rate = 0;
    std::uint16_t channels = 0;
    std::uint16_t bits_per_sample = 0;
    std::size_t data_offset = 0;
    std::size_t data_size = 0;  // limited to the bytes actually present
};

// Nothing unless the image is a RIFF/WAVE file with an integer-PCM "fmt " chunk followed
// somewhere by a "data" chunk.
std::optional<PcmLayout> pcm_layout(const WavImage& image);

}  // namespace qm
