#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRegion>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "canvas/canvas.h"
#include "canvas/path.h"

namespace qm {

// Paints a canvas with QPainter: items in creation order, stipples as translucency, the static
// layer from a cached image that is rebuilt only when that layer changes.
class CanvasRenderer {
  public:
    // Pixels per typographic point for text (the display's, raised to the UI scale).
    void set_px_per_point(double ppp) {
        ppp_ = ppp;
        text_widths_.clear();
        prepared_.clear();
    }
    double px_per_point() const { return ppp_; }
    // Paint the canvas background colour (otherwise the empty canvas is transparent).
    void set_paint_background(bool on) { paint_background_ = on; }

    // Paints the canvas; with an area, only the items that reach into it (the painter is
    // expected to be clipped to that area already).
    void paint(QPainter& p, const Canvas& cv, const QRegion& area = QRegion());
    // Paints one item; public for the magnifier and tests.
    void paint_item(QPainter& p, const Item& it);

    // The parts of the canvas that the items of every layer but the static one cover, as a few
    // rectangles on a coarse grid: what must be repainted when only those items change.
    QRegion frame_region(const Canvas& cv);
    // The boxes, snapped outwards to that grid and merged.
    QRegion tile_region(const std::vector<QRectF>& boxes, QSize size);
    // Where an item paints, generously (anti-aliasing, pen width, text extent).
    QRectF item_bounds(const Item& it);

    QFont font_for(const Font& f);
    static QFont make_font(const Font& f, double ppp);

  private:
    void rebuild_static(const Canvas& cv);
    double text_width(const Item& it);
    // A label drawn once: its picture and where its baseline origin lies in it.
    struct PreparedText {
        QImage sprite;
        QPointF origin;
    };
    const PreparedText& prepared_text(const Item& it, Color colour);

    double ppp_ = 96.0 / 72.0;
    bool paint_background_ = false;
    QImage static_cache_;
    std::uint64_t static_version_ = ~0ull;
    int static_w_ = -1, static_h_ = -1;
    std::vector<PathOp> ops_;
    struct FontKey {
        std::string family;
        int size;
        bool bold;
        bool operator==(const FontKey&) const = default;
    };
    struct FontKeyHash {
        std::size_t operator()(const FontKey& k) const {
            return std::hash<std::string>()(k.family) ^ (static_cast<std::size_t>(k.size) << 1) ^
                   static_cast<std::size_t>(k.bold);
        }
    };
    struct CachedFont {
        QFont font;
        double ppp;
    };
    std::unordered_map<FontKey, CachedFont, FontKeyHash> fonts_;
    std::vector<std::uint8_t> tiles_;
    // Text advances by font and text: measuring is the dearest part of placing a label.
    std::unordered_map<std::string, double> text_widths_;
    std::unordered_map<std::string, PreparedText> prepared_;
    std::vector<QPointF> points_;
};

}  // namespace qm
