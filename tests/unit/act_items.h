#pragma once

#include <string>

#include "canvas/canvas.h"

namespace qm::test {

// The canvas's items as one letter each (Line, Polygon, Oval, Arc, Rectangle, Text), so that a
// drawing's whole order reads as one string.
inline std::string item_kinds(const Canvas& cv) {
    std::string out;
    for (const Item& it : cv.items())
        out += "LPOART"[static_cast<int>(it.kind)];
    return out;
}

// One flea figure: body, head, antenna and knob twice, eye, pupil, glint, cheek, six legs.
inline const std::string FLEA = "OOLOLOOOOOLLLLLL";
inline const std::string FLEA_WITH_HAT = FLEA + "RRR";

// Centre of a flea figure drawn from item i (its body oval).
struct Centre {
    double x, y;
};
inline Centre flea_centre(const Canvas& cv, std::size_t i) {
    const auto& c = cv.items()[i].coords;
    return {(c[0] + c[2]) / 2, (c[1] + c[3]) / 2};
}

}  // namespace qm::test
