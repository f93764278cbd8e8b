#include "ui/window/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <cstdio>

#include "settings/SettingsNames.h"
#include "skin/ValueText.h"
#include "ui/MessageBox.h"
#include "ui/desktop/Launcher.h"
#include "ui/dialogs/AboutBox.h"
#include "ui/dialogs/DiagnosticDialog.h"
#include "ui/dialogs/HelpViewer.h"
#include "ui/dialogs/OptionsDialog.h"
#include "ui/tray/TrayWatcher.h"
#include "ui/window/ApplicationVolumes.h"
#include "ui/window/KeyCommands.h"
#include "ui/window/MicrophoneControl.h"
#include "ui/window/OutputChooser.h"
#include "ui/window/SoftwareTone.h"
#include "ui/window/StartUp.h"
#include "ui/window/ViewStates.h"
#include "ui/window/WindowGeometry.h"

namespace {

const QString kTitle = QStringLiteral("Quillotrope");

}  // namespace

MainWindow::MainWindow(MainWindowEnvironment environment, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_env(std::move(environment)),
      m_store(m_env.settingsPath.isEmpty() ? SettingsStore::defaultFilePath() : m_env.settingsPath),
      m_model(m_mixer),
      m_presets(m_model, m_store),
      m_pointer(m_model, m_presets, m_skin, m_mixer, pointerActions()),
      m_input(m_model, m_pointer,
              ControlInputActions{
                  [this](const std::function<void()>& write) { writeAndRepaint(write); },
                  [this] { toggleMute(); },
                  [this](const QString& text) { showMessage(text); },
                  [this] { noticeOwnChange(); },
                  [this] { m_microphone->toggleMute(); },
              }),
      m_outputTone(
          m_mixer, m_settings, m_store, [this] { return tone() && tone()->isToneActive(); },
          [this] { refreshAfterOwnWrite(); }),
      m_placement(*this),
      m_hover(m_model, m_skin),
      m_notification(this, [this] { return m_settings.volumeNotification; }),
      m_microphoneNotification(this, [this] { return m_settings.volumeNotification; }),
      m_announcer(*this, *this) {
    installWindowAccessibility();
    setWindowTitle(kTitle);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    m_tray = std::make_unique<TrayController>(this, static_cast<TrayHost&>(*this));
    // A window hidden in a tray that went away could never be brought back.
    connect(new TrayWatcher(this), &TrayWatcher::trayLost, this, [this] {
        if (m_startedUp && !isVisible()) m_tray->visibility().restoreFromTray();
    });
    connect(m_tray.get(), &TrayController::volumeStepsRequested, this, [this](int steps) {
        m_input.step(StepTarget::Volume, steps);
        noticeOwnChange();
    });
    // Volume keys another program held may be free by the time the user looks at the menu.
    connect(m_tray->menu().mainMenu(), &QMenu::aboutToShow, this,
            [this] { m_input.retryVolumeKeys(); });
    m_outputs = std::make_unique<OutputChooser>(
        m_tray->menu(), m_store,
        [this](std::unique_ptr<MixerDevice> device) { openOutputDevice(std::move(device)); });
    connect(m_outputs.get(), &OutputChooser::chosen, this, [this](const QString& name) {
        m_notification.outputChosen(name, trayStatusOf(m_model, m_mixer, mixerUsable()));
    });
    m_microphone = std::make_unique<MicrophoneControl>(*m_tray, m_microphoneNotification,
                                                       [this] { updateTrayToolTip(); });
    m_applications = std::make_unique<ApplicationVolumes>(m_tray->menu(), m_store);
    // The tone filter's stream moved elsewhere by another program: the user chose that output.
    connect(m_applications.get(), &ApplicationVolumes::filterMoved, m_outputs.get(),
            &OutputChooser::choose);
    connect(m_applications.get(), &ApplicationVolumes::changedFromMenu, this,
            [this](const QString& name, int percent, bool muted) {
                m_notification.applicationChanged(name, percent, muted);
            });
    // A newly connected output taken, or the one before taken back: named while out of sight.
    connect(m_outputs.get(), &OutputChooser::followed, this, [this](const QString& name) {
        m_notification.outputChosen(name, trayStatusOf(m_model, m_mixer, mixerUsable()));
    });
    connect(m_outputs.get(), &OutputChooser::inUseChanged, this,
            [this](const QString& id, const QString& port) {
                if (mixerUsable()) m_outputTone.setOutputInUse({id, port});
            });
    connect(&m_tray->visibility(), &TrayVisibility::hiddenChanged, this, [this](bool hidden) {
        if (hidden) return;
        m_notification.windowShown();
        m_microphoneNotification.windowShown();
    });

    // The component starts inactive on the system's first mixer device.
    m_mixer.beginLoading();
    m_mixer.setActive(false);
    m_mixer.setMidiDeviceID(-2);
    m_mixer.loaded();
    connect(&m_mixer, &MixerComponent::controlChanged, this, [this] { mixerControlChange(); });
    // Another output, or the tone controls come or go: new bounds; the redraw follows with the
    // volume's change report.
    connect(&m_mixer, &MixerComponent::lineChanged, this, [this] {
        m_model.readBounds();
        if (mixerUsable()) m_outputTone.linesChanged();
    });
    // A failure while the component re-reads a changed control is shown like any other.
    connect(
        &m_mixer, &MixerComponent::exceptionRaised, this,
        [this](const QString& message, const QString& details) { showMessage(message, details); });

    m_model.setView(this);
    m_skin.setHooks(SkinHooks{
        [this] { return skinStateOf(m_model, m_presets, m_mixer); },
        [this] { m_model.positionsFromMixer(); },
        [this](bool muted) { showTrayIcon(muted); },
        [this] { repaint(); },
        [this](QRect r) {
            // The indicator's field goes to the screen on its own. When a full repaint
            // follows in the same step (a drag, a mixer change) it takes this field along,
            // so the field is not painted and flushed twice; otherwise Qt paints it as soon
            // as the event loop turns.
            if (isVisible()) QWidget::update(r);
            m_announcer.announceChanges();
        },
    });

    startUp();
}

MainWindow::~MainWindow() {
    saveOnExit();
}

// ---------------------------------------------------------------------------------------------
// Start-up and shutdown

void MainWindow::startUp() {
    // Steps 1 and 2 (the dialog-open and second-click flags, the double-click interval) are the
    // tray's own initial state.
    readLaunchSettings(m_store, m_settings);  // 3
    m_tray->menu().setLaunchName(m_settings.launchName);
    readTrayIconIndexes(m_store, m_settings);                                      // 4
    m_tray->initTrayIcons(m_settings.trayIconOriginal, m_settings.trayIconMuted);  // 5

    m_sound = m_env.chooseSoundSystem ? m_env.chooseSoundSystem() : chooseSoundSystem();  // 6
    if (m_sound->outputCount() <= 0) {
        showDamageNotice();  // the reads of steps 3 and 4 may have met a damaged file
        // The text stays as users know it; the details say what was looked at.
        showMessage(tr("Sound card not found"), m_sound->searchReport());
        return;  // nothing else was read, so the exit save is skipped
    }

    // 7: hover texts reach the indicator through HoverHint; the system's minimize reaches the
    // tray's applicationMinimize through its event filter.
    m_presets.readPresetNames();  // 8
    readSettings();               // 9, 10
    m_settingsLoaded = true;
    prepareSkin();                // 11
    m_presets.storeMode = false;  // 12
    readSoftwareToneSettings(m_store, m_settings);
    m_mixer.setDevice(m_sound->createDevice(SoftwareTone::startFrom(m_settings, m_store)));
    openMixer();  // 13
    showLoudnessState();
    setFixedSize(kWindowWidth, kWindowHeight);  // 14
    applyWindowShape();
    readWindowPosition(m_store, m_settings);  // 15
    m_placement.place(m_settings.X, m_settings.Y, m_settings.userMoved);
    m_skin.composeFrame();  // 16
    // The end-to-end tests compare the screen with the first frame's back buffer.
    const QString dumpPath = qEnvironmentVariable("QUILLOTROPE_DUMP_FRAME");
    if (!dumpPath.isEmpty()) m_skin.bufferImage().save(dumpPath, "PNG");
    m_tray->visibility().startUp();  // 17
    m_startedUp = true;
    showDamageNotice();
    // The list of outputs is read from the sound system: not before the first frame.
    m_outputTone.start();
    m_outputs->setFollowNewOutputs(m_settings.followNewOutput);
    QTimer::singleShot(0, this, [this] {
        m_outputs->start(*m_sound, m_settings.output);
        m_microphone->start(*m_sound);
        m_applications->start(*m_sound);
    });
}

void MainWindow::readSettings() {
    readMainSettings(m_store, m_settings);
    m_tray->initSettings(m_settings.idleTime, m_settings.idleMinimize, m_settings.startMinimized,
                         m_settings.doubleClickMute);
    applyStayOnTop();
    m_hover.setToolTipsShown(m_settings.showTooltips);
    applyModelSettings(m_settings, m_model);
    readColorScheme(m_store, m_settings);
    readInputSettings(m_store, m_settings);
    m_tray->setMiddleClickMute(m_settings.middleClickMute);
    m_tray->setWheelVolume(m_settings.trayWheel);
    m_tray->setMicrophoneMark(m_settings.microphoneMark);
    // Held by another program at this start: on, and taken when that program lets them go.
    // Where there are none to take the option shows off, the stored choice kept.
    m_input.startVolumeKeys(m_settings.volumeKeys);
    m_settings.volumeKeys = m_input.volumeKeysOn();
}

void MainWindow::prepareSkin() {
    m_skin.prepare(m_settings.colors);
}

void MainWindow::openMixer() {
    const std::function<bool(bool)> ask =
        m_env.askDiagnose ? m_env.askDiagnose : [](bool toneInAnotherCopy) {
            return DiagnosticDialog::execute(toneInAnotherCopy
                                                 ? DiagnosticDialog::Cause::ToneInAnotherCopy
                                                 : DiagnosticDialog::Cause::NoToneHardware);
        };
    ::openMixer(m_mixer, m_model, m_settings, m_store, tone(), ask);
}

void MainWindow::showDamageNotice() {
    const QString notice = m_store.takeDamageNotice();
    if (!notice.isEmpty()) showMessage(notice);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    closeMixer();
    event->accept();
    QCoreApplication::quit();
}

void MainWindow::endWithoutDisplay() {
    m_displayGone = true;
    setUpdatesEnabled(false);  // what the mixer's last reports change is painted nowhere
    closeMixer();
    saveOnExit();
    m_settingsLoaded = false;  // saved once
}

// The close query: the mixer is closed, but the component stays until destruction so that
// nothing that still runs (a cancelled logoff) reaches a disposed object.
void MainWindow::closeMixer() {
    try {
        takeToneGains();
        if (!m_mixerClosed) m_mixer.setDevice(nullptr);
    } catch (const std::exception&) {
    }
    m_mixerClosed = true;
    m_notification.mixerClosed();
}

void MainWindow::saveOnExit() {
    if (!m_settingsLoaded) return;
    m_settings.startMinimized = m_tray->visibility().startMinimized();
    takeToneGains();
    const QPoint pos = m_placement.exitPosition();
    m_settings.userMoved = m_placement.chosenByUser();
    // The tone gains go with the exit save, in its one write.
    SettingsStore::Values tone = toneGainValues(m_settings.toneTreble, m_settings.toneBass);
    if (m_settings.toneForEachOutput)
        tone.push_back(
            {SettingsName::OutputTones, SettingsDocument::Value(m_settings.outputTones)});
    if (const auto failed = writeExitSettings(m_store, pos.x(), pos.y(), m_settings, tone)) {
        //: %1 is the setting's stored name, %2 the settings file
        showMessage(
            tr("The setting \"%1\" could not be saved to %2.").arg(*failed, m_store.filePath()));
    }
}

void MainWindow::showMessage(const QString& text, const QString& details) {
    if (m_displayGone) {
        std::fprintf(stderr, "Quillotrope: %s\n", qPrintable(text));
        return;
    }
    if (m_env.showMessage) {
        m_env.showMessage(text, details);
        return;
    }
    MessageBox::execWithDetails(QMessageBox::NoIcon, kTitle, text, details);
}

void MainWindow::showValueError(const std::exception& error) {
    // The message box takes the pointer: a press under way ends here, its release never
    // reaches the window, and the mixer's change reports must not stay blocked.
    m_model.buttonHeld = false;
    const auto* mixerError = dynamic_cast<const MixerError*>(&error);
    showMessage(QString::fromUtf8(error.what()), mixerError ? mixerError->details() : QString());
}

void MainWindow::writeAndRepaint(const std::function<void()>& write) {
    try {
        write();
    } catch (const std::exception& e) {
        showValueError(e);
    }
    repaint();
}

// ---------------------------------------------------------------------------------------------
// Window shape, stay-on-top, painting

void MainWindow::applyWindowShape() {
    setMask(windowShape());
    update();
}

void MainWindow::applyStayOnTop() {
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, m_settings.alwaysOnTop);
    // Changing a flag hides the window; bring it back in its place.
    if (visible) show();
}

