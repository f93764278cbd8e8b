// What a drag step costs the window beyond the skin while a screen reader listens: telling the
// controls from the state and comparing them with what was told last.
#include <benchmark/benchmark.h>

#include "ui/window/WindowControls.h"

namespace {

void BM_ControlsChangeCheck(benchmark::State& st) {
    WindowControlsState state;
    state.skin.hasTreble = state.skin.hasBass = state.skin.hasVolume = state.skin.hasMute = true;
    state.skin.trebleMax = state.skin.bassMax = state.skin.volumeMax = 65535;
    state.presetNames = {"Preset 1", "Preset 2", "Preset 3", "Preset 4"};
    ControlsFacts told = allControlFacts(state);
    int i = 0;
    for (auto _ : st) {
        // Every step a new volume, as during a drag on the disc.
        state.skin.volumeLeft = state.skin.volumeRight = (i++ * 331) % 65536;
        state.readout = QStringLiteral("Volume %1").arg(i % 101);
        const ControlsFacts now = allControlFacts(state);
        benchmark::DoNotOptimize(changesBetween(told, now));
        told = now;
    }
}
BENCHMARK(BM_ControlsChangeCheck);

}  // namespace

BENCHMARK_MAIN();
