#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include "mixer/InputList.h"

// Who to remind that the input they record from is muted: a program whose stream starts on a
// muted input, once; not again while any stream of it still records, so a program that opens
// a second stream or reconnects one is told nothing new, and told again once it has stopped
// altogether and starts again. A stream that starts on a live input is never a reason, even
// when the input is muted later: the user did that while it recorded. The streams there are
// at the first listing were not seen starting.
class RecordingReminder {
public:
    // The recordings and the inputs as they are now; the programs to tell, in the streams'
    // order.
    QStringList update(const QList<MixerRecording>& recordings, const QList<MixerInput>& inputs);

private:
    QSet<quint32> m_streams;  // seen, while they record
    QSet<QString> m_told;     // told, while any stream of theirs records
    bool m_primed = false;
};