void MainWindow::changeStayOnTop() {
    const QPoint keep = pos();
    applyStayOnTop();
    move(keep);
    applyWindowShape();
    repaint();
}

namespace {

// A dotted frame in the readout's two colours, one of which stands out on any part of the skin;
// a ring around the disc, which would not fit a frame between the buttons in its corners.
void drawFocusMark(QPainter& p, WindowControl control, const SchemeColors& scheme) {
    const QRect frame = controlRect(control).adjusted(-1, -1, 0, 0);
    const bool ring = control == WindowControl::Volume || control == WindowControl::Balance;
    for (const QPen& pen : {QPen(QColor(toQRgb(scheme.indicatorBkgColor)), 1),
                            QPen(QColor(toQRgb(scheme.indicatorFrgColor)), 1, Qt::DotLine)}) {
        p.setPen(pen);
        if (ring)
            p.drawEllipse(frame);
        else
            p.drawRect(frame);
    }
}

}  // namespace

void MainWindow::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRect r = event->rect();
    // The window's shape makes the clip a region, and Qt hands a clipped image of more than
    // about a hundred rows to its thread pool: a thread wake-up and a wait for every repaint.
    // Bands of a few rows stay on this thread and cost a fraction of that.
    constexpr int band = 32;
    for (int y = r.top(); y <= r.bottom(); y += band) {
        const QRect part(r.left(), y, r.width(), std::min(band, r.bottom() + 1 - y));
        p.drawImage(part.topLeft(), m_skin.bufferImage(), part);
    }
    if (m_focus && hasFocus()) drawFocusMark(p, *m_focus, m_skin.scheme());
}

