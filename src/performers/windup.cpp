/*
 * Animates and draws the clockwork key. jolt adds speed and starts a glow, update eases the speed
 * toward an energy-driven target and turns the angle, and draw renders the wheel, teeth and key
 * from angle and flash.
 */
#include "performers/windup.h"

#include <cmath>
#include <numbers>

#include "base/numeric.h"
#include "scenery/theme.h"

namespace qm {

namespace {
constexpr double kPi = std::numbers::pi;

void circle(Canvas& cv, double cx, double cy, double r, const Opt& o) {
    cv.create_oval(cx - r, cy - r, cx + r, cy + r, o);
}
}  // namespace

void WindUp::jolt(double strength) {
    // A kick of strength 1 adds 200 degrees per second. Update then pulls the speed back to its
    // target at a rate of 3 per second.
    speed += 200 * strength;
    flash = 0.3;
}

void WindUp::update(const FrameContext& f) {
    const double dt = f.dt, e = f.e;
    // Eases toward 300 degrees per second at full energy; a kick fades back the same way.
    speed += (300 * e - speed) * 3 * dt;
    angle += speed * dt;
    flash = count_down(flash, dt);
}

void WindUp::draw(Canvas& cv, const Palette& palette) const {
    constexpr double r = 16;
    if (flash > 0) {
        // The glow ring shrinks from a radius of 28.5 px at flash 0.3 to 24 px as it fades.
        circle(cv, x, y, r + 8 + 15 * flash, {.fill = "", .outline = palette.glow, .width = 2});
    }
    circle(cv, x, y, r, {.fill = "#B8860B", .outline = "#8B6914", .width = 2});
    circle(cv, x, y, 6, {.fill = "#D4A017", .outline = "#B8860B", .width = 1});
    const double rad = angle * kPi / 180;
    // The teeth ride the rim but stay square to the screen.
    for (int i = 0; i < 10; ++i) {
        // Ten teeth sit 36 degrees apart on a 20 px circle.
        const double a = rad + i * kPi / 5;
        const double tx = x + 20 * std::cos(a), ty = y + 20 * std::sin(a);
        cv.create_rectangle(tx - 3, ty - 3, tx + 3, ty + 3,
                            {.fill = "#B8860B", .outline = "#8B6914"});
    }
    circle(cv, x, y, 2, {.fill = "#8B6914", .outline = ""});
    // The key's handle points along the current angle, out to 29 px.
    const double kx = x + 29 * std::cos(rad), ky = y + 29 * std::sin(rad);
    cv.create_line({x, y, kx, ky}, {.fill = "#8B6914", .width = 3});
    circle(cv, kx, ky, 4, {.fill = "#D4A017", .outline = "#8B6914", .width = 1});
}

}  // namespace qm
