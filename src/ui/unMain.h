#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "mixer/cmpMidiMixer.h"
#include "model/Presets.h"
#include "model/SoundModel.h"
#include "model/SoundView.h"
#include "settings/MainSettings.h"
#include "settings/SettingsStore.h"
#include "skin/TSkin.h"
#include "ui/HitTest.h"
#include "ui/OptionsHost.h"
#include "ui/TrayController.h"

// What the main window takes from the system at start-up. Tests replace parts of it; every
// member left empty means the real thing.
struct TfmMainEnvironment {
    QString SettingsPath;  // SettingsStore::defaultFilePath()
    std::function<std::unique_ptr<MixerDevice>()> CreateMixerDevice;  // the system's backend
    std::function<int()> PlaybackDeviceCount;                         // playbackDeviceCount()
    std::function<void(const QString& text)> ShowMessage;             // a message box
    // Runs the diagnostic dialog and returns the state of its "do not ask" check box.
    std::function<bool()> AskDiagnose;
};

// The main window: a frameless 80 x 134 skinned window. It owns the mixer component, the sound
// model, the skin and the settings, runs the start-up and the shutdown, and turns pointer input
// into the model's and the skin's operations. The algorithms live in those pieces.
class TfmMain : public QWidget, public OptionsHost, private TSoundView, private TTrayHost {
    Q_OBJECT
public:
    explicit TfmMain(TfmMainEnvironment environment = {}, QWidget* parent = nullptr);
    ~TfmMain() override;

    // False when start-up found no sound output: the program ends without showing the
    // window and without saving settings it never read.
    bool StartedUp() const { return FStartedUp; }

    // The back buffer; the window's pixels are copied from it only.
    const QImage& imBuffer() const { return FSkin.imBuffer(); }

    TMidiMixer& Mixer() { return FMixer; }
    TSoundModel& Model() { return FModel; }
    TPresets& Presets() { return FPresets; }
    TSkin& Skin() { return FSkin; }
    TTrayController& Tray() { return *FTray; }
    const MainSettings& StartSettings() const { return FSettings; }

    THitZone PressZone() const { return FPressZone; }
    THitZone HoverZone() const { return FHoverZone; }
    QString CurrentHint() const { return FHint; }

    // Stays on top of all windows or not; re-applies the shape and stores the choice.
    void SetAlwaysOnTop(bool value) override;

    // OptionsHost: the settings the options dialog transfers.
    QString GetSchemeName() const override { return FSettings.FSchemeName; }
    void AssignSchemeName(const QString& value) override { FSettings.FSchemeName = value; }
    quint8 GetGradientType() const override { return FSkin.Scheme().GradientType; }
    void SetGradientType(quint8 value) override;
    quint32 GetBkgColor() const override { return FSkin.Scheme().BkgColor; }
    void SetBkgColor(quint32 value) override;
    quint32 GetPresetsColor() const override { return FSkin.Scheme().PresetsColor; }
    void SetPresetsColor(quint32 value) override;
    quint32 GetSliderColor() const override { return FSkin.Scheme().SliderColor; }
    void SetSliderColor(quint32 value) override;
    quint32 GetHighColor() const override { return FSkin.Scheme().HighColor; }
    void SetHighColor(quint32 value) override;
    quint32 GetMidColor() const override { return FSkin.Scheme().MidColor; }
    void SetMidColor(quint32 value) override;
    quint32 GetLowColor() const override { return FSkin.Scheme().LowColor; }
    void SetLowColor(quint32 value) override;
    quint32 GetIndicatorBkgColor() const override { return FSkin.Scheme().IndicatorBkgColor; }
    void SetIndicatorBkgColor(quint32 value) override;
    quint32 GetIndicatorFrgColor() const override { return FSkin.Scheme().IndicatorFrgColor; }
    void SetIndicatorFrgColor(quint32 value) override;
    int GetTrayIconOriginal() const override { return FTray->TrayIconOriginal(); }
    void SetTrayIconOriginal(int value) override { FTray->SetTrayIconOriginal(value); }
    int GetTrayIconMuted() const override { return FTray->TrayIconMuted(); }
    void SetTrayIconMuted(int value) override { FTray->SetTrayIconMuted(value); }
    QIcon TrayIconImage(bool muted, int index) const override;
    bool GetIdleMinimize() const override { return FTray->IdleMinimize(); }
    void SetIdleMinimize(bool value) override { FTray->SetIdleMinimize(value); }
    int GetIdleTime() const override { return FTray->IdleTime(); }
    void SetIdleTime(int value) override { FTray->SetIdleTime(value); }
    bool GetAlwaysOnTop() const override { return FSettings.FAlwaysOnTop; }
    bool GetHideIfNotInUse() const override { return FSettings.FHideIfNotInUse; }
    void AssignHideIfNotInUse(bool value) override { FSettings.FHideIfNotInUse = value; }
    bool GetMinimizeInTray() const override { return FSettings.FMinimizeInTray; }
    void AssignMinimizeInTray(bool value) override { FSettings.FMinimizeInTray = value; }
    bool GetShowTooltips() const override { return FShowTooltips; }
    void SetShowTooltips(bool value) override;
    bool GetDoubleClickMute() const override { return FTray->DoubleClickMute(); }
    void SetDoubleClickMute(bool value) override { FTray->SetDoubleClickMute(value); }
    bool GetReverse() const override { return FModel.FReverse; }
    void AssignReverse(bool value) override { FModel.FReverse = value; }
    bool GetNormalizeBass() const override { return FModel.FNormalizeBass; }
    void AssignNormalizeBass(bool value) override { FModel.FNormalizeBass = value; }
    bool GetNormalizeTreble() const override { return FModel.FNormalizeTreble; }
    void AssignNormalizeTreble(bool value) override { FModel.FNormalizeTreble = value; }
    bool GetNormalizeBalance() const override { return FModel.FNormalizeBalance; }
    void AssignNormalizeBalance(bool value) override { FModel.FNormalizeBalance = value; }
    bool GetNormalizeVolume() const override { return FModel.FNormalizeVolume; }
    void AssignNormalizeVolume(bool value) override { FModel.FNormalizeVolume = value; }
    QString GetLaunchPath() const override { return FSettings.FLaunchPath; }
    QString GetLaunchName() const override { return FSettings.FLaunchName; }
    void AssignLaunch(const QString& path, const QString& name) override;
    QString GetPresetName(int n) const override;
    void AssignPresetName(int n, const QString& name) override;
    void SetDialogOpen(bool open) override { FTray->SetDialogOpen(open); }
    void SetOptionsMenuEnabled(bool enabled) override;
    SettingsStore& Settings() override { return FStore; }