void MainWindow::updateFocusMark(std::optional<WindowControl> control) {
    if (control) update(controlRect(*control).adjusted(-1, -1, 1, 1));
}

bool MainWindow::focusNextPrevChild(bool next) {
    const std::optional<WindowControl> was = m_focus;
    m_focus = nextFocus(m_focus, next);
    updateFocusMark(was);
    updateFocusMark(m_focus);
    m_announcer.announceFocus();
    return true;
}

void MainWindow::focusInEvent(QFocusEvent* event) {
    updateFocusMark(m_focus);
    m_announcer.announceFocus();
    QWidget::focusInEvent(event);
}

void MainWindow::focusOutEvent(QFocusEvent* event) {
    updateFocusMark(m_focus);
    QWidget::focusOutEvent(event);
}

void MainWindow::repaint() {
    updateTrayToolTip();
    // Only what was drawn goes to the screen: a drag step or a mixer change touches a few
    // elements, not the whole window.
    const QRegion changed = m_skin.takeChangedRegion();
    if (isVisible() && !changed.isEmpty()) QWidget::repaint(changed);
    m_announcer.announceChanges();
}

// ---------------------------------------------------------------------------------------------
// Pointer interaction

PointerActions MainWindow::pointerActions() {
    return PointerActions{
        [this] { return mixerUsable(); },
        [this] {
            m_systemMove = windowHandle() && windowHandle()->startSystemMove();
            if (m_systemMove) m_placement.setUserMoved();
        },
        [this] { m_tray->visibility().minimizeToTray(); },
        [this] { toggleMute(); },
        [this] { refreshAfterOwnWrite(); },
    };
}

void MainWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_model.buttonHeld = true;
        writeAndRepaint([&] { m_pointer.press(event->position().toPoint()); });
    }
    m_tray->visibility().stopIdleTimer();
    QWidget::mousePressEvent(event);
}

void MainWindow::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    m_model.buttonHeld = QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
    if (m_model.buttonHeld) {
        writeAndRepaint([&] { m_pointer.drag(p, event->modifiers()); });
    } else {
        m_systemMove = false;
        const HitZone zone = m_pointer.zoneAt(p);
        m_hover.hover(zone, hoverText(zone, m_presets.presetNames,
                                      m_mixer.isPresent(MixerControlType::Treble),
                                      m_mixer.isPresent(MixerControlType::Bass)));
    }
    QWidget::mouseMoveEvent(event);
}

void MainWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_model.buttonHeld = false;
        if (m_systemMove) {
            // A release that ends the window system's move is not the window's.
            m_systemMove = false;
            return;
        }
        writeAndRepaint([&] { m_pointer.release(event->position().toPoint()); });
    }
    m_tray->visibility().enableIdleTimer();
    if (event->button() == Qt::RightButton)
        m_tray->menu().mainMenu()->popup(event->globalPosition().toPoint());
    QWidget::mouseReleaseEvent(event);
}

void MainWindow::leaveEvent(QEvent* event) {
    m_hover.leave(kTitle);
    QWidget::leaveEvent(event);
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
    // The pointer's context menu opens on the right button's release, after the release has
    // reached the window's own handler; the keyboard's opens at once.
    if (event->reason() != QContextMenuEvent::Mouse) popupMenuAtWindow();
    event->accept();
}

