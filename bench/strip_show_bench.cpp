// What the strip pays per frame for the real show, tick and repaint together: an idle desktop
// (the acts, stars and snow still move) and demo mode. Painting goes through the widget's own
// paint event on an offscreen surface, so only the transfer to the screen is left out.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <filesystem>

#include "base/rng.h"
#include "desktop/strip_window.h"
#include "settings/store.h"
#include "show/quillmarch.h"

namespace {

class StillProbes : public qm::InputProbes {
  public:
    std::pair<int, int> get_cursor_pos() override { return {0, 0}; }
    bool is_key_down(int) override { return false; }
};
class FrameClock : public qm::Clock {
  public:
    double now() override { return t; }
    qm::LocalDateTime local() override { return {2026, 12, 16, 14, 0}; }
    double t = 100;
};
class NoHost : public qm::Host {
  public:
    std::vector<qm::Screen> screens() override {
        return {{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}}};
    }
    void place_strip(int, int, int, int) override {}
    void close_windows() override {}
    void request_restart() override {}
};

void run_show(benchmark::State& state, bool demo) {
    const auto home = std::filesystem::temp_directory_path() / "qm-bench-strip-home";
    std::filesystem::create_directories(home);
    setenv("HOME", home.c_str(), 1);
    qm::_write_settings({{"hasSeenTutorial", true}, {"deterministicMode", demo}});
    qm::rng().seed(7);
    StillProbes probes;
    FrameClock clock;
    NoHost host;
    qm::QuillMarch show(qm::ShowEnvironment{probes, clock, host, 1.0});
    qm::StripWindow w(qm::SeeThrough::Translucent);
    w.setGeometry(0, 0, 1920, 150);
    w.show();
    auto frame = [&] {
        clock.t += 1.0 / 30;
        show._tick();
        w.present(show.cv);
        QApplication::processEvents();
    };
    for (int i = 0; i < 150; ++i)
        frame();
    for (auto _ : state)
        frame();
}

void BM_StripIdleFrame(benchmark::State& s) {
    run_show(s, false);
}
void BM_StripDemoFrame(benchmark::State& s) {
    run_show(s, true);
}
BENCHMARK(BM_StripIdleFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StripDemoFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