    // TTrayHost: the menu's and the tray's actions.
    bool IsMuted() const override { return FModel.FMuted; }
    void ToggleMute() override;
    void LaunchApplication() override;
    void OptionsClick() override;
    void MultimediaClick() override;
    void AboutClick() override;
    void ExitClick() override { close(); }
    void WriteColorsValue(const QString& name, int value) override;
    void WriteMainBool(const QString& name, bool value) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Start-up, in its order.
    void FormCreate();
    void ReadSettings();
    void PrepareSkin();
    void OpenMixer();
    void PlaceWindow();
    void ShowDamageNotice();
    void FormDestroy();

    void ApplyWindowShape();
    void ApplyStayOnTop();
    void ShowMessage(const QString& text);

    // Pointer interaction.
    void PressZoneAction(THitZone zone, QPoint p);
    void DragZoneAction(QPoint p, Qt::KeyboardModifiers modifiers);
    void ReleaseZoneAction(QPoint p);
    void ApplicationHint(const QString& hint);
    void SetHint(const QString& hint);
    bool MixerUsable() const { return !FMixerClosed; }
    void ShowValueError(const std::exception& error);
    QAction* MenuAction(const QString& caption) const;

    // TSoundView: drawing forwarded to the skin.
    void DrawTrebleKnob(bool restoreOld, bool saveNew, bool drawKnob, bool showValue) override;
    void DrawBassKnob(bool restoreOld, bool saveNew, bool drawKnob, bool showValue) override;
    void DrawVolumeMarker(bool restoreOld, bool saveNew, bool drawKnob, bool showValue) override;
    void ShowMuteState() override;
    void ShowIndicatorText(const QString& text) override;
    void DrawStoreButton(bool pressed) override;
    void Repaint() override;

    TSkinState SkinState() const;
    void ShowTrayIcon(bool muted);
    void MixerControlChange();
    void RefreshAfterOwnWrite();

    TfmMainEnvironment FEnv;
    SettingsStore FStore;
    MainSettings FSettings;
    TMidiMixer FMixer;
    TSoundModel FModel;
    TPresets FPresets;
    TSkin FSkin;
    std::unique_ptr<TTrayController> FTray;

    bool FStartedUp = false;
    bool FSettingsLoaded = false;  // the exit save writes only what start-up has read
    bool FMixerClosed = false;     // the close query closed the mixer; nothing touches it after
    bool FShowTooltips = false;    // the application-wide tooltip switch
    bool FSystemMove = false;      // the window system is moving the window for the latest press
    bool FUserMoved = false;       // the user has moved the window at least once

    THitZone FPressZone = hzDrag;
    THitZone FHoverZone = hzDrag;
    THitZone FHintZone = hzDrag;
    QString FHint;
};
