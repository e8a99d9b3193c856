#pragma once

#include <vector>

namespace qm {

// Steady typing lights the groove: when the last gaps between keystroke frames are even (their
// deviation under 30 % of their mean), the score jumps to 1 and the beat takes their mean.
class RhythmMeter {
  public:
    // A frame with keystrokes at clock time `now`.
    void on_keys(double now);
    // The groove fades per frame.
    void decay() { score_ *= 0.97; }

    double score() const { return score_; }
    double beat_interval() const { return bpm_interval_; }

  private:
    std::vector<double> key_intervals_;
    double last_key_time_ = 0.0;
    double score_ = 0.0;
    double bpm_interval_ = 0.5;
};

}  // namespace qm
