#include "ui/tray/TrayController.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QStyleHints>
#include <QSystemTrayIcon>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <climits>

#include "settings/SettingsNames.h"
#include "ui/tray/StatusNotifierItem.h"

namespace {

const QString kMinimize = QStringLiteral("Minimize");
const QString kRestore = QStringLiteral("Restore");
const QString kTitle = QStringLiteral("Quillotrope");
constexpr int kDefaultDoubleClickMs = 500;
constexpr int kStartUpMs = 55;

QIcon loadIcon(const QString& path) {
    const QPixmap pixmap(path);
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

// Seconds to a timer interval: clamped so that it neither overflows nor goes negative.
int idleIntervalMs(int seconds) {
    return std::clamp(seconds, 0, INT_MAX / 1000) * 1000;
}

}  // namespace

TrayController::TrayController(QWidget* window, TrayHost& host, QObject* parent)
    : QObject(parent),
      m_window(window),
      m_host(host),
      m_trayIcon(new QSystemTrayIcon(this)),
      m_mainMenu(new QMenu) {
    for (int i = 0; i < 4; ++i) {
        m_originalList[i] = loadIcon(QStringLiteral(":/tray/Original%1.png").arg(i));
        m_mutedList[i] = loadIcon(QStringLiteral(":/tray/Muted%1.png").arg(i));
    }
    buildMenu();
    m_toolTip = kTitle;
    m_trayIcon->setToolTip(kTitle);
    m_trayIcon->setContextMenu(m_mainMenu);
    connect(m_trayIcon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                // A right click only opens the menu, which the tray icon does by itself.
                if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                    trayClick();
                else if (reason == QSystemTrayIcon::MiddleClick)
                    middleClick();
            });
    // The embedded icon hands its wheel events to the QSystemTrayIcon object.
    m_trayIcon->installEventFilter(this);

    const int doubleClick = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    m_doubleClickTimer.setInterval(doubleClick > 0 ? doubleClick : kDefaultDoubleClickMs);
    m_doubleClickTimer.setSingleShot(true);
    m_startUpTimer.setInterval(kStartUpMs);
    m_startUpTimer.setSingleShot(true);
    m_idleMinTimer.setInterval(idleIntervalMs(m_idleTime));
    connect(&m_doubleClickTimer, &QTimer::timeout, this, &TrayController::onDoubleClickTimeout);
    connect(&m_startUpTimer, &QTimer::timeout, this, &TrayController::onStartUpTimeout);
    connect(&m_idleMinTimer, &QTimer::timeout, this, &TrayController::onIdleMinTimeout);

    if (m_window) m_window->installEventFilter(this);
    // The icon Qt embeds in an older system tray (XEmbed) is a widget of its own, made when a
    // tray appears: its clicks are seen on their way to it.
    qApp->installEventFilter(this);
}

TrayController::~TrayController() {
    m_trayIcon->setContextMenu(nullptr);
    delete m_mainMenu;
}

