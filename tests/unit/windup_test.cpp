/*
 * Drives the wind-up key performer through StageBench frames: a decaying spin without energy,
 * settling under full energy, the glow ring after a jolt, and the direction of the shaft and first
 * tooth. The tests read and set the public speed and angle fields directly and count the items
 * draw puts on a Canvas.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "fakes.h"
#include "performers/windup.h"
#include "scenery/theme.h"

namespace qm {
namespace {

using test::StageBench;

// One step of a 30 frames-per-second show.
constexpr double kFrame = 1.0 / 30;

// From rest, jolt(1.0) gives speed 200. Each 1/30 s frame at zero energy keeps 0.9 of the speed,
// and a 0.1 s step keeps 0.7, both fitting 1 − 3·dt. After 300 frames 200 × 0.9^300 is about
// 4e-12, below 1e-10 yet still positive.
TEST(WindUp, ASpinWithoutEnergyDiesDownAndNeverReverses) {
    StageBench bench;
    WindUp key(45, 100);
    key.jolt(1.0);
    EXPECT_EQ(key.speed, 200);
    double last_speed = key.speed, last_angle = key.angle;
    for (int i = 0; i < 300; ++i) {
        key.update(bench.frame(kFrame, 0));
        EXPECT_NEAR(key.speed, last_speed * 0.9, 1e-9);
        EXPECT_GE(key.angle, last_angle);
        last_speed = key.speed;
        last_angle = key.angle;
    }
    EXPECT_LT(key.speed, 1e-10);
    EXPECT_GT(key.speed, 0);
    // Even the longest step keeps 70 % of the speed.
    key.speed = 100;
    key.update(bench.frame(0.1, 0));
    EXPECT_NEAR(key.speed, 70, 1e-9);
}

// Full energy adds 30 per 1/30 s frame, so 300 × 0.9 + 30 = 300 holds steady. The jolt adds 200 to
// reach 500, and the next frame gives 500 × 0.9 + 30 = 480.
TEST(WindUp, SettlesOnThreeHundredAtFullEnergyAndAKickFadesBack) {
    StageBench bench;
    WindUp key(45, 100);
    for (int i = 0; i < 150; ++i)
        key.update(bench.frame(kFrame, 1.0));
    EXPECT_NEAR(key.speed, 300, 0.01);
    key.jolt(1.0);
    EXPECT_NEAR(key.speed, 500, 0.01);
    key.update(bench.frame(kFrame, 1.0));
    EXPECT_NEAR(key.speed, 480, 0.01);
}

TEST(WindUp, GlowsForAThirdOfASecondAfterAJolt) {
    StageBench bench;
    WindUp key(45, 100);
    Canvas quiet;
    key.draw(quiet, theme_palette("classic"));
    // With no glow the key draws 15 items.
    EXPECT_EQ(quiet.size(), 15u);  // wheel, hub, ten teeth, dot, shaft, grip

    key.jolt(0.3);
    Canvas lit;
    key.draw(lit, theme_palette("classic"));
    ASSERT_EQ(lit.size(), 16u);
    // The glow ring is drawn first, under the rest. It is a 28.5-pixel-radius outline in the
    // palette's glow colour around the key's centre.
    const Item& ring = lit.items()[0];
    EXPECT_EQ(ring.coords, (std::vector<double>{45 - 28.5, 100 - 28.5, 45 + 28.5, 100 + 28.5}));
    EXPECT_FALSE(ring.fill.has_value());
    EXPECT_EQ(ring.outline, parse_color(bench.palette.glow));
    EXPECT_EQ(ring.width, 2);

    int lit_frames = 0;
    for (int i = 0; i < 20; ++i) {
        key.update(bench.frame(kFrame, 0));
        Canvas cv;
        key.draw(cv, theme_palette("classic"));
        // A frame counts as lit while the extra ring still makes 16 items.
        lit_frames += cv.size() == 16;
    }
    // 0.3 s: eight frames, or nine when the ninth count-down stops a hair above 0.
    EXPECT_TRUE(lit_frames == 8 || lit_frames == 9) << lit_frames;
}

TEST(WindUp, TheShaftAndTheFirstToothPointTheSameWay) {
    WindUp key(45, 100);
    // Screen y grows downward, so 90 degrees points below the centre.
    key.angle = 90;  // clockwise on screen: straight down
    Canvas cv;
    key.draw(cv, theme_palette("classic"));
    const auto items = cv.items();
    // Items 0 and 1 are the wheel and hub, so the first tooth is item 2. Its box starts 3 left of
    // and 17 below the centre (45, 100).
    const Item& first_tooth = items[2];
    EXPECT_NEAR(first_tooth.coords[0], 42, 1e-9);
    EXPECT_NEAR(first_tooth.coords[1], 117, 1e-9);
    const Item& shaft = items[13];
    EXPECT_EQ(shaft.kind, ItemKind::Line);
    // The shaft ends straight below the centre, 29 pixels down at (45, 129), the same way as the
    // first tooth.
    EXPECT_NEAR(shaft.coords[2], 45, 1e-9);
    EXPECT_NEAR(shaft.coords[3], 129, 1e-9);
    EXPECT_EQ(shaft.width, 3);
    const Item& grip = items[14];
    EXPECT_NEAR(grip.coords[1], 125, 1e-9);
}

}  // namespace
}  // namespace qm
