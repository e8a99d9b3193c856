/*
 * Tests for draw_flea and draw_speech_bubble that read the drawn canvas items by index: the flea's
 * sixteen items and three hat items, mirroring when it faces left, leg and knob sizes across
 * scales, and bubble size and placement. direction() gives a line's first-segment angle, and
 * centre_x() gives the horizontal middle of an item's bounding box.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "fakes.h"
#include "performers/flea.h"
#include "scenery/theme.h"

namespace qm {
namespace {

using test::StageBench;

// Direction of a line's first segment, in degrees from +x (negative points up on screen).
double direction(const Item& line) {
    const auto& c = line.coords;
    // Screen y grows downward, so atan2 of the y then x differences gives a negative angle for
    // upward lines. For example, -95 is nearly straight up, tilted slightly left.
    return std::atan2(c[3] - c[1], c[2] - c[0]) * 180 / std::numbers::pi;
}

double centre_x(const Item& oval) {
    // The middle of the first and third coordinates, the left and right edges of the box.
    return (oval.coords[0] + oval.coords[2]) / 2;
}

TEST(Flea, SixteenItemsOrNineteenWithTheHatBandOnTop) {
    StageBench bench;
    Canvas plain, hatted;
    draw_flea(plain, theme_palette("classic"), 100, 50);
    draw_flea(hatted, theme_palette("classic"), 100, 50, 1, 0, 1.0, true);
    ASSERT_EQ(plain.size(), 16u);
    ASSERT_EQ(hatted.size(), 19u);
    // The first sixteen items match exactly, so the hat only adds items on top of the plain flea.
    for (std::size_t i = 0; i < 16; ++i)
        EXPECT_EQ(plain.items()[i], hatted.items()[i]) << i;
    const Item& crown = hatted.items()[16];
    // Items 16 and 18 are the crown and the band; item 17, which lies between them, is not
    // checked.
    const Item& band = hatted.items()[18];
    EXPECT_EQ(crown.fill, parse_color("#1a1a2e"));
    // Head top at 50 - 4 - 4.5: the crown rises 7 above it, the band sits just below its brim.
    EXPECT_EQ(crown.coords, (std::vector<double>{102, 34.5, 108, 42}));
    EXPECT_EQ(band.coords, (std::vector<double>{102, 39, 108, 41}));
    EXPECT_EQ(band.fill, parse_color(bench.palette.tent_red));
    EXPECT_FALSE(band.outline.has_value());
    for (const Item& it : hatted.items())
        EXPECT_EQ(it.layer, Layer::Frame);
}

TEST(Flea, FacingLeftMirrorsTheHeadButNotTheLegsOrAntennaDirections) {
    for (double phase : {0.0, 0.37}) {
        Canvas right, left;
        draw_flea(right, theme_palette("classic"), 100, 50, 1, phase, 1.5);
        draw_flea(left, theme_palette("classic"), 100, 50, -1, phase, 1.5);
        const auto r = right.items(), l = left.items();
        // Body stays; head, eye white, pupil, glint and cheek mirror about x = 100.
        EXPECT_EQ(r[0].coords, l[0].coords);
        // Items 1 and 6 to 9 are the head, eye white, pupil, glint and cheek; each centre mirrors
        // about x = 100.
        for (std::size_t i : {1u, 6u, 7u, 8u, 9u})
            EXPECT_DOUBLE_EQ(centre_x(r[i]) - 100, 100 - centre_x(l[i])) << i;
        // At scale 1.5 the head centre is 7.5 to the right of x = 100, that is, 5 units times 1.5.
        EXPECT_DOUBLE_EQ(centre_x(r[1]), 107.5);
        // The pupil's small offset toward the facing is not scaled.
        EXPECT_NEAR(centre_x(r[7]) - centre_x(r[6]), 0.4, 1e-9);
        // The same two antenna directions, drawn in the other order.
        EXPECT_NEAR(direction(r[2]), -95, 1e-9);
        EXPECT_NEAR(direction(r[4]), -45, 1e-9);
        EXPECT_NEAR(direction(l[2]), -45, 1e-9);
        EXPECT_NEAR(direction(l[4]), -95, 1e-9);
        // Legs and knobs, items 10 to 15, are identical for both facings.
        for (std::size_t i = 10; i < 16; ++i)
            EXPECT_EQ(r[i], l[i]) << i;
    }
}

TEST(Flea, LegsAndKnobsKeepTheirFixedSizes) {
    struct Case {
        double scale, leg_width;
    };
    // Leg width stays 1 at every scale up to 1.0, then is 2 at 2.5 and 3 at 3.0. Six coordinates
    // mean each leg is a three-point line.
    for (const Case c : {Case{0.5, 1}, Case{0.9, 1}, Case{1.0, 1}, Case{2.5, 2}, Case{3.0, 3}}) {
        Canvas cv;
        draw_flea(cv, theme_palette("classic"), 0, 0, 1, 0, c.scale);
        for (std::size_t i = 10; i < 16; ++i) {
            EXPECT_EQ(cv.items()[i].width, c.leg_width) << c.scale;
            EXPECT_EQ(cv.items()[i].coords.size(), 6u);
        }
        for (std::size_t knob : {3u, 5u}) {
            const auto& k = cv.items()[knob].coords;
            // Knobs 3 and 5 stay 2 wide at every scale.
            EXPECT_DOUBLE_EQ(k[2] - k[0], 2) << c.scale;
        }
    }
    // Hips sit 4 s apart under the body; the first leg of each pair splays left.
    Canvas cv;
    draw_flea(cv, theme_palette("classic"), 100, 50, 1, 0, 2);
    // At scale 2 the first hip sits at x 92, 8 left of centre, and item 14 sits 8 right at 108.
    // Item 10's foot lies left of its hip and item 11's lies right.
    EXPECT_EQ(cv.items()[10].coords[0], 92);
    EXPECT_EQ(cv.items()[10].coords[1], 59);
    EXPECT_EQ(cv.items()[14].coords[0], 108);
    EXPECT_LT(cv.items()[10].coords[4], 92);
    EXPECT_GT(cv.items()[11].coords[4], 92);
}

TEST(SpeechBubble, WidthFollowsTheCharacterCountAndThePointerEndsAboveThePoint) {
    struct Case {
        const char* text;
        double width;
    };
    // The width is 8 plus 5 per character: 8 for "", 8 + 5 × 5 = 33 for "Zoom!", and 8 + 9 × 5 =
    // 53 for "Catch me!".
    for (const Case c : {Case{"", 8}, Case{"Catch me!", 53}, Case{"Zoom!", 33}}) {
        Canvas cv;
        draw_speech_bubble(cv, 200, 100, c.text);
        ASSERT_EQ(cv.size(), 3u);
        const Item& box = cv.items()[0];
        EXPECT_EQ(box.kind, ItemKind::Rectangle);
        // For a point at y 100 the box spans y 82 to 94. The pointer runs from 94 to 98, ending 2
        // above the point, and the text sits at y 88, the box's middle.
        EXPECT_EQ(box.coords, (std::vector<double>{200 - c.width / 2, 82, 200 + c.width / 2, 94}));
        EXPECT_EQ(speech_bubble_width(c.text), c.width);
        const Item& pointer = cv.items()[1];
        EXPECT_EQ(pointer.kind, ItemKind::Polygon);
        EXPECT_EQ(pointer.coords, (std::vector<double>{197, 94, 203, 94, 200, 98}));
        EXPECT_FALSE(pointer.outline.has_value());
        const Item& text = cv.items()[2];
        EXPECT_EQ(text.coords, (std::vector<double>{200, 88}));
        EXPECT_EQ(text.font, (Font{"", 6, false}));
        EXPECT_EQ(text.fill, parse_color("#333333"));
    }
}

}  // namespace
}  // namespace qm
