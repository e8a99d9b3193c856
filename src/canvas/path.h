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

// The stretches of an open path that come into the box x1 <= x <= x2, y1 <= y <= y2, each
// starting with a Move, with how far along the path each starts (`starts`, for dashes): whole
// segments, except that a straight segment at either end of a stretch is cut where it leaves
// the box. Segments meet and curves join outside the box as they do in the whole path, so
// stroking the stretches paints the same pixels inside the box (less the pen's reach: grow the
// box by that). Lengths count straight segments only; with curves, `starts` is left empty.
void path_within(const std::vector<PathOp>& ops, double x1, double y1, double x2, double y2,
                 std::vector<PathOp>& out, std::vector<double>& starts);

}  // namespace qm
