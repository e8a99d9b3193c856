#pragma once

#include <string_view>

#include "performers/act.h"

namespace qm {

// A flea on a unicycle riding to and fro across its slot, leaning into its travel and now and
// then halting to wobble on the spot. The core follows the rider, not the slot's middle.
class UnicycleAct final : public Act {
  public:
    UnicycleAct(double x_, double y_, double w_) : Act(x_, y_, w_), fx(x_ + w_ / 2) {}

    std::string_view name() const override { return "unicycle"; }
    double center_x() const override { return fx; }
    void reposition(double x_, double y_, double w_) override;
    void on_input(double strength, Rng& rng) override;
    void on_click_nearby(double strength, Rng& rng) override;
    void update(const FrameContext& f) override;
    void draw(Canvas& cv, const FrameContext& f, Particles& particles,
              double ground) const override;

    double fx;                   // the rider's x
    int dir = 1;                 // riding direction and facing, +1 to the right
    double wa = 0.0;             // wheel rotation, radians
    double lean = 0.0;           // px the rider and seat post lean over
    double phase = 0.0;          // leg cycles
    bool wobble_active = false;  // halted, wobbling on the spot
    double wobble_timer = 0.0;   // seconds left of the wobble
    double cur_speed = 0.0;      // px/s of the last update

  private:
    // The rider turns this far before either end of the slot.
    static constexpr double kTurnMargin = 18;
};

}  // namespace qm
