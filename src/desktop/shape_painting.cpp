/*
 * Paints canvas items through a QPainter and, where the target allows, by writing pixels directly.
 * to_painter_path, item_pen, item_box and the draw_shape_ functions turn an Item's ops,
 * coordinates, pen settings and arc angles into QPainter calls. The raw routines work on
 * premultiplied ARGB32 images. raw_target says when a painter's device may be written by hand, and
 * fill_box blends a solid box. read_coverage turns a white mask into per-pixel alpha plus each
 * row's covered span, and blend_coverage then blends a colour only across that span. tint_coverage
 * colours such a mask into a second image.
 */
#include "desktop/shape_painting.h"

#include <QList>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace qm {

void to_painter_path(const std::vector<PathOp>& ops, QPainterPath& path, bool close) {
    // Ops are appended to `path` without clearing it, so several op lists can share one path.
    // `close` closes only the last subpath.
    for (const PathOp& op : ops) {
        switch (op.kind) {
            case PathOp::Move:
                path.moveTo(op.x, op.y);
                break;
            case PathOp::Line:
                path.lineTo(op.x, op.y);
                break;
            case PathOp::Quad:
                // (cx, cy) is the control point and (x, y) is the end point.
                path.quadTo(op.cx, op.cy, op.x, op.y);
                break;
        }
    }
    if (close) path.closeSubpath();
}

