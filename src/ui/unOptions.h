#pragma once

#include <QDialog>
#include <QRandomGenerator>
#include <array>

#include "ui/DialogPrompts.h"

class OptionsHost;
class QAbstractButton;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QToolButton;
class TColorPanel;

// The index of the dialog's eleven on/off settings.
enum TOptionSwitch {
    osIdleMinimize,
    osAlwaysOnTop,
    osHideIfNotInUse,
    osMinimizeInTray,
    osShowTooltips,
    osDoubleClickMute,
    osReverse,
    osNormalizeBass,
    osNormalizeTreble,
    osNormalizeBalance,
    osNormalizeVolume,
    osCount
};

// The options dialog: the colour scheme, the behaviour options, the tray double-click action
// and the preset names. One object lives for one opening; Execute() runs the whole opening
// (create, fill from the host, modal run, transfer on OK).
//
// The dialog keeps three values of its own in the main key: "ColorSchemePath" (the folder the
// scheme file dialogs start in), "OptionsPage" (the page shown first) and "AutoApply".
class TfmOptions : public QDialog {
    Q_OBJECT
public:
    // The three pages, in the order of the stored "OptionsPage" value.
    enum Page { pgScheme, pgOptions, pgPresetsNames };

    // Creating the dialog reads its stored values (FormCreate).
    explicit TfmOptions(OptionsHost& host, TDialogPrompts& prompts = TDialogPrompts::Desktop(),
                        QWidget* parent = nullptr);
    ~TfmOptions() override;

    // The main window's "Options..." command: open, fill, run modally, transfer on OK.
    static void Execute(OptionsHost& host, QWidget* parent = nullptr,
                        TDialogPrompts& prompts = TDialogPrompts::Desktop());

    // Fills the dialog with the host's current settings; passes nothing back.
    void Fill();
    // Hands every setting to the host (Apply, and OK after the dialog closed).
    void Transfer();
    // When "Auto-apply" is ticked, hands the scheme part to the host.
    void AutoApplyScheme();

    // The dialog's content, each backed by its control.
    QString SchemeName() const;
    void SetSchemeName(const QString& value);
    quint8 GradientType() const;  // 0 linear, 1 radial, 2 corner
    void SetGradientType(quint8 value);
    quint32 BkgColor() const;
    void SetBkgColor(quint32 value);
    quint32 HighColor() const;
    void SetHighColor(quint32 value);
    quint32 MidColor() const;
    void SetMidColor(quint32 value);
    quint32 LowColor() const;
    void SetLowColor(quint32 value);
    quint32 SliderColor() const;
    void SetSliderColor(quint32 value);
    quint32 IndicatorBkgColor() const;
    void SetIndicatorBkgColor(quint32 value);
    quint32 IndicatorFrgColor() const;
    void SetIndicatorFrgColor(quint32 value);
    quint32 CaptionColor() const;
    void SetCaptionColor(quint32 value);
    quint32 PresetsColor() const;
    void SetPresetsColor(quint32 value);
    int TrayIconOriginal() const;
    void SetTrayIconOriginal(int value);  // values outside 0..3 are ignored
    int TrayIconMuted() const;
    void SetTrayIconMuted(int value);
    int IdleTime() const;  // 1..30
    void SetIdleTime(int value);
    bool Switches(TOptionSwitch index) const;
    void SetSwitches(TOptionSwitch index, bool value);
    bool AutoApply() const;

    bool SchemePathChanged() const { return FSchemePathChanged; }
    bool PageChanged() const { return FPageChanged; }
    // The folder the scheme file dialogs start in, with its trailing separator.
    QString SchemeFolder() const { return FOpenFolder; }

    // The panel of the colour group with this tag (1..9), or null.
    TColorPanel* PanelByTag(int tag) const;

    // Controls, public so that tests and help lookups can reach them.
    QTabWidget* pcOptions;
    QRadioButton *rbRadial, *rbLinear, *rbCorner;
    QTableWidget *dgOriginal, *dgMuted;
    TColorPanel *pnBkg, *pnHigh, *pnMid, *pnLow, *pnSlider, *pnIndicatorBkg, *pnIndicatorFrg,
        *pnCaption, *pnPresets;
    QLineEdit* edSchemeName;
    QCheckBox* cbApply;
    QPushButton *btRandom, *btLoadScheme, *btSaveScheme, *btDefaultColors;
    QCheckBox *cbAlwaysOnTop, *cbShowTooltips, *cbMinimizeInTray, *cbHideIfNotInUse;
    QCheckBox *cbNormalizeVolume, *cbNormalizeBalance, *cbNormalizeBass, *cbNormalizeTreble;
    QCheckBox *cbReverse, *cbIdleMinimize;
    QCheckBox* cbAutostart;  // the desktop's login entry, not a setting of the file
    QSpinBox* seIdleTime;
    QRadioButton *rbMute, *rbLaunch;
    QLineEdit *edLaunchPath, *edLaunchName;
    QToolButton* sbLaunchBrowse;
    QPushButton* btDefaultsOptions;
    std::array<QLineEdit*, 4> edPresetName;
    QPushButton *btOk, *btCancel, *btApply, *btHelp;

public slots:
    void btApplyClick();
    void btHelpClick();
    void btDefaultColorsClick();
    void Button1Click();  // "Random"
    void btLoadSchemeClick();
    void btSaveSchemeClick();
    void sbLaunchBrowseClick();
    void btDefaultsOptionsClick();

protected:
    void done(int result) override;  // FormClose, however the dialog is closed
    void showEvent(QShowEvent* event) override;

private:
    QWidget* CreateSchemePage();
    QWidget* CreateOptionsPage();
    QWidget* CreatePresetsPage();
    void ReadStoredValues();
    void WriteStoredValues();
    void btBackgroundClick(int tag);
    void NoteSchemeFile(const QString& path, const QString& startFolder);
    void ShowContextHelp();
    quint32 RandomColor();

    OptionsHost& FHost;
    TDialogPrompts& FPrompts;
    QRandomGenerator FRandom;
    std::array<QAbstractButton*, osCount> FSwitchControls{};
    bool FSchemePathChanged = false;
    bool FPageChanged = false;
    bool FAutostartShown = false;  // the login entry's state as Fill showed it or Apply set it
    QString FOpenFolder;           // where the open-file dialog starts
    QString FSaveFolder;           // where the save-file dialog starts
    QString FChosenFolder;         // folder of the scheme file chosen last (empty: none yet)
    QString FOpenFileName;         // the name the open-file dialog held last
};
