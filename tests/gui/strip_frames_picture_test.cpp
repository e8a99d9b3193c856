// What the strip shows, frame after frame, must be what painting each canvas from scratch the
// way the strip always has shows: the strip repaints only what changed and paints small shapes
// from cached pictures, and neither may leave a stale pixel or move a shape by more than
// anti-aliasing noise. Compared in 8 x 8 blocks, as the PostScript comparison does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QPainter>
#include <QWindow>
#include <cmath>
#include <string>

#include "desktop/strip_window.h"
#include "gui/picture.h"
#include "gui/reference_renderer.h"
#include "show/quillmarch.h"
#include "unit/show_rig.h"

namespace qm {
namespace {

const QColor kDesktop("#3A4A5A");

// A picture as the window system shows it without alpha (the offscreen platform keeps the
// backing store without an alpha channel): over black, and with a shape mask, the desktop's
// colour outside the mask.
QImage as_shown(const QImage& strip, const QRegion* mask) {
    QImage opaque(strip.size(), QImage::Format_RGB32);
    opaque.fill(Qt::black);
    QPainter(&opaque).drawImage(0, 0, strip);
    if (!mask) return opaque;
    QImage seen(strip.size(), QImage::Format_RGB32);
    seen.fill(kDesktop);
    QPainter p(&seen);
    p.setClipRegion(*mask);
    p.drawImage(0, 0, opaque);
    return seen;
}

// Pixels of at least half opacity: the shape mask the strip must have for a picture.
QRegion opaque_part(const QImage& picture) {
    QRegion r;
    for (int y = 0; y < picture.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width();) {
            if (qAlpha(row[x]) < 128) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < picture.width() && qAlpha(row[x]) >= 128)
                ++x;
            r += QRect(start, y, x - start, 1);
        }
    }
    return r;
}

// What the window system was last given to show: the window's backing store.
QImage shown_picture(QWidget& window) {
    QBackingStore* store = window.backingStore();
    const QImage* image = store ? dynamic_cast<const QImage*>(store->paintDevice()) : nullptr;
    return image ? image->convertToFormat(QImage::Format_RGB32) : QImage();
}

struct Difference {
    double worst_block = 0, mean = 0;
    int worst_x = 0, worst_y = 0;
};

Difference compare(const QImage& a, const QImage& b) {
    Difference d;
    double total = 0;
    int blocks = 0;
    for (int by = 0; by + 8 <= a.height(); by += 8) {
        for (int bx = 0; bx + 8 <= a.width(); bx += 8) {
            double diff = 0;
            for (int y = by; y < by + 8; ++y) {
                for (int x = bx; x < bx + 8; ++x) {
                    const QRgb pa = a.pixel(x, y), pb = b.pixel(x, y);
                    diff += std::abs(qRed(pa) - qRed(pb)) + std::abs(qGreen(pa) - qGreen(pb)) +
                            std::abs(qBlue(pa) - qBlue(pb));
                }
            }
            diff /= 64.0 * 3.0;
            total += diff;
            ++blocks;
            if (diff > d.worst_block) d.worst_block = diff, d.worst_x = bx, d.worst_y = by;
        }
    }
    d.mean = blocks ? total / blocks : 0.0;
    return d;
}

struct Scene {
    const char* name;
    bool demo;
    int hour;  // the night tints the sky and brings out more stars
    SeeThrough mode;
};

class StripFrames : public ::testing::TestWithParam<Scene> {};

TEST_P(StripFrames, MatchWhatPaintingFromScratchShows) {
    const Scene scene = GetParam();
    test::ShowRig rig;
    rig.home.write_settings(std::string(R"({"hasSeenTutorial": true, "deterministicMode": )") +
                            (scene.demo ? "true" : "false") + "}");
    rig.clock.date.hour = scene.hour;
    QuillMarch& show = rig.start();

    StripWindow window(scene.mode);
    window.setGeometry(0, 0, show.canvas().width(), show.canvas().height());
    window.show();
    test::ReferenceRenderer reference;

    Difference worst;
    int compared = 0;
    for (int frame = 1; frame <= 240; ++frame) {
        if (!scene.demo && frame % 40 == 0) rig.probes.cursor = {frame * 7 % 1900, 900};
        rig.frame();
        window.present(show.canvas());
        QApplication::processEvents();
        if (frame % 4) continue;

        const QImage expected = reference.picture(show.canvas());
        const QImage shown = shown_picture(window);
        ASSERT_EQ(shown.size(), expected.size()) << "no backing store picture";
        Difference d;
        if (scene.mode == SeeThrough::ShapeMask) {
            const QRegion mask = window.windowHandle()->mask();
            const QRegion expected_mask = opaque_part(expected);
            const QRegion wrong = mask.xored(expected_mask);
            // A shape drawn an eighth of a pixel off may gain or lose a pixel of its rim, where
            // the picture is about half opaque; a pixel well inside or outside may not change.
            int far_from_rim = 0;
            for (const QRect& r : wrong)
                for (int y = r.top(); y <= r.bottom(); ++y)
                    for (int x = r.left(); x <= r.right(); ++x) {
                        const int a = qAlpha(expected.pixel(x, y));
                        far_from_rim += a < 40 || a > 215;
                    }
            EXPECT_EQ(far_from_rim, 0) << "frame " << frame;
            // Colours where both show the strip (the window system paints nothing outside the
            // mask, so the strip's pixels there may be old).
            const QRegion both = mask.intersected(expected_mask);
            d = compare(as_shown(shown, &both), as_shown(expected, &both));
        } else {
            d = compare(shown, as_shown(expected, nullptr));
        }
        ++compared;
        worst.mean = std::max(worst.mean, d.mean);
        if (d.worst_block > worst.worst_block) {
            worst.worst_block = d.worst_block, worst.worst_x = d.worst_x, worst.worst_y = d.worst_y;
            if (d.worst_block >= 10.0) {
                test::save_picture(
                    shown, (std::string("strip_frames_") + scene.name + "_shown.png").c_str());
                test::save_picture(
                    as_shown(expected, nullptr),
                    (std::string("strip_frames_") + scene.name + "_expected.png").c_str());
            }
        }
        EXPECT_LT(d.worst_block, 10.0)
            << "frame " << frame << " at block " << d.worst_x << "," << d.worst_y;
        if (HasFailure()) break;
    }
    EXPECT_EQ(compared, 60);
    RecordProperty("worst_block", std::to_string(worst.worst_block));
    RecordProperty("worst_mean", std::to_string(worst.mean));
    std::printf("%s: worst block %.2f at %d,%d, worst mean %.3f\n", scene.name, worst.worst_block,
                worst.worst_x, worst.worst_y, worst.mean);
    EXPECT_LT(worst.mean, 0.5);
}

INSTANTIATE_TEST_SUITE_P(
    Picture, StripFrames,
    ::testing::Values(Scene{"demo_day_translucent", true, 14, SeeThrough::Translucent},
                      Scene{"idle_night_translucent", false, 22, SeeThrough::Translucent},
                      Scene{"demo_night_shape_mask", true, 22, SeeThrough::ShapeMask}),
    [](const ::testing::TestParamInfo<Scene>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace qm
