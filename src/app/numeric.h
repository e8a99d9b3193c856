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

inline double clampd(double v, double lo, double hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

// Count-downs stop at zero.
inline double count_down(double timer, double dt) {
    return timer - dt > 0.0 ? timer - dt : 0.0;
}

}  // namespace qm
