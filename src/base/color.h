#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

struct Color {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Color&) const = default;
};

// "#RGB" (each digit doubled) or "#RRGGBB", in either case; anything else gives nothing.
std::optional<Color> parse_color(std::string_view text);

// Lower-case "#rrggbb".
std::string format_color(Color c);

// "#rrggbb" from channel values, each truncated and limited to 0 .. 255.
std::string rgb_text(double r, double g, double b);

// The colour a fraction t (clamped to 0 .. 1) of the way from c1 to c2, each component truncated,
// as lower-case #rrggbb. A colour text that does not parse counts as black.
std::string blend(std::string_view c1, std::string_view c2, double t);

}  // namespace qm
