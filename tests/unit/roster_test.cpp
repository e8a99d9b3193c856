#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "base/rng.h"
#include "show/colony.h"
#include "show/roster.h"
#include "show_rig.h"
#include "spy_act.h"

namespace qm {
namespace {

using test::cast_spies;
using test::ShowRig;
using test::spy;
using Names = std::vector<std::string>;

const Names kAll(ALL_ACT_NAMES.begin(), ALL_ACT_NAMES.end());

Names on_stage(const QuillMarch& show) {
    Names names;
    for (const Act* act : show.acts)
        names.emplace_back(act->name());
    return names;
}

// A show whose acts are spies, built from the given settings file.
struct Roster : ShowRig {
    QuillMarch& begin(const std::string& settings = "{}") {
        home.write_settings(settings);
        rng().seed(42);
        start();
        cast_spies(*show);
        return *show;
    }
    // Frames until a rotation swaps two acts (the end of its "out" half); false if none came.
    bool until_swap(int max_frames = 5000) {
        for (int i = 0; i < max_frames; ++i) {
            const bool leaving = show->_transition_phase == "out";
            frame();
            if (leaving && show->_transition_phase == "in") return true;
        }
        return false;
    }
};

TEST(Roster, SlotsShareTheStripBetweenMarginsAndTheCannonGetsFiftyMore) {
    struct Case {
        const char* settings;
        Names names;
        std::vector<double> widths;
    };
    const Case cases[] = {
        {"{}",
         {"tightrope", "trapeze", "cannon", "strongflea", "unicycle"},
         {342, 342, 392, 342, 342}},
        {R"({"enabledActs": ["firebreather", "trapeze", "strongflea", "unicycle", "juggling"]})",
         {"firebreather", "trapeze", "strongflea", "unicycle", "juggling"},
         {352, 352, 352, 352, 352}},
        {R"({"enabledActs": ["trapeze", "cannon", "tightrope"], "visibleActCount": 3})",
         {"trapeze", "cannon", "tightrope"},
         {570, 620, 570}},
    };
    for (const Case& c : cases) {
        ShowRig r;  // the real acts
        r.home.write_settings(c.settings);
        QuillMarch& show = r.start();
        ASSERT_EQ(on_stage(show), c.names) << c.settings;
        double x = 80;
        for (std::size_t i = 0; i < show.acts.size(); ++i) {
            EXPECT_DOUBLE_EQ(show.acts[i]->x, x) << c.settings << " " << i;
            EXPECT_DOUBLE_EQ(show.acts[i]->w, c.widths[i]) << c.settings << " " << i;
            EXPECT_EQ(show.acts[i]->y, show.gy);
            x += show.acts[i]->w;
        }
        EXPECT_DOUBLE_EQ(x, 1840);  // edge to edge, up to the right margin
    }
    // A cannon alone on stage has nobody to take the extra room from.
    const Names cannon{"cannon"};
    EXPECT_EQ(act_slot_widths(1920, cannon), std::vector<double>{1760});
}

TEST(Roster, SettingsChooseTheActsTheCountAndTheInterval) {
    struct Case {
        const char* settings;
        Names enabled;
        std::size_t visible;
        double interval;
    };
    const Names five{"tightrope", "trapeze", "cannon", "juggling", "firebreather"};
    const Case cases[] = {
        {"{}", kAll, 5, 180},
        // Two acts and a stranger are too few: all seven perform.
        {R"({"enabledActs": ["cannon", "trapeze", "lion"]})", kAll, 5, 180},
        {R"({"enabledActs": ["cannon", "cannon", "trapeze", "trapeze", "juggling"]})",
         {"cannon", "trapeze", "juggling"},
         3,
         180},
        {R"({"visibleActCount": 1})", kAll, 3, 180},
        {R"({"visibleActCount": 7})", kAll, 7, 180},
        {R"({"enabledActs": ["tightrope", "trapeze", "cannon", "juggling", "firebreather"],
             "visibleActCount": 10})",
         five, 5, 180},
        {R"({"rotationIntervalMinutes": 0})", kAll, 5, 60},
        {R"({"rotationIntervalMinutes": -4})", kAll, 5, 60},
        {R"({"rotationIntervalMinutes": 2.5})", kAll, 5, 150},
        {R"({"enabledActs": 7, "visibleActCount": "many", "rotationIntervalMinutes": "soon"})",
         kAll, 5, 180},
    };
    for (const Case& c : cases) {
        Roster r;
        QuillMarch& show = r.begin(c.settings);
        EXPECT_EQ(show._enabled_act_names, c.enabled) << c.settings;
        EXPECT_EQ(show._active_act_names.size(), c.visible) << c.settings;
        EXPECT_EQ(show._active_act_names.size() + show._inactive_act_names.size(),
                  c.enabled.size());
        EXPECT_EQ(on_stage(show), show._active_act_names);
        EXPECT_EQ(show._rotation_interval, c.interval) << c.settings;
    }
}

