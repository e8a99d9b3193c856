#pragma once

#include <array>
#include <string_view>

#include "performers/act.h"

namespace qm {

// A flea in a bow tie juggling two to six balls, as many as the energy allows; balls no longer
// needed pop up, fall and lie on the ground until the energy brings them back.
class JugglingAct final : public Act {
  public:
    static constexpr int kMaxBalls = 6;
    // Ball i always has colour i.
    static constexpr std::array<std::string_view, kMaxBalls> BALL_COLORS = {
        "#CC2222", "#457B9D", "#F4A261", "#2A9D8F", "#9B59B6", "#FFD700"};

    JugglingAct(double x_, double y_, double w_, Rng& rng);

    std::string_view name() const override { return "juggling"; }
    void reposition(double x_, double y_, double w_) override;
    void on_input(double strength, Rng& rng) override;
    void on_click_nearby(double strength, Rng& rng) override;
    void update(const FrameContext& f) override;
    void draw(Canvas& cv, const FrameContext& f, Particles& particles,
              double ground) const override;

    const double* throw_boost() const override { return &throw_boost_; }

    // Lying on the ground still counts as falling; only a pick-up returns a ball to the pattern.
    bool falling(int i) const;
    static double ball_radius(int i) { return 3.5 + 0.5 * (i % 3); }

    double phase = 0.0;  // radians of the juggling cycle, also the leg phase
    int ball_count = 3;  // balls 0 .. ball_count - 1 are juggled
    int last_ball_count = 3;
    std::array<double, kMaxBalls> phase_jitter{};  // fixed per ball, so the pattern is not perfect
    std::array<double, kMaxBalls> drop_vy{};       // px/s of each ball's fall
    std::array<double, kMaxBalls> drop_y{};        // px fallen, at most 30 (the ground)
    // Extra throw height from input; input may push it above 1. The trailing underscore only
    // keeps the plain name for the core's capability query.
    double throw_boost_ = 0.0;
    double energy = 0.0;  // the energy of the last update, for drawing

  private:
    void return_to_pattern(int i);
};

}  // namespace qm
