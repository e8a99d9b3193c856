#include "desktop/stroke_raster.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qm {

namespace {

// How far a flattened curve may stray from the true one, in pixels.
constexpr double kFlatness = 0.05;
// Coordinates beyond this are off any canvas; lines reaching them are left to the painter.
constexpr double kFar = 1e6;

// How much of a pixel, one unit wide and centred at `d`, lies within [-half, half].
inline double across(double d, double half) {
    return std::max(0.0, std::min(d + 0.5, half) - std::max(d - 0.5, -half));
}

// How much of a pixel centred at `t` lies within [lo, hi].
inline double along(double t, double lo, double hi) {
    return std::max(0.0, std::min(t + 0.5, hi) - std::max(t - 0.5, lo));
}

bool solid_and_near(const Item& it) {
    if (!it.dash.empty()) return false;
    for (double v : it.coords)
        if (!(std::fabs(v) < kFar)) return false;
    return true;
}

bool solid_and_wide(const Item& it) {
    return solid_and_near(it) && it.width > 1.0 && it.width <= 64.0;
}

}  // namespace

bool StrokeRaster::takes(const Item& it) {
    return solid_and_wide(it) && (it.coords.size() == 4 || it.smooth || it.width <= 1.5);
}

bool StrokeRaster::takes_thin(const Item& it) {
    return it.width == 1.0 && !(it.smooth && it.coords.size() > 4) && solid_and_near(it);
}

bool StrokeRaster::takes_outline(const Item& it) {
    return it.kind == ItemKind::Oval && it.coords.size() == 4 && solid_and_wide(it);
}

void StrokeRaster::flatten(const std::vector<PathOp>& ops) {
    points_.clear();
    starts_.clear();
    for (const PathOp& op : ops) {
        const QPointF to(op.x, op.y);
        if (op.kind == PathOp::Move || points_.empty()) {
            starts_.push_back(points_.size());
            points_.push_back(to);
            continue;
        }
        if (op.kind == PathOp::Line) {
            points_.push_back(to);
            continue;
        }
        // A parabolic arc strays from its chords by a quarter of its second difference over the
        // square of their number.
        const QPointF from = points_.back(), control(op.cx, op.cy);
        const QPointF bend = from - 2 * control + to;
        const double n = std::clamp(
            std::ceil(std::sqrt(std::hypot(bend.x(), bend.y()) / (4 * kFlatness))), 1.0, 64.0);
        for (int i = 1; i <= static_cast<int>(n); ++i) {
            const double t = i / n, s = 1 - t;
            points_.push_back(s * s * from + 2 * s * t * control + t * t * to);
        }
    }
    starts_.push_back(points_.size());
}

void StrokeRaster::stroke(QImage& picture, const std::vector<PathOp>& ops, double width, Color c,
                          double opacity, const QRect& clip) {
    flatten(ops);
    lay(picture, width, c, opacity, clip, false);
}

void StrokeRaster::stroke_thin(QImage& picture, const std::vector<PathOp>& ops, Color c,
                               double opacity, const QRect& clip) {
    flatten(ops);
    const QRect area = clip.intersected(picture.rect());
    if (area.isEmpty()) return;
    const std::uint32_t colour = premultiplied(c, opacity);
    uchar* const bits = picture.bits();
    const qsizetype stride = picture.bytesPerLine();
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
        if (std::find(starts_.begin(), starts_.end(), i + 1) != starts_.end()) continue;
        const QPointF a = points_[i], b = points_[i + 1];
        const double dx = b.x() - a.x(), dy = b.y() - a.y();
        const bool across = std::fabs(dx) >= std::fabs(dy);  // a pixel column a step
        const double au = across ? a.x() : a.y(), bu = across ? b.x() : b.y();
        const double av = across ? a.y() : a.x();
        if (!(std::fabs(bu - au) > 1e-9)) continue;
        const double slope = across ? dy / dx : dx / dy;
        const double lo = std::min(au, bu), hi = std::max(au, bu);
        const int first =
            std::max(static_cast<int>(std::floor(lo)), across ? area.left() : area.top());
        const int last =
            std::min(static_cast<int>(std::ceil(hi)) - 1, across ? area.right() : area.bottom());
        const int v_lo = across ? area.top() : area.left();
        const int v_hi = across ? area.bottom() : area.right();
        const auto put = [&](int u, int v, double share) {
            const auto ink = static_cast<std::uint32_t>(share * 255 + 0.5);
            if (v < v_lo || v > v_hi || ink == 0) return;
            auto* px = reinterpret_cast<std::uint32_t*>(bits + (across ? v : u) * stride) +
                       (across ? u : v);
            const std::uint32_t src = ink >= 255 ? colour : byte_mul(colour, ink);
            *px = src + byte_mul(*px, 255 - (src >> 24));
        };
        // Each step along the longer axis gets as much ink as the segment runs through it.
        for (int k = first; k <= last; ++k) {
            const double from = std::max<double>(k, lo), to = std::min<double>(k + 1, hi);
            const double share = to - from;
            const double v = av + ((from + to) / 2 - au) * slope - 0.5;
            const double whole = std::floor(v);
            const int near = static_cast<int>(whole);
            put(k, near, share * (1 - (v - whole)));
            put(k, near + 1, share * (v - whole));
        }
    }
}

