// A line that keeps its course while its colour changes (the chains glowing with the energy) is
// painted from its kept coverage: the pixels must be those of drawing it directly, in whatever
// colour and opacity it has now, and only within the area being repainted.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "desktop/canvas_renderer.h"

namespace qm {
namespace {

// The chains' kind of line, and a bent, solid one, in a colour and stipple of the frame.
Canvas frame_with(const char* colour, Stipple stipple) {
    Canvas cv(400, 60);
    cv.create_line({10, 5, 390, 50}, {.fill = colour, .width = 2, .dash = {4, 3}});
    cv.create_line({20, 50, 200, 10, 380, 40}, {.fill = colour, .width = 3, .stipple = stipple});
    return cv;
}

QImage painted(CanvasRenderer& r, const Canvas& cv, QImage picture, const QRegion& area) {
    QPainter p(&picture);
    r.paint(p, cv, area);
    return picture;
}

int worst_channel(const QImage& a, const QImage& b) {
    int worst = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb pa = a.pixel(x, y), pb = b.pixel(x, y);
            worst =
                std::max({worst, std::abs(qAlpha(pa) - qAlpha(pb)), std::abs(qRed(pa) - qRed(pb)),
                          std::abs(qGreen(pa) - qGreen(pb)), std::abs(qBlue(pa) - qBlue(pb))});
        }
    }
    return worst;
}

TEST(LineCoverage, ANewColourOnTheSameCourseLooksAsIfDrawnDirectly) {
    CanvasRenderer kept;
    QImage blank(400, 60, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::transparent);
    const QRegion whole(0, 0, 400, 60);
    struct Step {
        const char* colour;
        Stipple stipple;
    };
    // First sight is drawn directly, the second makes the coverage, then colours change.
    const Step steps[] = {{"#ff0000", Stipple::None},
                          {"#ff0000", Stipple::None},
                          {"#20c040", Stipple::Gray50},
                          {"#ffffff", Stipple::Gray25},
                          {"#3050ff", Stipple::None}};
    for (const Step& s : steps) {
        const Canvas cv = frame_with(s.colour, s.stipple);
        const QImage from_kept = painted(kept, cv, blank, whole);
        CanvasRenderer fresh;
        const QImage direct = painted(fresh, cv, blank, whole);
        EXPECT_LE(worst_channel(from_kept, direct), 2) << s.colour;
    }
}

TEST(LineCoverage, OnlyTheRepaintedAreaChanges) {
    CanvasRenderer kept;
    QImage picture(400, 60, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    const QRegion whole(0, 0, 400, 60);
    for (int i = 0; i < 2; ++i)
        picture = painted(kept, frame_with("#ff0000", Stipple::None), picture, whole);
    const QImage red = picture;
    const QImage mixed =
        painted(kept, frame_with("#0000ff", Stipple::None), picture, QRegion(0, 0, 200, 60));
    CanvasRenderer fresh;
    const QImage blue = painted(fresh, frame_with("#0000ff", Stipple::None), red, whole);
    EXPECT_LE(worst_channel(mixed.copy(0, 0, 200, 60), blue.copy(0, 0, 200, 60)), 2);
    EXPECT_EQ(mixed.copy(200, 0, 200, 60), red.copy(200, 0, 200, 60));
}

}  // namespace
}  // namespace qm
