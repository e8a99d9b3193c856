#include "desktop/shape_sprites.h"

#include <QImage>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <functional>

#include "canvas/path.h"
#include "desktop/shape_painting.h"

namespace qm {

namespace {

// Shapes larger than this are painted directly: few of them repeat, and their pictures would
// cost more memory than painting them saves.
constexpr double kLargest = 40.0;
// Changing sizes and positions must not pile up pictures: past this many bytes, the shapes not
// painted lately go.
constexpr std::size_t kMostBytes = 1024 * 1024;

// x * y / 255, rounded, for 0 .. 255.
inline std::uint32_t mul255(std::uint32_t x, std::uint32_t y) {
    const std::uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

// Rounded half away from zero, as std::lround rounds, without its library call: a frame asks
// this a thousand times. Callers pass finite positions on or near the canvas.
int quarters(double v) {
    const double q = v * 4;
    if (!(std::fabs(q) < 1e9)) return 0;
    const auto whole = static_cast<long long>(q);  // toward zero
    const double rest = q - static_cast<double>(whole);
    return static_cast<int>(whole + (rest >= 0.5 ? 1 : rest <= -0.5 ? -1 : 0));
}

// Whole pixels below a position in quarter pixels, and the quarters left over.
std::pair<int, std::uint8_t> split(int q) {
    const int whole = q >= 0 ? q / 4 : -((-q + 3) / 4);
    return {whole, static_cast<std::uint8_t>(q - whole * 4)};
}

}  // namespace

std::size_t ShapeSprites::KeyHash::operator()(const Key& k) const {
    std::size_t h = static_cast<std::size_t>(k.kind) * 31 + static_cast<std::size_t>(k.style);
    h = h * 131 + (k.fill ? 2u : 0u) + (k.outline ? 1u : 0u);
    h = h * 131 + static_cast<std::size_t>(k.fx * 4 + k.fy);
    h = h * 1031 + static_cast<std::size_t>(k.width4);
    h = h * 1031 + static_cast<std::size_t>(k.height4);
    h ^= std::hash<double>()(k.pen) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h ^= std::hash<double>()(k.start) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h ^= std::hash<double>()(k.extent) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    for (std::uint8_t i = 0; i < 2 * k.corners; ++i)
        h = h * 167 + static_cast<std::size_t>(k.xy[i] + 1024);
    return h;
}

ShapeSprites::Shape& ShapeSprites::shape(const Key& key, const Item& it) {
    ++uses_;
    if (auto found = shapes_.find(key); found != shapes_.end()) {
        found->second.last_use = uses_;
        return found->second;
    }
    if (bytes_ > kMostBytes) forget_old_shapes();

    Shape s;
    // Room for smoothing, and for the pen and a mitred corner.
    s.margin = key.outline ? static_cast<int>(std::ceil(key.pen)) + 1 : 1;
    s.width = (key.fx + key.width4 + 3) / 4 + 2 * s.margin;
    s.height = (key.fy + key.height4 + 3) / 4 + 2 * s.margin;
    const QRectF r(s.margin + key.fx / 4.0, s.margin + key.fy / 4.0, key.width4 / 4.0,
                   key.height4 / 4.0);
    // A polygon's path through its rounded corners, as the renderer builds it.
    QPainterPath polygon;
    if (key.kind == ItemKind::Polygon) {
        points_.clear();
        for (std::uint8_t i = 0; i < key.corners; ++i) {
            points_.push_back(r.left() + key.xy[2 * i] / 4.0);
            points_.push_back(r.top() + key.xy[2 * i + 1] / 4.0);
        }
        std::vector<PathOp> ops;
        build_path(points_, key.smooth, true, ops);
        for (const PathOp& op : ops) {
            if (op.kind == PathOp::Move) polygon.moveTo(op.x, op.y);
            if (op.kind == PathOp::Line) polygon.lineTo(op.x, op.y);
            if (op.kind == PathOp::Quad) polygon.quadTo(op.cx, op.cy, op.x, op.y);
        }
        polygon.closeSubpath();
        polygon.setFillRule(Qt::OddEvenFill);
    }
    QImage picture(s.width, s.height, QImage::Format_ARGB32_Premultiplied);
    auto draw = [&](bool outline, std::vector<std::uint8_t>& coverage) {
        picture.fill(Qt::transparent);
        {
            QPainter p(&picture);
            p.setRenderHint(QPainter::Antialiasing, true);
            const QPen pen = item_pen(it, Color{255, 255, 255});
            if (key.kind == ItemKind::Polygon && outline) {
                p.strokePath(polygon, pen);
            } else if (key.kind == ItemKind::Polygon) {
                p.fillPath(polygon, Qt::white);
            } else if (outline) {
                p.setPen(pen);
                p.setBrush(Qt::NoBrush);
                draw_shape_outline(p, it, r);
            } else {
                p.setPen(Qt::NoPen);
                p.setBrush(Qt::white);
                draw_shape_fill(p, it, r);
            }
        }
        read_coverage(picture, coverage);
    };
    if (key.fill) draw(false, s.fill);
    if (key.outline) draw(true, s.outline);
    s.tinted = QImage(s.width, s.height, QImage::Format_ARGB32_Premultiplied);
    s.last_use = uses_;
    bytes_ += s.bytes();
    return shapes_.emplace(key, std::move(s)).first->second;
}

// The shapes painted longest ago go until a quarter of the room is free again: the demo's
// sparks and particles come back in thousands of sizes and positions, and dropping every shape
// not painted in the last few frames made them drawn anew over and over.
void ShapeSprites::forget_old_shapes() {
    std::vector<std::pair<std::uint64_t, std::size_t>> by_age;  // last use, bytes
    by_age.reserve(shapes_.size());
    for (const auto& [key, shape] : shapes_)
        by_age.push_back({shape.last_use, shape.bytes()});
    std::sort(by_age.begin(), by_age.end());
    std::size_t freed = 0, i = 0;
    while (i < by_age.size() && bytes_ - freed > kMostBytes * 3 / 4)
        freed += by_age[i++].second;
    const std::uint64_t keep_from = i < by_age.size() ? by_age[i].first : uses_ + 1;
    for (auto it = shapes_.begin(); it != shapes_.end();) {
        if (it->second.last_use < keep_from) {
            bytes_ -= it->second.bytes();
            it = shapes_.erase(it);
        } else {
            ++it;
        }
    }
}

// The inside at the fill's opacity and the outline over it, as the painter composes them.
void ShapeSprites::tint(Shape& s, Color fc, Color oc, std::uint32_t fill_alpha) {
    s.fill_colour = fc, s.outline_colour = oc, s.fill_alpha = fill_alpha;
    auto* out = reinterpret_cast<std::uint32_t*>(s.tinted.bits());
    const std::size_t n = static_cast<std::size_t>(s.width * s.height);
    const bool fill = !s.fill.empty(), outline = !s.outline.empty();
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t f = fill ? mul255(s.fill[i], fill_alpha) : 0;
        const std::uint32_t o = outline ? s.outline[i] : 0;
        if ((f | o) == 0) {
            out[i] = 0;
            continue;
        }
        std::uint32_t a = f, r = mul255(fc.r, f), g = mul255(fc.g, f), b = mul255(fc.b, f);
        if (o) {
            const std::uint32_t rest = 255 - o;
            a = o + mul255(a, rest);
            r = mul255(oc.r, o) + mul255(r, rest);
            g = mul255(oc.g, o) + mul255(g, rest);
            b = mul255(oc.b, o) + mul255(b, rest);
        }
        out[i] = (a << 24) | (r << 16) | (g << 8) | b;
    }
}

bool ShapeSprites::paint(QPainter& p, const Item& it, double fill_opacity) {
    const bool polygon = it.kind == ItemKind::Polygon;
    if (it.kind != ItemKind::Oval && it.kind != ItemKind::Rectangle && it.kind != ItemKind::Arc &&
        !polygon)
        return false;
    const auto& c = it.coords;
    if (c.size() < 4 || !it.dash.empty()) return false;
    if (polygon && (c.size() < 6 || c.size() > 16)) return false;
    const bool fill = it.fill && !(it.kind == ItemKind::Arc && it.style == ArcStyle::Arc);
    const bool outline = it.outline && it.width > 0;
    if (!fill && !outline) return true;  // nothing shows
    double x1 = c[0], x2 = c[0], y1 = c[1], y2 = c[1];
    for (std::size_t i = 0; i + 1 < c.size(); i += 2) {
        x1 = std::min(x1, c[i]), x2 = std::max(x2, c[i]);
        y1 = std::min(y1, c[i + 1]), y2 = std::max(y2, c[i + 1]);
    }
    if (!(x2 - x1 <= kLargest && y2 - y1 <= kLargest) || it.width > 8) return false;
    const int qx1 = quarters(x1), qy1 = quarters(y1);
    const int w4 = quarters(x2) - qx1, h4 = quarters(y2) - qy1;
    if (w4 <= 0 || h4 <= 0) return false;
    const auto [px, fx] = split(qx1);
    const auto [py, fy] = split(qy1);
    const bool arc = it.kind == ItemKind::Arc;
    Key key{it.kind,
            arc ? it.style : ArcStyle::PieSlice,
            fill,
            outline,
            fx,
            fy,
            w4,
            h4,
            outline ? it.width : 0.0,
            arc ? it.start : 0.0,
            arc ? it.extent : 0.0};
    if (polygon) {
        key.smooth = it.smooth;
        key.corners = static_cast<std::uint8_t>(c.size() / 2);
        for (std::size_t i = 0; i + 1 < c.size(); i += 2) {
            key.xy[i] = static_cast<std::int16_t>(quarters(c[i]) - qx1);
            key.xy[i + 1] = static_cast<std::int16_t>(quarters(c[i + 1]) - qy1);
        }
    }

    const std::uint32_t fill_alpha =
        static_cast<std::uint32_t>(std::lround(std::clamp(fill_opacity, 0.0, 1.0) * 255));
    Shape& s = shape(key, it);
    const Color fc = fill ? *it.fill : Color{};
    const Color oc = outline ? *it.outline : Color{};
    if (s.fill_alpha != fill_alpha || !(s.fill_colour == fc) || !(s.outline_colour == oc))
        tint(s, fc, oc, fill_alpha);
    p.setOpacity(1.0);
    p.drawImage(QPoint(px - s.margin, py - s.margin), s.tinted);
    return true;
}

}  // namespace qm
