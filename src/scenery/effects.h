#pragma once

#include <string>
#include <utility>

#include "canvas/canvas.h"
#include "scenery/theme.h"

namespace qm {

// An expanding ring. Its outer colour is fixed at creation; the inner ring takes the current
// gold, so it follows a theme change at once.
struct Shockwave {
    Shockwave(double cx, double cy, std::string ring_color, double max_radius = 120,
              double growth = 250)
        : x(cx), y(cy), max_r(max_radius), speed(growth), color(std::move(ring_color)) {}

    double x, y;
    double r = 5;
    double max_r;
    double speed;  // pixels per second
    std::string color;
    bool alive = true;

    void update(double dt);
    void draw(Canvas& cv, const Palette& palette) const;
};

// A word that rises, slows down and shrinks in its last 0.6 seconds.
struct FloatingText {
    FloatingText(double cx, double cy, std::string words, std::string text_color,
                 double full_size = 11)
        : x(cx), y(cy), text(std::move(words)), color(std::move(text_color)), size(full_size) {}

    double x, y;  // centre of the text
    std::string text;
    std::string color;
    double size;
    double life = 1.2, maxl = 1.2;
    double vy = -45;
    bool alive = true;

    void update(double dt);
    void draw(Canvas& cv) const;
};

}  // namespace qm