void MainWindow::popupMenuAtWindow() {
    m_tray->menu().mainMenu()->popup(mapToGlobal(QPoint(width() / 2, height() / 2)));
}

bool MainWindow::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        m_hover.showToolTip(static_cast<QHelpEvent*>(event)->globalPos(), this);
        return true;
    }
    return QWidget::event(event);
}

// ---------------------------------------------------------------------------------------------
// Mixer, model and skin

void MainWindow::mixerControlChange() {
    if (!mixerUsable()) return;
    m_model.mixerControlChange();
    m_notification.mixerChanged(trayStatusOf(m_model, m_mixer, mixerUsable()));
}

void MainWindow::toggleMute() {
    if (!mixerUsable()) return;
    try {
        m_model.toggleMute();
        refreshAfterOwnWrite();
    } catch (const std::exception& e) {
        showValueError(e);
    }
    noticeOwnChange();
}

void MainWindow::toggleLoudness() {
    if (!loudnessAvailable()) return;
    editOptions([](Options& o) { o.loudness = !o.loudness; });
    // The readout's texts are the skin's, in English.
    showIndicatorText(m_settings.loudness ? QStringLiteral("Loudness on")
                                          : QStringLiteral("Loudness off"));
}

void MainWindow::noticeOwnChange() {
    m_notification.ownChange(trayStatusOf(m_model, m_mixer, mixerUsable()));
}

void MainWindow::refreshAfterOwnWrite() {
    // Not every sound system reports a program's own writes back to it; the picture must
    // follow them all the same. A change report that does come only redraws the same state.
    m_model.mixerControlChange();
}

