#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "mixer/MixerComponent.h"
#include "mixer/SoundSystem.h"
#include "model/Presets.h"
#include "model/SoundModel.h"
#include "model/SoundView.h"
#include "settings/MainSettings.h"
#include "settings/SettingsStore.h"
#include "skin/Skin.h"
#include "ui/dialogs/OptionsHost.h"
#include "ui/tray/MicrophoneNotification.h"
#include "ui/tray/TrayController.h"
#include "ui/tray/TrayHost.h"
#include "ui/tray/VolumeNotification.h"
#include "ui/window/ControlInput.h"
#include "ui/window/HitZones.h"
#include "ui/window/HoverHint.h"
#include "ui/window/PointerDispatch.h"
#include "ui/window/ToneForEachOutput.h"
#include "ui/window/WindowAccessible.h"
#include "ui/window/WindowPlacement.h"

class MicrophoneControl;
class OutputChooser;
class ApplicationVolumes;

// What the main window takes from the system at start-up. Tests replace parts of it; every
// member left empty means the real thing.
struct MainWindowEnvironment {
    QString settingsPath;  // SettingsStore::defaultFilePath()
    // The sound system of the run, asked for once at start-up (a scripted one in tests).
    std::function<std::unique_ptr<SoundSystem>()> chooseSoundSystem;  // chooseSoundSystem()
    // A message box; `details` is its detailed text (empty: none).
    std::function<void(const QString& text, const QString& details)> showMessage;
    // Runs the diagnostic dialog (for the other copy's tone, or the card's lack) and returns
    // the state of its "do not ask" check box.
    std::function<bool(bool toneInAnotherCopy)> askDiagnose;
};

