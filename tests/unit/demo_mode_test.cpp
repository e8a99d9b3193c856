// Demo mode: how it is chosen, its script, and the menu's toggle.
#include <gtest/gtest.h>

#include <cmath>

#include "input/demo_timeline.h"
#include "settings/launch_options.h"
#include "settings/settings_schema.h"
#include "show_rig.h"

namespace qm {
namespace {

using test::FakeProbes;
using test::ScopedEnv;
using test::ShowRig;

// One row of the table: the two environment values, where nullptr means the variable is unset, the
// settings JSON, and the mode and seed that are expected to result.
struct ChoiceCase {
    const char* env_mode;  // nullptr: unset
    const char* env_seed;
    const char* settings;
    bool enabled;
    long long seed;
};

// The rows show the precedence. A recognised environment value wins over settings: "Yes " (with
// its space) and "2" turn the mode on, and "off" turns it off. An unrecognised or empty value
// ("maybe", "") lets the settings decide, and there a numeric 1 counts as true. A seed such as
// "12.5" or "12x" is not taken, so the settings seed applies or, failing that, 424242; " -9 " is
// taken. A settings seed "31" is used, 99.9 becomes 99, and "letters" falls back to 424242.
TEST(DemoChoice, EnvironmentFirstThenSettings) {
    const ChoiceCase cases[] = {
        {"Yes ", nullptr, R"({"deterministicMode": false})", true, 424242},
        {"maybe", nullptr, R"({"deterministicMode": true})", true, 424242},
        {"maybe", nullptr, R"({})", false, 424242},
        {"off", nullptr, R"({"deterministicMode": true})", false, 424242},
        {"2", nullptr, R"({"deterministicMode": true})", true, 424242},
        {"", nullptr, R"({"deterministicMode": 1})", true, 424242},
        {nullptr, nullptr, R"({"deterministicMode": "false"})", false, 424242},
        {nullptr, "12.5", R"({"deterministicSeed": 77})", false, 77},
        {nullptr, "12.5", R"({})", false, 424242},
        {nullptr, " -9 ", R"({"deterministicSeed": 77})", false, -9},
        {nullptr, "12x", R"({"deterministicSeed": "31"})", false, 31},
        {nullptr, nullptr, R"({"deterministicSeed": "letters"})", false, 424242},
        {nullptr, nullptr, R"({"deterministicSeed": 99.9})", false, 99},
    };
    for (const auto& c : cases) {
        ScopedEnv mode("QUILLMARCH_DETERMINISTIC_MODE", c.env_mode);
        ScopedEnv seed("QUILLMARCH_TIMELINE_SEED", c.env_seed);
        // The environment is read here, after both ScopedEnv lines above, so the call sees this
        // row's values.
        const DemoChoice got =
            demo_choice(settings_from(json::parse(c.settings)), LaunchOptions::from_environment());
        EXPECT_EQ(got.enabled, c.enabled) << (c.env_mode ? c.env_mode : "-") << " " << c.settings;
        EXPECT_EQ(got.seed, c.seed) << (c.env_seed ? c.env_seed : "-") << " " << c.settings;
    }
}

// Samples the two curves every 0.01 s over 200 s, about 20000 points, checking that energy_target
// stays within [0.12, 0.96] and mouse_speed within [12, 54].
TEST(DemoTimeline, CurvesStayInTheirRanges) {
    for (double t = 0; t < 200; t += 0.01) {
        EXPECT_GE(DemoTimeline::energy_target(t), 0.12);
        EXPECT_LE(DemoTimeline::energy_target(t), 0.96);
        EXPECT_GE(DemoTimeline::mouse_speed(t), 12.0);
        EXPECT_LE(DemoTimeline::mouse_speed(t), 54.0);
    }
}

// Runs 1800 frames of 0.5 s each. The demo clock still advances by 1/30 s per frame, so 1800 ×
// 1/30 = 60 s. The first scripted keys must land within one frame of 0.9 s, the combo count must
// never pass 10, and no combo may trigger.
TEST(DemoTimeline, ScriptedInputComesOnTimeAndNeverReachesAFinale) {
    ScopedEnv mode("QUILLMARCH_DETERMINISTIC_MODE", "on");
    ShowRig r;
    QuillMarch& show = r.start();
    ASSERT_TRUE(show.deterministic_mode());
    // Peak combo count seen over the whole run.
    std::size_t most_inputs = 0;
    double first_keys = -1;
    for (int i = 0; i < 30 * 60; ++i) {
        r.frame(0.5);  // late frames: the demo still advances exactly 1/30 s each
        if (first_keys < 0 && show.combo().count() > 0) first_keys = show.demo().elapsed();
        most_inputs = std::max(most_inputs, show.combo().count());
        ASSERT_GE(show.e(), 0.0);
        ASSERT_LE(show.e(), 0.96);
    }
    EXPECT_NEAR(show.demo().elapsed(), 60.0, 1e-6);
    EXPECT_NEAR(first_keys, 0.9, 1.0 / 30 + 1e-9);
    EXPECT_LE(most_inputs, 10u);
    EXPECT_EQ(show.progress().stats().combos_triggered, 0);
}

// The script is recorded over 600 frames. Each key batch becomes the frame index plus keys/10 and
// each click becomes the negated index, so the comparison covers both timing and content.
TEST(DemoTimeline, SameSeedSameScript) {
    const auto script = [](long long seed) {
        FakeProbes probes;
        Energy energy(probes);
        DemoTimeline timeline;
        timeline.apply(true, seed, true);
        std::vector<double> moments;
        for (int i = 0; i < 600; ++i) {
            const DemoInput in = timeline.run(1.0 / 30, energy);
            for (int keys : in.key_batches)
                moments.push_back(i + keys / 10.0);
            for (int c = 0; c < in.clicks; ++c)
                moments.push_back(-i);
        }
        return moments;
    };
    EXPECT_EQ(script(7), script(7));
    EXPECT_NE(script(7), script(8));
}

// The settings seed 55 is loaded while the mode is off. Turning the mode on and running 30 frames
// gives 1 s of elapsed time, and turning it off and on again rewinds to 0. The stored map keeps
// the unrelated "keep" key next to the mode and seed.
TEST(DemoToggle, StoresTheChoiceAndRewinds) {
    ShowRig r;
    r.home.write_settings(R"({"keep": 1, "deterministicSeed": 55})");
    QuillMarch& show = r.start();
    EXPECT_FALSE(show.deterministic_mode());
    EXPECT_EQ(show.deterministic_seed(), 55);
    show.toggle_deterministic_mode();
    r.frames(30);
    EXPECT_NEAR(show.demo().elapsed(), 1.0, 1e-9);
    show.toggle_deterministic_mode();
    show.toggle_deterministic_mode();
    EXPECT_TRUE(show.deterministic_mode());
    EXPECT_EQ(show.demo().elapsed(), 0.0);
    json saved = r.store.read_map();
    EXPECT_EQ(saved["deterministicMode"], true);
    EXPECT_EQ(saved["deterministicSeed"], 55);
    EXPECT_EQ(saved["keep"], 1);
    show.toggle_deterministic_mode();
    EXPECT_EQ(r.store.read_map()["deterministicMode"], false);
}

}  // namespace
}  // namespace qm
