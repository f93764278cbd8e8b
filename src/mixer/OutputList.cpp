/*
 * Turns ALSA cards into the entries of the output menu and picks the list class for the chosen
 * backend.
 */
#include "mixer/OutputList.h"

#include "mixer/alsa/AlsaOutputList.h"
#include "mixer/MixerBackends.h"
#include "mixer/pulse/PulseOutputList.h"

QList<MixerOutput> alsaOutputs(const QList<AlsaCard>& cards, bool defaultHasPlayback) {
    QList<MixerOutput> out;
    if (defaultHasPlayback)
        out.append({QStringLiteral("default"), QStringLiteral("Default device")});
    for (const AlsaCard& card : cards) {
        if (!card.hasPlayback) continue;
        // A blank name falls back to the index: card 2 without a name shows as "Card 2" and is
        // stored as "hw:2".
        const QString name = card.name.trimmed().isEmpty()
                                 ? QStringLiteral("Card %1").arg(card.index)
                                 : card.name.trimmed();
        out.append({QStringLiteral("hw:%1").arg(card.index), name});
    }
    return out;
}

std::unique_ptr<OutputList> createOutputList(const MixerBackendChoice& choice) {
    if (choice.backend == MixerBackend::Pulse) return std::make_unique<PulseOutputList>();
    return std::make_unique<AlsaOutputList>(choice.alsaDevice);
}
