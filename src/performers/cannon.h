#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "performers/act.h"

namespace qm {

// A human-cannonball flea: it loads itself into a small cannon, is shot once the energy allows,
// flies a ballistic arc and lands in the net (taking a bow) or overshoots and starts over.
class CannonAct final : public Act {
  public:
    struct SmokeRing {
        double x, y;    // centre, px
        double r;       // radius, px
        double alpha;   // strength, nominally 0..1
        double vx, vy;  // px/s
    };

    CannonAct(double x_, double y_, double w_);

    std::string_view name() const override { return "cannon"; }
    void reposition(double x_, double y_, double w_) override;
    void on_input(double strength, Rng& rng) override;
    void on_click_nearby(double strength, Rng& rng) override;
    void update(const FrameContext& f) override;
    void draw(Canvas& cv, const FrameContext& f, Particles& particles,
              double ground) const override;
    // Cuts the loading short: the shot goes off in the first update whose energy allows it.
    bool force_fire() override;

    // Anchors derived from the slot; they stay put during the entrance bounce.
    double cx_pos, cy_pos;       // cannon pivot
    double nx, ny;               // landing net centre x and reference height
    double angle = -55;          // degrees from +x, negative upward; never changes
    std::string state = "load";  // "load", "ready", "fly" or "land"
    double timer = 0.0;          // loading progress in "load"; time since landing in "land"
    double fx = 0.0, fy = 0.0;
    double fvx = 0.0, fvy = 0.0;
    double flash = 0.0;  // muzzle-flash time left
    double phase = 0.0;
    double recoil = 0.0;  // barrel kick-back, px
    std::vector<SmokeRing> smoke_rings;
    double crater_flash = 0.0;  // 0..1
    double crater_x = 0.0;

  private:
    void fire(double e);
    void fly(double dt);
    void draw_net(Canvas& cv, const FrameContext& f, double ground) const;
    void draw_flea_by_state(Canvas& cv, const FrameContext& f, Particles& particles, double ground,
                            double cx, double cy) const;
};

}  // namespace qm
