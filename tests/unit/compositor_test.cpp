#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/rng.h"
#include "scenery/theme.h"
#include "settings/fonts.h"
#include "show/hud.h"
#include "show_rig.h"

namespace qm {
namespace {

using test::empty_stage;
using test::ShowRig;

const Item* find_text(const Canvas& cv, std::string_view text) {
    for (const Item& it : cv.items())
        if (it.kind == ItemKind::Text && it.text == text) return &it;
    return nullptr;
}

std::size_t index_of(const Canvas& cv, const Item* item) {
    return static_cast<std::size_t>(item - cv.items().data());
}

// A shown frame with the wall clock at 0, so the pulses sit at their middle value.
struct Frame : ShowRig {
    QuillMarch& show;
    Frame() : show(start()) {
        empty_stage(show);
        show._draw();  // the static layer, once
        show.now = 0;
    }
    const Canvas& draw() {
        show._draw();
        return show.cv;
    }
};

TEST(Compositor, LayersStackBackToFrontInTheFrameOrder) {
    Frame f;
    QuillMarch& s = f.show;
    s.ground_flash = 1.0;
    s.banner_glow = 0.5;
    s.shockwaves.emplace_back(400, 60, "#FFAA00", 140, 250);
    s._transition_phase = "out";
    s.particles.puff(420, 60, 1, "#00AA00");
    s.floaters.emplace_back(420, 50, "BANG!", "#FFFFFF", 12);
    s.e = 0.5;
    s._combo_inputs.assign(5, 0.0);
    s._rhythm_score = 1.0;
    s._update_available = "2.0.0";
    s._screenshot_flash = 1.0;
    const Canvas& cv = f.draw();

    std::vector<std::size_t> order;
    auto first = [&](auto pred) {
        for (const Item& it : cv.items())
            if (it.layer == Layer::Frame && pred(it)) return index_of(cv, &it);
        ADD_FAILURE() << "missing layer " << order.size();
        return std::size_t{0};
    };
    auto rect_at_y = [](double y) {
        return [y](const Item& it) { return it.kind == ItemKind::Rectangle && it.coords[1] == y; };
    };
    order.push_back(first(rect_at_y(s.gy)));  // ground flash
    order.push_back(first([](const Item& it) { return it.text == "~ QUILLMARCH ~"; }));
    order.push_back(first([](const Item& it) {
        return it.kind == ItemKind::Oval && it.outline == parse_color("#FFAA00");
    }));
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
    struct Case {
        double flash;
        bool drawn;
    };
    for (const Case c : {Case{0.05, false}, Case{0.06, true}, Case{1.0, true}, Case{3.0, true}}) {
        Frame f;
        f.show.ground_flash = c.flash;
        const Canvas& cv = f.draw();
        std::vector<const Item*> flash;
        for (const Item& it : cv.items())
            if (it.layer == Layer::Frame && it.kind == ItemKind::Rectangle && it.coords[0] == 0)
                flash.push_back(&it);
        ASSERT_EQ(flash.size(), c.drawn ? 2u : 0u) << c.flash;
        if (!c.drawn) continue;
        EXPECT_EQ(flash[0]->coords, (std::vector<double>{0, 135, 1920, 138}));
        EXPECT_EQ(flash[1]->coords, (std::vector<double>{0, 138, 1920, 150}));
        EXPECT_EQ(flash[0]->fill, parse_color(blend(THEME.ground_top, THEME.glow, c.flash)));
        EXPECT_EQ(flash[1]->fill, parse_color(blend(THEME.ground, THEME.gold, c.flash)));
        EXPECT_FALSE(flash[0]->outline.has_value());
        if (c.flash >= 1) {
            EXPECT_EQ(flash[1]->fill, parse_color(THEME.gold));
        }
    }
}

TEST(Compositor, ChainsRunFromTheKeysToTheOuterAndMiddleActs) {
    const ChainTarget acts[] = {{200, 80, 240}, {600, 90, 645}, {1000, 70, 1035}, {1400, 60, 1430}};
    struct Case {
        std::size_t acts;
        std::vector<std::vector<double>> lines;
    };
    const Case cases[] = {
        {0, {}},
        {1, {{60, 100, 200, 133}, {1860, 100, 280, 133}}},
        {2, {{60, 100, 200, 133}, {1860, 100, 690, 133}}},
        {3,
         {{60, 100, 200, 133}, {1860, 100, 1070, 133}, {60, 100, 645, 133}, {1860, 100, 645, 133}}},
        {4,
         {{60, 100, 200, 133},
          {1860, 100, 1460, 133},
          {60, 100, 1035, 133},
          {1860, 100, 1035, 133}}},
    };
    for (const Case& c : cases) {
        Canvas cv(1920, 150);
        draw_chain_lines(cv, 1920, 135, 0.5, std::span(acts, c.acts));
        ASSERT_EQ(cv.size(), c.lines.size()) << c.acts;
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            const Item& line = cv.items()[i];
            EXPECT_EQ(line.coords, c.lines[i]) << c.acts << " line " << i;
            EXPECT_EQ(line.dash, (std::vector<int>{4, 3}));
            EXPECT_EQ(line.width, 2);  // 1 + 0.5 x 3 truncated
            EXPECT_EQ(line.fill, parse_color(blend(THEME.chain, THEME.glow, 0.75)));
        }
    }
    Canvas full(1920, 150);
    draw_chain_lines(full, 1920, 135, 1.0, std::span(acts, 1));
    EXPECT_EQ(full.items()[0].width, 4);
    EXPECT_EQ(full.items()[0].fill, parse_color(THEME.glow));
}

TEST(Compositor, BannerSitsMidStripAndGlows) {
    ShowRig r;
    QuillMarch& show = r.start(1.5);
    show.banner_glow = 1.0;
    show._draw();
    const Item* text = find_text(show.cv, "~ QUILLMARCH ~");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->coords, (std::vector<double>{960, 36}));
    const Item& rim = show.cv.items()[index_of(show.cv, text) - 2];
    EXPECT_EQ(rim.outline, parse_color(THEME.glow));
    EXPECT_EQ(rim.width, 3);
}

