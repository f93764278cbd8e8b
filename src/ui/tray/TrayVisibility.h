#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class QWidget;

// The window's states: shown, in the tray (hidden), and minimized by the system; and the three
// timers that change them: the double-click wait of a click on the tray icon, the hiding right
// after start-up, and the idle timer.
//
// Where the desktop has no tray (QSystemTrayIcon::isSystemTrayAvailable() is false when the
// window goes to the tray), the window is minimized to the task bar instead of hidden, so that
// it stays reachable; restoring it from the task bar counts as restoreFromTray.
//
// The idle timer: the main window's pointer handlers call stopIdleTimer() on every press and
// enableIdleTimer() on every release that reaches them; everything else that starts or stops
// it (restore, minimize, setIdleMinimize, the dialog rule) happens in here. The main window
// sets setDialogOpen(true) while the options dialog or the about box is open.
class TrayVisibility : public QObject {
    Q_OBJECT
public:
    explicit TrayVisibility(QWidget* window, QObject* parent = nullptr);

    // Start-up: the main settings this piece keeps. No timer starts here.
    void initSettings(int idleTime, bool idleMinimize, bool startMinimized);
    // The end of start-up: arms the start-up timer when FStartMinimized is true.
    void startUp();

    void setIdleMinimize(bool value);
    void setIdleTime(int seconds);
    void setDialogOpen(bool value) { m_dialogOpen = value; }
    bool idleMinimize() const { return m_idleMinimize; }
    int idleTime() const { return m_idleTime; }
    // True while the window is in the tray; saved at exit.
    bool startMinimized() const { return m_startMinimized; }

    void minimizeToTray();
    void restoreFromTray();
    // The window was minimized by the system: it goes out of sight, the menu offers "Restore".
    void applicationMinimize();
    // Minimize or Restore, whichever the menu offers.
    void toggle();
    void stopIdleTimer();
    void enableIdleTimer();  // on when FIdleMinimize is true, off otherwise
    // A click on the tray icon. A single one toggles once the double-click interval is over; a
    // second one within it makes a double click.
    void trayClick();

    const QTimer& doubleClickTimer() const { return m_doubleClickTimer; }
    const QTimer& idleTimer() const { return m_idleMinTimer; }

signals:
    // The window went out of sight (true) or came back (false): the menu's caption follows.
    void hiddenChanged(bool hidden);
    void doubleClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onDoubleClickTimeout();
    void onIdleMinTimeout();
    void onStartUpTimeout();
    void setHidden(bool hidden);
    void switchOn(QTimer& timer);  // a running timer keeps its countdown

    QPointer<QWidget> m_window;
    QTimer m_doubleClickTimer;
    QTimer m_startUpTimer;
    QTimer m_idleMinTimer;
    bool m_hidden = false;  // the menu offers "Restore"
    bool m_idleMinimize = false;
    int m_idleTime = 5;
    bool m_startMinimized = false;
    bool m_secondClick = false;
    bool m_dialogOpen = false;
    bool m_changingState = false;  // our own show/hide/minimize is under way
};
