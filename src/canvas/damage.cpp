/*
 * Finds what to repaint: item_hash reduces an item to a 64-bit digest that FrameDiff uses to match
 * items between frames, and cover_in_bands turns the changed extents into a few whole-pixel
 * rectangles, merging close runs in each band and growing rectangles downward over equal bands.
 */
#include "canvas/damage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace qm {

namespace {

// A 64-bit mix of each field in turn (each double or integer taken whole).
class Hasher {
  public:
    void mix(std::uint64_t v) {
        // Each value is folded in with a shift-add step and then multiplied, so the order in which
        // fields are added changes the digest.
        h_ ^= v + 0x9e3779b97f4a7c15ull + (h_ << 6) + (h_ >> 2);
        h_ *= 0xff51afd7ed558ccdull;
    }
    void add(double v) {
        std::uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        mix(bits);
    }
    void add(const std::string& s) {
        std::uint64_t word = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            word = (word << 8) | static_cast<unsigned char>(s[i]);
            // Bytes are packed eight to a word; the last partial word is mixed with the length, so
            // texts whose packed words coincide, such as one with an extra leading zero byte,
            // still differ.
            if (i % 8 == 7) mix(word), word = 0;
        }
        mix(word ^ s.size());
    }
    void add(const std::optional<Color>& c) {
        // Bit 24 marks a present colour, so black differs from no colour at all.
        mix(c ? (1u << 24 | c->r << 16 | c->g << 8 | c->b) : 0u);
    }
    // The last step spreads every bit over all of the digest (the finaliser of MurmurHash3).
    std::uint64_t value() const {
        std::uint64_t h = h_;
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdull;
        h ^= h >> 33;
        h *= 0xc4ceb9fe1a85ec53ull;
        return h ^ (h >> 33);
    }

  private:
    std::uint64_t h_ = 14695981039346656037ull;
};

}  // namespace

std::uint64_t item_hash(const Item& it) {
    Hasher h;
    h.mix(static_cast<std::uint64_t>(it.kind) | static_cast<std::uint64_t>(it.layer) << 8 |
          static_cast<std::uint64_t>(it.smooth) << 16 |
          static_cast<std::uint64_t>(it.stipple) << 24 |
          static_cast<std::uint64_t>(it.style) << 32 | static_cast<std::uint64_t>(it.anchor) << 40 |
          static_cast<std::uint64_t>(it.font.bold) << 48);
    for (double c : it.coords)
        h.add(c);
    h.mix(static_cast<std::uint64_t>(it.coords.size()));
    h.add(it.fill);
    h.add(it.outline);
    h.add(it.width);
    for (int d : it.dash)
        h.mix(static_cast<std::uint64_t>(d));
    h.add(it.start);
    h.add(it.extent);
    // Font and text are mixed only for text items, so they never change the digest of other kinds.
    if (it.kind == ItemKind::Text) {
        h.add(it.font.family);
        h.mix(static_cast<std::uint64_t>(static_cast<std::int64_t>(it.font.size)));
        h.add(it.text);
    }
    return h.value();
}

std::vector<PixelRect> cover_in_bands(std::span<const Extent> extents, int width, int height,
                                      int band, int gap) {
    std::vector<PixelRect> out;
    if (width <= 0 || height <= 0 || band <= 0) return out;
    // Each run packed into one number that sorts by band, then by left edge: a frame of the
    // demo has a thousand runs, and comparing plain numbers sorts them several times faster.
    constexpr int kBits = 21;  // columns and bands below two million
    constexpr std::uint64_t kMask = (std::uint64_t{1} << kBits) - 1;
    width = std::min(width, static_cast<int>(kMask));
    height = std::min(height, static_cast<int>(kMask));
    const int bands = (height + band - 1) / band;
    // Far-off extents are cut to the canvas before they become whole pixels.
    const auto on_canvas = [](double v) { return std::clamp(v, -1.0, 1e9); };
    std::vector<std::uint64_t> runs;
    runs.reserve(extents.size() * 2);
    for (const Extent& e : extents) {
        // Empty, inverted or NaN extents fail these comparisons and are skipped.
        if (!(e.x2 > e.x1) || !(e.y2 > e.y1)) continue;
        const int x1 = std::max(0, static_cast<int>(std::floor(on_canvas(e.x1))));
        const int x2 = std::min(width, static_cast<int>(std::ceil(on_canvas(e.x2))));
        const int y1 = std::max(0, static_cast<int>(std::floor(on_canvas(e.y1))));
        const int y2 = std::min(height, static_cast<int>(std::ceil(on_canvas(e.y2))));
        if (x1 >= x2 || y1 >= y2) continue;
        // One run per band the extent crosses: with band 4, rows 1 to 8 (y2 = 9) give runs in
        // bands 0, 1 and 2.
        for (int b = y1 / band; b <= (y2 - 1) / band && b < bands; ++b)
            runs.push_back(std::uint64_t(b) << (2 * kBits) | std::uint64_t(x1) << kBits |
                           std::uint64_t(x2));
    }
    std::sort(runs.begin(), runs.end());
    const auto band_of = [&](std::size_t i) { return static_cast<int>(runs[i] >> (2 * kBits)); };
    const auto x1_of = [&](std::size_t i) { return static_cast<int>(runs[i] >> kBits & kMask); };
    const auto x2_of = [&](std::size_t i) { return static_cast<int>(runs[i] & kMask); };
    std::size_t band_start = 0, previous_band_start = 0, previous_band_end = 0;
    int current_band = -1;
    auto close_band = [&] {
        // A band whose runs equal those of the band right above it makes those rectangles
        // taller instead of adding its own.
        const std::size_t n = out.size() - band_start;
        const std::size_t m = previous_band_end - previous_band_start;
        if (current_band > 0 && n == m && n > 0 &&
            out[previous_band_start].y + out[previous_band_start].height == current_band * band) {
            bool same = true;
            for (std::size_t i = 0; i < n && same; ++i) {
                const PixelRect& a = out[previous_band_start + i];
                const PixelRect& b = out[band_start + i];
                same = a.x == b.x && a.width == b.width;
            }
            if (same) {
                for (std::size_t i = 0; i < n; ++i)
                    out[previous_band_start + i].height += out[band_start + i].height;
                // The merged band's rectangles are dropped while the earlier group stays the one
                // the next band is compared with, so a column of equal bands becomes one tall
                // rectangle.
                out.resize(band_start);
                return;
            }
        }
        previous_band_start = band_start;
        previous_band_end = out.size();
    };
    for (std::size_t i = 0; i < runs.size();) {
        const int b = band_of(i);
        if (b != current_band) {
            if (current_band >= 0) close_band();
            current_band = b;
            band_start = out.size();
        }
        int x1 = x1_of(i), x2 = x2_of(i);
        ++i;
        // A run joins the current one when it starts no more than gap pixels past its end: with
        // gap 16, [0, 10) and [20, 30) become [0, 30).
        while (i < runs.size() && band_of(i) == b && x1_of(i) <= x2 + gap) {
            x2 = std::max(x2, x2_of(i));
            ++i;
        }
        const int y = b * band;
        // The last band is cut to the canvas: with height 10 and band 4, band 2 gets a rectangle
        // of height 2.
        out.push_back({x1, y, x2 - x1, std::min(band, height - y)});
    }
    if (current_band >= 0) close_band();
    return out;
}

}  // namespace qm
