/*
 * Compares each listing of recordings with the one before and returns the programs to remind.
 */
#include "ui/tray/RecordingReminder.h"

QStringList RecordingReminder::update(const QList<MixerRecording>& recordings,
                                      const QList<MixerInput>& inputs) {
    QSet<QString> mutedInputs;
    for (const MixerInput& i : inputs)
        if (i.muted) mutedInputs.insert(i.id);
    QSet<quint32> streams;
    QSet<QString> recording;
    QStringList tell;
    for (const MixerRecording& r : recordings) {
        streams.insert(r.stream);
        recording.insert(r.program);
        if (!m_primed || m_streams.contains(r.stream)) continue;
        if (mutedInputs.contains(r.input) && !m_told.contains(r.program)) {
            m_told.insert(r.program);
            tell.append(r.program);
        }
    }
    // Forgets programs that no longer record, so that their next start is told again.
    m_told.intersect(recording);
    m_streams = std::move(streams);
    // Set even after an empty first listing: streams in the second one then count as started.
    m_primed = true;
    return tell;
}
