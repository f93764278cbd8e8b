/*
 * Builds a translated report, one finding per text line, of the sound systems that were considered
 * and how they answer at the moment of the call. The first line tells which override applies; the
 * backend override then decides which probes run, PulseAudio followed by ALSA when there is none,
 * otherwise just the side it names. Each helper returns finished text and keeps nothing between
 * calls, so a report costs a server probe, the opening of ALSA devices, or both.
 */
#include "mixer/SoundOutputSearch.h"

#include <alsa/asoundlib.h>

#include <QCoreApplication>
#include <QStringList>
#include <QtGlobal>

#include "mixer/MixerBackends.h"
#include "mixer/alsa/AlsaMixerDevice.h"
#include "mixer/pulse/PulseMixerDevice.h"

namespace {

// Worked out from the environment alone, without asking the server. With
// XDG_RUNTIME_DIR=/run/user/1000 the default reads unix:/run/user/1000/pulse/native. A variable
// that is set but empty counts as not set.
QString pulseServerAddress() {
    const QString named = qEnvironmentVariable("PULSE_SERVER");
    if (!named.isEmpty())
        return QCoreApplication::translate("SoundOutputSearch", "%1 (from PULSE_SERVER)")
            .arg(named);
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        return QCoreApplication::translate("SoundOutputSearch",
                                           "the default address (XDG_RUNTIME_DIR is not set)");
    //: %1 is the server's address
    return QCoreApplication::translate("SoundOutputSearch", "%1 (the default)")
        .arg(QStringLiteral("unix:%1/pulse/native").arg(runtime));
}

// A negative count means that nothing answered and zero that a server runs without a sink, so the
// two cases read differently. The call can wait as long as the probe's default limit, 1500 ms.
QString pulseLine() {
    const int sinks = PulseMixerDevice::probeSinkCount();
    const QString answer =
        sinks < 0 ? QCoreApplication::translate("SoundOutputSearch", "no server answered")
        : sinks == 0
            ? QCoreApplication::translate("SoundOutputSearch",
                                          "the server answered but has no output")
            : QCoreApplication::translate("SoundOutputSearch", "the server has %1 output(s)")
                  .arg(sinks);
    return QCoreApplication::translate("SoundOutputSearch", "PulseAudio server at %1: %2.")
        .arg(pulseServerAddress(), answer);
}

QString alsaDeviceLine(const QString& device) {
    return QCoreApplication::translate("SoundOutputSearch", "ALSA device \"%1\": %2.")
        .arg(device, AlsaMixerDevice::hasPlaybackControls(device)
                         ? QCoreApplication::translate("SoundOutputSearch", "has playback controls")
                         : QCoreApplication::translate(
                               "SoundOutputSearch", "no playback control, or it cannot be opened"));
}

QStringList alsaLines() {
    QStringList lines;
    QStringList cards;
    // -1 asks snd_card_next() for the first card; it sets the number back to -1 after the last
    // one, which ends the loop.
    int card = -1;
    while (snd_card_next(&card) == 0 && card >= 0) {
        char* name = nullptr;
        const QString id = QStringLiteral("hw:%1").arg(card);
        cards << (snd_card_get_name(card, &name) == 0 && name
                      ? QStringLiteral("%1 (%2)").arg(id, QString::fromLocal8Bit(name))
                      : id);
        // ALSA allocates the name for the caller. The pointer is still null when the lookup
        // failed, and freeing null does nothing.
        free(name);
    }
    lines << (cards.isEmpty() ? QCoreApplication::translate("SoundOutputSearch",
                                                            "ALSA sound cards of the kernel: none.")
                              : QCoreApplication::translate("SoundOutputSearch",
                                                            "ALSA sound cards of the kernel: %1.")
                                    .arg(cards.join(QLatin1String(", "))));
    // An entry such as "hw:0 (Some Card)" is cut at its first space, which gives back the device
    // name "hw:0".
    for (int i = 0; i < cards.size(); ++i) lines << alsaDeviceLine(cards[i].section(' ', 0, 0));
    // Asked even when the kernel has no card, because ALSA's configuration can define "default"
    // without one.
    lines << alsaDeviceLine(QStringLiteral("default"));
    return lines;
}

// The command line wins over the environment. Of the two variables the first that is not empty
// settles the answer, even when its value cannot be parsed; the second is then not mentioned.
QString overrideLine() {
    if (const auto choice = commandLineMixerBackend()) {
        return QCoreApplication::translate("SoundOutputSearch",
                                           "--mixer %1: only this sound system was looked at.")
            .arg(choice->backend == MixerBackend::Pulse ? QStringLiteral("pulse")
                                                        : "alsa:" + choice->alsaDevice);
    }
    for (const char* name : {"QUILLOTROPE_MIXER", "QUILL_MIXER"}) {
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

}  // namespace

QString soundOutputSearchReport() {
    QStringList lines{overrideLine()};
    const auto choice = mixerBackendOverride();
    if (!choice || choice->backend == MixerBackend::Pulse) lines << pulseLine();
    // A named ALSA device gets one line of its own; the list of cards is added only for "default"
    // or when nothing was chosen.
    if (!choice)
        lines << alsaLines();
    else if (choice->backend == MixerBackend::Alsa)
        lines << (choice->alsaDevice == QLatin1String("default")
                      ? alsaLines()
                      : QStringList{alsaDeviceLine(choice->alsaDevice)});
    return lines.join('\n');
}
