// Quiet decorations that follow the clock and the calendar rather than the moment: stars,
// seasonal particles, the night tint and the props of the time of day.
#include "show/sky.h"

#include <algorithm>
#include <cmath>

#include "base/color.h"
#include "base/numeric.h"
#include "scenery/theme.h"

namespace qm {

// Hours 21 to 23 and everything up to 5 give 1.5, hours 6 to 8 and 18 to 20 give 1.2, and hours 9
// to 17 give 1.0. Because the first test is `hour <= 5`, a negative hour also returns 1.5.
double night_star_boost(int hour) {
    if (hour >= 21 || hour <= 5) return 1.5;
    if (hour == 6 || hour == 7 || hour == 8 || hour == 18 || hour == 19 || hour == 20) return 1.2;
    return 1.0;
}

// Makes ten stars and five particles from rng in a fixed order, so the same rng state gives the
// same sky. Each star draws x, y, phase, vx and vy in turn, and each particle draws x, y, vx, vy
// and phase. Every particle gets the same type, the season of the given month, and that type holds
// until make runs again.
void Sky::make(const StripLayout& layout, int month, Rng& rng) {
    stars_.clear();
    for (int i = 0; i < 10; ++i) {
        Star st{};
        st.x = rng.uniform(20, layout.circus_width() - 20);
        st.y = rng.uniform(10, layout.gy() - 30);
        st.phase = rng.uniform(0, 6.283);
        st.vx = rng.uniform(-2, 2);
        st.vy = rng.uniform(-1, 1);
        stars_.push_back(st);
    }
    const std::string season(get_seasonal_theme(month));
    seasonal_.clear();
    for (int i = 0; i < 5; ++i) {
        SeasonalParticle p{};
        p.x = rng.uniform(20, layout.circus_width() - 20);
        p.y = rng.uniform(5, layout.gy() - 20);
        p.vx = rng.uniform(-3, 3);
        p.vy = rng.uniform(8, 18);
        p.phase = rng.uniform(0, 6.283);
        p.type = season;
        seasonal_.push_back(p);
    }
    // The reset means no tint and plain star brightness until step's first two-second check; the
    // time-of-day timer is not reset here.
    night_star_boost_ = 1.0;
    night_check_timer_ = 0.0;
}

// The period is looked up only once dt has added up to five seconds, so tod_period_ stays empty
// for the first five seconds and then keeps each value for at least five more. An hour with no
// period clears the name, and draw_time_of_day then draws nothing.
void Sky::step_time_of_day(double dt, int hour) {
    tod_check_timer_ += dt;
    if (tod_check_timer_ < 5.0) return;
    tod_check_timer_ = 0.0;
    const TimeOfDayPeriod* period = time_of_day_period(hour);
    tod_period_ = period ? std::string(period->name) : std::string();
}

// Stars move at their own speed and wrap within x 5 to W-5 and y 5 to gy-30. A star that leaves
// one end reappears at the other, vertically too. Phase advances 2 radians a second, and
// draw_stars uses it for twinkling.
void Sky::step(const FrameContext& f, const StripLayout& layout, int hour) {
    const double W = layout.circus_width();
    const double dt = f.dt;
    const int gy = layout.gy();
    for (Star& st : stars_) {
        st.x += st.vx * dt;
        st.y += st.vy * dt;
        st.phase += 2 * dt;
        if (st.x < 5) {
            st.x = W - 5;
        } else if (st.x > W - 5) {
            st.x = 5;
        }
        if (st.y < 5) {
            st.y = gy - 30;
        } else if (st.y > gy - 30) {
            st.y = 5;
        }
    }
    // Winter, spring and autumn sway sideways while falling at vy, which is 8 to 18 px/s, and
    // autumn falls 10% faster. Any other type ignores vx and vy and only wobbles in place.
    for (SeasonalParticle& p : seasonal_) {
        p.phase += 2 * dt;
        if (p.type == "winter") {
            p.x += std::sin(p.phase) * 8 * dt + p.vx * dt;
            p.y += p.vy * dt;
        } else if (p.type == "spring") {
            p.x += std::sin(p.phase * 1.5) * 15 * dt + p.vx * dt;
            p.y += p.vy * dt;
        } else if (p.type == "autumn") {
            p.x += std::sin(p.phase * 0.8) * 12 * dt + p.vx * dt;
            p.y += p.vy * 1.1 * dt;
        } else {  // fireflies hover where they are
            p.x += std::sin(p.phase * 2) * 10 * dt;
            p.y += std::cos(p.phase * 1.3) * 6 * dt;
        }
        // A particle that falls within 10 px of the ground line respawns at the top at a fresh x.
        // It draws from the frame's rng, not the rng given to make.
        if (p.y > gy - 10) {
            p.y = 5;
            p.x = f.rng.uniform(20, W - 20);
        }
        if (p.x < 5) {
            p.x = W - 5;
        } else if (p.x > W - 5) {
            p.x = 5;
        }
    }
    // The star boost only changes on these two-second checks. A new hour therefore shows up in the
    // tint up to two seconds late.
    night_check_timer_ += dt;
    if (night_check_timer_ >= 2.0) {
        night_check_timer_ = 0.0;
        night_star_boost_ = night_star_boost(hour);
    }
}

// Stars vanish once e reaches 0.4 and grow brighter as e falls. For example, e = 0.2 with boost
// 1.5 gives a = 0.75; at the twinkle peak b = 0.75, g = trunc(255·0.75) = 191, the colour is (191,
// 171, 95) and the radius is 1.75. Any star with b at 0.1 or below is skipped.
void Sky::draw_stars(Canvas& cv, double e) const {
    if (e >= 0.4) return;
    const double a = std::max(0.0, 1 - e / 0.4) * night_star_boost_;
    for (const Star& st : stars_) {
        const double b = std::min(1.0, (std::sin(st.phase) + 1) * 0.5 * a);
        if (b <= 0.1) continue;
        const int g = trunc_int(180 * b + 75 * b);
        const double r = 1 + b;
        cv.create_oval(
            st.x - r, st.y - r, st.x + r, st.y + r,
            {.fill = rgb_text(g, trunc_int(g * 0.9), trunc_int(g * 0.5)), .outline = ""});
    }
}

// The same fade as the stars, with the cutoff at e = 0.5 and no night boost. For example, a winter
// flake at e = 0 and phase peak gets b = 1, g = 255, and is drawn white with radius 2. Particles
// with b below 0.15 are skipped.
void Sky::draw_seasonal(Canvas& cv, double e) const {
    if (e >= 0.5) return;
    const double a = std::max(0.0, 1 - e / 0.5);
    for (const SeasonalParticle& p : seasonal_) {
        const double b = (std::sin(p.phase) + 1) * 0.5 * a;
        if (b < 0.15) continue;
        if (p.type == "winter") {
            const int g = trunc_int(220 * b + 35);
            const double r = 1 + b;
            cv.create_oval(p.x - r, p.y - r, p.x + r, p.y + r,
                           {.fill = rgb_text(g, g, g), .outline = ""});
        } else if (p.type == "spring") {
            const int g = trunc_int(180 * b + 75);
            cv.create_oval(
                p.x - 1.5, p.y - 1.05, p.x + 1.5, p.y + 1.05,
                {.fill = rgb_text(g, trunc_int(g * 0.5), trunc_int(g * 0.6)), .outline = ""});
        } else if (p.type == "autumn") {
            const int g = trunc_int(160 * b + 60);
            cv.create_rectangle(
                p.x - 1.5, p.y - 1, p.x + 1.5, p.y + 1,
                {.fill = rgb_text(g, trunc_int(g * 0.6), trunc_int(g * 0.2)), .outline = ""});
        } else {
            const int g = trunc_int(200 * b + 55);
            const double r = 1 + b * 0.5;
            cv.create_oval(
                p.x - r, p.y - r, p.x + r, p.y + r,
                {.fill = rgb_text(trunc_int(g * 0.8), g, trunc_int(g * 0.3)), .outline = ""});
        }
    }
}

// Drawn only when the boost is above 1.0. The darker fill is used at 1.5 and the lighter one at
// 1.2, and the tint covers the strip from its top down to the ground line.
void Sky::draw_night_tint(Canvas& cv, const StripLayout& layout) const {
    if (night_star_boost_ <= 1.0) return;
    cv.create_rectangle(0, 0, layout.circus_width(), layout.gy(),
                        {.fill = night_star_boost_ >= 1.5 ? "#000030" : "#101020",
                         .outline = "",
                         .stipple = Stipple::Gray75});
}

// The period is found again by name on every draw. The loop does not stop at a match, so if names
// repeat, the last entry wins. Coffee sits at fixed x 90 to 98 whatever the strip width, while the
// sandwich sits 60 px left of the centre.
void Sky::draw_time_of_day(Canvas& cv, const StripLayout& layout, double now) const {
    if (tod_period_.empty()) return;
    const TimeOfDayPeriod* period = nullptr;
    for (const auto& p : TIME_OF_DAY())
        if (p.name == tod_period_) period = &p;
    if (!period) return;
    const double s = layout.ui_scale();
    const int gy = layout.gy();
    const double cw = layout.circus_width();
    if (period->item == "coffee") {
        const double my = gy - 2.0;
        cv.create_rectangle(90, my - 5, 95, my, {.fill = "#8B4513", .outline = "#6B3410"});
        cv.create_arc(94, my - 4, 98, my - 1,
                      {.outline = "#8B4513",
                       .width = 1,
                       .start = -90,
                       .extent = 180,
                       .style = ArcStyle::Arc});
        // Two dashed steam lines whose tops waver with the time now, each with its own phase.
        for (int j = 0; j < 2; ++j) {
            cv.create_line(
                {91.0 + j * 2, my - 5, 91.0 + j * 2, my - 6 - j * 4 + std::sin(now * 2 + j) * 1.5},
                {.fill = "#CCCCCC", .width = 1, .dash = {1, 2}});
        }
    } else if (period->item == "sandwich") {
        const double mx = cw * 0.5 - 60, my = gy - 1.0;
        cv.create_rectangle(mx, my - 3, mx + 7, my, {.fill = "#DAA520", .outline = "#BF9B30"});
        cv.create_rectangle(mx + 1, my - 2, mx + 6, my - 1, {.fill = "#228B22", .outline = ""});
    } else if (period->item == "lantern") {
        // For example, cw = 800 gives start 120, step 160 and end 680, so lanterns hang at 120,
        // 280, 440 and 600. The max(1, …) keeps step from being zero on a very narrow strip, which
        // would make the loop never end.
        const int start = trunc_int(cw * 0.15);
        const int step = std::max(1, trunc_int(cw * 0.2));
        const int end = trunc_int(cw * 0.85);
        const double ly = round_half_even(12 * s);
        const double top = round_half_even(7 * s);
        const std::string colour(period->colour);
        for (int lx = start; lx < end; lx += step) {
            // The radius pulses between 2 and 3. Offsetting the phase by lx makes neighbouring
            // lanterns pulse out of step.
            const double r = 2 + (std::sin(now * 1.5 + lx * 0.01) + 1) * 0.5;
            cv.create_line({static_cast<double>(lx), ly - 3, static_cast<double>(lx), top},
                           {.fill = "#888888", .width = 1});
            cv.create_oval(lx - r, ly - r, lx + r, ly + r, {.fill = colour, .outline = ""});
        }
    }
}

}  // namespace qm
