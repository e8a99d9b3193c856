// Which acts perform, where each stands, the rotation that swaps them, and the pin that keeps one.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "show/colony.h"
#include "show_inspector.h"
#include "show_rig.h"
#include "spy_act.h"

namespace qm {
namespace {

using test::ShowRig;
using test::SpyCast;
using test::SpyStage;
using Names = std::vector<std::string>;

// Every act name the program knows, in the order the stage uses when all are enabled; several
// cases below expect this whole list.
const Names kAll(ALL_ACT_NAMES.begin(), ALL_ACT_NAMES.end());

// The strip is 1920 wide with 80-pixel margins, so 1760 is shared out. With five acts and a
// cannon, each other slot gets (1760 - 50) / 5 = 342 and the cannon gets 392, and 4 × 342 + 392 =
// 1760. Five acts without a cannon get 352 each. Three acts with a cannon get (1760 - 50) / 3 =
// 570, and the cannon 620.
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
        // A fresh rig per case, so settings written for one case never reach the next.
        ShowRig r;  // the real acts
        r.home.write_settings(c.settings);
        QuillMarch& show = r.start();
        const auto& acts = show.stage().on_stage();
        ASSERT_EQ(acts.size(), c.names.size()) << c.settings;
        // Slots start at the left margin and sit side by side, so each x is the sum of the widths
        // before it.
        double x = 80;
        for (std::size_t i = 0; i < acts.size(); ++i) {
            EXPECT_EQ(acts[i]->name, c.names[i]);
            EXPECT_DOUBLE_EQ(acts[i]->act->x, x) << c.settings << " " << i;
            EXPECT_DOUBLE_EQ(acts[i]->act->w, c.widths[i]) << c.settings << " " << i;
            // Every act stands on the layout's ground line, whatever its width.
            EXPECT_EQ(acts[i]->act->y, show.layout().gy());
            x += acts[i]->act->w;
        }
        EXPECT_DOUBLE_EQ(x, 1840);  // edge to edge, up to the right margin
    }
    // A cannon alone on stage has nobody to take the extra room from.
    const Names cannon{"cannon"};
    // A single slot gets the full 1920 less both margins, with no 50 held back for the cannon.
    EXPECT_EQ(act_slot_widths(1920, cannon), std::vector<double>{1760});
}

// Fewer than three known acts falls back to all seven, and a repeated name keeps only its first
// place. The visible count is raised to at least 3 and lowered to the enabled count. The interval
// is minutes × 60 seconds with a floor of 60, so 2.5 gives 150. Values of the wrong JSON type read
// as the defaults of 5 acts and 180 s.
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
        SpyStage s(c.settings);
        EXPECT_EQ(s.stage.enabled_names(), c.enabled) << c.settings;
        EXPECT_EQ(s.stage.on_stage().size(), c.visible) << c.settings;
        // Each enabled act is either on stage or waiting, never both and never neither.
        EXPECT_EQ(s.stage.on_stage().size() + s.stage.waiting().size(), c.enabled.size());
        EXPECT_EQ(s.stage.rotation_interval(), c.interval) << c.settings;
    }
}

// The factory builds only juggling and cannon and returns null for the other five. Those five go
// neither on stage nor into the waiting list, yet the enabled list still holds all seven.
// Performers keep the enabled order, which puts cannon before juggling.
TEST(Roster, KindsThatCannotBeBuiltStayOffStage) {
    const Settings settings = settings_from(json::object());
    StripLayout layout(1.0, 80);
    layout.place(settings, {0, 0, 1920, 1080});
    test::StageBench bench;
    Stage stage([](std::string_view name, double x, double y, double w, Rng& rng) {
        return name == "juggling" || name == "cannon" ? make_act(name, x, y, w, rng) : nullptr;
    });
    stage.create_acts(settings, std::nullopt, layout, bench.rng);
    ASSERT_EQ(stage.on_stage().size(), 2u);
    EXPECT_EQ(stage.on_stage()[0]->name, "cannon");
    EXPECT_EQ(stage.on_stage()[1]->name, "juggling");
    EXPECT_TRUE(stage.waiting().empty());
    EXPECT_EQ(stage.enabled_names(), kAll);  // still enabled, as stored
    EXPECT_EQ(stage.audiences().size(), 1u);
}

// All five enabled acts fit under the count of 10, so nobody waits. 65 s at 30 frames per second
// passes the one-minute interval, yet the timer never starts and no transition begins.
TEST(Rotation, NothingRotatesWhileNobodyWaits) {
    SpyStage s(R"({"enabledActs": ["tightrope", "trapeze", "cannon", "juggling",
        "firebreather"], "visibleActCount": 10, "rotationIntervalMinutes": 1})");
    EXPECT_FALSE(s.until_swap(30 * 65));
    EXPECT_EQ(s.stage.rotation_timer(), 0);
    EXPECT_EQ(s.stage.transition_phase(), "");
}

