/*
 * Drives CannonAct, the act in which a flea is loaded into a cannon, fired at a net and then lands
 * or misses. Most tests build the act at x 0, y 135 with a slot width of 392, and seed the bench's
 * rng with 31. They step it with update() on bench frames of 1/30 s at a chosen energy and check
 * the state string ("load", "ready", "fly", "land"), its timer and its positions. The drawing
 * tests render into a Canvas and match the run of item kinds and exact coordinates. kCos and kSin
 * give the barrel's direction, which places the muzzle, the waiting flea and the smoke rings.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <tuple>

#include "act_items.h"
#include "base/rng.h"
#include "canvas/canvas.h"
#include "fakes.h"
#include "performers/cannon.h"
#include "scenery/particles.h"
#include "scenery/theme.h"

namespace qm {
namespace {

using test::StageBench;

using test::FLEA;
using test::FLEA_WITH_HAT;
using test::item_kinds;
using ::testing::DoubleNear;
using ::testing::ElementsAre;

// One frame at 30 frames per second.
constexpr double kDt = 1.0 / 30;
// In y-down screen coordinates the negative angle gives a negative sine, so the barrel points 55
// degrees up and to the right.
const double kCos = std::cos(-55 * std::numbers::pi / 180);
const double kSin = std::sin(-55 * std::numbers::pi / 180);

class Cannon : public ::testing::Test {
  protected:
    StageBench bench;
    void SetUp() override { bench.rng.seed(31); }
};

TEST_F(Cannon, BuiltWithCannonAndNetPlacedInItsSlot) {
    auto act = make_act("cannon", 0, 135, 392, bench.rng);
    auto& a = dynamic_cast<CannonAct&>(*act);
    // The cannon pivot sits 30 px from the slot's left and 12 above its y; the net sits 45 px
    // short of the right end (0 + 392 - 45 = 347) and 8 above y.
    EXPECT_EQ(std::tuple(a.cx_pos, a.cy_pos, a.nx, a.ny), std::tuple(30, 123, 347, 127));

    a.state = "fly", a.fx = 200, a.fy = 50, a.fvx = 100;
    // At x 400, y 160 and width 300 the same offsets give a cannon at 430,148 and a net at 400 +
    // 300 - 45 = 655, 152.
    a.reposition(400, 160, 300);
    EXPECT_EQ(std::tuple(a.cx_pos, a.cy_pos, a.nx, a.ny), std::tuple(430, 148, 655, 152));
    EXPECT_EQ(std::tuple(a.fx, a.fy, a.fvx), std::tuple(200, 50, 100));  // keeps its flight
    // The slot's middle: 400 + 300 / 2 = 550.
    EXPECT_EQ(a.center_x(), 550);
}

// Fired in the standard slot at various energies: the slowest shot lands in the net about 2.23 s
// later, faster ones overshoot; at full energy it leaves the slot while still above the strip.
TEST_F(Cannon, ShotLandsInTheNetOnlyWhenSlow) {
    struct Case {
        double e;
        bool lands;
    };
    // Launch speed is 240 + 140·e: 251.34 px/s at 0.081, 254 at 0.1 and 380 at 1.0; only the
    // slowest falls into the net.
    for (const Case c : {Case{0.081, true}, Case{0.1, false}, Case{1.0, false}}) {
        CannonAct a(0, 135, 392);
        a.state = "ready";
        // From "ready" a single update fires.
        a.update(bench.frame(kDt, c.e));
        ASSERT_EQ(a.state, "fly");
        EXPECT_NEAR(std::hypot(a.fvx, a.fvy), 240 + 140 * c.e, 1e-9);
        int frames = 0;
        // The 300-frame cap, 10 s, ends the loop even if the flight never finishes.
        while (a.state == "fly" && frames < 300) {
            a.update(bench.frame(kDt, c.e));
            ++frames;
        }
        if (c.lands) {
            EXPECT_EQ(a.state, "land");
            EXPECT_NEAR(frames * kDt, 2.23, 0.04);
            // On landing the flea is set to the net's x of 347 and to y 117, whatever course it
            // flew.
            EXPECT_EQ(std::tuple(a.fx, a.fy), std::tuple(347, 117));
            EXPECT_EQ(a.crater_flash, 1.0);
            EXPECT_EQ(a.crater_x, 347);
        } else {
            // A miss goes straight back to "load" with the timer at 0, never through "land".
            EXPECT_EQ(a.state, "load") << c.e;
            EXPECT_EQ(a.timer, 0.0);
        }
        if (c.e == 1.0) {
            EXPECT_GT(a.fx, 392 + 60);  // a missed flea stays where it gave up
            EXPECT_LE(a.fy, 135 + 30);
        }
    }
}

TEST_F(Cannon, LandingIsTestedBeforeTheMiss) {
    CannonAct a(0, 135, 392);
    // The flea is at the net's x but below it, at y 170, where a miss could also be judged; the
    // single update must pick the landing.
    a.state = "fly", a.fx = 347, a.fy = 170, a.fvx = 0, a.fvy = 0;  // in the net and below
    a.update(bench.frame(kDt, 0.5));
    EXPECT_EQ(a.state, "land");
    EXPECT_EQ(std::tuple(a.fx, a.fy), std::tuple(347, 117));
}

// force_fire returns true in every state; from "load" or "ready" it goes to "ready" with the timer
// at 99, and in flight or landing it changes neither.
TEST_F(Cannon, ForceFireSkipsLoadingButWaitsForEnergy) {
    struct Case {
        const char* state;
        std::string want_state;
        double want_timer;
    };
    const Case cases[] = {
        {"load", "ready", 99}, {"ready", "ready", 99}, {"fly", "fly", 0.7}, {"land", "land", 0.7}};
    for (const Case& c : cases) {
        CannonAct a(0, 135, 392);
        a.state = c.state, a.timer = 0.7;
        EXPECT_TRUE(a.force_fire());
        EXPECT_EQ(a.state, c.want_state);
        EXPECT_EQ(a.timer, c.want_timer);
    }

    CannonAct a(0, 135, 392);
    a.timer = 0.3;
    a.on_click_nearby(1.0, bench.rng);
    for (int f = 0; f < 60; ++f)
        a.update(bench.frame(kDt, 0.08));
    // After the click and 60 frames at energy 0.08 the act is still "ready": the shot waits, and
    // the update at 0.081 below fires it.
    EXPECT_EQ(a.state, "ready");
    // The waiting flea sits at the muzzle, 17 px up the barrel from the pivot.
    Canvas cv(400, 200);
    Particles particles{bench.rng, bench.palette};
    // With no recoil the flea sits on the barrel at its rest position, so the muzzle offset of 17
    // is measured from the pivot itself.
    a.recoil = 0;
    a.draw(cv, bench.frame(), particles, a.y);
    const auto c = test::flea_centre(cv, 17);
    EXPECT_NEAR(c.x, 30 + 17 * kCos, 1e-9);
    EXPECT_NEAR(c.y, 123 + 17 * kSin, 1e-9);

    a.update(bench.frame(kDt, 0.081));
    EXPECT_EQ(a.state, "fly");
}

TEST_F(Cannon, LoadsFasterWithEnergyAndNotAtAllBelowTheThreshold) {
    struct Case {
        double e;
        int frames;  // until "ready"
    };
    // Energy 1.0 loads in 27 frames, 0.02 in 86; at 0.019 the timer stays at 0 for all 200 frames,
    // so below the threshold loading never starts.
    for (const Case c : {Case{1.0, 27}, Case{0.02, 86}, Case{0.019, -1}}) {
        CannonAct a(0, 135, 392);
        int f = 0;
        while (a.state == "load" && f < 200) {
            a.update(bench.frame(kDt, c.e));
            ++f;
        }
        if (c.frames < 0) {
            EXPECT_EQ(a.state, "load");
            EXPECT_EQ(a.timer, 0.0);
        } else {
            EXPECT_EQ(a.state, "ready") << c.e;
            EXPECT_EQ(f, c.frames) << c.e;
            EXPECT_EQ(a.timer, 0.0);
        }
    }
}

TEST_F(Cannon, ShotLeavesThreeSmokeRingsThatFadeOneByOne) {
    CannonAct a(0, 135, 392);
    a.state = "ready";
    a.update(bench.frame(kDt, 0.5));
    ASSERT_EQ(a.smoke_rings.size(), 3u);
    // The rings start at the muzzle, 26 px along the barrel from the pivot (30,123); ring i has
    // radius 4 + 3i, strength 0.7 - 0.15i and speed 18 + 8i along the barrel.
    const double bx = 30 + 26 * kCos, by = 123 + 26 * kSin;
    for (int i = 0; i < 3; ++i) {
        const auto& r = a.smoke_rings[static_cast<std::size_t>(i)];
        EXPECT_EQ(std::tuple(r.x, r.y, r.r), std::tuple(bx, by, 4.0 + 3 * i));
        EXPECT_DOUBLE_EQ(r.alpha, 0.7 - 0.15 * i);
        EXPECT_DOUBLE_EQ(r.vx, (18 + 8 * i) * kCos);
    }
    std::vector<std::size_t> counts;
    for (int f = 0; f < 16; ++f) {
        a.update(bench.frame(kDt, 0.5));
        counts.push_back(a.smoke_rings.size());
    }
    // Strength 0.4, 0.55 and 0.7 run out after about 0.29, 0.39 and 0.5 s.
    EXPECT_EQ(counts[7], 3u);
    // counts[i] is taken after i + 1 updates, so index 8 is at 0.3 s, just past the weakest ring's
    // 0.29 s.
    EXPECT_EQ(counts[8], 2u);
    EXPECT_EQ(counts[11], 1u);
    // Index 15 is at about 0.53 s, past the strongest ring's 0.5 s.
    EXPECT_EQ(counts[15], 0u);
}

TEST_F(Cannon, DrawsTheRecoiledCannonTheNetAndTheLoadingFlea) {
    CannonAct a(0, 135, 392);
    a.recoil = 4, a.timer = 0.75;
    Canvas cv(400, 200);
    Particles particles{bench.rng, bench.palette};
    a.y = 125;  // mid entrance bounce: net posts and shadow follow, the cannon does not
    a.draw(cv, bench.frame(), particles, a.y);
    a.y = 135;
    EXPECT_TRUE(particles.ps.empty());

    // The kinds run: four cannon items, two net posts, ten net strings, an oval under the flea,
    // then the flea's own items.
    ASSERT_EQ(item_kinds(cv),
              "LLOO"
              "LL"
              "LLLLLLLLLL"
              "O" +
                  FLEA + "P");
    const auto items = cv.items();
    // Recoil pulls the barrel back along its own direction: it starts 4 px behind the pivot and
    // still spans 26 px.
    const double cx = 30 - 4 * kCos, cy = 123 - 4 * kSin;
    EXPECT_THAT(items[0].coords,
                ElementsAre(DoubleNear(cx, 1e-9), DoubleNear(cy, 1e-9),
                            DoubleNear(cx + 26 * kCos, 1e-9), DoubleNear(cy + 26 * kSin, 1e-9)));
    EXPECT_EQ(items[0].width, 10);
    EXPECT_EQ(items[1].width, 6);
    // The posts stand at 331 and 363, the net's x 347 ± 16, and rise 4 px from the bounced y of
    // 125, while the cannon ignores that y.
    EXPECT_THAT(items[4].coords, ElementsAre(331, 125, 331, 121));
    EXPECT_THAT(items[5].coords, ElementsAre(363, 125, 363, 121));
    EXPECT_THAT(items[6].coords, ElementsAre(331, 121, 331, 139));
    EXPECT_THAT(items[11].coords, ElementsAre(361, 121, 361, 139));
    EXPECT_THAT(items[12].coords, ElementsAre(331, 121, 363, 121));
    EXPECT_THAT(items[15].coords, ElementsAre(331, 136, 363, 136));
    // Half-way through loading the flea is 11 px up the recoiled barrel.
    const auto c = test::flea_centre(cv, 17);
    EXPECT_NEAR(c.x, cx + 11 * kCos, 1e-9);
    EXPECT_NEAR(c.y, cy + 11 * kSin, 1e-9);
    EXPECT_NEAR(items[16].coords[0], c.x - 5, 1e-9);
    // The oval under the flea sits at 124, one above the bounced y of 125, so it moves with the
    // entrance bounce.
    EXPECT_EQ(items[16].coords[1], 124);
    EXPECT_NEAR(items[33].coords[2], c.x - 10, 1e-9);
}

TEST_F(Cannon, DrawsTheFlyingFleaWithItsCape) {
    CannonAct a(0, 135, 392);
    a.state = "fly", a.fx = 200, a.fy = 40, a.phase = 0.5;
    Canvas cv(400, 200);
    Particles particles{bench.rng, bench.palette};
    a.draw(cv, bench.frame(), particles, a.y);
    ASSERT_EQ(item_kinds(cv),
              "LLOO"
              "LL"
              "LLLLLLLLLL"
              "O" +
                  FLEA + "P");
    const auto items = cv.items();
    // In flight the oval under the flea stays on the ground at 134..137 below the flea's x of 200,
    // while the body oval at scale 0.8 spans ±4.8 by ±4 around (200, 40).
    EXPECT_THAT(items[16].coords, ElementsAre(195, 134, 205, 137));
    EXPECT_THAT(items[17].coords, ElementsAre(195.2, 36, 204.8, 44));  // scale 0.8
    // The cape trails back to the left of the flea, out to x 186.
    EXPECT_THAT(items[33].coords, ElementsAre(196, 42, 186, 46, 196, 47));
}

TEST_F(Cannon, DrawsFlashRingsDustAndTheBowingFlea) {
    CannonAct a(0, 135, 392);
    a.state = "ready";
    a.update(bench.frame(kDt, 0.5));  // the shot: flash and rings
    a.state = "land", a.timer = 0, a.fx = 347, a.fy = 117, a.crater_flash = 1, a.crater_x = 347;
    Canvas cv(400, 200);
    Particles particles{bench.rng, bench.palette};
    a.draw(cv, bench.frame(), particles, a.y);

    ASSERT_EQ(item_kinds(cv),
              "LLOO"
              "OO"
              "LL"
              "LLLLLLLLLL"
              "OOO"
              "O"
              "O" +
                  FLEA_WITH_HAT);
    const auto items = cv.items();
    // At this point the barrel is pulled back 8 px, so the muzzle, and the flash centred on it
    // with radius 18, are 8 px behind their rest position along the barrel.
    const double bx = 30 - 8 * kCos + 26 * kCos, by = 123 - 8 * kSin + 26 * kSin;
    EXPECT_THAT(items[4].coords, ElementsAre(DoubleNear(bx - 18, 1e-9), DoubleNear(by - 18, 1e-9),
                                             DoubleNear(bx + 18, 1e-9), DoubleNear(by + 18, 1e-9)));
    EXPECT_EQ(items[4].fill, parse_color("#FFA500"));
    EXPECT_NEAR(items[5].coords[2] - items[5].coords[0], 2 * 10.8, 1e-9);

    // Ring strengths 0.7, 0.55 and 0.4, fresh from the shot.
    for (std::size_t i = 0; i < 3; ++i) {
        const Item& ring = items[18 + i];
        const double s = a.smoke_rings[i].alpha;
        // Each ring's grey is trunc(180·strength), with blue trunc(0.9·grey): strength 0.7 gives
        // 126, 126, 113.
        const auto g = static_cast<std::uint8_t>(std::trunc(180 * s));
        EXPECT_EQ(ring.outline, (Color{g, g, static_cast<std::uint8_t>(std::trunc(0.9 * g))}));
        EXPECT_FALSE(ring.fill.has_value());
        EXPECT_EQ(ring.width, 1) << "never 0 for a faint ring";
    }
    // The crater spans x 347 ± 7 and y 133..139 at the landing spot, filled brown.
    EXPECT_THAT(items[21].coords, ElementsAre(340, 133, 354, 139));
    EXPECT_EQ(items[21].fill, (Color{120, 90, 50}));
    EXPECT_EQ(items[22].coords[0], 341);  // bow shadow, half-width 6
    const auto c = test::flea_centre(cv, 23);
    EXPECT_EQ(c.x, 347);
    EXPECT_EQ(c.y, 117);
    // Facing left puts this item's start more than 4.25 px left of the flea's centre.
    EXPECT_LT(items[24].coords[0], 347 - 4.25);  // facing left

    // Six muzzle sparkles, two dust puffs, and maybe three confetti.
    ASSERT_GE(particles.ps.size(), 8u);
    // The seventh particle, after the six muzzle sparkles, carries the dust colour.
    EXPECT_EQ(particles.ps[6].color, "#BFA87A");
}

TEST_F(Cannon, InputTwitchesTheBarrelWithoutShorteningALargerKick) {
    CannonAct a(0, 135, 392);
    a.on_input(0.3, bench.rng);
    // An input of 0.3 sets the recoil to 0.6; a larger recoil of 8 is left as it is, so input only
    // ever raises it.
    EXPECT_EQ(a.recoil, 0.6);
    a.recoil = 8;
    a.on_input(0.3, bench.rng);
    EXPECT_EQ(a.recoil, 8);
}

}  // namespace
}  // namespace qm
