/*
 * Checks the text helpers. place_text puts a box of a given width and one font height around an
 * anchor point. font_pixels and font_pixel_size turn point sizes into pixels. font_families and
 * postscript_font_name pick the DejaVu fallback faces. The table cases name themselves through
 * SCOPED_TRACE, so a failure shows which case broke.
 */
#include "canvas/text_layout.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

// Horizontal anchors shift left by half or all of the width: N gives 200 − 100/2 = 150 and E gives
// 200 − 100 = 100. Vertical anchors shift top by half or all of h, the ascent plus descent times
// the size.
TEST(TextLayout, AnchorPlacesTheBoxAroundThePoint) {
    // A 100-pixel-wide label of 10-pixel type anchored at (200, 50).
    const double h = (kFontAscent + kFontDescent) * 10;
    struct Case {
        Anchor anchor;
        double left, top;
    } cases[] = {
        {Anchor::NW, 200, 50},
        {Anchor::N, 150, 50},
        {Anchor::NE, 100, 50},
        {Anchor::W, 200, 50 - h / 2},
        {Anchor::Center, 150, 50 - h / 2},
        {Anchor::E, 100, 50 - h / 2},
        {Anchor::SW, 200, 50 - h},
        {Anchor::S, 150, 50 - h},
        {Anchor::SE, 100, 50 - h},
    };
    for (const Case& c : cases) {
        const TextBox box = place_text(200, 50, c.anchor, 10, 100);
        // The anchor is traced as its integer value, so a failing case reports which anchor it
        // was.
        SCOPED_TRACE(static_cast<int>(c.anchor));
        EXPECT_DOUBLE_EQ(box.left, c.left);
        EXPECT_DOUBLE_EQ(box.top, c.top);
        EXPECT_DOUBLE_EQ(box.height, h);
        // The baseline sits one scaled ascent below the top, whatever the anchor.
        EXPECT_DOUBLE_EQ(box.baseline, c.top + kFontAscent * 10);
    }
}

TEST(TextLayout, PointsBecomePixelsAndNegativeSizesArePixels) {
    // A positive size is in points and is multiplied by the factor: 9 × 4/3 = 12. A negative size
    // is taken as pixels and only loses its sign.
    EXPECT_DOUBLE_EQ(font_pixels(Font{"", 9, false}, 4.0 / 3), 12.0);
    EXPECT_DOUBLE_EQ(font_pixels(Font{"", -15, false}, 4.0 / 3), 15.0);
    EXPECT_EQ(font_pixel_size(Font{"", 7, false}, 1.5), 11);  // 10.5 rounds up
    EXPECT_EQ(font_pixel_size(Font{"", 0, false}, 1.5), 1);   // never a zero-pixel font
}

// Monospace families gain DejaVu Sans Mono, and any other family gains DejaVu Sans. A family that
// is already the fallback is not listed twice, and an empty family gives only the fallback. Bold
// only changes the PostScript name.
TEST(TextLayout, FamiliesFallBackToTheDejaVuFaces) {
    struct Case {
        const char* family;
        bool bold;
        std::vector<std::string> families;
        const char* postscript;
    };
    const Case cases[] = {
        {"Consolas", true, {"Consolas", "DejaVu Sans Mono"}, "DejaVuSansMono-Bold"},
        {"Courier New", false, {"Courier New", "DejaVu Sans Mono"}, "DejaVuSansMono"},
        {"DejaVu Sans Mono", false, {"DejaVu Sans Mono"}, "DejaVuSansMono"},
        {"", false, {"DejaVu Sans"}, "DejaVuSans"},
        {"Georgia", true, {"Georgia", "DejaVu Sans"}, "DejaVuSans-Bold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        const Font font{c.family, 9, c.bold};
        EXPECT_EQ(font_families(font), c.families);
        EXPECT_EQ(postscript_font_name(font), c.postscript);
    }
}

}  // namespace
}  // namespace qm
