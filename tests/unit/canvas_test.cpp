/*
 * Tests the canvas primitives: parsing and formatting of colours, the defaults each item kind
 * starts with, deleting by layer and the static version counter, stipple names and their
 * opacities, and the paths built from point lists.
 */
#include <gtest/gtest.h>

#include "canvas/canvas.h"
#include "canvas/path.h"

namespace qm {
namespace {

// Three digits expand by repeating each one (#333 gives 0x33 per channel), and the letter case
// does not matter. Any other length or character gives nullopt. Formatting always writes six
// lowercase digits.
TEST(Color, ParsesShortAndLongFormsOnly) {
    EXPECT_EQ(parse_color("#333"), (Color{0x33, 0x33, 0x33}));
    EXPECT_EQ(parse_color("#FFd700"), (Color{0xff, 0xd7, 0x00}));
    EXPECT_EQ(parse_color(""), std::nullopt);
    EXPECT_EQ(parse_color("red"), std::nullopt);
    EXPECT_EQ(parse_color("#12345"), std::nullopt);
    EXPECT_EQ(parse_color("#GGGGGG"), std::nullopt);
    EXPECT_EQ(parse_color("#12345g"), std::nullopt);
    EXPECT_EQ(parse_color("#\xff\xe0\x80"), std::nullopt);  // bytes past ASCII are no digits
    EXPECT_EQ(format_color({255, 215, 0}), "#ffd700");
}

// An empty colour string means no colour at all, not black.
TEST(Canvas, KindDefaultsFollowTheClassicCanvas) {
    Canvas cv(100, 50);
    const Item& line = cv.create_line({0, 0, 10, 10});
    EXPECT_EQ(line.fill, (Color{0, 0, 0}));
    const Item& rect = cv.create_rectangle(0, 0, 5, 5);
    EXPECT_FALSE(rect.fill.has_value());
    EXPECT_EQ(rect.outline, (Color{0, 0, 0}));
    const Item& poly = cv.create_polygon({0, 0, 5, 0, 5, 5});
    EXPECT_TRUE(poly.fill.has_value());
    EXPECT_FALSE(poly.outline.has_value());
    const Item& none = cv.create_oval(0, 0, 5, 5, {.fill = "#ff0000", .outline = ""});
    EXPECT_FALSE(none.outline.has_value());
    EXPECT_EQ(none.fill, (Color{255, 0, 0}));
}

// Deleting the frame layer keeps the static items in their order and leaves static_version alone.
// Deleting the static layer changes it.
TEST(Canvas, DeleteByTagKeepsCreationOrderAndReusesItems) {
    Canvas cv(100, 50);
    cv.create_text(1, 1, "s1", {.layer = Layer::Static});
    cv.create_text(1, 1, "f1");
    cv.create_text(1, 1, "s2", {.layer = Layer::Static});
    cv.create_text(1, 1, "f2");
    auto version = cv.static_version();
    cv.delete_layer(Layer::Frame);
    ASSERT_EQ(cv.size(), 2u);
    EXPECT_EQ(cv.items()[0].text, "s1");
    EXPECT_EQ(cv.items()[1].text, "s2");
    EXPECT_EQ(cv.static_version(), version);  // the static layer did not change

    const Item& again = cv.create_line({0, 0, 1, 1}, {.dash = {4, 3}});
    EXPECT_EQ(again.kind, ItemKind::Line);
    // A recycled item is reset before the new fields are set.
    EXPECT_TRUE(again.text.empty());  // a reused item carries nothing over
    EXPECT_EQ(again.dash, (std::vector<int>{4, 3}));
    EXPECT_EQ(cv.count(Layer::Frame), 1u);

    cv.delete_layer(Layer::Static);
    EXPECT_NE(cv.static_version(), version);
    EXPECT_EQ(cv.size(), 1u);
}

// An empty name means no stipple, and an unknown name gives nullopt. The opacity is the grey's
// share: gray12 gives 0.125.
TEST(Stipple, NamesAndOpacity) {
    EXPECT_EQ(parse_stipple("gray50"), Stipple::Gray50);
    EXPECT_EQ(parse_stipple(""), Stipple::None);
    EXPECT_EQ(parse_stipple("gray33"), std::nullopt);
    EXPECT_EQ(stipple_opacity(Stipple::Gray12), 0.125);
    EXPECT_EQ(stipple_opacity(Stipple::Gray75), 0.75);
}

// With four open points and smoothing, the path is a move, a curve ending at the midpoint of the
// middle segment, and a curve to the last point.
TEST(Path, SmoothLineKeepsItsEndsAndTouchesMidpoints) {
    std::vector<PathOp> ops;
    const double pts[] = {0, 0, 10, 0, 10, 10, 20, 10};
    build_path(pts, true, false, ops);
    ASSERT_EQ(ops.size(), 3u);
    EXPECT_EQ(ops[0].kind, PathOp::Move);
    EXPECT_EQ(ops[1].kind, PathOp::Quad);
    EXPECT_DOUBLE_EQ(ops[1].x, 10);  // midpoint of (10,0)-(10,10)
    EXPECT_DOUBLE_EQ(ops[1].y, 5);
    EXPECT_DOUBLE_EQ(ops[2].x, 20);  // the last point itself
    EXPECT_DOUBLE_EQ(ops[2].y, 10);

    build_path(pts, false, true, ops);
    // The closed straight path has no fourth line; the ring is closed without one.
    EXPECT_EQ(ops.size(), 4u);  // straight: move and three lines
    build_path(pts, true, true, ops);
    EXPECT_EQ(ops.size(), 5u);  // smooth ring: move and one curve per corner
}

}  // namespace
}  // namespace qm
