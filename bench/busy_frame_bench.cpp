// A busy frame: a click's worth of effects many times over, 300 particles alive at once, with the
// banner glowing, a ring and a rising word, and all seven acts on stage. Composing it and painting
// it must stay far below the 33 ms between frames.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "desktop/canvas_renderer.h"
#include "show_inspector.h"
#include "show_rig.h"

namespace {

struct BusyFrame {
    BusyFrame() {
        rig.home.write_settings(R"({"visibleActCount": 7})");
        rig.start();
        inspect().rng().seed(424242);
        qm::Effects& fx = inspect().effects();
        // 300 particles of every shape spread along the strip, a tenth of a second old.
        for (int i = 0; i < 15; ++i)
            fx.particles.click_burst(100 + i * 120, 60, 20);
        for (int i = 0; i < 3; ++i)
            fx.particles.update(1.0 / 30);
        fx.add_ring(700, 60, rig.show->palette().click_ring, 140, 250);
        fx.add_text(700, 40, "POW!", "#FFAA00", 14);
        fx.glow_banner(0.8);
        fx.flash_ground(0.4);
        inspect().set_e(0.6);
        effect_particles = fx.particles.ps.size();
        compose();
    }
    // Acts spawn a few particles as they draw; each composition starts from the same 300.
    void compose() {
        inspect().effects().particles.ps.resize(effect_particles);
        inspect().draw();
    }
    qm::test::ShowRig rig;
    qm::ShowInspector inspect() { return qm::ShowInspector(*rig.show); }
    std::size_t effect_particles = 0;
};

void BM_ComposeBusyFrame(benchmark::State& state) {
    BusyFrame frame;
    if (frame.effect_particles != 300) state.SkipWithError("not 300 particles");
    if (frame.rig.show->stage().on_stage().size() != 7)
        state.SkipWithError("not every act on stage");
    for (auto _ : state) {
        frame.compose();
        benchmark::DoNotOptimize(frame.rig.show->canvas().size());
    }
    state.counters["items"] = static_cast<double>(frame.rig.show->canvas().size());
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
        renderer.paint(p, frame.rig.show->canvas());
    }
}
BENCHMARK(BM_PaintBusyFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
