// The choice of sound system, and the override the user makes of it: the only code that names
// the system folders.
#include "mixer/SoundSystemChoice.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QStringList>
#include <QtGlobal>

#include "mixer/SoundSystem.h"
#include "mixer/alsa/AlsaSoundSystem.h"
#include "mixer/tone/PulseSoundSystem.h"

namespace {

// Stays empty unless setMixerBackendOverride() fills it. chooseSoundSystem() reads it once, so it
// has to be set before that call to have an effect on the choice.
std::optional<MixerBackendChoice> gCommandLineChoice;

// In order of precedence: the first name whose value parses decides.
constexpr const char* kEnvironmentNames[] = {"QUILLOTROPE_MIXER", "QUILL_MIXER"};

// The environment's override, if any (an unknown value is ignored).
std::optional<MixerBackendChoice> environmentChoice() {
    for (const char* name : kEnvironmentNames) {
        const QByteArray value = qgetenv(name);
        if (value.isEmpty()) continue;
        // A value that does not parse moves the search on to the next name rather than ending it.
        if (auto choice = parseMixerBackend(QString::fromLocal8Bit(value))) return choice;
    }
    return std::nullopt;
}

// The command line's choice, else the environment's.
std::optional<MixerBackendChoice> overrideChoice() {
    return gCommandLineChoice ? gCommandLineChoice : environmentChoice();
}

QString overrideLine() {
    if (gCommandLineChoice) {
        // Plain "--mixer alsa" shows here as "alsa:default", since parsing fills in the device.
        return QCoreApplication::translate("SoundOutputSearch",
                                           "--mixer %1: only this sound system was looked at.")
            .arg(gCommandLineChoice->backend == MixerBackend::Pulse
                     ? QStringLiteral("pulse")
                     : "alsa:" + gCommandLineChoice->alsaDevice);
    }
    for (const char* name : kEnvironmentNames) {
        const QString value = qEnvironmentVariable(name);
        if (value.isEmpty()) continue;
        return parseMixerBackend(value)
                   ? QCoreApplication::translate("SoundOutputSearch",
                                                 "%1=%2: only this sound system was looked at.")
                         .arg(QLatin1String(name), value)
                   : QCoreApplication::translate(
                         "SoundOutputSearch",
                         "%1=%2 is ignored: it is not pulse, alsa or alsa:DEVICE.")
                         .arg(QLatin1String(name), value);
    }
    return QCoreApplication::translate(
        "SoundOutputSearch",
        "QUILLOTROPE_MIXER is not set: PulseAudio was tried first, then ALSA.");
}

// What the choice looked at, made afresh: the override, and each system it may have tried.
QString searchReport() {
    // The override is worked out anew for each report, so the environment is read again here. The
    // two conditions below mirror chooseSoundSystem(): with no override both systems report, with
    // one only the named system does.
    QStringList lines{overrideLine()};
    const auto choice = overrideChoice();
    if (!choice || choice->backend == MixerBackend::Pulse) lines << PulseSoundSystem::searchLines();
    if (!choice || choice->backend == MixerBackend::Alsa)
        lines << AlsaSoundSystem::searchLines(choice ? choice->alsaDevice
                                                     : QStringLiteral("default"));
    return lines.join('\n');
}

}  // namespace

// Surrounding blanks and the case of the keyword don't matter; anything else gives nullopt, which
// callers take as no override.
std::optional<MixerBackendChoice> parseMixerBackend(const QString& text) {
    const QString value = text.trimmed();
    if (value.compare(QLatin1String("pulse"), Qt::CaseInsensitive) == 0)
        return MixerBackendChoice{MixerBackend::Pulse, QStringLiteral("default")};
    if (value.compare(QLatin1String("alsa"), Qt::CaseInsensitive) == 0)
        return MixerBackendChoice{MixerBackend::Alsa, QStringLiteral("default")};
    // The size check turns away "alsa:" with no device after it. The device is cut from the text
    // as typed, its case kept: "ALSA:hw:1" gives "hw:1".
    if (value.startsWith(QLatin1String("alsa:"), Qt::CaseInsensitive) && value.size() > 5)
        return MixerBackendChoice{MixerBackend::Alsa, value.mid(5)};
    return std::nullopt;
}

void setMixerBackendOverride(const MixerBackendChoice& choice) {
    gCommandLineChoice = choice;
}

std::unique_ptr<SoundSystem> chooseSoundSystem() {
    const std::optional<MixerBackendChoice> choice = overrideChoice();
    std::unique_ptr<SoundSystem> system;
    if (!choice || choice->backend == MixerBackend::Pulse) {
        // The connection that asked is the one the device, the outputs and the tone go on with.
        auto pulse = std::make_unique<PulseSoundSystem>();
        // A forced PulseAudio is kept without asking for its sinks, even if no server answers.
        // Unforced, a negative count drops it and leads on to ALSA, while 0 keeps it: a server
        // without sinks has still answered.
        if (choice || pulse->sinkCount() >= 0) system = std::move(pulse);
    }
    // Reached when ALSA was named or PulseAudio was dropped, so the caller gets a system in either
    // case.
    if (!system)
        system = std::make_unique<AlsaSoundSystem>(choice ? choice->alsaDevice
                                                          : QStringLiteral("default"));
    // Hands over the function, not its text: the probing for the report happens only when someone
    // asks for it.
    system->setSearchReport(searchReport);
    return system;
}
