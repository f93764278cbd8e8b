#include "mixer/SoundSystem.h"

#include "mixer/MixerBackends.h"
#include "mixer/alsa/AlsaOutputList.h"
#include "mixer/pulse/PulseMixerDevice.h"
#include "mixer/pulse/PulseOutputList.h"
#include "mixer/tone/ToneFilterMixerDevice.h"

namespace {

// Only a device that choose() made is kept, and it is always the tone filter's.
ToneFilterMixerDevice* toneDevice(const QPointer<MixerDevice>& device) {
    return static_cast<ToneFilterMixerDevice*>(device.data());
}

}  // namespace

SoundSystem SoundSystem::choose(const ToneFilterStart& tone,
                                std::function<void(const QString& sink)> userSinkChanged) {
    SoundSystem system;
    if (chooseMixerBackend().backend != MixerBackend::Pulse) return system;
    // The connection that chose the backend is the one the device goes on with.
    auto device =
        std::make_unique<ToneFilterMixerDevice>(PulseMixerDevice::takeProbedDevice(), tone);
    QObject::connect(device.get(), &ToneFilterMixerDevice::userSinkChanged,
                     std::move(userSinkChanged));
    system.m_toneDevice = device.get();
    system.m_device = std::move(device);
    return system;
}

ToneControl* SoundSystem::tone() const {
    return toneDevice(m_toneDevice);
}

SoundOutputs SoundSystem::createOutputs() const {
    const MixerBackendChoice choice = chooseMixerBackend();
    if (choice.backend == MixerBackend::Alsa) {
        if (choice.alsaDevice != QLatin1String("default")) return {};
        return {std::make_unique<AlsaOutputList>(choice.alsaDevice), true};
    }
    auto list = std::make_unique<PulseOutputList>(ToneFilter::sinkName());
    // While the tone filter is the default sink, the output is the real sink it plays into.
    if (ToneFilterMixerDevice* device = toneDevice(m_toneDevice)) {
        list->setFilterTarget(device->playingSink());
        QObject::connect(device, &ToneFilterMixerDevice::playingSinkChanged, list.get(),
                         &PulseOutputList::setFilterTarget);
    }
    return {std::move(list), false};
}
