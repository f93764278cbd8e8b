// The tone stage's own cost, one channel at 48 kHz in blocks of 1024 samples (a server cycle),
// beside the floor, two plain biquads (the two shelves at rest, without the stage around them):
// steady with both shelves at +15 dB and the limiter at work (or at rest, on quieter sound),
// during a drag (a new gain every
// cycle, so the shelves glide all the time), each as PipeWire runs it (no rewind history) and
// as PulseAudio does (history kept); and a rewind as PulseAudio makes one for every new gain
// (the search for the stretch played again and the limiter's lead-in). Loudness, 40 dB below the
// reference with its headroom, steady and while the volume moves (a new depth every cycle, so
// its shelves glide all the time). The look-ahead's latency is printed as a counter.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "dsp/ShelfFilter.h"
#include "dsp/ToneStage.h"

namespace {

constexpr double kRate = 48000;
constexpr std::size_t kBlock = 1024;

// Music-like: bass and a middle tone at full scale, which the +15 dB shelves lift beyond it
// (at `scale` 1; at 0.1, -20 dB, they stay below it and the limiter rests).
std::vector<float> loud(std::size_t count, double scale = 1) {
    std::vector<float> s(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = double(i) / kRate;
        s[i] = float(scale * (0.6 * std::sin(2 * std::numbers::pi * 55 * t) +
                              0.4 * std::sin(2 * std::numbers::pi * 880 * t)));
    }
    return s;
}

void twoPlainBiquads(benchmark::State& state) {
    ShelfFilter bass(ToneStage::kShelves[0], kRate);
    ShelfFilter treble(ToneStage::kShelves[1], kRate);
    bass.setTarget(15);
    treble.setTarget(15);
    bass.jumpToTarget();
    treble.jumpToTarget();
    const std::vector<float> in = loud(kRate);
    std::vector<float> out(kBlock);
    std::size_t at = 0;
    for (auto _ : state) {
        bass.process(in.data() + at, out.data(), kBlock);
        treble.process(out.data(), out.data(), kBlock);
        benchmark::DoNotOptimize(out.data());
        at = (at + kBlock) % (in.size() - kBlock);
    }
    state.SetItemsProcessed(state.iterations() * kBlock);
}
BENCHMARK(twoPlainBiquads);

ToneStage::History historyOf(const benchmark::State& state) {
    return state.range(0) ? ToneStage::History::Kept : ToneStage::History::FromTheFirstRewind;
}

void steady(benchmark::State& state) {
    ToneStage stage(kRate, historyOf(state));
    stage.setGains({15, 15});
    const std::vector<float> in = loud(kRate, state.range(1) ? 1 : 0.1);
    std::vector<float> out(kBlock);
    std::size_t at = 0;
    for (auto _ : state) {
        stage.process(in.data() + at, out.data(), kBlock);
        benchmark::DoNotOptimize(out.data());
        at = (at + kBlock) % (in.size() - kBlock);
    }
    state.counters["latency_ms"] = double(stage.latency()) / kRate * 1000;
    state.SetItemsProcessed(state.iterations() * kBlock);
}
BENCHMARK(steady)->ArgNames({"history", "limiting"})->ArgsProduct({{0, 1}, {1, 0}});

void drag(benchmark::State& state) {
    ToneStage stage(kRate, historyOf(state));
    const std::vector<float> in = loud(kRate);
    std::vector<float> out(kBlock);
    std::size_t at = 0;
    int gain = -14, direction = 1;
    for (auto _ : state) {
        gain += direction;
        if (gain == 15 || gain == -14) direction = -direction;
        stage.setGains({double(gain), 0});
        stage.process(in.data() + at, out.data(), kBlock);
        benchmark::DoNotOptimize(out.data());
        at = (at + kBlock) % (in.size() - kBlock);
    }
    state.SetItemsProcessed(state.iterations() * kBlock);
}
BENCHMARK(drag)->ArgName("history")->Arg(0)->Arg(1);

void loudnessSteady(benchmark::State& state) {
    ToneStage stage(kRate, historyOf(state));
    stage.setGains({15, 15, 40, 40});
    const std::vector<float> in = loud(kRate);
    std::vector<float> out(kBlock);
    std::size_t at = 0;
    for (auto _ : state) {
        stage.process(in.data() + at, out.data(), kBlock);
        benchmark::DoNotOptimize(out.data());
        at = (at + kBlock) % (in.size() - kBlock);
    }
    state.SetItemsProcessed(state.iterations() * kBlock);
}
BENCHMARK(loudnessSteady)->ArgName("history")->Arg(0)->Arg(1);

void loudnessWhileTheVolumeMoves(benchmark::State& state) {
    ToneStage stage(kRate, historyOf(state));
    const std::vector<float> in = loud(kRate);
    std::vector<float> out(kBlock);
    std::size_t at = 0;
    int depth = 0, direction = 1;
    for (auto _ : state) {
        depth += direction;
        if (depth == 40 || depth == 0) direction = -direction;
        stage.setGains({0, 0, double(depth), double(depth)});
        stage.process(in.data() + at, out.data(), kBlock);
        benchmark::DoNotOptimize(out.data());
        at = (at + kBlock) % (in.size() - kBlock);
    }
    state.SetItemsProcessed(state.iterations() * kBlock);
}
BENCHMARK(loudnessWhileTheVolumeMoves)->ArgName("history")->Arg(0)->Arg(1);

// Making a stage, as a server instantiates the plugin for each channel: loudness's shelves are
// fitted to the contours then, for every whole decibel down to 40 dB below the reference.
void instantiate(benchmark::State& state) {
    for (auto _ : state) {
        ToneStage stage(kRate, ToneStage::History::FromTheFirstRewind);
        benchmark::DoNotOptimize(&stage);
    }
}
BENCHMARK(instantiate)->Unit(benchmark::kMillisecond);

void rewind(benchmark::State& state) {
    ToneStage stage(kRate);
    stage.setGains({15, 0});
    const std::vector<float> in = loud(3 * std::size_t(kRate));
    std::vector<float> out(4800);
    // Two seconds heard, then played again from 0.1 s back, over and over.
    for (std::size_t at = 0; at + kBlock <= 2 * std::size_t(kRate); at += kBlock)
        stage.process(in.data() + at, out.data(), kBlock);
    const std::size_t again = 2 * std::size_t(kRate) / kBlock * kBlock - 4800;
    for (auto _ : state) {
        stage.rewind();
        stage.process(in.data() + again, out.data(), kBlock);
        benchmark::DoNotOptimize(out.data());
        state.PauseTiming();
        stage.process(in.data() + again + kBlock, out.data(), 4800 - kBlock);
        state.ResumeTiming();
    }
}
BENCHMARK(rewind);

}  // namespace

BENCHMARK_MAIN();
