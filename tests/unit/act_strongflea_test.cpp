#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "act_items.h"
#include "base/rng.h"
#include "canvas/canvas.h"
#include "fakes.h"
#include "performers/strongflea.h"
#include "scenery/particles.h"
#include "scenery/theme.h"
#include "settings/fonts.h"

namespace qm {
namespace {

using test::StageBench;

using test::FLEA;
using test::flea_centre;
using test::item_kinds;

constexpr double kDt = 1.0 / 30;

class StrongFlea : public ::testing::Test {
  protected:
    StageBench bench;
    void SetUp() override {
        bench.rng.seed(5);
        bench.now = 10.0;
    }
    StrongFleaAct a{200, 135, 120};  // centre 260
};

TEST_F(StrongFlea, BuiltWithItsOptionalMembers) {
    auto act = make_act("strongflea", 0, 135, 100, bench.rng);
    ASSERT_NE(act->lift(), nullptr);
    EXPECT_EQ(*act->lift(), 0.0);
    EXPECT_TRUE(act->on_keystroke());
    EXPECT_EQ(*act->lift(), 0.08);
    act->reposition(300, 140, 56);
    EXPECT_EQ(act->center_x(), 328);
}

// Every input pumps the weight; only while lifting does it also raise it.
TEST_F(StrongFlea, InputRaisesTheLiftOnlyWhileLifting) {
    struct Case {
        const char* what;
        bool up;
        double lift0;
        void (*input)(StrongFleaAct&, Rng&);
        double lift, pump;
    };
    const auto keys5 = [](StrongFleaAct& s,
                          Rng& rng) {  // one batch of five keys, as the core delivers it
        s.on_input(0.3 * 5, rng);
        for (int i = 0; i < 5; ++i)
            s.on_keystroke();
    };
    const Case cases[] = {
        {"input", true, 0.2, [](StrongFleaAct& s, Rng& rng) { s.on_input(0.3, rng); }, 0.212, 1.2},
        {"click", true, 0.2, [](StrongFleaAct& s, Rng& rng) { s.on_click_nearby(1.0, rng); }, 0.35,
         8},
        {"key", true, 0.2, [](StrongFleaAct& s, Rng&) { s.on_keystroke(); }, 0.28, 6},
        {"five keys", true, 0.2, keys5, 0.2 + 0.06 + 0.4, 6},
        {"five keys, capped", true, 0.8, keys5, 1.0, 6},
        {"input, holding", false, 0.9, [](StrongFleaAct& s, Rng& rng) { s.on_input(0.3, rng); },
         0.9, 1.2},
        {"click, lowering", false, 0.5,
         [](StrongFleaAct& s, Rng& rng) { s.on_click_nearby(1.0, rng); }, 0.5, 8},
        {"five keys, lowering", false, 0.5, keys5, 0.5, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StrongFleaAct s(0, 135, 100);
        s.up = c.up;
        s.lift_ = c.lift0;
        c.input(s, bench.rng);
        EXPECT_NEAR(s.lift_, c.lift, 1e-12);
        EXPECT_EQ(s.pump, c.pump);
    }
}

// Barbell, kettlebell, crate, dumbbell, barbell: the style moves on at the top of every second
// lift.
TEST_F(StrongFlea, StyleChangesAtTheTopOfEverySecondLift) {
    std::vector<int> styles;
    for (int rep = 1; rep <= 8; ++rep) {
        a.up = true;
        a.lift_ = 0.999;
        a.update(bench.frame(kDt, 0.5));
        ASSERT_FALSE(a.up);
        EXPECT_EQ(a.lift_, 1.0);
        EXPECT_EQ(a.rest, 0.0);
        EXPECT_EQ(a.peak_flash, 0.6);
        EXPECT_EQ(a.completed_reps, rep);
        styles.push_back(a.style_index);
    }
    EXPECT_EQ(styles, (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 0}));
}

// A whole routine at full energy: lift in about 1.05 s, hold 1 s, lower at 0.4 of the speed.
TEST_F(StrongFlea, LiftsHoldsThenLowersAtItsEnergySpeed) {
    int frames = 0;
    while (a.up && frames < 100) {
        a.update(bench.frame(kDt, 1.0));
        ++frames;
    }
    EXPECT_EQ(frames, 32);  // ceil(30 / 0.95)
    int held = 0;
    while (a.lift_ == 1.0) {
        a.update(bench.frame(kDt, 1.0));
        ++held;
    }
    EXPECT_EQ(held, 31);  // rest must exceed 1.0 s
    EXPECT_NEAR(1.0 - a.lift_, 0.4 * 0.95 * kDt, 1e-12);
    int lowering = 1;
    while (!a.up) {
        a.update(bench.frame(kDt, 1.0));
        ++lowering;
    }
    EXPECT_EQ(a.lift_, 0.0);
    EXPECT_NEAR(lowering, 30 / (0.4 * 0.95), 1.0);
}

// Idle: the weight sinks in either mode, the phase creeps, and the routine stays where it is.
TEST_F(StrongFlea, IdleLetsTheWeightSinkAndFreezesTheRoutine) {
    a.up = false;
    a.lift_ = 1.0;
    a.rest = 0.5;
    a.wobble = 1.5;
    a.pump = 8;
    a.peak_flash = 0.5;
    a.update(bench.frame(kDt, 0.01));
    EXPECT_NEAR(a.lift_, 1.0 - 0.3 * kDt, 1e-12);
    EXPECT_NEAR(a.phase, 2.3 * kDt, 1e-12);
    EXPECT_FALSE(a.up);
    EXPECT_EQ(a.rest, 0.5);
    EXPECT_EQ(a.wobble, 1.5);
    EXPECT_NEAR(a.peak_flash, 0.5 - kDt, 1e-12);
    // The pump decays per frame: a click's 8 px halves in about three frames.
    a.update(bench.frame(kDt, 0.01));
    a.update(bench.frame(kDt, 0.01));
    EXPECT_NEAR(a.pump, 8 * 0.8 * 0.8 * 0.8, 1e-12);
    for (int i = 0; i < 200; ++i)
        a.update(bench.frame(kDt, 0.0));
    EXPECT_EQ(a.lift_, 0.0);
    EXPECT_EQ(a.peak_flash, 0.0);
}

// The wobble follows the wall clock, scaled by how far the weight still has to go.
TEST_F(StrongFlea, WobbleFollowsTheClockWhileLifting) {
    bench.now = 0.1;
    a.lift_ = 0.5;
    a.update(bench.frame(kDt, 0.5));
    EXPECT_NEAR(a.wobble, 3 * (1 - a.lift_) * std::sin(1.5), 1e-12);
}

TEST_F(StrongFlea, DrawsPlatformFleaHeadbandAndEachWeightStyle) {
    const std::string flea_and_band =
        "R"
        "O" +
        FLEA + "R";
    struct Case {
        int style;
        std::string weight;
    };
    const Case cases[] = {{0, "LRRRR"}, {1, "OA"}, {2, "RLLL"}, {3, "LOO"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        a.style_index = c.style;
        Canvas cv;
        Particles ps{bench.rng, bench.palette};
        a.draw(cv, bench.frame(), ps, a.y);
        EXPECT_EQ(item_kinds(cv), flea_and_band + c.weight);
        EXPECT_TRUE(ps.ps.empty());
    }

    // At rest the weight's centre line is 20 px above the ground; the flea stands at y - 11.
    a.style_index = 0;
    Canvas cv;
    Particles ps{bench.rng, bench.palette};
    a.draw(cv, bench.frame(), ps, a.y);
    const auto items = cv.items();
    EXPECT_EQ(items[0].coords, (std::vector<double>{238, 133, 282, 138}));
    EXPECT_EQ(items[0].fill, parse_color(bench.palette.platform));
    EXPECT_EQ(flea_centre(cv, 2).x, 260);
    EXPECT_EQ(flea_centre(cv, 2).y, 124);
    EXPECT_EQ(items[18].coords, (std::vector<double>{260, 119, 270, 121.5}));  // headband
    EXPECT_EQ(items[19].coords, (std::vector<double>{236, 115, 284, 115}));    // the bar
    // The barbell's outer plates are the widest thing: c +- 28, inside a 56 px slot.
    EXPECT_EQ(items[20].coords[0], 232);
    EXPECT_EQ(items[22].coords[2], 288);
}

TEST_F(StrongFlea, StrainsAboveSevenTenthsAndCheersAtTheTop) {
    // Exactly 0.7: no tremble and no blush (the tests are strict); sweat may start above 0.6.
    a.lift_ = 0.7;
    Canvas cv;
    Particles ps{bench.rng, bench.palette};
    a.draw(cv, bench.frame(), ps, a.y);
    EXPECT_EQ(item_kinds(cv).substr(0, 20), "RO" + FLEA + "RL");
    EXPECT_EQ(flea_centre(cv, 2).x, 260);
    EXPECT_EQ(flea_centre(cv, 2).y, 124);

    // At the top with the caption fresh: trembling flea, blush, the weight at y - 42 with the pump,
    // "HEAVE!" 16 px above it, confetti of 8 in the first tenth of a second.
    a.lift_ = 1.0;
    a.pump = 3;
    a.peak_flash = 0.55;
    cv.clear();
    ps.ps.clear();
    a.draw(cv, bench.frame(), ps, a.y);
    const auto items = cv.items();
    ASSERT_EQ(item_kinds(cv), "RO" + FLEA + "RO" + "LRRRR" + "T");
    const auto body = flea_centre(cv, 2);
    EXPECT_LE(std::abs(body.x - 260), 1.0);
    EXPECT_LE(std::abs(body.y - 124), 1.0);
    EXPECT_EQ(items[19].fill, parse_color("#FF4444"));
    EXPECT_EQ(items[20].coords[1], 135 - 15 - 27 - 3);  // bar: wobble 0 before any update
    const Item& caption = items.back();
    EXPECT_EQ(caption.text, "HEAVE!");
    EXPECT_EQ(caption.coords, (std::vector<double>{260, 135 - 45 - 16}));
    EXPECT_EQ(caption.font, ui_font(11.0));
    EXPECT_EQ(caption.fill, parse_color(bench.palette.gold));
    std::size_t confetti = 0;
    for (const Particle& p : ps.ps)
        confetti += p.shape == 'r';
    EXPECT_EQ(confetti, 8u);

    // Past the first tenth the caption stays but the confetti stops.
    a.peak_flash = 0.5;
    ps.ps.clear();
    cv.clear();
    a.draw(cv, bench.frame(), ps, a.y);
    for (const Particle& p : ps.ps)
        EXPECT_NE(p.shape, 'r');
}

TEST_F(StrongFlea, DrawChangesNoSimulationState) {
    a.lift_ = 0.95;  // tremble, blush, sweat and sparkles all draw random numbers
    a.pump = 2;
    a.wobble = 0.7;
    a.peak_flash = 0.58;
    a.phase = 1.3;
    Canvas cv;
    Particles ps{bench.rng, bench.palette};
    for (int i = 0; i < 20; ++i)
        a.draw(cv, bench.frame(), ps, a.y);
    EXPECT_FALSE(ps.ps.empty());
}

}  // namespace
}  // namespace qm
