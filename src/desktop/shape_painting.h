#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRectF>

#include <cstdint>
#include <vector>

#include "canvas/canvas.h"
#include "canvas/path.h"

namespace qm {

// How the strip's renderer draws the parts of an item, shared by its direct painting and by its
// cached shape pictures so that both draw the very same shape.

inline QColor qcolor(Color c) {
    return QColor(c.r, c.g, c.b);
}

// An outline's steps appended to a painter's path, closed when `close` is set.
void to_painter_path(const std::vector<PathOp>& ops, QPainterPath& path, bool close = false);

// The item's pen in a colour: flat caps, mitred joins, its dash in pen widths.
QPen item_pen(const Item& it, Color c);

// The box of a rectangle, oval or arc, corners in either order.
QRectF item_box(const Item& it);

// The inside of a rectangle, oval or arc (pie slice or chord) in the painter's brush, and its
// outline in the painter's pen, within the box `r`.
void draw_shape_fill(QPainter& p, const Item& it, const QRectF& r);
void draw_shape_outline(QPainter& p, const Item& it, const QRectF& r);

// Each of the four channels of x times a / 255, two at a time.
inline std::uint32_t byte_mul(std::uint32_t x, std::uint32_t a) {
    std::uint32_t t = (x & 0xff00ff) * a;
    t = ((t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = (x + ((x >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
    return x | t;
}

// The premultiplied pixel of colour `c` at `opacity`.
std::uint32_t premultiplied(Color c, double opacity);

// The picture a painter paints on, when laying pixels straight into it gives what the painter
// would: premultiplied ARGB, untransformed, drawn over what is there. Otherwise none.
QImage* raw_target(QPainter& p);

// A box on whole pixels of `picture` (ARGB32, premultiplied) covered with the colour `c` at
// `opacity`: what the painter does, to within a unit of rounding, several times faster.
void fill_box(QImage& picture, const QRect& box, Color c, double opacity);

// Where a row of a coverage is not empty: columns `from` up to `to`, counted from the box's left.
struct CoveredRun {
    int from = 0, to = 0;
};

// The coverage (0 .. 255 a pixel, row by row) of `white`, a picture drawn in opaque white on
// transparent: its alpha. With `runs`, also where each row is not empty.
void read_coverage(const QImage& white, std::vector<std::uint8_t>& out,
                   std::vector<CoveredRun>* runs = nullptr);

// The colour `c` at `opacity` laid over `picture` (ARGB32, premultiplied) through `coverage`
// (0 .. 255 a pixel, row by row over `box`, with each row's covered run), within `area` only:
// what the painter does when it fills a shape of that coverage, to within a unit of rounding.
void blend_coverage(QImage& picture, const std::uint8_t* coverage, const CoveredRun* runs,
                    const QRect& box, const QRect& area, Color c, double opacity);

// `out` (of the same size) becomes `white`, a picture drawn in opaque white on transparent, in
// the colour `c`: what drawing it in that colour gives.
void tint_coverage(const QImage& white, Color c, QImage& out);

}  // namespace qm
