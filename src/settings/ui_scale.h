#pragma once

#include <functional>

namespace qm {

// The stored uiScale as a number (true counts as 1, false as 0), or 0.0 when none is stored.
double _load_ui_scale_setting();

// What the platform says the display's scale is; 1.0 where it cannot tell.
using PlatformScaleQuery = std::function<double()>;

// The first source above 0 wins: QUILLMARCH_UI_SCALE, the stored uiScale, the platform's scale;
// the result is clamped to 1.0 .. 1.8.
double _resolve_ui_scale(const PlatformScaleQuery& platform_scale = {});

// Sizes that follow from the scale.
struct ScaledSizes {
    int taskbar_height;
    int strip_height;
    int gy;
};
// base_taskbar_height: the platform's unscaled taskbar allowance (48 on Windows, 80 elsewhere).
ScaledSizes scaled_sizes(double ui_scale, int base_taskbar_height);

}  // namespace qm
