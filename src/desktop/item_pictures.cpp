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

// The entry of an item seen in an earlier frame, or none when the item must be drawn directly:
// at first sight (it is then remembered), and again within that frame while it has no picture.
template <class Map, class Same>
typename Map::mapped_type* ItemPictures::recall(Map& map, std::uint64_t hash, const Item& it,
                                                Same same) {
    auto [first, last] = map.equal_range(hash);
    for (auto i = first; i != last; ++i) {
        auto& entry = i->second;
        if (!same(entry.item, it)) continue;
        if (size_of(entry) == 0 && entry.last_used == frame_) return nullptr;  // not yet again
        entry.last_used = frame_;
        return &entry;
    }
    typename Map::mapped_type fresh;
    fresh.item = it;
    fresh.last_used = frame_;
    map.emplace(hash, std::move(fresh));
    return nullptr;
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
        QImage* target = raw_target(p);
        return target && paint_line(*target, it, bounds, clip, draw);
    }
    Entry* entry =
        recall(entries_, item_hash(it), it, [](const Item& a, const Item& b) { return a == b; });
    if (!entry) return false;
    if (entry->picture.isNull() || entry->origin != bounds.topLeft() ||
        entry->picture.size() != bounds.size()) {
        pixels_ -= size_of(*entry);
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
    Coverage* entry = recall(lines_, course_hash(it), it, same_course);
    if (!entry) return false;
    if (entry->alpha.empty() || entry->box != bounds) {
        pixels_ -= size_of(*entry);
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
        read_coverage(white, entry->alpha, &entry->runs);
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

// The maps hold an entry for every large item seen lately, most of them never drawn (the legs
// change every frame): they are looked through every sixteenth frame, or at once when the
// pictures take too much room.
void ItemPictures::next_frame() {
    ++frame_;
    if (frame_ % 16 != 0 && pixels_ <= kMostPixels) return;
    forget(entries_);
    forget(lines_);
}

}  // namespace qm