TEST(Roster, KindsThatCannotBeBuiltStayOffStage) {
    Roster r;
    QuillMarch& show = r.begin();
    // Only three kinds can be built: they perform and nothing else is laid out.
    std::erase_if(show._all_act_classes, [](const auto& kind) {
        return kind.first != "juggling" && kind.first != "cannon" && kind.first != "trapeze";
    });
    for (auto& kind : show._all_act_classes)
        if (kind.first == "trapeze") kind.second = [](double, double, double) { return nullptr; };
    show._create_acts();
    EXPECT_EQ(on_stage(show), (Names{"cannon", "juggling"}));
    EXPECT_TRUE(show._inactive_act_names.empty());
    r.frame();
    EXPECT_EQ(show.auds.size(), 1u);
}

TEST(Rotation, NothingRotatesWhileNobodyWaits) {
    Roster r;
    QuillMarch& show = r.begin(R"({"enabledActs": ["tightrope", "trapeze", "cannon", "juggling",
        "firebreather"], "visibleActCount": 10, "rotationIntervalMinutes": 1})");
    for (int i = 0; i < 30 * 65; ++i)
        r.frame();
    EXPECT_EQ(show._rotation_timer, 0);
    EXPECT_EQ(show._transition_phase, "");
    EXPECT_EQ(on_stage(show), show._enabled_act_names);
}

TEST(Rotation, SwapsOneActUnderTheVeilAndEveryActBouncesIn) {
    Roster r;
    QuillMarch& show = r.begin(R"({"rotationIntervalMinutes": 1})");
    const Names before = show._active_act_names;
    const Names waiting = show._inactive_act_names;

    int frames = 0;
    while (show._transition_phase.empty() && frames < 2000) {
        r.frame();
        ++frames;
    }
    EXPECT_NEAR(frames / 30.0, 60, 1.0 / 30 + 1e-9);
    EXPECT_EQ(show._active_act_names, before);  // nobody leaves before the veil is dense

    const auto static_before = show.cv.static_version();
    ASSERT_TRUE(r.until_swap(13));
    const Names& after = show._active_act_names;
    ASSERT_EQ(after.size(), 5u);
    const std::string arrived = after.back();
    EXPECT_NE(std::find(waiting.begin(), waiting.end(), arrived), waiting.end());
    const std::string left = show._inactive_act_names.back();
    EXPECT_NE(std::find(before.begin(), before.end(), left), before.end());
    Names kept = before;
    std::erase(kept, left);
    kept.push_back(arrived);
    EXPECT_EQ(after, kept);  // the others keep their order; the newcomer enters on the right
    EXPECT_EQ(on_stage(show), after);
    EXPECT_NE(show.cv.static_version(), static_before);

    // The first rotation introduces every flea on stage; each bounce has run one frame.
    EXPECT_EQ(show._speech_bubbles.size(), 5u);
    for (const Act* act : show.acts) {
        const auto bubble = show._speech_bubbles.find(act->name());
        ASSERT_NE(bubble, show._speech_bubbles.end()) << act->name();
        EXPECT_EQ(bubble->second.text, std::string(colony_entry(act->name())->name) + "!");
        EXPECT_EQ(bubble->second.timer, 2.5);
        EXPECT_NEAR(act->_entrance_timer, 0.6 - 1.0 / 30, 1e-9) << act->name();
    }

    // The "in" half lasts 0.4 s too.
    int in_frames = 0;
    while (!show._transition_phase.empty() && in_frames < 30) {
        r.frame();
        ++in_frames;
    }
    EXPECT_NEAR(in_frames, 12, 1);
    EXPECT_EQ(show._transition_timer, 0);

    // Later rotations introduce only a flea that has not spoken its name yet.
    show._speech_bubbles.clear();
    const std::set<std::string, std::less<>> introduced = show._colony_intro_shown;
    ASSERT_TRUE(r.until_swap());
    const std::string newcomer = show._active_act_names.back();
    if (introduced.contains(newcomer)) {
        EXPECT_TRUE(show._speech_bubbles.empty());
    } else {
        ASSERT_EQ(show._speech_bubbles.size(), 1u);
        EXPECT_EQ(show._speech_bubbles.begin()->first, newcomer);
    }
}