namespace {

// Most ovals of the show are a few pixels across (eyes, knobs, sparks, stars): a polygon of a
// few corners looks the same there and costs far less than the painter's curve flattening.
void draw_oval(QPainter& p, const QRectF& r) {
    const double rx = r.width() / 2, ry = r.height() / 2;
    // A radius above 6 pixels in either direction draws the real ellipse. For example, a 10 by 14
    // box has ry 7 and goes to drawEllipse.
    if (rx > 6 || ry > 6) {
        p.drawEllipse(r);
        return;
    }
    // Sixteen points of the unit circle are computed once, on first use, and then scaled for each
    // oval.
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

int sixteenths(double degrees) {
    // QPainter takes arc angles in sixteenths of a degree: 90 degrees gives 1440 and 22.5 gives
    // 360.
    return static_cast<int>(std::lround(degrees * 16));
}

}  // namespace

QPen item_pen(const Item& it, Color c) {
    QPen pen(qcolor(c));
    // A one-pixel pen goes the painter's cosmetic way: the same line, stroked far cheaper.
    pen.setWidthF(it.width == 1.0 && it.dash.empty() ? 0.0 : it.width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    if (!it.dash.empty() && it.width > 0) {
        QList<qreal> pattern;
        for (int d : it.dash)
            pattern.push_back(std::max(1, d) / it.width);
        // Qt needs dash and gap pairs, so an odd count repeats the last entry: 4,2,1 becomes
        // 4,2,1,1.
        if (pattern.size() % 2) pattern.push_back(pattern.back());
        pen.setDashPattern(pattern);
    }
    return pen;
}

QRectF item_box(const Item& it) {
    const auto& c = it.coords;
    // The two corners may come in either order: coords (10,20,4,8) give the box from (4,8) to
    // (10,20).
    return QRectF(QPointF(std::min(c[0], c[2]), std::min(c[1], c[3])),
                  QPointF(std::max(c[0], c[2]), std::max(c[1], c[3])));
}

void draw_shape_fill(QPainter& p, const Item& it, const QRectF& r) {
    switch (it.kind) {
        case ItemKind::Oval:
            draw_oval(p, r);
            return;
        case ItemKind::Rectangle:
            p.drawRect(r);
            return;
        case ItemKind::Arc:
            // A plain Arc style, like any kind not listed, fills nothing here; draw_shape_outline
            // draws the plain arc.
            if (it.style == ArcStyle::PieSlice) {
                p.drawPie(r, sixteenths(it.start), sixteenths(it.extent));
            } else if (it.style == ArcStyle::Chord) {
                p.drawChord(r, sixteenths(it.start), sixteenths(it.extent));
            }
            return;
        default:
            return;
    }
}

void draw_shape_outline(QPainter& p, const Item& it, const QRectF& r) {
    // Only plain arcs differ between outline and fill. Every other shape goes through the same
    // calls, with whatever pen and brush the caller set.
    if (it.kind == ItemKind::Arc && it.style == ArcStyle::Arc) {
        p.drawArc(r, sixteenths(it.start), sixteenths(it.extent));
        return;
    }
    draw_shape_fill(p, it, r);
}

namespace {}  // namespace

std::uint32_t premultiplied(Color c, double opacity) {
    // Opacity is clamped to 0..1 and scaled to 0..255, so 0.5 gives alpha 128. The colour is
    // packed as opaque 0xAARRGGBB and then combined with that alpha by byte_mul.
    const auto alpha = static_cast<std::uint32_t>(std::lround(std::clamp(opacity, 0.0, 1.0) * 255));
    return byte_mul(0xff000000u | std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b, alpha);
}

QImage* raw_target(QPainter& p) {
    auto* picture = dynamic_cast<QImage*>(p.device());
    // Hand writing is offered only for a premultiplied ARGB32 image with an identity transform and
    // source-over blending, because the loops here index device pixels by item coordinates and
    // apply that blend. Any other case returns null.
    if (!picture || picture->format() != QImage::Format_ARGB32_Premultiplied ||
        !p.transform().isIdentity() || p.compositionMode() != QPainter::CompositionMode_SourceOver)
        return nullptr;
    return picture;
}

void fill_box(QImage& picture, const QRect& box, Color c, double opacity) {
    // The box is clipped to the image first, so rows and columns outside it are never touched.
    const QRect r = box.intersected(picture.rect());
    const std::uint32_t colour = premultiplied(c, opacity);
    // rest is the share of the old pixel that survives, 255 minus the source alpha. An opaque
    // colour gives 0, and the row is simply overwritten.
    const std::uint32_t rest = 255 - (colour >> 24);
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* line = reinterpret_cast<std::uint32_t*>(picture.scanLine(y)) + r.left();
        if (rest == 0) {
            std::fill(line, line + r.width(), colour);
            continue;
        }
        for (int x = 0; x < r.width(); ++x)
            line[x] = colour + byte_mul(line[x], rest);
    }
}

void read_coverage(const QImage& white, std::vector<std::uint8_t>& out,
                   std::vector<CoveredRun>* runs) {
    const int w = white.width(), h = white.height();
    out.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    // Each row's run starts empty, with from equal to the width and to equal to 0. It grows to
    // cover the first pixel with nonzero alpha through one past the last. A row with none keeps
    // from greater than to, so later loops over it run zero times.
    if (runs) runs->assign(static_cast<std::size_t>(h), CoveredRun{w, 0});
    for (int y = 0; y < h; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(white.constScanLine(y));
        std::uint8_t* to = out.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        for (int x = 0; x < w; ++x) {
            // Only the alpha is kept, as a coverage of 0 to 255.
            to[x] = static_cast<std::uint8_t>(qAlpha(row[x]));
            if (runs && to[x]) {
                CoveredRun& run = (*runs)[static_cast<std::size_t>(y)];
                run.from = std::min(run.from, x), run.to = x + 1;
            }
        }
    }
}

void blend_coverage(QImage& picture, const std::uint8_t* coverage, const CoveredRun* runs,
                    const QRect& box, const QRect& area, Color c, double opacity) {
    const QRect r = area.intersected(box).intersected(picture.rect());
    if (r.isEmpty()) return;
    const std::uint32_t colour = premultiplied(c, opacity);
    uchar* const bits = picture.bits();
    const qsizetype stride = picture.bytesPerLine();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* line = reinterpret_cast<std::uint32_t*>(bits + y * stride);
        // Coverage rows are box.width() long and start at box.left(). Subtracting box.left() lets
        // cov be indexed by image x directly.
        const std::uint8_t* cov =
            coverage +
            static_cast<std::size_t>(y - box.top()) * static_cast<std::size_t>(box.width()) -
            box.left();
        const CoveredRun run = runs[y - box.top()];
        // The loop spans only the row's covered run, shifted by box.left() and cut to the clipped
        // area.
        const int to = std::min(r.right() + 1, box.left() + run.to);
        for (int x = std::max(r.left(), box.left() + run.from); x < to; ++x) {
            const std::uint32_t a = cov[x];
            if (a == 0) continue;
            // Full coverage uses the colour as it is. Partial coverage scales the colour first;
            // for example, a of 128 roughly halves an opaque colour's alpha. The result is then
            // blended source-over.
            const std::uint32_t src = a == 255 ? colour : byte_mul(colour, a);
            line[x] = src + byte_mul(line[x], 255 - (src >> 24));
        }
    }
}

void tint_coverage(const QImage& white, Color c, QImage& out) {
    const auto mul255 = [](std::uint32_t x, std::uint32_t y) {
        // This rounds x*y/255 without a division: 255*255 gives 255 and 128*255 gives 128.
        const std::uint32_t t = x * y + 128;
        return (t + (t >> 8)) >> 8;
    };
    for (int y = 0; y < white.height(); ++y) {
        const auto* in = reinterpret_cast<const std::uint32_t*>(white.constScanLine(y));
        auto* to = reinterpret_cast<std::uint32_t*>(out.scanLine(y));
        for (int x = 0; x < white.width(); ++x) {
            const std::uint32_t a = in[x] >> 24;
            // Each pixel takes the mask's alpha, with c premultiplied by it. Every row and column
            // of white is written into out at the same place.
            to[x] = a << 24 | mul255(c.r, a) << 16 | mul255(c.g, a) << 8 | mul255(c.b, a);
        }
    }
}

}  // namespace qm
