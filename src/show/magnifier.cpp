/*
 * Builds the lens picture: draw rebuilds the canvas's magnifier layer from a captured square, and
 * lens_position places the lens window beside the pointer so it stays on the screen.
 */
#include "show/magnifier.h"

#include <cstdio>

namespace qm {

Magnifier::Magnifier() : canvas_(kSize, kSize) {
    canvas_.background = Color{0, 0, 0};
}

std::pair<int, int> Magnifier::lens_position(int mx, int my, const Rect& screen) {
    int x = mx + 20, y = my + 20;
    // On a screen spanning 0 to 1920, mx 1800 would end at 2020, so x becomes 1580.
    if (x + kSize > screen.x + screen.width) x = mx - kSize - 20;
    if (y + kSize > screen.y + screen.height) y = my - kSize - 20;
    return {x, y};
}

void Magnifier::draw(const std::vector<std::uint32_t>& pixels) {
    canvas_.delete_layer(Layer::Magnifier);
    const int step = kZoom > 2 ? kZoom : 2;
    // A capture of any wrong length is skipped, not only an empty one.
    if (pixels.size() == static_cast<std::size_t>(kRegion * kRegion)) {
        char colour[8];
        // The loops sample 0, 3, …, 63, which is 22 per row. Each 9-pixel square covers 3 by 3
        // lens pixels, so the last one ends at 198.
        for (int py = 0; py < kRegion - 2; py += step) {
            for (int px = 0; px < kRegion - 2; px += step) {
                const std::uint32_t p = pixels[static_cast<std::size_t>(py * kRegion + px)];
                std::snprintf(colour, sizeof colour, "#%02x%02x%02x", (p >> 16) & 0xff,
                              (p >> 8) & 0xff, p & 0xff);
                canvas_.create_rectangle(
                    px * kZoom, py * kZoom, px * kZoom + 9, py * kZoom + 9,
                    {.fill = colour, .outline = "", .layer = Layer::Magnifier});
            }
        }
    }
    // 100, the centre of the 200-pixel lens.
    const double c = kSize / 2;
    canvas_.create_line({c - 8, c, c + 8, c},
                        {.fill = "#FF0000", .width = 1, .layer = Layer::Magnifier});
    canvas_.create_line({c, c - 8, c, c + 8},
                        {.fill = "#FF0000", .width = 1, .layer = Layer::Magnifier});
}

}  // namespace qm