TEST(Rotation, SwapsOneActUnderTheVeilThenEveryActBouncesIn) {
    SpyStage s(R"({"rotationIntervalMinutes": 1})");
    const Names before = s.on_stage();
    const Names waiting = s.waiting();
    int frames = 0;
    // Steps at 30 frames per second until the veil starts. The cap of 2000 frames, about 67 s,
    // stops a stuck timer from looping forever. The count must match the 60-second interval to
    // within one frame.
    while (s.stage.transition_phase().empty() && frames < 2000) {
        s.stage.update_rotation(1.0 / 30, s.bench.rng);
        ++frames;
    }
    EXPECT_NEAR(frames / 30.0, 60, 1.0 / 30 + 1e-9);
    EXPECT_EQ(s.on_stage(), before);  // nobody leaves before the veil is dense

    // The "out" half lasts 0.4 s, which is 12 frames, so 13 frames are enough to reach the swap.
    ASSERT_TRUE(s.until_swap(13));
    const Names after = s.on_stage();
    ASSERT_EQ(after.size(), 5u);
    // The newcomer comes from the waiting list and is placed last. The act that left goes to the
    // back of the waiting list, which is how the test finds it.
    const std::string arrived = after.back();
    EXPECT_NE(std::find(waiting.begin(), waiting.end(), arrived), waiting.end());
    const std::string left = s.waiting().back();
    Names kept = before;
    std::erase(kept, left);
    kept.push_back(arrived);
    EXPECT_EQ(after, kept);  // the others keep their order; the newcomer enters on the right
    // The newcomer's slot ends at the right margin: 1920 − 80 = 1840.
    EXPECT_DOUBLE_EQ(s.stage.on_stage().back()->act->x + s.stage.on_stage().back()->act->w, 1840);
    // Every act restarts its 0.6 s entrance bounce, not only the newcomer.
    for (const Stage::Performer* p : s.stage.on_stage())
        EXPECT_EQ(p->entrance_timer, 0.6);

    // The "in" half lasts 0.4 s too.
    int in_frames = 0;
    // The cap of 30 frames guards against an "in" phase that never ends.
    while (!s.stage.transition_phase().empty() && in_frames < 30) {
        s.stage.update_rotation(1.0 / 30, s.bench.rng);
        ++in_frames;
    }
    EXPECT_NEAR(in_frames, 12, 1);
    EXPECT_EQ(s.stage.transition_timer(), 0);
}

// Spy acts stand in for the real ones here. When the "in" half starts, the big top's static layer
// is rebuilt. At the first rotation all five performers get a speech bubble: their colony name
// plus "!", lasting 2.5 s.
TEST(Rotation, InTheShowTheBigTopIsRebuiltAndEachFleaIntroducesItselfOnce) {
    ShowRig r;
    SpyCast cast;
    r.acts = cast.factory();
    r.home.write_settings(R"({"rotationIntervalMinutes": 1, "hasSeenTutorial": true})");
    QuillMarch& show = r.start();
    // One frame is drawn first, so the static version below comes from a drawn frame.
    r.frame();
    const auto static_before = show.canvas().static_version();
    while (show.stage().transition_phase() != "in")
        r.frame();
    EXPECT_NE(show.canvas().static_version(), static_before);
    const auto& bubbles = show.ambient().speech_bubbles();
    EXPECT_EQ(bubbles.size(), 5u);
    for (const Stage::Performer* p : show.stage().on_stage()) {
        const auto bubble = bubbles.find(p->name);
        ASSERT_NE(bubble, bubbles.end()) << p->name;
        EXPECT_EQ(bubble->second.text, std::string(colony_entry(p->name)->name) + "!");
        EXPECT_EQ(bubble->second.timer, 2.5);
        // The "in" phase is first seen one frame after the bounce was reset to 0.6, hence 0.6 −
        // 1/30.
        EXPECT_NEAR(p->entrance_timer, 0.6 - 1.0 / 30, 1e-9) << p->name;
    }
    // Later rotations introduce only a flea that has not spoken its name yet.
    const std::set<std::string> introduced = [&] {
        std::set<std::string> names;
        for (const auto& [name, bubble] : bubbles)
            names.insert(name);
        return names;
    }();
    // 150 frames is 5 s, twice the 2.5 s bubble life, so the map is empty before the next swap.
    r.frames(30 * 5);  // the bubbles have gone
    while (show.stage().transition_phase() != "in")
        r.frame();
    const std::string newcomer = show.stage().on_stage().back()->name;
    // Only the newcomer can speak, and only if it was not among the five already introduced.
    EXPECT_EQ(bubbles.size(), introduced.contains(newcomer) ? 0u : 1u);
}

