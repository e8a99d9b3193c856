#pragma once

#include <span>
#include <string>
#include <vector>

namespace qm {

// Each act on stage gets an equal share of the strip between 80-pixel margins; the cannon, whose
// shot needs room to fly, gets 50 pixels more whenever it shares the stage. Widths stay
// fractional so the slots meet exactly edge to edge.
std::vector<double> act_slot_widths(double circus_width, std::span<const std::string> names);

}  // namespace qm
