#pragma once

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <array>
#include <optional>
#include <utility>

class QAction;
class QMenu;
class QSystemTrayIcon;
class QWidget;

// What the tray and its menu ask of the main window. The main window implements it.
class TTrayHost {
public:
    virtual ~TTrayHost() = default;
    virtual bool IsMuted() const = 0;  // FMuted
    virtual void ToggleMute() = 0;
    virtual void LaunchApplication() = 0;  // opens FLaunchPath
    virtual void OptionsClick() = 0;       // the options dialog
    virtual void MultimediaClick() = 0;    // the sound settings program
    virtual void AboutClick() = 0;
    virtual void ExitClick() = 0;  // closes the main window, which ends the program
    // Settings writes; failures are ignored.
    virtual void WriteColorsValue(const QString& name, int value) = 0;
    virtual void WriteMainBool(const QString& name, bool value) = 0;
};

// The tray icon, the popup menu shared by the tray and the main window, and the window
// states: shown, in the tray (hidden), and minimized by the system.
//
// Where the desktop has no tray (QSystemTrayIcon::isSystemTrayAvailable() is false when the
// window goes to the tray), the window is minimized to the task bar instead of hidden, so that
// it stays reachable; restoring it from the task bar counts as RestoreFromTray.
//
// The idle timer tmIdleMin: the main window's pointer handlers call StopIdleTimer() on every
// press and EnableIdleTimer() on every release that reaches them; everything else that starts
// or stops it (restore, minimize, SetIdleMinimize, the dialog rule) happens in here. The main
// window sets SetDialogOpen(true) while the options dialog or the about box is open.
class TTrayController : public QObject {
    Q_OBJECT
public:
    TTrayController(QWidget* window, TTrayHost& host, QObject* parent = nullptr);
    ~TTrayController() override;

    // Start-up: the tray icon indexes (from the Colors key), then the unmuted icon is shown
    // and the tray icon appears.
    void InitTrayIcons(int original, int muted);
    // Start-up: the main settings this piece keeps. No timer starts here.
    void InitSettings(int idleTime, bool idleMinimize, bool startMinimized, bool doubleClickMute);
    // The end of start-up: arms tmStartUp when FStartMinimized is true.
    void StartUp();

    QMenu* MainMenu() const { return FMainMenu; }
    // The caption of miMixer (FLaunchName); '&' shows as itself.
    void SetLaunchName(const QString& name);
    QSystemTrayIcon* TrayIcon() const { return FTrayIcon; }

    void ShowOriginalTrayIcon();
    void ShowMutedTrayIcon();
    // The index shown for out-of-range values is 0.
    void SetTrayIconOriginal(int index);
    void SetTrayIconMuted(int index);
    void SetDoubleClickMute(bool value);
    void SetIdleMinimize(bool value);
    void SetIdleTime(int seconds);
    void SetDialogOpen(bool value) { FDialogOpen = value; }

    int TrayIconOriginal() const { return FTrayIconOriginal; }
    int TrayIconMuted() const { return FTrayIconMuted; }
    bool DoubleClickMute() const { return FDoubleClickMute; }
    bool IdleMinimize() const { return FIdleMinimize; }
    int IdleTime() const { return FIdleTime; }
    // True while the window is in the tray; saved at exit.
    bool StartMinimized() const { return FStartMinimized; }
    bool DialogOpen() const { return FDialogOpen; }
    QIcon OriginalIcon(int index) const;
    QIcon MutedIcon(int index) const;

    void MinimizeToTray();
    void RestoreFromTray();
    // The window was minimized by the system: it goes out of sight, the menu offers "Restore".
    void ApplicationMinimize();
    void StopIdleTimer();
    void EnableIdleTimer();  // on when FIdleMinimize is true, off otherwise

    const QTimer& DoubleClickTimer() const { return tmDoubleClick; }
    const QTimer& StartUpTimer() const { return tmStartUp; }
    const QTimer& IdleTimer() const { return tmIdleMin; }
    QAction* MinimizeAction() const { return miMinimize; }

    // Event handlers, public so that tests can drive them in order.
    void TrayClick();
    void tmDoubleClickTimer();
    void tmIdleMinTimer();
    void tmStartUpTimer();
    void miMinimizeClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenu();
    void SwitchOn(QTimer& timer);  // a running timer keeps its countdown
    void SetMinimizeCaption(bool hidden);
    void ShowTrayImage(bool muted, int index);

    QPointer<QWidget> FWindow;
    TTrayHost& FHost;
    QSystemTrayIcon* FTrayIcon;
    QMenu* FMainMenu;
    QAction* miMinimize = nullptr;
    QAction* miMute = nullptr;
    QAction* miMixer = nullptr;
    QAction* miOptions = nullptr;
    QAction* Multimedia1 = nullptr;
    QAction* miAbout = nullptr;
    QAction* miExit = nullptr;
    std::array<QIcon, 4> ilOriginal;
    std::array<QIcon, 4> ilMuted;
    QTimer tmDoubleClick;
    QTimer tmStartUp;
    QTimer tmIdleMin;

    int FTrayIconOriginal = 0;
    int FTrayIconMuted = 0;
    // The image the tray shows now: every mixer change asks for it again, and handing the
    // tray host the same picture anew costs a redraw and a round trip each time.
    std::optional<std::pair<bool, int>> FShownImage;
    bool FDoubleClickMute = false;
    bool FIdleMinimize = false;
    int FIdleTime = 5;
    bool FStartMinimized = false;
    bool FSecondClick = false;
    bool FDialogOpen = false;
    bool FChangingState = false;  // our own show/hide/minimize is under way
};