TEST(Pinning, AnOffStageActReplacesTheRightmostAtOnceAndIsStored) {
    Roster r;
    QuillMarch& show = r.begin();
    show._pin_act("firebreather");
    EXPECT_EQ(on_stage(show),
              (Names{"tightrope", "trapeze", "cannon", "strongflea", "firebreather"}));
    EXPECT_EQ(show._inactive_act_names, (Names{"juggling", "unicycle"}));
    EXPECT_EQ(show.acts.back()->x + show.acts.back()->w, 1840);
    EXPECT_EQ(show._transition_phase, "");
    EXPECT_NE(r.home.read_settings().find(R"("pinnedAct": "firebreather")"), std::string::npos);

    // Pinning an act already on stage moves nobody.
    std::vector<double> xs;
    for (const Act* act : show.acts)
        xs.push_back(act->x);
    show._pin_act("trapeze");
    EXPECT_EQ(show._pinned_act, "trapeze");
    for (std::size_t i = 0; i < show.acts.size(); ++i)
        EXPECT_EQ(show.acts[i]->x, xs[i]);

    // Unpinning forgets the pin but leaves the stage as it is.
    show._unpin_act();
    EXPECT_FALSE(show._pinned_act.has_value());
    EXPECT_EQ(r.home.read_settings().find("pinnedAct"), std::string::npos);
    EXPECT_EQ(show._active_act_names.back(), "firebreather");
}

TEST(Pinning, ThePinnedActStaysThroughEveryRotation) {
    Roster r;
    // Stored by an earlier run and read at start-up: it comes on stage at once.
    QuillMarch& show =
        r.begin(R"({"pinnedAct": "juggling", "visibleActCount": 3, "rotationIntervalMinutes": 1})");
    EXPECT_EQ(on_stage(show), (Names{"tightrope", "trapeze", "juggling"}));
    for (int i = 0; i < 25; ++i) {
        const Names before = show._active_act_names;
        show._rotation_timer = show._rotation_interval;
        ASSERT_TRUE(r.until_swap(40));
        const Names& after = show._active_act_names;
        EXPECT_NE(std::find(after.begin(), after.end(), "juggling"), after.end());
        EXPECT_NE(show._inactive_act_names.back(), "juggling");
        EXPECT_EQ(after.size(), 3u);
        EXPECT_EQ(std::count_if(after.begin(), after.end(),
                                [&](const std::string& n) {
                                    return std::find(before.begin(), before.end(), n) ==
                                           before.end();
                                }),
                  1);
    }
}

TEST(Pinning, BadOrForeignPinsChangeNothing) {
    Roster r;
    QuillMarch& show = r.begin(R"({"pinnedAct": ["juggling"]})");
    EXPECT_FALSE(show._pinned_act.has_value());
    show._pin_act("lion");
    EXPECT_EQ(show._active_act_names.size(), 5u);
    show._rotation_timer = show._rotation_interval;
    ASSERT_TRUE(r.until_swap(20));  // every act on stage is still a candidate
}

TEST(Stage, ActsOffStageStandStillAndResumeWhereTheyStopped) {
    Roster r;
    QuillMarch& show = r.begin();
    test::SpyAct& uni = spy(show, "unicycle");
    test::SpyAct& juggler = spy(show, "juggling");
    for (int i = 0; i < 10; ++i)
        r.frame();
    EXPECT_EQ(uni.updates, 10);
    EXPECT_EQ(uni.drawn_at.size(), 10u);
    EXPECT_EQ(juggler.updates, 0);
    EXPECT_TRUE(juggler.drawn_at.empty());

    show._pin_act("juggling");  // the unicycle makes room
    const double frozen = uni.clock;
    for (int i = 0; i < 30; ++i)
        r.frame();
    EXPECT_EQ(uni.updates, 10);
    EXPECT_EQ(uni.drawn_at.size(), 10u);
    EXPECT_EQ(juggler.updates, 30);

    show._pin_act("unicycle");  // the juggler, rightmost now, makes room in turn
    r.frame();
    EXPECT_NEAR(uni.clock, frozen + 1.0 / 30, 1e-9);
    EXPECT_EQ(juggler.updates, 30);
}

}  // namespace
}  // namespace qm
