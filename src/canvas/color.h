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

}  // namespace qm
