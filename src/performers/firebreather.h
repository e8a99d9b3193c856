#pragma once

#include <array>
#include <string>
#include <string_view>

#include "performers/act.h"

namespace qm {

// A crowned flea with a torch breathing an arcing stream of flame across its slot; the flame's
// size follows the energy and a burst that input and sudden energy rises drive up.
class FireBreatherAct final : public Act {
  public:
    // The flame's gradient from the mouth (0) to the tip (1); channels are fractions of full.
    struct FlameStop {
        double t, r, g, b;
    };
    static constexpr std::array<FlameStop, 4> FLAME_STOPS = {{{0.0, 0.85, 0.1, 0.0},
                                                              {0.35, 1.0, 0.45, 0.0},
                                                              {0.65, 1.0, 0.7, 0.1},
                                                              {1.0, 1.0, 0.92, 0.35}}};

    FireBreatherAct(double x_, double y_, double w_) : Act(x_, y_, w_) {}

    std::string_view name() const override { return "firebreather"; }
    void reposition(double x_, double y_, double w_) override;
    void on_input(double strength, Rng& rng) override;
    void on_click_nearby(double strength, Rng& rng) override;
    void update(const FrameContext& f) override;
    void draw(Canvas& cv, const FrameContext& f, Particles& particles,
              double ground) const override;

    double* burst() override { return &burst_; }

    // "#RRGGBB" of the flame at t (0 at the torch, 1 at the tip), with a fresh random flicker on
    // every call.
    static std::string flame_color(double t, Rng& rng);
    // How strongly the flame burns: never below 0.15, so it never goes out; at most 1.
    double flame_strength() const;

    double phase = 0.0;  // leg cycles, also the flame's writhing clock
    // Extra flame strength from input and energy jumps, nominally 0..1. The trailing underscore
    // only keeps the plain name for the core's capability query.
    double burst_ = 0.0;
    double last_energy = 0.0;
    double energy = 0.0;  // the energy of the last update, for drawing
};

}  // namespace qm
