#include "ui/window/OutputFollower.h"

std::optional<QString> OutputFollower::connected(const QString& id, const QString& current) {
    if (id.isEmpty() || id == current) return std::nullopt;
    if (m_taken.isEmpty()) {
        if (current.isEmpty()) return id;  // nothing to go back to
        m_before = {current};
    } else {
        m_before.append(m_taken);
    }
    m_taken = id;
    m_arriving = true;
    return id;
}

std::optional<QString> OutputFollower::listChanged(const QStringList& ids, const QString& current) {
    if (m_taken.isEmpty()) return std::nullopt;
    if (!ids.contains(m_taken)) {
        // Back to the latest of those before that is still there.
        while (!m_before.isEmpty()) {
            const QString back = m_before.takeLast();
            if (!ids.contains(back)) continue;
            if (m_before.isEmpty()) {
                forget();  // the first output is the user's again
            } else {
                m_taken = back;
                m_arriving = current != back;
            }
            if (back == current) return std::nullopt;
            return back;
        }
        forget();
        return std::nullopt;
    }
    if (m_arriving) {
        m_arriving = current != m_taken;
        return std::nullopt;
    }
    if (current != m_taken) forget();  // another choice was made meanwhile
    return std::nullopt;
}

void OutputFollower::forget() {
    m_before.clear();
    m_taken.clear();
    m_arriving = false;
}
