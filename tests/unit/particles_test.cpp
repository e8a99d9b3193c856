/*
 * Checks the particle emitters, particle update and drawing, the click shockwave and the floating
 * text against exact numbers. Emitters take their random numbers from the bench's shared generator
 * and their colours from its palette, so tests reseed the generator and replay the draws to know
 * every expected field. Drawing goes through a Canvas whose recorded items are compared coordinate
 * by coordinate.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "base/rng.h"
#include "canvas/canvas.h"
#include "fakes.h"
#include "scenery/effects.h"
#include "scenery/particles.h"
#include "scenery/theme.h"
#include "settings/fonts.h"

namespace qm {
namespace {

using test::StageBench;

using ::testing::DoubleNear;
using ::testing::Pointwise;

// Compares two double vectors element by element within 1e-9, for coordinates that come out of
// floating multiplication.
auto Near(std::vector<double> want) {
    return Pointwise(DoubleNear(1e-9), std::move(want));
}

// A particle with a known position (100, 50), velocity (30, −20) and full life, so updates and
// drawings can be worked out by hand.
Particle still(double life, double sz = 2.0, char shape = 'c') {
    Particle p;
    p.x = 100, p.y = 50, p.vx = 30, p.vy = -20;
    p.life = p.maxl = life;
    p.color = "#123456";
    p.sz = sz;
    p.shape = shape;
    return p;
}

// Each emitter must take its numbers from the shared generator in one fixed order per particle:
// direction, speed, sparkle jitter (x then y), life, colour, size, click-burst shape. The test
// replays the generator by hand and compares every field.
TEST(Particles, EmittersDrawTheirNumbersInTheFixedOrder) {
    StageBench bench;
    const auto& b = bench.palette.bunting;
    // One row per emitter: its speed range, the lift subtracted from the vertical velocity,
    // whether the birth point is jittered, its life, colour and size ranges, and its shapes. A
    // single colour or shape means no random number is drawn for it.
    struct Emitter {
        const char* name;
        std::function<void(Particles&)> emit;
        double s_lo, s_hi, lift;
        bool jitter;
        double life_lo, life_hi;
        std::vector<std::string> colours;
        double sz_lo, sz_hi;
        std::string shapes;
    };
    const Emitter emitters[] = {
        {"sparkle",
         [](Particles& p) { p.sparkle(100, 40, 5); },
         20,
         50,
         25,
         true,
         0.4,
         0.8,
         {bench.palette.gold, "#FFF8DC", "#FFFACD"},
         1.5,
         3.0,
         "s"},
        {"confetti",
         [](Particles& p) { p.confetti(100, 40, 5); },
         40,
         100,
         50,
         false,
         1.0,
         1.8,
         {b[0], b[1], b[2], b[3], b[4]},
         2.5,
         5,
         "r"},
        {"puff",
         [](Particles& p) { p.puff(100, 40, 5, "#ABCDEF"); },
         10,
         25,
         0,
         false,
         0.2,
         0.5,
         {"#ABCDEF"},
         1,
         2,
         "c"},
        {"key_burst",
         [](Particles& p) { p.key_burst(100, 40, 5); },
         30,
         70,
         40,
         false,
         0.3,
         0.6,
         {bench.palette.key_flash, bench.palette.gold, "#FFFFFF"},
         2,
         4,
         "s"},
        {"click_burst",
         [](Particles& p) { p.click_burst(100, 40, 5); },
         50,
         140,
         60,
         false,
         0.6,
         1.2,
         {bench.palette.gold, "#FF6600", "#FFAA00", "#FFFFFF", b[0], b[1], b[2], b[3], b[4]},
         2,
         5,
         "src"},
    };
    for (const Emitter& em : emitters) {
        Particles ps{bench.rng, bench.palette};
        // The generator is reseeded before emitting and again before replaying, so both see the
        // same sequence.
        bench.rng.seed(20261216);
        em.emit(ps);
        ASSERT_EQ(ps.ps.size(), 5u) << em.name;

        bench.rng.seed(20261216);
        for (const Particle& p : ps.ps) {
            // The replay must draw in exactly the emitter's order; one extra or missing draw
            // shifts every later value and fails the comparisons.
            const double a = bench.rng.uniform(0, 6.283);
            const double s = bench.rng.uniform(em.s_lo, em.s_hi);
            double x = 100, y = 40;
            if (em.jitter) {
                x += bench.rng.uniform(-3, 3);
                y += bench.rng.uniform(-3, 3);
            }
            const double life = bench.rng.uniform(em.life_lo, em.life_hi);
            const std::string colour =
                em.colours.size() == 1 ? em.colours[0] : bench.rng.choice(em.colours);
            const double sz = bench.rng.uniform(em.sz_lo, em.sz_hi);
            const char shape =
                em.shapes.size() == 1 ? em.shapes[0] : em.shapes[bench.rng.randint(0, 2)];
            EXPECT_DOUBLE_EQ(p.vx, std::cos(a) * s) << em.name;
            EXPECT_DOUBLE_EQ(p.vy, std::sin(a) * s - em.lift) << em.name;
            EXPECT_DOUBLE_EQ(p.x, x) << em.name;
            EXPECT_DOUBLE_EQ(p.y, y) << em.name;
            EXPECT_DOUBLE_EQ(p.life, life) << em.name;
            EXPECT_DOUBLE_EQ(p.maxl, life) << em.name;
            EXPECT_EQ(p.color, colour) << em.name;
            EXPECT_DOUBLE_EQ(p.sz, sz) << em.name;
            EXPECT_EQ(p.shape, shape) << em.name;
        }
    }
}

TEST(Particles, DefaultCountsAndColourLookedUpAtBirth) {
    StageBench bench;
    Particles ps{bench.rng, bench.palette};
    ps.sparkle(0, 0);
    ps.confetti(0, 0);
    ps.puff(0, 0);
    ps.key_burst(0, 0);
    ps.click_burst(0, 0);
    // The defaults are 3 sparkle, 12 confetti, 4 puff, 6 key-burst and 20 click-burst particles,
    // so index 15 is the first puff particle.
    EXPECT_EQ(ps.ps.size(), 3u + 12 + 4 + 6 + 20);
    EXPECT_EQ(ps.ps[15].color, "#FFA500");  // the puff's default colour

    // A theme change does not recolour the living.
    Particles gold{bench.rng, bench.palette};
    // Forty key-burst particles take colours from the classic palette. Switching the palette
    // afterwards leaves their stored colour strings unchanged.
    gold.key_burst(0, 0, 40);
    bench.palette = theme_palette("neon");
    for (const Particle& p : gold.ps)
        EXPECT_TRUE(p.color == "#FFFFAA" || p.color == "#FFD700" || p.color == "#FFFFFF")
            << p.color;
    bench.palette = theme_palette("classic");
}

TEST(Particles, UpdateMovesWithTheOldVelocityThenFallsAndDrags) {
    StageBench bench;
    Particles ps{bench.rng, bench.palette};
    ps.ps = {still(1.0)};
    // Position moves with the velocity from before the step (100 + 30×0.1 = 103, 50 − 20×0.1 =
    // 48). Then gravity adds 80×0.1 to vy, vx is multiplied by 0.97, and life drops by the step.
    ps.update(0.1);
    const Particle& p = ps.ps.at(0);
    EXPECT_DOUBLE_EQ(p.x, 103);
    EXPECT_DOUBLE_EQ(p.y, 48);
    EXPECT_DOUBLE_EQ(p.vy, -20 + 8);
    EXPECT_DOUBLE_EQ(p.vx, 30 * 0.97);
    EXPECT_DOUBLE_EQ(p.life, 0.9);

    // A zero step moves nothing and kills nothing, but the per-frame drag still applies.
    ps.update(0);
    EXPECT_DOUBLE_EQ(p.x, 103);
    EXPECT_DOUBLE_EQ(p.vx, 30 * 0.97 * 0.97);
    // vy stays at −12 because gravity scales with the zero step and the drag touches only vx.
    EXPECT_DOUBLE_EQ(p.vy, -12);
}

TEST(Particles, TheDeadLeaveUnmovedAndTheOrderIsKept) {
    StageBench bench;
    Particles ps{bench.rng, bench.palette};
    Particle a = still(0.5), b = still(1.0), c = still(0.4), d = still(2.0);
    b.x = 1, d.x = 2;
    ps.ps = {a, b, c, d};
    ps.update(0.5);  // a ends exactly at 0 and c below it
    // A particle whose life reaches zero or less is removed, so a (0.5 − 0.5 = 0) goes along with
    // c. b and d survive in their old order, each moved 30 × 0.5 = 15.
    ASSERT_EQ(ps.ps.size(), 2u);
    EXPECT_DOUBLE_EQ(ps.ps[0].x, 1 + 30 * 0.5);
    EXPECT_DOUBLE_EQ(ps.ps[1].x, 2 + 30 * 0.5);

    Particles lone{bench.rng, bench.palette};
    // A lone dying particle leaves the list empty.
    lone.ps = {still(0.5)};
    lone.update(0.5);
    EXPECT_TRUE(lone.ps.empty());
}

TEST(Particles, DrawnByShapeAndHiddenOnceShrunkBelowTheCutOff) {
    StageBench bench;
    Canvas cv(200, 100);
    Particles ps{bench.rng, bench.palette};
    ps.ps = {still(1.0, 2.0, 's'), still(1.0, 2.0, 'r'), still(1.0, 2.0, 'c')};
    ps.draw(cv);
    auto items = cv.items();
    // A square 's' is drawn as two crossing lines, which is why three particles give four items.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].kind, ItemKind::Line);
    EXPECT_EQ(items[0].coords, (std::vector<double>{98, 50, 102, 50}));
    EXPECT_EQ(items[1].coords, (std::vector<double>{100, 48, 100, 52}));
    EXPECT_EQ(items[2].kind, ItemKind::Rectangle);
    // The rectangle keeps the full half-width of 2, but only 0.6 of it in height: 50 ± 1.2.
    EXPECT_THAT(items[2].coords, Near({98, 48.8, 102, 51.2}));
    EXPECT_FALSE(items[2].outline.has_value());
    EXPECT_EQ(items[3].kind, ItemKind::Oval);
    EXPECT_EQ(items[3].coords, (std::vector<double>{98, 48, 102, 52}));
    for (const Item& it : items) {
        EXPECT_EQ(it.fill, parse_color("#123456"));
        EXPECT_EQ(it.layer, Layer::Frame);
    }

    // Size shrinks with age down to 30 %; below 0.4 pixels nothing is drawn.
    struct Case {
        double sz, life_left;
        bool drawn;
    };
    // With maxl at 1, the drawn size is sz × max(0.3, life) and must be at least 0.4. 1.2 × 0.34 =
    // 0.408 shows and 1.2 × 0.3 = 0.36 does not. At the 0.3 floor, 1.34 × 0.3 = 0.402 still shows.
    const Case cases[] = {
        {1.2, 1.0, true},   {1.2, 0.34, true},  {1.2, 0.3, false},
        {1.2, 0.01, false}, {1.34, 0.01, true}, {2.0, 0.5, true},
    };
    for (const Case& c : cases) {
        Canvas one(200, 100);
        Particles p{bench.rng, bench.palette};
        p.ps = {still(1.0, c.sz)};
        p.ps[0].life = c.life_left;
        p.draw(one);
        EXPECT_EQ(one.size(), c.drawn ? 1u : 0u) << c.sz << " " << c.life_left;
        if (c.drawn) {
            const double s = c.sz * std::max(0.3, c.life_left);
            EXPECT_NEAR(one.items()[0].coords[2] - 100, s, 1e-9);
        }
    }
}

TEST(Shockwave, GrowsThinsAndLosesItsInnerRingPastSixtyPercent) {
    StageBench bench;
    struct Case {
        double r;
        std::size_t rings;
        double outer_width, inner_width;
    };
    // max_r 140: the golden inner ring shows while r < 84.
    const Case cases[] = {
        {5, 2, 2, 1}, {40, 2, 2, 1}, {83.9, 2, 1, 1}, {84, 1, 1, 0}, {139, 1, 1, 0},
    };
    for (const Case& c : cases) {
        Canvas cv(400, 200);
        // The arguments are centre, colour, a maximum radius of 140 and the growth speed. The test
        // sets r directly instead of updating.
        Shockwave ring(200, 60, "#FFAA00", 140, 250);
        ring.r = c.r;
        ring.draw(cv, theme_palette("classic"));
        ASSERT_EQ(cv.size(), c.rings) << c.r;
        const Item& outer = cv.items()[0];
        EXPECT_EQ(outer.coords, (std::vector<double>{200 - c.r, 60 - c.r, 200 + c.r, 60 + c.r}));
        EXPECT_EQ(outer.outline, parse_color("#FFAA00"));
        EXPECT_FALSE(outer.fill.has_value());
        // The outer ring narrows from width 2 to 1 somewhere between r 40 and 83.9, while the
        // inner ring stays at 1 until it disappears.
        EXPECT_EQ(outer.width, c.outer_width) << c.r;
        if (c.rings == 2) {
            const Item& inner = cv.items()[1];
            // The inner ring's radius is 0.7 of the outer one.
            EXPECT_DOUBLE_EQ(inner.coords[2] - 200, 0.7 * c.r);
            EXPECT_EQ(inner.width, c.inner_width);
            EXPECT_EQ(inner.outline, parse_color(bench.palette.gold));
        }
    }
}

TEST(Shockwave, DiesPastItsRadiusAndItsInnerRingFollowsTheTheme) {
    StageBench bench;
    Shockwave ring(0, 0, bench.palette.click_ring, 140, 250);
    int frames = 0;
    // Steps of 0.01 s until the ring reports itself dead; the count pins the speed and the end
    // radius together.
    while (ring.alive) {
        ring.update(0.01);
        ++frames;
    }
    EXPECT_EQ(frames, 55);  // 135 pixels at 250 per second: just past 0.54 s
    Canvas cv(10, 10);
    ring.draw(cv, theme_palette("classic"));
    // A dead ring draws nothing.
    EXPECT_EQ(cv.size(), 0u);

    Shockwave fresh(0, 0, bench.palette.click_ring, 140, 250);
    fresh.draw(cv, theme_palette("neon"));
    ASSERT_EQ(cv.size(), 2u);
    // The outer ring keeps the colour given at construction. The inner one takes the gold of the
    // palette passed to draw, here neon's.
    EXPECT_EQ(cv.items()[0].outline, parse_color("#FFAA00"));
    EXPECT_EQ(cv.items()[1].outline, parse_color("#00FF88"));
}

TEST(FloatingText, RisesSlowsAndShrinksInItsLastHalfLife) {
    FloatingText word(300, 100, "BOOM!", "#FF6600", 18);
    // The text rises 4.5 pixels at the old speed of 45 per second, then slows by 0.96. Life starts
    // at 1.2.
    word.update(0.1);
    EXPECT_DOUBLE_EQ(word.y, 100 - 4.5);
    EXPECT_DOUBLE_EQ(word.vy, -45 * 0.96);
    EXPECT_DOUBLE_EQ(word.life, 1.1);
    EXPECT_TRUE(word.alive);

    struct Case {
        double life;
        int size;
    };
    // Full size while life is at least 0.6, then size × life / 0.6, never below 7. So 18 × 0.3 /
    // 0.6 = 9, and 18 × 0.2 / 0.6 = 6 is raised to 7.
    const Case cases[] = {{1.2, 18}, {0.6, 18}, {0.3, 9}, {0.2, 7}, {0.01, 7}};
    for (const Case& c : cases) {
        Canvas cv(600, 200);
        word.life = c.life;
        word.draw(cv);
        ASSERT_EQ(cv.size(), 1u);
        const Item& t = cv.items()[0];
        EXPECT_EQ(t.font, ui_font(static_cast<double>(c.size), 1.0)) << c.life;
        EXPECT_EQ(t.text, "BOOM!");
        EXPECT_EQ(t.anchor, Anchor::Center);
        EXPECT_EQ(t.fill, parse_color("#FF6600"));
    }

    word.life = 0.05;
    // Life reaching zero marks the text dead, and a dead text draws nothing.
    word.update(0.05);
    EXPECT_FALSE(word.alive);
    Canvas cv(600, 200);
    word.draw(cv);
    EXPECT_EQ(cv.size(), 0u);
}

}  // namespace
}  // namespace qm
