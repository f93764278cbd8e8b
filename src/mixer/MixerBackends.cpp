#include "mixer/MixerBackends.h"

#include <QByteArray>
#include <QtGlobal>
#include <algorithm>

#include "mixer/alsa/AlsaMixerDevice.h"
#include "mixer/pulse/PulseMixerDevice.h"

std::optional<MixerBackendChoice> parseMixerBackend(const QString& text) {
    const QString value = text.trimmed();
    if (value.compare(QLatin1String("pulse"), Qt::CaseInsensitive) == 0)
        return MixerBackendChoice{MixerBackend::Pulse, QStringLiteral("default")};
    if (value.compare(QLatin1String("alsa"), Qt::CaseInsensitive) == 0)
        return MixerBackendChoice{MixerBackend::Alsa, QStringLiteral("default")};
    if (value.startsWith(QLatin1String("alsa:"), Qt::CaseInsensitive) && value.size() > 5)
        return MixerBackendChoice{MixerBackend::Alsa, value.mid(5)};
    return std::nullopt;
}

std::optional<MixerBackendChoice> mixerBackendFromEnvironment() {
    for (const char* name : {"QUILLOTROPE_MIXER", "QUILL_MIXER"}) {
        const QByteArray value = qgetenv(name);
        if (value.isEmpty()) continue;
        if (auto choice = parseMixerBackend(QString::fromLocal8Bit(value))) return choice;
    }
    return std::nullopt;
}

namespace {
std::optional<MixerBackendChoice> gCommandLineChoice;
}

void setMixerBackendOverride(const MixerBackendChoice& choice) {
    gCommandLineChoice = choice;
}

std::optional<MixerBackendChoice> commandLineMixerBackend() {
    return gCommandLineChoice;
}

std::optional<MixerBackendChoice> mixerBackendOverride() {
    return gCommandLineChoice ? gCommandLineChoice : mixerBackendFromEnvironment();
}

MixerBackendChoice chooseMixerBackend() {
    if (auto choice = mixerBackendOverride()) return *choice;
    // A probe that start-up made a moment ago answers for the server; its connection then
    // becomes the device.
    if (PulseMixerDevice::hasProbedServer() || PulseMixerDevice::probeSinkCount() >= 0)
        return MixerBackendChoice{MixerBackend::Pulse, QStringLiteral("default")};
    return MixerBackendChoice{};
}

std::unique_ptr<MixerDevice> createMixerDevice(const MixerBackendChoice& choice) {
    if (choice.backend == MixerBackend::Pulse) return PulseMixerDevice::takeProbedDevice();
    return std::make_unique<AlsaMixerDevice>(choice.alsaDevice);
}

std::unique_ptr<MixerDevice> createMixerDevice() {
    return createMixerDevice(chooseMixerBackend());
}

int playbackDeviceCount() {
    // One probe chooses the backend and counts the sinks (the count must be current, so it
    // is never taken from an earlier probe); its connection waits for the device.
    const std::optional<MixerBackendChoice> override = mixerBackendOverride();
    MixerBackendChoice choice = override.value_or(MixerBackendChoice{});
    if (!override || override->backend == MixerBackend::Pulse) {
        const int sinks = PulseMixerDevice::probeSinkCount();
        if (sinks >= 0 || override) return std::max(sinks, 0);
    }
    // A device named by the environment counts alone; otherwise every kernel card with playback
    // controls, or the default device when no kernel card has any (a plugin card such as the
    // default of a desktop is not a kernel card).
    if (choice.alsaDevice != QLatin1String("default"))
        return AlsaMixerDevice::hasPlaybackControls(choice.alsaDevice) ? 1 : 0;
    const int cards = AlsaMixerDevice::kernelCardsWithPlayback();
    if (cards > 0) return cards;
    return AlsaMixerDevice::hasPlaybackControls(QStringLiteral("default")) ? 1 : 0;
}
