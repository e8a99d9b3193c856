#include <gtest/gtest.h>

#include <algorithm>

#include "settings/stats.h"
#include "show_rig.h"

namespace qm {
namespace {

using test::ShowRig;

bool has_floater(const QuillMarch& show, const std::string& text) {
    return std::any_of(show.floaters.begin(), show.floaters.end(),
                       [&](const FloatingText& f) { return f.text == text; });
}

// Types the letters one per frame pair (down, then up), `gap` seconds apart.
void type(ShowRig& r, const std::string& letters, double gap = 0.1) {
    for (char c : letters) {
        r.probes.down = {c - 'a' + 'A'};
        r.frame(gap / 2);
        r.probes.down.clear();
        r.frame(gap / 2);
    }
}

int count_eggs(const QuillMarch& show, const std::string& text) {
    return static_cast<int>(std::count_if(show.floaters.begin(), show.floaters.end(),
                                          [&](const FloatingText& f) { return f.text == text; }));
}

TEST(TypedWords, CircusAfterUnrelatedLettersFiresOnceAndEmptiesTheBuffer) {
    ShowRig r;
    QuillMarch& show = r.start();
    type(r, "xqcircu");
    EXPECT_FALSE(has_floater(show, "The circus is in town!"));
    type(r, "s");
    EXPECT_EQ(count_eggs(show, "The circus is in town!"), 1);
    EXPECT_EQ(show._typed_buffer, "");
    type(r, "ab");
    EXPECT_EQ(show._typed_buffer, "ab");
    EXPECT_EQ(count_eggs(show, "The circus is in town!"), 1);
}

TEST(TypedWords, FireThenBoomFireBoth) {
    ShowRig r;
    QuillMarch& show = r.start();
    type(r, "fireboom");
    EXPECT_TRUE(has_floater(show, "FIRE!"));
    EXPECT_TRUE(has_floater(show, "KABOOM!"));
}

TEST(TypedWords, APauseOfMoreThanThreeSecondsForgets) {
    ShowRig r;
    QuillMarch& show = r.start();
    type(r, "cir");
    for (int i = 0; i < 31; ++i)
        r.frame(0.1);
    type(r, "cus");
    EXPECT_FALSE(has_floater(show, "The circus is in town!"));
}

TEST(GrandFinale, FifteenInputsInTwoSecondsThenACoolDown) {
    ShowRig r;
    QuillMarch& show = r.start();
    for (int i = 0; i < 15; ++i) {
        r.probes.down = {'A' + i % 2};
        r.frame(0.05);
    }
    EXPECT_EQ(show.stats->combos_triggered, 1);
    EXPECT_TRUE(has_floater(show, "GRAND FINALE!"));
    for (int i = 0; i < 40; ++i) {  // 2 s more of fast typing: still cooling down
        r.probes.down = {'A' + i % 2};
        r.frame(0.05);
    }
    EXPECT_EQ(show.stats->combos_triggered, 1);
    for (int i = 0; i < 80; ++i) {
        r.probes.down = {'A' + i % 2};
        r.frame(0.05);
    }
    EXPECT_EQ(show.stats->combos_triggered, 2);
}

TEST(Keystrokes, TwoKeysInOneFrameGiveTwoBurstsAndOneWord) {
    ShowRig r;
    QuillMarch& show = r.start();
    show.particles.ps.clear();
    show._on_keystrokes(2);
    EXPECT_EQ(show.particles.ps.size(), 6u);
    EXPECT_EQ(show.floaters.size(), 1u);
    EXPECT_DOUBLE_EQ(show._float_text_cooldown, 0.15);

    show.particles.ps.clear();
    show.floaters.clear();
    show._float_text_cooldown = 0;
    show.ground_flash = 0;
    show._combo_inputs.clear();
    show._on_keystrokes(5);
    EXPECT_EQ(show.particles.ps.size(), 6u);  // still two bursts
    EXPECT_EQ(show._combo_inputs.size(), 5u);
    EXPECT_DOUBLE_EQ(show.ground_flash, 1.2000000000000002);
    EXPECT_DOUBLE_EQ(show.wl.speed > 0 ? 1 : 0, 1);
    EXPECT_EQ(show.stats->total_keystrokes, 7);
}

TEST(Keystrokes, RhythmSetsOnTheFifthSteadyFrameAndIgnoresALongGap) {
    ShowRig r;
    QuillMarch& show = r.start();
    show.now = 100;
    for (int i = 0; i < 4; ++i) {
        show._on_keystrokes(1);
        EXPECT_EQ(show._rhythm_score, 0.0) << i;
        show.now += 0.25;
    }
    show._on_keystrokes(1);  // the fourth gap
    EXPECT_EQ(show._rhythm_score, 1.0);
    EXPECT_DOUBLE_EQ(show._rhythm_bpm_interval, 0.25);

    show._rhythm_score = 0;
    show.now += 5.0;  // a long pause is not a gap
    show._on_keystrokes(1);
    show.now += 0.25;
    show._on_keystrokes(1);
    EXPECT_EQ(show._rhythm_score, 1.0);
    EXPECT_EQ(show._key_intervals.size(), 5u);
}

TEST(Clicks, RingBurstWordFlashesAndTheNearestAct) {
    ShowRig r;
    QuillMarch& show = r.start();
    ASSERT_FALSE(show.acts.empty());
    show.floaters.clear();
    show.shockwaves.clear();
    show.particles.ps.clear();
    show._on_click();
    EXPECT_EQ(show.shockwaves.size(), 1u);
    EXPECT_EQ(show.particles.ps.size(), 18u);
    EXPECT_EQ(show.floaters.size(), 1u);
    EXPECT_EQ(show.ground_flash, 1.0);
    EXPECT_EQ(show.stats->total_clicks, 1);

    // With four rising texts alive, no word.
    for (int i = 0; i < 3; ++i)
        show.floaters.emplace_back(0, 0, "x", "#FFFFFF");
    show._on_click();
    EXPECT_EQ(show.floaters.size(), 4u);
    EXPECT_EQ(show.shockwaves.size(), 2u);
}

TEST(Easter, WaveGivesEveryActABubbleAndRainbowLasts) {
    ShowRig r;
    QuillMarch& show = r.start();
    type(r, "hello");
    EXPECT_EQ(show._speech_bubbles.size(), show.acts.size());
    for (const auto& [name, bubble] : show._speech_bubbles)
        EXPECT_EQ(bubble.text, "Hi!");
    type(r, "magic");
    EXPECT_GT(show._rainbow_timer, 2.5);
}

}  // namespace
}  // namespace qm
