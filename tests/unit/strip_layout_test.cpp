// Where the strip stands: the stored placement at start-up, moves, snaps, resizes and a new screen.
#include <gtest/gtest.h>

#include "settings/settings_schema.h"
#include "show/strip_layout.h"

namespace qm {
namespace {

// Builds a layout at the given scale with an 80-pixel taskbar allowance and places it on the
// screen from the parsed settings.
StripLayout placed(const char* settings, Rect screen = {0, 0, 1920, 1080}, double scale = 1.0) {
    StripLayout layout(scale, 80);
    layout.place(settings_from(json::parse(settings)), screen);
    return layout;
}

TEST(StripLayout, StoredWidthPositionAndEdge) {
    struct Case {
        const char* settings;
        int width, x, y;
        const char* edge;
    };
    // A 1920 x 1080 screen, 80-pixel taskbar allowance, 150-pixel strip.
    const Case cases[] = {
        {"{}", 1920, 0, 850, "bottom"},
        {R"({"circusWidth": 500})", 800, 560, 850, "bottom"},
        {R"({"circusWidth": 5000})", 1920, 0, 850, "bottom"},
        {R"({"circusWidth": -3})", 1920, 0, 850, "bottom"},
        {R"({"circusWidth": 1000})", 1000, 460, 850, "bottom"},
        {R"({"circusWidth": 1001})", 1001, 459, 850, "bottom"},
        {R"({"circusWidth": 1000, "posX": 5000})", 1000, 920, 850, "bottom"},
        {R"({"circusWidth": 1000, "posX": -40})", 1000, 0, 850, "bottom"},
        {R"({"circusWidth": 1000, "posX": 300})", 1000, 300, 850, "bottom"},
        {R"({"edge": "top"})", 1920, 0, 0, "top"},
        {R"({"edge": "left"})", 1920, 0, 850, "left"},
        {R"({"edge": 3, "circusWidth": "900", "posX": "12"})", 1920, 0, 850, "bottom"},
    };
    // The bottom edge puts y at 1080 - 80 - 150 = 850. Widths clamp between 800 and the screen
    // width and are centred: 500 becomes 800 at (1920 - 800) / 2 = 560, and 1001 sits at 459 after
    // rounding down. posX is held between 0 and 1920 - width. A negative or absent width means
    // full width, and values of the wrong JSON type give the defaults.
    for (const auto& c : cases) {
        const StripLayout l = placed(c.settings);
        EXPECT_EQ(l.circus_width(), c.width) << c.settings;
        EXPECT_EQ(l.x_offset(), c.x) << c.settings;
        EXPECT_EQ(l.y_pos(), c.y) << c.settings;
        EXPECT_EQ(l.edge(), c.edge) << c.settings;
    }
}

TEST(StripLayout, NarrowScreenStillGetsAnEightHundredPixelStrip) {
    // The width is raised to 800 even on a 640-pixel screen, at x 0.
    const StripLayout l = placed(R"({"circusWidth": 900})", {0, 0, 640, 480});
    EXPECT_EQ(l.circus_width(), 800);
    EXPECT_EQ(l.x_offset(), 0);
}

TEST(StripLayout, StoredWidthIsZeroForAFullWidthStrip) {
    EXPECT_EQ(placed("{}").stored_circus_width(), 0);
    EXPECT_EQ(placed(R"({"circusWidth": 1000})").stored_circus_width(), 1000);
}

TEST(StripLayout, ASecondScreenAddsItsOriginAndLendsItsSize) {
    // screen_x adds the screen's origin to x_offset, 1920 + 100; screen_y is -200 + 1024 - 80 -
    // 150 = 594.
    const StripLayout l = placed(R"({"circusWidth": 1000, "posX": 100})", {1920, -200, 1280, 1024});
    EXPECT_EQ(l.screen_x(), 2020);
    EXPECT_EQ(l.screen_y(), -200 + 1024 - 80 - 150);
    EXPECT_EQ(l.x_offset(), 100);  // relative to its screen
}

TEST(StripLayout, ANewScreenKeepsAFullStripFullAndCentresAnyOther) {
    StripLayout full = placed("{}");
    // A full strip stays full on the wider screen, with y derived again from the new height.
    full.reposition_overlay({0, 0, 2560, 1440});
    EXPECT_EQ(full.circus_width(), 2560);
    EXPECT_EQ(full.x_offset(), 0);
    EXPECT_EQ(full.y_pos(), 1440 - 80 - 150);

    StripLayout part = placed(R"({"circusWidth": 1200, "posX": 10, "edge": "top"})");
    // A partial strip keeps its width and its top edge but gives up posX 10 for the centre, (1920
    // - 1200) / 2 = 360.
    part.reposition_overlay({0, 0, 1920, 1200});
    EXPECT_EQ(part.circus_width(), 1200);
    EXPECT_EQ(part.x_offset(), 360);
    EXPECT_EQ(part.y_pos(), 0);

    StripLayout shrink = placed(R"({"circusWidth": 1200})");
    shrink.reposition_overlay({0, 0, 640, 480});
    EXPECT_EQ(shrink.circus_width(), 800);  // never below 800
    EXPECT_EQ(shrink.x_offset(), 0);
}

TEST(StripLayout, MovesSnapsAndResizes) {
    StripLayout l = placed(R"({"circusWidth": 1000})");
    // move_all_to sets both coordinates as given, and snapping back to the bottom restores 1080 -
    // 80 - 150.
    l.move_all_to(300, 400);
    EXPECT_EQ(l.x_offset(), 300);
    EXPECT_EQ(l.y_pos(), 400);
    l.snap_to_edge("top");
    EXPECT_EQ(l.y_pos(), 0);
    EXPECT_EQ(l.edge(), "top");
    l.snap_to_edge("bottom");
    EXPECT_EQ(l.y_pos(), 850);
    l.resize_centred(1201);
    EXPECT_EQ(l.circus_width(), 1201);
    EXPECT_EQ(l.x_offset(), 359);  // (1920 - 1201) / 2 rounded down
}

}  // namespace
}  // namespace qm
