#pragma once

#include <QDialog>
#include <QRandomGenerator>
#include <array>
#include <utility>
#include <vector>

#include "common/SchemeColors.h"
#include "ui/dialogs/DialogPrompts.h"

struct Options;
class OptionsHost;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QToolButton;
class ColorPanel;

// The options dialog: the colour scheme, the behaviour options, the tray double-click action
// and the preset names. One object lives for one opening; execute() runs the whole opening
// (create, fill from the host, modal run, transfer on OK).
//
// The dialog keeps three values of its own in the main key: "ColorSchemePath" (the folder the
// scheme file dialogs start in), "OptionsPage" (the page shown first) and "autoApply".
class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    // The three pages, in the order of the stored "OptionsPage" value.
    enum class Page { Scheme, Options, PresetsNames };

    // Creating the dialog reads its stored values (readStoredValues).
    explicit OptionsDialog(OptionsHost& host, DialogPrompts& prompts = DialogPrompts::desktop(),
                           QWidget* parent = nullptr);
    ~OptionsDialog() override;

    // The main window's "Options..." command: open, fill, run modally, transfer on OK.
    static void execute(OptionsHost& host, QWidget* parent = nullptr,
                        DialogPrompts& prompts = DialogPrompts::desktop());

    // Fills the dialog with the host's current settings; passes nothing back.
    void fill();
    // Hands every setting to the host (Apply, and OK after the dialog closed).
    void transfer();
    // When "Auto-apply" is ticked, hands the scheme part to the host.
    void autoApplyScheme();

    // The dialog's content, each backed by its controls.
    QString schemeName() const;
    void setSchemeName(const QString& value);
    // The gradient type and the eight colours of the panels.
    SchemeColors schemeColors() const;
    void setSchemeColors(const SchemeColors& value);
    quint8 gradientType() const;  // 0 linear, 1 radial, 2 corner
    void setGradientType(quint8 value);
    int trayIconOriginal() const;
    void setTrayIconOriginal(int value);  // values outside the grid are ignored
    int trayIconMuted() const;
    void setTrayIconMuted(int value);
    int idleTime() const;  // 1..30
    void setIdleTime(int value);
    bool autoApply() const;

    bool schemePathChanged() const { return m_schemePathChanged; }
    bool pageChanged() const { return m_pageChanged; }
    // The folder the scheme file dialogs start in, with its trailing separator.
    QString schemeFolder() const { return m_openFolder; }

    // The panel of the colour group with this tag (1..9), or null.
    ColorPanel* panelByTag(int tag) const;

    // Controls, public so that tests and help lookups can reach them.
    QTabWidget* optionsTabs;
    QRadioButton *radialRadio, *linearRadio, *cornerRadio;
    QTableWidget *originalGrid, *mutedGrid;
    ColorPanel *bkgPanel, *highPanel, *midPanel, *lowPanel, *sliderPanel, *indicatorBkgPanel,
        *indicatorFrgPanel, *captionPanel, *presetsPanel;
    QLineEdit* schemeNameEdit;
    QCheckBox* applyCheck;
    QPushButton *randomButton, *loadSchemeButton, *saveSchemeButton, *defaultColorsButton;
    QCheckBox *alwaysOnTopCheck, *showTooltipsCheck, *minimizeInTrayCheck, *hideIfNotInUseCheck;
    QCheckBox *normalizeVolumeCheck, *normalizeBalanceCheck, *normalizeBassCheck,
        *normalizeTrebleCheck;
    QCheckBox *reverseCheck, *idleMinimizeCheck;
    QCheckBox* autostartCheck;     // the desktop's login entry, not a setting of the file
    QCheckBox* softwareToneCheck;  // treble and bass through the software tone filter
    QCheckBox* loudnessCheck;      // loudness follows the volume, through that filter
    QSpinBox* loudnessReferenceSpin;
    QLabel* loudnessUnavailableLabel;  // where the sound system has no tone filter (ALSA)
    QCheckBox *volumeKeysCheck, *middleClickMuteCheck, *trayWheelCheck, *volumeNotificationCheck;
    QCheckBox* microphoneMarkCheck;
    QCheckBox *toneForEachOutputCheck, *followNewOutputCheck;  // the outputs' options
    QLabel* volumeKeysHeldLabel;  // beside the volume keys: another program holds them for now
    QSpinBox* idleTimeSpin;
    QRadioButton *muteRadio, *launchRadio;
    QLineEdit *launchPathEdit, *launchNameEdit;
    QLabel* launchHintLabel;  // "(opens ...)" beside "SNDVOL32.EXE"
    QToolButton* launchBrowseButton;
    QPushButton* defaultsOptionsButton;
    std::array<QLineEdit*, 4> presetNameEdit;
    QPushButton *okButton, *cancelButton, *applyButton, *helpButton;

public slots:
    void onApplyClicked();
    void onHelpClicked();
    void onDefaultColorsClicked();
    void onRandomClicked();
    void onLoadSchemeClicked();
    void onSaveSchemeClicked();
    void onLaunchBrowseClicked();
    void onDefaultsOptionsClicked();

protected:
    void done(int result) override;  // however the dialog is closed
    void showEvent(QShowEvent* event) override;

private:
    // The pages (OptionsPages.cpp).
    QWidget* createSchemePage();
    QWidget* createOptionsPage();
    QWidget* createPresetsPage();
    // The check boxes of the options page, each with the switch of `options` it shows
    // (OptionsPages.cpp, beside the boxes).
    std::vector<std::pair<QCheckBox*, bool*>> checkBoxes(Options& options) const;
    // The controls' values into the host's options: the scheme part, and the rest.
    void takeScheme(Options& options) const;
    void takeBehaviour(Options& options) const;
    void readStoredValues();
    void writeStoredValues();
    void onBackgroundClicked(int tag);
    void noteSchemeFile(const QString& path, const QString& startFolder);
    void showContextHelp();
    quint32 randomColor();
    // The eight colours of a scheme, leaving the gradient type as it is.
    void setColorsOnly(const SchemeColors& value);

    OptionsHost& m_host;
    DialogPrompts& m_prompts;
    QRandomGenerator m_random;
    // The panels of the scheme's eight colours, each with the colour it edits.
    std::vector<std::pair<ColorPanel*, quint32 SchemeColors::*>> m_schemePanels;
    bool m_schemePathChanged = false;
    bool m_pageChanged = false;
    bool m_autostartShown = false;  // the login entry's state as fill() showed it or Apply set it
    QString m_openFolder;           // where the open-file dialog starts
    QString m_saveFolder;           // where the save-file dialog starts
    QString m_chosenFolder;         // folder of the scheme file chosen last (empty: none yet)
    QString m_openFileName;         // the name the open-file dialog held last
};
