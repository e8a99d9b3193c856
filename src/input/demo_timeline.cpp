#include "input/demo_timeline.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace qm {

DemoTimeline::DemoTimeline() : rng_(static_cast<std::uint64_t>(DEFAULT_DETERMINISTIC_SEED)) {}

void DemoTimeline::apply(bool enabled, long long seed, bool reset) {
    enabled_ = enabled;
    seed_ = seed;
    rng_.seed(static_cast<std::uint64_t>(seed_));
    if (reset) {
        elapsed_ = 0.0;
        next_click_ = 2.8;
        next_keys_ = 0.9;
    }
}

// The draws from the script's generator come in a fixed order: every keystroke batch of the frame
// (count, then interval) before the clicks.
DemoInput DemoTimeline::run(double dt, Energy& energy) {
    elapsed_ += dt;
    const double t = elapsed_;
    energy.drive_toward(energy_target(t), dt);

    DemoInput in;
    while (t >= next_keys_) {
        in.key_batches.push_back(1 + static_cast<int>(rng_.random() * 3));
        next_keys_ += rng_.uniform(0.8, 1.6);
    }
    while (t >= next_click_) {
        ++in.clicks;
        next_click_ += rng_.uniform(2.8, 4.8);
    }
    in.mouse_speed = mouse_speed(t);
    return in;
}

double DemoTimeline::energy_target(double t) {
    const double target = 0.55 + 0.25 * std::sin(t * 0.8) + 0.15 * std::sin(t * 2.6 + 0.4);
    return std::clamp(target, 0.12, 0.96);
}

double DemoTimeline::mouse_speed(double t) {
    return 12 + 42 * (0.5 + 0.5 * std::sin(t * 1.7));
}

}  // namespace qm
