#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "base/screen.h"
#include "canvas/canvas.h"

namespace qm {

// A lens that follows the pointer and shows the screen around it three times enlarged, with a
// red cross-hair at its centre: every third pixel of every third row of a 66-pixel square, each
// as a 9-pixel square.
class Magnifier {
  public:
    static constexpr int kSize = 200;              // side of the lens
    static constexpr int kZoom = 3;                // enlargement
    static constexpr int kRegion = kSize / kZoom;  // side of the captured square: 66

    Magnifier();

    bool active() const { return active_; }
    void set_active(bool on) { active_ = on; }

    // Where the lens goes: 20 pixels right of and below the pointer, on its other side where it
    // would pass the screen's right or bottom edge.
    static std::pair<int, int> lens_position(int mx, int my, const Rect& screen);

    // Redraws the lens from a captured square (kRegion x kRegion pixels as 0xAARRGGBB, rows top
    // first); nothing captured leaves it black. The cross-hair is always drawn.
    void draw(const std::vector<std::uint32_t>& pixels);
    const Canvas& canvas() const { return canvas_; }

  private:
    bool active_ = false;
    Canvas canvas_;
};

}  // namespace qm
