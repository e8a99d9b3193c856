/*
 * Turns a point list into path operations and cuts such a path down to a box. build_path yields
 * moves, straight lines or quadratic curves controlled by the given points; path_within keeps only
 * pieces that may touch the box, clipping straight segments exactly and keeping curves whole.
 */
#include "canvas/path.h"

#include <algorithm>
#include <cmath>

namespace qm {

void build_path(std::span<const double> pts, bool smooth, bool closed, std::vector<PathOp>& out) {
    out.clear();
    const std::size_t n = pts.size() / 2;
    if (n == 0) return;
    auto X = [&](std::size_t i) { return pts[2 * (i % n)]; };
    auto Y = [&](std::size_t i) { return pts[2 * (i % n) + 1]; };
    auto midx = [&](std::size_t i) { return (X(i) + X(i + 1)) / 2; };
    auto midy = [&](std::size_t i) { return (Y(i) + Y(i + 1)) / 2; };

    // An open line whose ends meet is smoothed as a closed curve, as the classic canvas does.
    bool ring = closed || (n > 2 && X(0) == X(n - 1) && Y(0) == Y(n - 1));
    if (!smooth || n < 3) {
        // Without smoothing, or with fewer than three points, the points are joined by straight
        // lines; a closed shape gets no closing segment here.
        out.push_back({PathOp::Move, 0, 0, X(0), Y(0)});
        for (std::size_t i = 1; i < n; ++i)
            out.push_back({PathOp::Line, 0, 0, X(i), Y(i)});
        return;
    }
    if (ring) {
        std::size_t m = closed ? n : n - 1;  // drop the repeated end point of a closed line
        auto Xm = [&](std::size_t i) { return pts[2 * (i % m)]; };
        auto Ym = [&](std::size_t i) { return pts[2 * (i % m) + 1]; };
        // The ring starts at the first edge's midpoint; each vertex controls a curve ending at the
        // next midpoint, and i = m wraps to vertex 0, returning to the start. A closed square
        // P0..P3 gives curves controlled by P1, P2, P3, P0.
        out.push_back({PathOp::Move, 0, 0, (Xm(0) + Xm(1)) / 2, (Ym(0) + Ym(1)) / 2});
        for (std::size_t i = 1; i <= m; ++i) {
            out.push_back(
                {PathOp::Quad, Xm(i), Ym(i), (Xm(i) + Xm(i + 1)) / 2, (Ym(i) + Ym(i + 1)) / 2});
        }
        return;
    }
    out.push_back({PathOp::Move, 0, 0, X(0), Y(0)});
    for (std::size_t i = 0; i + 2 < n; ++i) {
        // An open curve starts at the first point and ends exactly at the last: four points give a
        // curve controlled by P1 to the midpoint of P1 and P2, then one controlled by P2 to P3.
        double ex = (i + 3 == n) ? X(n - 1) : midx(i + 1);
        double ey = (i + 3 == n) ? Y(n - 1) : midy(i + 1);
        out.push_back({PathOp::Quad, X(i + 1), Y(i + 1), ex, ey});
    }
}

namespace {

// The part of the segment (ax, ay) - (bx, by) inside the box, as fractions t0 <= t1 of the
// way (Liang-Barsky); false when it misses the box.
bool clip_segment(double ax, double ay, double bx, double by, double x1, double y1, double x2,
                  double y2, double& t0, double& t1) {
    t0 = 0.0, t1 = 1.0;
    const double dx = bx - ax, dy = by - ay;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {ax - x1, x2 - ax, ay - y1, y2 - ay};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        const double r = q[i] / p[i];
        // Negative p means the segment enters across this edge, raising t0; positive p means it
        // leaves, lowering t1. Example: (-10, 5) to (10, 5) in a box from 0 to 20 gives t0 = 0.5,
        // where x reaches 0.
        if (p[i] < 0.0) {
            if (r > t1) return false;
            t0 = std::max(t0, r);
        } else {
            if (r < t0) return false;
            t1 = std::min(t1, r);
        }
    }
    return t0 <= t1;
}

}  // namespace

void path_within(const std::vector<PathOp>& ops, double x1, double y1, double x2, double y2,
                 std::vector<PathOp>& out, std::vector<double>& starts) {
    out.clear();
    starts.clear();
    bool curves = false;
    double along = 0.0;  // length of the straight path so far
    double px = 0.0, py = 0.0;
    bool open = false;  // a stretch is being added to
    for (const PathOp& op : ops) {
        if (op.kind == PathOp::Move) {
            px = op.x, py = op.y;
            open = false;
            continue;
        }
        if (op.kind == PathOp::Quad) {
            curves = true;
            const double bx1 = std::min({px, op.cx, op.x}), bx2 = std::max({px, op.cx, op.x});
            const double by1 = std::min({py, op.cy, op.y}), by2 = std::max({py, op.cy, op.y});
            // A quadratic curve stays inside the bounding box of its three points, so a curve
            // whose box misses the clip box cannot touch it and is dropped; otherwise it is kept
            // uncut.
            const bool near = bx2 >= x1 && bx1 <= x2 && by2 >= y1 && by1 <= y2;
            if (near) {
                if (!open) out.push_back({PathOp::Move, 0, 0, px, py});
                out.push_back(op);
                open = true;
            } else {
                open = false;
            }
            px = op.x, py = op.y;
            continue;
        }
        const double length = std::hypot(op.x - px, op.y - py);
        double t0 = 0.0, t1 = 1.0;
        if (clip_segment(px, py, op.x, op.y, x1, y1, x2, y2, t0, t1)) {
            if (!open) {
                out.push_back({PathOp::Move, 0, 0, px + t0 * (op.x - px), py + t0 * (op.y - py)});
                starts.push_back(along + t0 * length);
            }
            // Cut where it leaves the box; the stretch ends there.
            out.push_back({PathOp::Line, 0, 0, px + t1 * (op.x - px), py + t1 * (op.y - py)});
            // Only a segment ending inside the box lets the next segment continue the stretch
            // without a new move.
            open = t1 >= 1.0;
        } else {
            open = false;
        }
        along += length;
        px = op.x, py = op.y;
    }
    // Curve lengths are not measured, so once any curve is present the lengths would be wrong, and
    // the list is left empty instead.
    if (curves) starts.clear();
}

}  // namespace qm
