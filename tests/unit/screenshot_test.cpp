// The screenshot hotkey: the files it names, the flash and its lock-out, and where it does nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>

#include "show/screenshot.h"
#include "show_rig.h"

namespace qm {
namespace {

using test::ScopedEnv;
using test::ShowRig;

// Looks for a white rectangle with 50% stipple covering the whole strip, from 0,0 to the circus
// width and strip height; that rectangle is the flash.
bool flash_drawn(const QuillMarch& show) {
    const std::vector<double> whole{0, 0, double(show.layout().circus_width()),
                                    double(show.layout().strip_height())};
    for (const Item& it : show.canvas().items())
        if (it.kind == ItemKind::Rectangle && it.fill == parse_color("#FFFFFF") &&
            it.stipple == Stipple::Gray50 && it.coords == whole)
            return true;
    return false;
}

// Holds Ctrl+Shift+G for `frames` frames; the frames in which a screenshot was taken (its lock-out
// began) and those that showed the flash.
struct Held {
    std::vector<int> shots;
    int flashed = 0;
};
// A rise in screenshot_flash from one frame to the next marks a new shot. After the loop the keys
// are released and one more frame runs, so the chord is up before the caller checks anything.
Held hold_hotkey(ShowRig& rig, int frames) {
    Held held;
    rig.probes.down = {vk::CONTROL, vk::SHIFT, vk::key_G};
    double before = 0;
    for (int i = 0; i < frames; ++i) {
        rig.frame();
        const double flash = rig.show->effects().screenshot_flash();
        if (flash > before) held.shots.push_back(i);
        before = flash;
        if (flash_drawn(*rig.show)) ++held.flashed;
    }
    rig.probes.down.clear();
    rig.frame();
    return held;
}

// Date and time fields are zero-padded, the year to four digits, so year 999 becomes 0999. A shot
// taken in the show uses the rig's clock and writes both a .ps and a .png file into the desktop
// folder.
TEST(Screenshot, FileNamesFollowTheLocalClock) {
    EXPECT_EQ(screenshot_file_name({2026, 3, 14, 9, 30, 15}, ".ps"),
              "quillmarch-20260314-093015.ps");
    EXPECT_EQ(screenshot_file_name({999, 1, 2, 3, 4, 5}, ".png"), "quillmarch-09990102-030405.png");

    ShowRig rig;
    rig.host.desktop = rig.home.path / "Desktop";
    std::filesystem::create_directories(rig.host.desktop);
    QuillMarch& show = rig.start();
    rig.frame();
    ASSERT_TRUE(show.take_screenshot());
    ASSERT_EQ(rig.host.shots.size(), 1u);
    EXPECT_EQ(rig.host.shots[0].ps, rig.host.desktop / "quillmarch-20261216-143015.ps");
    EXPECT_EQ(rig.host.shots[0].png, rig.host.desktop / "quillmarch-20261216-143015.png");
    EXPECT_GT(rig.host.shots[0].items, 0u);  // the strip as last drawn, not an empty canvas
}

TEST(Screenshot, WhileTheStripIsHiddenShowsTheShowAsItIsNow) {
    ShowRig rig;
    rig.host.desktop = rig.home.path / "Desktop";
    std::filesystem::create_directories(rig.host.desktop);
    QuillMarch& show = rig.start();
    rig.frame();
    // After hiding, 30 frames pass. The shot renders the show's current state, not the last
    // visible canvas, so the items differ.
    show.toggle_visibility();
    const auto items = show.canvas().items();
    const std::vector<Item> last_shown(items.begin(), items.end());
    rig.frames(30);
    ASSERT_TRUE(show.take_screenshot());
    EXPECT_FALSE(std::ranges::equal(show.canvas().items(), last_shown));
}

// Runs once with polling probes and once with logging probes. Held for 89 frames, just under 3 s,
// the shots come at frames 0, about 30 and about 60. Each flash lasts 0.5 s, about 15 frames. The
// message size is 12 scaled by the rig's 1.5.
TEST(Screenshot, SavedFlashesHalfASecondAndRepeatsEverySecondWhileHeld) {
    for (const bool logging : {false, true}) {  // probes that poll, and probes that log presses
        ShowRig rig;
        rig.host.desktop = rig.home.path / "Desktop";
        std::filesystem::create_directories(rig.host.desktop);
        rig.probes.logging = logging;
        QuillMarch& show = rig.start(1.5);
        rig.frame();
        // Marks G in the press log, as a logging probe would record a press.
        rig.probes.log.keys[vk::key_G] = 1;
        const Held held = hold_hotkey(rig, 89);
        ASSERT_EQ(held.shots.size(), 3u) << logging;
        EXPECT_EQ(held.shots[0], 0);
        EXPECT_NEAR(held.shots[1], 30, 1);
        EXPECT_NEAR(held.shots[2], 60, 2);
        EXPECT_EQ(rig.host.shots.size(), 3u);
        EXPECT_NEAR(held.flashed, 3 * 15, 3);  // 0.5 s of flash after each
        const FloatingText& said = show.effects().texts().back();
        EXPECT_EQ(said.text, "Screenshot saved!");
        EXPECT_EQ(said.color, "#44FF88");
        EXPECT_EQ(said.size, 18);  // 12 x 1.5
        EXPECT_EQ(said.x, 960);
    }
}

// A failed shot draws no flash but still locks out for 0.5 s. So 44 frames, about 1.47 s, give
// attempts at 0, 0.5 and 1 s.
TEST(Screenshot, AFailureShowsNoFlashButRestsHalfASecond) {
    struct Case {
        const char* what;
        bool make_folder;
        bool write_ok;
    };
    for (const Case c :
         {Case{"no desktop folder", false, true}, Case{"write fails", true, false}}) {
        ShowRig rig;
        rig.host.desktop = rig.home.path / "Desktop";
        if (c.make_folder) std::filesystem::create_directories(rig.host.desktop);
        rig.host.shot_ok = c.write_ok;
        QuillMarch& show = rig.start();
        rig.frame();
        const Held held = hold_hotkey(rig, 44);
        EXPECT_EQ(held.shots.size(), 3u) << c.what;  // at 0, 0.5 and 1 s
        EXPECT_EQ(held.flashed, 0) << c.what;
        const FloatingText& said = show.effects().texts().back();
        EXPECT_EQ(said.text, "Screenshot failed");
        EXPECT_EQ(said.color, "#FF4444");
        EXPECT_EQ(said.size, 10);
        // Nothing is made in place of a missing folder.
        EXPECT_EQ(std::filesystem::exists(rig.host.desktop), c.make_folder) << c.what;
        // With no folder, nothing reaches the host writer; with a failing write, all three
        // attempts reach it.
        EXPECT_EQ(rig.host.shots.size(), c.make_folder ? 3u : 0u) << c.what;
    }
}

// A shot needs Control, Shift and G down together, whatever order they were pressed in. No shot is
// taken while QUILLMARCH_DETERMINISTIC_MODE is on.
TEST(Screenshot, OnlyTheWholeChordOutsideDemoModeTakesOne) {
    struct Case {
        const char* what;
        std::set<int> first, then;
        const char* demo;
        std::size_t shots;
    };
    const Case cases[] = {
        {"the chord", {vk::CONTROL, vk::SHIFT, vk::key_G}, {}, "off", 1},
        {"G first, then the modifiers", {vk::key_G}, {vk::CONTROL, vk::SHIFT, vk::key_G}, "off", 1},
        {"no G", {vk::CONTROL, vk::SHIFT}, {}, "off", 0},
        {"no Shift", {vk::CONTROL, vk::key_G}, {}, "off", 0},
        {"no Control", {vk::SHIFT, vk::key_G}, {}, "off", 0},
        {"Control, Shift and Q", {vk::CONTROL, vk::SHIFT, vk::key_Q}, {}, "off", 0},
        {"demo mode", {vk::CONTROL, vk::SHIFT, vk::key_G}, {}, "on", 0},
    };
    for (const Case& c : cases) {
        // The variable is set before the rig starts, so start-up already sees the demo mode of
        // this case.
        ScopedEnv demo("QUILLMARCH_DETERMINISTIC_MODE", c.demo);
        ShowRig rig;
        rig.host.desktop = rig.home.path / "Desktop";
        std::filesystem::create_directories(rig.host.desktop);
        rig.start();
        rig.frame();
        rig.probes.down = c.first;
        rig.frames(3);
        if (!c.then.empty()) rig.probes.down = c.then;
        rig.frames(3);
        EXPECT_EQ(rig.host.shots.size(), c.shots) << c.what;
    }
}

}  // namespace
}  // namespace qm
