/*
 * Tests the big-top scenery: bunting, the name banner, tent peaks and the static layer that
 * Backdrop builds from them. Most tests draw into a bare Canvas and check the count, order,
 * geometry and colours of the items against the "classic" palette, which StageBench also exposes.
 * layout_of and backdrop_of build a StripLayout and a Backdrop from Settings on a 1920 x 1080
 * screen. The last test starts the whole show through ShowRig and checks that static items keep
 * their place beneath the frame's items while the show runs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canvas/canvas.h"
#include "fakes.h"
#include "scenery/bigtop.h"
#include "scenery/theme.h"
#include "settings/fonts.h"
#include "show/backdrop.h"
#include "show_rig.h"

namespace qm {
namespace {

using test::StageBench;

using ::testing::DoubleNear;
using ::testing::Pointwise;

// Compares coordinate lists element by element to within 1e-9, because points on the sagging
// string come from sin and scaled sums rather than whole numbers.
auto Near(std::vector<double> want) {
    return Pointwise(DoubleNear(1e-9), std::move(want));
}
using test::ShowRig;

// Pointers are in creation order, which is also drawing order. They stay valid only while the
// canvas is not changed. The default is the frame layer because draw_bunting, called without a
// layer, puts its items there.
std::vector<const Item*> of_kind(const Canvas& cv, ItemKind kind, Layer layer = Layer::Frame) {
    std::vector<const Item*> out;
    for (const Item& it : cv.items())
        if (it.kind == kind && it.layer == layer) out.push_back(&it);
    return out;
}

// The pennant count is the span divided by 14, with the fraction dropped: 1885 - 35 = 1850 gives
// 132.1, so 132 pennants. A span under 14, or a reversed one, draws neither pennants nor a string.
TEST(Bunting, OnePennantPerFourteenPixelsAndAStringOverThem) {
    struct Case {
        double x1, x2;
        std::size_t pennants;
        bool string;
    };
    const Case cases[] = {
        {35, 1885, 132, true},                       // a 1920-pixel strip
        {35, 765, 52, true},                         // the narrowest strip, 800 pixels
        {0, 14, 1, true},      {0, 13.9, 0, false},  // one point: nothing at all
        {100, 20, 0, false},
    };
    for (const Case& c : cases) {
        Canvas cv(2000, 100);
        draw_bunting(cv, theme_palette("classic"), c.x1, c.x2, 5, 6, Layer::Static);
        EXPECT_EQ(cv.count(ItemKind::Polygon, Layer::Static), c.pennants) << c.x2;
        EXPECT_EQ(cv.count(ItemKind::Line, Layer::Static), c.string ? 1u : 0u) << c.x2;
        // Nothing besides the pennants and the one string is drawn.
        EXPECT_EQ(cv.size(), c.pennants + (c.string ? 1 : 0));
    }
}

TEST(Bunting, PennantsCycleThePaletteAlongTheSaggingString) {
    StageBench bench;
    Canvas cv(200, 100);
    draw_bunting(cv, theme_palette("classic"), 0, 140, 5);  // ten pennants, eleven points, sag 7
    auto pennants = of_kind(cv, ItemKind::Polygon);
    ASSERT_EQ(pennants.size(), 10u);
    for (std::size_t i = 0; i < pennants.size(); ++i) {
        // Pennant i takes bunting colour i % 5, so the five colours repeat twice across the ten
        // pennants.
        EXPECT_EQ(pennants[i]->fill, parse_color(bench.palette.bunting[i % 5])) << i;
        EXPECT_FALSE(pennants[i]->outline.has_value());
    }
    // The middle point hangs lowest, by the whole sag.
    const double py = 5 + std::sin(0.5 * 3.141592653589793) * 7;
    // Pennant i is centred on x = 14 i: a triangle 10 wide whose tip hangs 10 below the string.
    // The ends get no sag, since sin(0) = 0, so pennant 0 sits at the row height of 5.
    EXPECT_THAT(pennants[5]->coords, Near({65, py, 75, py, 70, py + 10}));
    EXPECT_THAT(pennants[0]->coords, Near({-5, 5, 5, 5, 0, 15}));

    // The string comes last, after every pennant, so it is drawn over their tops.
    const Item& string = cv.items().back();
    EXPECT_EQ(string.kind, ItemKind::Line);
    EXPECT_TRUE(string.smooth);
    EXPECT_EQ(string.fill, parse_color("#AAAAAA"));
    // 22 coordinates are 11 points. The last point is (140, 5): the string ends at x2 without sag.
    EXPECT_EQ(string.coords.size(), 22u);
    EXPECT_DOUBLE_EQ(string.coords[20], 140);
    EXPECT_DOUBLE_EQ(string.coords[21], 5);
}

// The box scales exactly (122 x 1.5 = 183), but the stud radius and the font size stay whole
// numbers. At 1.5 the stud is 4 and the font 14.
TEST(Banner, BoxTextAndStudsSizedByTheScale) {
    StageBench bench;
    struct Case {
        double scale;
        double w, h, stud, font;
    };
    const Case cases[] = {{1.0, 122, 18, 3, 9}, {1.5, 183, 27, 4, 14}, {1.25, 152.5, 22.5, 3, 11}};
    for (const Case& c : cases) {
        Canvas cv(1000, 100);
        draw_banner(cv, theme_palette("classic"), 500, 24, "~ QUILLMARCH ~", 0, c.scale);
        // The six items are the box, the text and four studs. The rim is the seventh item and is
        // only added when glow is above zero.
        ASSERT_EQ(cv.size(), 6u) << c.scale;  // no rim without glow
        const Item& box = cv.items()[0];
        EXPECT_EQ(box.kind, ItemKind::Rectangle);
        EXPECT_THAT(box.coords, Near({500 - c.w / 2, 24 - c.h / 2, 500 + c.w / 2, 24 + c.h / 2}));
        EXPECT_EQ(box.fill, parse_color(bench.palette.banner_bg));
        EXPECT_EQ(box.outline, parse_color(bench.palette.gold));
        EXPECT_EQ(box.width, 2);
        const Item& text = cv.items()[1];
        EXPECT_EQ(text.text, "~ QUILLMARCH ~");
        EXPECT_EQ(text.font.size, c.font);
        EXPECT_EQ(text.fill, parse_color(bench.palette.banner_fg));
        // Studs: top-left, top-right, bottom-left, bottom-right.
        const double cx[] = {500 - c.w / 2, 500 + c.w / 2, 500 - c.w / 2, 500 + c.w / 2};
        const double cy[] = {24 - c.h / 2, 24 - c.h / 2, 24 + c.h / 2, 24 + c.h / 2};
        for (int i = 0; i < 4; ++i) {
            const Item& stud = cv.items()[2 + static_cast<std::size_t>(i)];
            EXPECT_EQ(stud.kind, ItemKind::Oval);
            EXPECT_THAT(stud.coords,
                        Near({cx[i] - c.stud, cy[i] - c.stud, cx[i] + c.stud, cy[i] + c.stud}));
            EXPECT_FALSE(stud.outline.has_value());
        }
    }
    // Both widths fit 7 per character plus 24: 14 x 7 + 24 = 122 and 3 x 7 + 24 = 45.
    EXPECT_EQ(banner_box("~ QUILLMARCH ~", 1).w, 122);
    EXPECT_EQ(banner_box("ÉTÉ", 1).w, 45);  // characters, not bytes
}

// The rim grows by 20 x glow in width and 12 x glow in height: at 0.5 it is 132 x 24. Its line is
// 3 wide at full glow and 1 wide at half glow or less. The rim is item 0, so it lies under the
// box.
TEST(Banner, GlowRimWidensAndThickensAndStaysThinWhileFading) {
    StageBench bench;
    struct Case {
        double glow, rim_w, rim_h, width;
    };
    const Case cases[] = {{1.0, 142, 30, 3}, {0.5, 132, 24, 1}, {0.001, 122.02, 18.012, 1}};
    for (const Case& c : cases) {
        Canvas cv(1000, 100);
        draw_banner(cv, theme_palette("classic"), 500, 24, "~ QUILLMARCH ~", c.glow, 1.0);
        ASSERT_EQ(cv.size(), 7u);
        const Item& rim = cv.items()[0];
        EXPECT_EQ(rim.kind, ItemKind::Rectangle);
        EXPECT_FALSE(rim.fill.has_value());
        EXPECT_EQ(rim.outline, parse_color(bench.palette.glow));
        EXPECT_NEAR(rim.coords[2] - rim.coords[0], c.rim_w, 1e-9);
        EXPECT_NEAR(rim.coords[3] - rim.coords[1], c.rim_h, 1e-9);
        EXPECT_EQ(rim.width, c.width) << c.glow;
    }
}

TEST(TentPeak, CanvasStripesPoleAndPennant) {
    StageBench bench;
    Canvas cv(2000, 100);
    // The width is about 246.9 pixels.
    const double w = 0.9 * 1920 / 7.0;
    draw_tent_peak(cv, theme_palette("classic"), 100, 6, w, Layer::Static);
    ASSERT_EQ(cv.size(), 11u);  // canvas, 8 stripes, pole, pennant
    const auto items = cv.items();
    const double px = 100 + w / 2;
    // The canvas triangle is inset 5 on each side, has its base at y 26 and its peak at (px, 3).
    EXPECT_THAT(items[0].coords, Near({105, 26, px, 3, 95 + w, 26}));
    EXPECT_EQ(items[0].fill, parse_color(bench.palette.tent_red));
    // Stripes at i = 0, 18, 54, 72, 108, 162, 198, 216: even tenths of the width only.
    const int stripes[] = {0, 18, 54, 72, 108, 162, 198, 216};
    for (int k = 0; k < 8; ++k) {
        const Item& s = items[1 + static_cast<std::size_t>(k)];
        const double sx = 105 + stripes[k] / w * (w - 10);
        // Each stripe is 7 wide at the base and starts at 105 + i / w x (w - 10). Its tip is moved
        // 70 % of the way from the stripe's centre toward the peak's x, at y 8.
        EXPECT_THAT(s.coords, Near({sx, 26, sx + 7, 26, px + (sx + 3.5 - px) * 0.3, 8}));
        EXPECT_EQ(s.fill, parse_color(bench.palette.tent_stripe));
    }
    EXPECT_EQ(items[9].kind, ItemKind::Line);
    // The pole rises from the peak to y -8. The gold pennant hangs from its top with its point at
    // px + 8.
    EXPECT_THAT(items[9].coords, Near({px, 3, px, -8}));
    EXPECT_EQ(items[9].fill, parse_color(bench.palette.gold));
    EXPECT_THAT(items[10].coords, Near({px, -8, px + 8, -5, px, -2}));
    for (const Item& it : items)
        EXPECT_EQ(it.layer, Layer::Static);
}

// With a circus width of 0 the strip covers the whole 1920 pixels, as the coordinates in the tests
// below show.
StripLayout layout_of(int width, double scale = 1.0) {
    Settings s;
    s.circus_width = width;
    StripLayout layout(scale, 80);
    layout.place(s, {0, 0, 1920, 1080});
    return layout;
}

// The defaults give a solid colour and a black-to-white gradient, so each mode can be told apart
// by its fills.
Backdrop backdrop_of(const char* mode, const char* solid = "#123456", const char* top = "#000000",
                     const char* bottom = "#FFFFFF") {
    Settings s;
    s.background_mode = mode;
    s.background_color = solid;
    s.background_gradient_top = top;
    s.background_gradient_bottom = bottom;
    Backdrop b;
    b.configure(s);
    return b;
}

TEST(StaticLayer, TransparentStripOf1920HoldsTheWholeBigTop) {
    const Palette& palette = theme_palette("classic");
    Canvas cv;
    Backdrop b = backdrop_of("transparent");
    b.draw_if_dirty(cv, palette, layout_of(0));
    // 237 = 2 ground rectangles + 73 lines (69 marks, the string, 3 poles) + 162 polygons (132
    // pennants, and 3 peaks of 10 each: canvas, 8 stripes and a pennant).
    EXPECT_EQ(cv.count(Layer::Static), 237u);
    EXPECT_EQ(cv.count(ItemKind::Rectangle, Layer::Static), 2u);           // ground
    EXPECT_EQ(cv.count(ItemKind::Line, Layer::Static), 69u + 1 + 3);       // marks, string, poles
    EXPECT_EQ(cv.count(ItemKind::Polygon, Layer::Static), 132u + 3 * 10);  // pennants, peaks
    const Item& top = cv.items()[0];
    EXPECT_EQ(top.coords, (std::vector<double>{0, 135, 1920, 138}));
    EXPECT_EQ(top.fill, parse_color(palette.ground_top));
    const Item& body = cv.items()[1];
    EXPECT_EQ(body.coords, (std::vector<double>{0, 138, 1920, 150}));
    EXPECT_EQ(body.fill, parse_color(palette.ground));
    // Item 70 is the last of the 69 marks, which follow the two ground rectangles.
    const Item& last_mark = cv.items()[70];
    EXPECT_EQ(last_mark.coords, (std::vector<double>{1904, 141, 1916, 141}));
    EXPECT_EQ(last_mark.fill, parse_color("#4A2A10"));
    EXPECT_FALSE(b.dirty());

    // Drawn once: later frames leave it alone until it is marked dirty again.
    const auto version = cv.static_version();
    // A clean backdrop leaves the canvas untouched. After mark_dirty the layer is redrawn: the
    // version changes, and the count stays 237 because the old static items are replaced rather
    // than added to.
    b.draw_if_dirty(cv, palette, layout_of(0));
    EXPECT_EQ(cv.static_version(), version);
    b.mark_dirty();
    b.draw_if_dirty(cv, palette, layout_of(0));
    EXPECT_NE(cv.static_version(), version);
    EXPECT_EQ(cv.count(Layer::Static), 237u);
}

TEST(StaticLayer, BackgroundModes) {
    struct Case {
        const char* mode;
        const char *solid, *top, *bottom;
        std::vector<const char*> fills;  // of the background rectangles, top to bottom
    };
    // Equal top and bottom colours still give twelve bands.
    const std::vector<const char*> twelve_grey(12, "#404040");
    const Case cases[] = {
        {"transparent", "#123456", "#000000", "#FFFFFF", {}},
        {"sparkly", "#123456", "#000000", "#FFFFFF", {}},
        {"solid", "#123456", "#000000", "#FFFFFF", {"#123456"}},
        {"gradient", "#123456", "#404040", "#404040", twelve_grey},
        {"gradient",
         "#123456",
         "#000000",
         "#FFFFFF",
         {"#000000", "#171717", "#2e2e2e", "#454545", "#5c5c5c", "#737373", "#8b8b8b", "#a2a2a2",
          "#b9b9b9", "#d0d0d0", "#e7e7e7", "#ffffff"}},
        // Colour text that is not #RRGGBB gives each key's default colour, never a gap.
        {"solid", "red", "#000000", "#FFFFFF", {"#1A0A04"}},
        {"solid", "#12345", "#000000", "#FFFFFF", {"#1A0A04"}},
        {"gradient",
         "",
         "#GGGGGG",
         "#0A04",
         {"#2a1a0a", "#271809", "#241608", "#211407", "#1e1206", "#1b1005", "#180e04", "#150c03",
          "#120a02", "#0f0801", "#0c0600", "#0a0400"}},
    };
    for (const Case& c : cases) {
        Canvas cv;
        backdrop_of(c.mode, c.solid, c.top, c.bottom)
            .draw_static(cv, theme_palette("classic"), layout_of(0));
        const auto rects = of_kind(cv, ItemKind::Rectangle, Layer::Static);
        // Background rectangles come first. The two ground rectangles follow.
        ASSERT_EQ(rects.size(), c.fills.size() + 2) << c.mode << " " << c.solid << c.top;
        EXPECT_EQ(cv.count(Layer::Static), 237u + c.fills.size());
        for (std::size_t i = 0; i < c.fills.size(); ++i)
            EXPECT_EQ(rects[i]->fill, parse_color(c.fills[i])) << c.mode << " band " << i;
        // 150 pixels in 12 bands is 12.5 each. A band's start drops the half (band 1 at 12, band
        // 11 at 137), and its end lies one pixel past the next start. In the black-to-white case
        // band i is i/11 of the way, with the fraction dropped: band 5 is 115.9, shown as #737373.
        if (c.fills.size() == 12) {
            // Each band reaches one pixel into the next.
            EXPECT_EQ(rects[0]->coords, (std::vector<double>{0, 0, 1920, 13}));
            EXPECT_EQ(rects[1]->coords, (std::vector<double>{0, 12, 1920, 26}));
            EXPECT_EQ(rects[11]->coords, (std::vector<double>{0, 137, 1920, 151}));
        } else if (c.fills.size() == 1) {
            EXPECT_EQ(rects[0]->coords, (std::vector<double>{0, 0, 1920, 150}));
        }
    }
}

TEST(StaticLayer, ScaledBuntingAndNarrowStrip) {
    Canvas cv;
    backdrop_of("transparent").draw_static(cv, theme_palette("classic"), layout_of(800, 1.5));
    // Pennants do not grow with the scale; their row hangs at 5 x 1.5 = 7.5, rounded to 8.
    const auto polys = of_kind(cv, ItemKind::Polygon, Layer::Static);
    // 52 pennants fit the 730-pixel span, as in the bunting cases. Each of the three narrow peaks
    // adds 4 polygons.
    EXPECT_EQ(polys.size(), 52u + 3 * (1 + 2 + 1));  // narrow peaks have two stripes
    // The first pennant is centred on x 35 and is 10 by 10, the same as at scale 1.
    EXPECT_EQ(polys[0]->coords, (std::vector<double>{30, 8, 40, 8, 35, 18}));
}

// In the running show: a malformed stored colour draws the default, and the static layer always
// lies beneath the frame, also when it is rebuilt in the middle of a run.
TEST(StaticLayer, InTheShowBeneathTheFrameWithDefaultsForMalformedColours) {
    ShowRig r;
    r.home.write_settings(
        R"({"backgroundMode": "solid", "backgroundColor": "#XYZXYZ", "firstRunDate": "2026-01-01",)"
        R"( "rotationIntervalMinutes": 1})");
    QuillMarch& show = r.start();
    r.frame();
    const auto rects = of_kind(show.canvas(), ItemKind::Rectangle, Layer::Static);
    // The solid background and the two ground rectangles.
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_EQ(rects[0]->fill, parse_color("#1A0A04"));
    // A rotation rebuilds the big top in the middle of the frame spine.
    bool rebuilt = false;
    const auto version = show.canvas().static_version();
    for (int i = 0; i < 30 * 61; ++i) {
        r.frame();
        rebuilt = rebuilt || show.canvas().static_version() != version;
        // Once any frame item has been seen, a static item after it would mean the static layer
        // was drawn over the frame.
        bool seen_frame = false;
        for (const Item& it : show.canvas().items()) {
            if (it.layer == Layer::Frame) seen_frame = true;
            ASSERT_FALSE(seen_frame && it.layer == Layer::Static) << "frame " << i;
        }
    }
    EXPECT_TRUE(rebuilt);
}

}  // namespace
}  // namespace qm
