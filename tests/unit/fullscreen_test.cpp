// Hiding during full-screen windows: which active window covers the strip's screen, and how that
// hiding lives beside the user's own Hide.
#include <gtest/gtest.h>

#include "show/fullscreen.h"
#include "show_rig.h"

namespace qm {
namespace {

using test::ShowRig;

TEST(Fullscreen, WhichActiveWindowCoversTheScreen) {
    const Rect right{1920, 0, 1280, 1024};  // a second screen right of the first
    struct Case {
        ActiveWindow window;
        bool covers;
        const char* what;
    };
    const Case cases[] = {
        {{}, false, "no active window"},
        {{true, {1920, 0, 1280, 1024}, true}, true, "full screen on the strip's screen"},
        {{true, {0, 0, 1920, 1080}, true}, false, "full screen on the other screen"},
        {{true, {1900, 0, 1280, 1024}, true}, true, "full screen, its centre on this screen"},
        {{true, {1920, 0, 1280, 1024}, false}, true, "covering the whole screen unflagged"},
        {{true, {1900, -30, 1400, 1100}, false}, true, "covering it with room to spare"},
        {{true, {1920, 0, 1280, 994}, false}, false, "maximised beside a panel"},
        {{true, {2000, 100, 400, 300}, false}, false, "an ordinary window"},
        {{false, {1920, 0, 1280, 1024}, true}, false, "the desktop or our own window"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(covers_screen(c.window, right), c.covers) << c.what;
}

TEST(Fullscreen, HidesTheStripApartFromTheUsersOwnHide) {
    ShowRig r;
    QuillMarch& show = r.start();
    const ActiveWindow film{true, {0, 0, 1920, 1080}, true};
    show.active_window_changed(film);
    EXPECT_FALSE(r.host.visible);
    EXPECT_FALSE(show.shown());
    EXPECT_TRUE(show.visible());  // the tray still offers "Hide"
    show.active_window_changed({});
    EXPECT_TRUE(r.host.visible);

    // Hidden by the user, the strip stays hidden after the film; shown by the user during the
    // film, it appears once the film ends.
    show.toggle_visibility();
    show.active_window_changed(film);
    show.active_window_changed({});
    EXPECT_FALSE(r.host.visible);
    show.active_window_changed(film);
    show.toggle_visibility();
    EXPECT_FALSE(r.host.visible);
    show.active_window_changed({});
    EXPECT_TRUE(r.host.visible);
}

TEST(Fullscreen, FollowsTheSettingAndTheStripsScreen) {
    ShowRig r;
    r.home.write_settings(R"({"hideInFullscreen": false, "monitorIndex": 2})");
    r.host.screen_list = {Screen{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true},
                          Screen{{1920, 0, 1280, 1024}, {1920, 0, 1280, 1024}, false}};
    QuillMarch& show = r.start();
    const ActiveWindow left_film{true, {0, 0, 1920, 1080}, true};
    const ActiveWindow right_film{true, {1920, 0, 1280, 1024}, true};
    show.active_window_changed(right_film);
    EXPECT_TRUE(r.host.visible);  // the user keeps the strip up

    SettingsForm form = show.settings_form();
    form.hide_in_fullscreen = true;
    show.apply_settings_form(form);
    EXPECT_FALSE(r.host.visible);  // saving applies it at once
    EXPECT_EQ(r.store.read_map().value("hideInFullscreen", false), true);
    show.active_window_changed(left_film);
    EXPECT_TRUE(r.host.visible);  // a film on the other screen leaves the strip alone
}

}  // namespace
}  // namespace qm