void TrayController::buildMenu() {
    const auto item = [this](const QString& text, const char* name, auto handler) {
        QAction* a = m_mainMenu->addAction(text);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    const auto separator = [this](const char* name) {
        m_mainMenu->addSeparator()->setObjectName(QLatin1String(name));
    };
    m_minimizeAction = item(kMinimize, "miMinimize", [this] { onMinimizeTriggered(); });
    separator("N2");
    m_muteAction = item(QStringLiteral("Mute"), "miMute", [this] { m_host.toggleMute(); });
    // The check mark shows the state; a click asks for the change, the mixer's answer sets it.
    m_muteAction->setCheckable(true);
    connect(m_muteAction, &QAction::triggered, this,
            [this] { m_muteAction->setChecked(m_host.isMuted()); });
    m_outputMenu = m_mainMenu->addMenu(QStringLiteral("Output"));
    m_outputMenu->menuAction()->setObjectName(QStringLiteral("miOutput"));
    m_outputMenu->setEnabled(false);
    m_outputGroup = new QActionGroup(m_outputMenu);
    m_mixerAction =
        item(QStringLiteral("Mixer"), "miMixer", [this] { m_host.launchApplication(); });
    m_optionsAction =
        item(QStringLiteral("Options..."), "miOptions", [this] { m_host.optionsClick(); });
    m_multimediaAction =
        item(QStringLiteral("Multimedia..."), "Multimedia1", [this] { m_host.multimediaClick(); });
    separator("N3");
    m_aboutAction = item(QStringLiteral("About..."), "miAbout", [this] { m_host.aboutClick(); });
    separator("N1");
    m_exitAction = item(QStringLiteral("Exit"), "miExit", [this] { m_host.exitClick(); });
}

void TrayController::initTrayIcons(int original, int muted) {
    m_trayIconOriginal = original;
    m_trayIconMuted = muted;
    showOriginalTrayIcon();
    if (StatusNotifierItem::watcherPresent()) {
        m_notifierItem = new StatusNotifierItem(m_mainMenu, this);
        connect(m_notifierItem, &StatusNotifierItem::activated, this, &TrayController::trayClick);
        connect(m_notifierItem, &StatusNotifierItem::secondaryActivated, this,
                &TrayController::middleClick);
        connect(m_notifierItem, &StatusNotifierItem::scrolled, this,
                [this](int delta, bool horizontal) {
                    if (!horizontal) wheel(delta);
                });
        m_notifierItem->setIcon(m_shownImage && m_shownImage->first
                                    ? mutedIcon(m_shownImage->second)
                                    : originalIcon(m_trayIconOriginal));
        m_notifierItem->setToolTip(m_toolTip);
        if (m_notifierItem->start()) return;
        delete m_notifierItem;  // the bus would not take it: the XEmbed icon stands in
        m_notifierItem = nullptr;
    }
    m_trayIcon->show();
}

void TrayController::initSettings(int idleTime, bool idleMinimize, bool startMinimized,
                                  bool doubleClickMute) {
    m_idleTime = idleTime;
    m_idleMinTimer.setInterval(idleIntervalMs(m_idleTime));
    m_idleMinimize = idleMinimize;
    m_startMinimized = startMinimized;
    m_doubleClickMute = doubleClickMute;
}

void TrayController::startUp() {
    if (m_startMinimized)
        m_startUpTimer.start();
    else
        m_startUpTimer.stop();
}

void TrayController::setLaunchName(const QString& name) {
    m_mixerAction->setText(QString(name).replace(u'&', QLatin1String("&&")));
}

QIcon TrayController::originalIcon(int index) const {
    return m_originalList[index >= 0 && index < 4 ? index : 0];
}

QIcon TrayController::mutedIcon(int index) const {
    return m_mutedList[index >= 0 && index < 4 ? index : 0];
}

void TrayController::showOriginalTrayIcon() {
    showTrayImage(false, m_trayIconOriginal);
}

void TrayController::showMutedTrayIcon() {
    showTrayImage(true, m_trayIconMuted);
}

void TrayController::showTrayImage(bool muted, int index) {
    const std::pair<bool, int> image{muted, index};
    if (m_shownImage == image) return;
    m_shownImage = image;
    const QIcon icon = muted ? mutedIcon(index) : originalIcon(index);
    m_trayIcon->setIcon(icon);
    if (m_notifierItem) m_notifierItem->setIcon(icon);
    m_muteAction->setChecked(muted);
}

void TrayController::setToolTip(const QString& text) {
    if (text == m_toolTip) return;
    m_toolTip = text;
    m_trayIcon->setToolTip(text);
    if (m_notifierItem) m_notifierItem->setToolTip(text);
}

void TrayController::setOutputs(const QList<MixerOutput>& outputs, const QString& current) {
    m_currentOutput = current;
    if (outputs == m_outputs) {
        setOutputsChecked();
        return;
    }
    m_outputs = outputs;
    m_outputMenu->clear();
    for (const MixerOutput& o : outputs) {
        QAction* a = m_outputMenu->addAction(QString(o.name).replace(u'&', QLatin1String("&&")));
        a->setCheckable(true);
        a->setChecked(o.id == current);
        a->setActionGroup(m_outputGroup);
        connect(a, &QAction::triggered, this, [this, id = o.id] {
            // The check moves when the output really changed, not on the click.
            setOutputsChecked();
            emit outputChosen(id);
        });
    }
    m_outputMenu->setEnabled(!outputs.isEmpty());
}

void TrayController::setOutputsChecked() {
    const QList<QAction*> actions = m_outputMenu->actions();
    for (qsizetype i = 0; i < actions.size() && i < m_outputs.size(); ++i)
        actions[i]->setChecked(m_outputs[i].id == m_currentOutput);
}

void TrayController::middleClick() {
    if (m_middleClickMute) m_host.toggleMute();
}

void TrayController::wheel(int delta) {
    if (!m_wheelVolume) return;
    if (const int steps = m_wheelSteps.add(delta)) emit volumeStepsRequested(steps);
}

void TrayController::setTrayIconOriginal(int index) {
    if (index == m_trayIconOriginal) return;
    m_trayIconOriginal = index;
    if (!m_host.isMuted()) showOriginalTrayIcon();
    m_host.writeColorsValue(SettingsName::TrayIconOriginal, index);
}

void TrayController::setTrayIconMuted(int index) {
    if (index == m_trayIconMuted) return;
    m_trayIconMuted = index;
    if (m_host.isMuted()) showMutedTrayIcon();
    m_host.writeColorsValue(SettingsName::TrayIconMuted, index);
}

void TrayController::setDoubleClickMute(bool value) {
    if (value == m_doubleClickMute) return;
    m_doubleClickMute = value;
    m_host.writeMainBool(SettingsName::DoubleClickMute, value);
}

void TrayController::setIdleMinimize(bool value) {
    if (value == m_idleMinimize) return;
    m_idleMinimize = value;
    enableIdleTimer();
}

void TrayController::setIdleTime(int seconds) {
    if (seconds == m_idleTime) return;
    m_idleTime = seconds;
    // A zero or negative delay never fires (a zero-interval QTimer would spin instead).
    if (m_idleTime <= 0) m_idleMinTimer.stop();
    m_idleMinTimer.setInterval(idleIntervalMs(m_idleTime));
}

void TrayController::switchOn(QTimer& timer) {
    if (!timer.isActive() && timer.interval() > 0) timer.start();
}

void TrayController::stopIdleTimer() {
    m_idleMinTimer.stop();
}

void TrayController::enableIdleTimer() {
    if (m_idleMinimize)
        switchOn(m_idleMinTimer);
    else
        m_idleMinTimer.stop();
}

void TrayController::setMinimizeCaption(bool hidden) {
    m_minimizeAction->setText(hidden ? kRestore : kMinimize);
}

void TrayController::minimizeToTray() {
    if (m_window) {
        m_changingState = true;
        if (QSystemTrayIcon::isSystemTrayAvailable())
            m_window->hide();
        else
            m_window->showMinimized();  // no tray to come back from: keep it in the task bar
        m_changingState = false;
    }
    setMinimizeCaption(true);
    m_startMinimized = true;
    m_idleMinTimer.stop();
}

void TrayController::restoreFromTray() {
    if (m_window) {
        m_changingState = true;
        m_window->setWindowState(m_window->windowState() & ~Qt::WindowMinimized);
        m_window->show();
        m_window->raise();
        m_window->activateWindow();
        m_changingState = false;
    }
    setMinimizeCaption(false);
    m_startMinimized = false;
    enableIdleTimer();
}

void TrayController::applicationMinimize() {
    if (m_window && QSystemTrayIcon::isSystemTrayAvailable()) {
        m_changingState = true;
        m_window->hide();
        m_changingState = false;
    }
    setMinimizeCaption(true);
}

// Qt's XEmbed icon acts on the press of the left button and opens the menu on the press of
// the right one. A click counts when the button is released on the icon, so its presses are
// held back here and its releases act. Other buttons, and the status-notifier icon (where the
// tray host decides), are left to Qt.
bool TrayController::filterXEmbedClick(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
        type != QEvent::MouseButtonRelease)
        return false;
    if (!watched->isWidgetType() ||
        qstrcmp(watched->metaObject()->className(), "QSystemTrayIconSys") != 0)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton && mouse->button() != Qt::RightButton) return false;
    if (type != QEvent::MouseButtonRelease) return true;
    if (!static_cast<QWidget*>(watched)->rect().contains(mouse->position().toPoint())) return true;
    if (mouse->button() == Qt::LeftButton)
        trayClick();
    else
        m_mainMenu->popup(mouse->globalPosition().toPoint());
    return true;
}

