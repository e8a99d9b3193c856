#include <gtest/gtest.h>

#include "show/ambient.h"
#include "show_rig.h"

namespace qm {
namespace {

using test::empty_stage;
using test::ShowRig;

TEST(Sky, NightTintAndStarBoostByTheHour) {
    struct Case {
        int hour;
        double boost;
        const char* tint;
    };
    const Case cases[] = {{22, 1.5, "#000030"},
                          {7, 1.2, "#101020"},
                          {12, 1.0, nullptr},
                          {5, 1.5, "#000030"},
                          {20, 1.2, "#101020"}};
    for (const auto& c : cases) {
        ShowRig r;
        r.clock.date.hour = c.hour;
        QuillMarch& show = r.start();
        for (int i = 0; i < 21; ++i)
            r.frame(0.1);
        EXPECT_EQ(show._night_star_boost, c.boost) << c.hour;
        bool tinted = false;
        for (const Item& it : show.cv.items())
            if (it.kind == ItemKind::Rectangle && it.stipple == Stipple::Gray75 &&
                it.coords[0] == 0 && it.coords[3] == show.gy)
                tinted = it.fill == parse_color(c.tint ? c.tint : "");
        EXPECT_EQ(tinted, c.tint != nullptr) << c.hour;
    }
}

TEST(Sky, StarsAndSeasonalParticlesOnlyWhenCalm) {
    ShowRig r;
    r.clock.date.hour = 12;
    QuillMarch& show = r.start();
    empty_stage(show);
    show._tutorial_active = false;
    for (auto& st : show._stars)
        st.phase = 1.5708;  // brightest
    for (auto& p : show._seasonal_particles)
        p.phase = 1.5708;
    show.e = 0.45;
    show._draw();
    const std::size_t busy = show.cv.count(ItemKind::Oval, Layer::Frame);
    show.e = 0.3;
    show._draw();
    const std::size_t calm = show.cv.count(ItemKind::Oval, Layer::Frame);
    EXPECT_EQ(calm - busy, 10u + 5u);  // ten stars and five snowflakes (a December start)
}

TEST(Sky, LanternsHangAtWholePixelSteps) {
    ShowRig r;
    r.clock.date.hour = 18;
    QuillMarch& show = r.start();
    empty_stage(show);
    for (int i = 0; i < 51; ++i)
        r.frame(0.1);
    ASSERT_EQ(show._tod_period, "evening");
    std::vector<double> xs;
    for (const Item& it : show.cv.items())
        if (it.kind == ItemKind::Line && it.fill == parse_color("#888888") && it.coords[3] == 7)
            xs.push_back(it.coords[0]);
    EXPECT_EQ(xs, (std::vector<double>{288, 672, 1056, 1440}));
}

TEST(Sky, TimeOfDayPropsByHour) {
    const std::pair<int, const char*> cases[] = {
        {6, "morning"},  {9, "morning"},    {10, ""},         {12, "midday"}, {14, ""},
        {19, "evening"}, {22, "latenight"}, {4, "latenight"}, {5, ""}};
    for (const auto& [hour, period] : cases) {
        ShowRig r;
        r.clock.date.hour = hour;
        QuillMarch& show = r.start();
        r.frame(0.1);
        EXPECT_EQ(show._tod_period, "") << "nothing in the first 5 s";
        for (int i = 0; i < 50; ++i)
            r.frame(0.1);
        EXPECT_EQ(show._tod_period, period) << hour;
    }
}

TEST(Sky, ColoursFromNumbersAreCappedAndLowerCase) {
    EXPECT_EQ(rgb_text(255, 229.5, 127.9), "#ffe57f");
    EXPECT_EQ(rgb_text(300, -4, 0), "#ff0000");
}

}  // namespace
}  // namespace qm
