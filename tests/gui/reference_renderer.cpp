/*
 * Paints a canvas with QPainter item by item. paint first repaints every Static-layer item into a
 * transparent cached image of the canvas's size, composites it over the optional background, then
 * paints the other items straight onto the target in canvas order. paint_item turns each item kind
 * into painter calls and goes through build_path and to_painter_path for lines and polygons.
 * Fonts, text widths and pre-drawn text sprites are cached by font and text across calls and
 * dropped whole past a size limit. Fonts keep the pixel size of the ratio in force when first
 * made, so set_px_per_point belongs before painting.
 */
#include "gui/reference_renderer.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>

#include "canvas/text_layout.h"

namespace qm::test {

namespace {

QColor qcolor(Color c) {
    return QColor(c.r, c.g, c.b);
}

// Dash lengths are in pixels while Qt counts them in pen widths, hence the division: dash {4, 3}
// at width 3 becomes {1.33, 1}. A zero dash is raised to 1, and an odd count is padded by
// repeating the last one, so {5} becomes {5, 5}, because Qt wants on/off pairs.
QPen make_pen(const Item& it, Color c) {
    QPen pen(qcolor(c));
    // A one-pixel pen goes the painter's cosmetic way: the same line, stroked far cheaper.
    pen.setWidthF(it.width == 1.0 && it.dash.empty() ? 0.0 : it.width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    if (!it.dash.empty() && it.width > 0) {
        QList<qreal> pattern;
        for (int d : it.dash)
            pattern.push_back(std::max(1, d) / it.width);
        if (pattern.size() % 2) pattern.push_back(pattern.back());
        pen.setDashPattern(pattern);
    }
    return pen;
}

// Most ovals of the show are a few pixels across (eyes, knobs, sparks, stars): a polygon of a
// few corners looks the same there and costs far less than the painter's curve flattening.
void draw_oval(QPainter& p, const QRectF& r) {
    const double rx = r.width() / 2, ry = r.height() / 2;
    // Ovals more than 12 pixels wide or tall get the true ellipse.
    if (rx > 6 || ry > 6) {
        p.drawEllipse(r);
        return;
    }
    // The 16 points of the unit circle are computed once, on first use, and shared by every later
    // call.
    static const auto unit = [] {
        std::array<QPointF, 16> pts;
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const double a = 2 * 3.14159265358979323846 * static_cast<double>(i) / pts.size();
            pts[i] = QPointF(std::cos(a), std::sin(a));
        }
        return pts;
    }();
    // Fewer corners for the smallest ones.
    const int step = (rx <= 2.5 && ry <= 2.5) ? 2 : 1;
    std::array<QPointF, 16> pts;
    int n = 0;
    const QPointF c = r.center();
    for (std::size_t i = 0; i < unit.size(); i += static_cast<std::size_t>(step))
        pts[static_cast<std::size_t>(n++)] =
            QPointF(c.x() + unit[i].x() * rx, c.y() + unit[i].y() * ry);
    p.drawPolygon(pts.data(), n);
}

// Appends the ops in order, and Quad uses (cx, cy) as its control point. With close set, the last
// subpath is joined back to its start, as polygons need.
void to_painter_path(const std::vector<PathOp>& ops, bool close, QPainterPath& path) {
    for (const PathOp& op : ops) {
        switch (op.kind) {
            case PathOp::Move:
                path.moveTo(op.x, op.y);
                break;
            case PathOp::Line:
                path.lineTo(op.x, op.y);
                break;
            case PathOp::Quad:
                path.quadTo(op.cx, op.cy, op.x, op.y);
                break;
        }
    }
    if (close) path.closeSubpath();
}

// The normalised box of the first two corners, whatever order they come in: (72, 56, 8, 8) gives
// the rectangle from (8, 8) to (72, 56). It needs four coordinates, and each caller checks for
// them first.
QRectF box(const std::vector<double>& c) {
    return QRectF(QPointF(std::min(c[0], c[2]), std::min(c[1], c[3])),
                  QPointF(std::max(c[0], c[2]), std::max(c[1], c[3])));
}

}  // namespace

QFont ReferenceRenderer::make_font(const Font& f, double ppp) {
    QFont font;
    QStringList families;
    for (const std::string& family : font_families(f))
        families.push_back(QString::fromStdString(family));
    font.setFamilies(families);
    // Pixel sizes, so the picture does not depend on the platform's idea of DPI.
    font.setPixelSize(font_pixel_size(f, ppp));
    font.setBold(f.bold);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

QFont ReferenceRenderer::font_for(const Font& f) {
    // The unit separator keeps family and size apart in the key, so a family name ending in a
    // digit cannot run into the size.
    const std::string key = f.family + '\x1f' + std::to_string(f.size) + (f.bold ? 'b' : 'n');
    auto it = fonts_.find(key);
    if (it == fonts_.end()) it = fonts_.emplace(key, make_font(f, ppp_)).first;
    return it->second;
}

void ReferenceRenderer::paint_item(QPainter& p, const Item& it) {
    const auto& c = it.coords;
    // The stipple becomes an opacity for fills and text; outlines set opacity back to 1 before
    // stroking.
    const double opacity = stipple_opacity(it.stipple);
    switch (it.kind) {
        case ItemKind::Line: {
            // A line needs a fill colour, two points and a positive width, or nothing is drawn.
            if (!it.fill || c.size() < 4 || it.width <= 0) return;
            p.setOpacity(opacity);
            if (!it.smooth) {
                // Straight segments go to the painter as they are: no path to build.
                points_.clear();
                // points_ is a reused buffer; an odd trailing coordinate is left out because i + 1
                // must stay in range.
                for (std::size_t i = 0; i + 1 < c.size(); i += 2)
                    points_.emplace_back(c[i], c[i + 1]);
                p.setPen(make_pen(it, *it.fill));
                p.setBrush(Qt::NoBrush);
                p.drawPolyline(points_.data(), static_cast<int>(points_.size()));
                break;
            }
            build_path(c, it.smooth, false, ops_);
            QPainterPath path;
            to_painter_path(ops_, false, path);
            p.strokePath(path, make_pen(it, *it.fill));
            break;
        }
        case ItemKind::Polygon: {
            if (c.size() < 4) return;
            build_path(c, it.smooth, true, ops_);
            QPainterPath path;
            to_painter_path(ops_, true, path);
            // With even-odd filling, the part where a polygon overlaps itself is left unfilled.
            path.setFillRule(Qt::OddEvenFill);
            if (it.fill) {
                p.setOpacity(opacity);
                p.fillPath(path, qcolor(*it.fill));
            }
            if (it.outline && it.width > 0) {
                p.setOpacity(1.0);
                p.strokePath(path, make_pen(it, *it.outline));
            }
            break;
        }
        case ItemKind::Rectangle:
        case ItemKind::Oval: {
            if (c.size() < 4) return;
            QRectF r = box(c);
            if (it.fill) {
                p.setOpacity(opacity);
                p.setPen(Qt::NoPen);
                p.setBrush(qcolor(*it.fill));
                if (it.kind == ItemKind::Oval) {
                    draw_oval(p, r);
                } else {
                    p.drawRect(r);
                }
            }
            if (it.outline && it.width > 0) {
                p.setOpacity(1.0);
                p.setPen(make_pen(it, *it.outline));
                p.setBrush(Qt::NoBrush);
                if (it.kind == ItemKind::Oval) {
                    draw_oval(p, r);
                } else {
                    p.drawRect(r);
                }
            }
            break;
        }
        case ItemKind::Arc: {
            if (c.size() < 4) return;
            QRectF r = box(c);
            // Qt measures arc angles in sixteenths of a degree: start 30 and extent 120 become 480
            // and 1920.
            const int a = static_cast<int>(std::lround(it.start * 16));
            const int span = static_cast<int>(std::lround(it.extent * 16));
            // A plain Arc is only outlined; pie slices and chords are filled before their outline
            // goes on top.
            if (it.fill && it.style != ArcStyle::Arc) {
                p.setOpacity(opacity);
                p.setPen(Qt::NoPen);
                p.setBrush(qcolor(*it.fill));
                if (it.style == ArcStyle::PieSlice) {
                    p.drawPie(r, a, span);
                } else {
                    p.drawChord(r, a, span);
                }
            }
            if (it.outline && it.width > 0) {
                p.setOpacity(1.0);
                p.setPen(make_pen(it, *it.outline));
                p.setBrush(Qt::NoBrush);
                if (it.style == ArcStyle::PieSlice) {
                    p.drawPie(r, a, span);
                } else if (it.style == ArcStyle::Chord) {
                    p.drawChord(r, a, span);
                } else {
                    p.drawArc(r, a, span);
                }
            }
            break;
        }
        case ItemKind::Text: {
            if (!it.fill || it.text.empty() || c.size() < 2) return;
            // place_text finds the left edge and the baseline from the anchor, the font's pixel
            // size and the measured width.
            const TextBox box =
                place_text(c[0], c[1], it.anchor, font_pixels(it.font, ppp_), text_width(it));
            // Drawn once into a small picture and kept: shaping and rasterising a label anew
            // every frame is the dearest thing the strip draws. Labels sit on whole pixels.
            const PreparedText& prepared = prepared_text(it, *it.fill);
            p.setOpacity(opacity);
            // The sprite's origin marks where the baseline started in the sprite, so subtracting
            // it puts that point on the rounded left edge and baseline.
            p.drawImage(QPointF(std::round(box.left) - prepared.origin.x(),
                                std::round(box.baseline) - prepared.origin.y()),
                        prepared.sprite);
            break;
        }
    }
}

// The key covers font, colour and text, so the same label in another colour gets its own sprite.
// The returned reference stays valid until a later call clears the cache.
const ReferenceRenderer::PreparedText& ReferenceRenderer::prepared_text(const Item& it,
                                                                        Color colour) {
    std::string key = it.font.family;
    key += '\x1f';
    key += std::to_string(it.font.size);
    key += it.font.bold ? 'b' : 'n';
    key += static_cast<char>(colour.r);
    key += static_cast<char>(colour.g);
    key += static_cast<char>(colour.b);
    key += '\x1f';
    key += it.text;
    if (auto found = prepared_.find(key); found != prepared_.end()) return found->second;
    if (prepared_.size() > 512) prepared_.clear();  // changing texts must not pile up

    const QFont font = font_for(it.font);
    const QString text = QString::fromUtf8(it.text.data(), static_cast<int>(it.text.size()));
    const QFontMetricsF fm(font);
    // The ink box grows by 2 pixels on each side to keep anti-aliased edges. Example: ink from (0,
    // -11), 30 by 14, becomes (-2, -13), 34 by 18, so the origin is (2, 13) and the sprite is 36
    // by 20.
    const QRectF ink = fm.boundingRect(text).adjusted(-2, -2, 2, 2);
    PreparedText t;
    t.origin = QPointF(-std::floor(ink.left()), -std::floor(ink.top()));
    t.sprite = QImage(std::max(1, static_cast<int>(std::ceil(ink.width())) + 2),
                      std::max(1, static_cast<int>(std::ceil(ink.height())) + 2),
                      QImage::Format_ARGB32_Premultiplied);
    t.sprite.fill(Qt::transparent);
    QPainter sp(&t.sprite);
    sp.setRenderHint(QPainter::TextAntialiasing, true);
    sp.setFont(font);
    sp.setPen(qcolor(colour));
    sp.drawText(t.origin, text);
    sp.end();
    return prepared_.emplace(std::move(key), std::move(t)).first->second;
}

void ReferenceRenderer::rebuild_static(const Canvas& cv) {
    // The cache is reallocated only when the canvas size changes, but it is cleared and repainted
    // on every call, so the static layer always comes fresh from the items.
    if (static_cache_.width() != cv.width() || static_cache_.height() != cv.height()) {
        static_cache_ = QImage(std::max(1, cv.width()), std::max(1, cv.height()),
                               QImage::Format_ARGB32_Premultiplied);
    }
    static_cache_.fill(Qt::transparent);
    QPainter sp(&static_cache_);
    sp.setRenderHint(QPainter::Antialiasing, true);
    sp.setRenderHint(QPainter::TextAntialiasing, true);
    for (const Item& it : cv.items())
        if (it.layer == Layer::Static) paint_item(sp, it);
}

void ReferenceRenderer::paint(QPainter& p, const Canvas& cv) {
    rebuild_static(cv);
    p.save();
    // Source mode makes the first drawing replace the target's pixels, alpha included. With a
    // background, the fill sets every pixel and the static layer is blended over it. Without one,
    // the static image itself replaces the target, so pixels no static item covers turn
    // transparent.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    if (paint_background_ && cv.background) {
        p.fillRect(QRect(0, 0, cv.width(), cv.height()), qcolor(*cv.background));
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.drawImage(0, 0, static_cache_);
    } else {
        p.drawImage(0, 0, static_cache_);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    // The remaining items are blended over in canvas order; save and restore give the painter back
    // with its state unchanged.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    for (const Item& it : cv.items())
        if (it.layer != Layer::Static) paint_item(p, it);
    p.restore();
}

// Widths are cached per font and text, not per colour, and the map is dropped whole past 2048
// entries. The horizontal advance is what place_text anchors by.
double ReferenceRenderer::text_width(const Item& it) {
    std::string key = it.font.family;
    key += '\x1f';
    key += std::to_string(it.font.size);
    key += it.font.bold ? 'b' : 'n';
    key += '\x1f';
    key += it.text;
    if (auto found = text_widths_.find(key); found != text_widths_.end()) return found->second;
    if (text_widths_.size() > 2048) text_widths_.clear();  // changing texts must not pile up
    QFontMetricsF fm(font_for(it.font));
    const double w =
        fm.horizontalAdvance(QString::fromUtf8(it.text.data(), static_cast<int>(it.text.size())));
    text_widths_.emplace(std::move(key), w);
    return w;
}

QImage ReferenceRenderer::picture(const Canvas& cv) {
    QImage img(cv.width(), cv.height(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    paint(p, cv);
    return img;
}

}  // namespace qm::test
