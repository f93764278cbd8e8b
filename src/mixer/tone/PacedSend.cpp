#include "mixer/tone/PacedSend.h"

#include <utility>

PacedSend::PacedSend(int spacingMs, std::function<void()> send) : m_send(std::move(send)) {
    m_spacing.setSingleShot(true);
    m_spacing.setTimerType(Qt::PreciseTimer);  // a coarse timer may end the spacing early
    m_spacing.setInterval(spacingMs);
    QObject::connect(&m_spacing, &QTimer::timeout, [this] {
        if (m_owed) sendNow();
    });
}

void PacedSend::request() {
    if (m_spacing.isActive())
        m_owed = true;
    else
        sendNow();
}

void PacedSend::cancel() {
    m_owed = false;
    m_spacing.stop();
}

void PacedSend::sendNow() {
    m_owed = false;
    m_spacing.start();  // before the send: a send that asks again waits its turn
    m_send();
}
