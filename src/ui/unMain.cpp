#include "ui/unMain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>
#include <QWindow>

#include "mixer/MixerBackends.h"
#include "ui/HelpViewer.h"
#include "ui/Launcher.h"
#include "ui/WindowGeometry.h"
#include "ui/unAbout.h"
#include "ui/unDiagnose.h"
#include "ui/unOptions.h"

namespace {

const QString kTitle = QStringLiteral("Quillotrope");

// During a disc drag the marker snaps to the centre line (equal channels) when the pointer is
// this close to it.
constexpr int kDiscCentreX = 39;
constexpr int kSnapDistance = 5;

TSkinButton ButtonOfZone(THitZone zone) {
    switch (zone) {
        case hzMinimize:
            return sbMinimize;
        case hzStore:
            return sbStore;
        case hzPreset1:
            return sbPreset1;
        case hzPreset2:
            return sbPreset2;
        case hzPreset3:
            return sbPreset3;
        case hzPreset4:
            return sbPreset4;
        case hzNormalize:
            return sbNormalize;
        default:
            return sbMute;
    }
}

}  // namespace

TfmMain::TfmMain(TfmMainEnvironment environment, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      FEnv(std::move(environment)),
      FStore(FEnv.SettingsPath.isEmpty() ? SettingsStore::defaultFilePath() : FEnv.SettingsPath),
      FModel(FMixer),
      FPresets(FModel, FStore) {
    setWindowTitle(kTitle);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    FTray = std::make_unique<TTrayController>(this, static_cast<TTrayHost&>(*this));

    // The component starts inactive on the system's first mixer device.
    FMixer.BeginLoading();
    FMixer.SetActive(false);
    FMixer.SetMidiDeviceID(-2);
    FMixer.Loaded();
    if (FEnv.CreateMixerDevice) FMixer.SetDevice(FEnv.CreateMixerDevice());
    connect(&FMixer, &TMidiMixer::OnControlChange, this, [this] { MixerControlChange(); });
    // A failure while the component re-reads a changed control is shown like any other.
    connect(&FMixer, &TMidiMixer::ExceptionRaised, this,
            [this](const QString& message) { ShowMessage(message); });

    FModel.SetView(this);
    FSkin.SetHooks(TSkinHooks{
        [this] { return SkinState(); },
        [this] { FModel.PositionsFromMixer(); },
        [this](bool muted) { ShowTrayIcon(muted); },
        [this] { Repaint(); },
        [this](QRect r) {
            // The indicator's field goes to the screen on its own. When a full repaint
            // follows in the same step (a drag, a mixer change) it takes this field along,
            // so the field is not painted and flushed twice; otherwise Qt paints it as soon
            // as the event loop turns.
            if (isVisible()) QWidget::update(r);
        },
    });

    FormCreate();
}

TfmMain::~TfmMain() {
    FormDestroy();
}

// ---------------------------------------------------------------------------------------------
// Start-up and shutdown

void TfmMain::FormCreate() {
    // Steps 1 and 2 (FDialogOpen, FSecondClick, the double-click interval) are the tray's own
    // initial state.
    readLaunchSettings(FStore, FSettings);  // 3
    FTray->SetLaunchName(FSettings.FLaunchName);
    readTrayIconIndexes(FStore, FSettings);                                       // 4
    FTray->InitTrayIcons(FSettings.FTrayIconOriginal, FSettings.FTrayIconMuted);  // 5

    const int outputs =  // 6
        FEnv.PlaybackDeviceCount ? FEnv.PlaybackDeviceCount() : playbackDeviceCount();
    if (outputs <= 0) {
        ShowMessage(QStringLiteral("Sound card not found"));
        return;  // nothing else was read, so the exit save is skipped
    }

    // 7: hover texts reach the indicator through ApplicationHint (SetHint); the system's
    // minimize reaches the tray's ApplicationMinimize through its event filter.
    FPresets.ReadPresetNames();  // 8
    ReadSettings();              // 9, 10
    FSettingsLoaded = true;
    PrepareSkin();                              // 11
    FPresets.StoreMode = false;                 // 12
    OpenMixer();                                // 13
    setFixedSize(kWindowWidth, kWindowHeight);  // 14
    ApplyWindowShape();
    PlaceWindow();         // 15
    FSkin.ComposeFrame();  // 16
    // The end-to-end tests compare the screen with the first frame's back buffer.
    const QString dumpPath = qEnvironmentVariable("QUILLOTROPE_DUMP_FRAME");
    if (!dumpPath.isEmpty()) FSkin.imBuffer().save(dumpPath, "PNG");
    FTray->StartUp();  // 17
    FStartedUp = true;
    ShowDamageNotice();
}

void TfmMain::ReadSettings() {
    readMainSettings(FStore, FSettings);
    FTray->InitSettings(FSettings.FIdleTime, FSettings.FIdleMinimize, FSettings.FStartMinimized,
                        FSettings.FDoubleClickMute);
    ApplyStayOnTop();
    FShowTooltips = FSettings.FShowTooltips;
    FModel.FReverse = FSettings.FReverse;
    FModel.FNormalizeBass = FSettings.FNormalizeBass;
    FModel.FNormalizeTreble = FSettings.FNormalizeTreble;
    FModel.FNormalizeBalance = FSettings.FNormalizeBalance;
    FModel.FNormalizeVolume = FSettings.FNormalizeVolume;
    readColorScheme(FStore, FSettings);
}

void TfmMain::PrepareSkin() {
    TSkinScheme scheme;
    scheme.GradientType = static_cast<quint8>(FSettings.FGradientType);
    scheme.BkgColor = FSettings.FBkgColor;
    scheme.PresetsColor = FSettings.FPresetsColor;
    scheme.SliderColor = FSettings.FSliderColor;
    scheme.HighColor = FSettings.FHighColor;
    scheme.MidColor = FSettings.FMidColor;
    scheme.LowColor = FSettings.FLowColor;
    scheme.IndicatorBkgColor = FSettings.FIndicatorBkgColor;
    scheme.IndicatorFrgColor = FSettings.FIndicatorFrgColor;
    FSkin.Prepare(scheme);
}

void TfmMain::OpenMixer() {
    // A card without a synthesizer line (PulseAudio, most cards) makes activation raise after
    // the speakers controls were found; their bounds are read all the same so that the disc
    // and the sliders work. Any other failure ends this step silently, as a mixer that cannot
    // be opened does.
    try {
        try {
            FMixer.SetActive(true);
        } catch (const EMMError&) {
            throw;
        } catch (const std::exception&) {
            if (FMixer.ChannelCount(mcMasterVolume) == 0) throw;  // no speakers line
        }
        FModel.ReadBounds();
        if (!FMixer.IsPresent(mcTreble) || !FMixer.IsPresent(mcBass)) {
            if (!FSettings.DoNotAsk)
                FSettings.DoNotAsk = FEnv.AskDiagnose ? FEnv.AskDiagnose() : TfmDiagnose::Execute();
            FStore.writeBool(SettingsStore::mainKey(), QStringLiteral("DoNotAsk"),
                             FSettings.DoNotAsk);
        }
    } catch (const std::exception&) {
    }
}

void TfmMain::PlaceWindow() {
    readWindowPosition(FStore, FSettings);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->geometry().size() : QSize(1024, 768);
    std::optional<QRect> work;
    if (screen) work = screen->availableGeometry();
    move(::PlaceWindow(FSettings.X, FSettings.Y, work, screenSize));

    // Right at start-up the work area may not yet have the panels' struts subtracted; a
    // window placed from it is placed again once, when it changes, unless it was stored or
    // the user has moved it since.
    if (screen && (!FSettings.X || !FSettings.Y)) {
        connect(
            screen, &QScreen::availableGeometryChanged, this,
            [this](QRect r) {
                if (FUserMoved) return;
                const QScreen* s = QGuiApplication::primaryScreen();
                move(::PlaceWindow(FSettings.X, FSettings.Y, r,
                                   s ? s->geometry().size() : QSize(1024, 768)));
            },
            Qt::SingleShotConnection);
    }
}

void TfmMain::ShowDamageNotice() {
    const QString notice = FStore.takeDamageNotice();
    if (!notice.isEmpty()) ShowMessage(notice);
}

void TfmMain::closeEvent(QCloseEvent* event) {
    // The close query: the mixer is closed, but the component stays until destruction so that
    // nothing that still runs (a cancelled logoff) reaches a disposed object.
    try {
        if (!FMixerClosed) FMixer.SetDevice(nullptr);
    } catch (const std::exception&) {
    }
    FMixerClosed = true;
    event->accept();
    QCoreApplication::quit();
}

void TfmMain::FormDestroy() {
    if (!FSettingsLoaded) return;
    FSettings.FStartMinimized = FTray->StartMinimized();
    FSettings.FIdleMinimize = FTray->IdleMinimize();
    FSettings.FIdleTime = FTray->IdleTime();
    FSettings.FDoubleClickMute = FTray->DoubleClickMute();
    FSettings.FReverse = FModel.FReverse;
    FSettings.FNormalizeBass = FModel.FNormalizeBass;
    FSettings.FNormalizeTreble = FModel.FNormalizeTreble;
    FSettings.FNormalizeBalance = FModel.FNormalizeBalance;
    FSettings.FNormalizeVolume = FModel.FNormalizeVolume;
    const QPoint pos = this->pos();
    if (const auto failed = writeExitSettings(FStore, pos.x(), pos.y(), FSettings)) {
        ShowMessage(QStringLiteral("The setting \"%1\" could not be saved to %2.")
                        .arg(*failed, FStore.filePath()));
    }
}

void TfmMain::ShowMessage(const QString& text) {
    if (FEnv.ShowMessage) {
        FEnv.ShowMessage(text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, kTitle, text, QMessageBox::Ok);
    box.exec();
}

void TfmMain::ShowValueError(const std::exception& error) {
    // The message box takes the pointer: a press under way ends here, its release never
    // reaches the window, and the mixer's change reports must not stay blocked.
    FModel.ButtonHeld = false;
    ShowMessage(QString::fromUtf8(error.what()));
}

// ---------------------------------------------------------------------------------------------
// Window shape, stay-on-top, painting

void TfmMain::ApplyWindowShape() {
    setMask(WindowShape());
    update();
}

void TfmMain::ApplyStayOnTop() {
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, FSettings.FAlwaysOnTop);
    // Changing a flag hides the window; bring it back in its place.
    if (visible) show();
}

void TfmMain::SetAlwaysOnTop(bool value) {
    if (value == FSettings.FAlwaysOnTop) return;
    FSettings.FAlwaysOnTop = value;
    const QPoint keep = pos();
    ApplyStayOnTop();
    move(keep);
    ApplyWindowShape();
    Repaint();
    FStore.writeBool(SettingsStore::mainKey(), QStringLiteral("FAlwaysOnTop"), value);
}

void TfmMain::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRect r = event->rect();
    p.drawImage(r.topLeft(), FSkin.imBuffer(), r);
}

