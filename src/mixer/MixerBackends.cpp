#include "mixer/MixerBackends.h"

#include <QByteArray>
#include <QtGlobal>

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

MixerBackendChoice chooseMixerBackend() {
    if (auto choice = mixerBackendFromEnvironment()) return *choice;
    return MixerBackendChoice{};
}

std::unique_ptr<MixerDevice> createMixerDevice(const MixerBackendChoice&) {
    return nullptr;
}

std::unique_ptr<MixerDevice> createMixerDevice() {
    return createMixerDevice(chooseMixerBackend());
}

int playbackDeviceCount() {
    return 0;
}
