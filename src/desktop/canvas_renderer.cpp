#include "desktop/canvas_renderer.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "canvas/text_layout.h"
#include "desktop/shape_painting.h"

namespace qm {

QFont CanvasRenderer::make_font(const Font& f, double ppp) {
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

QFont CanvasRenderer::font_for(const Font& f) {
    FontKey key{f.family, f.size, f.bold};
    auto it = fonts_.find(key);
    if (it == fonts_.end() || it->second.ppp != ppp_) {
        it = fonts_.insert_or_assign(key, CachedFont{make_font(f, ppp_), ppp_}).first;
    }
    return it->second.font;
}

void CanvasRenderer::paint_item(QPainter& p, const Item& it) {
    const auto& c = it.coords;
    const double opacity = stipple_opacity(it.stipple);
    switch (it.kind) {
        case ItemKind::Line: {
            if (!it.fill || c.size() < 4 || it.width <= 0) return;
            p.setOpacity(opacity);
            lines_.stroke(p, it, clip_);
            break;
        }
        case ItemKind::Polygon: {
            if (c.size() < 4) return;
            if (sprites_.paint(p, it, opacity)) break;
            build_path(c, it.smooth, true, ops_);
            QPainterPath path;
            to_painter_path(ops_, path, true);
            path.setFillRule(Qt::OddEvenFill);
            if (it.fill) {
                p.setOpacity(opacity);
                p.fillPath(path, qcolor(*it.fill));
            }
            if (it.outline && it.width > 0) {
                p.setOpacity(1.0);
                p.strokePath(path, item_pen(it, *it.outline));
            }
            break;
        }
        case ItemKind::Rectangle:
        case ItemKind::Oval:
        case ItemKind::Arc: {
            if (c.size() < 4) return;
            if (sprites_.paint(p, it, opacity)) break;
            const QRectF r = item_box(it);
            if (it.fill && !(it.kind == ItemKind::Arc && it.style == ArcStyle::Arc)) {
                p.setOpacity(opacity);
                p.setPen(Qt::NoPen);
                p.setBrush(qcolor(*it.fill));
                if (it.kind == ItemKind::Rectangle && clip_.isValid()) {
                    // Only the part being repainted: its cut edges are the clip's own, on whole
                    // pixels, so every pixel inside comes out the same. A box on whole pixels
                    // needs no smoothing; an opaque one is filled far quicker without the
                    // painter, a translucent one is blended quicker by it.
                    const QRectF inside = r.intersected(QRectF(clip_));
                    const bool whole = QRectF(inside.toRect()) == inside;
                    QImage* picture = raw_target(p);
                    if (inside.isEmpty()) {
                    } else if (whole && opacity >= 1.0 && picture) {
                        fill_box(*picture, inside.toRect(), *it.fill, opacity);
                    } else if (whole) {
                        p.setRenderHint(QPainter::Antialiasing, false);
                        p.drawRect(inside);
                        p.setRenderHint(QPainter::Antialiasing, true);
                    } else {
                        p.drawRect(inside);
                    }
                } else {
                    draw_shape_fill(p, it, r);
                }
            }
            if (it.outline && it.width > 0) {
                p.setOpacity(1.0);
                // The show's rings grow every frame: no picture of them is kept, and the painter
                // strokes the whole ring for every rectangle it crosses.
                if (QImage* target = clip_.isValid() && StrokeRaster::takes_outline(it)
                                         ? raw_target(p)
                                         : nullptr) {
                    outlines_.stroke_oval(*target, r, it.width, *it.outline, 1.0, clip_);
                    break;
                }
                p.setPen(item_pen(it, *it.outline));
                p.setBrush(Qt::NoBrush);
                draw_shape_outline(p, it, r);
            }
            break;
        }
        case ItemKind::Text: {
            if (!it.fill || it.text.empty() || c.size() < 2) return;
            const TextBox box =
                place_text(c[0], c[1], it.anchor, font_pixels(it.font, ppp_), text_width(it));
            // Drawn once into a small picture and kept: shaping and rasterising a label anew
            // every frame is the dearest thing the strip draws. Labels sit on whole pixels.
            QPointF origin;
            const QImage& sprite = prepared_text(it, *it.fill, origin);
            p.setOpacity(opacity);
            p.drawImage(
                QPointF(std::round(box.left) - origin.x(), std::round(box.baseline) - origin.y()),
                sprite);
            break;
        }
    }
}

// The key of a label's font and text, in a buffer kept from call to call.
const std::string& CanvasRenderer::text_key(const Item& it) {
    key_.assign(it.font.family);
    key_ += '\x1f';
    key_ += std::to_string(it.font.size);
    key_ += it.font.bold ? 'b' : 'n';
    key_ += '\x1f';
    key_ += it.text;
    return key_;
}

const QImage& CanvasRenderer::prepared_text(const Item& it, Color colour, QPointF& origin) {
    auto found = prepared_.find(text_key(it));
    if (found == prepared_.end()) {
        // Changing texts (counts, fading words) must not pile up pictures.
        if (prepared_.size() > 512 || prepared_bytes_ > kMostLabelBytes) {
            prepared_.clear();
            prepared_bytes_ = 0;
        }
        const QFont font = font_for(it.font);
        const QString text = QString::fromUtf8(it.text.data(), static_cast<int>(it.text.size()));
        const QFontMetricsF fm(font);
        const QRectF ink = fm.boundingRect(text).adjusted(-2, -2, 2, 2);
        PreparedText t;
        t.origin = QPointF(-std::floor(ink.left()), -std::floor(ink.top()));
        t.coverage = QImage(std::max(1, static_cast<int>(std::ceil(ink.width())) + 2),
                            std::max(1, static_cast<int>(std::ceil(ink.height())) + 2),
                            QImage::Format_ARGB32_Premultiplied);
        t.coverage.fill(Qt::transparent);
        QPainter sp(&t.coverage);
        sp.setRenderHint(QPainter::TextAntialiasing, true);
        sp.setFont(font);
        sp.setPen(Qt::white);
        sp.drawText(t.origin, text);
        sp.end();
        t.sprite = QImage(t.coverage.size(), QImage::Format_ARGB32_Premultiplied);
        prepared_bytes_ +=
            static_cast<std::size_t>(t.coverage.sizeInBytes() + t.sprite.sizeInBytes());
        found = prepared_.emplace(key_, std::move(t)).first;
    }
    // Drawn once in white, tinted for each colour it is shown in (labels that fade or glow
    // change colour every frame).
    PreparedText& t = found->second;
    if (!t.tinted || !(t.colour == colour)) {
        tint_coverage(t.coverage, colour, t.sprite);
        t.colour = colour;
        t.tinted = true;
    }
    origin = t.origin;
    return t.sprite;
}

void CanvasRenderer::rebuild_static(const Canvas& cv) {
    // The rows each static item reaches, joined where they meet or overlap.
    struct Rows {
        int top, bottom;
    };
    std::vector<Rows> rows;
    const int height = std::max(1, cv.height()), width = std::max(1, cv.width());
    std::vector<FrameItem> statics;
    for (const Item& it : cv.items()) {
        if (it.layer != Layer::Static) continue;
        const QRect b = item_bounds(it).toAlignedRect();
        statics.push_back({&it, b});
        const int top = std::max(0, b.top()), bottom = std::min(height - 1, b.bottom());
        if (top <= bottom && b.right() >= 0 && b.left() < width) rows.push_back({top, bottom});
    }
    std::sort(rows.begin(), rows.end(), [](Rows a, Rows b) { return a.top < b.top; });
    std::vector<Rows> joined;
    for (Rows r : rows) {
        if (!joined.empty() && r.top <= joined.back().bottom + 1) {
            joined.back().bottom = std::max(joined.back().bottom, r.bottom);
        } else {
            joined.push_back(r);
        }
    }
    static_bands_.clear();
    for (Rows r : joined) {
        StaticBand band{r.top,
                        QImage(width, r.bottom - r.top + 1, QImage::Format_ARGB32_Premultiplied)};
        band.picture.fill(Qt::transparent);
        QPainter sp(&band.picture);
        sp.setRenderHint(QPainter::Antialiasing, true);
        sp.setRenderHint(QPainter::TextAntialiasing, true);
        // Moved by whole rows, so every pixel comes out as it would in a picture of the whole
        // strip.
        sp.translate(0, -r.top);
        for (const FrameItem& f : statics)
            if (f.bounds.bottom() >= r.top && f.bounds.top() <= r.bottom) paint_item(sp, *f.item);
        static_bands_.push_back(std::move(band));
    }
    static_version_ = cv.static_version();
    static_w_ = cv.width();
    static_h_ = cv.height();
}

void CanvasRenderer::paint_static(QPainter& p, const QRect& part, bool clear) {
    int y = part.top();
    // The painter's own fill blends span by span; clearing is plain stores.
    QImage* picture = dynamic_cast<QImage*>(p.device());
    const bool direct = picture && picture->format() == QImage::Format_ARGB32_Premultiplied &&
                        p.transform().isIdentity();
    // Asked for once: every row asked for on its own checks again whether to detach.
    uchar* const bits = direct ? picture->bits() : nullptr;
    const qsizetype stride = direct ? picture->bytesPerLine() : 0;
    const auto row_of = [&](int row) { return bits + row * stride; };
    const auto clear_to = [&](int end) {
        if (!clear || end <= y) return;
        const QRect rows(part.left(), y, part.width(), end - y);
        if (!direct) {
            p.fillRect(rows, QColor(Qt::transparent));
            return;
        }
        const QRect r = rows.intersected(picture->rect());
        for (int row = r.top(); row <= r.bottom(); ++row) {
            auto* line = reinterpret_cast<std::uint32_t*>(row_of(row)) + r.left();
            std::fill(line, line + r.width(), 0u);
        }
    };
    for (const StaticBand& band : static_bands_) {
        const int top = std::max(y, band.top);
        const int bottom = std::min(part.bottom(), band.top + band.picture.height() - 1);
        if (bottom < top) continue;
        clear_to(top);
        const QRect from(part.left(), top - band.top, part.width(), bottom - top + 1);
        if (clear && direct &&
            picture->rect().contains(QRect(from.left(), top, from.width(), from.height()))) {
            // A copy row by row: the painter's own costs more in setting up than in copying.
            const auto bytes = static_cast<std::size_t>(from.width()) * 4;
            const uchar* source = band.picture.constBits();
            const qsizetype source_stride = band.picture.bytesPerLine();
            for (int row = 0; row < from.height(); ++row)
                std::memcpy(row_of(top + row) + from.left() * 4,
                            source + (from.top() + row) * source_stride + from.left() * 4, bytes);
        } else {
            p.drawImage(QPoint(part.left(), top), band.picture, from);
        }
        y = bottom + 1;
    }
    clear_to(part.bottom() + 1);
}

void CanvasRenderer::paint(QPainter& p, const Canvas& cv, const QRegion& area,
                           std::span<const Extent> extents) {
    if (static_version_ != cv.static_version() || static_w_ != cv.width() ||
        static_h_ != cv.height()) {
        rebuild_static(cv);
    }
    pictures_.next_frame();
    if (!draw_direct_) {
        // An item's picture holds all of it: it is drawn as if repainting its whole box.
        draw_direct_ = [this](QPainter& pp, const Item& it, const QRect& box) {
            const QRect saved = clip_;
            clip_ = box;
            pp.setClipRect(box);
            paint_item(pp, it);
            clip_ = saved;
        };
    }
    items_.clear();
    for (const Item& it : cv.items()) {
        if (it.layer == Layer::Static) continue;
        const std::size_t i = items_.size();
        const QRectF b = i < extents.size() ? QRectF(QPointF(extents[i].x1, extents[i].y1),
                                                     QPointF(extents[i].x2, extents[i].y2))
                                            : item_bounds(it);
        items_.push_back({&it, b.toAlignedRect()});
    }

    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    const QRect whole(0, 0, cv.width(), cv.height());
    // Rectangle by rectangle, each a clip of its own: the painter's fast ways (lines, boxes,
    // copies) only take a clip that is one rectangle, and a picture as large as the strip would
    // be copied by worker threads, which costs more in wake-ups than the copy itself.
    int band_top = -1, band_bottom = -1;
    for (const QRect& r : area.isEmpty() ? QRegion(whole) : area) {
        const QRect part = r.intersected(whole);
        if (part.isEmpty()) continue;
        // The rectangles come in horizontal bands: the items that reach into a band are sorted
        // out once for all of its rectangles.
        if (part.top() != band_top || part.bottom() != band_bottom) {
            band_top = part.top(), band_bottom = part.bottom();
            in_band_.clear();
            for (const FrameItem& f : items_)
                if (f.bounds.top() <= band_bottom && f.bounds.bottom() >= band_top)
                    in_band_.push_back(f);
        }
        p.setClipRect(part);
        clip_ = part;
        // The static layer, which also clears what the last frame left.
        p.setOpacity(1.0);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        if (paint_background_ && cv.background) {
            p.fillRect(part, qcolor(*cv.background));
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
            paint_static(p, part, false);
        } else {
            paint_static(p, part, true);
        }
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        for (const FrameItem& f : in_band_) {
            // Items outside the rectangle would be clipped away anyway, but only after the
            // painter had stroked and filled them: leave them out before that work.
            if (f.bounds.left() > part.right() || f.bounds.right() < part.left()) continue;
            if (ItemPictures::worth_a_picture(*f.item, f.bounds) &&
                pictures_.paint(p, *f.item, f.bounds, part, draw_direct_))
                continue;
            paint_item(p, *f.item);
        }
    }
    clip_ = QRect();
    p.restore();
}

double CanvasRenderer::text_width(const Item& it) {
    if (auto found = text_widths_.find(text_key(it)); found != text_widths_.end())
        return found->second;
    if (text_widths_.size() > 2048) text_widths_.clear();  // changing texts must not pile up
    QFontMetricsF fm(font_for(it.font));
    const double w =
        fm.horizontalAdvance(QString::fromUtf8(it.text.data(), static_cast<int>(it.text.size())));
    text_widths_.emplace(key_, w);
    return w;
}

QRectF CanvasRenderer::item_bounds(const Item& it) {
    const auto& c = it.coords;
    if (c.size() < 2) return {};
    if (it.kind == ItemKind::Text) {
        const TextBox box =
            place_text(c[0], c[1], it.anchor, font_pixels(it.font, ppp_), text_width(it));
        return QRectF(box.left - 2, box.top - 2, box.width + 4, box.height + 4);
    }
    double x1 = c[0], x2 = c[0], y1 = c[1], y2 = c[1];
    for (std::size_t i = 0; i + 1 < c.size(); i += 2) {
        x1 = std::min(x1, c[i]), x2 = std::max(x2, c[i]);
        y1 = std::min(y1, c[i + 1]), y2 = std::max(y2, c[i + 1]);
    }
    // Half the pen and the smoothing; where segments meet, a mitred corner may reach out to
    // twice the pen's width.
    const bool joins = (it.kind == ItemKind::Line || it.kind == ItemKind::Polygon) && c.size() > 4;
    const double m = (joins ? 2 * it.width : it.width / 2) + 2;
    return QRectF(QPointF(x1 - m, y1 - m), QPointF(x2 + m, y2 + m));
}

}  // namespace qm
