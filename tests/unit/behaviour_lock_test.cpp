// The show's behaviour, locked: every composed canvas of a long demo run and the files a scripted
// session leaves behind are compared with what was recorded before the code was reshaped. A change
// here means the show itself changed, not just its code.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "show_rig.h"

namespace qm {
namespace {

using test::ScopedEnv;
using test::ShowRig;

// FNV-1a over every field of every item; numbers in steps of 1/4096, so that a harmless
// reordering of arithmetic (a last-bit difference) does not count as a change.
class Digest {
  public:
    void add(std::string_view s) {
        for (unsigned char c : s) {
            h_ ^= c;
            h_ *= 1099511628211ull;
        }
        h_ ^= 0xff;
        h_ *= 1099511628211ull;
    }
    void add(double v) { add(static_cast<long long>(std::llround(v * 4096.0))); }
    void add(long long v) {
        for (int i = 0; i < 8; ++i) {
            h_ ^= static_cast<std::uint64_t>(v >> (8 * i)) & 0xff;
            h_ *= 1099511628211ull;
        }
    }
    std::string hex() const {
        char buf[20];
        std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h_));
        return buf;
    }

  private:
    std::uint64_t h_ = 1469598103934665603ull;
};

void add_colour(Digest& d, const std::optional<Color>& c) {
    d.add(c ? (c->r << 16 | c->g << 8 | c->b) : -1LL);
}

void add_canvas(Digest& d, const Canvas& cv) {
    d.add(static_cast<long long>(cv.width()));
    d.add(static_cast<long long>(cv.height()));
    add_colour(d, cv.background);
    for (const Item& it : cv.items()) {
        d.add(static_cast<long long>(it.kind));
        // Recorded when layers were the tags 's', 'f' and 'm'.
        const char tag = it.layer == Layer::Static ? 's' : it.layer == Layer::Frame ? 'f' : 'm';
        d.add(std::string_view(&tag, 1));
        for (double c : it.coords)
            d.add(c);
        add_colour(d, it.fill);
        add_colour(d, it.outline);
        d.add(it.width);
        for (int v : it.dash)
            d.add(static_cast<long long>(v));
        d.add(static_cast<long long>(it.smooth));
        d.add(static_cast<long long>(it.stipple));
        d.add(it.start);
        d.add(it.extent);
        d.add(static_cast<long long>(it.style));
        d.add(it.font.family);
        d.add(static_cast<long long>(it.font.size));
        d.add(static_cast<long long>(it.font.bold));
        d.add(static_cast<long long>(it.anchor));
        d.add(it.text);
    }
}

std::string read_text(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// 3,000 demo frames (100 s of show time) at a fixed seed and clock: two rotations, clicks, keys,
// finales, speech and the whole roster. The evening comes halfway, for the time-of-day props.
TEST(BehaviourLock, DemoCanvasesMatchTheRecording) {
    ScopedEnv mode("QUILLMARCH_DETERMINISTIC_MODE", nullptr);
    ScopedEnv seed("QUILLMARCH_TIMELINE_SEED", nullptr);
    ScopedEnv scale("QUILLMARCH_UI_SCALE", nullptr);
    ShowRig r;
    r.home.write_settings(
        R"({"deterministicMode": true, "deterministicSeed": 31337, "firstRunDate": "2026-01-02",)"
        R"( "rotationIntervalMinutes": 0.5, "backgroundMode": "gradient", "theme": "vintage"})");
    r.start(1.25);
    Digest d;
    for (int i = 0; i < 3000; ++i) {
        if (i == 1500) r.clock.date.hour = 19;
        r.frame(1.0 / 30);
        add_canvas(d, r.show->canvas());
    }
    EXPECT_EQ(d.hex(), "40999e72fa32b56c");
}

// A scripted session without demo mode: typing, clicks, a sweep of the mouse, a pause, a finale,
// the tutorial's end and the quit. What stays on disk does not depend on chance.
TEST(BehaviourLock, ScriptedSessionLeavesTheRecordedFiles) {
    ScopedEnv mode("QUILLMARCH_DETERMINISTIC_MODE", nullptr);
    ScopedEnv seed("QUILLMARCH_TIMELINE_SEED", nullptr);
    ScopedEnv scale("QUILLMARCH_UI_SCALE", nullptr);
    ShowRig r;
    r.home.write_settings(R"({"posX": 100, "circusWidth": 1200, "handEdited": [1, "two"]})");
    r.probes.logging = true;
    r.start();
    for (int i = 0; i < 2400; ++i) {
        if (i % 7 == 0 && i < 600)
            r.probes.log.keys[static_cast<std::size_t>(vk::key_A + i % 26)]++;
        if (i % 45 == 0 && i < 900) r.probes.log.left++;
        if (i >= 300 && i < 330) r.probes.cursor.first += 25;
        if (i >= 1000 && i < 1020) {
            r.probes.log.keys[vk::SPACE]++;
            r.probes.log.left++;
        }
        r.frame(1.0 / 30);
    }
    r.show->quit();
    EXPECT_EQ(r.home.read_settings(),
              "{\n  \"circusWidth\": 1200,\n  \"edge\": \"bottom\",\n  \"firstRunDate\": "
              "\"2026-12-16\",\n  \"handEdited\": [\n    1,\n    \"two\"\n  ],\n  "
              "\"hasSeenTutorial\": true,\n  \"posX\": 100\n}");
    EXPECT_EQ(read_text(r.home.data_dir() / "stats.json"),
              "{\n  \"total_keystrokes\": 106,\n  \"total_clicks\": 40,\n  "
              "\"total_mouse_distance\": 750.0,\n  \"time_active\": 79.99999999992724,\n  "
              "\"combos_triggered\": 1,\n  \"best_combo_streak\": 1,\n  \"sessions_count\": 1\n}");
}

}  // namespace
}  // namespace qm
