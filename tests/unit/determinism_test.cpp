// Demo mode's promise: the same seed and the same clock give the same show, frame by frame.
#include <gtest/gtest.h>

#include "show_rig.h"

namespace qm {
namespace {

using test::ScopedEnv;
using test::ShowRig;

std::vector<std::vector<Item>> record(long long seed, int frames) {
    ScopedEnv mode("QUILLMARCH_DETERMINISTIC_MODE", "1");
    const std::string seed_text = std::to_string(seed);
    ScopedEnv seed_env("QUILLMARCH_TIMELINE_SEED", seed_text.c_str());
    ShowRig r;
    r.home.write_settings(R"({"hasSeenTutorial": true, "rotationIntervalMinutes": 1})");
    r.start();
    std::vector<std::vector<Item>> out;
    out.reserve(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        r.frame(1.0 / 30);
        const auto items = r.show->cv.items();
        out.emplace_back(items.begin(), items.end());
    }
    return out;
}

TEST(Determinism, SameSeedSameCanvasesForThreeThousandFrames) {
    const auto a = record(2024, 3000);
    const auto b = record(2024, 3000);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        ASSERT_TRUE(a[i] == b[i]) << "frame " << i;
    // A different seed takes a different course.
    const auto c = record(2025, 300);
    bool differs = false;
    for (std::size_t i = 0; i < c.size() && !differs; ++i)
        differs = !(a[i] == c[i]);
    EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace qm
