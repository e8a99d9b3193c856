#pragma once

#include <string_view>

#include "canvas/canvas.h"
#include "scenery/theme.h"

namespace qm {

// A sagging string of triangular pennants from x1 to x2, one every 14 pixels, coloured by the
// palette's bunting in turn.
void draw_bunting(Canvas& cv, const Palette& palette, double x1, double x2, double y,
                  double sag = 7, Layer layer = Layer::Frame);

// The framed title centred on (x, y). A glow above 0 adds a rim that grows with it. Always in the
// frame layer: the glow changes every frame.
void draw_banner(Canvas& cv, const Palette& palette, double x, double y, std::string_view text,
                 double glow = 0, double scale = 1.0);

// A striped tent top whose base runs from x + 5 to x + w - 5 at y + 20.
void draw_tent_peak(Canvas& cv, const Palette& palette, double x, double y, double w,
                    Layer layer = Layer::Frame);

// Width and height of the banner's box: 7 pixels per character plus margins, at the scale.
struct BannerBox {
    double w, h;
};
BannerBox banner_box(std::string_view text, double scale);

}  // namespace qm
