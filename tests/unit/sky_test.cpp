// Decorations that follow the clock and the calendar: night, stars, seasons, time-of-day props.
#include <gtest/gtest.h>

#include "base/color.h"
#include "show/sky.h"
#include "show_rig.h"

namespace qm {
namespace {

using test::ShowRig;
using test::StageBench;

StripLayout full_width() {
    StripLayout layout(1.0, 80);
    layout.place(Settings{}, {0, 0, 1920, 1080});
    return layout;
}

TEST(Sky, NightTintAndStarBoostByTheHour) {
    struct Case {
        int hour;
        double boost;
        const char* tint;
    };
    // Hours 22 and 5 fall in the deepest band and 7 and 20 in the middle band, while midday gets
    // no tint and no boost.
    const Case cases[] = {{22, 1.5, "#000030"},
                          {7, 1.2, "#101020"},
                          {12, 1.0, nullptr},
                          {5, 1.5, "#000030"},
                          {20, 1.2, "#101020"}};
    const StripLayout layout = full_width();
    for (const auto& c : cases) {
        StageBench bench;
        Sky sky;
        sky.make(layout, 12, bench.rng);
        // 21 steps of 0.1 s give the sky 2.1 s to settle into its state for the hour.
        for (int i = 0; i < 21; ++i)
            sky.step(bench.frame(0.1), layout, c.hour);
        EXPECT_EQ(sky.night_boost(), c.boost) << c.hour;
        Canvas cv;
        sky.draw_night_tint(cv, layout);
        ASSERT_EQ(cv.size(), c.tint ? 1u : 0u) << c.hour;
        if (!c.tint) continue;
        EXPECT_EQ(cv.items()[0].fill, parse_color(c.tint));
        EXPECT_EQ(cv.items()[0].stipple, Stipple::Gray75);
        // The tint spans the full width down to y 135, the same value gy has at scale 1.
        EXPECT_EQ(cv.items()[0].coords, (std::vector<double>{0, 0, 1920, 135}));
    }
    EXPECT_EQ(night_star_boost(21), 1.5);
    EXPECT_EQ(night_star_boost(6), 1.2);
    EXPECT_EQ(night_star_boost(17), 1.0);
}

TEST(Sky, StarsAndSeasonalParticlesOnlyWhenCalm) {
    StageBench bench;
    Sky sky;
    sky.make(full_width(), 12, bench.rng);  // a December start: snow
    // Step until every star and flake is near its brightest.
    std::size_t busy = 0, calm = 0;
    for (int i = 0; i < 200; ++i) {
        Canvas a, b;
        // 0.45 stands for a busy show and 0.0 for a calm one; stars and seasonal particles must
        // draw only in the calm case.
        sky.draw_stars(a, 0.45);
        sky.draw_seasonal(a, 0.5);
        sky.draw_stars(b, 0.0);
        sky.draw_seasonal(b, 0.0);
        busy = std::max(busy, a.size());
        calm = std::max(calm, b.size());
        // Ten seconds of 0.05 s steps, keeping the largest item count seen, so particles that fade
        // in and out are each counted at some point.
        sky.step(bench.frame(0.05), full_width(), 12);
    }
    EXPECT_EQ(busy, 0u);
    EXPECT_GT(calm, 10u);
    EXPECT_LE(calm, 15u);  // ten stars and five snowflakes at most
}

TEST(Sky, LanternsHangAtWholePixelSteps) {
    StageBench bench;
    Sky sky;
    // 51 steps of 0.1 s pass the 5 s before any period is shown.
    for (int i = 0; i < 51; ++i)
        sky.step_time_of_day(0.1, 18);
    ASSERT_EQ(sky.time_of_day(), "evening");
    Canvas cv;
    sky.draw_time_of_day(cv, full_width(), 0.0);
    std::vector<double> xs;
    for (const Item& it : cv.items())
        if (it.kind == ItemKind::Line) xs.push_back(it.coords[0]);
    // The lanterns sit 384 px apart starting at 288, at 0.15, 0.35, 0.55 and 0.75 of the 1920 px
    // width, and all are whole numbers.
    EXPECT_EQ(xs, (std::vector<double>{288, 672, 1056, 1440}));
}

TEST(Sky, TimeOfDayPropsByHour) {
    const std::pair<int, const char*> cases[] = {
        {6, "morning"},  {9, "morning"},    {10, ""},         {12, "midday"}, {14, ""},
        {19, "evening"}, {22, "latenight"}, {4, "latenight"}, {5, ""}};
    for (const auto& [hour, period] : cases) {
        Sky sky;
        sky.step_time_of_day(0.1, hour);
        EXPECT_EQ(sky.time_of_day(), "") << "nothing in the first 5 s";
        for (int i = 0; i < 50; ++i)
            sky.step_time_of_day(0.1, hour);
        EXPECT_EQ(sky.time_of_day(), period) << hour;
    }
}

TEST(Sky, InTheShowTheHourComesFromTheClock) {
    ShowRig r;
    r.clock.date.hour = 22;
    QuillMarch& show = r.start();
    r.frames(51, 0.1);
    EXPECT_EQ(show.sky().time_of_day(), "latenight");
    EXPECT_EQ(show.sky().night_boost(), 1.5);
}

TEST(Sky, ColoursFromNumbersAreCappedAndLowerCase) {
    // Each channel is capped to 0 to 255 with its fraction dropped: 229.5 gives e5 (229), 127.9
    // gives 7f (127), 300 gives ff and -4 gives 00.
    EXPECT_EQ(rgb_text(255, 229.5, 127.9), "#ffe57f");
    EXPECT_EQ(rgb_text(300, -4, 0), "#ff0000");
}

}  // namespace
}  // namespace qm
