#pragma once

#include "canvas/canvas.h"
#include "scenery/frame_context.h"

namespace qm {

// The clockwork key at each end of the strip: it spins with the energy, and every burst of
// activity kicks it faster and makes it glow for a moment. Pure decoration.
class WindUp {
  public:
    WindUp(double x_, double y_) : x(x_), y(y_) {}

    double x, y;         // centre of the wheel
    double angle = 0.0;  // degrees, clockwise on screen; never wrapped
    double speed = 0.0;  // degrees per second
    double flash = 0.0;  // seconds of glow left

    void jolt(double strength);
    void update(const FrameContext& f);
    void draw(Canvas& cv, const Palette& palette) const;
};

}  // namespace qm
