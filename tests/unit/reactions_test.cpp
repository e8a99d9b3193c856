// What input sets off: words typed anywhere, the grand finale, bursts for keys, explosions for
// clicks, and the rhythm of steady typing.
#include <gtest/gtest.h>

#include <algorithm>

#include "performers/strongflea.h"
#include "show/rhythm_meter.h"
#include "show/typed_words.h"
#include "show_rig.h"

namespace qm {
namespace {

using test::ShowRig;

// Counts rising floating texts whose text matches exactly, to tell one firing from a repeat.
int count_texts(const QuillMarch& show, const std::string& text) {
    const auto& texts = show.effects().texts();
    return static_cast<int>(std::count_if(texts.begin(), texts.end(),
                                          [&](const FloatingText& f) { return f.text == text; }));
}

TEST(TypedWords, FirstWordFoundEmptiesTheBufferWhichKeepsTwentyLettersForThreeSeconds) {
    TypedWords words;
    // add returns the table index of the word found at the end of the buffer; "xqcircu" holds none
    // yet.
    EXPECT_EQ(words.add("xqcircu"), std::nullopt);
    EXPECT_EQ(words.add("s"), 0);  // "circus", the first word of the table
    EXPECT_TRUE(words.empty());
    EXPECT_EQ(words.add("fire"), 3);
    EXPECT_EQ(words.add("boo"), std::nullopt);
    EXPECT_EQ(words.add("m"), 4);
    // 23 letters keep only the latest 20, with no word among them.
    EXPECT_EQ(words.add("abcdeghijkabcdeghijkxyz"), std::nullopt);
    EXPECT_EQ(words.size(), 20u);
    // forget adds up idle time: 2.9 s keeps the letters, and 0.2 s more passes three seconds and
    // clears them.
    words.forget(2.9);
    EXPECT_FALSE(words.empty());
    words.forget(0.2);
    EXPECT_TRUE(words.empty());
    // A pause longer than three seconds splits a word.
    words.add("cir");
    words.forget(3.1);
    EXPECT_EQ(words.add("cus"), std::nullopt);
}

TEST(TypedWords, InTheShowTheWordFiresOnceOnTheFrameOfItsLastLetter) {
    ShowRig r;
    QuillMarch& show = r.start();
    r.type("xqcircu");
    EXPECT_EQ(count_texts(show, "The circus is in town!"), 0);
    r.type("s");
    // The sentence appears on the frame that brings the final letter, and that frame also empties
    // the buffer.
    EXPECT_EQ(count_texts(show, "The circus is in town!"), 1);
    EXPECT_TRUE(show.typed_words().empty());
    r.type("ab");
    EXPECT_EQ(show.typed_words().size(), 2u);
    // Letters after a found word are buffered again without firing the word a second time.
    EXPECT_EQ(count_texts(show, "The circus is in town!"), 1);
}

TEST(GrandFinale, FifteenInputsInTwoSecondsThenACoolDown) {
    ShowRig r;
    QuillMarch& show = r.start();
    const auto type_fast = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            r.probes.down = {'A' + i % 2};
            r.frame(0.05);
        }
    };
    // Fifteen key frames 0.05 s apart span 0.75 s, well within two seconds, so one finale fires.
    type_fast(15);
    EXPECT_EQ(show.progress().stats().combos_triggered, 1);
    EXPECT_EQ(count_texts(show, "GRAND FINALE!"), 1);
    type_fast(40);  // 2 s more of fast typing: still cooling down
    EXPECT_EQ(show.progress().stats().combos_triggered, 1);
    // Another four seconds of typing gets past the cool-down and fires a second finale.
    type_fast(80);
    EXPECT_EQ(show.progress().stats().combos_triggered, 2);
}

