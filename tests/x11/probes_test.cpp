// Global input read on the program's own connection, driven by xdotool through XTest as a remote
// desktop would drive it: such a server sends raw key and button events but no raw motion, so the
// pointer is found by asking, and less often once it rests.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "input/probes.h"
#include "platform/platform.h"

namespace qm {
namespace {

void xdotool(const std::string& args) {
    ASSERT_EQ(std::system(("xdotool " + args + " >/dev/null 2>&1").c_str()), 0) << args;
}

// What the event loop does when the connection turns readable, then a frame's question.
template <class Ask>
auto frame(InputProbes& probes, Ask ask) {
    QThread::msleep(33);
    probes.events_ready();
    return ask();
}

TEST(Probes, HeldKeysAreDownAndReleasedOnesUpWithoutAskingEveryFrame) {
    xdotool("keyup shift keyup ctrl");
    auto probes = platform::make_probes();
    ASSERT_EQ(probes->description(), "xinput2");
    const auto shift = [&] { return probes->is_key_down(vk::SHIFT); };
    EXPECT_FALSE(frame(*probes, shift));
    xdotool("keydown shift");
    EXPECT_TRUE(frame(*probes, shift));
    EXPECT_FALSE(frame(*probes, [&] { return probes->is_key_down(vk::CONTROL); }));
    xdotool("keyup shift");
    EXPECT_FALSE(frame(*probes, shift));
}

// In a fresh process, whose connection never heard of the press.
TEST(Probes, AKeyAlreadyDownAtStartIsDown) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    xdotool("keydown ctrl");
    EXPECT_EXIT(
        {
            auto probes = platform::make_probes();
            std::exit(frame(*probes, [&] { return probes->is_key_down(vk::CONTROL); }) ? 3 : 4);
        },
        ::testing::ExitedWithCode(3), "");
    xdotool("keyup ctrl");
}

TEST(Probes, APointerThatRestedIsSeenToMoveWithinAFewFrames) {
    xdotool("mousemove 40 30");
    auto probes = platform::make_probes();
    const auto pos = [&] { return probes->get_cursor_pos(); };
    EXPECT_EQ(frame(*probes, pos), std::make_pair(40, 30));
    for (int i = 0; i < 40; ++i)
        frame(*probes, pos);  // more than a second at rest
    xdotool("mousemove 300 200");
    int frames = 0;
    while (frame(*probes, pos) != std::make_pair(300, 200) && frames < 30)
        ++frames;
    // A resting pointer is asked for every 100 ms: three frames, and one for xdotool's own delay.
    EXPECT_LE(frames, 4);
    // While it moves, every frame sees where it is.
    for (int x = 310; x <= 350; x += 10) {
        xdotool("mousemove " + std::to_string(x) + " 200");
        EXPECT_EQ(frame(*probes, pos), std::make_pair(x, 200));
    }
}

TEST(Probes, ClicksArriveAsPressesEvenWhileThePointerRests) {
    auto probes = platform::make_probes();
    PressLog log;
    frame(*probes, [&] { return probes->take_presses(log); });
    xdotool("click 1 click 3 click 1");
    frame(*probes, [&] { return probes->take_presses(log); });
    EXPECT_EQ(log.left, 2);
    EXPECT_EQ(log.right, 1);
}

}  // namespace
}  // namespace qm
