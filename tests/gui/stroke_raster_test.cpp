// Solid lines laid without the painter must look like the painter's own stroke: the same ink in
// the same places, to within anti-aliasing, and nothing outside the area being repainted.
#include "desktop/stroke_raster.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "picture.h"
#include "picture_difference.h"

namespace qm {
namespace {

// The ink's red of 255 is far above the ground's red of 16, so ink() can measure coverage from the
// red channel alone.
constexpr Color kInk{255, 224, 128};
const QColor kGround("#102030");

// Builds a stroked item from flat x,y pairs; fill carries the ink colour, and smooth asks
// build_path for a curve through the points.
Item line(std::vector<double> coords, double width, bool smooth = false) {
    Item it;
    it.coords = std::move(coords);
    it.width = width;
    it.smooth = smooth;
    it.fill = kInk;
    return it;
}

// Every picture starts as 160x80 premultiplied ARGB filled with the ground colour, so the
// painter's and the rasteriser's pictures can differ only where ink lands.
QImage ground() {
    QImage img(160, 80, QImage::Format_ARGB32_Premultiplied);
    img.fill(kGround);
    return img;
}

// The reference: the same path ops turned into a QPainterPath and stroked anti-aliased with
// item_pen at the given opacity.
QImage by_painter(const Item& it, double opacity) {
    QImage img = ground();
    std::vector<PathOp> ops;
    build_path(it.coords, it.smooth, false, ops);
    QPainterPath path;
    to_painter_path(ops, path);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setOpacity(opacity);
    p.strokePath(path, item_pen(it, kInk));
    return img;
}

// The picture under test: StrokeRaster writes straight into the image from the same ops, limited
// to clip.
QImage by_raster(const Item& it, double opacity, const QRect& clip) {
    QImage img = ground();
    std::vector<PathOp> ops;
    build_path(it.coords, it.smooth, false, ops);
    StrokeRaster().stroke(img, ops, it.width, kInk, opacity, clip);
    return img;
}

// How much ink a picture holds: the red channel above the ground's, summed.
double ink(const QImage& img) {
    // Each pixel adds its red minus the ground's 16; a fully inked pixel adds 239, a partly
    // covered one proportionally less.
    double sum = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            sum += qRed(img.pixel(x, y)) - kGround.red();
    return sum;
}

// A rope sagging between two posts, as the acts' ropes are drawn: smooth through 25 points.
std::vector<double> rope() {
    std::vector<double> c;
    for (int i = 0; i <= 24; ++i) {
        // 25 points 6.1 apart span x from 8.3 to 154.7, just inside the 160 px picture; y adds a
        // 30 px half-sine sag and a 3 px wobble.
        const double x = 8.3 + i * 6.1;
        c.push_back(x);
        c.push_back(20.4 + 30 * std::sin(i * 3.14159265 / 24) + 3 * std::sin(i * 0.9));
    }
    return c;
}

struct Case {
    const char* name;
    Item it;
    double opacity;
};

// The painter's ink, to within `ink_share` of it, in the same places to within anti-aliasing.
void expect_like(const QImage& got, const QImage& expected, double ink_share) {
    const double want = ink(expected);
    // The total ink may differ by ink_share of the reference's: 3% for the wide strokes, 5% for
    // thin lines and rings.
    EXPECT_NEAR(ink(got), want, want * ink_share);
    const test::Difference d = test::compare(got, expected);
    // A bound on the worst local block stops equal totals with ink in the wrong places from
    // passing; the block's position is printed.
    EXPECT_LT(d.worst_block, 8.0) << "at " << d.worst_x << "," << d.worst_y;
    // HasFailure also counts earlier failures in the test, so both pictures are saved, four times
    // enlarged, for the first failing case onward.
    if (::testing::Test::HasFailure()) {
        test::save_picture(expected.scaled(expected.size() * 4), "stroke_raster_expected.png");
        test::save_picture(got.scaled(got.size() * 4), "stroke_raster_got.png");
    }
}

TEST(StrokeRaster, LaysTheInkThePainterStrokes) {
    const Case cases[] = {
        {"level, between pixels", line({10.3, 20.5, 140.7, 20.5}, 2), 1.0},
        {"steep, wide", line({30.2, 5.1, 52.6, 71.3}, 6), 1.0},
        {"thick, slanted", line({20, 10, 49, 46}, 10), 1.0},
        {"rope", line(rope(), 2, true), 1.0},
        {"rope, half seen", line(rope(), 3, true), 0.5},
        {"bent, thin", line({10, 60, 70, 20, 150, 65}, 1.5), 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case must be one the rasteriser accepts, or the comparison would cover a path the
        // program never sends to it.
        ASSERT_TRUE(StrokeRaster::takes(c.it));
        const QImage expected = by_painter(c.it, c.opacity);
        // The clip is the whole picture, so every pixel takes part in the comparison.
        expect_like(by_raster(c.it, c.opacity, expected.rect()), expected, 0.03);
        // Stopping at the first failing case keeps the saved pictures those of that case.
        if (HasFailure()) return;
    }
}

// The fleas' legs and the sparks: a pixel wide, short, some of them bent.
TEST(StrokeRaster, DrawsThinLinesAsTheCosmeticPenDoes) {
    const Case cases[] = {
        {"level, on a row", line({10, 20.5, 140, 20.5}, 1), 1.0},
        {"gentle", line({10.2, 20.7, 150.1, 47.3}, 1), 1.0},
        {"steep, backwards", line({80.4, 75.2, 61.1, 3.6}, 1), 1.0},
        {"a leg", line({40, 40, 46, 52, 41, 64}, 1), 1.0},
        {"legs, half seen", line({100, 10, 92.5, 21.25, 104, 30, 111, 12}, 1), 0.5},
        {"sparks", line({30.3, 30.6, 32.0, 31.1, 33.1, 29.4, 36.4, 30.2}, 1), 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // stroke_thin takes no width: these one-pixel items are compared with the painter's
        // width-1 pen at a looser 5% ink tolerance.
        ASSERT_TRUE(StrokeRaster::takes_thin(c.it));
        const QImage expected = by_painter(c.it, c.opacity);
        QImage got = ground();
        std::vector<PathOp> ops;
        build_path(c.it.coords, c.it.smooth, false, ops);
        StrokeRaster().stroke_thin(got, ops, kInk, c.opacity, got.rect());
        expect_like(got, expected, 0.05);
        if (HasFailure()) return;
    }
}

// The painter's rings carry a few percent less ink than the ring's true area; the rasteriser's
// hold the true area.
TEST(StrokeRaster, DrawsRingsAsThePainterDrawsOvalOutlines) {
    // A square box at a fractional position, a wide flat oval only 30.5 high and a tall narrow
    // one; only the square box also gets the exact-area check below.
    const QRectF boxes[] = {{20.3, 8.6, 62, 62}, {5, 30, 150, 30.5}, {70.5, 20.25, 14, 50}};
    for (double width : {2.0, 5.0}) {
        for (const QRectF& box : boxes) {
            SCOPED_TRACE(testing::Message() << width << " " << box.width() << "x" << box.height());
            Item ring;
            ring.kind = ItemKind::Oval;
            ring.coords = {box.left(), box.top(), box.right(), box.bottom()};
            ring.width = width;
            ring.outline = kInk;
            ASSERT_TRUE(StrokeRaster::takes_outline(ring));
            QImage expected = ground();
            {
                QPainter p(&expected);
                p.setRenderHint(QPainter::Antialiasing, true);
                p.setPen(item_pen(ring, kInk));
                p.drawEllipse(box);
            }
            QImage got = ground();
            StrokeRaster().stroke_oval(got, box, width, kInk, 1.0, got.rect());
            expect_like(got, expected, 0.05);
            if (box.width() == box.height()) {
                // full is the ink of one fully covered pixel, 255 - 16 = 239, so ink(got) / full
                // is the covered area in pixels.
                const double r = box.width() / 2, full = kInk.r - kGround.red();
                const double area =
                    std::numbers::pi * (std::pow(r + width / 2, 2) - std::pow(r - width / 2, 2));
                EXPECT_NEAR(ink(got) / full, area, area * 0.01);
            }
        }
    }
}

TEST(StrokeRaster, TouchesNothingOutsideTheClip) {
    // A wide rope and a thin zigzag, both crossing the clip's edges.
    const auto lay = [](bool thin, const QRect& clip) {
        QImage img = ground();
        std::vector<PathOp> ops;
        // The thin case is a straight zigzag of three segments; the wide case is the smooth rope
        // at width 4.
        build_path(thin ? std::vector<double>{5, 5, 60, 70, 90, 2, 150, 75} : rope(), !thin, false,
                   ops);
        if (thin) {
            StrokeRaster().stroke_thin(img, ops, kInk, 1.0, clip);
        } else {
            StrokeRaster().stroke(img, ops, 4, kInk, 1.0, clip);
        }
        return img;
    };
    for (bool thin : {false, true}) {
        SCOPED_TRACE(thin ? "thin" : "wide");
        // Laid with a clip covering the whole picture, this is the reference for pixels inside the
        // smaller clip.
        const QImage whole = lay(thin, QRect(0, 0, 160, 80));
        const QRect clip(37, 13, 41, 29);
        const QImage part = lay(thin, clip);
        const QRgb plain = ground().pixel(0, 0);
        int inked = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 160; ++x) {
                const bool inside = clip.contains(x, y);
                // Inside the clip each pixel must equal the unclipped picture exactly; outside it
                // must still be plain ground. ASSERT stops at the first wrong pixel.
                ASSERT_EQ(part.pixel(x, y), inside ? whole.pixel(x, y) : plain) << x << "," << y;
                inked += inside && part.pixel(x, y) != plain;
            }
        // Rules out a clip that misses the stroke altogether, which would pass trivially.
        EXPECT_GT(inked, 0);
    }
}

TEST(StrokeRaster, LeavesToThePainterWhatItCannotMatch) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Item dashed = line({0, 0, 50, 50}, 2);
    dashed.dash = {4, 3};
    const Item cases[] = {
        dashed,
        line({0, 0, 50, 50}, 1),          // the painter's cosmetic line is cheaper
        line({0, 0, 50, 50, 100, 0}, 4),  // a wide mitred corner
        line({0, 0, nan, 50}, 2),         // no course to follow
        line({0, 0, 1e300, 50}, 2),       // nowhere near a canvas
        line({0, 0, 50, 50}, 0),          // no width
    };
    for (const Item& it : cases)
        EXPECT_FALSE(StrokeRaster::takes(it));
    // Ovals go through takes_outline, which accepts an undashed width of 2 but rejects a dash or a
    // width of 1.
    Item ring = line({0, 0, 50, 50}, 2);
    ring.kind = ItemKind::Oval;
    EXPECT_TRUE(StrokeRaster::takes_outline(ring));
    ring.dash = {2, 2};
    EXPECT_FALSE(StrokeRaster::takes_outline(ring));
    ring.dash.clear(), ring.width = 1;
    EXPECT_FALSE(StrokeRaster::takes_outline(ring));
    Item thin = line({0, 0, nan, 50}, 1);
    EXPECT_FALSE(StrokeRaster::takes_thin(thin));
    thin = line({0, 0, 50, 50}, 0.5);
    EXPECT_FALSE(StrokeRaster::takes_thin(thin));
    thin.width = 1, thin.dash = {1, 1};
    EXPECT_FALSE(StrokeRaster::takes_thin(thin));
    // takes_thin refuses a smooth path even at width 1.
    EXPECT_FALSE(StrokeRaster::takes_thin(line({20, 60, 30, 40, 44, 45, 50, 30}, 1, true)));
}

}  // namespace
}  // namespace qm