bool TrayController::eventFilter(QObject* watched, QEvent* event) {
    if (filterXEmbedClick(watched, event)) return true;
    if (watched == m_trayIcon && event->type() == QEvent::Wheel) {
        const QPoint d = static_cast<QWheelEvent*>(event)->angleDelta();
        if (d.y() != 0) wheel(d.y());
        return true;
    }
    if (watched == m_window && event->type() == QEvent::WindowStateChange && !m_changingState) {
        const bool offersRestore = m_minimizeAction->text() == kRestore;
        if (m_window->isMinimized() && !offersRestore)
            applicationMinimize();
        else if (!m_window->isMinimized() && offersRestore && m_window->isVisible())
            restoreFromTray();  // brought back from the task bar
    }
    return QObject::eventFilter(watched, event);
}

void TrayController::trayClick() {
    m_secondClick = m_doubleClickTimer.isActive();
    if (!m_secondClick) m_doubleClickTimer.start();
}

void TrayController::onDoubleClickTimeout() {
    m_doubleClickTimer.stop();
    if (!m_secondClick)
        onMinimizeTriggered();
    else if (m_doubleClickMute)
        m_host.toggleMute();
    else
        m_host.launchApplication();
}

void TrayController::onIdleMinTimeout() {
    // With a dialog open the timer runs on; the window hides at the first tick after it closed.
    if (m_dialogOpen) return;
    m_idleMinTimer.stop();
    minimizeToTray();
}

void TrayController::onStartUpTimeout() {
    m_startUpTimer.stop();
    minimizeToTray();
}

void TrayController::onMinimizeTriggered() {
    if (m_minimizeAction->text() == kRestore)
        restoreFromTray();
    else
        minimizeToTray();
}
