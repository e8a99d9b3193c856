#pragma once

#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QRect>
#include <vector>

#include "canvas/canvas.h"
#include "canvas/path.h"
#include "desktop/stroke_raster.h"

namespace qm {

// Strokes line items for the strip's renderer. The painter strokes a whole path, dashes and all,
// however little of it the clip shows, and the cost of its path filler grows faster than the
// length of the path: a rope across half the strip costs it a millisecond. So within a clip,
// only the stretches of a line near the clip are stroked, a piece at a time, and a single
// dashed segment is drawn dash by dash with the painter's fast line rasteriser. Stretches meet,
// are cut and are capped outside the pen's reach of the clip, and dashes keep their phase, so
// the pixels inside come out as the painter draws the whole line.
class LinePainter {
  public:
    // Strokes the line item `it` with its pen (the painter's opacity already set); with a valid
    // clip (the painter's clip rectangle), only what shows in it.
    void stroke(QPainter& p, const Item& it, const QRect& clip);

  private:
    void stroke_ops(QPainter& p, const QPen& pen, const Item& it, const std::vector<PathOp>& ops);
    void stroke_near(QPainter& p, QPen pen, const Item& it, const QRect& box);
    void dash_segment(QPainter& p, const QPen& pen, const Item& it, const QRect& clip);

    // The pen of the last line, kept while lines come in the same colour, width and dash: a
    // pen made anew costs an allocation, and the painter takes the same pen without updating.
    const QPen& pen_for(const Item& it);
    QPen pen_;
    Color pen_colour_;
    double pen_width_ = -1.0;
    std::vector<int> pen_dash_;

    StrokeRaster raster_;
    std::vector<PathOp> ops_, near_, piece_;
    std::vector<double> starts_;
    std::vector<QPointF> points_;
};

}  // namespace qm
