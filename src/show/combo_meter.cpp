/*
 * Counts recent input times and reports the finale once enough fall within the window and the
 * cool-down is over.
 */
#include "show/combo_meter.h"

#include <algorithm>

#include "base/numeric.h"

namespace qm {

void ComboMeter::record(double now, int n) {
    for (int i = 0; i < n; ++i)
        inputs_.push_back(now);
}

bool ComboMeter::step(double now, double dt) {
    // Keeps only inputs strictly newer than now - kWindow.
    std::erase_if(inputs_, [&](double t) { return !(t > now - kWindow); });
    cooldown_timer_ = count_down(cooldown_timer_, dt);
    if (inputs_.size() >= kThreshold && cooldown_timer_ <= 0.0) {
        inputs_.clear();
        cooldown_timer_ = kCooldown;
        return true;
    }
    return false;
}

}  // namespace qm
