// A busy frame: a click's worth of effects many times over, 300 particles alive at once, with the
// banner glowing, a ring and a rising word, and all seven acts on stage. Composing it and painting
// it must stay far below the 33 ms between frames.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <filesystem>
#include <memory>

#include "base/rng.h"
#include "desktop/canvas_renderer.h"
#include "scenery/theme.h"
#include "settings/store.h"
#include "show/quillmarch.h"

namespace {

class IdleProbes : public qm::InputProbes {
  public:
    std::pair<int, int> get_cursor_pos() override { return {0, 0}; }
    bool is_key_down(int) override { return false; }
};
class FixedClock : public qm::Clock {
  public:
    double now() override { return 1000.0; }
    qm::LocalDateTime local() override { return {}; }
};
class FullHdHost : public qm::Host {
  public:
    std::vector<qm::Screen> screens() override {
        return {{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}}};
    }
    void place_strip(int, int, int, int) override {}
    void close_windows() override {}
    void request_restart() override {}
};

struct BusyFrame {
    BusyFrame() {
        const auto home = std::filesystem::temp_directory_path() / "qm-busy-frame-home";
        std::filesystem::create_directories(home);
        setenv("HOME", home.c_str(), 1);
        qm::_write_settings({{"visibleActCount", 7}});
        show = std::make_unique<qm::QuillMarch>(qm::ShowEnvironment{probes, clock, host, 1.0});
        qm::rng().seed(424242);
        // 300 particles of every shape spread along the strip, a tenth of a second old.
        for (int i = 0; i < 15; ++i)
            show->particles.click_burst(100 + i * 120, 60, 20);
        for (int i = 0; i < 3; ++i)
            show->particles.update(1.0 / 30);
        show->shockwaves.emplace_back(700, 60, qm::THEME.click_ring, 140, 250);
        show->floaters.emplace_back(700, 40, "POW!", "#FFAA00", 14);
        show->e = 0.6;
        show->banner_glow = 0.8;
        show->ground_flash = 0.4;
        effect_particles = show->particles.ps.size();
        compose();
    }
    // Acts spawn a few particles as they draw; each composition starts from the same 300.
    void compose() {
        show->particles.ps.resize(effect_particles);
        show->_draw();
    }
    std::size_t effect_particles = 0;
    IdleProbes probes;
    FixedClock clock;
    FullHdHost host;
    std::unique_ptr<qm::QuillMarch> show;
};

void BM_ComposeBusyFrame(benchmark::State& state) {
    BusyFrame frame;
    if (frame.effect_particles != 300) state.SkipWithError("not 300 particles");
    if (frame.show->acts.size() != 7) state.SkipWithError("not every act on stage");
    for (auto _ : state) {
        frame.compose();
        benchmark::DoNotOptimize(frame.show->cv.size());
    }
    state.counters["items"] = static_cast<double>(frame.show->cv.size());
}
BENCHMARK(BM_ComposeBusyFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_PaintBusyFrame(benchmark::State& state) {
    BusyFrame frame;
    QImage target(1920, 150, QImage::Format_ARGB32_Premultiplied);
    qm::CanvasRenderer renderer;
    for (auto _ : state) {
        QPainter p(&target);
        renderer.paint(p, frame.show->cv);
    }
}
BENCHMARK(BM_PaintBusyFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