TEST(Keystrokes, TwoBurstsAtMostAndOneWordPerCoolDown) {
    ShowRig r;
    r.no_acts();
    r.probes.logging = true;
    QuillMarch& show = r.start();
    r.probes.log.keys[vk::key_A] = 1;
    r.probes.log.keys[vk::key_A + 1] = 1;
    // Two keys in one frame give 6 particles, one word and a combo of 2.
    r.frame();
    EXPECT_EQ(show.effects().particles.ps.size(), 6u);
    EXPECT_EQ(show.effects().texts().size(), 1u);
    EXPECT_FALSE(show.effects().word_cooldown_over());
    EXPECT_EQ(show.combo().count(), 2u);

    r.frame(0.2);  // the word's cool-down of 0.15 s has passed
    r.probes.log.keys[vk::key_A + 2] = 5;
    r.frame();
    // Five more presses of one key add only 6 particles again, so a frame gives at most two
    // bursts. The combo and keystroke counts still take all five presses.
    EXPECT_EQ(show.effects().particles.ps.size(), 12u);  // still two bursts
    EXPECT_EQ(show.combo().count(), 7u);
    // The ground flash matches 1.2 scaled once by 0.88.
    EXPECT_NEAR(show.effects().ground_flash(), 1.2 * 0.88, 1e-12);
    EXPECT_GT(show.stage().left_key().speed, 0);
    EXPECT_EQ(show.progress().stats().total_keystrokes, 7);
}

TEST(Rhythm, SetsOnTheFifthSteadyFrameAndIgnoresALongGap) {
    RhythmMeter m;
    double now = 100;
    for (int i = 0; i < 4; ++i) {
        // Calls come 0.25 s apart, and four gaps are needed before the score jumps to 1.
        m.on_keys(now);
        EXPECT_EQ(m.score(), 0.0) << i;
        now += 0.25;
    }
    m.on_keys(now);  // the fourth gap
    EXPECT_EQ(m.score(), 1.0);
    EXPECT_DOUBLE_EQ(m.beat_interval(), 0.25);
    for (int i = 0; i < 30; ++i)
        m.decay();
    EXPECT_LT(m.score(), 0.5);

    now += 5.0;  // a long pause is not a gap
    m.on_keys(now);
    // The five-second gap does not count as a beat, so the score stays low. The next gap of 0.27 s
    // brings the score straight back to 1.
    EXPECT_LT(m.score(), 0.5);
    now += 0.27;
    m.on_keys(now);
    EXPECT_EQ(m.score(), 1.0);
}

TEST(Clicks, RingBurstWordFlashesAndNoWordWhileFourTextsRise) {
    ShowRig r;
    r.no_acts();
    r.probes.logging = true;
    QuillMarch& show = r.start();
    r.probes.log.left = 1;
    r.frame();
    EXPECT_EQ(show.effects().rings().size(), 1u);
    // One click gives a ring, 18 particles, one word and a ground flash of 0.88.
    EXPECT_EQ(show.effects().particles.ps.size(), 18u);
    EXPECT_EQ(show.effects().texts().size(), 1u);
    EXPECT_DOUBLE_EQ(show.effects().ground_flash(), 0.88);
    EXPECT_EQ(show.progress().stats().total_clicks, 1);

    for (int i = 0; i < 4; ++i) {
        r.probes.log.left = 1;
        r.frame();
    }
    // Five clicks give five rings but only four words, since no word is added while four texts are
    // rising.
    EXPECT_EQ(show.effects().texts().size(), 4u);
    EXPECT_EQ(show.effects().rings().size(), 5u);
}

TEST(Clicks, TheActNearestTheCursorGetsTheStrongNudge) {
    ShowRig r;
    r.probes.logging = true;
    QuillMarch& show = r.start();
    const auto& acts = show.stage().on_stage();
    ASSERT_GE(acts.size(), 3u);
    // The fourth act on stage is expected to be the strong flea.
    const auto* strong = dynamic_cast<const StrongFleaAct*>(acts[3]->act.get());
    ASSERT_NE(strong, nullptr);
    // Puts the cursor on the flea's centre, making it the act nearest the click.
    r.probes.cursor = {static_cast<int>(strong->center_x()), 900};
    r.probes.log.left = 1;
    r.frame();
    EXPECT_GT(strong->pump, 4);  // a click nearby pumps harder than the general nudge
}

TEST(Easter, WaveGivesEveryActABubbleAndRainbowLasts) {
    ShowRig r;
    QuillMarch& show = r.start();
    r.type("hello");
    // Typing "hello" gives every act on stage its own "Hi!" bubble, keyed by name.
    EXPECT_EQ(show.ambient().speech_bubbles().size(), show.stage().on_stage().size());
    for (const auto& [name, bubble] : show.ambient().speech_bubbles())
        EXPECT_EQ(bubble.text, "Hi!");
    r.type("magic");
    // Typing "magic" starts a rainbow timer of more than 2.5 s.
    EXPECT_GT(show.effects().rainbow_timer(), 2.5);
}

}  // namespace
}  // namespace qm
