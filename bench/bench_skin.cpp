// The skin's hot paths: one drag step of the disc marker and the full frame composition.
#include <benchmark/benchmark.h>

#include <QPainter>
#include <cmath>

#include "skin/TSkin.h"

namespace {

// A skin over the shipped artwork whose repaint copies the buffer into a stand-in for the
// window's backing store, as the window's paint handler does.
struct BenchSkin {
    TSkin skin;
    TSkinState state;
    QImage window{80, 134, QImage::Format_RGB32};

    BenchSkin() {
        state.HasTreble = state.HasBass = state.HasVolume = state.HasMute = true;
        state.TrebleMax = state.BassMax = state.VolumeMax = 65535;
        state.MarkerX = 39;
        state.MarkerY = 94;
        skin.SetHooks({[this] { return state; }, [] {}, [](bool) {},
                       [this] { Copy(window.rect()); }, [this](QRect r) { Copy(r); }});
        skin.ComposeFrame();
    }
    void Copy(QRect r) {
        QPainter p(&window);
        p.drawImage(r.topLeft(), skin.imBuffer(), r);
    }
};

void BM_MarkerDragStep(benchmark::State& st) {
    BenchSkin b;
    int i = 0;
    for (auto _ : st) {
        // Walk round a circle inside the disc so every step moves the marker.
        const double a = (i++ % 200) * 0.0314;
        b.state.MarkerX = 39 + int(std::lround(20 * std::cos(a)));
        b.state.MarkerY = 94 + int(std::lround(20 * std::sin(a)));
        b.state.VolumeLeft = (i * 331) % 65536;
        b.state.VolumeRight = (i * 577) % 65536;
        b.skin.DrawVolumeMarker(true, true, true, true);
        b.Copy(b.window.rect());  // the drag's repaint
        benchmark::DoNotOptimize(b.window.constBits());
    }
}
BENCHMARK(BM_MarkerDragStep);

void BM_TrebleDragStep(benchmark::State& st) {
    BenchSkin b;
    int i = 0;
    for (auto _ : st) {
        b.state.TrebleX = 8 + (i++ % 65);
        b.state.TrebleValue = (b.state.TrebleX - 8) * 1023;
        b.skin.DrawTrebleKnob(true, true, true, true);
        b.Copy(b.window.rect());
        benchmark::DoNotOptimize(b.window.constBits());
    }
}
BENCHMARK(BM_TrebleDragStep);

void BM_ComposeFrame(benchmark::State& st) {
    BenchSkin b;
    for (auto _ : st) {
        b.skin.ComposeFrame();
        benchmark::DoNotOptimize(b.window.constBits());
    }
}
BENCHMARK(BM_ComposeFrame);

void BM_VolumeColourChange(benchmark::State& st) {
    BenchSkin b;
    TColor c = 0x9797FF;
    for (auto _ : st) {
        c ^= 0x010101;
        b.skin.ApplyHighColor(c);
    }
}
BENCHMARK(BM_VolumeColourChange);

}  // namespace

BENCHMARK_MAIN();
