#include "canvas/path.h"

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
        out.push_back({PathOp::Move, 0, 0, X(0), Y(0)});
        for (std::size_t i = 1; i < n; ++i)
            out.push_back({PathOp::Line, 0, 0, X(i), Y(i)});
        return;
    }
    if (ring) {
        std::size_t m = closed ? n : n - 1;  // drop the repeated end point of a closed line
        auto Xm = [&](std::size_t i) { return pts[2 * (i % m)]; };
        auto Ym = [&](std::size_t i) { return pts[2 * (i % m) + 1]; };
        out.push_back({PathOp::Move, 0, 0, (Xm(0) + Xm(1)) / 2, (Ym(0) + Ym(1)) / 2});
        for (std::size_t i = 1; i <= m; ++i) {
            out.push_back(
                {PathOp::Quad, Xm(i), Ym(i), (Xm(i) + Xm(i + 1)) / 2, (Ym(i) + Ym(i + 1)) / 2});
        }
        return;
    }
    out.push_back({PathOp::Move, 0, 0, X(0), Y(0)});
    for (std::size_t i = 0; i + 2 < n; ++i) {
        double ex = (i + 3 == n) ? X(n - 1) : midx(i + 1);
        double ey = (i + 3 == n) ? Y(n - 1) : midy(i + 1);
        out.push_back({PathOp::Quad, X(i + 1), Y(i + 1), ex, ey});
    }
}

}  // namespace qm
