// The controls on the strip and what dragging and resizing with them does.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/numeric.h"
#include "show/chrome.h"
#include "show_rig.h"
#include "spy_act.h"

namespace qm {
namespace {

using test::ShowRig;

TEST(Controls, ButtonsInTheTopRightCornerAndTheHandleOnTheLeftAtEveryScale) {
    struct Case {
        double scale;
        int side, handle_w, handle_h;
    };
    for (const Case c : {Case{1.0, 22, 8, 40}, Case{1.25, 28, 10, 50}, Case{1.4, 31, 11, 56},
                         Case{1.8, 40, 14, 72}}) {
        StripLayout layout(c.scale, 80);
        Settings s;
        s.circus_width = 1000;
        s.pos_x = 300;
        layout.place(s, {0, 0, 1920, 1080});
        const int b = c.side, top = layout.screen_y() + round_int(4 * c.scale);
        EXPECT_EQ(button_side(c.scale), b);
        EXPECT_EQ(control_rect(Control::Close, layout), (Rect{1300 - b - 6, top, b, b})) << c.scale;
        EXPECT_EQ(control_rect(Control::Settings, layout), (Rect{1300 - 2 * b - 10, top, b, b}));
        EXPECT_EQ(control_rect(Control::Drag, layout), (Rect{1300 - 3 * b - 14, top, b, b}));
        EXPECT_EQ(control_rect(Control::Magnifier, layout), (Rect{1300 - 4 * b - 18, top, b, b}));
        const Rect handle = control_rect(Control::Resize, layout);
        EXPECT_EQ(handle, (Rect{300, layout.screen_y() + (layout.strip_height() - c.handle_h) / 2,
                                c.handle_w, c.handle_h}))
            << c.scale;
    }
    EXPECT_EQ(control_look(Control::Close).background, "#8B0000");
    EXPECT_EQ(control_look(Control::Close).hover, "#CC3333");
    EXPECT_EQ(control_look(Control::Drag).cursor, "fleur");
    EXPECT_EQ(control_look(Control::Magnifier).font, "sm");
}

TEST(Drag, TheStripFollowsThePointerAndSnapsToTheNearerEdgeOnRelease) {
    struct Case {
        int dy;      // pointer's way up (negative) or down
        int want_y;  // after the release
        const char* edge;
    };
    // The strip at 850 with its centre at 925; half the screen is 540. Moving up by 385 puts the
    // centre at exactly 540: the bottom; one pixel more: the top.
    for (const Case c : {Case{-385, 850, "bottom"}, Case{-386, 0, "top"}}) {
        ShowRig r;
        r.home.write_settings(R"({"circusWidth": 1000, "posX": 500})");
        QuillMarch& show = r.start();
        show.begin_drag(1000, 900);
        show.drag_to(1100, 900 + c.dy / 2);
        EXPECT_EQ(r.host.placed[0], 600);  // the strip and its controls follow every motion
        show.drag_to(1100, 900 + c.dy);
        EXPECT_EQ(show.layout().y_pos(), 850 + c.dy);
        show.end_drag();
        EXPECT_EQ(show.layout().y_pos(), c.want_y) << c.dy;
        EXPECT_EQ(show.layout().edge(), c.edge);
        const Settings stored = r.store.read();
        EXPECT_EQ(*stored.edge, c.edge);
        EXPECT_EQ(*stored.pos_x, 600);
    }
}

TEST(Drag, StopsAtTheScreensLeftAndRightEdges) {
    ShowRig r;
    r.home.write_settings(R"({"circusWidth": 1000, "posX": 500})");
    QuillMarch& show = r.start();
    show.begin_drag(1000, 900);
    show.drag_to(5000, 900);
    EXPECT_EQ(show.layout().x_offset(), 920);
    show.drag_to(-5000, 900);
    EXPECT_EQ(show.layout().x_offset(), 0);
    show.end_drag();
    EXPECT_EQ(*r.store.read().pos_x, 0);
}

TEST(Resize, TheLeastWidthFollowsTheActsOnStageAndTheStripStaysCentred) {
    struct Case {
        const char* settings;
        int least;
    };
    for (const Case c :
         {Case{R"({"visibleActCount": 5})", 800}, Case{R"({"visibleActCount": 6})", 880},
          Case{R"({"visibleActCount": 7})", 1000}}) {
        ShowRig r;
        test::SpyCast cast;
        r.acts = cast.factory();
        r.home.write_settings(c.settings);
        QuillMarch& show = r.start();
        EXPECT_EQ(show.min_strip_width(), c.least) << c.settings;
        show.begin_resize(10);
        show.resize_to(2000);  // far to the right: as narrow as allowed
        EXPECT_EQ(show.layout().circus_width(), c.least);
        EXPECT_EQ(show.layout().x_offset(), (1920 - c.least) / 2);
        show.end_resize();
        EXPECT_EQ(show.stage().right_key().x, c.least - 45);
        const double before = cast["tightrope"].w;
        show.begin_resize(10);
        show.resize_to(10 - 5000);  // far to the left: no wider than the screen
        EXPECT_EQ(show.layout().circus_width(), 1920);
        EXPECT_EQ(cast["tightrope"].w, before);  // the acts keep their places while it moves
        show.end_resize();
        EXPECT_GT(cast["tightrope"].w, before);  // and are laid out again on release
        EXPECT_EQ(show.stage().right_key().x, 1920 - 45);
    }
    ShowRig r;
    r.home.write_settings(R"({"circusWidth": 1000, "posX": 17})");
    QuillMarch& show = r.start();
    show.begin_resize(500);
    show.resize_to(400);
    show.end_resize();
    EXPECT_EQ(show.layout().circus_width(), 1200);
    EXPECT_EQ(show.layout().x_offset(), 360);
}

TEST(Visibility, HidesAndShowsTheStripAndItsControlsOnly) {
    ShowRig r;
    QuillMarch& show = r.start();
    show.toggle_visibility();
    EXPECT_FALSE(r.host.visible);
    EXPECT_FALSE(show.visible());
    EXPECT_EQ(show.tray_menu()[1].label, "Show");
    const auto items = show.canvas().items();
    const std::vector<Item> last_shown(items.begin(), items.end());
    r.frames(3);  // the show goes on while hidden, but nothing is composed for it
    EXPECT_NEAR(show.progress().stats().time_active, 0.1, 1e-9);
    EXPECT_TRUE(std::ranges::equal(show.canvas().items(), last_shown));
    show.toggle_visibility();
    EXPECT_TRUE(r.host.visible);
}

}  // namespace
}  // namespace qm
