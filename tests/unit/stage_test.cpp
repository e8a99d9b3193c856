// The performers inside the frame: what is advanced, drawn and heard, and where the audience
// stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/rng.h"
#include "performers/flea.h"
#include "show_rig.h"
#include "sound/player.h"
#include "sound/sound_engine.h"
#include "spy_act.h"

namespace qm {
namespace {

using test::cast_spies;
using test::ShowRig;
using test::spy;
using test::SpyAct;

// Takes every sound; remembers which.
class Recorder : public SoundPlayer {
  public:
    bool play(SharedWav image) override {
        played.push_back(image);
        return true;
    }
    std::vector<SharedWav> played;
};

struct Stage : ShowRig {
    Recorder player;
    QuillMarch& begin(const std::string& settings = "{}") {
        home.write_settings(settings);
        rng().seed(42);
        show = std::make_unique<QuillMarch>(ShowEnvironment{probes, clock, host, 1.0, &player});
        show->sound->enabled = true;
        show->sound->volume = 1.0;
        cast_spies(*show);
        return *show;
    }
    // One frame at a fixed energy level.
    void frame_at(double level) {
        show->energy->val = show->energy->_smooth = level * show->energy->max_v;
        frame();
    }
    // The cue sounds heard so far, in order; the hum and cheer of the energy are left out.
    std::vector<std::string> cues() const {
        std::vector<std::string> out;
        for (const SharedWav& img : player.played)
            for (const auto& [name, stored] : show->sound->_buffers)
                if (stored == img && name != "ambient" && name != "cheer") out.push_back(name);
        return out;
    }
};

const Item* find_text(const Canvas& cv, std::string_view text) {
    for (const Item& it : cv.items())
        if (it.kind == ItemKind::Text && it.text == text) return &it;
    return nullptr;
}

TEST(StageDraw, EntranceBounceLiftsTheActOnlyWhileItDraws) {
    struct Case {
        double timer, drawn_y;
    };
    // y - 12 sin(pi t / 0.6), truncated toward zero; the ground line is 135.
    for (const Case c : {Case{0.3, 123}, Case{0.1, 129}, Case{0.55, 131}, Case{0.0, 135}}) {
        Stage s;
        QuillMarch& show = s.begin();
        SpyAct& act = spy(show, "trapeze");
        act._entrance_timer = c.timer;
        show._draw();
        EXPECT_EQ(act.drawn_at.back(), c.drawn_y) << c.timer;
        EXPECT_EQ(act.y, 135);
    }
}

TEST(StageDraw, EachActIsFollowedByItsFleasName) {
    Stage s;
    QuillMarch& show = s.begin();
    show._draw();
    const Canvas& cv = show.cv;
    const char* names[] = {"Nova", "Zing", "Rex", "Pip", "Dot"};
    for (std::size_t i = 0; i < show.acts.size(); ++i) {
        const Item* label = find_text(cv, names[i]);
        ASSERT_NE(label, nullptr) << names[i];
        EXPECT_EQ(label->coords, (std::vector<double>{show.acts[i]->center_x(), 143}));
        EXPECT_EQ(label->fill, parse_color("#8B7355"));
        EXPECT_EQ(label->font, (Font{"", 5, false}));
        // Right after the act's own items (the spy draws one rectangle).
        const Item& before = *(label - 1);
        EXPECT_EQ(before.fill, parse_color("#123456"));
        EXPECT_EQ(before.coords[0], show.acts[i]->x);
    }
    EXPECT_EQ(find_text(cv, "Fizz"), nullptr);  // off stage
}

TEST(StageDraw, ChainsRunFromTheKeysToTheOuterAndMiddleActs) {
    Stage s;
    QuillMarch& show = s.begin();
    show.e = 0;
    show._draw();
    std::vector<std::vector<double>> chains;
    for (const Item& it : show.cv.items())
        if (it.kind == ItemKind::Line && it.dash == std::vector<int>{4, 3})
            chains.push_back(it.coords);
    const double middle = show.acts[2]->center_x();  // the cannon: 764 + 392 / 2
    EXPECT_EQ(middle, 960);
    EXPECT_EQ(chains, (std::vector<std::vector<double>>{{60, 100, 80, 133},
                                                        {1860, 100, 1840, 133},
                                                        {60, 100, middle, 133},
                                                        {1860, 100, middle, 133}}));
    EXPECT_EQ(show.wl.x, 45);
    EXPECT_EQ(show.wr.x, 1875);
    EXPECT_EQ(show.wl.y, 100);
}

TEST(StageDraw, SpeechBubblesHangAboveTheirActsWhileVisible) {
    struct Case {
        double timer;
        bool shown;
    };
    for (const Case c : {Case{2.5, true}, Case{1.0, true}, Case{0.04, false}, Case{1.97, false}}) {
        Stage s;
        QuillMarch& show = s.begin();
        show._speech_bubbles["trapeze"] = {"Catch me!", c.timer};
        show._speech_bubbles["juggling"] = {"Oop!", 1.0};  // off stage: never drawn
        show._draw();
        EXPECT_EQ(find_text(show.cv, "Oop!"), nullptr);
        const Item* text = find_text(show.cv, "Catch me!");
        ASSERT_EQ(text != nullptr, c.shown) << c.timer;
        if (!text) continue;
        const double cx = show.acts[1]->center_x();
        EXPECT_EQ(text->coords, (std::vector<double>{cx, 135 - 30 - 12}));
        const Item& box = *(text - 2);
        EXPECT_EQ(box.coords, (std::vector<double>{cx - 26.5, 87, cx + 26.5, 99}));
    }
}

TEST(Audiences, StandCentredOnTheFirstThreeMeetingsOfNeighbouringActs) {
    struct Case {
        const char* settings;
        std::vector<double> centres;
    };
    const Case cases[] = {
        {"{}", {422, 764, 1156}},  // after 342, 342 and the cannon's 392
        {R"({"visibleActCount": 7})",
         {80 + 1710.0 / 7, 80 + 2 * 1710.0 / 7, 80 + 3 * 1710.0 / 7 + 50}},
        {R"({"visibleActCount": 3})", {650, 1220}},  // the cannon third: 570, 570, 620
    };
    for (const Case& c : cases) {
        Stage s;
        QuillMarch& show = s.begin(c.settings);
        ASSERT_EQ(show.auds.size(), c.centres.size()) << c.settings;
        for (std::size_t i = 0; i < c.centres.size(); ++i) {
            const Audience& group = show.auds[i];
            EXPECT_DOUBLE_EQ(show.acts[i]->x + show.acts[i]->w, c.centres[i]);
            ASSERT_EQ(group.fleas.size(), 4u);
            EXPECT_DOUBLE_EQ(group.fleas.front().x, c.centres[i] - 30) << c.settings << i;
            EXPECT_DOUBLE_EQ(group.fleas.back().x, c.centres[i] + 30) << c.settings << i;
            EXPECT_EQ(group.fleas[1].y, 137);
        }
    }
}

TEST(Audiences, AreRebuiltWithEveryLayoutAndFollowAResolutionChange) {
    Stage s;
    QuillMarch& show = s.begin();
    show.auds[0].trigger_wave();
    show._pin_act("juggling");
    EXPECT_FALSE(show.auds[0].wave_pos.has_value());  // fresh groups

    s.host.screen = {1280, 1024};
    for (int i = 0; i < 60; ++i)
        s.frame();
    EXPECT_EQ(show._circus_width, 1280);
    EXPECT_DOUBLE_EQ(show.acts.back()->x + show.acts.back()->w, 1200);
    EXPECT_DOUBLE_EQ(show.auds[0].fleas.front().x, 80 + (1120 - 50) / 5.0 - 30);
    EXPECT_EQ(show.wr.x, 1235);
}

TEST(Audiences, ABuildingComboRaisesSignsOnGroupsNotHoldingOne) {
    Stage s;
    QuillMarch& show = s.begin();
    show.auds[1].show_signs("BRAVO!");
    show._combo_inputs.assign(11, show.now);
    show._draw();
    for (std::size_t i = 0; i < show.auds.size(); ++i) {
        const std::string& word = show.auds[i].sign_text;
        if (i == 1) {
            EXPECT_EQ(word, "BRAVO!");
        } else {
            EXPECT_TRUE(word == "WOW!" || word == "GO!" || word == "YES!") << word;
            EXPECT_EQ(show.auds[i].sign_timer, 2.0);
        }
    }
    show.auds[0].sign_timer = 0;
    show._combo_inputs.assign(10, show.now);  // not above 10: no new signs
    show._draw();
    EXPECT_EQ(show.auds[0].sign_timer, 0);
}

TEST(StageFrame, KeysAndAudiencesAdvanceAfterTheActs) {
    Stage s;
    QuillMarch& show = s.begin();
    show.wl.jolt(1.0);
    show.wr.jolt(0.5);
    show.auds[2].trigger_wave();
    s.frame_at(0);
    // 200 degrees per second losing a tenth, for a thirtieth of a second.
    EXPECT_NEAR(show.wl.angle, 180.0 / 30, 1e-9);
    EXPECT_NEAR(show.wr.angle, 90.0 / 30, 1e-9);
    EXPECT_NEAR(*show.auds[2].wave_pos, show.auds[2].x_start - 10 + 220.0 / 30, 1e-9);
}

TEST(SoundCues, TheTrapezeSpringsOncePerFlight) {
    Stage s;
    QuillMarch& show = s.begin();
    SpyAct& trapeze = spy(show, "trapeze");
    const char* states[] = {"swingOnBar",         "transferBars", "transferBars", "catchBar",
                            "dismountToPlatform", "returnToBar",  "swingOnBar",   "returnToBar"};
    for (const char* state : states) {
        trapeze.state = state;
        s.frame_at(0);
    }
    EXPECT_EQ(s.cues(), (std::vector<std::string>{"spring", "spring", "spring"}));
}

TEST(SoundCues, TheUnicycleWhooshesWhenTheEnergyRisesThroughItsMark) {
    Stage s;
    s.begin();
    for (double level : {0.2, 0.66, 0.9, 1.0, 0.3, 0.95}) {
        for (int i = 0; i < 30; ++i)  // long enough for the smoothed level to settle
            s.frame_at(level);
    }
    EXPECT_EQ(s.cues(), (std::vector<std::string>{"whoosh", "whoosh"}));
}

TEST(SoundCues, FireAndJugglingCuesKeepTheirCoolDowns) {
    Stage s;
    QuillMarch& show = s.begin(R"({"enabledActs": ["tightrope", "trapeze", "juggling",
        "firebreather", "strongflea"]})");
    SpyAct& fire = spy(show, "firebreather");
    SpyAct& juggler = spy(show, "juggling");
    fire.fire = 0.9;
    juggler.boost = 0.8;
    std::vector<int> crackles, catches;
    for (int i = 0; i < 60; ++i) {
        const std::size_t before = s.cues().size();
        s.frame_at(0);
        const std::vector<std::string> cues = s.cues();
        for (std::size_t k = before; k < cues.size(); ++k)
            (cues[k] == "crackle" ? crackles : catches).push_back(i);
    }
    ASSERT_GE(crackles.size(), 3u);
    ASSERT_GE(catches.size(), 5u);
    EXPECT_EQ(crackles[0], 0);
    EXPECT_EQ(catches[0], 0);
    // At least 0.5 s and 0.3 s apart, and again as soon as the cool-down has run out.
    for (std::size_t k = 1; k < crackles.size(); ++k)
        EXPECT_TRUE(crackles[k] - crackles[k - 1] == 15 || crackles[k] - crackles[k - 1] == 16);
    for (std::size_t k = 1; k < catches.size(); ++k)
        EXPECT_TRUE(catches[k] - catches[k - 1] == 9 || catches[k] - catches[k - 1] == 10);
    const std::size_t heard = s.cues().size();

    fire.fire = 0.4;  // not above 0.4
    juggler.boost = 0.5;
    for (int i = 0; i < 30; ++i)
        s.frame_at(0);
    EXPECT_EQ(s.cues().size(), heard);
}

}  // namespace
}  // namespace qm
