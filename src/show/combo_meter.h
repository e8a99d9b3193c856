#pragma once

#include <cstddef>
#include <vector>

namespace qm {

// Fast input builds a combo: fifteen inputs within two seconds set off the grand finale, which
// then rests for five seconds.
class ComboMeter {
  public:
    // n inputs at clock time `now`.
    void record(double now, int n = 1);
    // Drops inputs that have left the window and runs the cool-down; true when the finale fires
    // (the inputs are then cleared and the cool-down starts).
    bool step(double now, double dt);

    std::size_t count() const { return inputs_.size(); }
    double cooldown_left() const { return cooldown_timer_; }

    static constexpr double kWindow = 2.0;
    static constexpr std::size_t kThreshold = 15;
    static constexpr double kCooldown = 5.0;

  private:
    std::vector<double> inputs_;  // clock times of recent inputs
    double cooldown_timer_ = 0.0;
};

}  // namespace qm
