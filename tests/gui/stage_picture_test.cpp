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
#include "unit/show_inspector.h"
#include "unit/show_rig.h"

namespace qm {
namespace {

struct LiveShow {
    test::ShowRig rig;
    QuillMarch* show = nullptr;

    explicit LiveShow(ActFactory acts = {}) {
        rig.acts = std::move(acts);
        show = &rig.start();
        ShowInspector(*show).rng().seed(424242);
    }
    // Some seconds of a lively show: the energy held at a level, the acts well into their acts.
    void run(double seconds, double level) {
        for (int i = 0; i < static_cast<int>(seconds * 30); ++i) {
            show->energy().val = show->energy().smooth = level * show->energy().max_v;
            rig.frame();
        }
    }
    // Writes the strip over a plain desktop colour and returns the strip alone.
    QImage picture(const char* file) const {
        const QImage strip = test::paint_strip(show->canvas());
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
    ASSERT_EQ(show.stage().on_stage().size(), 5u);
    live.run(4.0, 0.65);
    ShowInspector s(show);
    s.ambient().say("trapeze", "Catch me!", 1.5);
    s.stage().audiences_cheer(s.rng(), "BRAVO!");
    live.run(1.0 / 30, 0.65);
    for (const Stage::Performer* p : show.stage().on_stage())
        EXPECT_TRUE(has_text(show.canvas(), colony_entry(p->name)->name)) << p->name;
    EXPECT_TRUE(has_text(show.canvas(), "Catch me!"));
    const QImage strip = live.picture("stage_five_acts.png");
    // The margins beyond the wind-up keys stay clear above the ground.
    EXPECT_EQ(qAlpha(strip.pixel(5, 60)), 0);
    EXPECT_EQ(qAlpha(strip.pixel(1915, 60)), 0);
}

TEST(StagePicture, TheTwoActsThatWaitOffStage) {
    // Only these two can be built: they take the stage, each with half the strip.
    LiveShow live([](std::string_view name, double x, double y, double w, Rng& rng) {
        return name == "juggling" || name == "firebreather" ? make_act(name, x, y, w, rng)
                                                            : nullptr;
    });
    QuillMarch& show = *live.show;
    live.run(4.0, 0.8);
    ASSERT_EQ(show.stage().on_stage().size(), 2u);
    EXPECT_EQ(show.stage().on_stage()[1]->act->x, 960);
    EXPECT_TRUE(has_text(show.canvas(), "Fizz"));
    EXPECT_TRUE(has_text(show.canvas(), "Blaze"));
    live.picture("stage_two_acts.png");
}

}  // namespace
}  // namespace qm
