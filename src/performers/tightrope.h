#pragma once

#include <string_view>

#include "performers/act.h"

namespace qm {

// A flea with a parasol and a balance pole walking back and forth on a rope strung across the
// whole slot. Now and then it stops mid-rope to catch its balance, which flashes a safety net.
class TightropeAct final : public Act {
  public:
    TightropeAct(double x_, double y_, double w_);

    std::string_view name() const override { return "tightrope"; }
    void reposition(double x_, double y_, double w_) override;
    void on_input(double strength, Rng& rng) override;
    void on_click_nearby(double strength, Rng& rng) override;
    void update(const FrameContext& f) override;
    void draw(Canvas& cv, const FrameContext& f, Particles& particles,
              double ground) const override;

    double pos = 0.0;  // fraction of the rope: 0 at the left pole, 1 at the right
    int dir = 1;       // walking direction and facing
    double phase = 0.0;
    double wobble = 0.0;    // extra tilt of the balance pole, px
    double wobble_v = 0.0;  // px/s
    double pole_h = 45;
    double ry;          // rope height at the poles; stays put during the entrance bounce
    double jolt = 0.0;  // amplitude of the rope's shaking, px
    double balance_pause = 0.0;
    double recovery_time = 0.0;
    double net_flash = 0.0;  // 0..1

  private:
    void balance_step(double dt, double e, Rng& rng);
    void walk_step(double dt, double e, Rng& rng);
    void draw_net(Canvas& cv, double x1, double x2) const;
    void draw_parasol(Canvas& cv, double fx, double fy) const;
};

}  // namespace qm
