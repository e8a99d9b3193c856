/*
 * Draws a crowned flea with a torch breathing an arc of flame across its slot. `update` records
 * the energy and keeps `burst_` up from input, clicks and sudden energy rises, decaying it each
 * frame. `draw` combines both through `flame_strength` into the flame's length, blob count and
 * blob size. Each blob's colour comes from `flame_color`, which interpolates `FLAME_STOPS` with a
 * random flicker.
 */
#include "performers/firebreather.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "base/numeric.h"
#include "base/rng.h"
#include "canvas/canvas.h"
#include "performers/flea.h"
#include "scenery/particles.h"
#include "scenery/theme.h"

namespace qm {

// Nothing is derived from the slot; `draw` reads x and w afresh each frame.
void FireBreatherAct::reposition(double x_, double y_, double w_) {
    x = x_, y = y_, w = w_;
}

void FireBreatherAct::on_input(double strength, Rng&) {
    // `max` keeps a stronger burst from being lowered by a weak input.
    burst_ = std::max(burst_, 0.5 * strength);
}

void FireBreatherAct::on_click_nearby(double, Rng&) {
    burst_ = 1.0;
}

void FireBreatherAct::update(const FrameContext& f) {
    const double dt = f.dt, e = f.e;
    phase += 3 * dt;
    energy = e;
    // The rise is measured against the previous update's energy, so `last_energy` must be read
    // here before the next line overwrites it.
    if (e - last_energy > 0.08) burst_ = std::min(1.0, burst_ + 0.5);  // a jump within a frame
    last_energy = e;
    // The decay is per frame: a full burst of 1.0 drops to about 0.35 after ten frames.
    burst_ *= 0.9;  // per frame
}

std::string FireBreatherAct::flame_color(double t, Rng& rng) {
    // Outside the flame the gradient holds its end colours rather than extrapolating.
    t = clamp(t, 0.0, 1.0);
    // Finds the first stop at or past t, never beyond the last segment. For t = 0.5, hi becomes 2,
    // giving segment 0.35..0.65 with f = 0.5 and a green channel of 0.575 before the flicker.
    std::size_t hi = 1;
    while (hi + 1 < FLAME_STOPS.size() && FLAME_STOPS[hi].t < t)
        ++hi;
    const FlameStop& a = FLAME_STOPS[hi - 1];
    const FlameStop& b = FLAME_STOPS[hi];
    const double f = (t - a.t) / (b.t - a.t);
    int channel[3];
    const double from[3] = {a.r, a.g, a.b}, to[3] = {b.r, b.g, b.b};
    for (int i = 0; i < 3; ++i) {
        // The ±0.06 flicker is added before clamping, so the end colours can still jitter but
        // never leave 0..1.
        const double v = from[i] + (to[i] - from[i]) * f + rng.uniform(-0.06, 0.06);
        channel[i] = trunc_int(255 * clamp(v, 0.0, 1.0));
    }
    // Eight bytes hold '#', six hex digits and the terminator; each channel is 0..255, so it takes
    // exactly two digits.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", channel[0], channel[1], channel[2]);
    return text;
}

double FireBreatherAct::flame_strength() const {
    // With no burst and energy 0.5 this gives 0.4 + 0.15 = 0.55.
    return clamp(std::max(burst_, 0.8 * energy) + 0.15, 0.0, 1.0);
}

void FireBreatherAct::draw(Canvas& cv, const FrameContext& f, Particles& particles,
                           double ground) const {
    const double fx = x + 20, fy = ground - 14;
    const double tx = fx + 10, ty = fy - 6;
    draw_ground_shadow(cv, fx, ground);
    constexpr double sc = 0.9;
    draw_flea(cv, f.palette, fx, fy, 1, phase, sc);

    // The crown sits on the flea figure's head at this scale.
    const double hx = fx + 5 * sc, hy = fy - 4 * sc, ty0 = hy - 4.5 * sc;
    for (int j = 0; j < 3; ++j) {
        const double sx = hx - 3 + 3 * j;
        cv.create_polygon({sx - 1.5, ty0, sx, ty0 - 4, sx + 1.5, ty0},
                          {.fill = f.palette.gold, .outline = ""});
    }
    cv.create_line({tx, ty, tx + 8, ty - 4}, {.fill = "#8B4513", .width = 2});
    cv.create_oval(tx + 6, ty - 8, tx + 12, ty - 2, {.fill = "#FF6600", .outline = "#FF4400"});

    const double E = flame_strength();
    // At w = 150 and E = 0.55 the flame reaches 55 px, with n = max(4, 9) = 9 blobs.
    const double L = std::trunc(E * (w - 50));
    const int n = std::max(4, trunc_int(18 * E));
    const double mouth_x = tx + 12;
    for (int i = 0; i < n; ++i) {
        // t starts at 1/n, so no blob sits exactly on the mouth, and the last one reaches the tip.
        const double t = static_cast<double>(i + 1) / n;
        const double bx = mouth_x + t * L;
        // sin(πt) lifts the middle of the flame highest, by 18 + 14E px; the writhing grows from 2
        // px at the mouth to 7 px at the tip.
        const double by = ty - 5 - std::sin(std::numbers::pi * t) * (18 + 14 * E) +
                          std::sin(6 * phase + 10 * t) * (2 + 5 * t);
        // Blobs shrink toward the tip but never below 1 px.
        const double r = std::max(1.0, 3.5 * (1 - 0.6 * t) * E);
        const std::string colour = flame_color(t, f.rng);
        cv.create_oval(bx - r, by - r, bx + r, by + r, {.fill = colour, .outline = ""});
    }

    // Two faint smoke puffs hang above the flame only once it burns past 0.4.
    if (E > 0.4) {
        for (int j = 0; j < 2; ++j) {
            const double sx = mouth_x + L * (0.3 + 0.35 * j);
            const double sy = ty - 18 - 6 * j + 2 * std::sin(4 * phase + 2.5 * j);
            const double r = 3 + j;
            cv.create_oval(sx - r, sy - r, sx + r, sy + r,
                           {.fill = "#FFFFFF", .outline = "", .stipple = Stipple::Gray12});
        }
    }
    if (E > 0.5 && f.rng.random() < 0.3 * E)
        particles.puff(mouth_x + L, ty - 5 + 4 * std::sin(6 * phase), 1, "#FF6600");
}

}  // namespace qm
