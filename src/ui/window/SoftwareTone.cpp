#include "ui/window/SoftwareTone.h"

#include "mixer/MixerBackends.h"
#include "mixer/MixerComponent.h"
#include "mixer/pulse/PulseMixerDevice.h"
#include "mixer/tone/ToneFilterMixerDevice.h"
#include "settings/MainSettings.h"
#include "settings/SettingsStore.h"

namespace SoftwareTone {

namespace {

ToneFilterMixerDevice* toneDevice(const MixerComponent& mixer) {
    return qobject_cast<ToneFilterMixerDevice*>(mixer.device());
}

}  // namespace

std::unique_ptr<MixerDevice> createDevice(MainSettings& settings, SettingsStore& store) {
    const MixerBackendChoice choice = chooseMixerBackend();
    if (choice.backend != MixerBackend::Pulse) return nullptr;
    auto device = std::make_unique<ToneFilterMixerDevice>(
        std::make_unique<PulseMixerDevice>(),
        ToneFilterStart{settings.toneTreble, settings.toneBass, settings.toneUserDefaultSink,
                        settings.softwareTone});
    QObject::connect(device.get(), &ToneFilterMixerDevice::userSinkChanged,
                     [&settings, &store](const QString& sink) {
                         if (sink == settings.toneUserDefaultSink) return;
                         settings.toneUserDefaultSink = sink;
                         writeToneUserDefaultSink(store, sink);
                     });
    return device;
}

void setEnabled(bool on, MixerComponent& mixer, MainSettings& settings, SettingsStore& store) {
    if (on == settings.softwareTone) return;
    settings.softwareTone = on;
    writeSoftwareTone(store, on);
    if (ToneFilterMixerDevice* device = toneDevice(mixer)) {
        if (!on) takeGains(mixer, settings);
        device->setToneEnabled(on);
    }
}

void takeGains(const MixerComponent& mixer, MainSettings& settings) {
    const ToneFilterMixerDevice* device = toneDevice(mixer);
    if (!device || !device->isToneActive()) return;
    settings.toneTreble = mixer.value(MixerControlType::Treble, MixerChannel::Left);
    settings.toneBass = mixer.value(MixerControlType::Bass, MixerChannel::Left);
}

}  // namespace SoftwareTone
