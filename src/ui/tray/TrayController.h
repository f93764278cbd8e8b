#pragma once

#include <QIcon>
#include <QObject>
#include <array>
#include <optional>
#include <utility>

#include "common/TrayIcons.h"
#include "ui/WheelSteps.h"
#include "ui/tray/TrayMenu.h"
#include "ui/tray/TrayVisibility.h"

class TrayHost;
class TrayIcon;
class QWidget;

// The tray for the main window: it wires the icon, the menu and the window's states together,
// and keeps what the icon shows (the original or the muted picture, the tooltip) and what the
// user's clicks and wheel on it do.
//
// Two kinds of icon: where a status-notifier watcher is on the session bus at start-up (most
// desktops), the icon is our own StatusNotifierItem, which passes on the wheel and the middle
// button; elsewhere it is Qt's QSystemTrayIcon, embedded in an XEmbed tray.
class TrayController : public QObject {
    Q_OBJECT
public:
    TrayController(QWidget* window, TrayHost& host, QObject* parent = nullptr);
    ~TrayController() override;

    TrayMenu& menu() { return m_menu; }
    const TrayMenu& menu() const { return m_menu; }
    TrayVisibility& visibility() { return m_visibility; }
    const TrayVisibility& visibility() const { return m_visibility; }

    // Start-up: the tray icon indexes (from the Colors key), then the unmuted icon is shown
    // and the tray icon appears.
    void initTrayIcons(int original, int muted);
    // Start-up: the main settings the tray keeps. No timer starts here.
    void initSettings(int idleTime, bool idleMinimize, bool startMinimized, bool doubleClickMute);

    // The icon's tooltip; handed to the tray only when it changes.
    void setToolTip(const QString& text);
    const QString& toolTip() const { return m_toolTip; }
    // A middle click on the icon toggles mute; the wheel over it asks for volume steps.
    void setMiddleClickMute(bool value) { m_middleClickMute = value; }
    bool middleClickMute() const { return m_middleClickMute; }
    void setWheelVolume(bool value) { m_wheelVolume = value; }
    bool wheelVolume() const { return m_wheelVolume; }

    void showOriginalTrayIcon();
    void showMutedTrayIcon();
    // The volume in percent, for the icon that shows it: redrawn only when its step changes.
    void setLevel(int percent);
    // The index shown for out-of-range values is 0.
    void setTrayIconOriginal(int index);
    void setTrayIconMuted(int index);
    void setDoubleClickMute(bool value);
    // While the default input is muted and the mark is on, the icon carries the muted
    // microphone's mark in its corner, whichever picture it shows.
    void setMicrophoneMuted(bool muted);
    void setMicrophoneMark(bool shown);
    bool microphoneMarkShown() const { return m_microphoneMuted && m_microphoneMark; }

    int trayIconOriginal() const { return m_trayIconOriginal; }
    int trayIconMuted() const { return m_trayIconMuted; }
    bool doubleClickMute() const { return m_doubleClickMute; }
    QIcon originalIcon(int index) const;
    QIcon mutedIcon(int index) const;

signals:
    // Whole volume steps from the wheel over the icon: positive is louder.
    void volumeStepsRequested(int steps);

private:
    void showTrayImage(bool muted, int index);
    QIcon shownIcon() const;
    void middleClick();
    void wheel(int delta);
    void doubleClick();

    TrayHost& m_host;
    TrayMenu m_menu;
    TrayVisibility m_visibility;
    TrayIcon* m_icon = nullptr;  // chosen when the icon appears
    // The pictures by index; the level icon's entries are drawn (the original one anew for
    // each step).
    std::array<QIcon, TrayIcons::count> m_originalList;
    std::array<QIcon, TrayIcons::count> m_mutedList;
    int m_levelStep = 0;

    int m_trayIconOriginal = 0;
    int m_trayIconMuted = 0;
    // The image the tray shows now: every mixer change asks for it again, and handing the
    // tray host the same picture anew costs a redraw and a round trip each time.
    std::optional<std::pair<bool, int>> m_shownImage;
    QString m_toolTip;
    bool m_microphoneMuted = false;
    bool m_microphoneMark = true;
    bool m_doubleClickMute = false;
    bool m_middleClickMute = true;
    bool m_wheelVolume = true;
    WheelSteps m_wheelSteps;
};
