// The effects' share of the frame: they advance, the dead ones leave, and a lively circus
// sparkles now and then on its own.
#include <algorithm>

#include "base/rng.h"
#include "show/quillmarch.h"

namespace qm {

void QuillMarch::frame_effects(double dt) {
    particles.update(dt);
    for (Shockwave& ring : shockwaves)
        ring.update(dt);
    std::erase_if(shockwaves, [](const Shockwave& ring) { return !ring.alive; });
    for (FloatingText& text : floaters)
        text.update(dt);
    std::erase_if(floaters, [](const FloatingText& text) { return !text.alive; });

    if (e > 0.35 && rng().random() < e * 0.35) {
        // Drawn one after the other: the order of the draws is part of a replayable show.
        const double x = rng().uniform(60, _circus_width - 60);
        const double y = rng().uniform(15, gy - 25);
        particles.sparkle(x, y);
    }
}

}  // namespace qm
