/*
 * Puts the program in the tray and moves the window between shown and hidden. Clicks, menu
 * choices, timer ticks and the window system's own state changes end in one of the three window
 * methods (MinimizeToTray, ApplicationMinimize, RestoreFromTray) or in a call on the host. The
 * caption of miMinimize is also the record of where the window is: the click handler and the event
 * filter read it to choose the direction, so whatever moves the window must set it. InitSettings
 * has to run before StartUp, which acts on the flag it stores.
 */
#include "ui/TrayController.h"

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QPixmap>
#include <QStyleHints>
#include <QSystemTrayIcon>
#include <QWidget>
#include <algorithm>
#include <climits>

namespace {

const QString kMinimize = QStringLiteral("Minimize");
// Compared with the menu caption as well as shown there, so both uses must keep the same text.
const QString kRestore = QStringLiteral("Restore");
const QString kTitle = QStringLiteral("Quillotrope");
constexpr int kDefaultDoubleClickMs = 500;
constexpr int kStartUpMs = 55;

QIcon LoadIcon(const QString& path) {
    const QPixmap pixmap(path);
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

// Seconds to a timer interval: clamped so that it neither overflows nor goes negative.
int IdleIntervalMs(int seconds) {
    // INT_MAX / 1000 is 2147483, so 3000000 seconds gives 2147483000 ms, and -5 gives 0.
    return std::clamp(seconds, 0, INT_MAX / 1000) * 1000;
}

}  // namespace

// The tray icon is a child of this object. The menu has no parent, as a QMenu takes only a widget
// for one, so the destructor deletes it.
TTrayController::TTrayController(QWidget* window, TTrayHost& host, QObject* parent)
    : QObject(parent),
      FWindow(window),
      FHost(host),
      FTrayIcon(new QSystemTrayIcon(this)),
      FMainMenu(new QMenu) {
    for (int i = 0; i < 4; ++i) {
        ilOriginal[i] = LoadIcon(QStringLiteral(":/tray/Original%1.png").arg(i));
        ilMuted[i] = LoadIcon(QStringLiteral(":/tray/Muted%1.png").arg(i));
    }
    BuildMenu();
    FTrayIcon->setToolTip(kTitle);
    FTrayIcon->setContextMenu(FMainMenu);
    // Both reasons count as one plain click. TrayClick tells single from double with its own
    // timer, whichever reason the platform reports for the second click.
    connect(FTrayIcon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                // A right click only opens the menu, which the tray icon does by itself.
                if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                    TrayClick();
            });

    const int doubleClick = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    tmDoubleClick.setInterval(doubleClick > 0 ? doubleClick : kDefaultDoubleClickMs);
    tmDoubleClick.setSingleShot(true);
    tmStartUp.setInterval(kStartUpMs);
    tmStartUp.setSingleShot(true);
    // Left repeating, unlike the other two timers: a tick that falls while a dialog is open is
    // skipped and the next one tries again.
    tmIdleMin.setInterval(IdleIntervalMs(FIdleTime));
    connect(&tmDoubleClick, &QTimer::timeout, this, &TTrayController::tmDoubleClickTimer);
    connect(&tmStartUp, &QTimer::timeout, this, &TTrayController::tmStartUpTimer);
    connect(&tmIdleMin, &QTimer::timeout, this, &TTrayController::tmIdleMinTimer);

    // Installed last, because the filter reads miMinimize, which BuildMenu creates.
    if (FWindow) FWindow->installEventFilter(this);
}

TTrayController::~TTrayController() {
    // The tray icon outlives this body, being destroyed with the other children later, so it lets
    // go of the menu first.
    FTrayIcon->setContextMenu(nullptr);
    delete FMainMenu;
}

