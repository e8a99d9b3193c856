// What the strip pays per frame to show recorded frames of the real show (idle by night, demo
// mode by day, demo mode with a shape mask): finding what changed, painting it and handing it to
// the window system (offscreen here, so the transfer to the X server is left out). And what the
// painting paths cost that most frames are made of: many tiny ovals (stars, snow, sparks),
// small outlined shapes (the fleas), long straight and smooth lines (ropes and wires). CPU time
// is the whole process's, since the painter hands some work to threads of its own.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "desktop/canvas_renderer.h"
#include "desktop/strip_window.h"
#include "show/quillmarch.h"
#include "show_inspector.h"
#include "show_rig.h"

namespace {

// 90 consecutive frames of the show, five seconds after it started.
std::vector<qm::Canvas> record(bool demo, int hour) {
    qm::test::ShowRig rig;
    rig.home.write_settings(demo ? R"({"hasSeenTutorial": true, "deterministicMode": true})"
                                 : R"({"hasSeenTutorial": true})");
    rig.clock.date = {2026, 12, 16, hour, 30};
    qm::QuillMarch& show = rig.start();
    qm::ShowInspector(show).rng().seed(7);
    std::vector<qm::Canvas> frames;
    for (int i = 0; i < 240; ++i) {
        rig.frame();
        if (i >= 150) frames.push_back(show.canvas());
    }
    return frames;
}

void present_recorded(benchmark::State& state, bool demo, int hour, qm::SeeThrough mode) {
    const std::vector<qm::Canvas> frames = record(demo, hour);
    qm::StripWindow w(mode);
    w.setGeometry(0, 0, frames[0].width(), frames[0].height());
    w.show();
    std::size_t i = 0;
    auto next = [&] {
        w.present(frames[i]);
        QApplication::processEvents();
        i = (i + 1) % frames.size();
    };
    for (std::size_t k = 0; k < frames.size(); ++k)
        next();
    for (auto _ : state)
        next();
}

void BM_PresentIdleNight(benchmark::State& s) {
    present_recorded(s, false, 22, qm::SeeThrough::Translucent);
}
void BM_PresentDemoDay(benchmark::State& s) {
    present_recorded(s, true, 14, qm::SeeThrough::Translucent);
}
void BM_PresentDemoShapeMask(benchmark::State& s) {
    present_recorded(s, true, 14, qm::SeeThrough::ShapeMask);
}
BENCHMARK(BM_PresentIdleNight)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PresentDemoDay)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PresentDemoShapeMask)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// One painting path alone: the whole canvas painted from scratch, the items moving a little
// every frame as they do on the strip.
void paint_items(benchmark::State& state, void (*make)(qm::Canvas&, double)) {
    qm::Canvas cv(1920, 150);
    QImage target(1920, 150, QImage::Format_ARGB32_Premultiplied);
    qm::CanvasRenderer renderer;
    double t = 0;
    for (auto _ : state) {
        state.PauseTiming();
        cv.clear();
        make(cv, t);
        t += 1.0 / 30;
        state.ResumeTiming();
        QPainter p(&target);  // the painting starts by clearing what the last frame left
        renderer.paint(p, cv);
    }
}

std::string grey(int g) {
    char b[8];
    std::snprintf(b, sizeof b, "#%02x%02x%02x", g, g, g);
    return b;
}

// 100 stars and snowflakes of one to two pixels' radius that twinkle and drift.
void tiny_ovals(qm::Canvas& cv, double t) {
    std::mt19937 gen(3);
    std::uniform_real_distribution<double> x(0, 1920), y(5, 130), phase(0, 6.3);
    for (int i = 0; i < 100; ++i) {
        const double b = (std::sin(phase(gen) + t * 3) + 1) / 2;
        const double r = 1 + b, cx = x(gen) + t * 7, cy = y(gen) + t * 11;
        const std::string c = grey(static_cast<int>(35 + 220 * b));
        cv.create_oval(cx - r, cy - r, cx + r, cy + r, {.fill = c, .outline = ""});
    }
}

// Fleas: bodies and heads outlined in a darker colour, knees and shoes as small boxes.
void outlined_shapes(qm::Canvas& cv, double t) {
    for (int i = 0; i < 16; ++i) {
        const double x = 60 + i * 115 + 20 * std::sin(t + i), y = 100 + 6 * std::sin(t * 2 + i);
        cv.create_oval(x, y, x + 16, y + 14, {.fill = "#6B3A2A", .outline = "#2A1A10"});
        cv.create_oval(x + 10, y - 8, x + 21, y + 3, {.fill = "#7B4A3A", .outline = "#2A1A10"});
        cv.create_rectangle(x + 2, y + 14, x + 8, y + 19,
                            {.fill = "#333333", .outline = "#000000"});
    }
}

// Ropes and wires: two long straight ropes, a swinging one and a sagging smooth wire.
void long_lines(qm::Canvas& cv, double t) {
    cv.create_line({57.5, 98, 962, 136}, {.fill = "#8B7355", .width = 2});
    cv.create_line({958, 136, 1862.5, 98}, {.fill = "#8B7355", .width = 2});
    const double swing = 20 * std::sin(t);
    cv.create_line({600, 20, 600 + swing, 90}, {.fill = "#C0C0C0", .width = 3});
    std::vector<double> wire;
    for (int i = 0; i <= 24; ++i)
        wire.insert(wire.end(), {77.0 + i * 14, 100 + 4 * std::sin(i * 0.5 + t)});
    cv.create_line(wire, {.fill = "#DDCC88", .width = 2, .smooth = true});
}

void BM_PaintTinyOvals(benchmark::State& s) {
    paint_items(s, tiny_ovals);
}
void BM_PaintOutlinedShapes(benchmark::State& s) {
    paint_items(s, outlined_shapes);
}
void BM_PaintLongLines(benchmark::State& s) {
    paint_items(s, long_lines);
}
BENCHMARK(BM_PaintTinyOvals)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PaintOutlinedShapes)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PaintLongLines)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
