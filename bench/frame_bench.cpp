// What one frame costs: composing the show into the canvas, and painting the canvas as the strip
// does (the static layer from its cache, the frame layer item by item). All seven acts are on
// stage, a few seconds into their routines.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <filesystem>

#include "base/rng.h"
#include "desktop/canvas_renderer.h"
#include "settings/store.h"
#include "show/quillmarch.h"

namespace {

class BenchProbes : public qm::InputProbes {
  public:
    std::pair<int, int> get_cursor_pos() override { return {0, 0}; }
    bool is_key_down(int) override { return false; }
};
class BenchClock : public qm::Clock {
  public:
    double now() override { return t += 1.0 / 30; }
    qm::LocalDateTime local() override { return {}; }
    double t = 0;
};
class BenchHost : public qm::Host {
  public:
    std::vector<qm::Screen> screens() override {
        return {{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}}};
    }
    void place_strip(int, int, int, int) override {}
    void close_windows() override {}
    void request_restart() override {}
};

struct Stage {
    Stage() {
        home = std::filesystem::temp_directory_path() / "qm-bench-home";
        std::filesystem::create_directories(home);
        setenv("HOME", home.c_str(), 1);
        qm::_write_settings({{"visibleActCount", 7}});
        qm::rng().seed(424242);
        show = std::make_unique<qm::QuillMarch>(qm::ShowEnvironment{probes, clock, host, 1.0});
        for (int i = 0; i < 90; ++i) {
            show->energy->val = show->energy->_smooth = 55;
            show->_tick();
        }
        live_particles = show->particles.ps.size();
    }
    // The acts may spawn particles as they draw; without the frame's update in between they would
    // pile up over the iterations, so each composition starts from the same particles.
    void compose() {
        show->particles.ps.resize(live_particles);
        show->_draw();
    }
    std::size_t live_particles = 0;
    std::filesystem::path home;
    BenchProbes probes;
    BenchClock clock;
    BenchHost host;
    std::unique_ptr<qm::QuillMarch> show;
};

void BM_ComposeFrame(benchmark::State& state) {
    Stage stage;
    if (stage.show->acts.size() != 7) state.SkipWithError("not every act on stage");
    for (auto _ : state) {
        stage.compose();
        benchmark::DoNotOptimize(stage.show->cv.size());
    }
    state.counters["items"] = static_cast<double>(stage.show->cv.size());
}
BENCHMARK(BM_ComposeFrame)->Unit(benchmark::kMicrosecond);

void BM_PaintFrame(benchmark::State& state) {
    Stage stage;
    QImage target(1920, 150, QImage::Format_ARGB32_Premultiplied);
    qm::CanvasRenderer renderer;
    for (auto _ : state) {
        QPainter p(&target);
        renderer.paint(p, stage.show->cv);
    }
}
BENCHMARK(BM_PaintFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
