#pragma once

#include <cstddef>
#include <string>

#include "canvas/canvas.h"
#include "scenery/theme.h"
#include "show/strip_layout.h"

namespace qm {

// Where the energy gauge sits at the right end of the ground; the combo counter, the rhythm
// indicator and the gauge's label are placed around it.
struct GaugeBox {
    double gx, gy2, gw, gh;
};
GaugeBox gauge_box(int circus_width, int gy, double scale);

// The heads-up display: it only draws what the show's state says.
void draw_energy_gauge(Canvas& cv, const Palette& palette, const StripLayout& layout, double e,
                       double ground_flash);
void draw_combo_counter(Canvas& cv, const Palette& palette, const StripLayout& layout,
                        std::size_t combo, double now);
void draw_rhythm_indicator(Canvas& cv, const StripLayout& layout, double score,
                           double beat_interval, double now);
void draw_update_notice(Canvas& cv, const Palette& palette, const StripLayout& layout,
                        const std::string& version, double now);

}  // namespace qm
