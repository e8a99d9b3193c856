/*
 * Converts between colour texts and Color values, and builds colour texts from channel numbers or
 * by blending two texts; both parsing paths read hex digits through one table built at compile
 * time.
 */
#include "base/color.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace qm {

namespace {

// Each byte's value as a hex digit, or -1: every item of every frame names its colours in hex.
constexpr auto kHex = [] {
    std::array<std::int8_t, 256> t{};
    for (int c = 0; c < 256; ++c) {
        // Every byte that is not 0-9, a-f or A-F maps to -1, so callers test one sign instead of
        // three ranges.
        t[static_cast<std::size_t>(c)] =
            c >= '0' && c <= '9'   ? static_cast<std::int8_t>(c - '0')
            : c >= 'a' && c <= 'f' ? static_cast<std::int8_t>(c - 'a' + 10)
            : c >= 'A' && c <= 'F' ? static_cast<std::int8_t>(c - 'A' + 10)
                                   : std::int8_t{-1};
    }
    return t;
}();

int hex_digit(char c) {
    return kHex[static_cast<unsigned char>(c)];
}

}  // namespace

std::optional<Color> parse_color(std::string_view t) {
    if (t.size() == 7 && t[0] == '#') {
        const int d0 = hex_digit(t[1]), d1 = hex_digit(t[2]), d2 = hex_digit(t[3]),
                  d3 = hex_digit(t[4]), d4 = hex_digit(t[5]), d5 = hex_digit(t[6]);
        // A bitwise OR of ints is negative exactly when one of them is, so this one test rejects
        // any non-hex digit.
        if ((d0 | d1 | d2 | d3 | d4 | d5) < 0) return std::nullopt;
        return Color{static_cast<std::uint8_t>(d0 * 16 + d1),
                     static_cast<std::uint8_t>(d2 * 16 + d3),
                     static_cast<std::uint8_t>(d4 * 16 + d5)};
    }
    if (t.size() != 4 || t[0] != '#') return std::nullopt;
    int d[3];
    for (int i = 0; i < 3; ++i) {
        d[i] = hex_digit(t[static_cast<std::size_t>(i) + 1]);
        if (d[i] < 0) return std::nullopt;
    }
    // Multiplying by 17 repeats the digit: 0xa gives 170, which is 0xaa.
    return Color{static_cast<std::uint8_t>(d[0] * 17), static_cast<std::uint8_t>(d[1] * 17),
                 static_cast<std::uint8_t>(d[2] * 17)};
}

std::string format_color(Color c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
    return buf;
}

std::string rgb_text(double r, double g, double b) {
    auto channel = [](double v) {
        // Truncation comes before the limit: 255.9 gives 255, and -3.2 gives -3, which is then
        // limited to 0.
        const int c = static_cast<int>(std::trunc(v));
        return c < 0 ? 0 : (c > 255 ? 255 : c);
    };
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", channel(r), channel(g), channel(b));
    return buf;
}

std::string blend(std::string_view c1, std::string_view c2, double t) {
    if (!(t > 0.0)) t = 0.0;  // also catches NaN
    if (t > 1.0) t = 1.0;
    Color a = parse_color(c1).value_or(Color{});
    Color b = parse_color(c2).value_or(Color{});
    auto mix = [t](std::uint8_t x, std::uint8_t y) {
        // Truncated, not rounded: from 0 to 255 at t = 0.5 gives 127.5, so 127.
        return static_cast<std::uint8_t>(std::trunc(x + (static_cast<double>(y) - x) * t));
    };
    return format_color(Color{mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)});
}

}  // namespace qm
