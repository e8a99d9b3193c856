#pragma once

namespace qm {

// A rectangle in screen pixels of the whole desktop, y downward.
struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};

// One monitor as the window system reports it: where it lies on the desktop, and the part of it
// that panels and docks leave free.
struct Screen {
    Rect geometry;
    Rect available;
    bool primary = false;
    bool operator==(const Screen&) const = default;
};

}  // namespace qm
