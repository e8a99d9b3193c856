/*
 * Tests strip_geometry, which turns a settings map and the screen size, taskbar allowance and
 * strip height into the strip's width, x offset, y position and edge, and tests the width stored
 * at shutdown.
 */
#include <gtest/gtest.h>

#include "show/geometry.h"

namespace qm {
namespace {

struct GeometryCase {
    const char* settings;
    int width, x, y;
    const char* edge;
};

TEST(StripGeometry, StoredWidthPositionAndEdge) {
    // A 1920 x 1080 screen, 80-pixel taskbar allowance, 150-pixel strip.
    const GeometryCase cases[] = {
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
    for (const auto& c : cases) {
        // y 850 is 1080 - 80 - 150. A width of 500 rises to 800 and is centred at (1920 - 800) / 2
        // = 560. posX is clamped to 0..920, that is 1920 - 1000. Widths past the screen or below
        // zero, wrong types and "left" fall back to full width and the bottom edge.
        StripGeometry g = strip_geometry(json::parse(c.settings), 1920, 1080, 80, 150);
        EXPECT_EQ(g.circus_width, c.width) << c.settings;
        EXPECT_EQ(g.x_offset, c.x) << c.settings;
        EXPECT_EQ(g.y_pos, c.y) << c.settings;
        EXPECT_EQ(g.edge, c.edge) << c.settings;
    }
}

TEST(StripGeometry, NarrowScreenStillGetsAnEightHundredPixelStrip) {
    // Even on a 640-pixel screen the strip stays 800 wide, and x is 0.
    StripGeometry g = strip_geometry(json::parse(R"({"circusWidth": 900})"), 640, 480, 80, 150);
    EXPECT_EQ(g.circus_width, 800);
    EXPECT_EQ(g.x_offset, 0);
}

TEST(StripGeometry, StoredWidthAtShutdown) {
    // A width equal to the screen's is stored as 0, the key's default.
    EXPECT_EQ(stored_circus_width(1920, 1920), 0);
    EXPECT_EQ(stored_circus_width(1000, 1920), 1000);
}

}  // namespace
}  // namespace qm
