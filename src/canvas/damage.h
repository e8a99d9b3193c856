#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "canvas/canvas.h"

namespace qm {

// Where an item paints, in canvas pixels (x1, y1 inclusive, x2, y2 exclusive may be fractional).
struct Extent {
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};

// A rectangle of whole pixels.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

// A digest of everything about an item that shows, well mixed in all 64 bits: two items with the
// same digest are taken for the same.
std::uint64_t item_hash(const Item& it);

// What changed between two frames of a canvas, item by item. The frame layer is rebuilt every
// frame, so an item that stays the same is found again at a new position in the list when an
// item before it came or went: items are matched in order (a kept item keeps its place relative
// to the other kept items), and only the places of the items that came or went have changed.
// Items are matched by their digests alone: copying and comparing every item in full cost more
// than the rest of the comparison, and a false match needs two different items of nearby places
// to share 64 well-mixed bits.
class FrameDiff {
  public:
    // Compares the items of every layer but the static one with the last frame's, appends where
    // items came or went to `changed`, and keeps this frame as the last. `extent(item)` tells
    // where an item paints.
    template <class ExtentOf>
    void compare(const Canvas& cv, ExtentOf&& extent, std::vector<Extent>& changed);
    // Forgets the last frame: everything of the next one counts as new.
    void reset() { last_.clear(), last_extents_.clear(); }
    // Where the items of the last frame paint, in their order.
    std::span<const Extent> extents() const { return last_extents_; }

  private:
    // How far ahead in the last frame a kept item is looked for.
    static constexpr std::size_t kLookAhead = 48;
    std::vector<std::uint64_t> last_, next_;  // the items' digests, in their order
    std::vector<Extent> last_extents_, next_extents_;
};

// A few rectangles that cover every extent: each horizontal band of `band` pixels keeps the runs
// its extents cover, and joins runs whose gap is narrower than `gap`. Few rectangles of whole
// bands suit a window system that takes each rectangle as a transfer of its own, without making
// the area much larger than what changed. Clipped to the canvas; sorted by band, then by x, so
// that consecutive bands never overlap.
std::vector<PixelRect> cover_in_bands(std::span<const Extent> extents, int width, int height,
                                      int band, int gap);

template <class ExtentOf>
void FrameDiff::compare(const Canvas& cv, ExtentOf&& extent, std::vector<Extent>& changed) {
    std::size_t j = 0;
    next_.clear();
    next_extents_.clear();
    for (const Item& it : cv.items()) {
        if (it.layer == Layer::Static) continue;
        const std::uint64_t hash = item_hash(it);
        next_.push_back(hash);
        next_extents_.push_back(extent(it));
        std::size_t found = last_.size();
        const std::size_t end = std::min(last_.size(), j + kLookAhead);
        for (std::size_t q = j; q < end; ++q) {
            if (last_[q] == hash) {
                found = q;
                break;
            }
        }
        if (found == last_.size()) {
            changed.push_back(next_extents_.back());
            continue;
        }
        for (std::size_t q = j; q < found; ++q)
            changed.push_back(last_extents_[q]);
        j = found + 1;
    }
    for (std::size_t q = j; q < last_.size(); ++q)
        changed.push_back(last_extents_[q]);
    std::swap(last_, next_);
    std::swap(last_extents_, next_extents_);
}

}  // namespace qm