void TfmMain::Repaint() {
    if (isVisible()) QWidget::repaint();
}

// ---------------------------------------------------------------------------------------------
// Pointer interaction

void TfmMain::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        FModel.ButtonHeld = true;
        FPressZone = HitTest(event->position().toPoint().x(), event->position().toPoint().y());
        try {
            PressZoneAction(FPressZone, event->position().toPoint());
        } catch (const std::exception& e) {
            ShowValueError(e);
        }
        Repaint();
    }
    FTray->StopIdleTimer();
    QWidget::mousePressEvent(event);
}

void TfmMain::PressZoneAction(THitZone zone, QPoint p) {
    switch (zone) {
        case hzDrag:
            // The window system moves the window until the button is released; the release
            // goes to it, not to this window.
            FSystemMove = windowHandle() && windowHandle()->startSystemMove();
            if (FSystemMove) FUserMoved = true;
            break;
        case hzStore:
            FPresets.StoreMode = !FPresets.StoreMode;
            FSkin.DrawButton(sbStore, FPresets.StoreMode);
            break;
        case hzTreble:
            if (MixerUsable() && FMixer.IsPresent(mcTreble)) {
                FModel.SetTreblePosition(p.x());
                FSkin.DrawTrebleKnob(true, true, true, true);
                FModel.PositionsToMixer();
            }
            break;
        case hzBass:
            if (MixerUsable() && FMixer.IsPresent(mcBass)) {
                FModel.SetBassPosition(p.x());
                FSkin.DrawBassKnob(true, true, true, true);
                FModel.PositionsToMixer();
            }
            break;
        case hzDisc:
            if (MixerUsable() && FMixer.IsPresent(mcMasterVolume)) {
                FModel.SetMarkerPosition(p.x(), p.y());
                FSkin.DrawVolumeMarker(true, true, true, true);
                FModel.PositionsToMixer();
            }
            break;
        default:  // minimize, presets, normalize, mute
            FSkin.DrawButton(ButtonOfZone(zone), true);
            break;
    }
}

