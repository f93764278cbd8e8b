// The mixer on both backends: one setValues write, and one notification round trip (a second
// client changes the volume, the component hears of it and re-reads it). The ALSA figures use
// the test card plugin, the PulseAudio ones a private server with a null sink.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <functional>
#include <memory>

#include "AlsaTestCard.h"
#include "MixerTestSupport.h"
#include "PrivatePulseServer.h"
#include "mixer/MixerComponent.h"
#include "mixer/alsa/AlsaMixerDevice.h"
#include "mixer/pulse/PulseMixerDevice.h"

namespace {

using DeviceFactory = std::function<std::unique_ptr<MixerDevice>()>;

std::unique_ptr<MixerComponent> openMixer(const DeviceFactory& make) {
    auto mixer = std::make_unique<MixerComponent>();
    mixer->setDevice(make());
    loadAsMainWindowDoes(*mixer);
    // Without a synthesizer line on a server, the speakers controls are what is measured.
    mixer->setActive(true);
    return mixer;
}

void writeOnce(benchmark::State& state, const DeviceFactory& make) {
    auto mixer = openMixer(make);
    if (!mixer->isPresent(MixerControlType::MasterVolume)) {
        state.SkipWithError("no master volume");
        return;
    }
    int32_t v = 1000;
    for (auto _ : state) {
        v = v == 1000 ? 40000 : 1000;
        mixer->setValues(MixerControlType::MasterVolume, {v, v});
    }
}

void roundTrip(benchmark::State& state, const DeviceFactory& make) {
    auto listener = openMixer(make);
    auto writer = openMixer(make);
    if (!listener->isPresent(MixerControlType::MasterVolume) ||
        !writer->isPresent(MixerControlType::MasterVolume)) {
        state.SkipWithError("no master volume");
        return;
    }
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, [&] { loop.exit(1); });
    QObject::connect(listener.get(), &MixerComponent::controlChanged, &loop,
                     [&](MixerComponent*, MixerControlType kind) {
                         if (kind == MixerControlType::MasterVolume) loop.exit(0);
                     });
    // Start from the value the device does not hold (runs follow each other on one device).
    int32_t v =
        listener->value(MixerControlType::MasterVolume, MixerChannel::Left) < 20000 ? 1000 : 40000;
    for (auto _ : state) {
        v = v == 1000 ? 40000 : 1000;
        writer->setValues(MixerControlType::MasterVolume, {v, v});
        timeout.start(5000);
        if (loop.exec() != 0) {
            state.SkipWithError("notification did not arrive");
            return;
        }
        timeout.stop();
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    AlsaTestCard card;
    PrivatePulseServer server;
    const bool pulse = server.start();
    const DeviceFactory alsa = [] { return std::make_unique<AlsaMixerDevice>("quill_full"); };
    const DeviceFactory pulseDevice = [] { return std::make_unique<PulseMixerDevice>(); };

    benchmark::RegisterBenchmark("SetValues/alsa", writeOnce, alsa)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("NotifyRoundTrip/alsa", roundTrip, alsa)
        ->Unit(benchmark::kMicrosecond);
    if (pulse) {
        benchmark::RegisterBenchmark("SetValues/pulse", writeOnce, pulseDevice)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("NotifyRoundTrip/pulse", roundTrip, pulseDevice)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
