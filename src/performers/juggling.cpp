#include "performers/juggling.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/numeric.h"
#include "base/rng.h"
#include "canvas/canvas.h"
#include "performers/flea.h"
#include "scenery/particles.h"

namespace qm {

namespace {
constexpr double kTau = 2 * std::numbers::pi;
constexpr double kGround = 30;  // px a ball falls from its drop height to the ground line

double wrap_angle(double t) {
    t = std::fmod(t, kTau);
    return t < 0 ? t + kTau : t;
}

// Falling balls shrink toward the ground, but never below 30 % of their size.
double fallen_scale(double dy) {
    return std::max(0.3, 1 - dy / kGround);
}
}  // namespace

JugglingAct::JugglingAct(double x_, double y_, double w_, Rng& rng) : Act(x_, y_, w_) {
    for (auto& j : phase_jitter)
        j = rng.uniform(-0.15, 0.15);
}

void JugglingAct::reposition(double x_, double y_, double w_) {
    x = x_, y = y_, w = w_;
}

void JugglingAct::on_input(double strength, Rng&) {
    throw_boost_ = std::max(throw_boost_, 0.5 * strength);
}

void JugglingAct::on_click_nearby(double, Rng&) {
    throw_boost_ = std::min(1.0, throw_boost_ + 0.6);
}

bool JugglingAct::falling(int i) const {
    const auto k = static_cast<std::size_t>(i);
    return drop_vy[k] != 0 || drop_y[k] > 0;
}

void JugglingAct::return_to_pattern(int i) {
    const auto k = static_cast<std::size_t>(i);
    drop_y[k] = 0;
    drop_vy[k] = 0;
}

void JugglingAct::update(const FrameContext& f) {
    const double dt = f.dt, e = f.e;
    energy = e;
    phase += dt * (1.5 + 4 * e);
    throw_boost_ *= 0.92;  // per frame

    const int target = std::clamp(2 + trunc_int(4 * e), 2, kMaxBalls);
    last_ball_count = ball_count;
    if (target < ball_count) {
        for (int i = target; i < ball_count; ++i) {
            const auto k = static_cast<std::size_t>(i);
            drop_vy[k] = f.rng.uniform(-30, -10);  // a small pop before the fall
            drop_y[k] = 0;
        }
    } else {
        for (int i = ball_count; i < target; ++i)
            return_to_pattern(i);
    }
    ball_count = target;

    const bool idle = e < 0.02;
    if (idle) {
        for (int i = 0; i < ball_count; ++i)
            if (!falling(i)) drop_vy[static_cast<std::size_t>(i)] = f.rng.uniform(-25, -15);
    }

    for (int i = 0; i < kMaxBalls; ++i) {
        if (!falling(i)) continue;
        const auto k = static_cast<std::size_t>(i);
        drop_vy[k] += 180 * dt;
        drop_y[k] = std::min(kGround, drop_y[k] + drop_vy[k] * dt);
    }

    // Only balls already on the ground are picked up; one still on its way down lands first.
    if (!idle) {
        for (int i = 0; i < ball_count; ++i)
            if (drop_y[static_cast<std::size_t>(i)] >= kGround) return_to_pattern(i);
    }
}

void JugglingAct::draw(Canvas& cv, const FrameContext& f, Particles& particles,
                       double ground) const {
    const double c = x + w / 2, hy = ground - 12;
    const double H = 20 + 40 * std::min(1.0, energy + throw_boost_);

    draw_ground_shadow(cv, c, ground);
    draw_flea(cv, f.palette, c, hy, 1, phase, 0.9);
    const double bx0 = c + 4.5, by0 = hy + 2;
    cv.create_polygon({bx0 - 4, by0, bx0 - 1, by0 - 2, bx0 - 1, by0 + 2},
                      {.fill = "#E63946", .outline = ""});
    cv.create_polygon({bx0 + 4, by0, bx0 + 1, by0 - 2, bx0 + 1, by0 + 2},
                      {.fill = "#E63946", .outline = ""});

    const auto ball = [&](int i, double bx, double by, double r) {
        cv.create_oval(bx - r, by - r, bx + r, by + r,
                       {.fill = BALL_COLORS[static_cast<std::size_t>(i)], .outline = ""});
    };

    for (int i = 0; i < ball_count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const double t = wrap_angle(phase + kTau * i / ball_count + phase_jitter[k]);
        const double u = t / kTau;
        double bx = c + 18 * std::sin(t);
        double by = hy - H * std::sin(std::numbers::pi * u);
        // At high energy the falling half is mirrored: every ball rises and falls on the right.
        if (energy > 0.7 && u > 0.5) bx = c - 18 * std::sin(t);
        double r = ball_radius(i);
        const bool down = falling(i);
        if (down) {
            // A dropped ball keeps the pattern's x, so on the ground it rolls to and fro.
            by = hy - 18 + drop_y[k];
            if (drop_y[k] > 0) r *= fallen_scale(drop_y[k]);
        }
        ball(i, bx, by, r);
        if (!down && throw_boost_ > 0.3 && f.rng.random() < 0.3) particles.sparkle(bx, by, 1);
    }

    // Balls that have left the pattern keep their old spacing while they fall and lie.
    const int spacing = std::max(last_ball_count, 3);
    for (int i = ball_count; i < kMaxBalls; ++i) {
        if (!falling(i)) continue;
        const auto k = static_cast<std::size_t>(i);
        const double t = wrap_angle(phase + kTau * i / spacing + phase_jitter[k]);
        ball(i, c + 18 * std::sin(t), hy - 18 + drop_y[k],
             ball_radius(i) * fallen_scale(drop_y[k]));
    }
}

}  // namespace qm
