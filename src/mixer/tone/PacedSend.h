#pragma once

// What the program sends to the tone filter while a slider moves, sent at a pace the server can
// take: every new gain makes PulseAudio's LADSPA sink play its whole buffer again, and PipeWire
// pass the change between four processes. A request after a quiet spell goes out at once; one
// within the spacing of the last send waits for its end, and only the latest of those is sent,
// so the last value always arrives, at most one spacing late. The timer runs only while a send
// is owed or was just made: nothing polls.

#include <QTimer>
#include <functional>

class PacedSend {
public:
    PacedSend(int spacingMs, std::function<void()> send);

    // Sends now, or at the end of the spacing when a send went out within it.
    void request();
    // Drops what is owed (the filter is going).
    void cancel();
    bool isOwed() const { return m_owed; }
    // An active spacing starts again with the new length.
    void setSpacing(int ms) { m_spacing.setInterval(ms); }
    int spacing() const { return m_spacing.interval(); }

private:
    void sendNow();

    QTimer m_spacing;
    std::function<void()> m_send;
    bool m_owed = false;
};