// The main window: a frameless 80 x 134 skinned window. It owns the mixer component, the sound
// model, the skin and the settings, runs the steps of start-up and shutdown in their order
// (StartUp.h), and connects the pieces: the pointer goes to PointerDispatch, the wheel and the
// keys to ControlInput, the hover texts to HoverHint, the window's place to WindowPlacement,
// the Output submenu to OutputChooser; the options dialog edits its options (Options.h) in
// place and it applies what changed. The algorithms live in those pieces.
class MainWindow : public QWidget,
                   public OptionsHost,
                   public WindowControlsHost,
                   private SoundView,
                   private TrayHost {
    Q_OBJECT
public:
    explicit MainWindow(MainWindowEnvironment environment = {}, QWidget* parent = nullptr);
    ~MainWindow() override;

    // False when start-up found no sound output: the program ends without showing the
    // window and without saving settings it never read.
    bool startedUp() const { return m_startedUp; }
    // Another start of the program asked for this window: out of the tray and to the front.
    void bringToFront() { m_tray->visibility().restoreFromTray(); }
    // The display went away and the program is on its way out, with no event loop and nothing
    // to show on: closes the mixer (the default output given back) and saves, as "Exit" would,
    // without a single call to the display; a failed save is said on standard error.
    void endWithoutDisplay();

    // The back buffer; the window's pixels are copied from it only.
    const QImage& bufferImage() const { return m_skin.bufferImage(); }
    const QString& indicatorText() const { return m_skin.indicatorText(); }

    SoundModel& model() { return m_model; }
    Presets& presets() { return m_presets; }
    TrayController& tray() { return *m_tray; }

    // WindowControlsHost: the controls as a screen reader and the keyboard focus reach them.
    WindowControlsState controlsState() const override;
    void setControlValue(WindowControl control, int value) override;
    void pressControl(WindowControl control) override;
    std::optional<WindowControl> focusedControl() const override { return m_focus; }

    HitZone pressZone() const { return m_pointer.pressZone(); }
    QString currentHint() const { return m_hover.text(); }

    // OptionsHost: the options the dialog edits in place, and taking what changed.
    Options& options() override { return m_settings; }
    void applyOptions(const Options& before) override;
    std::array<QString, 4>& presetNames() override { return m_presets.presetNames; }
    bool volumeKeysHeldElsewhere() const override { return m_input.volumeKeysHeldElsewhere(); }
    bool loudnessAvailable() const override { return tone() != nullptr; }
    QIcon trayIconImage(bool muted, int index) const override;
    void setDialogOpen(bool open) override { m_tray->visibility().setDialogOpen(open); }
    void setOptionsMenuEnabled(bool enabled) override;
    SettingsStore& settings() override { return m_store; }

    // TrayHost: the menu's and the tray's actions.
    bool isMuted() const override { return m_model.muted; }
    void toggleMute() override;
    bool isLoudnessOn() const override { return m_settings.loudness; }
    void toggleLoudness() override;
    void launchApplication() override;
    void optionsClick() override;
    void multimediaClick() override;
    void aboutClick() override;
    void exitClick() override;
    void writeColorsValue(const QString& name, int value) override;
    void writeMainBool(const QString& name, bool value) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool event(QEvent* event) override;
    // Tab and Shift+Tab move between the controls inside the window.
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Start-up, in its order.
    void startUp();
    void readSettings();
    void prepareSkin();
    void openMixer();
    void showDamageNotice();
    void closeMixer();
    void saveOnExit();

    void applyWindowShape();
    void applyStayOnTop();
    // The stay-on-top option changed: the native window is re-created in its place and shape.
    void changeStayOnTop();
    void showMessage(const QString& text, const QString& details = {});

    // Pointer interaction.
    PointerActions pointerActions();
    // Runs a write of the controls: a failure is shown, then the window repaints.
    void writeAndRepaint(const std::function<void()>& write);
    bool mixerUsable() const { return !m_mixerClosed; }
    void showValueError(const std::exception& error);

    // SoundView: drawing forwarded to the skin.
    void drawTrebleKnob(bool restoreOld, bool saveNew, bool drawKnob, bool showValue) override;
    void drawBassKnob(bool restoreOld, bool saveNew, bool drawKnob, bool showValue) override;
    void drawVolumeMarker(bool restoreOld, bool saveNew, bool drawKnob, bool showValue) override;
    void showMuteState() override;
    void showIndicatorText(const QString& text) override;
    void drawStoreButton(bool pressed) override;
    void repaint() override;

    // The device of an output chosen from the tray menu, where the sound system hands one out.
    void openOutputDevice(std::unique_ptr<MixerDevice> device);
    // The sound system's tone control; null where there is none.
    ToneControl* tone() const { return m_sound ? m_sound->tone() : nullptr; }
    void updateTrayToolTip();
    // The tray menu's item and the tooltip after loudness was switched or the system chosen.
    void showLoudnessState();
    // The tone gains into the settings for the exit save: the output's own, or the one tone.
    void takeToneGains();

    void showTrayIcon(bool muted);
    void popupMenuAtWindow();
    void updateFocusMark(std::optional<WindowControl> control);
    void mixerControlChange();
    void refreshAfterOwnWrite();
    // A change the program made itself: with the window out of sight it can only have come
    // from the tray or the volume keys, and the notification tells it.
    void noticeOwnChange();

    MainWindowEnvironment m_env;
    SettingsStore m_store;
    MainSettings m_settings;
    MixerComponent m_mixer;
    std::unique_ptr<SoundSystem> m_sound;  // chosen at start-up (step 6)
    SoundModel m_model;
    Presets m_presets;
    Skin m_skin;
    std::unique_ptr<TrayController> m_tray;
    PointerDispatch m_pointer;
    ControlInput m_input;
    std::unique_ptr<OutputChooser> m_outputs;
    std::unique_ptr<ApplicationVolumes> m_applications;
    ToneForEachOutput m_outputTone;
    WindowPlacement m_placement;
    HoverHint m_hover;
    VolumeNotification m_notification;
    MicrophoneNotification m_microphoneNotification;
    std::unique_ptr<MicrophoneControl> m_microphone;
    ControlsAnnouncer m_announcer;
    // The control the keyboard focus is on, once Tab moved it.
    std::optional<WindowControl> m_focus;

    bool m_startedUp = false;
    bool m_settingsLoaded = false;  // the exit save writes only what start-up has read
    bool m_mixerClosed = false;     // the close query closed the mixer; nothing touches it after
    bool m_displayGone = false;     // messages go to standard error
    bool m_systemMove = false;      // the window system is moving the window for the latest press
};
