/*
 * Keeps the tray icon's picture, its tooltip and the menu's mute check up to date, and passes
 * clicks and wheel turns on to the window, the host or whoever listens for volume steps. The
 * picture wanted is held in m_shownImage as a muted flag and an index; shownIcon() turns that pair
 * into an icon and adds the microphone mark. Until initTrayIcons() has made the icon, and also
 * where no tray takes it, changes are only stored, so m_icon is tested before each use.
 */
#include "ui/tray/TrayController.h"

#include <QAction>
#include <QMenu>
#include <QPixmap>

#include "settings/SettingsNames.h"
#include "skin/LevelIcon.h"
#include "skin/MicrophoneMark.h"
#include "ui/tray/StatusNotifierItem.h"
#include "ui/tray/TrayHost.h"
#include "ui/tray/XEmbedTrayIcon.h"

namespace {

constexpr int kDefaultMutedIcon = 0;

QIcon loadIcon(const QString& path) {
    const QPixmap pixmap(path);
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

}  // namespace

TrayController::TrayController(QWidget* window, TrayHost& host, QObject* parent)
    : QObject(parent),
      m_host(host),
      m_menu(host),
      m_visibility(window),
      m_toolTip(QStringLiteral("Quillotrope")) {
    // Indexes below TrayIcons::level are picture files; the entry at that index is drawn instead,
    // and setLevel() replaces its unmuted form as the volume moves.
    for (int i = 0; i < TrayIcons::level; ++i) {
        m_originalList[i] = loadIcon(QStringLiteral(":/tray/Original%1.png").arg(i));
        m_mutedList[i] = loadIcon(QStringLiteral(":/tray/Muted%1.png").arg(i));
    }
    m_originalList[TrayIcons::level] = LevelIcon::icon(m_levelStep, false);
    m_mutedList[TrayIcons::level] = LevelIcon::icon(0, true);
    connect(&m_menu, &TrayMenu::minimizeTriggered, &m_visibility, &TrayVisibility::toggle);
    connect(&m_visibility, &TrayVisibility::hiddenChanged, &m_menu, &TrayMenu::setMinimizeCaption);
    connect(&m_visibility, &TrayVisibility::doubleClicked, this, &TrayController::doubleClick);
}

TrayController::~TrayController() {
    delete m_icon;  // it shows the menu, which goes with the members
}

void TrayController::initTrayIcons(int original, int muted) {
    m_trayIconOriginal = original;
    m_trayIconMuted = muted;
    // This must come before the icon is made, since shownIcon() reads m_shownImage without a test.
    // m_icon is still null here, so only the pair and the menu's check are set.
    showOriginalTrayIcon();
    const auto show = [this](TrayIcon* icon) -> TrayIcon* {
        connect(icon, &TrayIcon::clicked, &m_visibility, &TrayVisibility::trayClick);
        connect(icon, &TrayIcon::middleClicked, this, &TrayController::middleClick);
        connect(icon, &TrayIcon::wheelTurned, this, &TrayController::wheel);
        // Picture and tooltip are handed over before show(), so the icon is complete when it
        // appears.
        icon->setIcon(shownIcon());
        icon->setToolTip(m_toolTip);
        if (icon->show()) return icon;
        // A refused icon takes its connections with it, and the null result lets the next kind be
        // tried. If that one is refused too, m_icon stays null and the controller works on without
        // an icon.
        delete icon;
        return nullptr;
    };
    if (StatusNotifierItem::watcherPresent())
        m_icon = show(new StatusNotifierItem(m_menu.mainMenu(), this));
    // Without a watcher, or where the bus would not take the item, the XEmbed icon stands in.
    if (!m_icon) m_icon = show(new XEmbedTrayIcon(m_menu.mainMenu(), this));
}

void TrayController::initSettings(int idleTime, bool idleMinimize, bool startMinimized,
                                  bool doubleClickMute) {
    m_visibility.initSettings(idleTime, idleMinimize, startMinimized);
    m_doubleClickMute = doubleClickMute;
}

QIcon TrayController::originalIcon(int index) const {
    return m_originalList[index >= 0 && index < TrayIcons::count ? index : 0];
}

QIcon TrayController::mutedIcon(int index) const {
    return m_mutedList[index >= 0 && index < TrayIcons::count ? index : 0];
}

void TrayController::setLevel(int percent) {
    const int step = LevelIcon::stepOf(percent);
    if (step == m_levelStep) return;
    m_levelStep = step;
    // The entry is renewed even while another picture is shown, so a later switch to the level
    // icon finds the current step.
    m_originalList[TrayIcons::level] = LevelIcon::icon(step, false);
    const std::pair<bool, int> levelShown{false, TrayIcons::level};
    // An empty m_shownImage never equals a pair, so this also holds before the first picture is
    // chosen.
    if (m_icon && m_shownImage == levelShown) m_icon->setIcon(shownIcon());
}

// m_shownImage must hold a value here; the callers see to that.
QIcon TrayController::shownIcon() const {
    const QIcon icon =
        m_shownImage->first ? mutedIcon(m_shownImage->second) : originalIcon(m_shownImage->second);
    return microphoneMarkShown() ? MicrophoneMark::marked(icon) : icon;
}

void TrayController::setMicrophoneMuted(bool muted) {
    if (muted == m_microphoneMuted) return;
    const bool wasShown = microphoneMarkShown();
    m_microphoneMuted = muted;
    // Comparing the mark before and after spares a redraw: with the mark switched off, muting the
    // microphone changes nothing on the icon.
    if (m_icon && m_shownImage && wasShown != microphoneMarkShown()) m_icon->setIcon(shownIcon());
}

void TrayController::setMicrophoneMark(bool shown) {
    if (shown == m_microphoneMark) return;
    const bool wasShown = microphoneMarkShown();
    m_microphoneMark = shown;
    if (m_icon && m_shownImage && wasShown != microphoneMarkShown()) m_icon->setIcon(shownIcon());
}

void TrayController::showOriginalTrayIcon() {
    showTrayImage(false, m_trayIconOriginal);
}

void TrayController::showMutedTrayIcon() {
    // The muted icon's default, the window picture darkened, is no muted form of the level
    // icon: beside it the default means the level icon's own. Any other choice is shown as made.
    const bool levelsOwn =
        m_trayIconOriginal == TrayIcons::level && m_trayIconMuted == kDefaultMutedIcon;
    // With the level icon as original, a muted choice of 0 shows the level icon's muted form; with
    // any other original, 0 stays 0.
    showTrayImage(true, levelsOwn ? TrayIcons::level : m_trayIconMuted);
}

void TrayController::showTrayImage(bool muted, int index) {
    const std::pair<bool, int> image{muted, index};
    if (m_shownImage == image) return;
    m_shownImage = image;
    if (m_icon) m_icon->setIcon(shownIcon());
    // setChecked() does not emit triggered, which the menu's handler listens to, so moving the
    // check here does not toggle mute again.
    m_menu.muteAction()->setChecked(muted);
}

void TrayController::setToolTip(const QString& text) {
    if (text == m_toolTip) return;
    m_toolTip = text;
    if (m_icon) m_icon->setToolTip(text);
}

void TrayController::middleClick() {
    if (m_middleClickMute) m_host.toggleMute();
}

void TrayController::wheel(int delta) {
    // Returning before add() keeps turns made while the option is off out of m_wheelSteps.
    if (!m_wheelVolume) return;
    if (const int steps = m_wheelSteps.add(delta)) emit volumeStepsRequested(steps);
}

void TrayController::doubleClick() {
    if (m_doubleClickMute)
        m_host.toggleMute();
    else
        m_host.launchApplication();
}

void TrayController::setTrayIconOriginal(int index) {
    if (index == m_trayIconOriginal) return;
    m_trayIconOriginal = index;
    // While the host is muted the unmuted picture is not on show, so the new index waits for the
    // next showOriginalTrayIcon().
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
    // Only a real change is written. initSettings() sets the member directly, so loading the
    // settings writes nothing back.
    if (value == m_doubleClickMute) return;
    m_doubleClickMute = value;
    m_host.writeMainBool(SettingsName::DoubleClickMute, value);
}
