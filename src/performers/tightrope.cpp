/*
 * Drives and draws a tightrope flea. Each update picks one of three branches: an idle sway, a
 * mid-rope balance pause, or normal walking. The two step helpers move a randomly pushed,
 * spring-damped wobble, each with its own strength and limit. Input and nearby clicks add wobble
 * velocity and rope jolt, and every update branch decays the jolt by 0.85. draw builds the poles,
 * a fading net, the sagging rope, and the flea with its parasol and balance pole, all read from
 * that state.
 */
#include "performers/tightrope.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "base/numeric.h"
#include "base/rng.h"
#include "canvas/canvas.h"
#include "performers/flea.h"
#include "scenery/particles.h"
#include "scenery/theme.h"

namespace qm {

namespace {
constexpr double kPi = std::numbers::pi;

// Picks +1 or -1 with equal odds, so pushes tilt either way.
double random_sign(Rng& rng) {
    return rng.random() < 0.5 ? 1.0 : -1.0;
}
}  // namespace

TightropeAct::TightropeAct(double x_, double y_, double w_)
    : Act(x_, y_, w_), ry(y_ - pole_h + 10) {}

void TightropeAct::reposition(double x_, double y_, double w_) {
    x = x_, y = y_, w = w_;
    // The rope follows the new slot: with y 300 and pole_h 45 it sits at 265.
    ry = y - pole_h + 10;
}

void TightropeAct::on_input(double strength, Rng& rng) {
    wobble_v += random_sign(rng) * 80 * strength;
    // A stronger shake already under way is not cut short by a weaker nudge.
    jolt = std::max(jolt, 4 * strength);
}

void TightropeAct::on_click_nearby(double strength, Rng& rng) {
    wobble_v += random_sign(rng) * 160 * strength;
    // Unlike on_input, a click replaces the jolt outright rather than keeping the larger one.
    jolt = 8 * strength;
}

void TightropeAct::update(const FrameContext& f) {
    const double dt = f.dt, e = f.e;
    // Counted down at 1.5 per second, so a full flash of 1.0 lasts about 0.67 s. Because this
    // happens before the idle return, the net fades even at rest.
    net_flash = count_down(net_flash, 1.5 * dt);

    if (e < 0.02) {
        // Standing still, the flea sways with the clock so that it never freezes completely.
        phase += 0.5 * dt;
        // Wobble is set directly rather than integrated, and pos stays put, so the flea sways in
        // place.
        wobble = 2 * std::sin(1.5 * f.now);
        jolt *= 0.85;
        return;
    }

    // Pauses stay away from the poles, where the flea is about to turn anyway.
    if (balance_pause <= 0 && pos > 0.08 && pos < 0.92 &&
        f.rng.random() < (0.035 + 0.07 * e) * dt) {
        // Scaled by dt, the chance acts as a rate per second: at e 1 it is 0.105, about one pause
        // per ten seconds of walking. A pause lasts 0.35 to 0.85 s, begins with a random shove and
        // lights the net fully.
        balance_pause = f.rng.uniform(0.35, 0.85);
        wobble_v += f.rng.uniform(-140, 140);
        net_flash = 1.0;
    }
    if (balance_pause > 0) {
        balance_step(dt, e, f.rng);
        return;
    }
    walk_step(dt, e, f.rng);
}

void TightropeAct::balance_step(double dt, double e, Rng& rng) {
    balance_pause = count_down(balance_pause, dt);
    phase += dt * (0.55 + 1.6 * e);
    wobble_v += rng.uniform(-260, 260) * dt;
    // The restoring pull here is weaker than when walking (36 against 50) and the noise is
    // stronger. That lets the pole tilt up to 14 px instead of 8.
    wobble_v -= 36 * wobble * dt;
    wobble_v *= 0.9;  // per frame
    wobble = clamp(wobble + wobble_v * dt, -14, 14);
    // Once the pause runs out, the next 0.22 s of walking go at 45% speed.
    if (balance_pause <= 0) recovery_time = 0.22;
    jolt *= 0.85;
}

void TightropeAct::walk_step(double dt, double e, Rng& rng) {
    // At e 0.5 this is 0.21 rope lengths per second, so one crossing takes about 4.8 s.
    const double spd = 0.01 + 0.4 * e;  // rope lengths per second
    double factor = 1.0;
    if (recovery_time > 0) {
        recovery_time = count_down(recovery_time, dt);
        factor = 0.45;
    }
    pos += dir * spd * dt * factor;
    // Clamping at either end and flipping dir keeps pos within 0..1 and turns the flea at the
    // poles.
    if (pos >= 1.0) {
        pos = 1.0;
        dir = -1;
    } else if (pos <= 0.0) {
        pos = 0.0;
        dir = 1;
    }
    phase += dt * (1 + 5 * e);

    wobble_v += rng.uniform(-200, 200) * dt;
    wobble_v -= 50 * wobble * dt;
    wobble_v *= 0.9;  // per frame
    wobble = clamp(wobble + wobble_v * dt, -8, 8);
    jolt *= 0.85;
}

void TightropeAct::draw(Canvas& cv, const FrameContext& f, Particles& particles,
                        double ground) const {
    const double x1 = x, x2 = x + w, gy = ground;
    const std::string& pole = f.palette.platform;
    cv.create_line({x1, gy, x1, ry - 5}, {.fill = pole, .width = 3});
    cv.create_line({x2, gy, x2, ry - 5}, {.fill = pole, .width = 3});
    cv.create_oval(x1 - 3, ry - 8, x1 + 3, ry - 2, {.fill = f.palette.gold, .outline = ""});
    cv.create_oval(x2 - 3, ry - 8, x2 + 3, ry - 2, {.fill = f.palette.gold, .outline = ""});
    if (net_flash > 0) draw_net(cv, x1, x2);

    // 25 points of two coordinates each fill the 50 reserved slots.
    std::vector<double> rope;
    rope.reserve(50);
    // Each point's height adds three parts. First, a 5 px sag that peaks mid-rope. Second, a dip
    // of up to 3 px within 0.12 of pos (at 0.04 away it is 2 px). Third, a ripple scaled by jolt.
    for (int i = 0; i <= 24; ++i) {
        const double t = i / 24.0;
        rope.push_back(x1 + t * (x2 - x1));
        rope.push_back(ry + 5 * std::sin(kPi * t) + std::max(0.0, 3 - 25 * std::abs(t - pos)) +
                       jolt * std::sin(30 * t + 10 * phase));
    }
    cv.create_line(rope, {.fill = f.palette.rope, .width = 2, .smooth = true});

    // The flea stands 9 px above the rope's unshaken point beneath it.
    const double fx = x1 + pos * (x2 - x1);
    // The 3 is the full dip under the flea, where t equals pos.
    const double fy = ry + 5 * std::sin(kPi * pos) + 3 - 9;
    draw_ground_shadow(cv, fx, gy);
    draw_flea(cv, f.palette, fx, fy, dir, phase, 0.9);
    draw_parasol(cv, fx, fy);

    const double py = fy - 1;
    // The pole's ends move by tilt in opposite directions, rocking with phase plus the wobble.
    const double tilt = 3 * std::sin(2 * phase) + wobble;
    cv.create_line({fx - 20, py + tilt, fx + 20, py - tilt}, {.fill = f.palette.rope, .width = 2});

    // Sparkles appear only outside a balance pause, on 35% of frames.
    if (balance_pause <= 0 && f.rng.random() < 0.35) particles.sparkle(fx, fy + 5, 1);
}

void TightropeAct::draw_net(Canvas& cv, double x1, double x2) const {
    // The net darkens toward black as it fades.
    const double n = net_flash;
    // At n 1 the channels are 200, 170, 110; at 0.5 they are truncated to 100, 85, 55.
    const std::string colour = format_color(Color{static_cast<std::uint8_t>(trunc_int(200 * n)),
                                                  static_cast<std::uint8_t>(trunc_int(170 * n)),
                                                  static_cast<std::uint8_t>(trunc_int(110 * n))});
    // The net is inset 8 px from each pole.
    auto span = [&](double t) { return x1 + 8 + t * (x2 - x1 - 16); };
    auto sag = [](double t) { return 6 * std::sin(kPi * t); };

    // Two dashed strands hang 18 and 32 px below the rope, each sagging 6 px mid-span.
    for (double base : {ry + 18, ry + 32}) {
        std::vector<double> pts;
        pts.reserve(30);
        for (int i = 0; i <= 14; ++i) {
            const double t = i / 14.0;
            pts.push_back(span(t));
            pts.push_back(base + sag(t));
        }
        cv.create_line(pts, {.fill = colour, .width = 1, .dash = {3, 3}});
    }
    // Eight ties at ninths of the span join the strands.
    for (int k = 1; k <= 8; ++k) {
        const double t = k / 9.0;
        cv.create_line({span(t), ry + 18 + sag(t), span(t), ry + 32 + sag(t)},
                       {.fill = colour, .width = 1, .dash = {2, 3}});
    }
}

void TightropeAct::draw_parasol(Canvas& cv, double fx, double fy) const {
    // Held on the flea figure's head as draw_flea places it at scale 0.9.
    const double hx = fx + 4.5 * dir, hy = fy - 3.6, hr = 4.05;
    cv.create_line({hx, hy - hr - 2, hx, hy - hr - 10}, {.fill = "#8B4513", .width = 1});
    // The upper half of a 16 px wide oval sits on top of an 8 px shaft.
    cv.create_arc(hx - 8, hy - hr - 14, hx + 8, hy - hr - 4,
                  {.fill = "#E63946",
                   .outline = "#CC2222",
                   .start = 0,
                   .extent = 180,
                   .style = ArcStyle::PieSlice});
}

}  // namespace qm