void TfmMain::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    FModel.ButtonHeld = QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
    if (FModel.ButtonHeld) {
        try {
            DragZoneAction(p, event->modifiers());
        } catch (const std::exception& e) {
            ShowValueError(e);
        }
        Repaint();
    } else {
        FSystemMove = false;
        FHoverZone = HitTest(p.x(), p.y());
        SetHint(HoverText(FHoverZone, FPresets.PresetNames, FMixer.IsPresent(mcTreble),
                          FMixer.IsPresent(mcBass)));
        if (FHoverZone != FHintZone) {
            QToolTip::hideText();
            FHintZone = FHoverZone;
        }
    }
    QWidget::mouseMoveEvent(event);
}

void TfmMain::DragZoneAction(QPoint p, Qt::KeyboardModifiers modifiers) {
    const bool over = HitTest(p.x(), p.y()) == FPressZone;
    switch (FPressZone) {
        case hzDrag:
        case hzStore:
            break;
        case hzTreble:
        case hzBass:
            PressZoneAction(FPressZone, p);  // the knob follows x wherever the pointer is
            break;
        case hzDisc:
            if (MixerUsable() && FMixer.IsPresent(mcMasterVolume)) {
                int x = p.x();
                if (modifiers.testFlag(Qt::ShiftModifier))
                    x = FModel.MarkerX;
                else if (std::abs(p.x() - kDiscCentreX) < kSnapDistance)
                    x = kDiscCentreX;
                FModel.SetMarkerPosition(x, p.y());
                FSkin.DrawVolumeMarker(true, true, true, true);
                FModel.PositionsToMixer();
            }
            break;
        default:
            FSkin.DrawButton(ButtonOfZone(FPressZone), over);
            break;
    }
}