TEST(Compositor, RotationVeilDenseFirstWhenLeavingLightFirstWhenArriving) {
    struct Case {
        const char* phase;
        double timer;
        Stipple want;
    };
    const Case cases[] = {
        {"out", 0.0, Stipple::Gray75}, {"out", 0.19, Stipple::Gray75},
        {"out", 0.2, Stipple::Gray50}, {"out", 0.5, Stipple::Gray50},
        {"in", 0.0, Stipple::Gray50},  {"in", 0.19, Stipple::Gray50},
        {"in", 0.2, Stipple::Gray75},  {"in", 0.39, Stipple::Gray75},
        {"", 0.1, Stipple::None},
    };
    for (const Case& c : cases) {
        Frame f;
        f.show._transition_phase = c.phase;
        f.show._transition_timer = c.timer;
        const Canvas& cv = f.draw();
        const Item* veil = nullptr;
        for (const Item& it : cv.items())
            if (it.fill == parse_color("#1A0A04") && it.layer == Layer::Frame) veil = &it;
        if (c.want == Stipple::None) {
            EXPECT_EQ(veil, nullptr);
            continue;
        }
        ASSERT_NE(veil, nullptr) << c.phase << c.timer;
        EXPECT_EQ(veil->stipple, c.want) << c.phase << " " << c.timer;
        EXPECT_EQ(veil->coords, (std::vector<double>{60, 35, 1860, 135}));
        EXPECT_FALSE(veil->outline.has_value());
    }
}

TEST(Compositor, ComboCounterGrowsAndWarmsWithTheCount) {
    struct Case {
        std::size_t inputs;
        const char* text;
        int size;
        const char* colour;
        bool combo;
    };
    const Case cases[] = {
        {3, nullptr, 0, nullptr, false},  {4, "x4", 10, "#FFD700", false},
        {8, "x8", 12, "#FF8800", false},  {11, "x11", 13, "#FF8800", true},
        {12, "x12", 14, "#FF3333", true}, {30, "x30", 16, "#FF3333", true},
    };
    for (const Case& c : cases) {
        Frame f;
        f.show._combo_inputs.assign(c.inputs, 0.0);
        const Canvas& cv = f.draw();
        std::size_t counters = 0;
        for (const Item& it : cv.items())
            counters += it.kind == ItemKind::Text && it.text.starts_with("x");
        if (!c.text) {
            EXPECT_EQ(counters, 0u);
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
            EXPECT_EQ(combo->font.size, std::max(7, static_cast<int>(c.size * 0.6)));
            EXPECT_EQ(combo->fill, counter->fill);
        }
    }
    // The pulse swells the size by up to 15 %.
    Frame f;
    f.show._combo_inputs.assign(16, 0.0);
    f.show.now = 3.14159265358979 / 12;  // sin(now x 6) = 1
    EXPECT_EQ(find_text(f.draw(), "x16")->font.size, 18);
}