void MainWindow::updateTrayToolTip() {
    // Handed on only when the text or the level icon's step changed.
    TrayStatus status = trayStatusOf(m_model, m_mixer, mixerUsable());
    status.loudness = m_settings.loudness && loudnessAvailable();
    m_tray->setToolTip(trayTooltip(status, m_microphone && m_microphone->isMuted()));
    m_tray->setLevel(status.hasVolume ? ValueText::volumePercent(status.left, status.right,
                                                                 status.min, status.max)
                                      : 0);
}

// ---------------------------------------------------------------------------------------------
// Outputs

void MainWindow::openOutputDevice(std::unique_ptr<MixerDevice> device) {
    if (!mixerUsable()) return;
    m_outputTone.leave();  // the tone the card had, before the device goes
    m_model.buttonHeld = false;
    m_mixer.setActive(false);
    m_mixer.setDevice(std::move(device));
    // Another card may lack the tone controls: no question now, the sliders show it.
    ::openMixer(m_mixer, m_model, m_settings, m_store, tone(), [](bool) { return true; });
    m_skin.composeFrame();
    repaint();
}

void MainWindow::takeToneGains() {
    if (!m_outputTone.takeGains()) SoftwareTone::takeGains(tone(), m_mixer, m_settings);
}

void MainWindow::showTrayIcon(bool muted) {
    if (muted)
        m_tray->showMutedTrayIcon();
    else
        m_tray->showOriginalTrayIcon();
}

void MainWindow::drawTrebleKnob(bool restoreOld, bool saveNew, bool drawKnob, bool showValue) {
    m_skin.drawTrebleKnob(restoreOld, saveNew, drawKnob, showValue);
}
void MainWindow::drawBassKnob(bool restoreOld, bool saveNew, bool drawKnob, bool showValue) {
    m_skin.drawBassKnob(restoreOld, saveNew, drawKnob, showValue);
}
void MainWindow::drawVolumeMarker(bool restoreOld, bool saveNew, bool drawKnob, bool showValue) {
    m_skin.drawVolumeMarker(restoreOld, saveNew, drawKnob, showValue);
}
void MainWindow::showMuteState() {
    m_skin.showMuteState();
}
void MainWindow::showIndicatorText(const QString& text) {
    m_skin.showIndicatorText(text);
}
void MainWindow::drawStoreButton(bool pressed) {
    m_skin.drawButton(SkinButton::Store, pressed);
}

// ---------------------------------------------------------------------------------------------
// Options

void MainWindow::applyOptions(const Options& before) {
    Options& now = m_settings;
    // The scheme: each value that changed is redrawn (the tray stores its icons itself).
    m_skin.applyScheme(now.colors);
    m_tray->setTrayIconOriginal(now.trayIconOriginal);
    m_tray->setTrayIconMuted(now.trayIconMuted);

    // The rest, taken by the pieces that hold an option; each of them skips an unchanged value.
    // The others are read where they are used (the launch command, the notification switch)
    // or only stored at exit (the scheme name, the two switches that have no effect).
    m_tray->visibility().setIdleMinimize(now.idleMinimize);
    m_tray->visibility().setIdleTime(now.idleTime);
    if (now.alwaysOnTop != before.alwaysOnTop) changeStayOnTop();
    if (now.showTooltips != before.showTooltips) m_hover.setToolTipsShown(now.showTooltips);
    m_tray->setDoubleClickMute(now.doubleClickMute);
    if (now.launchName != before.launchName) m_tray->menu().setLaunchName(now.launchName);
    applyModelSettings(m_settings, m_model);
    m_input.setVolumeKeys(now.volumeKeys);
    now.volumeKeys = m_input.volumeKeysOn();  // held elsewhere or missing: it stays off
    m_tray->setMiddleClickMute(now.middleClickMute);
    m_tray->setWheelVolume(now.trayWheel);
    m_tray->setMicrophoneMark(now.microphoneMark);
    writeChangedOptions(m_store, before, now);
    if (now.toneForEachOutput != before.toneForEachOutput)
        m_outputTone.setEnabled(now.toneForEachOutput);
    if (now.followNewOutput != before.followNewOutput)
        m_outputs->setFollowNewOutputs(now.followNewOutput);
    if (now.softwareTone != before.softwareTone) {
        // The output's own tone is kept for it; the one tone stays that of any other output.
        const qint32 treble = m_settings.toneTreble, bass = m_settings.toneBass;
        const bool own = !now.softwareTone && m_outputTone.takeGains();
        SoftwareTone::setEnabled(now.softwareTone, tone(), m_mixer, m_settings, m_store);
        if (own) {
            m_settings.toneTreble = treble;
            m_settings.toneBass = bass;
        }
    }
    if (tone() &&
        (now.loudness != before.loudness || now.loudnessReference != before.loudnessReference))
        tone()->setLoudness(now.loudness, now.loudnessReference);
    if (now.loudness != before.loudness) showLoudnessState();
}