void TfmMain::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        FModel.ButtonHeld = false;
        if (FSystemMove) {
            // A release that ends the window system's move is not the window's.
            FSystemMove = false;
            return;
        }
        try {
            ReleaseZoneAction(event->position().toPoint());
        } catch (const std::exception& e) {
            ShowValueError(e);
        }
        Repaint();
    }
    FTray->EnableIdleTimer();
    if (event->button() == Qt::RightButton)
        FTray->MainMenu()->popup(event->globalPosition().toPoint());
    QWidget::mouseReleaseEvent(event);
}

void TfmMain::ReleaseZoneAction(QPoint p) {
    const THitZone released = HitTest(p.x(), p.y());
    switch (FPressZone) {
        case hzMinimize:
            FSkin.DrawButton(sbMinimize, false);
            if (released == hzMinimize) FTray->MinimizeToTray();
            break;
        case hzPreset1:
        case hzPreset2:
        case hzPreset3:
        case hzPreset4: {
            const int n = PresetOfZone(FPressZone);
            FSkin.DrawButton(ButtonOfZone(FPressZone), false);
            if (!MixerUsable()) break;
            if (FPresets.StoreMode)
                FPresets.StorePreset(n);
            else
                FPresets.RecallPreset(n);
            break;
        }
        case hzNormalize:
            FSkin.DrawButton(sbNormalize, false);
            if (MixerUsable()) {
                FModel.Normalize();
                RefreshAfterOwnWrite();
            }
            break;
        case hzMute:
            if (released != hzMute) break;
            FSkin.DrawButton(sbMute, false);
            ToggleMute();
            break;
        default:
            break;  // drag, store, the sliders and the disc: the last write stands
    }
}