TEST(Compositor, RhythmIndicatorAndItsBeatBar) {
    Frame f;
    f.show._rhythm_score = 0.5;
    EXPECT_EQ(find_text(f.draw(), "IN THE GROOVE!"), nullptr);

    f.show._rhythm_score = 0.6;
    f.show._rhythm_bpm_interval = 0.4;
    struct Case {
        double now, bar;
    };
    // beat = (sin(now / 0.4 x 2 pi) + 1) / 2; bar = 80 x (0.3 + 0.7 beat) truncated. At the
    // middle beat 0.3 + 0.35 falls a hair below 0.65 in binary, so the bar is 51, not 52.
    for (const Case c : {Case{0.0, 51}, Case{0.05, 71}, Case{0.25, 32}}) {
        f.show.now = c.now;
        const Canvas& cv = f.draw();
        const Item* text = find_text(cv, "IN THE GROOVE!");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->coords, (std::vector<double>{1805, 156}));
        EXPECT_EQ(text->fill, parse_color("#44FF88"));
        const Item& bar = cv.items()[index_of(cv, text) + 1];
        EXPECT_EQ(bar.kind, ItemKind::Rectangle);
        EXPECT_EQ(bar.coords, (std::vector<double>{1810, 153, 1810 + c.bar, 156})) << c.now;
    }
}

TEST(Compositor, UpdateNoticeAndScreenshotFlash) {
    Frame f;
    f.show._screenshot_flash = 0.5;  // a failed screenshot: lock-out, no flash
    const Canvas& quiet = f.draw();
    for (const Item& it : quiet.items())
        EXPECT_NE(it.fill, parse_color("#FFFFFF"));
    EXPECT_EQ(std::count_if(quiet.items().begin(), quiet.items().end(),
                            [](const Item& it) { return it.text.ends_with("available"); }),
              0);

    f.show._update_available = "1.4.0";
    f.show._screenshot_flash = 0.9;
    const Canvas& cv = f.draw();
    const Item* notice = find_text(cv, "v1.4.0 available");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->coords, (std::vector<double>{1900, 12}));
    EXPECT_EQ(notice->anchor, Anchor::E);
    EXPECT_EQ(notice->fill, parse_color(blend("#886600", THEME.gold, 0.8)));
    const Item& flash = cv.items().back();
    EXPECT_EQ(flash.coords, (std::vector<double>{0, 0, 1920, 150}));
    EXPECT_EQ(flash.fill, parse_color("#FFFFFF"));
    EXPECT_EQ(flash.stipple, Stipple::Gray50);
}

TEST(Compositor, SpeechBubbleShowsAwayFromItsEnds) {
    struct Case {
        double timer, visibility;
    };
    const Case cases[] = {{2.5, 1}, {2.0, 1},   {1.99, 0.02}, {1.9, 0.2},
                          {1.0, 1}, {0.3, 0.6}, {0.05, 0.1},  {0.0, 0}};
    for (const Case& c : cases)
        EXPECT_NEAR(speech_bubble_visibility(c.timer), c.visibility, 1e-9) << c.timer;
}

TEST(FrameEffects, RingsAndWordsArePrunedOnceDeadAndParticlesAdvance) {
    ShowRig r;
    QuillMarch& show = r.start();
    empty_stage(show);
    show.shockwaves.emplace_back(100, 60, "#FFAA00", 10, 250);  // dies on the first frame
    show.shockwaves.emplace_back(300, 60, "#FFAA00", 140, 250);
    show.floaters.emplace_back(100, 60, "gone", "#FFFFFF", 10);
    show.floaters.back().life = 0.01;
    show.floaters.emplace_back(300, 60, "stays", "#FFFFFF", 10);
    show.particles.puff(100, 60, 3);
    show.particles.ps[1].life = 0.01;
    r.frame();
    ASSERT_EQ(show.shockwaves.size(), 1u);
    EXPECT_EQ(show.shockwaves[0].x, 300);
    EXPECT_NEAR(show.shockwaves[0].r, 5 + 250.0 / 30, 1e-6);
    ASSERT_EQ(show.floaters.size(), 1u);
    EXPECT_EQ(show.floaters[0].text, "stays");
    EXPECT_EQ(show.particles.ps.size(), 2u);
    // The ring and word are drawn the frame they were updated.
    EXPECT_NE(find_text(show.cv, "stays"), nullptr);
}

TEST(FrameEffects, AmbientSparklesOnlyWhenLively) {
    struct Case {
        double energy;
        bool sparkles;
    };
    for (const Case c : {Case{30, false}, Case{100, true}}) {
        ShowRig r;
        QuillMarch& show = r.start();
        empty_stage(show);
        rng().seed(7);
        int bursts = 0;
        for (int i = 0; i < 300; ++i) {
            show.energy->val = show.energy->_smooth = c.energy;
            r.frame();
            int born = 0;
            for (const Particle& p : show.particles.ps) {
                if (p.life != p.maxl) continue;
                ++born;
                EXPECT_GE(p.x, 60 - 3);
                EXPECT_LE(p.x, 1920 - 60 + 3);
                EXPECT_GE(p.y, 15 - 3);
                EXPECT_LE(p.y, 135 - 25 + 3);
                EXPECT_EQ(p.shape, 's');
            }
            EXPECT_TRUE(born == 0 || born == 3) << born;
            bursts += born / 3;
        }
        if (c.sparkles) {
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
