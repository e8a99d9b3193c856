#include "canvas/damage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "canvas/path.h"

namespace qm {
namespace {

// Where an item paints, for the tests: its points' box.
Extent box_of(const Item& it) {
    Extent e{it.coords[0], it.coords[1], it.coords[0], it.coords[1]};
    for (std::size_t i = 0; i + 1 < it.coords.size(); i += 2) {
        e.x1 = std::min(e.x1, it.coords[i]), e.x2 = std::max(e.x2, it.coords[i]);
        e.y1 = std::min(e.y1, it.coords[i + 1]), e.y2 = std::max(e.y2, it.coords[i + 1]);
    }
    return e;
}

std::vector<Extent> changes(FrameDiff& diff, const Canvas& cv) {
    std::vector<Extent> changed;
    diff.compare(cv, box_of, changed);
    return changed;
}

bool has(const std::vector<Extent>& list, double x1) {
    for (const Extent& e : list)
        if (e.x1 == x1) return true;
    return false;
}

void stars(Canvas& cv, std::initializer_list<double> xs) {
    cv.delete_layer(Layer::Frame);
    for (double x : xs)
        cv.create_oval(x, 10, x + 4, 14, {.fill = "#FFFFFF"});
}

TEST(FrameDiff, OnlyWhatCameOrWentHasChanged) {
    Canvas cv(200, 50);
    cv.create_rectangle(0, 40, 200, 50, {.fill = "#5C3A1E", .layer = Layer::Static});
    FrameDiff diff;
    stars(cv, {10, 20, 30, 40});
    EXPECT_EQ(changes(diff, cv).size(), 4u);  // the first frame is all new
    EXPECT_TRUE(changes(diff, cv).empty());   // the same frame again: nothing

    // A star born in front moves every later one down the list; only the new one changed.
    stars(cv, {0, 10, 20, 30, 40});
    auto c = changes(diff, cv);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_TRUE(has(c, 0));

    // One goes out, one moves: where it was and where it is now.
    stars(cv, {0, 10, 35, 40});
    c = changes(diff, cv);
    EXPECT_EQ(c.size(), 3u);
    EXPECT_TRUE(has(c, 20) && has(c, 30) && has(c, 35));

    // Two that swap places stack the other way round: both changed.
    stars(cv, {0, 10, 40, 35});
    c = changes(diff, cv);
    EXPECT_FALSE(c.empty());
    EXPECT_TRUE(has(c, 40) || has(c, 35));
    EXPECT_FALSE(has(c, 0) || has(c, 10));

    // A changed colour is a change too; forgetting the last frame makes everything new.
    stars(cv, {0, 10, 40, 35});
    cv.create_oval(100, 10, 104, 14, {.fill = "#FFFFFE"});
    EXPECT_EQ(changes(diff, cv).size(), 1u);
    stars(cv, {0, 10, 40, 35});
    cv.create_oval(100, 10, 104, 14, {.fill = "#FFFFFF"});
    c = changes(diff, cv);
    EXPECT_EQ(c.size(), 2u);  // where it was and where it is: the same place
    EXPECT_TRUE(has(c, 100));
    diff.reset();
    EXPECT_EQ(changes(diff, cv).size(), 5u);
    EXPECT_EQ(diff.extents().size(), 5u);
}

// Frames are told apart by digests alone, so every field that shows must move the digest, and
// small changes (a colour one unit off, a point a hair away) as much as large ones.
TEST(ItemHash, EveryShownFieldCounts) {
    Item base;
    base.kind = ItemKind::Text;
    base.coords = {10, 20, 30, 40};
    base.fill = Color{1, 2, 3};
    base.text = "Hello";
    base.font = {"Sans", 9, false};
    const std::vector<void (*)(Item&)> changes = {
        [](Item& it) { it.kind = ItemKind::Oval; },
        [](Item& it) { it.layer = Layer::Magnifier; },
        [](Item& it) { it.coords[3] = std::nextafter(40.0, 41.0); },
        [](Item& it) {
            it.coords = {30, 40, 10, 20};
        },
        [](Item& it) { it.coords.push_back(0), it.coords.push_back(0); },
        [](Item& it) {
            it.fill = Color{1, 2, 4};
        },
        [](Item& it) { it.fill.reset(); },
        [](Item& it) {
            it.outline = Color{0, 0, 0};
        },
        [](Item& it) { it.width = 2; },
        [](Item& it) {
            it.dash = {2, 2};
        },
        [](Item& it) { it.dash = {2}; },
        [](Item& it) { it.smooth = true; },
        [](Item& it) { it.stipple = Stipple::Gray50; },
        [](Item& it) { it.start = 1; },
        [](Item& it) { it.extent = 91; },
        [](Item& it) { it.style = ArcStyle::Chord; },
        [](Item& it) { it.font.family = "Serif"; },
        [](Item& it) { it.font.size = 10; },
        [](Item& it) { it.font.bold = true; },
        [](Item& it) { it.anchor = Anchor::N; },
        [](Item& it) { it.text = "Hellp"; },
        [](Item& it) { it.text = "Hello "; },
    };
    std::vector<std::uint64_t> seen = {item_hash(base)};
    for (std::size_t i = 0; i < changes.size(); ++i) {
        Item it = base;
        changes[i](it);
        const std::uint64_t h = item_hash(it);
        for (std::uint64_t other : seen)
            EXPECT_NE(h, other) << "change " << i;
        seen.push_back(h);
    }
    EXPECT_EQ(item_hash(base), item_hash(Item(base)));
}

TEST(CoverInBands, CoversEveryExtentWithFewBandRectangles) {
    const std::vector<Extent> extents = {
        {10.5, 5, 14.5, 9},      // two stars close together in the first band ...
        {30, 6, 34, 10},         // ... joined into one rectangle
        {300, 5, 304, 9},        // far along the same band: a rectangle of its own
        {100, 25, 120, 70},      // across three bands
        {1900, 140, 1990, 160},  // past the canvas's corner: cut off
        {5, 5, 5, 9},            // empty
    };
    const auto rects = cover_in_bands(extents, 1920, 150, 30, 26);
    auto covered = [&](double x, double y) {
        for (const PixelRect& r : rects)
            if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height) return true;
        return false;
    };
    for (const Extent& e : extents) {
        if (e.x2 <= e.x1) continue;
        for (double x = e.x1; x < std::min(e.x2, 1920.0); x += 0.5)
            for (double y = e.y1; y < std::min(e.y2, 150.0); y += 0.5)
                ASSERT_TRUE(covered(x, y)) << x << "," << y;
    }
    int area = 0;
    for (const PixelRect& r : rects) {
        EXPECT_EQ(r.y % 30, 0);
        EXPECT_LE(r.x + r.width, 1920);
        EXPECT_LE(r.y + r.height, 150);
        area += r.width * r.height;
    }
    // Band 0: [10, 34) and [300, 304); bands 0-2 for the tall one, merged where runs agree;
    // band 4 for the corner.
    EXPECT_EQ(rects[0], (PixelRect{10, 0, 24, 30}));
    EXPECT_EQ(rects[1], (PixelRect{100, 0, 20, 30}));
    EXPECT_EQ(rects[2], (PixelRect{300, 0, 4, 30}));
    EXPECT_EQ(rects[3], (PixelRect{100, 30, 20, 60}));  // two bands alike: one rectangle
    EXPECT_EQ(rects.back(), (PixelRect{1900, 120, 20, 30}));
    EXPECT_EQ(rects.size(), 5u);
    EXPECT_LT(area, 1920 * 150 / 20);
}

TEST(PathWithin, KeepsTheStretchesNearTheBoxAndHowFarAlongTheyStart) {
    std::vector<PathOp> ops, near;
    std::vector<double> starts;

    // A long straight rope through the box: cut where it enters and leaves.
    build_path(std::vector<double>{0, 0, 1000, 0}, false, false, ops);
    path_within(ops, 100, -5, 200, 5, near, starts);
    ASSERT_EQ(near.size(), 2u);
    EXPECT_EQ(near[0].kind, PathOp::Move);
    EXPECT_DOUBLE_EQ(near[0].x, 100);
    EXPECT_DOUBLE_EQ(near[1].x, 200);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_DOUBLE_EQ(starts[0], 100);

    // A zigzag that leaves the box and comes back: two stretches, each with its distance.
    build_path(std::vector<double>{0, 0, 100, 0, 100, 100, 200, 100, 200, 0, 300, 0}, false, false,
               ops);
    path_within(ops, 50, -5, 250, 5, near, starts);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_DOUBLE_EQ(starts[0], 50);
    EXPECT_DOUBLE_EQ(near[0].x, 50);
    EXPECT_NEAR(starts[1], 100 + 95 + 100 + 100, 1e-9);  // to where it re-enters at y = 5

    // Nothing near: nothing.
    path_within(ops, 500, 500, 600, 600, near, starts);
    EXPECT_TRUE(near.empty());

    // Curves are kept whole where their hull comes near, without distances.
    build_path(std::vector<double>{0, 0, 50, 20, 100, 0, 150, 20, 200, 0, 250, 20, 300, 0}, true,
               false, ops);
    path_within(ops, 120, -5, 130, 25, near, starts);
    ASSERT_FALSE(near.empty());
    EXPECT_EQ(near[0].kind, PathOp::Move);
    EXPECT_LT(near.size(), ops.size());
    EXPECT_TRUE(starts.empty());
}

}  // namespace
}  // namespace qm
