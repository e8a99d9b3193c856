/*
 * Runs a strongman routine: a flea lifts a weight, holds it at the top, lowers it and lifts again.
 * `lift_` (0..1) is the routine's progress and, with `pump`, sets how high the weight is drawn.
 * `up` selects lifting versus holding and lowering. Input, clicks and keystrokes add pump and,
 * while lifting, some lift. Every second completed rep changes which of four weights `draw_weight`
 * shows.
 */
#include "performers/strongflea.h"

#include <algorithm>
#include <cmath>

#include "base/numeric.h"
#include "base/rng.h"
#include "canvas/canvas.h"
#include "performers/flea.h"
#include "scenery/particles.h"
#include "scenery/theme.h"
#include "settings/fonts.h"

namespace qm {

void StrongFleaAct::reposition(double x_, double y_, double w_) {
    // Nothing is cached from the slot; `draw` takes `center_x()` on every frame.
    x = x_, y = y_, w = w_;
}

// Input only helps while lifting; during the hold and the lowering it just pumps the weight.
void StrongFleaAct::raise(double amount) {
    // Capped at 1; `update` then notices the top and completes the rep.
    if (up) lift_ = std::min(1.0, lift_ + amount);
}

void StrongFleaAct::on_input(double strength, Rng&) {
    // `pump` is extra height in px, kept at its largest recent value and decayed by 0.8 each
    // frame.
    pump = std::max(pump, 4 * strength);
    raise(0.04 * strength);
}

void StrongFleaAct::on_click_nearby(double, Rng&) {
    pump = 8;
    raise(0.15);
}

bool StrongFleaAct::on_keystroke() {
    pump = 6;
    raise(0.08);
    // Returns true whatever the state.
    return true;
}

void StrongFleaAct::update(const FrameContext& f) {
    const double dt = f.dt, e = f.e;
    phase += 2 * dt;
    pump *= 0.8;  // per frame
    peak_flash = count_down(peak_flash, dt);

    // Returning early skips the rep logic, so `up` and `rest` keep their values; pump and the
    // flash timer have already been aged.
    if (e < 0.02) {
        // An idle show lets the weight sink and freezes the routine where it is.
        lift_ = std::max(0.0, lift_ - 0.3 * dt);
        phase += 0.3 * dt;
        return;
    }

    // At e = 0.5 a full lift takes 2 s. Lowering runs at 0.4 of that speed, so it takes 5 s after
    // the 1 s hold.
    const double spd = 0.05 + 0.9 * e;
    if (up) {
        lift_ += spd * dt;
        // The shake is driven by the frame clock, not by `phase`, and fades to nothing as the lift
        // nears the top.
        wobble = 3 * (1 - lift_) * std::sin(15 * f.now);
        if (lift_ >= 1) {
            lift_ = 1.0;
            up = false;
            rest = 0;
            ++completed_reps;
            // The style advances on reps 2, 4 and 6 to styles 1, 2 and 3, and on rep 8 wraps back
            // to 0.
            if (completed_reps % 2 == 0) style_index = (style_index + 1) % 4;
            peak_flash = 0.6;
        }
    } else {
        rest += dt;
        // The weight stays at the top for one second before lowering starts.
        if (rest > 1.0) {
            lift_ -= 0.4 * spd * dt;
            if (lift_ <= 0) {
                lift_ = 0;
                // Reaching the bottom starts the next lift at once.
                up = true;
            }
        }
    }
}

void StrongFleaAct::draw(Canvas& cv, const FrameContext& f, Particles& particles,
                         double ground) const {
    const double c = center_x();
    cv.create_rectangle(c - 22, ground - 2, c + 22, ground + 3,
                        {.fill = f.palette.platform, .outline = ""});
    draw_ground_shadow(cv, c, ground);

    double fx = c, fy = ground - 11;
    const bool straining = lift_ > 0.7;
    // Above 0.7 the flea jitters by up to ±lift_ px on each axis every frame.
    if (straining) {
        fx += f.rng.uniform(-lift_, lift_);
        fy += f.rng.uniform(-lift_, lift_);
    }
    draw_flea(cv, f.palette, fx, fy, 1, phase, 1.0);
    cv.create_rectangle(fx, fy - 5, fx + 10, fy - 2.5, {.fill = "#CC2222", .outline = ""});
    if (straining) {
        // The red bulge grows with the lift, 3.5 px across at the top.
        const double br = 3.5 * lift_;
        cv.create_oval(fx + 7 - br, fy - 4 - 0.6 * br, fx + 7 + br, fy - 4 + 0.6 * br,
                       {.fill = "#FF4444", .outline = ""});
    }
    if (lift_ > 0.6 && f.rng.random() < 0.5)
        particles.puff(fx + f.rng.uniform(-4, 4), fy - 8, 1, "#AADDFF");

    // The weight stays centred on the platform: it does not tremble with the flea.
    const double lh = 5 + 22 * lift_ + pump;
    const double by = ground - 15 - lh + wobble;
    draw_weight(cv, c, by);

    if (peak_flash > 0) {
        // The banner shows while `peak_flash` runs down from 0.6; confetti bursts only while it is
        // still above 0.5.
        cv.create_text(c, by - 16, "HEAVE!", {.fill = f.palette.gold, .font = ui_font(11.0)});
        if (peak_flash > 0.5) particles.confetti(c, by - 10, 8);
    }
    if (lift_ > 0.85 && f.rng.random() < 0.3) particles.sparkle(c, by - 6, 2);
}

void StrongFleaAct::draw_weight(Canvas& cv, double c, double by) const {
    // `style_index` stays within 0..3 through the modulo in `update`; `by` is the weight's centre
    // line.
    switch (style_index) {
        case 0:  // barbell
            cv.create_line({c - 24, by, c + 24, by}, {.fill = "#999", .width = 2});
            for (double wx : {c - 24, c + 24}) {
                cv.create_rectangle(wx - 4, by - 6, wx + 4, by + 6,
                                    {.fill = "#666", .outline = "#555"});
                cv.create_rectangle(wx - 3, by - 8, wx + 3, by + 8,
                                    {.fill = "#777", .outline = "#666"});
            }
            break;
        case 1:  // kettlebell
            cv.create_oval(c - 8, by - 4, c + 8, by + 10, {.fill = "#555", .outline = "#444"});
            cv.create_arc(
                c - 6, by - 12, c + 6, by,
                {.outline = "#777", .width = 2, .start = 0, .extent = 180, .style = ArcStyle::Arc});
            break;
        case 2:  // crate
            cv.create_rectangle(c - 12, by - 8, c + 12, by + 8,
                                {.fill = "#8B5A2B", .outline = "#6B4226"});
            for (double sx : {c - 6, c, c + 6})
                cv.create_line({sx, by - 8, sx, by + 8}, {.fill = "#6B4226", .width = 1});
            break;
        default:  // dumbbell
            cv.create_line({c - 10, by, c + 10, by}, {.fill = "#999", .width = 3});
            for (double ex : {c - 10, c + 10})
                cv.create_oval(ex - 5, by - 5, ex + 5, by + 5, {.fill = "#666", .outline = "#555"});
            break;
    }
}

}  // namespace qm
