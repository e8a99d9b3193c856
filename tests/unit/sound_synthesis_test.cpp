/*
 * Checks the synthesised sound effects byte for byte. It covers the recipe order, each image's
 * size and RIFF/WAVE header, sample bounds, envelope shapes, and how many generator draws each
 * recipe takes per sample. It also checks the volume scaling SoundEngine applies before playing
 * and how pcm_layout parses valid and malformed WAV data. The three small readers below decode
 * header fields little-endian at a byte offset, and every generator is seeded so runs repeat
 * exactly.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/rng.h"
#include "sound/sound_engine.h"
#include "sound/synthesis.h"
#include "sound/wav.h"

namespace qm {
namespace {

// This is a little-endian 32-bit read; the top byte is widened before the shift by 24 so a byte of
// 0x80 or more cannot land in the sign bit of a promoted int.
std::uint32_t u32(const WavImage& img, std::size_t at) {
    return img[at] | img[at + 1] << 8 | img[at + 2] << 16 |
           static_cast<std::uint32_t>(img[at + 3]) << 24;
}

std::uint16_t u16(const WavImage& img, std::size_t at) {
    return static_cast<std::uint16_t>(img[at] | img[at + 1] << 8);
}

// Reads four bytes at the offset, used for chunk tags such as RIFF and data.
std::string text(const WavImage& img, std::size_t at) {
    return std::string(img.begin() + static_cast<std::ptrdiff_t>(at),
                       img.begin() + static_cast<std::ptrdiff_t>(at + 4));
}

TEST(Synthesis, GeneratesTheTenEffectsInOrderAsCompleteWavImages) {
    const std::vector<std::string> order = {"cannon",   "tick",        "cheer",  "ambient",
                                            "applause", "drumroll",    "spring", "whoosh",
                                            "crackle",  "juggle_catch"};
    std::vector<std::string> names;
    for (const SoundRecipe& r : sound_recipes())
        names.emplace_back(r.name);
    EXPECT_EQ(names, order);

    // Each size is 44 header bytes plus two per sample, so cannon's 2248 holds (2248 - 44) / 2 =
    // 1102 samples, about 0.05 s at 22050 Hz.
    const std::map<std::string, std::size_t> sizes = {
        {"cannon", 2248},    {"tick", 926},         {"cheer", 13274}, {"ambient", 8864},
        {"applause", 22094}, {"drumroll", 13274},   {"spring", 6658}, {"whoosh", 8864},
        {"crackle", 11068},  {"juggle_catch", 2248}};
    Rng noise;
    noise.seed(1);
    // A null player is enough, because the buffers are already built once the engine is
    // constructed.
    SoundEngine engine(nullptr, noise);
    ASSERT_EQ(engine.buffers.size(), 10u);
    std::size_t samples = 0;
    for (const auto& [name, image] : engine.buffers) {
        const WavImage& img = *image;
        SCOPED_TRACE(name);
        EXPECT_EQ(img.size(), sizes.at(name));
        EXPECT_EQ(text(img, 0), "RIFF");
        // The RIFF size counts everything after its own first 8 bytes.
        EXPECT_EQ(u32(img, 4), img.size() - 8);
        EXPECT_EQ(text(img, 8), "WAVE");
        EXPECT_EQ(text(img, 12), "fmt ");
        EXPECT_EQ(u32(img, 16), 16u);
        EXPECT_EQ(u16(img, 20), 1);  // integer PCM
        EXPECT_EQ(u16(img, 22), 1);  // mono
        EXPECT_EQ(u32(img, 24), 22050u);
        // The byte rate is 22050 samples × 1 channel × 2 bytes = 44100, and block align 2 and 16
        // bits follow from the same mono 16-bit layout.
        EXPECT_EQ(u32(img, 28), 44100u);
        EXPECT_EQ(u16(img, 32), 2);
        EXPECT_EQ(u16(img, 34), 16);
        EXPECT_EQ(text(img, 36), "data");
        EXPECT_EQ(u32(img, 40), img.size() - 44);
        for (std::size_t at = 44; at < img.size(); at += 2)
            ASSERT_NE(sample_at(img, at), -32768) << at;
        samples += (img.size() - 44) / 2;
    }
    // The ten data sections add up to 89078 bytes, which is 44539 samples.
    EXPECT_EQ(samples, 44539u);
}

TEST(Synthesis, FirstSamplesAndPeaksFollowTheEnvelopes) {
    Rng noise;
    noise.seed(2);
    SoundEngine engine(nullptr, noise);
    auto first = [&](const char* name) { return sample_at(*engine.buffers.at(name), 44); };
    auto peak = [&](const char* name) {
        int p = 0;
        const WavImage& img = *engine.buffers.at(name);
        for (std::size_t at = 44; at < img.size(); at += 2)
            p = std::max(p, std::abs(static_cast<int>(sample_at(img, at))));
        return p;
    };
    // A sine starts at 0; a noise sound under an envelope that starts at 0 too.
    for (const char* name : {"tick", "spring", "ambient", "cheer", "whoosh"})
        EXPECT_EQ(first(name), 0) << name;
    // Noise from the first sample on.
    EXPECT_NE(first("cannon"), 0);
    EXPECT_NE(first("juggle_catch"), 0);
    // The hum holds its full level through the middle of the sound: 12000 at the crests.
    EXPECT_GE(peak("ambient"), 11990);
    EXPECT_LE(peak("ambient"), 12000);
    EXPECT_LE(peak("cannon"), 32000);
    // The tick must be loud but stay clear of full scale.
    EXPECT_LE(peak("tick"), 28000);
    EXPECT_GT(peak("tick"), 20000);
}

// Each white-noise term is one draw from the generator per sample, also where it is not heard
// (the five clappers of the applause); pure tones draw nothing.
TEST(Synthesis, DrawsNoiseOncePerTermAndSample) {
    const std::map<std::string, int> draws_per_sample = {
        {"cannon", 1},   {"tick", 0},   {"cheer", 1},  {"ambient", 0},     {"applause", 5},
        {"drumroll", 1}, {"spring", 0}, {"whoosh", 1}, {"juggle_catch", 1}};
    for (const SoundRecipe& r : sound_recipes()) {
        if (r.name == "crackle") continue;  // its count depends on the pops drawn
        // The two generators share one seed, and replay is advanced by the expected count by hand.
        Rng used, replay;
        used.seed(99);
        replay.seed(99);
        const WavImage img = synthesize(r, used);
        const std::size_t n = (img.size() - 44) / 2;
        for (std::size_t i = 0;
             i < n * static_cast<std::size_t>(draws_per_sample.at(std::string(r.name))); ++i)
            replay.random();
        // The next draws match only if synthesize consumed exactly n times the per-sample count,
        // so one extra or missing draw per sample fails here.
        EXPECT_EQ(used.random(), replay.random()) << r.name;
    }
}

TEST(Synthesis, CracklePopsOnAboutOneSampleInSeven) {
    Rng noise;
    noise.seed(3);
    // Crackle is taken by index, so the assertion below catches any reordering of the recipes.
    const auto& recipe = sound_recipes()[8];
    ASSERT_EQ(recipe.name, "crackle");
    // Replays the draws: a pop takes a chance, a sign and a size, then the noise follows.
    Rng replay;
    replay.seed(3);
    const WavImage img = synthesize(recipe, noise);
    int pops = 0;
    const std::size_t n = (img.size() - 44) / 2;
    for (std::size_t i = 0; i < n; ++i) {
        // 0.15 is the pop chance; a pop costs two more draws before the noise draw that every
        // sample takes.
        if (replay.random() < 0.15) {
            ++pops;
            replay.random();
            replay.random();
        }
        replay.random();
    }
    EXPECT_EQ(noise.random(), replay.random());
    // The observed pop rate must lie between 0.13 and 0.17.
    EXPECT_NEAR(pops / static_cast<double>(n), 0.15, 0.02);
}

TEST(Volume, ScalesSamplesTowardZeroAndKeepsTheHeader) {
    Rng noise;
    SoundEngine engine(nullptr, noise);
    // The header is built for four samples; the odd trailing byte added below is dropped rather
    // than scaled.
    WavImage raw = wav_header(4);
    for (std::int16_t s : std::initializer_list<std::int16_t>{-3, 3, 32767, -32767})
        append_sample(raw, s);
    raw.push_back(0x7f);  // a stray odd byte is no sample
    const auto stored = std::make_shared<const WavImage>(raw);

    engine.volume = 0.5;
    SharedWav half = engine.apply_volume(stored);
    // The copy is one byte shorter because the stray trailing byte is not carried over.
    ASSERT_EQ(half->size(), raw.size() - 1);
    EXPECT_TRUE(std::equal(raw.begin(), raw.begin() + 44, half->begin()));
    // Halving rounds toward zero: -3 gives -1, 3 gives 1, 32767 gives 16383 and -32767 gives
    // -16383.
    EXPECT_EQ(sample_at(*half, 44), -1);
    EXPECT_EQ(sample_at(*half, 46), 1);
    EXPECT_EQ(sample_at(*half, 48), 16383);
    EXPECT_EQ(sample_at(*half, 50), -16383);
    EXPECT_EQ(sample_at(*stored, 44), -3);  // the stored image never changes

    engine.volume = 0.0;
    SharedWav mute = engine.apply_volume(stored);
    EXPECT_TRUE(std::equal(raw.begin(), raw.begin() + 44, mute->begin()));
    for (std::size_t at = 44; at < mute->size(); at += 2)
        EXPECT_EQ(sample_at(*mute, at), 0);

    // At full volume the stored image itself is played; just below, a copy.
    for (double v : {0.99, 1.0}) {
        engine.volume = v;
        // At 0.99 and 1.0 the same shared pointer comes back, while 0.98 gets a scaled copy.
        EXPECT_EQ(engine.apply_volume(stored), stored) << v;
    }
    engine.volume = 0.98;
    EXPECT_NE(engine.apply_volume(stored), stored);
}

TEST(WavLayout, FindsTheSamplesOrRefusesWhatIsNoPcmWave) {
    WavImage ours = wav_header(3);
    for (int i = 0; i < 3; ++i)
        append_sample(ours, 100);
    auto layout = pcm_layout(ours);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->sample_rate, 22050u);
    EXPECT_EQ(layout->channels, 1);
    EXPECT_EQ(layout->bits_per_sample, 16);
    EXPECT_EQ(layout->data_offset, 44u);
    // Three 16-bit samples make 6 data bytes right after the 44-byte header.
    EXPECT_EQ(layout->data_size, 6u);

    // Another chunk (odd-sized, so padded) before the samples is skipped.
    WavImage listed(ours.begin(), ours.begin() + 36);
    // The LIST chunk takes 8 header bytes, 3 payload bytes and one pad byte, 12 in all, so the
    // data now starts at 44 + 12 = 56.
    for (char c : std::string("LIST\x03\0\0\0abc\0", 12))
        listed.push_back(static_cast<std::uint8_t>(c));
    listed.insert(listed.end(), ours.begin() + 36, ours.end());
    layout = pcm_layout(listed);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->data_offset, 56u);

    // A cut-off image plays what it has.
    WavImage cut(ours.begin(), ours.end() - 3);
    ASSERT_TRUE(pcm_layout(cut));
    // Cutting 3 bytes leaves 6 - 3 = 3 data bytes, so the reported size shrinks to what is
    // actually present.
    EXPECT_EQ(pcm_layout(cut)->data_size, 3u);

    WavImage float_format = ours;
    // Format tag 3 is not integer PCM, so this layout must be refused.
    float_format[20] = 3;
    WavImage no_riff = ours;
    no_riff[0] = 'X';
    const WavImage garbage = {'R', 'I', 'F', 'F', 0xff, 0xff, 0xff, 0xff, 'W',  'A',
                              'V', 'E', 'd', 'a', 't',  'a',  0xff, 0xff, 0xff, 0xff};
    // Also refused are a wrong magic, a RIFF with no fmt chunk and huge declared sizes, a header
    // cut off at 30 bytes, and an empty image.
    for (const WavImage& bad :
         {float_format, no_riff, garbage, WavImage(ours.begin(), ours.begin() + 30), WavImage{}})
        EXPECT_FALSE(pcm_layout(bad));
}

}  // namespace
}  // namespace qm
