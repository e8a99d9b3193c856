#pragma once

#include <string>
#include <vector>

#include "canvas/canvas.h"

namespace qm {

// How a text item is laid out, shared by every renderer of a canvas (the screen and the
// PostScript page) so that both put a label in the same place with the same face.

// Font ascent and descent as fractions of the pixel size (the DejaVu families).
inline constexpr double kFontAscent = 0.928;
inline constexpr double kFontDescent = 0.236;

// Where the anchor point lies on a label's box: a fraction of its width from the left and of its
// height from the top.
struct AnchorFractions {
    double x = 0.0, y = 0.0;
};
AnchorFractions anchor_fractions(Anchor a);

// A font's size in pixels: points times pixels per point, or the size itself when it is negative
// (a size in pixels).
double font_pixels(const Font& f, double px_per_point);
// The whole pixel size a font engine is asked for (at least one).
int font_pixel_size(const Font& f, double px_per_point);

// The families to ask for, first choice first: "Consolas" and the other monospace names fall back
// to DejaVu Sans Mono, everything else to DejaVu Sans, and an empty family is DejaVu Sans alone.
bool is_monospace(const Font& f);
std::vector<std::string> font_families(const Font& f);
// The PostScript font that stands for a canvas font.
std::string postscript_font_name(const Font& f);

// A label's box for a given advance width: its left edge, top, baseline and height (ascent plus
// descent), with the anchor at the item's point.
struct TextBox {
    double left = 0.0, top = 0.0, baseline = 0.0, width = 0.0, height = 0.0;
};
TextBox place_text(double x, double y, Anchor a, double pixels, double width);

}  // namespace qm
