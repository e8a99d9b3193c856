#include "show/effects.h"

#include <algorithm>
#include <cmath>

#include "base/color.h"
#include "base/numeric.h"

namespace qm {

void Effects::flash_ground_at_least(double level) {
    ground_flash_ = std::max(ground_flash_, level);
}

void Effects::glow_banner_at_least(double level) {
    banner_glow_ = std::max(banner_glow_, level);
}

void Effects::count_down(double dt) {
    rainbow_timer_ = qm::count_down(rainbow_timer_, dt);
    float_text_cooldown_ = qm::count_down(float_text_cooldown_, dt);
    screenshot_flash_ = qm::count_down(screenshot_flash_, dt);
}

// Per frame, not per second: they assume 30 frames per second.
void Effects::decay() {
    ground_flash_ *= 0.88;
    banner_glow_ *= 0.92;
}

void Effects::update(const FrameContext& f, const StripLayout& layout) {
    particles.update(f.dt);
    for (Shockwave& ring : rings_)
        ring.update(f.dt);
    std::erase_if(rings_, [](const Shockwave& ring) { return !ring.alive; });
    for (FloatingText& text : texts_)
        text.update(f.dt);
    std::erase_if(texts_, [](const FloatingText& text) { return !text.alive; });

    if (f.e > 0.35 && f.rng.random() < f.e * 0.35) {
        // Drawn one after the other: the order of the draws is part of a replayable show.
        const double x = f.rng.uniform(60, layout.circus_width() - 60);
        const double y = f.rng.uniform(15, layout.gy() - 25);
        particles.sparkle(x, y);
    }
}

void Effects::draw_ground_flash(Canvas& cv, const Palette& palette,
                                const StripLayout& layout) const {
    if (!(ground_flash_ > 0.05)) return;
    const double w = layout.circus_width();
    const int gy = layout.gy();
    cv.create_rectangle(
        0, gy, w, gy + 3,
        {.fill = blend(palette.ground_top, palette.glow, ground_flash_), .outline = ""});
    cv.create_rectangle(
        0, gy + 3, w, layout.strip_height(),
        {.fill = blend(palette.ground, palette.gold, ground_flash_), .outline = ""});
}

void Effects::draw_rings(Canvas& cv, const Palette& palette) const {
    for (const Shockwave& ring : rings_)
        ring.draw(cv, palette);
}

void Effects::draw_texts(Canvas& cv) const {
    for (const FloatingText& text : texts_)
        text.draw(cv);
}

void Effects::draw_rainbow(Canvas& cv, const Stage& stage, double now) const {
    if (rainbow_timer_ <= 0) return;
    static constexpr const char* kColours[] = {"#FF0000", "#FF8800", "#FFFF00",
                                               "#00FF00", "#0088FF", "#8800FF"};
    for (const Stage::Performer* p : stage.on_stage()) {
        const Act& act = *p->act;
        const double cx = act.center_x();
        const long long index = static_cast<long long>(std::trunc(now * 4 + cx * 0.02));
        const char* colour = kColours[((index % 6) + 6) % 6];
        cv.create_oval(cx - 8, act.y - 20, cx + 8, act.y - 16,
                       {.fill = colour, .outline = "", .stipple = Stipple::Gray50});
    }
}

// A failed screenshot leaves 0.5 s of lock-out and no flash.
void Effects::draw_screenshot_flash(Canvas& cv, const StripLayout& layout) const {
    if (!(screenshot_flash_ > 0.5)) return;
    cv.create_rectangle(0, 0, layout.circus_width(), layout.strip_height(),
                        {.fill = "#FFFFFF", .outline = "", .stipple = Stipple::Gray50});
}

}  // namespace qm
