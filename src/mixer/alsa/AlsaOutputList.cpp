/*
 * Builds the list of ALSA outputs a user can pick and keeps it current. A scan walks the kernel
 * cards and probes each for playback controls, and alsaOutputs turns the result into ids and
 * display names. The constructor stores the first list without a signal; later changes in the
 * watched folder lead to rescan, which compares before it replaces the list.
 */
#include "mixer/alsa/AlsaOutputList.h"

#include <alsa/asoundlib.h>

#include <QCoreApplication>
#include <QDir>
#include <cstdlib>
#include <utility>

#include "mixer/alsa/AlsaMixerDevice.h"

namespace {
const QString kSoundDevices = QStringLiteral("/dev/snd");
}

QList<MixerOutput> alsaOutputs(const QList<AlsaCard>& cards, bool defaultHasPlayback) {
    QList<MixerOutput> out;
    if (defaultHasPlayback)
        out.append({QStringLiteral("default"),
                    QCoreApplication::translate("AlsaOutputList", "Default device")});
    for (const AlsaCard& card : cards) {
        if (!card.hasPlayback) continue;
        // A card with a blank name is shown by its number: index 2 gives "Card 2" with the id
        // "hw:2".
        const QString name =
            card.name.trimmed().isEmpty()
                ? QCoreApplication::translate("AlsaOutputList", "Card %1").arg(card.index)
                : card.name.trimmed();
        out.append({QStringLiteral("hw:%1").arg(card.index), name});
    }
    return out;
}

AlsaOutputList::AlsaOutputList(QString current, QObject* parent)
    : OutputList(parent), m_current(std::move(current)) {
    if (QDir(kSoundDevices).exists()) m_watcher.addPath(kSoundDevices);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] { rescan(); });
    m_outputs = alsaOutputs(kernelCards(), AlsaMixerDevice::hasPlaybackControls("default"));
}

QList<AlsaCard> AlsaOutputList::kernelCards() {
    QList<AlsaCard> cards;
    int card = -1;
    // Starting from -1 asks for the first card; ALSA sets the number back to -1 after the last
    // one, which ends the loop.
    while (snd_card_next(&card) == 0 && card >= 0) {
        char* name = nullptr;
        AlsaCard c{card, {}, false};
        if (snd_card_get_name(card, &name) == 0 && name) c.name = QString::fromLocal8Bit(name);
        // ALSA allocates the name and leaves it to the caller to free; freeing null does nothing.
        std::free(name);
        c.hasPlayback = AlsaMixerDevice::hasPlaybackControls(QStringLiteral("hw:%1").arg(card));
        cards.append(c);
    }
    return cards;
}

void AlsaOutputList::rescan() {
    auto outputs = alsaOutputs(kernelCards(), AlsaMixerDevice::hasPlaybackControls("default"));
    // A folder change that leaves the offered outputs equal sends no signal.
    if (outputs == m_outputs) return;
    m_outputs = std::move(outputs);
    emit changed();
}

bool AlsaOutputList::choose(const QString& id) {
    for (const MixerOutput& o : std::as_const(m_outputs)) {
        if (o.id != id) continue;
        // Choosing the current output again succeeds without a signal.
        if (id != m_current) {
            m_current = id;
            emit changed();
        }
        return true;
    }
    return false;
}
