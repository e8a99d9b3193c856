/*
 * Keeps up to the last eight gaps between keystroke frames that came less than three seconds
 * apart, and once four or more are stored, lights the groove when their standard deviation is
 * under 30 % of their mean.
 */
#include "show/rhythm_meter.h"

#include <cmath>

namespace qm {

void RhythmMeter::on_keys(double now) {
    if (last_key_time_ > 0 && now - last_key_time_ < 3.0) {
        key_intervals_.push_back(now - last_key_time_);
        if (key_intervals_.size() > 8)
            key_intervals_.erase(key_intervals_.begin(), key_intervals_.end() - 8);
        if (key_intervals_.size() >= 4) {
            double mean = 0;
            for (double g : key_intervals_)
                mean += g;
            mean /= static_cast<double>(key_intervals_.size());
            double var = 0;
            for (double g : key_intervals_)
                var += (g - mean) * (g - mean);
            const double dev = std::sqrt(var / static_cast<double>(key_intervals_.size()));
            // For gaps of 0.5, 0.5, 0.6 and 0.4, the mean is 0.5 and the deviation about 0.071,
            // under 0.15, so the score becomes 1 and the beat 0.5.
            if (mean > 0 && dev < 0.3 * mean) {
                score_ = 1.0;
                bpm_interval_ = mean;
            }
        }
    }
    last_key_time_ = now;
}

}  // namespace qm
