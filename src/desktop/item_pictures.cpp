#include "desktop/item_pictures.h"

#include "canvas/damage.h"
#include "desktop/shape_painting.h"

#include <algorithm>

namespace qm {

namespace {

// Smaller items are cheap to draw; larger pictures would make the painter hand their copy to
// worker threads, and cost memory.
constexpr int kSmallest = 40;
constexpr int kSmallLine = 16;
constexpr int kLargestPicture = 64 * 1024;
// Pictures unused for this many frames go, and all of them together stay below this many pixels.
constexpr std::uint64_t kKeepFrames = 60;
constexpr std::int64_t kMostPixels = 256 * 1024;

}  // namespace

std::int64_t ItemPictures::size_of(const Entry& e) {
    return static_cast<std::int64_t>(e.picture.width()) * e.picture.height();
}
std::int64_t ItemPictures::size_of(const Coverage& c) {
    return static_cast<std::int64_t>(c.box.width()) * c.box.height();
}

bool ItemPictures::worth_a_picture(const Item& it, const QRect& bounds) {
    if (static_cast<std::int64_t>(bounds.width()) * bounds.height() > kLargestPicture) return false;
    const bool large = bounds.width() > kSmallest || bounds.height() > kSmallest;
    switch (it.kind) {
        case ItemKind::Line:
            // Paths and dashes, and wide segments (a thin single one is cheap at any size).
            return (it.coords.size() > 4 || !it.dash.empty() || it.width >= 3) &&
                   std::max(bounds.width(), bounds.height()) > kSmallLine;
        case ItemKind::Polygon:
        case ItemKind::Oval:
        case ItemKind::Arc:
            return large;  // smaller ones are tinted from cached shapes
        case ItemKind::Rectangle:
            return large && it.outline && it.width != 1.0;  // a plain box is cheap at any size
        case ItemKind::Text:
            return false;  // labels are pictures already
    }
    return false;
}

namespace {

// A line's course: all that its coverage depends on.
bool same_course(const Item& a, const Item& b) {
    return a.kind == b.kind && a.coords == b.coords && a.width == b.width && a.dash == b.dash &&
           a.smooth == b.smooth;
}

std::uint64_t course_hash(const Item& it) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    const auto mix = [&h](const void* data, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i)
            h = (h ^ b[i]) * 0x100000001b3ull;
    };
    mix(it.coords.data(), it.coords.size() * sizeof(double));
    mix(&it.width, sizeof it.width);
    if (!it.dash.empty()) mix(it.dash.data(), it.dash.size() * sizeof(int));
    return h ^ static_cast<std::uint64_t>(it.smooth);
}

}  // namespace

bool ItemPictures::paint(QPainter& p, const Item& it, const QRect& bounds, const QRect& clip,
                         const DrawFn& draw) {
    if (it.kind == ItemKind::Line && it.fill) {
        // Blended straight into the picture being painted; anything else is drawn directly.
        QImage* target = dynamic_cast<QImage*>(p.device());
        if (!target || target->format() != QImage::Format_ARGB32_Premultiplied ||
            !p.transform().isIdentity() ||
            p.compositionMode() != QPainter::CompositionMode_SourceOver)
            return false;
        return paint_line(*target, it, bounds, clip, draw);
    }
    const std::uint64_t hash = item_hash(it);
    auto [first, last] = entries_.equal_range(hash);
    Entry* entry = nullptr;
    for (auto i = first; i != last; ++i) {
        if (i->second.item == it) {
            entry = &i->second;
            break;
        }
    }
    if (!entry) {
        // First sight: remembered, drawn directly.
        Entry fresh;
        fresh.item = it;
        fresh.last_used = frame_;
        entries_.emplace(hash, std::move(fresh));
        return false;
    }
    if (entry->picture.isNull() && entry->last_used == frame_) return false;  // not yet again
    entry->last_used = frame_;
    if (entry->picture.isNull() || entry->origin != bounds.topLeft() ||
        entry->picture.size() != bounds.size()) {
        pixels_ -= static_cast<std::int64_t>(entry->picture.width()) * entry->picture.height();
        entry->picture = QImage(bounds.size(), QImage::Format_ARGB32_Premultiplied);
        entry->picture.fill(Qt::transparent);
        entry->origin = bounds.topLeft();
        QPainter pp(&entry->picture);
        pp.setRenderHint(QPainter::Antialiasing, true);
        pp.translate(-bounds.topLeft());
        draw(pp, it, bounds);
        pixels_ += static_cast<std::int64_t>(bounds.width()) * bounds.height();
    }
    p.setOpacity(1.0);
    p.drawImage(entry->origin, entry->picture);
    return true;
}

bool ItemPictures::paint_line(QImage& target, const Item& it, const QRect& bounds,
                              const QRect& clip, const DrawFn& draw) {
    const std::uint64_t hash = course_hash(it);
    auto [first, last] = lines_.equal_range(hash);
    Coverage* entry = nullptr;
    for (auto i = first; i != last; ++i) {
        if (same_course(i->second.item, it)) {
            entry = &i->second;
            break;
        }
    }
    if (!entry) {
        Coverage fresh;
        fresh.item = it;
        fresh.last_used = frame_;
        lines_.emplace(hash, std::move(fresh));
        return false;
    }
    if (entry->alpha.empty() && entry->last_used == frame_) return false;  // not yet again
    entry->last_used = frame_;
    if (entry->alpha.empty() || entry->box != bounds) {
        pixels_ -= static_cast<std::int64_t>(entry->box.width()) * entry->box.height();
        // Drawn in opaque white, its coverage is what its alpha says.
        QImage white(bounds.size(), QImage::Format_ARGB32_Premultiplied);
        white.fill(Qt::transparent);
        {
            QPainter pp(&white);
            pp.setRenderHint(QPainter::Antialiasing, true);
            pp.translate(-bounds.topLeft());
            Item plain = it;
            plain.fill = Color{255, 255, 255};
            plain.stipple = Stipple::None;
            draw(pp, plain, bounds);
        }
        entry->box = bounds;
        entry->alpha.resize(static_cast<std::size_t>(bounds.width()) *
                            static_cast<std::size_t>(bounds.height()));
        entry->runs.assign(static_cast<std::size_t>(bounds.height()), CoveredRun{});
        for (int y = 0; y < bounds.height(); ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(white.constScanLine(y));
            std::uint8_t* out = entry->alpha.data() + static_cast<std::size_t>(y) *
                                                          static_cast<std::size_t>(bounds.width());
            CoveredRun& run = entry->runs[static_cast<std::size_t>(y)];
            run.from = bounds.width();
            for (int x = 0; x < bounds.width(); ++x) {
                out[x] = static_cast<std::uint8_t>(qAlpha(row[x]));
                if (out[x]) run.from = std::min(run.from, x), run.to = x + 1;
            }
        }
        pixels_ += static_cast<std::int64_t>(bounds.width()) * bounds.height();
    }
    blend_coverage(target, entry->alpha.data(), entry->runs.data(), entry->box, clip, *it.fill,
                   stipple_opacity(it.stipple));
    return true;
}

template <class Map>
void ItemPictures::forget(Map& map) {
    for (auto i = map.begin(); i != map.end();) {
        const bool stale = i->second.last_used + kKeepFrames < frame_;
        const bool over = pixels_ > kMostPixels && i->second.last_used + 1 < frame_;
        if (stale || over) {
            pixels_ -= size_of(i->second);
            i = map.erase(i);
        } else {
            ++i;
        }
    }
}

void ItemPictures::next_frame() {
    ++frame_;
    forget(entries_);
    forget(lines_);
}

}  // namespace qm
