#pragma once

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <array>
#include <optional>
#include <utility>

#include "mixer/OutputList.h"
#include "ui/WheelSteps.h"

class QAction;
class QActionGroup;
class StatusNotifierItem;
class QMenu;
class QSystemTrayIcon;
class QWidget;

// What the tray and its menu ask of the main window. The main window implements it.
class TrayHost {
public:
    virtual ~TrayHost() = default;
    virtual bool isMuted() const = 0;  // FMuted
    virtual void toggleMute() = 0;
    virtual void launchApplication() = 0;  // opens the launch path
    virtual void optionsClick() = 0;       // the options dialog
    virtual void multimediaClick() = 0;    // the sound settings program
    virtual void aboutClick() = 0;
    virtual void exitClick() = 0;  // closes the main window, which ends the program
    // Settings writes; failures are ignored.
    virtual void writeColorsValue(const QString& name, int value) = 0;
    virtual void writeMainBool(const QString& name, bool value) = 0;
};

// The tray icon, the popup menu shared by the tray and the main window, and the window
// states: shown, in the tray (hidden), and minimized by the system.
//
// Where the desktop has no tray (QSystemTrayIcon::isSystemTrayAvailable() is false when the
// window goes to the tray), the window is minimized to the task bar instead of hidden, so that
// it stays reachable; restoring it from the task bar counts as restoreFromTray.
//
// Two kinds of tray: where a status-notifier watcher is on the session bus at start-up (most
// desktops), the icon is our own StatusNotifierItem, which passes on the wheel and the middle
// button; elsewhere it is Qt's QSystemTrayIcon, embedded in an XEmbed tray.
//
// The idle timer m_idleMinTimer: the main window's pointer handlers call stopIdleTimer() on every
// press and enableIdleTimer() on every release that reaches them; everything else that starts
// or stops it (restore, minimize, setIdleMinimize, the dialog rule) happens in here. The main
// window sets setDialogOpen(true) while the options dialog or the about box is open.
class TrayController : public QObject {
    Q_OBJECT
public:
    TrayController(QWidget* window, TrayHost& host, QObject* parent = nullptr);
    ~TrayController() override;

    // Start-up: the tray icon indexes (from the Colors key), then the unmuted icon is shown
    // and the tray icon appears.
    void initTrayIcons(int original, int muted);
    // Start-up: the main settings this piece keeps. No timer starts here.
    void initSettings(int idleTime, bool idleMinimize, bool startMinimized, bool doubleClickMute);
    // The end of start-up: arms m_startUpTimer when FStartMinimized is true.
    void startUp();

    QMenu* mainMenu() const { return m_mainMenu; }
    // The caption of m_mixerAction (the launch name); '&' shows as itself.
    void setLaunchName(const QString& name);
    QSystemTrayIcon* trayIcon() const { return m_trayIcon; }
    // The status-notifier item, or null while the icon is Qt's.
    StatusNotifierItem* notifierItem() const { return m_notifierItem; }
    QAction* muteAction() const { return m_muteAction; }

    // The icon's tooltip; handed to the tray only when it changes.
    void setToolTip(const QString& text);
    QString toolTip() const { return m_toolTip; }
    // A middle click on the icon toggles mute; the wheel over it asks for volume steps.
    void setMiddleClickMute(bool value) { m_middleClickMute = value; }
    bool middleClickMute() const { return m_middleClickMute; }
    void setWheelVolume(bool value) { m_wheelVolume = value; }
    bool wheelVolume() const { return m_wheelVolume; }
    // The "Output" submenu: one checkable item per output, the current one checked. Rebuilt
    // only when the list or the current output changed; disabled while there is none.
    void setOutputs(const QList<MixerOutput>& outputs, const QString& current);
    QMenu* outputMenu() const { return m_outputMenu; }

