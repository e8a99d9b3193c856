#include "performers/trapeze.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/numeric.h"
#include "base/rng.h"
#include "canvas/canvas.h"
#include "performers/flea.h"
#include "scenery/particles.h"
#include "scenery/theme.h"
#include "settings/fonts.h"

namespace qm {

namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kMaxSwing = 72 * kPi / 180;
// The flea hangs 9 px above a bar and stands 5 px above a platform.
constexpr double kAboveBar = 9, kAbovePlatform = 5;

double random_sign(Rng& rng) {
    return rng.random() < 0.5 ? 1.0 : -1.0;
}

TrapezeAct::Point above(TrapezeAct::Point p, double h) {
    return {p.x, p.y - h};
}

// Each jump has its own duration and arc height.
struct Jump {
    const char* state;
    double duration, arc;
};
constexpr Jump kJumps[] = {
    {"transferBars", 0.34, 26}, {"dismountToPlatform", 0.28, 20}, {"returnToBar", 0.3, 14}};

const Jump* jump_of(const std::string& state) {
    for (const Jump& j : kJumps)
        if (state == j.state) return &j;
    return nullptr;
}
}  // namespace

TrapezeAct::TrapezeAct(double x_, double y_, double w_)
    : Act(x_, y_, w_), bar_y(y_ - 65), t1x(x_ + 0.25 * w_), t2x(x_ + 0.75 * w_) {}

void TrapezeAct::reposition(double x_, double y_, double w_) {
    x = x_, y = y_, w = w_;
    bar_y = y - 65;
    t1x = x + 0.25 * w;
    t2x = x + 0.75 * w;
}

void TrapezeAct::on_input(double strength, Rng& rng) {
    v1 += random_sign(rng) * 1.5 * strength;
    v2 += random_sign(rng) * 1.5 * strength;
}

void TrapezeAct::on_click_nearby(double strength, Rng&) {
    // Kicks the two trapezes toward each other.
    v1 += 3 * strength;
    v2 -= 3 * strength;
}

TrapezeAct::Point TrapezeAct::bar_end(int k) const {
    const double px = k == 1 ? t1x : t2x, a = k == 1 ? a1 : a2;
    return {px + rlen * std::sin(a), bar_y + rlen * std::cos(a)};
}

TrapezeAct::Point TrapezeAct::platform_pos(int k, double ground) const {
    return {k == 1 ? x + 14 : x + w - 14, ground - 4};
}

bool TrapezeAct::in_jump() const {
    return jump_of(phase_state_) != nullptr;
}

TrapezeAct::Pose TrapezeAct::flea_pose(double ground) const {
    if (const Jump* j = jump_of(phase_state_)) {
        const Point s = jump_start, e = jump_end;
        const double p = jump_progress;
        return {s.x + (e.x - s.x) * p, s.y + (e.y - s.y) * p - j->arc * std::sin(kPi * p),
                e.x > s.x ? 1.0 : -1.0};
    }
    if (phase_state_ == "onPlatform") {
        // Facing away from the trapezes.
        const Point p = above(platform_pos(platform_side, ground), kAbovePlatform);
        return {p.x, p.y, platform_side == 1 ? -1.0 : 1.0};
    }
    // On a bar, facing the other trapeze.
    const Point b = above(bar_end(active_bar), kAboveBar);
    return {b.x, b.y, active_bar == 1 ? 1.0 : -1.0};
}

void TrapezeAct::update(const FrameContext& f) {
    const double dt = f.dt, e = f.e;
    t += dt;
    phase += 3 * dt;
    caught_bar = false;
    catch_flash = count_down(catch_flash, dt);

    if (e < 0.02) v1 *= 0.95, v2 *= 0.95;  // per frame: idle trapezes settle to hanging straight

    const double g = 4.0, d = 0.985 - 0.008 * e, drive = 1.2 * e * std::cos(2.2 * t);
    v1 = (v1 + (-g * std::sin(a1) + drive) * dt) * d;
    a1 += v1 * dt;
    // The opposite drive makes the two trapezes mirror images.
    v2 = (v2 + (-g * std::sin(a2) - drive) * dt) * d;
    a2 += v2 * dt;
    // The velocity survives the clamp: the bar rests at the limit until gravity turns it back.
    a1 = clamp(a1, -kMaxSwing, kMaxSwing);
    a2 = clamp(a2, -kMaxSwing, kMaxSwing);

    advance_routine(dt, e);
}