void TTrayController::BuildMenu() {
    const auto item = [this](const QString& text, const char* name, auto handler) {
        QAction* a = FMainMenu->addAction(text);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    const auto separator = [this](const char* name) {
        FMainMenu->addSeparator()->setObjectName(QLatin1String(name));
    };
    miMinimize = item(kMinimize, "miMinimize", [this] { miMinimizeClick(); });
    separator("N2");
    miMute = item(QStringLiteral("Mute"), "miMute", [this] { FHost.ToggleMute(); });
    miMixer = item(QStringLiteral("Mixer"), "miMixer", [this] { FHost.LaunchApplication(); });
    miOptions = item(QStringLiteral("Options..."), "miOptions", [this] { FHost.OptionsClick(); });
    Multimedia1 =
        item(QStringLiteral("Multimedia..."), "Multimedia1", [this] { FHost.MultimediaClick(); });
    separator("N3");
    miAbout = item(QStringLiteral("About..."), "miAbout", [this] { FHost.AboutClick(); });
    separator("N1");
    miExit = item(QStringLiteral("Exit"), "miExit", [this] { FHost.ExitClick(); });
}

void TTrayController::InitTrayIcons(int original, int muted) {
    FTrayIconOriginal = original;
    FTrayIconMuted = muted;
    ShowOriginalTrayIcon();
    // The picture is set before this call, so the tray has something to draw when the icon
    // appears.
    FTrayIcon->show();
}

// Fields are assigned directly: going through SetDoubleClickMute would write the value just loaded
// back to the settings, and SetIdleMinimize could start the idle timer.
void TTrayController::InitSettings(int idleTime, bool idleMinimize, bool startMinimized,
                                   bool doubleClickMute) {
    FIdleTime = idleTime;
    tmIdleMin.setInterval(IdleIntervalMs(FIdleTime));
    FIdleMinimize = idleMinimize;
    FStartMinimized = startMinimized;
    FDoubleClickMute = doubleClickMute;
}

// The window is hidden from a timer tick, so only once the event loop runs and not in the middle
// of start-up.
void TTrayController::StartUp() {
    if (FStartMinimized)
        tmStartUp.start();
    else
        tmStartUp.stop();
}

void TTrayController::SetLaunchName(const QString& name) {
    // A single '&' in a menu caption marks a shortcut letter, so "A & B" is passed as "A && B".
    miMixer->setText(QString(name).replace(u'&', QLatin1String("&&")));
}

QIcon TTrayController::OriginalIcon(int index) const {
    // Only the lookup falls back to 0; FTrayIconOriginal keeps the index as it was given.
    return ilOriginal[index >= 0 && index < 4 ? index : 0];
}

QIcon TTrayController::MutedIcon(int index) const {
    return ilMuted[index >= 0 && index < 4 ? index : 0];
}

void TTrayController::ShowOriginalTrayIcon() {
    ShowTrayImage(false, FTrayIconOriginal);
}

void TTrayController::ShowMutedTrayIcon() {
    ShowTrayImage(true, FTrayIconMuted);
}

void TTrayController::ShowTrayImage(bool muted, int index) {
    // The muted flag is part of the key because both sets use the same indexes: {false, 2} and
    // {true, 2} are different pictures. FShownImage starts empty, so the first call gets through.
    const std::pair<bool, int> image{muted, index};
    if (FShownImage == image) return;
    FShownImage = image;
    FTrayIcon->setIcon(muted ? MutedIcon(index) : OriginalIcon(index));
}

void TTrayController::SetTrayIconOriginal(int index) {
    if (index == FTrayIconOriginal) return;
    FTrayIconOriginal = index;
    // While muted the new index just waits for the next ShowOriginalTrayIcon; it is written to the
    // settings either way.
    if (!FHost.IsMuted()) ShowOriginalTrayIcon();
    FHost.WriteColorsValue(QStringLiteral("FTrayIconOriginal"), index);
}

void TTrayController::SetTrayIconMuted(int index) {
    if (index == FTrayIconMuted) return;
    FTrayIconMuted = index;
    if (FHost.IsMuted()) ShowMutedTrayIcon();
    FHost.WriteColorsValue(QStringLiteral("FTrayIconMuted"), index);
}

void TTrayController::SetDoubleClickMute(bool value) {
    if (value == FDoubleClickMute) return;
    FDoubleClickMute = value;
    FHost.WriteMainBool(QStringLiteral("FDoubleClickMute"), value);
}

void TTrayController::SetIdleMinimize(bool value) {
    if (value == FIdleMinimize) return;
    FIdleMinimize = value;
    EnableIdleTimer();
}

void TTrayController::SetIdleTime(int seconds) {
    if (seconds == FIdleTime) return;
    FIdleTime = seconds;
    // A zero or negative delay never fires (a zero-interval QTimer would spin instead).
    if (FIdleTime <= 0) tmIdleMin.stop();
    // On a running timer this restarts the countdown with the new length. A stopped timer stays
    // stopped, so going from 0 to 10 seconds takes effect at the next EnableIdleTimer.
    tmIdleMin.setInterval(IdleIntervalMs(FIdleTime));
}

void TTrayController::SwitchOn(QTimer& timer) {
    // The interval test keeps an idle time of 0 from firing at once when FIdleMinimize is on.
    if (!timer.isActive() && timer.interval() > 0) timer.start();
}

void TTrayController::StopIdleTimer() {
    tmIdleMin.stop();
}

void TTrayController::EnableIdleTimer() {
    if (FIdleMinimize)
        SwitchOn(tmIdleMin);
    else
        tmIdleMin.stop();
}

void TTrayController::SetMinimizeCaption(bool hidden) {
    miMinimize->setText(hidden ? kRestore : kMinimize);
}

void TTrayController::MinimizeToTray() {
    if (FWindow) {
        // showMinimized reports its state change before it returns, while the caption still says
        // "Minimize"; without the flag the event filter would take it for a minimize by the
        // system.
        FChangingState = true;
        if (QSystemTrayIcon::isSystemTrayAvailable())
            FWindow->hide();
        else
            FWindow->showMinimized();  // no tray to come back from: keep it in the task bar
        FChangingState = false;
    }
    SetMinimizeCaption(true);
    FStartMinimized = true;
    tmIdleMin.stop();
}

void TTrayController::RestoreFromTray() {
    if (FWindow) {
        FChangingState = true;
        // Clears the minimized bit alone, so a maximized window comes back maximized.
        FWindow->setWindowState(FWindow->windowState() & ~Qt::WindowMinimized);
        FWindow->show();
        FWindow->raise();
        FWindow->activateWindow();
        FChangingState = false;
    }
    SetMinimizeCaption(false);
    FStartMinimized = false;
    // The idle countdown starts with the restore, so a window nobody touches afterwards still goes
    // away.
    EnableIdleTimer();
}

// Leaves FStartMinimized and the idle timer as they are, unlike MinimizeToTray. Without a tray the
// window stays minimized in the task bar and only the caption changes.
void TTrayController::ApplicationMinimize() {
    if (FWindow && QSystemTrayIcon::isSystemTrayAvailable()) {
        FChangingState = true;
        FWindow->hide();
        FChangingState = false;
    }
    SetMinimizeCaption(true);
}

bool TTrayController::eventFilter(QObject* watched, QEvent* event) {
    // The caption filters out repeats: a minimized window already offering "Restore" is left
    // alone. The event is passed on in every case.
    if (watched == FWindow && event->type() == QEvent::WindowStateChange && !FChangingState) {
        const bool offersRestore = miMinimize->text() == kRestore;
        if (FWindow->isMinimized() && !offersRestore)
            ApplicationMinimize();
        else if (!FWindow->isMinimized() && offersRestore && FWindow->isVisible())
            RestoreFromTray();  // brought back from the task bar
    }
    return QObject::eventFilter(watched, event);
}

void TTrayController::TrayClick() {
    // Nothing is decided yet, only noted. With a 500 ms interval, clicks at 0 and 300 ms act once,
    // at 500 ms, as a double click; a lone click also waits the full 500 ms.
    FSecondClick = tmDoubleClick.isActive();
    if (!FSecondClick) tmDoubleClick.start();
}

void TTrayController::tmDoubleClickTimer() {
    // The timer is single-shot, so this matters when the handler is called directly while it still
    // runs.
    tmDoubleClick.stop();
    if (!FSecondClick)
        miMinimizeClick();
    else if (FDoubleClickMute)
        FHost.ToggleMute();
    else
        FHost.LaunchApplication();
}

void TTrayController::tmIdleMinTimer() {
    // With a dialog open the timer runs on; the window hides at the first tick after it closed.
    if (FDialogOpen) return;
    tmIdleMin.stop();
    MinimizeToTray();
}

void TTrayController::tmStartUpTimer() {
    tmStartUp.stop();
    MinimizeToTray();
}

void TTrayController::miMinimizeClick() {
    if (miMinimize->text() == kRestore)
        RestoreFromTray();
    else
        MinimizeToTray();
}
