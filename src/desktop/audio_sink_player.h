#pragma once

#include <memory>

#include "sound/player.h"

class QObject;
class QThread;

namespace qm {

#if QM_WITH_SOUND

// Plays WAV images through Qt Multimedia's QAudioSink in push mode. Everything that talks to the
// sound server runs on a thread of its own, opened at the first sound: a slow, missing or stuck
// server can delay or silence the sounds, never the show.
class AudioSinkPlayer final : public SoundPlayer {
  public:
    AudioSinkPlayer();
    ~AudioSinkPlayer() override;
    AudioSinkPlayer(const AudioSinkPlayer&) = delete;
    AudioSinkPlayer& operator=(const AudioSinkPlayer&) = delete;

    bool play(SharedWav image) override;

    // Shared with the sound thread, which may outlive the player when the server hangs.
    struct Status;

  private:
    std::shared_ptr<Status> status_;
    QThread* thread_ = nullptr;
    QObject* worker_ = nullptr;  // lives on thread_
};

// The player of this build; nothing when it was built without sound.
std::unique_ptr<SoundPlayer> make_sound_player();

#else

inline std::unique_ptr<SoundPlayer> make_sound_player() {
    return nullptr;
}

#endif

}  // namespace qm
