#pragma once

#include <string_view>

#include "canvas/canvas.h"
#include "scenery/theme.h"

namespace qm {

// One cartoon flea centred on (x, y): 16 items, 19 with the top hat. face +1 looks right, -1
// left (head, eye and cheek mirror; legs and antenna directions do not); phase is the leg cycle
// (1.0 a full cycle); sc scales every size except the few fixed ones.
void draw_flea(Canvas& cv, const Palette& palette, double x, double y, double face = 1,
               double phase = 0, double sc = 1.0, bool hat = false, Layer layer = Layer::Frame);

// The caption bubble whose pointer ends just above (x, y).
void draw_speech_bubble(Canvas& cv, double x, double y, std::string_view text,
                        Layer layer = Layer::Frame);

// The width of a bubble for a text: a fixed width per character, the text is not measured.
double speech_bubble_width(std::string_view text);

// The ground shadow under a flea at sx with half-width h.
void draw_ground_shadow(Canvas& cv, double sx, double ground_y, double h = 6,
                        Layer layer = Layer::Frame);

}  // namespace qm
