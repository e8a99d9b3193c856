#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "fakes.h"
#include "settings/launch_options.h"
#include "settings/settings_store.h"
#include "show/quillmarch.h"

namespace qm::test {

// A show on fakes, with a private home folder, driven frame by frame. The environment variables
// of the program are read when the show starts, as the program reads them.
struct ShowRig {
    TempHome home;
    FakeProbes probes;
    FakeClock clock;
    FakeHost host;
    SettingsStore store{home.data_dir()};
    PlatformTraits platform;
    ActFactory acts;                // none: the real acts
    SoundPlayer* player = nullptr;  // none: silent
    std::unique_ptr<QuillMarch> show;

    QuillMarch& start(double scale = 1.0) {
        show.reset();
        show = std::make_unique<QuillMarch>(
            ShowEnvironment{probes, clock, host, store, scale, player, platform,
                            LaunchOptions::from_environment(), acts});
        return *show;
    }
    // An empty stage: no act can be built, so none draws, spawns or takes a chance.
    void no_acts() {
        acts = [](std::string_view, double, double, double, Rng&) { return nullptr; };
    }
    // Letters typed one per frame pair (down, then up), `gap` seconds apart.
    void type(const std::string& letters, double gap = 0.1) {
        for (char c : letters) {
            probes.down = {c - 'a' + 'A'};
            frame(gap / 2);
            probes.down.clear();
            frame(gap / 2);
        }
    }
    void frame(double seconds = 1.0 / 30.0) {
        clock.t += seconds;
        show->tick();
    }
    void frames(int n, double seconds = 1.0 / 30.0) {
        for (int i = 0; i < n; ++i)
            frame(seconds);
    }
};

}  // namespace qm::test
