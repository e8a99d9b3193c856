#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

#include "act_items.h"
#include "base/rng.h"
#include "canvas/canvas.h"
#include "fakes.h"
#include "performers/firebreather.h"
#include "scenery/particles.h"
#include "scenery/theme.h"

namespace qm {
namespace {

using test::StageBench;

using test::FLEA;
using test::item_kinds;

constexpr double kDt = 1.0 / 30;

// The flame's blobs: everything after the shadow, flea, crown, torch handle and torch head.
constexpr std::size_t kFirstBlob = 1 + 16 + 3 + 2;

class FireBreather : public ::testing::Test {
  protected:
    StageBench bench;
    void SetUp() override { bench.rng.seed(9); }
    FireBreatherAct a{100, 135, 250};  // flea at (120, 121), torch grip at (130, 115)
};

TEST_F(FireBreather, BuiltWithAWritableBurst) {
    auto act = make_act("firebreather", 0, 135, 100, bench.rng);
    EXPECT_EQ(act->center_x(), 50);
    ASSERT_NE(act->burst(), nullptr);
    *act->burst() = 1.0;  // the typed word "fire"
    act->update(bench.frame(kDt, 0.0));
    EXPECT_NEAR(*act->burst(), 0.9, 1e-12);
}

TEST_F(FireBreather, BurstFromInputClicksAndEnergyJumps) {
    a.on_input(0.3, bench.rng);
    EXPECT_NEAR(a.burst_, 0.15, 1e-12);
    a.on_input(0.1, bench.rng);
    EXPECT_NEAR(a.burst_, 0.15, 1e-12);
    a.on_input(2.4, bench.rng);  // seven or more keys can leave it above 1
    EXPECT_NEAR(a.burst_, 1.2, 1e-12);
    a.update(bench.frame(kDt, 0.5));  // a jump caps it at 1 again before the decay
    EXPECT_NEAR(a.burst_, 0.9, 1e-12);
    EXPECT_EQ(a.last_energy, 0.5);
    EXPECT_EQ(a.energy, 0.5);
    EXPECT_NEAR(a.phase, 3 * kDt, 1e-12);

    struct Case {
        double from, to, burst;
    };
    // Only a rise of more than 0.08 within one frame counts as a jump.
    for (const Case& c : {Case{0.0, 0.08, 0.0}, Case{0.1, 0.19, 0.45}, Case{0.5, 0.2, 0.0}}) {
        FireBreatherAct f(0, 135, 100);
        f.last_energy = c.from;
        f.update(bench.frame(kDt, c.to));
        EXPECT_NEAR(f.burst_, c.burst, 1e-12) << c.from << " -> " << c.to;
    }

    // A nearby click sets 1.0, which stays above 0.4 for eight frames.
    a.on_click_nearby(0.2, bench.rng);
    EXPECT_EQ(a.burst_, 1.0);
    for (int f = 0; f < 8; ++f)
        a.update(bench.frame(kDt, 0.5));
    EXPECT_GT(a.burst_, 0.4);
    a.update(bench.frame(kDt, 0.5));
    EXPECT_LT(a.burst_, 0.4);
}

// Strength 0.15 at rest: four blobs over truncate(0.15 * (w - 50)) px, no shimmer, no smoke. A full
// burst: 18 blobs reaching w - 50, the tip 8 px short of the slot's end, shimmer above.
TEST_F(FireBreather, FlameNeverGoesOutAndReachesAcrossTheSlotAtFullStrength) {
    const std::string body = "O" + FLEA +
                             "PPP"
                             "LO";
    struct Case {
        double burst, energy;
        std::size_t blobs;
        double length;
        bool shimmer;
    };
    const Case cases[] = {{0.0, 0.0, 4, 30, false},
                          {0.0, 0.5, 9, 110, true},  // 0.55 -> truncate(9.9) blobs
                          {1.0, 0.0, 18, 200, true},
                          {1.3, 1.0, 18, 200, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.burst + c.energy);
        a.burst_ = c.burst;
        a.energy = c.energy;
        a.phase = 0;
        Canvas cv;
        Particles ps{bench.rng, bench.palette};
        a.draw(cv, bench.frame(), ps, a.y);
        ASSERT_EQ(item_kinds(cv), body + std::string(c.blobs, 'O') + (c.shimmer ? "OO" : ""));
        const auto items = cv.items();
        const auto& tip = items[kFirstBlob + c.blobs - 1].coords;
        const double tip_x = (tip[0] + tip[2]) / 2, tip_y = (tip[1] + tip[3]) / 2;
        EXPECT_NEAR(tip_x, 142 + c.length, 1e-9);
        EXPECT_NEAR(tip_y, 110 + std::sin(10.0) * 7, 1e-9);  // back down at ty - 5, writhing
        EXPECT_GE(tip[2] - tip[0], 2.0);                     // radius never below 1
        for (std::size_t i = kFirstBlob; i < kFirstBlob + c.blobs; ++i)
            EXPECT_FALSE(items[i].outline.has_value());
        if (c.shimmer) {
            EXPECT_EQ(items.back().stipple, Stipple::Gray12);
        }
    }
    EXPECT_EQ(142 + 200, a.x + a.w - 8);
}

TEST_F(FireBreather, DrawsCrownTorchAndSmokeWithoutChangingState) {
    a.burst_ = 1.0;
    a.phase = 0.4;
    Canvas cv;
    Particles ps{bench.rng, bench.palette};
    for (int i = 0; i < 30; ++i) {
        cv.clear();
        a.draw(cv, bench.frame(), ps, a.y);
    }
    const auto items = cv.items();
    // Crown spikes on the head at scale 0.9: the head's top at y 121 - 3.6 - 4.05.
    EXPECT_EQ(items[17].kind, ItemKind::Polygon);
    EXPECT_NEAR(items[17].coords[0], 124.5 - 3 - 1.5, 1e-9);
    EXPECT_NEAR(items[17].coords[1], 121 - 7.65, 1e-9);
    EXPECT_NEAR(items[19].coords[2], 124.5 + 3, 1e-9);
    EXPECT_EQ(items[17].fill, parse_color(bench.palette.gold));
    EXPECT_EQ(items[20].coords, (std::vector<double>{130, 115, 138, 111}));  // handle
    EXPECT_EQ(items[21].coords, (std::vector<double>{136, 107, 142, 113}));  // torch head
    // Smoke puffs from the tip with probability 0.3 per frame at full strength.
    EXPECT_GT(ps.ps.size(), 2u);
    EXPECT_LT(ps.ps.size(), 20u);
    for (const Particle& p : ps.ps) {
        EXPECT_EQ(p.color, "#FF6600");
        EXPECT_EQ(p.x, 342);
    }
}

// Each channel: the stops interpolated, a fresh flicker of +-0.06, clamped; two calls differ.
TEST_F(FireBreather, FlameColourFlickersWithinRange) {
    struct Case {
        double t, r, g, b;
    };
    const Case cases[] = {
        {0.0, 0.85, 0.1, 0.0},  {0.35, 1.0, 0.45, 0.0}, {0.5, 1.0, 0.575, 0.05},
        {1.0, 1.0, 0.92, 0.35}, {1.5, 1.0, 0.92, 0.35},  // beyond the tip: the tip's colour
        {-0.5, 0.85, 0.1, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        std::string first;
        bool differs = false;
        for (int i = 0; i < 200; ++i) {
            const std::string col = FireBreatherAct::flame_color(c.t, bench.rng);
            ASSERT_EQ(col.size(), 7u);
            ASSERT_EQ(col.find_first_not_of("#0123456789ABCDEF"), std::string::npos) << col;
            const auto got = parse_color(col);
            ASSERT_TRUE(got.has_value());
            const double want[3] = {c.r, c.g, c.b};
            const int have[3] = {got->r, got->g, got->b};
            for (int k = 0; k < 3; ++k) {
                EXPECT_GE(have[k], std::floor(255 * std::max(0.0, want[k] - 0.06)) - 1) << col;
                EXPECT_LE(have[k], std::floor(255 * std::min(1.0, want[k] + 0.06))) << col;
            }
            if (i == 0) first = col;
            differs |= col != first;
        }
        EXPECT_TRUE(differs);
    }
}

}  // namespace
}  // namespace qm
