#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/rng.h"
#include "canvas/canvas.h"
#include "scenery/frame_context.h"

namespace qm {

// A row of spectator fleas at the front of the ring: they hop now and then (more with more
// energy), jump at a click, pass a wave along the row and hold up signs when excited.
class Audience {
  public:
    struct Spectator {
        double x, y;
        double jump = 0.0;   // px above y; the core also sets it directly
        double timer = 0.0;  // seconds until the next chance of a hop
        double wave_arm = 0.0;
    };

    // n spectators spread evenly from x to x + spread; one alone stands at x.
    Audience(double x, double y, int n, double spread, Rng& rng);

    double x_start, x_end;
    std::vector<Spectator> fleas;
    std::optional<double> wave_pos;  // the wave's front; none while no wave runs
    double wave_speed = 220;
    double sign_timer = 0.0;
    std::string sign_text;

    void on_click(Rng& rng);
    // Starts a wave at the left end, restarting one under way.
    void trigger_wave();
    void show_signs(std::string text = "BRAVO!");
    void update(const FrameContext& f);
    void draw(Canvas& cv, const Palette& palette) const;
};

}  // namespace qm
