// The skin's hot paths: one drag step of the disc marker and the full frame composition, and a
// new step of the level tray icon.
#include <benchmark/benchmark.h>

#include <QPainter>
#include <cmath>

#include "skin/LevelIcon.h"
#include "skin/Skin.h"

namespace {

// A skin over the shipped artwork whose repaint copies the buffer into a stand-in for the
// window's backing store, as the window's paint handler does.
struct BenchSkin {
    Skin skin;
    SkinState state;
    QImage window{80, 134, QImage::Format_RGB32};

    BenchSkin() {
        state.hasTreble = state.hasBass = state.hasVolume = state.hasMute = true;
        state.trebleMax = state.bassMax = state.volumeMax = 65535;
        state.markerX = 39;
        state.markerY = 94;
        skin.setHooks({[this] { return state; }, [] {}, [](bool) {},
                       [this] { copy(window.rect()); }, [this](QRect r) { copy(r); }});
        skin.composeFrame();
    }
    void copy(QRect r) {
        QPainter p(&window);
        p.drawImage(r.topLeft(), skin.bufferImage(), r);
    }
};

void BM_MarkerDragStep(benchmark::State& st) {
    BenchSkin b;
    int i = 0;
    for (auto _ : st) {
        // Walk round a circle inside the disc so every step moves the marker.
        const double a = (i++ % 200) * 0.0314;
        b.state.markerX = 39 + int(std::lround(20 * std::cos(a)));
        b.state.markerY = 94 + int(std::lround(20 * std::sin(a)));
        b.state.volumeLeft = (i * 331) % 65536;
        b.state.volumeRight = (i * 577) % 65536;
        b.skin.drawVolumeMarker(true, true, true, true);
        b.copy(b.window.rect());  // the drag's repaint
        benchmark::DoNotOptimize(b.window.constBits());
    }
}
BENCHMARK(BM_MarkerDragStep);

void BM_TrebleDragStep(benchmark::State& st) {
    BenchSkin b;
    int i = 0;
    for (auto _ : st) {
        b.state.trebleX = 8 + (i++ % 65);
        b.state.trebleValue = (b.state.trebleX - 8) * 1023;
        b.skin.drawTrebleKnob(true, true, true, true);
        b.copy(b.window.rect());
        benchmark::DoNotOptimize(b.window.constBits());
    }
}
BENCHMARK(BM_TrebleDragStep);

void BM_ComposeFrame(benchmark::State& st) {
    BenchSkin b;
    for (auto _ : st) {
        b.skin.composeFrame();
        benchmark::DoNotOptimize(b.window.constBits());
    }
}
BENCHMARK(BM_ComposeFrame);

void BM_VolumeColourChange(benchmark::State& st) {
    BenchSkin b;
    Color c = 0x9797FF;
    for (auto _ : st) {
        c ^= 0x010101;
        b.skin.applyHighColor(c);
    }
}
BENCHMARK(BM_VolumeColourChange);

}  // namespace

// A new step of the level tray icon: the pictures a status-notifier tray is handed, at every
// size the icon lists (an XEmbed tray draws one of them).
void BM_LevelIconStep(benchmark::State& st) {
    int step = 0;
    for (auto _ : st) {
        step = (step + 1) % (LevelIcon::levelSteps + 1);
        for (int size : {16, 22, 24, 32, 48, 64, 96})
            benchmark::DoNotOptimize(LevelIcon::image(size, step, false));
    }
}
BENCHMARK(BM_LevelIconStep);

BENCHMARK_MAIN();
