#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "canvas/canvas.h"
#include "desktop/shape_painting.h"

namespace qm {

// Pictures of large items that stay the same from frame to frame (a wire, a rope, a ring): the
// painter strokes a long path at the same cost however little of it a repaint shows, so an item
// that comes back unchanged is drawn once into a picture of its own and copied from then on.
// The picture is the item drawn as it would be drawn directly, at the same place: it shows the
// same pixels. A line keeps only its coverage, whatever its colour: the chains that glow with
// the energy change colour every frame but seldom their course.
class ItemPictures {
  public:
    using DrawFn = std::function<void(QPainter&, const Item&, const QRect& box)>;

    // Whether an item is worth a picture: large, and drawn by filling or stroking a path.
    static bool worth_a_picture(const Item& it, const QRect& bounds);

    // Paints the item from its picture, within `clip` (the painter's clip rectangle), and says
    // true, or says false when it has none yet: then it must be drawn directly. Its picture is
    // made when it is painted unchanged (a line: along the same course) in a later frame, by
    // `draw` drawing it whole (its box, in canvas pixels, given).
    bool paint(QPainter& p, const Item& it, const QRect& bounds, const QRect& clip,
               const DrawFn& draw);
    // A frame has been painted: pictures that went unused for a while are dropped.
    void next_frame();

  private:
    struct Entry {
        Item item;
        QImage picture;
        QPoint origin;
        std::uint64_t last_used = 0;
    };
    // A line's coverage (0 .. 255 a pixel over `box`), drawn once it came back on its course.
    struct Coverage {
        Item item;
        std::vector<std::uint8_t> alpha;
        std::vector<CoveredRun> runs;
        QRect box;
        std::uint64_t last_used = 0;
    };
    bool paint_line(QImage& target, const Item& it, const QRect& bounds, const QRect& clip,
                    const DrawFn& draw);
    static std::int64_t size_of(const Entry& e);
    static std::int64_t size_of(const Coverage& c);
    template <class Map, class Same>
    typename Map::mapped_type* recall(Map& map, std::uint64_t hash, const Item& it, Same same);
    template <class Map>
    void forget(Map& map);

    std::unordered_multimap<std::uint64_t, Entry> entries_;
    std::unordered_multimap<std::uint64_t, Coverage> lines_;
    std::uint64_t frame_ = 1;
    std::int64_t pixels_ = 0;
};

}  // namespace qm
