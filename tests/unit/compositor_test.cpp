// The frame's drawing: the order of its layers and the heads-up display around the gauge.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/color.h"
#include "settings/fonts.h"
#include "show/hud.h"
#include "show_inspector.h"
#include "show_rig.h"

namespace qm {
namespace {

using test::ShowRig;
using test::StageBench;

// Returns the first text item whose text matches exactly, or nullptr.
const Item* find_text(const Canvas& cv, std::string_view text) {
    for (const Item& it : cv.items())
        if (it.kind == ItemKind::Text && it.text == text) return &it;
    return nullptr;
}

// The item's position in drawing order. This is only meaningful for a pointer into this canvas's
// own items.
std::size_t index_of(const Canvas& cv, const Item* item) {
    return static_cast<std::size_t>(item - cv.items().data());
}

// Default settings give a strip across the whole 1920-pixel width.
StripLayout full_width(double scale = 1.0) {
    StripLayout layout(scale, 80);
    layout.place(Settings{}, {0, 0, 1920, 1080});
    return layout;
}

// Each layer is given one recognisable item. The index of the first frame item of each layer must
// then rise in the listed order. A combo of five, and five keys a quarter second apart, make the
// counter and the groove text appear.
TEST(Compositor, LayersStackBackToFrontInTheFrameOrder) {
    ShowRig r;
    QuillMarch& show = r.start();
    ShowInspector s(show);
    s.effects().flash_ground(1.0);
    s.effects().glow_banner(0.5);
    s.effects().add_ring(400, 60, "#FFAA00", 140, 250);
    s.stage().update_rotation(1000, s.rng());  // the veil of a rotation's first half
    s.effects().particles.puff(420, 60, 1, "#00AA00");
    s.effects().add_text(420, 50, "BANG!", "#FFFFFF", 12);
    s.set_e(0.5);
    s.combo().record(0, 5);
    for (int i = 0; i < 5; ++i)
        s.rhythm().on_keys(10 + 0.25 * i);
    show.set_update_available("2.0.0");
    s.effects().start_screenshot_flash(1.0);
    s.set_now(0);
    const Canvas& cv = s.draw();

    std::vector<std::size_t> order;
    // On a miss, the lambda reports which position in the list was missing and returns 0. The
    // ordering check usually fails as well.
    auto first = [&](auto pred) {
        for (const Item& it : cv.items())
            if (it.layer == Layer::Frame && pred(it)) return index_of(cv, &it);
        ADD_FAILURE() << "missing layer " << order.size();
        return std::size_t{0};
    };
    // A rectangle's top y picks it out: 135 is the top of the ground, and 0 is the full-strip
    // screenshot flash.
    auto rect_at_y = [](double y) {
        return [y](const Item& it) { return it.kind == ItemKind::Rectangle && it.coords[1] == y; };
    };
    order.push_back(first(rect_at_y(135)));  // ground flash
    order.push_back(first([](const Item& it) { return it.dash == std::vector<int>{4, 3}; }));
    order.push_back(first([](const Item& it) { return it.text == "~ QUILLMARCH ~"; }));
    order.push_back(first([](const Item& it) {
        return it.kind == ItemKind::Oval && it.outline == parse_color("#FFAA00");
    }));
    order.push_back(first([](const Item& it) { return it.text == "Nova"; }));              // acts
    order.push_back(first([](const Item& it) { return it.stipple == Stipple::Gray75; }));  // veil
    order.push_back(first([](const Item& it) { return it.fill == parse_color("#00AA00"); }));
    order.push_back(first([](const Item& it) { return it.text == "BANG!"; }));
    order.push_back(first([](const Item& it) { return it.text == "ENERGY"; }));
    order.push_back(first([](const Item& it) { return it.text == "x5"; }));
    order.push_back(first([](const Item& it) { return it.text == "IN THE GROOVE!"; }));
    order.push_back(first([](const Item& it) { return it.text == "v2.0.0 available"; }));
    order.push_back(first(rect_at_y(0)));  // screenshot flash
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << ::testing::PrintToString(order);
}

TEST(Compositor, GroundFlashMixesTowardsGlowAndGold) {
    const Palette& palette = theme_palette("classic");
    // 0.05 and below draws nothing. 3.0 gives the same gold as 1.0.
    for (const double flash : {0.05, 0.06, 1.0, 3.0}) {
        StageBench bench;
        Effects effects(bench.rng, bench.palette);
        effects.flash_ground(flash);
        Canvas cv;
        effects.draw_ground_flash(cv, palette, full_width());
        const auto items = cv.items();
        ASSERT_EQ(items.size(), flash > 0.05 ? 2u : 0u) << flash;
        if (items.empty()) continue;
        // The flash covers the two ground rectangles exactly.
        EXPECT_EQ(items[0].coords, (std::vector<double>{0, 135, 1920, 138}));
        EXPECT_EQ(items[1].coords, (std::vector<double>{0, 138, 1920, 150}));
        EXPECT_EQ(items[0].fill, parse_color(blend(palette.ground_top, palette.glow, flash)));
        EXPECT_EQ(items[1].fill, parse_color(blend(palette.ground, palette.gold, flash)));
        EXPECT_FALSE(items[0].outline.has_value());
        if (flash >= 1) {
            EXPECT_EQ(items[1].fill, parse_color(palette.gold));
        }
    }
}

TEST(Compositor, BannerSitsMidStripAndGlows) {
    ShowRig r;
    QuillMarch& show = r.start(1.5);
    ShowInspector s(show);
    s.effects().glow_banner(1.0);
    const Canvas& cv = s.draw();
    const Item* text = find_text(cv, "~ QUILLMARCH ~");
    ASSERT_NE(text, nullptr);
    // The text is centred on the 1920 strip, at 24 x 1.5 = 36.
    EXPECT_EQ(text->coords, (std::vector<double>{960, 36}));
    // With glow, the banner draws its rim, then the box, then the text, so the rim lies two items
    // before the text.
    const Item& rim = cv.items()[index_of(cv, text) - 2];
    EXPECT_EQ(rim.outline, parse_color(show.palette().glow));
    EXPECT_EQ(rim.width, 3);
}

TEST(Hud, ComboCounterGrowsAndWarmsWithTheCount) {
    struct Case {
        std::size_t inputs;
        const char* text;
        int size;
        const char* colour;
        bool combo;
    };
    // The sizes fit 8 + inputs / 2 with the fraction dropped, capped at 16: 11 inputs give 13. The
    // colour turns from gold to orange to red as the count grows. "COMBO!" shows only above ten
    // inputs.
    const Case cases[] = {
        {3, nullptr, 0, nullptr, false},  {4, "x4", 10, "#FFD700", false},
        {8, "x8", 12, "#FF8800", false},  {11, "x11", 13, "#FF8800", true},
        {12, "x12", 14, "#FF3333", true}, {30, "x30", 16, "#FF3333", true},
    };
    for (const Case& c : cases) {
        Canvas cv;
        draw_combo_counter(cv, theme_palette("classic"), full_width(), c.inputs, 0.0);
        if (!c.text) {
            EXPECT_EQ(cv.size(), 0u);
            continue;
        }
        const Item* counter = find_text(cv, c.text);
        ASSERT_NE(counter, nullptr) << c.text;
        EXPECT_EQ(counter->coords, (std::vector<double>{1805, 130}));
        EXPECT_EQ(counter->anchor, Anchor::E);
        EXPECT_EQ(counter->font, ui_font(static_cast<double>(c.size)));
        EXPECT_EQ(counter->fill, parse_color(c.colour)) << c.text;
        const Item* combo = find_text(cv, "COMBO!");
        EXPECT_EQ(combo != nullptr, c.combo) << c.text;
        if (combo) {
            EXPECT_EQ(combo->coords, (std::vector<double>{1805, 116}));
            // The word takes 60 % of the counter's size, but never less than 7: 13 gives 7.8,
            // which drops to 7.
            EXPECT_EQ(combo->font.size, std::max(7, static_cast<int>(c.size * 0.6)));
            EXPECT_EQ(combo->fill, counter->fill);
        }
    }
    // The pulse swells the size by up to 15 %.
    Canvas cv;
    draw_combo_counter(cv, theme_palette("classic"), full_width(), 16, 3.14159265358979 / 12);
    EXPECT_EQ(find_text(cv, "x16")->font.size, 18);
}

// Past ten inputs the crowd holds up signs; a group already holding one keeps it.
TEST(Hud, ABuildingComboRaisesSignsOnGroupsNotHoldingOne) {
    ShowRig r;
    QuillMarch& show = r.start();
    ShowInspector s(show);
    // The groups hold "MINE" before the combo builds. The first draw must not replace it.
    s.stage().audiences_cheer(s.rng(), "MINE");
    s.combo().record(0, 10);
    s.draw();
    for (const Audience& group : show.stage().audiences())
        EXPECT_EQ(group.sign_text, "MINE");
    Stage& stage = s.stage();
    for (int i = 0; i < 200; ++i)
        stage.update_audiences(test::StageBench().frame());  // the signs come down
    // This input takes the count past ten with no sign up, so every group raises one of the three
    // words and gets a running timer.
    s.combo().record(0, 1);
    s.draw();
    for (const Audience& group : show.stage().audiences()) {
        EXPECT_TRUE(group.sign_text == "WOW!" || group.sign_text == "GO!" ||
                    group.sign_text == "YES!")
            << group.sign_text;
        EXPECT_GT(group.sign_timer, 0);
    }
}

TEST(Hud, RhythmIndicatorAndItsBeatBar) {
    const StripLayout layout = full_width();
    Canvas none;
    // 0.5 draws nothing; 0.6 below does.
    draw_rhythm_indicator(none, layout, 0.5, 0.4, 0.0);
    EXPECT_EQ(none.size(), 0u);
    struct Case {
        double now, bar;
    };
    // beat = (sin(now / 0.4 x 2 pi) + 1) / 2; bar = 80 x (0.3 + 0.7 beat) truncated. At the
    // middle beat 0.3 + 0.35 falls a hair below 0.65 in binary, so the bar is 51, not 52.
    for (const Case c : {Case{0.0, 51}, Case{0.05, 71}, Case{0.25, 32}}) {
        Canvas cv;
        draw_rhythm_indicator(cv, layout, 0.6, 0.4, c.now);
        const Item* text = find_text(cv, "IN THE GROOVE!");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->coords, (std::vector<double>{1805, 156}));
        EXPECT_EQ(text->fill, parse_color("#44FF88"));
        // The bar is the item drawn straight after the text. It starts at x 1810, between y 153
        // and 156.
        const Item& bar = cv.items()[index_of(cv, text) + 1];
        EXPECT_EQ(bar.kind, ItemKind::Rectangle);
        EXPECT_EQ(bar.coords, (std::vector<double>{1810, 153, 1810 + c.bar, 156})) << c.now;
    }
}

TEST(Hud, UpdateNoticeAndScreenshotFlash) {
    const Palette& palette = theme_palette("classic");
    StageBench bench;
    Effects effects(bench.rng, bench.palette);
    effects.start_screenshot_flash(0.5);  // a failed screenshot: lock-out, no flash
    Canvas quiet;
    effects.draw_screenshot_flash(quiet, full_width());
    EXPECT_EQ(quiet.size(), 0u);

    Canvas cv;
    draw_update_notice(cv, palette, full_width(), "1.4.0", 0.0);
    effects.start_screenshot_flash(0.9);
    effects.draw_screenshot_flash(cv, full_width());
    const Item* notice = find_text(cv, "v1.4.0 available");
    ASSERT_NE(notice, nullptr);
    // Left of the control buttons (1814 .. 1914), which would hide it.
    EXPECT_EQ(notice->coords, (std::vector<double>{1808, 12}));
    EXPECT_EQ(notice->anchor, Anchor::E);
    EXPECT_EQ(notice->fill, parse_color(blend("#886600", palette.gold, 0.8)));
    // The flash is the last item, so it lies over everything else. Its gray50 stipple lets the
    // strip show through.
    const Item& flash = cv.items().back();
    EXPECT_EQ(flash.coords, (std::vector<double>{0, 0, 1920, 150}));
    EXPECT_EQ(flash.fill, parse_color("#FFFFFF"));
    EXPECT_EQ(flash.stipple, Stipple::Gray50);
}

TEST(Hud, SpeechBubbleShowsAwayFromItsEnds) {
    struct Case {
        double timer, visibility;
    };
    // Between 0 and 2 s the cases fit the least of 1, 2t and 2(2 - t): at 1.9 s this gives 0.2,
    // and at 0.3 s 0.6. From 2 s up the bubble is fully shown.
    const Case cases[] = {{2.5, 1}, {2.0, 1},   {1.99, 0.02}, {1.9, 0.2},
                          {1.0, 1}, {0.3, 0.6}, {0.05, 0.1},  {0.0, 0}};
    for (const Case& c : cases)
        EXPECT_NEAR(speech_bubble_visibility(c.timer), c.visibility, 1e-9) << c.timer;
}

TEST(FrameEffects, RingsAndWordsArePrunedOnceDeadAndParticlesAdvance) {
    StageBench bench;
    Effects effects(bench.rng, bench.palette);
    // The fourth argument works as the radius at which a ring dies: after one frame it is 5 + 250
    // / 30, about 13.3, past 10 but well short of 140.
    effects.add_ring(100, 60, "#FFAA00", 10, 250);  // dies on the first frame
    effects.add_ring(300, 60, "#FFAA00", 140, 250);
    effects.add_text(100, 60, "gone", "#FFFFFF", 10);
    effects.add_text(300, 60, "stays", "#FFFFFF", 10);
    effects.particles.puff(100, 60, 3);
    // A life of 0.01 runs out within one 1/30 s frame, so one of the three particles goes.
    effects.particles.ps[1].life = 0.01;
    effects.update(bench.frame(1.0 / 30, 0.0), full_width());
    ASSERT_EQ(effects.rings().size(), 1u);
    EXPECT_EQ(effects.rings()[0].x, 300);
    EXPECT_NEAR(effects.rings()[0].r, 5 + 250.0 / 30, 1e-6);
    ASSERT_EQ(effects.texts().size(), 2u);
    EXPECT_EQ(effects.particles.ps.size(), 2u);
    // 37 frames in all is about 1.23 s, just past the words' 1.2 s of life.
    for (int i = 0; i < 36; ++i)
        effects.update(bench.frame(1.0 / 30, 0.0), full_width());
    EXPECT_EQ(effects.texts().size(), 0u);  // 1.2 s of life
}

TEST(FrameEffects, AmbientSparklesOnlyWhenLively) {
    for (const double e : {0.3, 1.0}) {
        StageBench bench;
        bench.rng.seed(7);
        Effects effects(bench.rng, bench.palette);
        int bursts = 0;
        for (int i = 0; i < 300; ++i) {
            effects.update(bench.frame(1.0 / 30, e), full_width());
            int born = 0;
            for (const Particle& p : effects.particles.ps) {
                // A particle whose life still equals its maximum was born in this frame. That is
                // how bursts are counted.
                if (p.life != p.maxl) continue;
                ++born;
                // New sparkles fall within 60 of each side and between 15 and 110 from the top,
                // with 3 pixels of slack.
                EXPECT_GE(p.x, 60 - 3);
                EXPECT_LE(p.x, 1920 - 60 + 3);
                EXPECT_GE(p.y, 15 - 3);
                EXPECT_LE(p.y, 135 - 25 + 3);
                EXPECT_EQ(p.shape, 's');
            }
            // Sparkles come three at a time or not at all.
            EXPECT_TRUE(born == 0 || born == 3) << born;
            bursts += born / 3;
        }
        if (e > 0.35) {
            // About e x 0.35 of the frames: some 100 of 300.
            EXPECT_GT(bursts, 70);
            EXPECT_LT(bursts, 140);
        } else {
            EXPECT_EQ(bursts, 0);
        }
    }
}

}  // namespace
}  // namespace qm
