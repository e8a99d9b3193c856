#include "desktop/line_painting.h"

#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "desktop/shape_painting.h"

namespace qm {

namespace {

// The painter's path filler stays cheap for strokes up to about this wide.
constexpr int kPiece = 48;

// How far a stroke reaches from its path: half the pen and the smoothing, and where segments
// meet, a mitred corner out to twice the pen's width.
double reach(const Item& it) {
    return (it.coords.size() > 4 ? 2 * it.width : it.width / 2) + 2;
}

}  // namespace

const QPen& LinePainter::pen_for(const Item& it) {
    if (pen_width_ != it.width || !(pen_colour_ == *it.fill) || pen_dash_ != it.dash) {
        pen_ = item_pen(it, *it.fill);
        pen_width_ = it.width;
        pen_colour_ = *it.fill;
        pen_dash_ = it.dash;
    }
    return pen_;
}

void LinePainter::stroke(QPainter& p, const Item& it, const QRect& clip) {
    // Solid lines are laid into the picture without the painter where it would paint the same.
    const bool thin = StrokeRaster::takes_thin(it);
    if (clip.isValid() && (thin || StrokeRaster::takes(it))) {
        if (QImage* target = raw_target(p)) {
            build_path(it.coords, it.smooth, false, ops_);
            if (thin) {
                raster_.stroke_thin(*target, ops_, *it.fill, p.opacity(), clip);
            } else {
                raster_.stroke(*target, ops_, it.width, *it.fill, p.opacity(), clip);
            }
            return;
        }
    }
    p.setBrush(Qt::NoBrush);
    const QPen& pen = pen_for(it);
    // Pens up to a pixel wide take the painter's cosmetic way, which clips on its own.
    if (!clip.isValid() || it.width <= 1.0) {
        build_path(it.coords, it.smooth, false, ops_);
        stroke_ops(p, pen, it, ops_);
        return;
    }
    if (it.coords.size() == 4 && !it.dash.empty()) {
        dash_segment(p, pen, it, clip);
        return;
    }
    build_path(it.coords, it.smooth, false, ops_);
    if (!it.dash.empty() && it.smooth && it.coords.size() > 4) {
        stroke_ops(p, pen, it, ops_);  // dashed curves keep the painter's own phase
        return;
    }
    // Where the line crosses the clip, piece by piece when that is long.
    double x1 = it.coords[0], x2 = it.coords[0];
    for (std::size_t i = 0; i + 1 < it.coords.size(); i += 2)
        x1 = std::min(x1, it.coords[i]), x2 = std::max(x2, it.coords[i]);
    const double r = reach(it);
    const int from = std::max(clip.left(), static_cast<int>(std::floor(x1 - r)));
    const int to = std::min(clip.right(), static_cast<int>(std::ceil(x2 + r)));
    if (to - from < 2 * kPiece) {
        stroke_near(p, pen, it, clip);
        return;
    }
    for (int x = from; x <= to; x += kPiece) {
        const QRect piece(x, clip.top(), std::min(kPiece, to + 1 - x), clip.height());
        p.setClipRect(piece);
        stroke_near(p, pen, it, piece);
    }
    p.setClipRect(clip);
}

// The stretches of the line's path near the box.
void LinePainter::stroke_near(QPainter& p, QPen pen, const Item& it, const QRect& box) {
    const double r = reach(it);
    path_within(ops_, box.left() - r, box.top() - r, box.right() + 1 + r, box.bottom() + 1 + r,
                near_, starts_);
    std::size_t stretch = 0;
    for (std::size_t i = 0; i < near_.size();) {
        std::size_t end = i + 1;
        while (end < near_.size() && near_[end].kind != PathOp::Move)
            ++end;
        piece_.assign(near_.begin() + static_cast<std::ptrdiff_t>(i),
                      near_.begin() + static_cast<std::ptrdiff_t>(end));
        if (!it.dash.empty()) pen.setDashOffset(starts_[stretch] / it.width);
        stroke_ops(p, pen, it, piece_);
        ++stretch;
        i = end;
    }
}

// One dashed segment, dash by dash: each dash is the solid segment the painter's dasher would
// cut, and only the dashes within reach of the clip are drawn.
void LinePainter::dash_segment(QPainter& p, const QPen& pen, const Item& it, const QRect& clip) {
    const auto& c = it.coords;
    const QPointF a(c[0], c[1]), b(c[2], c[3]);
    const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
    if (length <= 0) return;
    const QPointF unit = (b - a) / length;
    // The part of the segment within reach of the clip, as distances along it.
    build_path(c, false, false, ops_);
    const double r = reach(it);
    path_within(ops_, clip.left() - r, clip.top() - r, clip.right() + 1 + r, clip.bottom() + 1 + r,
                near_, starts_);
    if (near_.size() < 2) return;
    const double from = starts_.front();
    const double to = from + std::hypot(near_[1].x - near_[0].x, near_[1].y - near_[0].y);

    const QList<qreal> pattern = pen.dashPattern();
    double period = 0;
    for (qreal d : pattern)
        period += d * it.width;
    if (period <= 0) return;
    QPen solid = pen;
    solid.setStyle(Qt::SolidLine);
    p.setPen(solid);
    double s = std::floor(from / period) * period;
    for (qsizetype k = 0; s < std::min(to, length); ++k) {
        const double e = std::min(length, s + pattern[k % pattern.size()] * it.width);
        if (k % 2 == 0 && e > from) p.drawLine(a + unit * s, a + unit * e);
        s = e;
    }
}

// A path with its pen: one wide segment by the painter's line rasteriser, which is many times
// faster on a long slanted rope than its general path filler; straight segments as they are;
// curves as a path.
void LinePainter::stroke_ops(QPainter& p, const QPen& pen, const Item& it,
                             const std::vector<PathOp>& ops) {
    if (ops.size() < 2) return;
    p.setPen(pen);
    const bool straight = std::none_of(ops.begin(), ops.end(),
                                       [](const PathOp& op) { return op.kind == PathOp::Quad; });
    if (straight && ops.size() == 2 && it.width != 1.0) {
        p.drawLine(QPointF(ops[0].x, ops[0].y), QPointF(ops[1].x, ops[1].y));
        return;
    }
    if (straight) {
        points_.clear();
        for (const PathOp& op : ops)
            points_.emplace_back(op.x, op.y);
        p.drawPolyline(points_.data(), static_cast<int>(points_.size()));
        return;
    }
    QPainterPath path;
    to_painter_path(ops, path);
    p.strokePath(path, pen);
}

}  // namespace qm
