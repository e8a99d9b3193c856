#pragma once

#include <QImage>
#include <QPainter>
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "canvas/canvas.h"

namespace qm {

// Small rectangles, ovals, arcs and polygons (stars, snowflakes, sparks, the fleas' bodies,
// heads, hats and shoes) painted from cached pictures of their shape instead of anti-aliased paths:
// the shape's coverage is drawn once per size and quarter-pixel position, as the painter would draw
// it, and each use only tints it with the item's colours and copies it. Positions and sizes round
// to a quarter pixel, which moves an edge by at most an eighth of a pixel.
class ShapeSprites {
  public:
    // Paints the item and says true, or says false when it is not such a shape (too large,
    // dashed, empty) and must be painted directly.
    bool paint(QPainter& p, const Item& it, double fill_opacity);

  private:
    struct Key {
        ItemKind kind;
        ArcStyle style;
        bool fill, outline;
        std::uint8_t fx, fy;  // quarter pixels past the whole pixel
        int width4, height4;  // quarter pixels
        double pen, start, extent;
        // A polygon's corners, in quarter pixels from the shape's top left corner.
        bool smooth = false;
        std::uint8_t corners = 0;
        std::array<std::int16_t, 16> xy{};
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    // Coverage (0 .. 255) of the inside and of the outline, row by row, and the picture last
    // tinted from it: most shapes keep their colours from frame to frame.
    struct Shape {
        int width = 0, height = 0;
        int margin = 0;  // the picture starts this far left of and above the shape's pixel
        std::vector<std::uint8_t> fill, outline;
        QImage tinted;
        Color fill_colour, outline_colour;
        std::uint32_t fill_alpha = 256;  // none yet
        std::uint64_t last_use = 0;
        std::size_t bytes() const {
            return fill.size() + outline.size() + static_cast<std::size_t>(width * height) * 4;
        }
    };
    static void tint(Shape& s, Color fill, Color outline, std::uint32_t fill_alpha);
    Shape& shape(const Key& key, const Item& it);
    void forget_old_shapes();

    std::unordered_map<Key, Shape, KeyHash> shapes_;
    std::uint64_t uses_ = 0;
    std::size_t bytes_ = 0;
    std::vector<double> points_;
};

}  // namespace qm
