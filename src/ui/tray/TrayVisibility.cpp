/*
 * Moves the window between shown and out of sight, on request, by timer or when the system changes
 * its state. The public calls and the timeouts end in minimizeToTray or restoreFromTray, while
 * eventFilter catches changes made from outside and brings m_hidden into line. setHidden announces
 * each real change, and m_changingState keeps the filter from reacting to the changes made here.
 */
#include "ui/tray/TrayVisibility.h"

#include <QEvent>
#include <QGuiApplication>
#include <QStyleHints>
#include <QSystemTrayIcon>
#include <QWidget>
#include <algorithm>
#include <climits>

namespace {

constexpr int kDefaultDoubleClickMs = 500;
constexpr int kStartUpMs = 55;

// Seconds to a timer interval: clamped so that it neither overflows nor goes negative.
int idleIntervalMs(int seconds) {
    // The upper limit is INT_MAX / 1000 = 2147483 seconds, which gives 2147483000 ms and still
    // fits an int. 5 becomes 5000, and -3 becomes 0, which switchOn treats as off.
    return std::clamp(seconds, 0, INT_MAX / 1000) * 1000;
}

}  // namespace

TrayVisibility::TrayVisibility(QWidget* window, QObject* parent)
    : QObject(parent), m_window(window) {
    const int doubleClick = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    m_doubleClickTimer.setInterval(doubleClick > 0 ? doubleClick : kDefaultDoubleClickMs);
    m_doubleClickTimer.setSingleShot(true);
    m_startUpTimer.setInterval(kStartUpMs);
    m_startUpTimer.setSingleShot(true);
    // Unlike the other two this timer repeats, which lets onIdleMinTimeout skip a tick while a
    // dialog is open and try again at the next.
    m_idleMinTimer.setInterval(idleIntervalMs(m_idleTime));
    connect(&m_doubleClickTimer, &QTimer::timeout, this, &TrayVisibility::onDoubleClickTimeout);
    connect(&m_startUpTimer, &QTimer::timeout, this, &TrayVisibility::onStartUpTimeout);
    connect(&m_idleMinTimer, &QTimer::timeout, this, &TrayVisibility::onIdleMinTimeout);
    if (m_window) m_window->installEventFilter(this);
}

void TrayVisibility::initSettings(int idleTime, bool idleMinimize, bool startMinimized) {
    m_idleTime = idleTime;
    m_idleMinTimer.setInterval(idleIntervalMs(m_idleTime));
    m_idleMinimize = idleMinimize;
    m_startMinimized = startMinimized;
}

void TrayVisibility::startUp() {
    if (m_startMinimized)
        m_startUpTimer.start();
    else
        m_startUpTimer.stop();
}

void TrayVisibility::setIdleMinimize(bool value) {
    if (value == m_idleMinimize) return;
    m_idleMinimize = value;
    enableIdleTimer();
}

void TrayVisibility::setIdleTime(int seconds) {
    if (seconds == m_idleTime) return;
    m_idleTime = seconds;
    // A zero or negative delay never fires (a zero-interval QTimer would spin instead).
    if (m_idleTime <= 0) m_idleMinTimer.stop();
    // On a running timer setInterval starts the countdown afresh with the new length; a stopped
    // one stays stopped until enableIdleTimer.
    m_idleMinTimer.setInterval(idleIntervalMs(m_idleTime));
}

void TrayVisibility::switchOn(QTimer& timer) {
    // An interval of 0 means no idle hiding, so such a timer is not started.
    if (!timer.isActive() && timer.interval() > 0) timer.start();
}

void TrayVisibility::stopIdleTimer() {
    m_idleMinTimer.stop();
}

void TrayVisibility::enableIdleTimer() {
    if (m_idleMinimize)
        switchOn(m_idleMinTimer);
    else
        m_idleMinTimer.stop();
}

void TrayVisibility::setHidden(bool hidden) {
    if (hidden == m_hidden) return;
    m_hidden = hidden;
    emit hiddenChanged(hidden);
}

void TrayVisibility::minimizeToTray() {
    if (m_window) {
        // Qt can deliver WindowStateChange during these calls, before m_hidden is updated; the
        // flag makes eventFilter ignore it.
        m_changingState = true;
        if (QSystemTrayIcon::isSystemTrayAvailable())
            m_window->hide();
        else
            m_window->showMinimized();  // no tray to come back from: keep it in the task bar
        m_changingState = false;
    }
    setHidden(true);
    m_startMinimized = true;
    m_idleMinTimer.stop();
}

void TrayVisibility::restoreFromTray() {
    if (m_window) {
        m_changingState = true;
        // Clears only the minimized bit, so a maximized window comes back maximized. If the window
        // sat in the task bar, m_hidden is still true here, and without m_changingState the filter
        // would enter restoreFromTray a second time.
        m_window->setWindowState(m_window->windowState() & ~Qt::WindowMinimized);
        m_window->show();
        m_window->raise();
        m_window->activateWindow();
        m_changingState = false;
    }
    setHidden(false);
    m_startMinimized = false;
    enableIdleTimer();
}

void TrayVisibility::applicationMinimize() {
    // Without a tray the window stays minimized in the task bar. m_hidden is set all the same, so
    // the filter recognizes its return.
    if (m_window && QSystemTrayIcon::isSystemTrayAvailable()) {
        m_changingState = true;
        m_window->hide();
        m_changingState = false;
    }
    setHidden(true);
}

void TrayVisibility::toggle() {
    if (m_hidden)
        restoreFromTray();
    else
        minimizeToTray();
}

bool TrayVisibility::eventFilter(QObject* watched, QEvent* event) {
    // The isVisible test below keeps a window hidden in the tray from being brought back by a mere
    // state change. The event is passed on in either case.
    if (watched == m_window && event->type() == QEvent::WindowStateChange && !m_changingState) {
        if (m_window->isMinimized() && !m_hidden)
            applicationMinimize();
        else if (!m_window->isMinimized() && m_hidden && m_window->isVisible())
            restoreFromTray();  // brought back from the task bar
    }
    return QObject::eventFilter(watched, event);
}

void TrayVisibility::trayClick() {
    // With a 500 ms interval, a click at 0 starts the timer and one at 200 sets m_secondClick
    // without restarting it, so doubleClicked comes at 500. Further clicks before then still make
    // one double click. With no second click, the window toggles at 500.
    m_secondClick = m_doubleClickTimer.isActive();
    if (!m_secondClick) m_doubleClickTimer.start();
}

void TrayVisibility::onDoubleClickTimeout() {
    m_doubleClickTimer.stop();
    if (m_secondClick)
        emit doubleClicked();
    else
        toggle();
}

void TrayVisibility::onIdleMinTimeout() {
    // With a dialog open the timer runs on; the window hides at the first tick after it closed.
    if (m_dialogOpen) return;
    m_idleMinTimer.stop();
    minimizeToTray();
}

void TrayVisibility::onStartUpTimeout() {
    m_startUpTimer.stop();
    minimizeToTray();
}
