/*
 * Advances and draws the two short-lived effects. update moves each one by the frame's time step
 * and clears alive once it runs out; draw skips anything not alive. Neither method removes a dead
 * effect.
 */
#include "scenery/effects.h"

#include <algorithm>
#include <cmath>

#include "base/numeric.h"
#include "scenery/theme.h"
#include "settings/fonts.h"

namespace qm {

void Shockwave::update(double dt) {
    r += speed * dt;
    if (r > max_r) alive = false;
}

void Shockwave::draw(Canvas& cv, const Palette& palette) const {
    if (!alive) return;
    // The fade runs from just under 1 at birth down to 0 at max_r. The inner gold ring shows only
    // while a > 0.4, meaning the radius is below 0.6 · max_r (72 with the default 120).
    const double a = 1.0 - r / max_r;
    cv.create_oval(x - r, y - r, x + r, y + r,
                   {.fill = "", .outline = color, .width = std::max(1.0, std::trunc(3 * a))});
    if (a > 0.4) {
        const double ri = 0.7 * r;
        cv.create_oval(
            x - ri, y - ri, x + ri, y + ri,
            {.fill = "", .outline = palette.gold, .width = std::max(1.0, std::trunc(2 * a))});
    }
}

void FloatingText::update(double dt) {
    // The slowing is per frame, like the other per-frame decays of the show.
    y += vy * dt;
    vy *= 0.96;
    life -= dt;
    if (life <= 0) alive = false;
}

void FloatingText::draw(Canvas& cv) const {
    if (!alive) return;
    const double a = life / maxl;
    // The text keeps its full size until half its life is left, then shrinks linearly but never
    // below 7 pixels. Size 11 at a = 0.25 gives trunc(5.5) = 5, which is raised to 7.
    const int px = std::max(7, trunc_int(size * std::min(1.0, 2 * a)));
    cv.create_text(x, y, text, {.fill = color, .font = ui_font(static_cast<double>(px), 1.0)});
}

}  // namespace qm
