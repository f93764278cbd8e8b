#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <cstdint>

class QDBusServiceWatcher;

// Tells when the desktop's tray goes away, so that a window hidden in it can come back: the
// XEmbed tray's manager (the owner of the selection _NET_SYSTEM_TRAY_S<screen>) on X11, and the
// status-notifier watcher on the session bus. The tray icon itself returns by itself when a new
// tray comes.
class TrayWatcher : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit TrayWatcher(QObject* parent = nullptr);
    ~TrayWatcher() override;

    // Some tray, of either kind, is there.
    bool trayPresent() const { return m_manager != 0 || m_watcherOnBus; }

signals:
    // The last tray there was went away.
    void trayLost();

protected:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void followManager();  // finds the selection's owner and hears of its end
    void update(bool wasPresent);

    void* m_connection = nullptr;  // xcb_connection_t, when on X11
    uint32_t m_root = 0;
    uint32_t m_selection = 0;    // the atom _NET_SYSTEM_TRAY_S<screen>
    uint32_t m_managerAtom = 0;  // the atom MANAGER
    uint32_t m_manager = 0;      // the selection's owner; 0 when there is none
    bool m_watcherOnBus = false;
    QDBusServiceWatcher* m_busWatcher = nullptr;
};
