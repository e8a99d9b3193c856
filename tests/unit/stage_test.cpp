// The performers inside the frame: what is drawn where, where the audience stands, what advances
// after the acts, and the sounds their state calls for.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "show/ambient.h"
#include "show/performer_cues.h"
#include "show_rig.h"
#include "sound/player.h"
#include "spy_act.h"

namespace qm {
namespace {

using test::ShowRig;
using test::SpyStage;

// Returns the first text item whose text matches exactly, or nullptr. The pointer points into the
// canvas's item list, so callers step back from it to reach the items drawn just before the text.
const Item* find_text(const Canvas& cv, std::string_view text) {
    for (const Item& it : cv.items())
        if (it.kind == ItemKind::Text && it.text == text) return &it;
    return nullptr;
}

TEST(StageDraw, EntranceBounceLiftsTheActOnlyWhileItDraws) {
    struct Case {
        int frames_in;
        double drawn_y;
    };
    // y - 12 sin(pi t / 0.6), truncated toward zero, with t the bounce left; the ground is 135.
    for (const Case c : {Case{0, 135}, Case{9, 123}, Case{15, 129}, Case{18, 135}}) {
        // A one-minute rotation interval lets until_swap reach a swap. It returns on the frame the
        // new act enters, so the entrance bounce starts with its full 0.6 s.
        SpyStage s(R"({"rotationIntervalMinutes": 1})");
        ASSERT_TRUE(s.until_swap());
        // The cases work out at a thirtieth of a second per frame. After 9 frames 0.3 s is left,
        // sin(pi/2) is 1, and 135 - 12 gives 123. After 15 frames 0.1 s is left, sin(pi/6) is 0.5,
        // and 135 - 6 gives 129. After 18 frames the bounce is over.
        for (int i = 0; i < c.frames_in; ++i)
            s.stage.update_acts(s.bench.frame());
        Canvas cv;
        s.stage.draw_acts(cv, s.bench.frame(), s.bench.particles, s.layout);
        const Stage::Performer* trapeze = s.stage.on_stage()[1];
        const auto& spy = dynamic_cast<const test::SpyAct&>(*trapeze->act);
        if (c.frames_in == 0) {
            EXPECT_EQ(spy.drawn_at.back(), 135);  // 0.6 s left: sin(pi) is 0
        } else {
            EXPECT_EQ(spy.drawn_at.back(), c.drawn_y) << c.frames_in;
        }
        // The lift goes only into the ground passed to draw; the act's own y stays on the ground
        // line.
        EXPECT_EQ(spy.y, 135);
    }
}

TEST(StageDraw, EachActIsFollowedByItsFleasName) {
    SpyStage s;
    Canvas cv;
    s.stage.draw_acts(cv, s.bench.frame(), s.bench.particles, s.layout);
    // Five acts fill the stage by default, and each label sits at its act's centre, 8 pixels below
    // the 135 ground line.
    const char* names[] = {"Nova", "Zing", "Rex", "Pip", "Dot"};
    for (std::size_t i = 0; i < 5; ++i) {
        const Act& act = *s.stage.on_stage()[i]->act;
        const Item* label = find_text(cv, names[i]);
        ASSERT_NE(label, nullptr) << names[i];
        EXPECT_EQ(label->coords, (std::vector<double>{act.center_x(), 143}));
        EXPECT_EQ(label->fill, parse_color("#8B7355"));
        EXPECT_EQ(label->font, (Font{"", 5, false}));
        // Right after the act's own items (the spy draws one rectangle).
        const Item& before = *(label - 1);
        EXPECT_EQ(before.fill, parse_color("#123456"));
        // The rectangle's first coordinate equals this act's x, which ties the label to its own
        // act rather than to a neighbour's rectangle.
        EXPECT_EQ(before.coords[0], act.x);
    }
    EXPECT_EQ(find_text(cv, "Fizz"), nullptr);  // off stage
}

TEST(StageDraw, ChainsRunFromTheKeysToTheOuterAndMiddleActs) {
    const Palette& palette = theme_palette("classic");
    struct Case {
        const char* settings;
        std::size_t chains;
    };
    // With five acts and with three there are four chains: each key runs to the nearest outer
    // act's edge, and both keys run to the middle act's centre.
    for (const Case c : {Case{"{}", 4}, Case{R"({"visibleActCount": 3})", 4}}) {
        SpyStage s(c.settings);
        Canvas cv;
        s.stage.draw_chain_lines(cv, palette, s.layout, 0.5);
        ASSERT_EQ(cv.size(), c.chains);
        // Index size / 2 picks the middle act: 2 of 5, or 1 of 3.
        const double middle = s.stage.on_stage()[s.stage.on_stage().size() / 2]->act->center_x();
        const Act& last = *s.stage.on_stage().back()->act;
        // The chains start 15 pixels inside the keys (60 against 45, 1860 against 1875) at height
        // 100 and end on the acts at 133. The first chain ends at 80, the left edge of the first
        // act.
        const std::vector<std::vector<double>> want = {{60, 100, 80, 133},
                                                       {1860, 100, last.x + last.w, 133},
                                                       {60, 100, middle, 133},
                                                       {1860, 100, middle, 133}};
        for (std::size_t i = 0; i < cv.size(); ++i) {
            const Item& line = cv.items()[i];
            EXPECT_EQ(line.coords, want[i]) << i;
            EXPECT_EQ(line.dash, (std::vector<int>{4, 3}));
            EXPECT_EQ(line.width, 2);  // 1 + 0.5 x 3 truncated
            EXPECT_EQ(line.fill, parse_color(blend(palette.chain, palette.glow, 0.75)));
        }
    }
    // At full intensity the width is 1 + 1 x 3 = 4 and the colour is the glow alone. At half
    // intensity the colour was blend(chain, glow, 0.75).
    SpyStage s;
    EXPECT_EQ(s.stage.left_key().x, 45);
    EXPECT_EQ(s.stage.right_key().x, 1875);
    EXPECT_EQ(s.stage.left_key().y, 100);
    Canvas full;
    s.stage.draw_chain_lines(full, palette, s.layout, 1.0);
    EXPECT_EQ(full.items()[0].width, 4);
    EXPECT_EQ(full.items()[0].fill, parse_color(palette.glow));
}

TEST(StageDraw, RotationVeilDenseFirstWhenLeavingLightFirstWhenArriving) {
    struct Step {
        double dt;  // seconds of the rotation since the last step
        Stipple want;
    };
    // 0.4 s of "out" (dense until its middle), then 0.4 s of "in" (light until its middle).
    const Step steps[] = {{0.05, Stipple::Gray75}, {0.1, Stipple::Gray75}, {0.1, Stipple::Gray50},
                          {0.1, Stipple::Gray50},  {0.1, Stipple::Gray50}, {0.1, Stipple::Gray50},
                          {0.15, Stipple::Gray75}, {0.1, Stipple::Gray75}, {0.1, Stipple::None}};
    // The cumulative times after the 60 s step are as follows. At 0.05 and 0.15 the veil is dense,
    // in the first half of out. At 0.25 and 0.35 it is light, past out's middle. At 0.45 and 0.55
    // it is 0.05 and 0.15 into in, so light. At 0.70 and 0.80 it is about 0.30 and 0.40 into in,
    // so dense, past in's middle. At 0.90 in is over and nothing is drawn.
    SpyStage s(R"({"rotationIntervalMinutes": 1})");
    s.stage.update_rotation(60, s.bench.rng);  // the interval has run out: "out" begins
    for (const Step& step : steps) {
        s.stage.update_rotation(step.dt, s.bench.rng);
        Canvas cv;
        s.stage.draw_rotation_veil(cv, s.layout);
        // Phase and timer go into each failure message, so a wrong stipple shows where in the
        // rotation it happened.
        const std::string when =
            s.stage.transition_phase() + " " + std::to_string(s.stage.transition_timer());
        if (step.want == Stipple::None) {
            EXPECT_EQ(cv.size(), 0u) << when;
            continue;
        }
        ASSERT_EQ(cv.size(), 1u) << when;
        const Item& veil = cv.items()[0];
        EXPECT_EQ(veil.stipple, step.want) << when;
        // The veil spans the strip from x 60 to 1860 and from y 35 down to the 135 ground line.
        EXPECT_EQ(veil.coords, (std::vector<double>{60, 35, 1860, 135}));
        EXPECT_EQ(veil.fill, parse_color("#1A0A04"));
        EXPECT_FALSE(veil.outline.has_value());
    }
}

TEST(StageDraw, SpeechBubblesHangAboveTheirActsWhileVisible) {
    struct Case {
        double timer;
        bool shown;
    };
    for (const Case c : {Case{2.5, true}, Case{1.0, true}, Case{0.04, false}, Case{1.97, false}}) {
        SpyStage s;
        Ambient ambient;
        ambient.say("trapeze", "Catch me!", c.timer);
        ambient.say("juggling", "Oop!", 1.0);  // off stage: never drawn
        Canvas cv;
        ambient.draw_speech_bubbles(cv, s.stage.on_stage());
        EXPECT_EQ(find_text(cv, "Oop!"), nullptr);
        const Item* text = find_text(cv, "Catch me!");
        ASSERT_EQ(text != nullptr, c.shown) << c.timer;
        if (!text) continue;
        const double cx = s.stage.on_stage()[1]->act->center_x();
        // The text sits 30 + 12 above the 135 ground, at 93.
        EXPECT_EQ(text->coords, (std::vector<double>{cx, 135 - 30 - 12}));
        // Two items before the text is the box. It is 53 wide and 12 tall, centred on the act, and
        // reaches 6 above and 6 below the text's y.
        const Item& box = *(text - 2);
        EXPECT_EQ(box.coords, (std::vector<double>{cx - 26.5, 87, cx + 26.5, 99}));
    }
}

TEST(Audiences, StandCentredOnTheFirstThreeMeetingsOfNeighbouringActs) {
    struct Case {
        const char* settings;
        std::vector<double> centres;
    };
    // Each group centres on the right edge of one of the first three acts. The strip runs from 80
    // to 1840, and the third act takes 50 more than the rest. With five acts that gives (1760 -
    // 50) / 5 = 342 each. With three it gives 1710 / 3 = 570, so only two meetings exist.
    const Case cases[] = {
        {"{}", {422, 764, 1156}},  // after 342, 342 and the cannon's 392
        {R"({"visibleActCount": 7})",
         {80 + 1710.0 / 7, 80 + 2 * 1710.0 / 7, 80 + 3 * 1710.0 / 7 + 50}},
        {R"({"visibleActCount": 3})", {650, 1220}},  // the cannon third: 570, 570, 620
    };
    for (const Case& c : cases) {
        SpyStage s(c.settings);
        const auto& groups = s.stage.audiences();
        ASSERT_EQ(groups.size(), c.centres.size()) << c.settings;
        for (std::size_t i = 0; i < c.centres.size(); ++i) {
            const Act& act = *s.stage.on_stage()[i]->act;
            EXPECT_DOUBLE_EQ(act.x + act.w, c.centres[i]);
            // Each group has four fleas spread over 60 pixels, from 30 left to 30 right of the
            // meeting point; the second flea stands at 137, 2 below the ground line.
            ASSERT_EQ(groups[i].fleas.size(), 4u);
            EXPECT_DOUBLE_EQ(groups[i].fleas.front().x, c.centres[i] - 30) << c.settings << i;
            EXPECT_DOUBLE_EQ(groups[i].fleas.back().x, c.centres[i] + 30) << c.settings << i;
            EXPECT_EQ(groups[i].fleas[1].y, 137);
        }
    }
}

TEST(Audiences, AreRebuiltWithEveryLayoutAndFollowAResolutionChange) {
    ShowRig r;
    test::SpyCast cast;
    r.acts = cast.factory();
    QuillMarch& show = r.start();
    show.pin_act("juggling");
    EXPECT_FALSE(show.stage().audiences()[0].wave_pos.has_value());  // fresh groups

    // After the screen becomes 1280 x 1024 and frames run, the strip is 1280 wide and the acts end
    // at 1280 - 80. They share (1120 - 50) / 5 = 214 each, so the first group's leftmost flea is
    // at 80 + 214 - 30 = 264. The right key stays 45 in from the edge.
    r.host.screen = {1280, 1024};
    r.frames(60);
    EXPECT_EQ(show.layout().circus_width(), 1280);
    const Act& last = *show.stage().on_stage().back()->act;
    EXPECT_DOUBLE_EQ(last.x + last.w, 1200);
    EXPECT_DOUBLE_EQ(show.stage().audiences()[0].fleas.front().x, 80 + (1120 - 50) / 5.0 - 30);
    EXPECT_EQ(show.stage().right_key().x, 1235);
}

TEST(StageFrame, KeysAndAudiencesAdvanceWithTheFrame) {
    SpyStage s;
    s.stage.jolt_keys(1.0);
    s.stage.update_windups(s.bench.frame(1.0 / 30, 0));
    // 200 degrees per second losing a tenth, for a thirtieth of a second.
    EXPECT_NEAR(s.stage.left_key().angle, 180.0 / 30, 1e-9);
    s.stage.on_click(0, s.bench.rng);  // every group starts a wave
    s.stage.update_audiences(s.bench.frame(1.0 / 30, 0));
    const Audience& group = s.stage.audiences()[2];
    // The click starts each wave 10 pixels before its group's x_start, and it moves 220 pixels a
    // second, so one frame carries it 7.33 pixels on.
    EXPECT_NEAR(*group.wave_pos, group.x_start - 10 + 220.0 / 30, 1e-9);
}

// Takes every sound; remembers which.
class Recorder : public SoundPlayer {
  public:
    // Keeps the shared image itself, so heard() can match it back to a buffer name.
    bool play(SharedWav image) override {
        played.push_back(image);
        return true;
    }
    std::vector<SharedWav> played;
};

// Wraps a spy stage with a sound engine that plays into a Recorder, switched on at full volume.
struct Cues {
    explicit Cues(const std::string& settings = "{}") : stage(settings) {
        sound.enabled = true;
        sound.volume = 1.0;
    }
    // One frame of cues at an energy level.
    void frame(double e) {
        // The cool-down runs before the cue, so each frame first counts the cool-downs down by a
        // thirtieth of a second.
        cues.cool_down(1.0 / 30);
        cues.cue(stage.stage.on_stage(), e, sound);
    }
    std::vector<std::string> heard() const {
        std::vector<std::string> out;
        // Names each played image by finding the stored buffer that is the same shared image; an
        // image that matches no buffer is left out.
        for (const SharedWav& img : player.played)
            for (const auto& [name, stored] : sound.buffers)
                if (stored == img) out.push_back(name);
        return out;
    }
    SpyStage stage;
    Recorder player;
    Rng noise{5};
    SoundEngine sound{&player, noise};
    PerformerCues cues;
};

TEST(SoundCues, TheTrapezeSpringsOncePerFlight) {
    Cues c;
    // The cast returns the spy built for that act, and the cues read its state each frame.
    test::SpyAct& trapeze = c.stage.cast["trapeze"];
    const char* states[] = {"swingOnBar",         "transferBars", "transferBars", "catchBar",
                            "dismountToPlatform", "returnToBar",  "swingOnBar",   "returnToBar"};
    for (const char* state : states) {
        trapeze.state = state;
        c.frame(0);
    }
    // Eight frames, with transferBars held over two of them, give three springs.
    EXPECT_EQ(c.heard(), (std::vector<std::string>{"spring", "spring", "spring"}));
}

TEST(SoundCues, TheUnicycleWhooshesWhenTheEnergyRisesThroughItsMark) {
    Cues c;
    // Two whooshes: one as the energy climbs from 0.2 to 0.9, none while it stays high at 1.0, and
    // one more on the climb from 0.3 to 0.95.
    for (double e : {0.2, 0.66, 0.9, 1.0, 0.3, 0.95})
        c.frame(e);
    EXPECT_EQ(c.heard(), (std::vector<std::string>{"whoosh", "whoosh"}));
}

TEST(SoundCues, FireAndJugglingCuesKeepTheirCoolDowns) {
    Cues c(
        R"({"enabledActs": ["tightrope", "trapeze", "juggling", "firebreather", "strongflea"]})");
    test::SpyAct& fire = c.stage.cast["firebreather"];
    test::SpyAct& juggler = c.stage.cast["juggling"];
    fire.fire = 0.9;
    juggler.boost = 0.8;
    // Frames are counted from 0, and any new sound other than crackle is counted as a catch.
    std::vector<int> crackles, catches;
    for (int i = 0; i < 60; ++i) {
        const std::size_t before = c.heard().size();
        c.frame(0);
        const std::vector<std::string> heard = c.heard();
        for (std::size_t k = before; k < heard.size(); ++k)
            (heard[k] == "crackle" ? crackles : catches).push_back(i);
    }
    // At a thirtieth of a second per frame, the 0.5 s cool-down is 15 frames and the 0.3 s one is
    // 9. Summing thirtieths can leave one frame more.
    ASSERT_GE(crackles.size(), 3u);
    ASSERT_GE(catches.size(), 5u);
    EXPECT_EQ(crackles[0], 0);
    EXPECT_EQ(catches[0], 0);
    // At least 0.5 s and 0.3 s apart, and again as soon as the cool-down has run out.
    for (std::size_t k = 1; k < crackles.size(); ++k)
        EXPECT_TRUE(crackles[k] - crackles[k - 1] == 15 || crackles[k] - crackles[k - 1] == 16);
    for (std::size_t k = 1; k < catches.size(); ++k)
        EXPECT_TRUE(catches[k] - catches[k - 1] == 9 || catches[k] - catches[k - 1] == 10);
    const std::size_t heard = c.heard().size();

    fire.fire = 0.4;  // not above 0.4
    juggler.boost = 0.5;
    for (int i = 0; i < 30; ++i)
        c.frame(0);
    // With the burst at 0.4 and the boost at 0.5, thirty more frames add no sound.
    EXPECT_EQ(c.heard().size(), heard);
}

}  // namespace
}  // namespace qm
