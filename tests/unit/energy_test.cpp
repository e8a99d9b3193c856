/*
 * Drives Energy through fake or fallback probes one poll at a time and checks what each poll
 * reports. A held key counts once and yields one lowercase letter, while Shift counts as nothing.
 * A key adds 5 and a click 15, with at most one click flag per frame, and mouse movement adds
 * energy only from 6 px. Energy decays by 5 per second, is clamped at 100 and is smoothed halfway
 * per 0.1 s poll. With logging on, presses come from the event log instead of the key-down state.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "fakes.h"
#include "input/energy.h"

namespace qm {
namespace {

using test::FakeProbes;

// One frame at 30 fps; the decay per frame is 5 × kDt ≈ 0.1667.
constexpr double kDt = 1.0 / 30.0;

// Ten polls of a held 'A' count one key and give the letter "a".
TEST(Energy, HeldKeyCountsOnceAndGivesOneLetter) {
    FakeProbes p;
    Energy en(p);
    p.down = {'A'};
    int keys = 0;
    std::string letters;
    for (int i = 0; i < 10; ++i) {
        en.poll(kDt);
        keys += en.new_keys;
        letters += en.new_key_chars;
    }
    EXPECT_EQ(keys, 1);
    EXPECT_EQ(letters, "a");
}

TEST(Energy, TwoKeysInOneFrame) {
    FakeProbes p;
    Energy en(p);
    p.down = {'A', 'S'};
    en.poll(kDt);
    EXPECT_EQ(en.new_keys, 2);
    // Two keys at 5 each give 10, less one frame of decay: 10 − 0.1667 ≈ 9.833.
    EXPECT_DOUBLE_EQ(en.val, 10.0 - 5.0 * kDt);
    std::string chars = en.new_key_chars;
    std::sort(chars.begin(), chars.end());
    EXPECT_EQ(chars, "as");
}

TEST(Energy, DigitsAndControlKeysCountWithoutLetters) {
    FakeProbes p;
    Energy en(p);
    p.down = {'7', vk::SPACE, vk::RETURN, vk::BACK, vk::TAB, vk::SHIFT};
    en.poll(kDt);
    // Digit, Space, Return, Backspace and Tab count as keys but add no letters.
    EXPECT_EQ(en.new_keys, 5);  // Shift is not one of the counted keys
    EXPECT_EQ(en.new_key_chars, "");
}

TEST(Energy, MouseMovementBelowSixPixelsAddsNothing) {
    FakeProbes p;
    Energy five(p);
    p.cursor = {3, 4};
    // A move of (3, 4) is 5 px, so mouse_speed reads 5 and no energy is added.
    five.poll(kDt);
    EXPECT_DOUBLE_EQ(five.mouse_speed, 5.0);
    EXPECT_DOUBLE_EQ(five.val, 0.0);

    // Reset before constructing `six`, so its first poll measures the move from (0, 0).
    p.cursor = {0, 0};
    Energy six(p);
    p.cursor = {6, 0};
    six.poll(kDt);
    // A 6 px move adds 0.9, less the frame's decay: about 0.733.
    EXPECT_DOUBLE_EQ(six.val, 0.9 * kDt * 30 - 5.0 * kDt);
    EXPECT_EQ(six.mouse_x, 6);
}

// The click takes 100 to 115, the decay takes it to about 114.83, and the clamp brings it to 100.
// On the next poll the button is still down, so there is no new click and only the decay applies.
TEST(Energy, ClampsAtTheTopAndDecaysNext) {
    FakeProbes p;
    Energy en(p);
    en.val = 100.0;
    p.down = {vk::LBUTTON};
    en.poll(kDt);
    EXPECT_DOUBLE_EQ(en.val, 100.0);  // 115 less the decay, clamped
    EXPECT_TRUE(en.clicked);
    en.poll(kDt);
    EXPECT_FALSE(en.clicked);  // still held
    EXPECT_DOUBLE_EQ(en.val, 100.0 - 5.0 * kDt);
}

// Each button adds 15, so both give 30, yet `clicked` is a single flag.
TEST(Energy, BothButtonsInOneFrameAddThirtyAndClickOnce) {
    FakeProbes p;
    Energy en(p);
    p.down = {vk::LBUTTON, vk::RBUTTON};
    en.poll(kDt);
    EXPECT_TRUE(en.clicked);
    EXPECT_DOUBLE_EQ(en.val, 30.0 - 5.0 * kDt);
}

// One 0.1 s poll leaves val at 99.5, and smooth moves halfway from 0 toward it. Two hundred polls
// of 0.1 s make 20 s, which at 5 per second drains the full 100.
TEST(Energy, SmoothingAndTwentySecondsToEmpty) {
    FakeProbes p;
    Energy en(p);
    en.val = 100.0;
    en.poll(0.1);
    EXPECT_DOUBLE_EQ(en.smooth, (100.0 - 0.5) * 0.5);
    for (int i = 0; i < 199; ++i)
        en.poll(0.1);
    EXPECT_NEAR(en.val, 0.0, 1e-9);
    EXPECT_GE(en.e(), 0.0);
    EXPECT_LE(en.e(), 1.0);
}

// With logging on, the logged press counts decide: 'L' twice and 'O' once make 3 keys and the
// letters "llo", while Shift adds nothing.
TEST(Energy, LoggedPressesCountEveryTapEvenBetweenFrames) {
    FakeProbes p;
    p.logging = true;
    Energy en(p);
    // "ll" typed within one frame: both presses count although neither key is down now.
    p.log.keys['L'] = 2;
    p.log.keys['O'] = 1;
    p.log.keys[vk::SHIFT] = 1;
    en.poll(kDt);
    EXPECT_EQ(en.new_keys, 3);
    std::string chars = en.new_key_chars;
    std::sort(chars.begin(), chars.end());
    EXPECT_EQ(chars, "llo");
    // A key still held with no new press event counts nothing more.
    p.down = {'O'};
    en.poll(kDt);
    EXPECT_EQ(en.new_keys, 0);
}

// Logged left and right presses both count and give one click. The next poll, with no new events,
// reports no click.
TEST(Energy, LoggedButtonPressesClick) {
    FakeProbes p;
    p.logging = true;
    Energy en(p);
    p.log.left = 1;
    p.log.right = 1;
    en.poll(kDt);
    EXPECT_TRUE(en.clicked);
    EXPECT_DOUBLE_EQ(en.val, 30.0 - 5.0 * kDt);
    en.poll(kDt);
    EXPECT_FALSE(en.clicked);
}

// FallbackProbes report no global input, so after five polls speed and energy stay at zero.
TEST(Energy, FallbackProbesSeeNothing) {
    FallbackProbes p;
    Energy en(p);
    for (int i = 0; i < 5; ++i)
        en.poll(kDt);
    EXPECT_EQ(en.mouse_speed, 0.0);
    EXPECT_EQ(en.e(), 0.0);
    EXPECT_FALSE(p.has_global_input());
}

}  // namespace
}  // namespace qm
