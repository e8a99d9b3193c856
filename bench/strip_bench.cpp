// What presenting a busy frame costs the strip in each see-through mode: 300 small moving shapes
// (a burst of particles) and a line of text over a static layer, all changing every frame.
#include <benchmark/benchmark.h>

#include <QPainter>
#include <random>

#include "canvas/canvas.h"
#include "desktop/strip_window.h"

namespace {

void busy_frame(qm::Canvas& cv, std::mt19937& gen) {
    std::uniform_real_distribution<double> x(0, 1920), y(10, 140), r(1.5, 4);
    cv.delete_layer(qm::Layer::Frame);
    for (int i = 0; i < 300; ++i) {
        double cx = x(gen), cy = y(gen), rr = r(gen);
        cv.create_oval(cx - rr, cy - rr, cx + rr, cy + rr, {.fill = "#FFD700", .outline = ""});
    }
    cv.create_text(960, 24, "~ QUILLMARCH ~",
                   {.fill = "#FFD700", .font = qm::Font{"Consolas", 9, true}});
}

void present_busy(benchmark::State& state, qm::SeeThrough mode) {
    qm::StripWindow w(mode);
    w.setGeometry(0, 0, 1920, 150);
    w.show();  // a hidden strip presents nothing
    qm::Canvas cv(1920, 150);
    cv.create_rectangle(0, 135, 1920, 150,
                        {.fill = "#5C3A1E", .outline = "", .layer = qm::Layer::Static});
    std::mt19937 gen(7);
    busy_frame(cv, gen);
    w.present(cv);
    for (auto _ : state) {
        busy_frame(cv, gen);
        w.present(cv);
        benchmark::DoNotOptimize(w.windowHandle());
    }
}

// The painting alone, for comparison: what any mode pays to draw the frame.
void BM_PaintBusy(benchmark::State& state) {
    qm::StripWindow w(qm::SeeThrough::Translucent);
    qm::Canvas cv(1920, 150);
    std::mt19937 gen(7);
    QImage target(1920, 150, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        busy_frame(cv, gen);
        QPainter p(&target);
        w.renderer().paint(p, cv);
    }
}
BENCHMARK(BM_PaintBusy)->Unit(benchmark::kMicrosecond);

void BM_PresentTranslucent(benchmark::State& s) {
    present_busy(s, qm::SeeThrough::Translucent);
}
void BM_PresentShapeMask(benchmark::State& s) {
    present_busy(s, qm::SeeThrough::ShapeMask);
}
BENCHMARK(BM_PresentTranslucent)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PresentShapeMask)->Unit(benchmark::kMicrosecond);

}  // namespace
