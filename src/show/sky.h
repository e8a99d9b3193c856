#pragma once

#include <string>
#include <vector>

#include "canvas/canvas.h"
#include "scenery/frame_context.h"
#include "show/strip_layout.h"

namespace qm {

struct Star {
    double x, y, phase, vx, vy;
};

// Snow, petals, leaves or fireflies, by the season the program started in.
struct SeasonalParticle {
    double x, y, vx, vy, phase;
    std::string type;
};

// The night sky factor for a local hour: 1.5 late at night, 1.2 at dawn and dusk, else 1.0.
double night_star_boost(int hour);

// Quiet decorations that follow the clock and the calendar rather than the moment: drifting
// stars, seasonal particles, the night tint and the props of the time of day.
class Sky {
  public:
    // Ten stars and five particles of the season, at random places of the strip.
    void make(const StripLayout& layout, int month, Rng& rng);

    // --- frame steps ---
    // Every five seconds: which time of day it is.
    void step_time_of_day(double dt, int hour);
    // Stars and particles drift (and wrap); every two seconds: how dark the night is.
    void step(const FrameContext& f, const StripLayout& layout, int hour);

    // --- drawing ---
    void draw_stars(Canvas& cv, double e) const;
    void draw_seasonal(Canvas& cv, double e) const;
    void draw_night_tint(Canvas& cv, const StripLayout& layout) const;
    void draw_time_of_day(Canvas& cv, const StripLayout& layout, double now) const;

    // --- state ---
    const std::vector<Star>& stars() const { return stars_; }
    const std::vector<SeasonalParticle>& seasonal() const { return seasonal_; }
    double night_boost() const { return night_star_boost_; }
    const std::string& time_of_day() const { return tod_period_; }

  private:
    std::vector<Star> stars_;
    std::vector<SeasonalParticle> seasonal_;
    double night_star_boost_ = 1.0;
    double night_check_timer_ = 0.0;
    std::string tod_period_;  // a time-of-day period, or empty
    double tod_check_timer_ = 0.0;
};

}  // namespace qm