void StrokeRaster::stroke_oval(QImage& picture, const QRectF& box, double width, Color c,
                               double opacity, const QRect& clip) {
    const QPointF centre = box.center();
    const double rx = box.width() / 2, ry = box.height() / 2;
    // A chord of angle a strays r a^2 / 8 from the arc.
    const double step = std::sqrt(8 * kFlatness / std::max({rx, ry, kFlatness}));
    const int n = static_cast<int>(std::clamp(std::ceil(2 * std::numbers::pi / step), 8.0, 1024.0));
    points_.clear();
    for (int i = 0; i <= n; ++i) {
        const double a = 2 * std::numbers::pi * (i % n) / n;
        points_.push_back(centre + QPointF(rx * std::cos(a), ry * std::sin(a)));
    }
    starts_.assign({0, points_.size()});
    lay(picture, width, c, opacity, clip, true);
}

// The box the line can reach within the clip, with its coverage cleared; false when empty.
bool StrokeRaster::begin(const QImage& picture, double width, const QRect& clip) {
    if (points_.size() < 2) return false;
    const double reach = width / 2 + 1;
    double x1 = points_[0].x(), x2 = x1, y1 = points_[0].y(), y2 = y1;
    for (const QPointF& q : points_) {
        x1 = std::min(x1, q.x()), x2 = std::max(x2, q.x());
        y1 = std::min(y1, q.y()), y2 = std::max(y2, q.y());
    }
    box_ = QRect(QPoint(static_cast<int>(std::floor(x1 - reach)),
                        static_cast<int>(std::floor(y1 - reach))),
                 QPoint(static_cast<int>(std::ceil(x2 + reach)),
                        static_cast<int>(std::ceil(y2 + reach))))
               .intersected(clip)
               .intersected(picture.rect());
    if (box_.isEmpty()) return false;
    coverage_.assign(
        static_cast<std::size_t>(box_.width()) * static_cast<std::size_t>(box_.height()), 0);
    runs_.assign(static_cast<std::size_t>(box_.height()), CoveredRun{box_.width(), 0});
    return true;
}

void StrokeRaster::lay(QImage& picture, double width, Color c, double opacity, const QRect& clip,
                       bool closed) {
    if (!begin(picture, width, clip)) return;
    const double half = width / 2;
    for (std::size_t s = 0; s + 1 < starts_.size(); ++s) {
        const std::size_t first = starts_[s], last = starts_[s + 1] - 1;
        for (std::size_t i = first; i < last; ++i)
            cover_segment(points_[i], points_[i + 1], !closed && i == first,
                          !closed && i + 1 == last, half, box_);
    }
    blend_coverage(picture, coverage_.data(), runs_.data(), box_, clip, c, opacity);
}

// The segment's share of the line, kept where it covers a pixel more than the segments before
// it: a flat cap at the line's own ends, a round joint where it meets the next segment. Each row
// is walked only where the segment can reach.
void StrokeRaster::cover_segment(QPointF a, QPointF b, bool cap_a, bool cap_b, double half,
                                 const QRect& box) {
    const QPointF ab = b - a;
    const double length = std::hypot(ab.x(), ab.y());
    if (!(length > 1e-9)) return;
    const double ux = ab.x() / length, uy = ab.y() / length;
    const double lo = cap_a ? 0.0 : -kFar, hi = cap_b ? length : kFar;
    // Nothing lies further than this from the course, across it or past a joint.
    const double r = half + 0.5;
    const double t_from = cap_a ? -0.5 : -r, t_to = cap_b ? length + 0.5 : length + r;
    const int top = std::max(box.top(), static_cast<int>(std::floor(std::min(a.y(), b.y()) - r)));
    const int bottom =
        std::min(box.bottom(), static_cast<int>(std::ceil(std::max(a.y(), b.y()) + r)));
    const double left_px = std::min(0.0, ab.x()) - r - 1, right_px = std::max(0.0, ab.x()) + r + 1;
    for (int y = top; y <= bottom; ++y) {
        const double py = y + 0.5 - a.y();
        // Where, along the row, the pixel centres lie across and along the segment's reach.
        double from = left_px, to = right_px;
        auto keep_between = [&](double base, double slope, double low, double high) {
            if (std::fabs(slope) < 1e-12) {
                if (base < low || base > high) from = 1, to = 0;
                return;
            }
            double p1 = (low - base) / slope, p2 = (high - base) / slope;
            if (p1 > p2) std::swap(p1, p2);
            from = std::max(from, p1), to = std::min(to, p2);
        };
        keep_between(-py * ux, uy, -r, r);        // across: px * uy - py * ux
        keep_between(py * uy, ux, t_from, t_to);  // along: px * ux + py * uy
        if (from > to) continue;
        const int x1 = std::max(box.left(), static_cast<int>(std::floor(from + a.x() - 0.5)));
        const int x2 = std::min(box.right(), static_cast<int>(std::ceil(to + a.x() - 0.5)));
        if (x1 > x2) continue;
        const std::size_t row = static_cast<std::size_t>(y - box.top());
        std::uint8_t* cov =
            coverage_.data() + row * static_cast<std::size_t>(box.width()) - box.left();
        CoveredRun& run = runs_[row];
        bool any = false;
        for (int x = x1; x <= x2; ++x) {
            const double px = x + 0.5 - a.x();
            const double t = px * ux + py * uy;
            double share;
            if (t < 0 && !cap_a) {
                share = across(std::sqrt(px * px + py * py), half);
            } else if (t > length && !cap_b) {
                const double qx = px - ab.x(), qy = py - ab.y();
                share = across(std::sqrt(qx * qx + qy * qy), half);
            } else {
                share = across(px * uy - py * ux, half) * along(t, lo, hi);
            }
            const auto value = static_cast<std::uint8_t>(std::min(1.0, share) * 255 + 0.5);
            if (value > cov[x]) cov[x] = value, any = true;
        }
        if (any) {
            run.from = std::min(run.from, x1 - box.left());
            run.to = std::max(run.to, x2 - box.left() + 1);
        }
    }
}

}  // namespace qm
