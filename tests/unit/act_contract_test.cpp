// What every act is to the show: built by its name with the optional members it offers, and
// drawing that changes nothing of it, so a frame drawn or not drawn leaves the next one alone.
#include <gtest/gtest.h>

#include <string>

#include "fakes.h"
#include "performers/act.h"
#include "scenery/particles.h"

namespace qm {
namespace {

using test::StageBench;

TEST(ActContract, EachKindIsBuiltByItsNameWithItsOwnOptionalMembers) {
    struct Row {
        const char* name;
        bool phase_state, burst, throw_boost, lift, fires, counts_keys;
    };
    const Row rows[] = {
        {"tightrope", false, false, false, false, false, false},
        {"trapeze", true, false, false, false, false, false},
        {"cannon", false, false, false, false, true, false},
        {"strongflea", false, false, false, true, false, true},
        {"unicycle", false, false, false, false, false, false},
        {"juggling", false, false, true, false, false, false},
        {"firebreather", false, true, false, false, false, false},
    };
    ASSERT_EQ(std::size(rows), ALL_ACT_NAMES.size());
    StageBench bench;
    for (std::size_t i = 0; i < ALL_ACT_NAMES.size(); ++i) {
        const Row& r = rows[i];
        EXPECT_EQ(ALL_ACT_NAMES[i], r.name);
        auto act = make_act(r.name, 100, 135, 200, bench.rng);
        ASSERT_NE(act, nullptr) << r.name;
        EXPECT_EQ(act->name(), r.name);
        EXPECT_EQ(act->phase_state() != nullptr, r.phase_state) << r.name;
        EXPECT_EQ(act->burst() != nullptr, r.burst) << r.name;
        EXPECT_EQ(act->throw_boost() != nullptr, r.throw_boost) << r.name;
        EXPECT_EQ(act->lift() != nullptr, r.lift) << r.name;
        EXPECT_EQ(act->on_keystroke(), r.counts_keys) << r.name;
        EXPECT_EQ(act->force_fire(), r.fires) << r.name;
    }
    EXPECT_EQ(make_act("lion", 0, 0, 100, bench.rng), nullptr);
}

// Two copies of each act live the same lively minute with the same chances; one is drawn every
// frame (its draws taking chances of their own), the other never. At the end both draw the same.
TEST(ActContract, DrawingBetweenUpdatesDoesNotChangeTheNextFrames) {
    for (std::string_view name : ALL_ACT_NAMES) {
        StageBench drawn_bench, plain_bench, draw_chances;
        drawn_bench.rng.seed(5);
        plain_bench.rng.seed(5);
        auto drawn = make_act(name, 100, 135, 300, drawn_bench.rng);
        auto plain = make_act(name, 100, 135, 300, plain_bench.rng);
        for (int i = 0; i < 1800; ++i) {
            const double e = 0.5 + 0.5 * std::sin(i * 0.01);
            drawn_bench.now = plain_bench.now = i / 30.0;
            if (i % 97 == 0) {
                drawn->on_click_nearby(1.0, drawn_bench.rng);
                plain->on_click_nearby(1.0, plain_bench.rng);
            }
            drawn->update(drawn_bench.frame(1.0 / 30, e));
            plain->update(plain_bench.frame(1.0 / 30, e));
            Canvas scratch;
            drawn->draw(scratch, draw_chances.frame(), draw_chances.particles, drawn->y);
        }
        Canvas a, b;
        StageBench last_a, last_b;
        drawn->draw(a, last_a.frame(), last_a.particles, drawn->y);
        plain->draw(b, last_b.frame(), last_b.particles, plain->y);
        EXPECT_TRUE(
            std::equal(a.items().begin(), a.items().end(), b.items().begin(), b.items().end()))
            << name;
        EXPECT_EQ(last_a.particles.ps.size(), last_b.particles.ps.size()) << name;
    }
}

}  // namespace
}  // namespace qm
