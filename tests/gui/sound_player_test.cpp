#include <gtest/gtest.h>

#if QM_WITH_SOUND

#include <QElapsedTimer>
#include <QThread>
#include <cstdlib>

#include "base/rng.h"
#include "desktop/audio_sink_player.h"
#include "sound/sound_engine.h"

namespace qm {
namespace {

// No sound server at all: the first sound is handed over without waiting, every later one is
// refused at once, and the player closes without delay.
TEST(AudioSinkPlayer, WithoutASoundServerStaysSilentAndNeverWaits) {
    // Set before anything in this process reaches for the audio system.
    setenv("PULSE_SERVER", "unix:/nonexistent/quillmarch-test/native", 1);
    Rng noise(1);
    const SoundEngine synth(nullptr, noise);
    const SharedWav tick = synth.buffers.at("tick");

    QElapsedTimer clock;
    clock.start();
    auto player = std::make_unique<AudioSinkPlayer>();
    EXPECT_TRUE(player->play(tick));
    EXPECT_FALSE(player->play(tick));  // the first is still being opened
    EXPECT_LT(clock.elapsed(), 100);

    QThread::msleep(300);  // long enough to find that there is no output
    clock.restart();
    for (int i = 0; i < 100; ++i)
        EXPECT_FALSE(player->play(tick));
    EXPECT_LT(clock.elapsed(), 50);
    clock.restart();
    player.reset();
    EXPECT_LT(clock.elapsed(), 600);
}

}  // namespace
}  // namespace qm

#endif