// Pinning firebreather replaces unicycle, the rightmost act, without a veil. The settings file
// gains the pinnedAct key at once.
TEST(Pinning, AnOffStageActReplacesTheRightmostAtOnceAndIsStored) {
    ShowRig r;
    SpyCast cast;
    r.acts = cast.factory();
    QuillMarch& show = r.start();
    const auto names = [&] {
        Names out;
        for (const Stage::Performer* p : show.stage().on_stage())
            out.push_back(p->name);
        return out;
    };
    show.pin_act("firebreather");
    EXPECT_EQ(names(), (Names{"tightrope", "trapeze", "cannon", "strongflea", "firebreather"}));
    // Seven enabled minus five on stage leaves two waiting: the displaced unicycle and juggling.
    EXPECT_EQ(show.stage().waiting().size(), 2u);
    EXPECT_EQ(cast["firebreather"].x + cast["firebreather"].w, 1840);
    EXPECT_EQ(show.stage().transition_phase(), "");
    EXPECT_NE(r.home.read_settings().find(R"("pinnedAct": "firebreather")"), std::string::npos);

    // Pinning an act already on stage moves nobody.
    const double x = cast["trapeze"].x;
    show.pin_act("trapeze");
    EXPECT_EQ(show.stage().pinned(), "trapeze");
    EXPECT_EQ(cast["trapeze"].x, x);

    // Unpinning forgets the pin but leaves the stage as it is.
    show.unpin_act();
    EXPECT_FALSE(show.stage().pinned().has_value());
    EXPECT_EQ(r.home.read_settings().find("pinnedAct"), std::string::npos);
    EXPECT_EQ(names().back(), "firebreather");
}

TEST(Pinning, ThePinnedActStaysThroughEveryRotation) {
    // Stored by an earlier run and read at start-up: it comes on stage at once.
    SpyStage s(R"({"pinnedAct": "juggling", "visibleActCount": 3, "rotationIntervalMinutes": 1})");
    // With three acts on stage, the stored pin takes the rightmost slot at start-up, so cannon is
    // not shown.
    EXPECT_EQ(s.on_stage(), (Names{"tightrope", "trapeze", "juggling"}));
    for (int i = 0; i < 25; ++i) {
        const Names before = s.on_stage();
        // Each rotation must happen within 61 s. Exactly one name changes, and juggling is never
        // the act sent to the back of the waiting list.
        ASSERT_TRUE(s.until_swap(30 * 61));
        const Names after = s.on_stage();
        EXPECT_NE(std::find(after.begin(), after.end(), "juggling"), after.end());
        EXPECT_NE(s.waiting().back(), "juggling");
        EXPECT_EQ(after.size(), 3u);
        EXPECT_EQ(std::count_if(after.begin(), after.end(),
                                [&](const std::string& n) {
                                    return std::find(before.begin(), before.end(), n) ==
                                           before.end();
                                }),
                  1);
        // The "in" half is stepped to its end, so the next round starts from an idle stage.
        while (!s.stage.transition_phase().empty())
            s.stage.update_rotation(1.0 / 30, s.bench.rng);
    }
}

// A pin that is not a string and a pin naming an unknown act both leave the pin empty. The stage
// still rotates on the default 180 s interval, checked within 181 s.
TEST(Pinning, BadOrForeignPinsChangeNothing) {
    SpyStage s(R"({"pinnedAct": ["juggling"]})");
    EXPECT_FALSE(s.stage.pinned().has_value());
    s.stage.pin_act("lion");
    s.stage.layout_acts(s.layout);
    EXPECT_EQ(s.stage.on_stage().size(), 5u);
    ASSERT_TRUE(s.until_swap(30 * 181));  // every act on stage is still a candidate
}

// Only acts on stage are updated and drawn. Pinning juggling displaces unicycle, the rightmost
// act, and freezes its clock. Pinning unicycle back displaces the juggler, now rightmost, and the
// unicycle's clock carries on from where it stopped.
TEST(Stage, ActsOffStageStandStillAndResumeWhereTheyStopped) {
    ShowRig r;
    SpyCast cast;
    r.acts = cast.factory();
    QuillMarch& show = r.start();
    test::SpyAct& uni = cast["unicycle"];
    test::SpyAct& juggler = cast["juggling"];
    r.frames(10);
    EXPECT_EQ(uni.updates, 10);
    EXPECT_EQ(uni.drawn_at.size(), 10u);
    // Juggling starts in the waiting list, so it has had no updates yet.
    EXPECT_EQ(juggler.updates, 0);
    EXPECT_TRUE(juggler.drawn_at.empty());

    show.pin_act("juggling");  // the unicycle makes room
    const double frozen = uni.clock;
    r.frames(30);
    EXPECT_EQ(uni.updates, 10);
    EXPECT_EQ(uni.drawn_at.size(), 10u);
    EXPECT_EQ(juggler.updates, 30);

    show.pin_act("unicycle");  // the juggler, rightmost now, makes room in turn
    r.frame();
    EXPECT_NEAR(uni.clock, frozen + 1.0 / 30, 1e-9);
    EXPECT_EQ(juggler.updates, 30);
}

}  // namespace
}  // namespace qm
