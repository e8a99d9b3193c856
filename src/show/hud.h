#pragma once

#include <span>

#include "canvas/canvas.h"

namespace qm {

// Where the energy gauge sits at the right end of the ground; the combo counter, the rhythm
// indicator and the gauge's label are placed around it.
struct GaugeBox {
    double gx, gy2, gw, gh;
};
GaugeBox gauge_box(int circus_width, int gy, double scale);

// What a chain needs to know of an act on stage.
struct ChainTarget {
    double x, w, center_x;
};
// Dashed chains from the two wind-up keys to the outer acts (and, with three acts or more, to
// the middle one), thicker and brighter with the energy. Nothing without acts.
void draw_chain_lines(Canvas& cv, int circus_width, int gy, double e,
                      std::span<const ChainTarget> acts);

// How much of a speech bubble shows for the seconds it has left: fully from 2 s up, else fading
// in over its first and out over its last half second.
double speech_bubble_visibility(double timer);

}  // namespace qm
