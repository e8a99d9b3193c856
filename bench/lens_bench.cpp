// What the magnifier costs per frame while it is on: capturing the square under the pointer, and
// drawing and painting the lens. Run under an X server (QT_QPA_PLATFORM=xcb) for a real capture.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>

#include "desktop/canvas_renderer.h"
#include "show/magnifier.h"

namespace {

void BM_LensCapture(benchmark::State& state) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        state.SkipWithError("no screen");
        return;
    }
    for (auto _ : state) {
        const QImage shot = screen->grabWindow(0, 400, 300, 66, 66).toImage();
        benchmark::DoNotOptimize(shot.constBits());
    }
}
BENCHMARK(BM_LensCapture)->Unit(benchmark::kMicrosecond);

void BM_LensDrawAndPaint(benchmark::State& state) {
    std::vector<std::uint32_t> pixels(66 * 66);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = 0xff000000u | static_cast<std::uint32_t>(i * 2654435761u & 0xffffff);
    qm::Magnifier lens;
    qm::CanvasRenderer renderer;
    QImage target(qm::Magnifier::kSize, qm::Magnifier::kSize, QImage::Format_RGB32);
    for (auto _ : state) {
        lens.draw(pixels);
        QPainter p(&target);
        renderer.paint(p, lens.canvas());
    }
}
BENCHMARK(BM_LensDrawAndPaint)->Unit(benchmark::kMicrosecond);

}  // namespace