void MainWindow::showLoudnessState() {
    QAction* item = m_tray->menu().loudnessAction();
    item->setEnabled(loudnessAvailable());
    item->setChecked(m_settings.loudness && loudnessAvailable());
    updateTrayToolTip();
}

QIcon MainWindow::trayIconImage(bool muted, int index) const {
    return muted ? m_tray->mutedIcon(index) : m_tray->originalIcon(index);
}

void MainWindow::setOptionsMenuEnabled(bool enabled) {
    m_tray->menu().optionsAction()->setEnabled(enabled);
}

void MainWindow::writeColorsValue(const QString& name, int value) {
    ::writeColorsValue(m_store, name, value);
}

void MainWindow::writeMainBool(const QString& name, bool value) {
    m_store.writeBool(SettingsStore::mainKey(), name, value);
}

// ---------------------------------------------------------------------------------------------
// Menu commands

void MainWindow::launchApplication() {
    Launcher().launchApplication(m_settings.launchPath);
}

void MainWindow::multimediaClick() {
    Launcher().openControlPanel();
}

void MainWindow::optionsClick() {
    m_input.retryVolumeKeys();  // the page shows whether they are had now
    OptionsDialog::execute(*this, this);
}

void MainWindow::aboutClick() {
    m_tray->visibility().setDialogOpen(true);
    m_tray->menu().aboutAction()->setEnabled(false);
    AboutBox::execute(&m_store, this);
    m_tray->menu().aboutAction()->setEnabled(true);
    m_tray->visibility().setDialogOpen(false);
}

void MainWindow::exitClick() {
    // The tray stays usable while a dialog is open: such a dialog is cancelled first, and the
    // window closes once its modal run has ended.
    bool cancelled = false;
    while (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        dialog->reject();
        if (dialog->isVisible()) break;
        cancelled = true;
    }
    if (cancelled)
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    else
        close();
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        HelpViewer::showContents(this);
        return;
    }
    if (const std::optional<FocusKey> focus = focusKey(event->key(), event->modifiers())) {
        if (*focus == FocusKey::ContextMenu) {
            popupMenuAtWindow();
            return;
        }
        const std::optional<HitZone> button = m_focus ? buttonZone(*m_focus) : std::nullopt;
        if (button) {
            if (!event->isAutoRepeat()) m_input.click(*button);
            return;
        }
    }
    if (!m_input.key(event->key(), event->modifiers(), event->isAutoRepeat()))
        QWidget::keyPressEvent(event);
}

WindowControlsState MainWindow::controlsState() const {
    return {skinStateOf(m_model, m_presets, m_mixer), m_presets.presetNames,
            m_skin.indicatorText()};
}

void MainWindow::setControlValue(WindowControl control, int value) {
    if (const std::optional<StepTarget> target = valueTarget(control))
        m_input.setValue(*target, value);
}

void MainWindow::pressControl(WindowControl control) {
    if (const std::optional<HitZone> button = buttonZone(control)) m_input.click(*button);
}

void MainWindow::wheelEvent(QWheelEvent* event) {
    m_input.wheel(event->position().toPoint(), event->angleDelta(), event->modifiers());
    event->accept();
}
