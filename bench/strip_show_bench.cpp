// What the strip pays per frame for the real show, tick and repaint together: an idle desktop
// (the acts, stars and snow still move) and demo mode. Painting goes through the widget's own
// paint event on an offscreen surface, so only the transfer to the screen is left out.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "desktop/strip_window.h"
#include "show_rig.h"

namespace {

void run_show(benchmark::State& state, bool demo) {
    qm::test::ShowRig rig;
    rig.home.write_settings(demo ? R"({"hasSeenTutorial": true, "deterministicMode": true})"
                                 : R"({"hasSeenTutorial": true})");
    rig.clock.date = {2026, 12, 16, 14, 0};
    qm::QuillMarch& show = rig.start();
    qm::StripWindow w(qm::SeeThrough::Translucent);
    w.setGeometry(0, 0, 1920, 150);
    w.show();
    auto frame = [&] {
        rig.frame();
        w.present(show.canvas());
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
