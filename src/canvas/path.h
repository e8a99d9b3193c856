#pragma once

#include <span>
#include <vector>

namespace qm {

// One step of an outline: move to (x, y), a straight line to (x, y), or a quadratic curve through
// control (cx, cy) to (x, y).
struct PathOp {
    enum Kind { Move, Line, Quad } kind;
    double cx, cy, x, y;
};

// The outline of a line or polygon, smoothed as a chain of parabolic arcs that pass through the
// midpoints of the segments and touch the given points (the classic canvas "smooth" style). A line
// keeps its two end points; a polygon is closed. Without smoothing, straight segments.
void build_path(std::span<const double> pts, bool smooth, bool closed, std::vector<PathOp>& out);

}  // namespace qm