void TrapezeAct::begin_jump(const char* state, Point start, Point end) {
    phase_state_ = state;
    hold_timer = 0.0;
    jump_progress = 0.0;
    jump_start = start;
    jump_end = end;
}

// The timetable ignores the swing: a jump aims at where the bar was when it began, and on the
// frame it completes the flea is drawn at the bar's current place.
void TrapezeAct::advance_routine(double dt, double e) {
    if (const Jump* j = jump_of(phase_state_)) {
        jump_progress = std::min(1.0, jump_progress + dt / j->duration);
        if (jump_progress < 1.0) return;
        if (phase_state_ == "transferBars") {
            active_bar = 3 - active_bar;
            ++transfers_since_platform;
            caught_bar = true;
            catch_flash = 0.4;
            phase_state_ = "onBar";
        } else if (phase_state_ == "dismountToPlatform") {
            phase_state_ = "onPlatform";
        } else {
            transfers_since_platform = 0;
            phase_state_ = "onBar";
        }
        hold_timer = 0.0;
        return;
    }

    hold_timer += dt;
    if (phase_state_ == "onBar") {
        if (hold_timer < 3.2 - e) return;
        const Point start = above(bar_end(active_bar), kAboveBar);
        if (transfers_since_platform >= 1) {
            platform_side = active_bar;
            begin_jump("dismountToPlatform", start,
                       above(platform_pos(platform_side, y), kAbovePlatform));
        } else {
            begin_jump("transferBars", start, above(bar_end(3 - active_bar), kAboveBar));
        }
    } else if (hold_timer >= 0.75 - 0.3 * e) {  // "onPlatform"
        begin_jump("returnToBar", above(platform_pos(platform_side, y), kAbovePlatform),
                   above(bar_end(active_bar), kAboveBar));
    }
}

void TrapezeAct::draw(Canvas& cv, const FrameContext& frame, Particles& particles,
                      double ground) const {
    cv.create_line({x + 10, bar_y, x + w - 10, bar_y},
                   {.fill = frame.palette.platform, .width = 3});
    for (int k = 1; k <= 2; ++k) {
        const Point p = platform_pos(k, ground);
        cv.create_rectangle(p.x - 10, p.y - 2, p.x + 10, p.y + 6,
                            {.fill = frame.palette.platform, .outline = frame.palette.ground_top});
    }
    for (int k = 1; k <= 2; ++k) {
        const double c = k == 1 ? t1x : t2x;
        const Point b = bar_end(k);
        cv.create_line({c - 8, bar_y, b.x - 8, b.y}, {.fill = frame.palette.rope, .width = 1});
        cv.create_line({c + 8, bar_y, b.x + 8, b.y}, {.fill = frame.palette.rope, .width = 1});
        cv.create_line({b.x - 8, b.y, b.x + 8, b.y}, {.fill = frame.palette.gold, .width = 2});
    }

    const Pose f = flea_pose(ground);
    draw_ground_shadow(cv, f.x, ground);
    draw_flea(cv, frame.palette, f.x, f.y, f.face, phase, 0.85);
    // The helmet sits on the flea figure's head as draw_flea places it at scale 0.85.
    const double hx = f.x + 4.25 * f.face, hy = f.y - 3.4, hr = 3.825;
    cv.create_arc(hx - hr - 1, hy - hr - 2, hx + hr + 1, hy + 1,
                  {.fill = "#6688AA",
                   .outline = "#556677",
                   .start = 0,
                   .extent = 180,
                   .style = ArcStyle::PieSlice});

    if (in_jump() && frame.rng.random() < 0.5) particles.sparkle(f.x, f.y, 2);
    if (caught_bar) particles.confetti(f.x, f.y - 10, 8);
    // The caption keeps its size whatever the UI scale.
    if (catch_flash > 0)
        cv.create_text(f.x, f.y - 22, "Catch!", {.fill = frame.palette.gold, .font = ui_font(9.0)});
}

}  // namespace qm
