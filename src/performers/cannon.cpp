/*
 * Runs a human-cannonball routine. A flea loads into a tilted cannon, is fired along the fixed
 * barrel angle, flies under gravity, and either lands in a net or misses and reloads. `update`
 * drives a string state machine: "load", then "ready", then "fly", then "land" or back to "load".
 * It also ages the recoil, the flash timers and the smoke rings. `draw` only reads those fields to
 * paint the cannon, net, smoke, crater mark and flea pose. The pivot and net anchors come from the
 * slot, both in the constructor and in `reposition`.
 */
#include "performers/cannon.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "base/color.h"
#include "base/numeric.h"
#include "base/rng.h"
#include "canvas/canvas.h"
#include "performers/flea.h"
#include "scenery/particles.h"
#include "scenery/theme.h"

namespace qm {

namespace {
// Turns the barrel angle from degrees into the radians that `std::cos` and `std::sin` expect.
constexpr double kDeg = std::numbers::pi / 180;
// Positive because canvas y grows downward, so gravity pulls the flea's y up toward the ground.
constexpr double kGravity = 190;  // px/s^2

}  // namespace

// Pivot sits 30 px in from the left and 12 px above y; the net sits 45 px in from the right edge
// and 8 px above y. With x=100, y=200, w=300 the pivot is (130, 188) and the net is (355, 192).
CannonAct::CannonAct(double x_, double y_, double w_)
    : Act(x_, y_, w_), cx_pos(x_ + 30), cy_pos(y_ - 12), nx(x_ + w_ - 45), ny(y_ - 8) {}

void CannonAct::reposition(double x_, double y_, double w_) {
    // A flea in flight keeps its absolute position and velocity.
    x = x_, y = y_, w = w_;
    // These offsets must stay equal to the constructor's, or a moved slot would place the cannon
    // differently from its first layout.
    cx_pos = x + 30;
    cy_pos = y - 12;
    nx = x + w - 45;
    ny = y - 8;
}

void CannonAct::on_input(double strength, Rng&) {
    // `max` keeps a larger kick from being shrunk by a weak input; `update` then decays it by 0.85
    // each frame.
    recoil = std::max(recoil, 2 * strength);
}

void CannonAct::on_click_nearby(double, Rng&) {
    // The click strength is ignored, and so is the result of `force_fire`.
    force_fire();
}

// Has an effect only in "load" and "ready"; during "fly" or "land" it changes nothing, yet still
// returns true.
bool CannonAct::force_fire() {
    // The large timer also seats the waiting flea at the muzzle.
    if (state == "load" || state == "ready") {
        state = "ready";
        // In `draw_flea_by_state` this gives p = min(1, 99/1.5) = 1, so along = 17 px.
        timer = 99;
    }
    return true;
}

void CannonAct::update(const FrameContext& f) {
    const double dt = f.dt, e = f.e;
    // Drives the leg animation; the flying pose uses 3 * phase.
    phase += 3 * dt;
    flash = count_down(flash, dt);
    crater_flash = count_down(crater_flash, 1.2 * dt);
    // The decay is per frame, not per second: a kick of 8 falls to about 1.6 after ten frames.
    recoil *= 0.85;  // per frame

    // The radius grows 22 px/s and the strength fades 1.4/s. A ring starting at 0.7 lasts 0.5 s;
    // the one starting at 0.4 lasts about 0.29 s.
    for (SmokeRing& ring : smoke_rings) {
        ring.r += 22 * dt;
        ring.alpha -= 1.4 * dt;
        ring.x += ring.vx * dt;
        ring.y += ring.vy * dt;
        ring.vy -= 8 * dt;  // the rings drift upward ever faster
    }
    // Removal happens after the loop so the iteration over the vector is not disturbed.
    std::erase_if(smoke_rings, [](const SmokeRing& ring) { return ring.alpha <= 0; });

    if (state == "load") {
        // Loading pauses below energy 0.02. At e = 0.5 the rate is 1.1/s, so "ready" comes after
        // about 1.36 s.
        if (e >= 0.02) timer += dt * (0.5 + 1.2 * e);
        if (timer > 1.5) state = "ready", timer = 0.0;
    } else if (state == "ready") {
        // The shot waits for energy above 0.08, and that energy sets its speed.
        if (e > 0.08) fire(e);
    } else if (state == "fly") {
        fly(dt);
    } else if (state == "land") {
        timer += dt;
        // The bow lasts 1.5 s; `draw` reads the same timer for the bounce and the confetti.
        if (timer > 1.5) state = "load", timer = 0.0;
    }
}

void CannonAct::fire(double e) {
    const double a = angle * kDeg, ca = std::cos(a), sa = std::sin(a);
    // At e = 0.5 the speed is 310 px/s. At -55° that gives vx ≈ 178 and vy ≈ -254, which is
    // upward.
    const double spd = 240 + 140 * e;
    // The flea starts 22 px out along the barrel from the unrecoiled pivot.
    fx = cx_pos + 22 * ca;
    fy = cy_pos + 22 * sa;
    fvx = spd * ca;
    fvy = spd * sa;
    state = "fly";
    flash = 0.2;
    recoil = 8;
    // Three rings leave the muzzle 26 px out, with radii 4, 7 and 10, strengths 0.7, 0.55 and 0.4,
    // and speeds 18, 26 and 34 px/s along the barrel.
    const double bx = cx_pos + 26 * ca, by = cy_pos + 26 * sa;
    for (int i = 0; i < 3; ++i)
        smoke_rings.push_back(
            {bx, by, 4.0 + 3 * i, 0.7 - 0.15 * i, (18.0 + 8 * i) * ca, (18.0 + 8 * i) * sa});
}

void CannonAct::fly(double dt) {
    // Position moves with the old velocity before gravity is added: one explicit Euler step per
    // frame.
    fx += fvx * dt;
    fy += fvy * dt;
    fvy += kGravity * dt;
    // Landing is tested first, so a flea just placed in the net never counts as a miss.
    if (std::abs(fx - nx) < 22 && fy > ny - 18) {
        state = "land";
        timer = 0.0;
        // Snaps the flea onto the net so the bow is drawn in a fixed place.
        fx = nx;
        fy = ny - 10;
        crater_flash = 1.0;
        crater_x = nx;
    } else if (fy > y + 30 || fx > x + w + 60) {
        state = "load";
        timer = 0.0;
    }
}

void CannonAct::draw(Canvas& cv, const FrameContext& f, Particles& particles, double ground) const {
    // The recoil pushes the whole cannon back along its axis; the net and the rings stay.
    const double a = angle * kDeg, ca = std::cos(a), sa = std::sin(a);
    // A recoil of 8 at -55° moves the pivot by about (-4.6, +6.6) px.
    const double cx = cx_pos - recoil * ca, cy = cy_pos - recoil * sa;
    const double bx = cx + 26 * ca, by = cy + 26 * sa;

    // The same segment is drawn wide in the light colour, then narrower in the dark one, leaving a
    // rim.
    cv.create_line({cx, cy, bx, by}, {.fill = f.palette.cannon, .width = 10});
    cv.create_line({cx, cy, bx, by}, {.fill = f.palette.cannon_dk, .width = 6});
    cv.create_oval(cx - 10, cy, cx + 10, cy + 14,
                   {.fill = f.palette.cannon, .outline = f.palette.cannon_dk});
    cv.create_oval(cx - 7, cy + 4, cx + 7, cy + 14,
                   {.fill = f.palette.wheel, .outline = "#6B5335"});

    if (flash > 0) {
        // The flash shrinks linearly from 18 px as `flash` runs down from 0.2; with flash = 0.1, r
        // = 9 and r2 = 5.4.
        const double r = 18 * flash / 0.2, r2 = 0.6 * r;
        cv.create_oval(bx - r, by - r, bx + r, by + r,
                       {.fill = "#FFA500", .outline = f.palette.gold, .width = 2});
        cv.create_oval(bx - r2, by - r2, bx + r2, by + r2, {.fill = "#FFDD44", .outline = ""});
        particles.sparkle(bx, by, 6);
    }

    draw_net(cv, f, ground);

    for (const SmokeRing& ring : smoke_rings) {
        // Clamping keeps the grey level within 0..180 and the width positive; a fresh 0.7 ring
        // gets g = 126 and width 1.
        const double s = clamp(ring.alpha, 0, 1);
        const double g = trunc_int(180 * s);
        cv.create_oval(
            ring.x - ring.r, ring.y - ring.r, ring.x + ring.r, ring.y + ring.r,
            {.outline = rgb_text(g, g, 0.9 * g), .width = std::max(1.0, std::trunc(2 * s))});
    }

    if (crater_flash > 0) {
        // The mark widens from 7 to 14 px as it darkens.
        const double c = crater_flash, cr = 14 * (1 - 0.5 * c);
        cv.create_oval(crater_x - cr, ground - 2, crater_x + cr, ground + 4,
                       {.fill = rgb_text(120 * c, 90 * c, 50 * c), .outline = ""});
        // Dust puffs appear only while the mark is fresh, above 0.6.
        if (c > 0.6) particles.puff(crater_x, ground - 2, 2, "#BFA87A");
    }

    // The flea is drawn last so it lies over the smoke and the net. It uses the recoiled pivot, so
    // a loaded flea kicks back with the barrel.
    draw_flea_by_state(cv, f, particles, ground, cx, cy);
}

void CannonAct::draw_net(Canvas& cv, const FrameContext& f, double ground) const {
    // Two posts 16 px either side of the net centre run from the ground up to ny - 6. Six vertical
    // and four horizontal ropes then mesh the span from ny - 6 to ny + 12.
    cv.create_line({nx - 16, ground, nx - 16, ny - 6}, {.fill = f.palette.platform, .width = 2});
    cv.create_line({nx + 16, ground, nx + 16, ny - 6}, {.fill = f.palette.platform, .width = 2});
    for (double i : {-16, -10, -4, 2, 8, 14})
        cv.create_line({nx + i, ny - 6, nx + i, ny + 12}, {.fill = f.palette.rope, .width = 1});
    for (double j : {-6, -1, 4, 9})
        cv.create_line({nx - 16, ny + j, nx + 16, ny + j}, {.fill = f.palette.rope, .width = 1});
}

void CannonAct::draw_flea_by_state(Canvas& cv, const FrameContext& f, Particles& particles,
                                   double ground, double cx, double cy) const {
    const double a = angle * kDeg;
    if (state == "fly") {
        draw_ground_shadow(cv, fx, ground, 5);
        draw_flea(cv, f.palette, fx, fy, 1, 3 * phase, 0.8);
        cv.create_polygon({fx - 4, fy + 2, fx - 14, fy + 6, fx - 4, fy + 7},
                          {.fill = "#CC2222", .outline = ""});
        if (f.rng.random() < 0.6) particles.puff(fx, fy, 2);
    } else if (state == "land") {
        // The bounce is |sin(8t)| × 6 px, repeating about every 0.39 s. The landed flea faces left
        // and wears the hat.
        const double bounce = 6 * std::abs(std::sin(8 * timer));
        draw_ground_shadow(cv, fx, ground, 6);
        draw_flea(cv, f.palette, fx, fy - bounce, -1, 2 * phase, 0.85, true);
        // Confetti is thrown only during the first half second of the bow.
        if (timer < 0.5 && f.rng.random() < 0.5) particles.confetti(fx, fy - 15, 3);
    } else {
        // Loading slides the flea up the barrel; a forced shot waits at the muzzle.
        const double p = std::min(1.0, timer / 1.5), along = 5 + 12 * p;
        const double ffx = cx + along * std::cos(a), ffy = cy + along * std::sin(a);
        draw_ground_shadow(cv, ffx, ground, 5);
        draw_flea(cv, f.palette, ffx, ffy, 1, phase, 0.7);
        cv.create_polygon({ffx - 3, ffy + 2, ffx - 10, ffy + 8, ffx - 3, ffy + 7},
                          {.fill = "#CC2222", .outline = ""});
    }
}

}  // namespace qm
