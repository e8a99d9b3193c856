#pragma once

#include <string>
#include <string_view>

#include "performers/act.h"

namespace qm {

// A helmeted flea on two trapezes that swing as driven, damped pendulums in opposite phase. The
// flea keeps a fixed timetable: leap to the other trapeze, dismount to that side's platform, jump
// back on, and start over the other way. Input only pushes the trapezes.
class TrapezeAct final : public Act {
  public:
    struct Point {
        double x = 0.0, y = 0.0;
    };
    struct Pose {
        double x, y, face;
    };

    TrapezeAct(double x_, double y_, double w_);

    std::string_view name() const override { return "trapeze"; }
    void reposition(double x_, double y_, double w_) override;
    void on_input(double strength, Rng& rng) override;
    void on_click_nearby(double strength, Rng& rng) override;
    void update(const FrameContext& f) override;
    void draw(Canvas& cv, const FrameContext& f, Particles& particles,
              double ground) const override;
    // The core plays its jump sound when this passes from a resting state into a jump.
    const std::string* phase_state() const override { return &phase_state_; }

    double bar_y;     // beam and both pivots; stays put during the entrance bounce
    double t1x, t2x;  // pivot x of trapezes 1 and 2
    double rlen = 38;
    double a1 = -0.4, a2 = 0.4;  // radians, positive swings the bar to the right
    double v1 = 0.0, v2 = 0.0;
    double phase = 0.0;
    double t = 0.0;  // the act's own clock, which times the drive
    // "onBar", "transferBars", "dismountToPlatform", "onPlatform" or "returnToBar". Named with a
    // trailing underscore only because the contract's query takes the plain name.
    std::string phase_state_ = "onBar";
    int active_bar = 1;  // the trapeze held, or to return to
    double jump_progress = 1.0;
    double hold_timer = 0.0;
    int transfers_since_platform = 0;
    int platform_side = 1;
    bool caught_bar = false;  // true only in the frame a transfer completes
    double catch_flash = 0.0;
    Point jump_start, jump_end;

    Point bar_end(int k) const;
    // Positions on the ground line `ground`: the slot's y, lifted while the act bounces in.
    Point platform_pos(int k, double ground) const;
    Pose flea_pose(double ground) const;
    bool in_jump() const;

  private:
    void advance_routine(double dt, double e);
    void begin_jump(const char* state, Point start, Point end);
};

}  // namespace qm
