#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRegion>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "canvas/canvas.h"
#include "canvas/damage.h"
#include "canvas/path.h"
#include "desktop/item_pictures.h"
#include "desktop/line_painting.h"
#include "desktop/shape_sprites.h"
#include "desktop/stroke_raster.h"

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
        prepared_bytes_ = 0;
    }
    double px_per_point() const { return ppp_; }
    // Paint the canvas background colour (otherwise the empty canvas is transparent).
    void set_paint_background(bool on) { paint_background_ = on; }

    // Paints the canvas; with an area, only that area (rectangle by rectangle, each the clip of
    // the items that reach into it). `extents`, when given, are where the items of every layer
    // but the static one paint, in order (as item_bounds says), so they are not measured again.
    void paint(QPainter& p, const Canvas& cv, const QRegion& area = QRegion(),
               std::span<const Extent> extents = {});
    // Paints one item; public for the magnifier and tests.
    void paint_item(QPainter& p, const Item& it);

    // Where an item paints, generously (anti-aliasing, pen width and mitred corners, text
    // extent).
    QRectF item_bounds(const Item& it);

    QFont font_for(const Font& f);
    static QFont make_font(const Font& f, double ppp);

  private:
    void rebuild_static(const Canvas& cv);
    double text_width(const Item& it);
    // A label drawn once in white (its coverage), the same tinted in the colour it was last
    // shown in, and where its baseline origin lies in them.
    struct PreparedText {
        QImage coverage, sprite;
        Color colour;
        bool tinted = false;
        QPointF origin;
    };
    const std::string& text_key(const Item& it);
    const QImage& prepared_text(const Item& it, Color colour, QPointF& origin);

    double ppp_ = 96.0 / 72.0;
    bool paint_background_ = false;
    // Paints the static layer over `part`; with `clear`, copies it and clears the rows between.
    void paint_static(QPainter& p, const QRect& part, bool clear);
    // The static layer, kept only for the rows its items reach (the bunting and tent tops, the
    // ground): the rows between are empty, cleared rather than copied, and cost no memory.
    struct StaticBand {
        int top = 0;
        QImage picture;  // the canvas' width, from `top` down
    };
    std::vector<StaticBand> static_bands_;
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
    // Text advances by font and text: measuring is the dearest part of placing a label.
    std::unordered_map<std::string, double> text_widths_;
    std::unordered_map<std::string, PreparedText> prepared_;
    std::size_t prepared_bytes_ = 0;
    static constexpr std::size_t kMostLabelBytes = 1024 * 1024;
    std::string key_;
    ShapeSprites sprites_;
    LinePainter lines_;
    StrokeRaster outlines_;  // of rings
    ItemPictures pictures_;
    ItemPictures::DrawFn draw_direct_;
    // The items of the frame being painted, with where they paint; those that reach into the
    // band of rectangles being painted.
    struct FrameItem {
        const Item* item;
        QRect bounds;
    };
    std::vector<FrameItem> items_, in_band_;
    // The rectangle being repainted while paint() runs: large boxes are filled only there, so
    // that the painter never takes them for large fills.
    QRect clip_;
};

}  // namespace qm
