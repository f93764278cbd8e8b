/*
 * Runs dbus-monitor as a child process and turns its text output into a list of Notify calls and a
 * count of CloseNotification calls. The constructor returns once the monitor reports its own bus
 * name, or after the wait runs out, so create the object before the calls it should see. Output
 * gathers in one buffer that is never cleared, and each query parses it from the start, so results
 * cover the object's whole life.
 */
#pragma once

// The calls to the notification service on a bus, as dbus-monitor prints them: each Notify
// call's replaces_id, icon, texts and level, and how many CloseNotification calls came.
#include <QProcess>
#include <QRegularExpression>
#include <QString>

#include "E2eProgram.h"

struct NotifyCall {
    quint32 replacesId = 0;
    QString icon;
    QString summary;
    QString body;
    // Stays -1 when the call carries no int32 hint named "value".
    int value = -1;
};

// Watches the calls to the notification service on a bus, as dbus-monitor prints them.
class NotificationCalls {
public:
    explicit NotificationCalls(const QString& busAddress = {}) {
        QStringList args = busAddress.isEmpty()
                               ? QStringList{QStringLiteral("--session")}
                               : QStringList{QStringLiteral("--address"), busAddress};
        args << QStringLiteral("type='method_call',interface='org.freedesktop.Notifications'");
        m_monitor.start(QStringLiteral("dbus-monitor"), args);
        m_monitor.waitForStarted();
        // The monitor prints its own NameAcquired once it listens.
        waitUntil(
            [&] {
                m_monitor.waitForReadyRead(50);
                m_output += m_monitor.readAll();
                return m_output.contains("NameLost") || m_output.contains("NameAcquired");
            },
            5000);
    }
    ~NotificationCalls() {
        // The monitor does not end by itself; waiting after the kill keeps QProcess from being
        // destroyed with its child still running.
        m_monitor.kill();
        m_monitor.waitForFinished();
    }

    QList<NotifyCall> notifies() { return parse().first; }
    int closes() { return parse().second; }

private:
    // Reading ends once 20 ms pass without new output, so a call printed later shows up only in
    // the next query.
    std::pair<QList<NotifyCall>, int> parse() {
        // Nothing runs an event loop here: the pipe is read while waiting.
        while (m_monitor.waitForReadyRead(20)) m_output += m_monitor.readAll();
        m_output += m_monitor.readAll();
        QList<NotifyCall> calls;
        int closes = 0;
        static const QRegularExpression string(QStringLiteral("^\\s*string \"(.*)\"$"));
        static const QRegularExpression uint(QStringLiteral("^\\s*uint32 (\\d+)$"));
        static const QRegularExpression value(QStringLiteral("^\\s*variant\\s+int32 (-?\\d+)$"));
        NotifyCall* call = nullptr;
        int strings = 0;
        bool valueNext = false;
        for (const QString& line : QString::fromUtf8(m_output).split('\n')) {
            if (line.startsWith(QLatin1String("method call"))) {
                // Ends the previous Notify, so the uint32 argument of a CloseNotification is not
                // read as part of it.
                call = nullptr;
                if (line.contains(QLatin1String("member=CloseNotification"))) ++closes;
                if (line.contains(QLatin1String("member=Notify"))) {
                    calls.append(NotifyCall{});
                    // Appending may move the list's elements, so the pointer is taken anew after
                    // each append.
                    call = &calls.last();
                    strings = 0;
                }
                continue;
            }
            if (!call) continue;
            // Arguments are told apart by position: the id follows the first string, then strings
            // two to four are icon, summary and body.
            if (const auto m = uint.match(line); m.hasMatch() && strings == 1) {
                call->replacesId = m.captured(1).toUInt();
            } else if (const auto s = string.match(line); s.hasMatch()) {
                ++strings;
                if (strings == 2) call->icon = s.captured(1);
                if (strings == 3) call->summary = s.captured(1);
                if (strings == 4) call->body = s.captured(1);
                // Any other string clears the flag, so only a number following the key "value"
                // counts: string "value", then variant int32 55, gives 55.
                valueNext = s.captured(1) == QLatin1String("value");
            } else if (const auto v = value.match(line); v.hasMatch() && valueNext) {
                call->value = v.captured(1).toInt();
                valueNext = false;
            }
        }
        return {calls, closes};
    }

    QProcess m_monitor;
    QByteArray m_output;
};
