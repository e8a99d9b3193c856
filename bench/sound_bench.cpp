// Synthesising the ten effects happens once, during start-up, before the first frame.
#include <benchmark/benchmark.h>

#include "base/rng.h"
#include "sound/sound_engine.h"

namespace {

void BM_GenerateAll(benchmark::State& state) {
    qm::Rng noise(1);
    qm::SoundEngine engine(nullptr, noise);
    for (auto _ : state) {
        engine.generate_all();
        benchmark::DoNotOptimize(engine.buffers);
    }
}
BENCHMARK(BM_GenerateAll)->Unit(benchmark::kMillisecond);

// The copy scaled to a volume below full, made at every play: the longest effect.
void BM_ApplyVolume(benchmark::State& state) {
    qm::Rng noise(1);
    qm::SoundEngine engine(nullptr, noise);
    engine.volume = 0.5;
    const qm::SharedWav applause = engine.buffers.at("applause");
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.apply_volume(applause));
}
BENCHMARK(BM_ApplyVolume)->Unit(benchmark::kMicrosecond);

}  // namespace
