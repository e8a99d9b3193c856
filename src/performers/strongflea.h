#pragma once

#include <string_view>

#include "performers/act.h"

namespace qm {

// A weightlifting flea on a low platform: it raises a weight at an energy-driven speed, holds it at
// the top for a second, lowers it slowly and lifts again; every second lift swaps the weight.
class StrongFleaAct final : public Act {
  public:
    StrongFleaAct(double x_, double y_, double w_) : Act(x_, y_, w_) {}

    std::string_view name() const override { return "strongflea"; }
    void reposition(double x_, double y_, double w_) override;
    void on_input(double strength, Rng& rng) override;
    void on_click_nearby(double strength, Rng& rng) override;
    void update(const FrameContext& f) override;
    void draw(Canvas& cv, const FrameContext& f, Particles& particles,
              double ground) const override;

    bool on_keystroke() override;
    const double* lift() const override { return &lift_; }

    // How far the weight is raised, 0 resting to 1 at the top. It carries a trailing underscore
    // only because the core's capability query already owns the plain name.
    double lift_ = 0.0;
    bool up = true;       // lifting; false while holding at the top and lowering
    double rest = 0.0;    // seconds since the weight reached the top
    double phase = 0.0;   // leg cycles
    double wobble = 0.0;  // px of strain wobble of the weight
    double pump = 0.0;    // px the weight is pushed up by recent input
    int completed_reps = 0;
    int style_index = 0;      // 0 barbell, 1 kettlebell, 2 crate, 3 dumbbell
    double peak_flash = 0.0;  // seconds left of the caption at the top

  private:
    void raise(double amount);
    void draw_weight(Canvas& cv, double c, double by) const;
};

}  // namespace qm