    void showOriginalTrayIcon();
    void showMutedTrayIcon();
    // The index shown for out-of-range values is 0.
    void setTrayIconOriginal(int index);
    void setTrayIconMuted(int index);
    void setDoubleClickMute(bool value);
    void setIdleMinimize(bool value);
    void setIdleTime(int seconds);
    void setDialogOpen(bool value) { m_dialogOpen = value; }

    int trayIconOriginal() const { return m_trayIconOriginal; }
    int trayIconMuted() const { return m_trayIconMuted; }
    bool doubleClickMute() const { return m_doubleClickMute; }
    bool idleMinimize() const { return m_idleMinimize; }
    int idleTime() const { return m_idleTime; }
    // True while the window is in the tray; saved at exit.
    bool startMinimized() const { return m_startMinimized; }
    bool dialogOpen() const { return m_dialogOpen; }
    QIcon originalIcon(int index) const;
    QIcon mutedIcon(int index) const;

    void minimizeToTray();
    void restoreFromTray();
    // The window was minimized by the system: it goes out of sight, the menu offers "Restore".
    void applicationMinimize();
    void stopIdleTimer();
    void enableIdleTimer();  // on when FIdleMinimize is true, off otherwise

    const QTimer& doubleClickTimer() const { return m_doubleClickTimer; }
    const QTimer& startUpTimer() const { return m_startUpTimer; }
    const QTimer& idleTimer() const { return m_idleMinTimer; }
    QAction* minimizeAction() const { return m_minimizeAction; }
    QAction* optionsAction() const { return m_optionsAction; }
    QAction* aboutAction() const { return m_aboutAction; }

    // Event handlers, public so that tests can drive them in order.
    void trayClick();
    void onDoubleClickTimeout();
    void onIdleMinTimeout();
    void onStartUpTimeout();
    void onMinimizeTriggered();
    void middleClick();
    // Wheel rotation over the icon, in eighths of a degree (120 a notch).
    void wheel(int delta);

signals:
    // Whole volume steps from the wheel over the icon: positive is louder.
    void volumeStepsRequested(int steps);
    // The user chose this output in the "Output" submenu.
    void outputChosen(const QString& id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool filterXEmbedClick(QObject* watched, QEvent* event);
    void buildMenu();
    void switchOn(QTimer& timer);  // a running timer keeps its countdown
    void setMinimizeCaption(bool hidden);
    void showTrayImage(bool muted, int index);
    void setOutputsChecked();

    QPointer<QWidget> m_window;
    TrayHost& m_host;
    QSystemTrayIcon* m_trayIcon;
    StatusNotifierItem* m_notifierItem = nullptr;
    QMenu* m_mainMenu;
    QAction* m_minimizeAction = nullptr;
    QAction* m_muteAction = nullptr;
    QMenu* m_outputMenu = nullptr;
    QActionGroup* m_outputGroup = nullptr;  // one checked item at a time
    QList<MixerOutput> m_outputs;
    QString m_currentOutput;
    QAction* m_mixerAction = nullptr;
    QAction* m_optionsAction = nullptr;
    QAction* m_multimediaAction = nullptr;
    QAction* m_aboutAction = nullptr;
    QAction* m_exitAction = nullptr;
    std::array<QIcon, 4> m_originalList;
    std::array<QIcon, 4> m_mutedList;
    QTimer m_doubleClickTimer;
    QTimer m_startUpTimer;
    QTimer m_idleMinTimer;

    int m_trayIconOriginal = 0;
    int m_trayIconMuted = 0;
    // The image the tray shows now: every mixer change asks for it again, and handing the
    // tray host the same picture anew costs a redraw and a round trip each time.
    std::optional<std::pair<bool, int>> m_shownImage;
    bool m_doubleClickMute = false;
    bool m_idleMinimize = false;
    int m_idleTime = 5;
    bool m_startMinimized = false;
    bool m_secondClick = false;
    bool m_dialogOpen = false;
    bool m_changingState = false;  // our own show/hide/minimize is under way
    QString m_toolTip;
    bool m_middleClickMute = true;
    bool m_wheelVolume = true;
    WheelSteps m_wheelSteps;
};
