#pragma once

#include <cmath>

namespace qm {

// Halves go to the even neighbour (22.5 -> 22, 7.5 -> 8), as every rounded size of the show does.
inline double round_half_even(double v) {
    double r = std::nearbyint(v);  // default rounding mode: to nearest, ties to even
    return r;
}

inline int round_int(double v) {
    return static_cast<int>(round_half_even(v));
}

// Toward zero.
inline int trunc_int(double v) {
    return static_cast<int>(std::trunc(v));
}

// The larger of lo and the smaller of hi and v: v limited to lo .. hi (lo wins when lo > hi).
inline double clamp(double v, double lo, double hi) {
    const double m = v < hi ? v : hi;
    return lo > m ? lo : m;
}

// Count-downs stop at zero.
inline double count_down(double timer, double dt) {
    return timer - dt > 0.0 ? timer - dt : 0.0;
}

}  // namespace qm
