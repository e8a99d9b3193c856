// What one frame costs: composing the show into the canvas, and painting the canvas as the strip
// does (the static layer from its cache, the frame layer item by item). All seven acts are on
// stage, a few seconds into their routines.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "desktop/canvas_renderer.h"
#include "show_inspector.h"
#include "show_rig.h"

namespace {

struct Stage {
    Stage() {
        rig.home.write_settings(R"({"visibleActCount": 7, "hasSeenTutorial": true})");
        rig.start();
        for (int i = 0; i < 90; ++i) {
            rig.show->energy().val = rig.show->energy().smooth = 55;
            rig.frame();
        }
        live_particles = inspect().effects().particles.ps.size();
    }
    // The acts may spawn particles as they draw; without the frame's update in between they would
    // pile up over the iterations, so each composition starts from the same particles.
    void compose() {
        inspect().effects().particles.ps.resize(live_particles);
        inspect().draw();
    }
    qm::test::ShowRig rig;
    qm::ShowInspector inspect() { return qm::ShowInspector(*rig.show); }
    std::size_t live_particles = 0;
};

void BM_ComposeFrame(benchmark::State& state) {
    Stage stage;
    if (stage.rig.show->stage().on_stage().size() != 7)
        state.SkipWithError("not every act on stage");
    for (auto _ : state) {
        stage.compose();
        benchmark::DoNotOptimize(stage.rig.show->canvas().size());
    }
    state.counters["items"] = static_cast<double>(stage.rig.show->canvas().size());
}
BENCHMARK(BM_ComposeFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_PaintFrame(benchmark::State& state) {
    Stage stage;
    QImage target(1920, 150, QImage::Format_ARGB32_Premultiplied);
    qm::CanvasRenderer renderer;
    for (auto _ : state) {
        QPainter p(&target);
        renderer.paint(p, stage.rig.show->canvas());
    }
}
BENCHMARK(BM_PaintFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
