#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/color.h"

namespace qm {

enum class ItemKind : std::uint8_t { Line, Polygon, Oval, Arc, Rectangle, Text };
enum class Anchor : std::uint8_t { Center, N, NE, E, SE, S, SW, W, NW };
// Translucency levels: each paints at a fraction of full opacity.
enum class Stipple : std::uint8_t { None, Gray12, Gray25, Gray50, Gray75 };
enum class ArcStyle : std::uint8_t { PieSlice, Chord, Arc };

// Size in points when positive, in pixels when negative. An empty family is the small
// sans-serif user-interface font.
struct Font {
    std::string family;
    int size = 9;
    bool bold = false;
    bool operator==(const Font&) const = default;
};

// The layers items are tagged with: the static big top, redrawn only when it changes; the frame,
// redrawn every frame; the magnifier's lens.
enum class Layer : std::uint8_t { Static, Frame, Magnifier };

struct Item {
    ItemKind kind = ItemKind::Line;
    Layer layer = Layer::Frame;
    std::vector<double> coords;  // x, y pairs
    std::optional<Color> fill;
    std::optional<Color> outline;
    double width = 1.0;
    std::vector<int> dash;
    bool smooth = false;
    Stipple stipple = Stipple::None;
    double start = 0.0, extent = 90.0;  // degrees, counter-clockwise from three o'clock
    ArcStyle style = ArcStyle::PieSlice;
    Font font;
    Anchor anchor = Anchor::Center;
    std::string text;
    bool operator==(const Item&) const = default;
};

// What a drawing routine may set on an item. Unset colours take the kind's usual default: lines,
// polygons and texts are filled black; rectangles, ovals and arcs are outlined black and unfilled.
// An empty colour text means none; a colour text that does not parse also means none.
struct Opt {
    std::optional<std::string_view> fill;
    std::optional<std::string_view> outline;
    double width = 1.0;
    Stipple stipple = Stipple::None;
    std::vector<int> dash = {};
    bool smooth = false;
    double start = 0.0;
    double extent = 90.0;
    ArcStyle style = ArcStyle::PieSlice;
    Font font = {};
    Anchor anchor = Anchor::Center;
    Layer layer = Layer::Frame;
};

std::optional<Stipple> parse_stipple(std::string_view name);  // "gray12" .. "gray75", "" = none
double stipple_opacity(Stipple s);

// A retained display list: items stack in creation order and are deleted by layer. Deleted items
// are kept as spares so that rebuilding the frame layer every frame allocates nothing.
class Canvas {
  public:
    Canvas(int width = 0, int height = 0) : width_(width), height_(height) {}

    int width() const { return width_; }
    int height() const { return height_; }
    void resize(int w, int h) { width_ = w, height_ = h; }
    // Drawn beneath everything when set; otherwise the empty canvas is see-through.
    std::optional<Color> background;

    Item& create_line(std::span<const double> pts, const Opt& o = {});
    Item& create_line(std::initializer_list<double> pts, const Opt& o = {}) {
        return create_line(std::span<const double>(pts.begin(), pts.size()), o);
    }
    Item& create_polygon(std::span<const double> pts, const Opt& o = {});
    Item& create_polygon(std::initializer_list<double> pts, const Opt& o = {}) {
        return create_polygon(std::span<const double>(pts.begin(), pts.size()), o);
    }
    Item& create_oval(double x1, double y1, double x2, double y2, const Opt& o = {});
    Item& create_arc(double x1, double y1, double x2, double y2, const Opt& o = {});
    Item& create_rectangle(double x1, double y1, double x2, double y2, const Opt& o = {});
    Item& create_text(double x, double y, std::string_view text, const Opt& o = {});

    void delete_layer(Layer layer);
    void clear();

    std::span<const Item> items() const { return {items_.data(), live_}; }
    std::size_t size() const { return live_; }
    std::size_t count(Layer layer) const;
    std::size_t count(ItemKind kind, Layer layer) const;

    // Changes whenever an item of the static layer is created or deleted, so a renderer can keep
    // that layer cached until it changes.
    std::uint64_t static_version() const { return static_version_; }

  private:
    Item& make(ItemKind kind, std::span<const double> pts, const Opt& o, bool filled_default,
               bool outlined_default);

    int width_, height_;
    std::vector<Item> items_;
    std::size_t live_ = 0;
    std::uint64_t static_version_ = 0;
};

}  // namespace qm
