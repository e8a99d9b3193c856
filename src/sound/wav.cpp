/*
 * Builds and reads in-memory WAV images. Fields are written and read little-endian one byte at a
 * time. wav_header writes a fixed 44-byte mono 16-bit PCM header, and append_sample adds samples
 * after it. pcm_layout walks the RIFF chunks of any image to find its format and sample data, so a
 * player need not assume the header is the one written here.
 */
#include "sound/wav.h"

#include <cstring>

namespace qm {

namespace {

void put_u32(WavImage& out, std::uint32_t v) {
    // Low byte first, so 0x12345678 is written as 78 56 34 12.
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void put_u16(WavImage& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put_id(WavImage& out, const char (&id)[5]) {
    // Only the four characters are copied; the literal's terminating zero is not written.
    out.insert(out.end(), id, id + 4);
}

std::uint32_t get_u32(const WavImage& in, std::size_t at) {
    return static_cast<std::uint32_t>(in[at]) | static_cast<std::uint32_t>(in[at + 1]) << 8 |
           static_cast<std::uint32_t>(in[at + 2]) << 16 |
           static_cast<std::uint32_t>(in[at + 3]) << 24;
}

std::uint16_t get_u16(const WavImage& in, std::size_t at) {
    return static_cast<std::uint16_t>(in[at] | in[at + 1] << 8);
}

bool id_is(const WavImage& in, std::size_t at, const char (&id)[5]) {
    return std::memcmp(in.data() + at, id, 4) == 0;
}

}  // namespace

WavImage wav_header(std::size_t num_samples, std::uint32_t sample_rate) {
    // Two bytes per sample: 1102 samples give 2204 data bytes.
    const auto data_size = static_cast<std::uint32_t>(num_samples * 2);
    WavImage out;
    out.reserve(WAV_HEADER_BYTES + data_size);
    put_id(out, "RIFF");
    // The RIFF size counts every byte after this field: the 36 remaining header bytes plus the
    // data.
    put_u32(out, 36 + data_size);
    put_id(out, "WAVE");
    put_id(out, "fmt ");
    put_u32(out, 16);
    put_u16(out, 1);  // integer PCM
    put_u16(out, 1);  // mono
    put_u32(out, sample_rate);
    // Byte rate is the sample rate times 2 bytes per mono 16-bit frame: 22050 gives 44100.
    put_u32(out, sample_rate * 2);
    put_u16(out, 2);
    put_u16(out, 16);
    put_id(out, "data");
    put_u32(out, data_size);
    return out;
}

void append_sample(WavImage& image, std::int16_t sample) {
    // The two's-complement bits are stored as they are, so -1 becomes FF FF.
    put_u16(image, static_cast<std::uint16_t>(sample));
}

std::int16_t sample_at(const WavImage& image, std::size_t at) {
    return static_cast<std::int16_t>(get_u16(image, at));
}

std::optional<PcmLayout> pcm_layout(const WavImage& image) {
    // Twelve bytes hold the RIFF id, its size and the WAVE id; the RIFF size field itself is not
    // checked.
    if (image.size() < 12 || !id_is(image, 0, "RIFF") || !id_is(image, 8, "WAVE"))
        return std::nullopt;
    PcmLayout layout;
    bool have_format = false;
    std::size_t at = 12;
    // A full 8-byte chunk header must remain. Because of the break below, `at` never passes the
    // end, so this subtraction cannot wrap.
    while (image.size() - at >= 8) {
        const std::size_t size = get_u32(image, at + 4);
        const std::size_t body = at + 8;
        const std::size_t left = image.size() - body;
        if (id_is(image, at, "fmt ")) {
            // A short or non-integer-PCM format chunk rejects the whole image rather than being
            // skipped.
            if (size < 16 || left < 16 || get_u16(image, body) != 1) return std::nullopt;
            layout.channels = get_u16(image, body + 2);
            layout.sample_rate = get_u32(image, body + 4);
            // Bits per sample sit at body offset 14, after the format code, channels, rate, byte
            // rate and block align.
            layout.bits_per_sample = get_u16(image, body + 14);
            have_format = true;
        } else if (id_is(image, at, "data")) {
            // A data chunk seen before any format chunk rejects the image.
            if (!have_format) return std::nullopt;
            layout.data_offset = body;
            // In a truncated file, the declared size is clipped to the bytes actually present.
            layout.data_size = size < left ? size : left;
            return layout;
        }
        // A chunk reaching the end leaves no room for another header.
        if (size >= left) break;
        // For example, a 3-byte chunk whose body starts at 20 ends at 23, and the next header is
        // at 24.
        at = body + size + (size & 1u);  // chunks are padded to an even length
    }
    return std::nullopt;
}

}  // namespace qm
