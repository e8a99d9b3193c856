#pragma once

#include "sound/wav.h"

namespace qm {

// What the sound engine needs of the platform: start a complete in-memory WAV image without
// waiting, and refuse (neither queue nor interrupt) a new one while a sound still plays.
class SoundPlayer {
  public:
    virtual ~SoundPlayer() = default;
    // True when the sound was started, false when it was refused. The player keeps the image
    // until its sound has finished.
    virtual bool play(SharedWav image) = 0;
};

}  // namespace qm
