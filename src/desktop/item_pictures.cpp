#include "desktop/item_pictures.h"

#include "canvas/damage.h"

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

bool ItemPictures::paint(QPainter& p, const Item& it, const QRect& bounds, const DrawFn& draw) {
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

void ItemPictures::next_frame() {
    ++frame_;
    for (auto i = entries_.begin(); i != entries_.end();) {
        const bool stale = i->second.last_used + kKeepFrames < frame_;
        const bool over = pixels_ > kMostPixels && i->second.last_used + 1 < frame_;
        if (stale || over) {
            pixels_ -=
                static_cast<std::int64_t>(i->second.picture.width()) * i->second.picture.height();
            i = entries_.erase(i);
        } else {
            ++i;
        }
    }
}

}  // namespace qm
