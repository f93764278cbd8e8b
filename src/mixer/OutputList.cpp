#include "mixer/OutputList.h"

QList<MixerOutput> alsaOutputs(const QList<AlsaCard>& cards, bool defaultHasPlayback) {
    QList<MixerOutput> out;
    if (defaultHasPlayback)
        out.append({QStringLiteral("default"), QStringLiteral("Default device")});
    for (const AlsaCard& card : cards) {
        if (!card.hasPlayback) continue;
        const QString name = card.name.trimmed().isEmpty()
                                 ? QStringLiteral("Card %1").arg(card.index)
                                 : card.name.trimmed();
        out.append({QStringLiteral("hw:%1").arg(card.index), name});
    }
    return out;
}