void TfmMain::SetHint(const QString& hint) {
    if (hint == FHint) return;
    FHint = hint;
    ApplicationHint(hint);
}

void TfmMain::ApplicationHint(const QString& hint) {
    if (!hint.isEmpty() && !FModel.ButtonHeld) FSkin.ShowIndicatorText(hint);
}

void TfmMain::leaveEvent(QEvent* event) {
    // The hint is cleared, so that coming back into the same zone shows its text again.
    FHint.clear();
    FHintZone = hzDrag;
    if (!FModel.ButtonHeld) FSkin.ShowIndicatorText(kTitle);
    QWidget::leaveEvent(event);
}

void TfmMain::contextMenuEvent(QContextMenuEvent* event) {
    // The pointer's context menu opens on the right button's release, after the release has
    // reached the window's own handler; the keyboard's opens at once.
    if (event->reason() != QContextMenuEvent::Mouse)
        FTray->MainMenu()->popup(mapToGlobal(QPoint(width() / 2, height() / 2)));
    event->accept();
}

bool TfmMain::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (FShowTooltips && !FHint.isEmpty())
            QToolTip::showText(help->globalPos(), FHint, this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

// ---------------------------------------------------------------------------------------------
// Mixer, model and skin

void TfmMain::MixerControlChange() {
    if (!MixerUsable()) return;
    FModel.MixerControlChange();
}

void TfmMain::ToggleMute() {
    if (!MixerUsable()) return;
    try {
        FModel.ToggleMute();
        RefreshAfterOwnWrite();
    } catch (const std::exception& e) {
        ShowValueError(e);
    }
}

void TfmMain::RefreshAfterOwnWrite() {
    // Not every sound system reports a program's own writes back to it; the picture must
    // follow them all the same. A change report that does come only redraws the same state.
    FModel.MixerControlChange();
}

TSkinState TfmMain::SkinState() const {
    TSkinState s;
    s.TrebleX = FModel.TrebleX;
    s.BassX = FModel.BassX;
    s.MarkerX = FModel.MarkerX;
    s.MarkerY = FModel.MarkerY;
    s.Muted = FModel.FMuted;
    s.StoreMode = FPresets.StoreMode;
    s.HasTreble = FMixer.IsPresent(mcTreble);
    s.HasBass = FMixer.IsPresent(mcBass);
    s.HasVolume = FMixer.IsPresent(mcMasterVolume);
    s.HasMute = FMixer.IsPresent(mcMasterMute);
    s.TrebleValue = FMixer.GetValue(mcTreble, chLeft);
    s.BassValue = FMixer.GetValue(mcBass, chLeft);
    s.VolumeLeft = FMixer.GetValue(mcMasterVolume, chLeft);
    s.VolumeRight = FMixer.GetValue(mcMasterVolume, chRight);
    s.TrebleMin = FModel.TrebleMin;
    s.TrebleMax = FModel.TrebleMax;
    s.BassMin = FModel.BassMin;
    s.BassMax = FModel.BassMax;
    s.VolumeMin = FModel.VolumeMin;
    s.VolumeMax = FModel.VolumeMax;
    return s;
}

void TfmMain::ShowTrayIcon(bool muted) {
    if (muted)
        FTray->ShowMutedTrayIcon();
    else
        FTray->ShowOriginalTrayIcon();
}

void TfmMain::DrawTrebleKnob(bool restoreOld, bool saveNew, bool drawKnob, bool showValue) {
    FSkin.DrawTrebleKnob(restoreOld, saveNew, drawKnob, showValue);
}
void TfmMain::DrawBassKnob(bool restoreOld, bool saveNew, bool drawKnob, bool showValue) {
    FSkin.DrawBassKnob(restoreOld, saveNew, drawKnob, showValue);
}
void TfmMain::DrawVolumeMarker(bool restoreOld, bool saveNew, bool drawKnob, bool showValue) {
    FSkin.DrawVolumeMarker(restoreOld, saveNew, drawKnob, showValue);
}
void TfmMain::ShowMuteState() {
    FSkin.ShowMuteState();
}
void TfmMain::ShowIndicatorText(const QString& text) {
    FSkin.ShowIndicatorText(text);
}
void TfmMain::DrawStoreButton(bool pressed) {
    FSkin.DrawButton(sbStore, pressed);
}

// ---------------------------------------------------------------------------------------------
// Settings that apply at once

void TfmMain::SetShowTooltips(bool value) {
    if (value == FShowTooltips) return;
    FShowTooltips = value;
    if (!value) QToolTip::hideText();
    FStore.writeBool(SettingsStore::mainKey(), QStringLiteral("FShowTooltips"), value);
}

void TfmMain::SetGradientType(quint8 value) {
    if (FSkin.ApplyGradientType(value))
        ::WriteColorsValue(FStore, QStringLiteral("FGradientType"), value);
}

#define QUILL_COLOR_SETTER(Name)                                                  \
    void TfmMain::Set##Name(quint32 value) {                                      \
        if (FSkin.Apply##Name(value))                                             \
            ::WriteColorsValue(FStore, QStringLiteral("F" #Name), qint32(value)); \
    }
QUILL_COLOR_SETTER(BkgColor)
QUILL_COLOR_SETTER(PresetsColor)
QUILL_COLOR_SETTER(SliderColor)
QUILL_COLOR_SETTER(HighColor)
QUILL_COLOR_SETTER(MidColor)
QUILL_COLOR_SETTER(LowColor)
QUILL_COLOR_SETTER(IndicatorBkgColor)
QUILL_COLOR_SETTER(IndicatorFrgColor)
#undef QUILL_COLOR_SETTER

QIcon TfmMain::TrayIconImage(bool muted, int index) const {
    return muted ? FTray->MutedIcon(index) : FTray->OriginalIcon(index);
}

void TfmMain::AssignLaunch(const QString& path, const QString& name) {
    FSettings.FLaunchPath = path;
    FSettings.FLaunchName = name;
    FTray->SetLaunchName(name);
}

QString TfmMain::GetPresetName(int n) const {
    return n >= 1 && n <= TPresets::Count ? FPresets.PresetNames[n - 1] : QString();
}

void TfmMain::AssignPresetName(int n, const QString& name) {
    if (n >= 1 && n <= TPresets::Count) FPresets.PresetNames[n - 1] = name;
}

void TfmMain::SetOptionsMenuEnabled(bool enabled) {
    if (QAction* options = MenuAction(QStringLiteral("Options..."))) options->setEnabled(enabled);
}

void TfmMain::WriteColorsValue(const QString& name, int value) {
    ::WriteColorsValue(FStore, name, value);
}

void TfmMain::WriteMainBool(const QString& name, bool value) {
    FStore.writeBool(SettingsStore::mainKey(), name, value);
}

// ---------------------------------------------------------------------------------------------
// Menu commands

void TfmMain::LaunchApplication() {
    TLauncher().LaunchApplication(FSettings.FLaunchPath);
}

void TfmMain::MultimediaClick() {
    TLauncher().OpenControlPanel();
}

void TfmMain::OptionsClick() {
    TfmOptions::Execute(*this, this);
}

void TfmMain::AboutClick() {
    QAction* about = MenuAction(QStringLiteral("About..."));
    FTray->SetDialogOpen(true);
    if (about) about->setEnabled(false);
    TfmAbout::Execute(&FStore, this);
    if (about) about->setEnabled(true);
    FTray->SetDialogOpen(false);
}

QAction* TfmMain::MenuAction(const QString& caption) const {
    for (QAction* a : FTray->MainMenu()->actions())
        if (a->text() == caption) return a;
    return nullptr;
}

void TfmMain::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1)
        HelpViewer::ShowContents(this);
    else
        QWidget::keyPressEvent(event);
}
