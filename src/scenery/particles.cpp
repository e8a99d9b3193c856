/*
 * Spawns, moves and draws a list of particles. Each emitter pushes n particles, taking its
 * velocity from launch and its own ranges for life, size, colour and shape. update ages and moves
 * every particle, then compacts the list in place; draw renders the survivors in list order.
 * Colours are copied out of the palette when each particle is spawned.
 */
#include "scenery/particles.h"

#include <algorithm>
#include <cmath>

#include "base/rng.h"
#include "scenery/theme.h"

namespace qm {

namespace {

// Deliberately not 2 pi: the directions cover the circle up to this value.
constexpr double kFullTurn = 6.283;
// Pixels per second squared, added to vy on each update. Positive y is down, so this pulls
// particles downward.
constexpr double kGravity = 80.0;
// vx keeps 97% of itself on each update; vy gets gravity but no drag.
constexpr double kDrag = 0.97;

// Direction and speed come first for every emitter; the launch adds the same upward kick to
// every particle of the burst.
struct Launch {
    double vx, vy;
};
// Draws the direction before the speed, matching the fixed random order the class keeps. lift is
// subtracted from vy, so a positive lift throws the whole burst upward.
Launch launch(Rng& rng, double speed_lo, double speed_hi, double lift) {
    const double a = rng.uniform(0.0, kFullTurn);
    const double s = rng.uniform(speed_lo, speed_hi);
    return {std::cos(a) * s, std::sin(a) * s - lift};
}

// Copies the chosen view into a string, so the particle does not point into the palette or into
// the caller's local array.
template <std::size_t N>
std::string pick(Rng& rng, const std::string_view (&colours)[N]) {
    return std::string(rng.choice(colours));
}

}  // namespace

void Particles::sparkle(double x, double y, int n) {
    for (int i = 0; i < n; ++i) {
        Particle p;
        const Launch v = launch(*rng_, 20, 50, 25);
        p.vx = v.vx, p.vy = v.vy;
        // Only sparkle jitters its origin, by up to 3 pixels per axis. These two draws come after
        // the launch and before the life.
        p.x = x + rng_->uniform(-3, 3);
        p.y = y + rng_->uniform(-3, 3);
        p.life = p.maxl = rng_->uniform(0.4, 0.8);
        const std::string_view colours[] = {palette_->gold, "#FFF8DC", "#FFFACD"};
        p.color = pick(*rng_, colours);
        p.sz = rng_->uniform(1.5, 3.0);
        p.shape = 's';
        ps.push_back(std::move(p));
    }
}

void Particles::confetti(double x, double y, int n) {
    for (int i = 0; i < n; ++i) {
        Particle p;
        const Launch v = launch(*rng_, 40, 100, 50);
        p.x = x, p.y = y, p.vx = v.vx, p.vy = v.vy;
        p.life = p.maxl = rng_->uniform(1.0, 1.8);
        const auto& b = palette_->bunting;
        const std::string_view colours[] = {b[0], b[1], b[2], b[3], b[4]};
        p.color = pick(*rng_, colours);
        p.sz = rng_->uniform(2.5, 5);
        p.shape = 'r';
        ps.push_back(std::move(p));
    }
}

void Particles::puff(double x, double y, int n, std::string_view color) {
    for (int i = 0; i < n; ++i) {
        Particle p;
        // Zero lift: puffs spread evenly around the point, and only gravity bends them.
        const Launch v = launch(*rng_, 10, 25, 0);
        p.x = x, p.y = y, p.vx = v.vx, p.vy = v.vy;
        p.life = p.maxl = rng_->uniform(0.2, 0.5);
        p.color = std::string(color);
        p.sz = rng_->uniform(1, 2);
        p.shape = 'c';
        ps.push_back(std::move(p));
    }
}

void Particles::key_burst(double x, double y, int n) {
    for (int i = 0; i < n; ++i) {
        Particle p;
        const Launch v = launch(*rng_, 30, 70, 40);
        p.x = x, p.y = y, p.vx = v.vx, p.vy = v.vy;
        p.life = p.maxl = rng_->uniform(0.3, 0.6);
        const std::string_view colours[] = {palette_->key_flash, palette_->gold, "#FFFFFF"};
        p.color = pick(*rng_, colours);
        p.sz = rng_->uniform(2, 4);
        p.shape = 's';
        ps.push_back(std::move(p));
    }
}

void Particles::click_burst(double x, double y, int n) {
    for (int i = 0; i < n; ++i) {
        Particle p;
        const Launch v = launch(*rng_, 50, 140, 60);
        p.x = x, p.y = y, p.vx = v.vx, p.vy = v.vy;
        p.life = p.maxl = rng_->uniform(0.6, 1.2);
        const auto& b = palette_->bunting;
        const std::string_view colours[] = {palette_->gold, "#FF6600", "#FFAA00", "#FFFFFF", b[0],
                                            b[1],           b[2],      b[3],      b[4]};
        p.color = pick(*rng_, colours);
        p.sz = rng_->uniform(2, 5);
        const char shapes[] = {'s', 'r', 'c'};
        // Click bursts alone draw one more random number, the shape, after the size.
        p.shape = rng_->choice(shapes);
        ps.push_back(std::move(p));
    }
}

void Particles::update(double dt) {
    // Drag is applied once per call, i.e. per frame at 30 frames per second, whatever dt is.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < ps.size(); ++i) {
        Particle& p = ps[i];
        p.life -= dt;
        // Written as !(life > 0), so a NaN life is dropped along with zero or negative ones.
        if (!(p.life > 0.0)) continue;
        p.x += p.vx * dt;
        p.y += p.vy * dt;
        // Position advances with the old velocity before gravity and drag change it for the next
        // update.
        p.vy += kGravity * dt;
        p.vx *= kDrag;
        // While nothing has been dropped yet, each particle is already in place and is not moved
        // onto itself.
        if (kept != i) ps[kept] = std::move(p);
        ++kept;
    }
    ps.resize(kept);
}

void Particles::draw(Canvas& c) const {
    for (const Particle& p : ps) {
        const double a = p.life / p.maxl;
        // Size shrinks with the life left but stays at least 30% of sz, and anything under 0.4
        // pixels is skipped. A puff with sz 1.2 ends at 0.36 and is no longer drawn.
        const double s = p.sz * std::max(0.3, a);
        if (s < 0.4) continue;
        switch (p.shape) {
            case 's':
                // A sparkle is a plus sign made of two one-pixel lines, each 2s long.
                c.create_line({p.x - s, p.y, p.x + s, p.y}, {.fill = p.color, .width = 1});
                c.create_line({p.x, p.y - s, p.x, p.y + s}, {.fill = p.color, .width = 1});
                break;
            case 'r':
                // Confetti is a flat rectangle 2s wide and 1.2s tall.
                c.create_rectangle(p.x - s, p.y - 0.6 * s, p.x + s, p.y + 0.6 * s,
                                   {.fill = p.color, .outline = ""});
                break;
            default:
                c.create_oval(p.x - s, p.y - s, p.x + s, p.y + s, {.fill = p.color, .outline = ""});
                break;
        }
    }
}

}  // namespace qm
