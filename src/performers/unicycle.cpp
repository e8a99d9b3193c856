#include "performers/unicycle.h"

#include <cmath>
#include <numbers>

#include "base/numeric.h"
#include "base/rng.h"
#include "canvas/canvas.h"
#include "performers/flea.h"
#include "scenery/particles.h"
#include "scenery/theme.h"

namespace qm {

void UnicycleAct::reposition(double x_, double y_, double w_) {
    x = x_, y = y_, w = w_;
    // Pull the rider back inside the new slot; a slot too narrow to ride in keeps it at the left.
    const double lo = x + kTurnMargin, hi = x + w - kTurnMargin;
    fx = hi < lo ? lo : clamp(fx, lo, hi);
}

// Pushes are not clamped: riding on and turning in the next update brings the rider back.
void UnicycleAct::on_input(double strength, Rng&) {
    fx += dir * 15 * strength;
}

void UnicycleAct::on_click_nearby(double strength, Rng&) {
    fx += dir * 30 * strength;
}

void UnicycleAct::update(const FrameContext& f) {
    const double dt = f.dt, e = f.e;
    const double speed = e < 0.02 ? 0.0 : 5 + 110 * e;
    cur_speed = speed;

    if (!wobble_active && e >= 0.02 && f.rng.random() < 0.05 * dt) {
        wobble_active = true;
        wobble_timer = f.rng.uniform(0.3, 0.6);
    }
    // A wobble that has started runs to its end, even when the show goes idle meanwhile.
    if (wobble_active) {
        wobble_timer = count_down(wobble_timer, dt);
        lean += 15 * dt * std::sin(25 * f.now);
        if (wobble_timer <= 0) wobble_active = false;
    } else {
        fx += dir * speed * dt;
    }
    wa += dir * speed * dt * 0.3;  // the wheel spins on through a wobble
    phase += dt * (1 + 5 * e);

    // Turning comes after the move, so a pushed rider is seen past the turning point for a while.
    if (fx > x + w - kTurnMargin)
        dir = -1;
    else if (fx < x + kTurnMargin)
        dir = 1;

    const double target = dir * (3 + 6 * e);
    lean += (target - lean) * 5 * dt;
}

void UnicycleAct::draw(Canvas& cv, const FrameContext& f, Particles& particles,
                       double ground) const {
    const double X = fx;
    const double hub_y = ground - 9, sy = ground - 24;
    draw_ground_shadow(cv, X, ground);
    cv.create_oval(X - 9, hub_y - 9, X + 9, hub_y + 9, {.outline = f.palette.wheel, .width = 2});
    for (int k = 0; k < 8; ++k) {
        const double a = wa + k * std::numbers::pi / 4;
        cv.create_line({X, hub_y, X + 9 * std::cos(a), hub_y + 9 * std::sin(a)},
                       {.fill = f.palette.wheel, .width = 1});
    }
    const double lx = 0.5 * lean;
    cv.create_line({X, ground - 18, X + lx, sy}, {.fill = "#666", .width = 2});
    cv.create_oval(X + lx - 3, sy - 2, X + lx + 3, sy + 1, {.fill = "#8B0000", .outline = ""});

    const double rider_x = X + 0.7 * lean, rider_y = sy - 6;
    constexpr double sc = 0.85;
    draw_flea(cv, f.palette, rider_x, rider_y, dir, phase, sc);

    // The propeller cap sits on the flea figure's head at the rider's scale, and spins with real
    // time so that it keeps turning when the rider stands still.
    const double ux = rider_x + 5 * sc * dir, uy = rider_y - 4 * sc, head_r = 4.5 * sc;
    const double px = ux, py = uy - head_r - 1;
    const double t = f.now;
    for (int j = 0; j < 3; ++j) {
        const double a = 8 * t + 2.094 * j;
        cv.create_line({px, py, px + 5 * std::cos(a), py + 2 * std::sin(a)},
                       {.fill = "#E63946", .width = 1});
    }

    if (cur_speed > 60 && f.rng.random() < 0.4) particles.sparkle(X - 10 * dir, ground - 4, 1);
}

}  // namespace qm
