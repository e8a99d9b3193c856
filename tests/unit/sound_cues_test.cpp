#include <gtest/gtest.h>

#include <stdexcept>

#include "fakes.h"
#include "input/probes.h"
#include "show/quillmarch.h"
#include "show_rig.h"
#include "sound/sound_engine.h"

namespace qm {
namespace {

// Behaves like the platform's player: starts a sound and refuses the next one until the test
// says the first has finished.
class FakePlayer : public SoundPlayer {
  public:
    bool play(SharedWav image) override {
        if (throws) throw std::runtime_error("device gone");
        if (busy) {
            refused.push_back(image);
            return false;
        }
        played.push_back(image);
        busy = stays_busy;
        return true;
    }
    bool busy = false;
    bool stays_busy = false;  // true: each sound plays until finish()
    bool throws = false;
    std::vector<SharedWav> played, refused;
    void finish() { busy = false; }
};

// The names of the images a player got, found by identity among the stored images (full volume).
std::vector<std::string> names(const SoundEngine& engine, const std::vector<SharedWav>& images) {
    std::vector<std::string> out;
    for (const SharedWav& img : images) {
        std::string name = "?";
        for (const auto& [n, stored] : engine.buffers)
            if (stored == img) name = n;
        out.push_back(name);
    }
    return out;
}

using Names = std::vector<std::string>;

struct Engine {
    FakePlayer fake_player;
    Rng noise{3};
    SoundEngine sound{&fake_player, noise};
    Engine() {
        sound.enabled = true;
        sound.volume = 1.0;
    }
    Names played() const { return names(sound, fake_player.played); }
};

TEST(Play, OnlyWhenSwitchedOnWithAPlayerAndAKnownName) {
    Engine r;
    r.sound.play("cannon");
    EXPECT_EQ(r.played(), Names{"cannon"});
    r.sound.play("fanfare");  // no such image
    r.sound.enabled = false;
    r.sound.play("tick");
    EXPECT_EQ(r.played(), Names{"cannon"});

    SoundEngine no_player(nullptr, r.noise);
    no_player.enabled = true;
    no_player.play("cannon");  // nothing to play on; nothing happens

    r.sound.enabled = true;
    r.fake_player.throws = true;
    r.sound.play("tick");  // a failing player is not heard and not felt
}

TEST(Play, HandsTheScaledCopyBelowFullVolume) {
    Engine r;
    r.sound.volume = 0.5;
    r.sound.play("tick");
    ASSERT_EQ(r.fake_player.played.size(), 1u);
    const SharedWav& got = r.fake_player.played[0];
    const SharedWav& stored = r.sound.buffers.at("tick");
    EXPECT_NE(got, stored);
    EXPECT_EQ(got->size(), stored->size());
    for (std::size_t at = 44; at < got->size(); at += 2)
        ASSERT_EQ(sample_at(*got, at), sample_at(*stored, at) / 2) << at;
}

TEST(Play, ASoundStillPlayingRefusesTheNextOne) {
    Engine r;
    r.fake_player.stays_busy = true;
    r.sound.play("cannon");
    r.sound.play("tick");
    EXPECT_EQ(r.played(), Names{"cannon"});
    EXPECT_EQ(names(r.sound, r.fake_player.refused), Names{"tick"});
    r.fake_player.finish();
    r.sound.play("tick");
    EXPECT_EQ(r.played(), (Names{"cannon", "tick"}));
}

TEST(EnergyCues, CheerWhenTheEnergyRisesAboveSevenTenths) {
    struct Step {
        bool enabled;
        double e;
        bool cheer;
    };
    const Step steps[] = {
        {true, 0.5, false},  {true, 0.7, false},  // exactly 0.7 is not high
        {true, 0.71, true},  {true, 0.9, false},  // once per rise
        {true, 0.7, false},  {true, 0.8, true},
        {false, 0.3, false}, {false, 0.9, false},  // silent, but the energy is followed
        {true, 0.95, false},                       // switched on while high: no cheer
        {true, 0.6, false},  {true, 0.75, true},
    };
    Engine r;
    int i = 0;
    for (const Step& s : steps) {
        r.sound.enabled = s.enabled;
        const std::size_t before = r.fake_player.played.size();
        r.sound.update_energy(s.e, 1.0);  // too early for the hum's cool-down to matter
        EXPECT_EQ(r.fake_player.played.size() - before, s.cheer ? 1u : 0u) << "step " << i;
        ++i;
    }
    EXPECT_EQ(r.played(), (Names{"cheer", "cheer", "cheer"}));
}

TEST(EnergyCues, HumWhenLowAtMostEveryEightSeconds) {
    Engine r;
    struct Step {
        double e, now;
        bool hum;
    };
    const Step steps[] = {
        {0.01, 1000.0, true},                          // the first quiet moment hums at once
        {0.01, 1007.9, false}, {0.01, 1008.0, false},  // 8 s exactly is not more than 8
        {0.05, 1008.5, false},                         // 0.05 is not low
        {0.04, 1008.5, true},  {0.0, 1016.4, false},
    };
    for (const Step& s : steps) {
        const std::size_t before = r.fake_player.played.size();
        r.sound.update_energy(s.e, s.now);
        EXPECT_EQ(r.fake_player.played.size() - before, s.hum ? 1u : 0u) << s.now << " e " << s.e;
    }
    EXPECT_DOUBLE_EQ(r.sound.last_ambient, 1008.5);

    // A hum refused by a busy player still counts: the next one waits its 8 s.
    r.fake_player.busy = true;
    r.sound.update_energy(0.0, 1017.0);
    EXPECT_EQ(names(r.sound, r.fake_player.refused), Names{"ambient"});
    EXPECT_DOUBLE_EQ(r.sound.last_ambient, 1017.0);
    r.fake_player.busy = false;
    r.sound.update_energy(0.0, 1020.0);
    EXPECT_EQ(r.played(), (Names{"ambient", "ambient"}));
}

// The show on fakes, with a player.
struct Rig : test::ShowRig {
    FakePlayer fake_player;
    Rig() { player = &fake_player; }
    Names played() const { return names(show->sound(), fake_player.played); }
};

TEST(ShowSound, SettingsSwitchSoundAndSetTheVolume) {
    struct Case {
        const char* settings;
        bool enabled;
        double volume;
    };
    const Case cases[] = {
        {"{}", false, 0.5},
        {R"({"soundEnabled": true, "soundVolume": 0.25})", true, 0.25},
        {R"({"soundEnabled": true, "soundVolume": 1})", true, 1.0},
        {R"({"soundEnabled": "yes", "soundVolume": "loud"})", false, 0.5},
        {R"({"soundVolume": null})", false, 0.5},
        {"not json", false, 0.5},
    };
    for (const Case& c : cases) {
        Rig r;
        r.home.write_settings(c.settings);
        r.start();
        EXPECT_EQ(r.show->sound().enabled, c.enabled) << c.settings;
        EXPECT_DOUBLE_EQ(r.show->sound().volume, c.volume) << c.settings;
        EXPECT_EQ(r.show->sound().buffers.size(), 10u);
    }
}

TEST(ShowSound, AClickAndKeysInOneFrameSoundOnlyTheCannon) {
    Rig r;
    r.home.write_settings(R"({"soundEnabled": true, "soundVolume": 1.0})");
    r.start();
    r.frame();  // the first quiet frame hums
    EXPECT_EQ(r.played(), Names{"ambient"});

    r.fake_player.busy = false;
    r.fake_player.stays_busy = true;
    r.probes.down = {vk::LBUTTON, 'A'};
    r.frame();
    EXPECT_EQ(r.played(), (Names{"ambient", "cannon"}));
    EXPECT_EQ(names(r.show->sound(), r.fake_player.refused), Names{"tick"});

    // Once the cannon has finished, the next keystroke ticks.
    r.fake_player.finish();
    r.probes.down = {'B'};
    r.frame();
    EXPECT_EQ(r.played(), (Names{"ambient", "cannon", "tick"}));
}

TEST(ShowSound, QuietShowHumsAtOnceThenAboutEveryEightSeconds) {
    Rig r;
    r.home.write_settings(R"({"soundEnabled": true, "soundVolume": 1.0})");
    r.no_acts();  // the acts' own cues would keep the player busy
    r.start();
    std::vector<double> hums;
    for (int i = 0; i < 30 * 20; ++i) {
        const std::size_t before = r.fake_player.played.size();
        r.frame();
        if (r.fake_player.played.size() > before) hums.push_back(r.clock.t - 1000.0);
    }
    EXPECT_EQ(r.played(), (Names{"ambient", "ambient", "ambient"}));
    ASSERT_EQ(hums.size(), 3u);
    EXPECT_NEAR(hums[0], 1.0 / 30.0, 1e-9);
    // The first frame more than 8 s after the previous hum.
    for (std::size_t i = 1; i < hums.size(); ++i) {
        EXPECT_GT(hums[i] - hums[i - 1], 8.0);
        EXPECT_LE(hums[i] - hums[i - 1], 8.0 + 1.0 / 30.0 + 1e-9);
    }
}

TEST(ShowSound, SilentByDefault) {
    Rig r;
    r.start();
    r.probes.down = {vk::LBUTTON, 'A'};
    r.frame();
    r.frame(9.0);
    EXPECT_TRUE(r.fake_player.played.empty());
    EXPECT_TRUE(r.fake_player.refused.empty());
}

}  // namespace
}  // namespace qm
