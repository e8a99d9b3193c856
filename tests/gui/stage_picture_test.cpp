// The whole strip mid-show with the acts on stage, painted as the strip paints it and written out
// as pictures to look at: the five acts of the default roster, and the two that wait off stage.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "base/rng.h"
#include "desktop/canvas_renderer.h"
#include "gui/picture.h"
#include "show/colony.h"
#include "show/quillmarch.h"
#include "unit/fakes.h"

namespace qm {
namespace {

struct LiveShow {
    QTemporaryDir home;
    test::FakeProbes probes;
    test::FakeClock clock;
    test::FakeHost host;
    std::unique_ptr<QuillMarch> show;

    LiveShow() {
        const QByteArray old_home = qgetenv("HOME");
        qputenv("HOME", home.path().toUtf8());
        rng().seed(424242);
        show = std::make_unique<QuillMarch>(ShowEnvironment{probes, clock, host, 1.0});
        qputenv("HOME", old_home);
    }
    // Some seconds of a lively show: the energy held at a level, the acts well into their acts.
    void run(double seconds, double level) {
        for (int i = 0; i < static_cast<int>(seconds * 30); ++i) {
            show->energy->val = show->energy->_smooth = level * show->energy->max_v;
            clock.t += 1.0 / 30;
            show->_tick();
        }
    }
    // Writes the strip over a plain desktop colour and returns the strip alone.
    QImage picture(const char* file) const {
        const QImage strip = test::paint_strip(show->cv);
        test::save_picture(test::over_desktop(strip), file);
        return strip;
    }
};

bool has_text(const Canvas& cv, std::string_view text) {
    for (const Item& it : cv.items())
        if (it.kind == ItemKind::Text && it.text == text) return true;
    return false;
}

TEST(StagePicture, FiveActsOfTheDefaultRoster) {
    LiveShow live;
    QuillMarch& show = *live.show;
    ASSERT_EQ(show.acts.size(), 5u);
    live.run(4.0, 0.65);
    show._speech_bubbles["trapeze"] = {"Catch me!", 1.5};
    show.auds[1].show_signs("BRAVO!");
    live.run(1.0 / 30, 0.65);
    for (const Act* act : show.acts)
        EXPECT_TRUE(has_text(show.cv, colony_entry(act->name())->name)) << act->name();
    EXPECT_TRUE(has_text(show.cv, "Catch me!"));
    const QImage strip = live.picture("stage_five_acts.png");
    // The margins beyond the wind-up keys stay clear above the ground.
    EXPECT_EQ(qAlpha(strip.pixel(5, 60)), 0);
    EXPECT_EQ(qAlpha(strip.pixel(1915, 60)), 0);
}

TEST(StagePicture, TheTwoActsThatWaitOffStage) {
    LiveShow live;
    QuillMarch& show = *live.show;
    ASSERT_EQ(show._inactive_act_names, (std::vector<std::string>{"juggling", "firebreather"}));
    // Only these two on stage, each with half the strip.
    show._inactive_act_names = show._active_act_names;
    show._active_act_names = {"juggling", "firebreather"};
    show._layout_acts();
    show._create_audiences();
    live.run(4.0, 0.8);
    ASSERT_EQ(show.acts.size(), 2u);
    EXPECT_EQ(show.acts[1]->x, 960);
    EXPECT_TRUE(has_text(show.cv, "Fizz"));
    EXPECT_TRUE(has_text(show.cv, "Blaze"));
    live.picture("stage_two_acts.png");
}

}  // namespace
}  // namespace qm
