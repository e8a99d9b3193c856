#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/rng.h"
#include "canvas/canvas.h"
#include "scenery/theme.h"

namespace qm {

struct Particle {
    double x = 0, y = 0;
    double vx = 0, vy = 0;  // pixels per second; negative vy rises
    double life = 0, maxl = 0;
    std::string color;  // fixed at birth: a theme change does not recolour the living
    double sz = 2.0;
    char shape = 'c';  // 's' sparkle cross, 'r' rectangle, anything else a circle
};

// Short-lived sparks, confetti, puffs and bursts. Every emitter draws its random numbers from the
// show's generator in one fixed order per particle (direction, speed, sparkle jitter, life,
// colour, size, click-burst shape), so that a seeded show replays exactly, and takes its colours
// from the show's palette as it is at the moment of the spawn.
class Particles {
  public:
    Particles(Rng& rng, const Palette& palette) : rng_(&rng), palette_(&palette) {}

    std::vector<Particle> ps;  // spawn order, which is also drawing order

    void sparkle(double x, double y, int n = 3);
    void confetti(double x, double y, int n = 12);
    void puff(double x, double y, int n = 4, std::string_view color = "#FFA500");
    void key_burst(double x, double y, int n = 6);
    void click_burst(double x, double y, int n = 20);

    void update(double dt);
    void draw(Canvas& c) const;

  private:
    Rng* rng_;
    const Palette* palette_;
};

}  // namespace qm
