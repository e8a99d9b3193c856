#include "base/color.h"

#include <cmath>
#include <cstdio>

namespace qm {

namespace {
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::optional<Color> parse_color(std::string_view t) {
    if (t.empty() || t[0] != '#') return std::nullopt;
    int d[6];
    if (t.size() == 4) {
        for (int i = 0; i < 3; ++i) {
            d[2 * i] = d[2 * i + 1] = hex_digit(t[static_cast<std::size_t>(i) + 1]);
            if (d[2 * i] < 0) return std::nullopt;
        }
    } else if (t.size() == 7) {
        for (int i = 0; i < 6; ++i) {
            d[i] = hex_digit(t[static_cast<std::size_t>(i) + 1]);
            if (d[i] < 0) return std::nullopt;
        }
    } else {
        return std::nullopt;
    }
    return Color{static_cast<std::uint8_t>(d[0] * 16 + d[1]),
                 static_cast<std::uint8_t>(d[2] * 16 + d[3]),
                 static_cast<std::uint8_t>(d[4] * 16 + d[5])};
}

std::string format_color(Color c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
    return buf;
}

std::string rgb_text(double r, double g, double b) {
    auto channel = [](double v) {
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
        return static_cast<std::uint8_t>(std::trunc(x + (static_cast<double>(y) - x) * t));
    };
    return format_color(Color{mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)});
}

}  // namespace qm
