/*
 * Runs the options window from opening to close and moves settings between its controls and the
 * host. The static entry point builds the dialog, fills it from the host's values, runs it modally
 * and, when accepted, transfers the controls back; Apply does the same transfer while the window
 * stays open. Scheme changes made by button or colour pick can also reach the host at once through
 * auto-apply. Separately, the last page, the scheme folder and the auto-apply flag are read in the
 * constructor and written when the dialog finishes, whatever its result.
 */
#include "ui/dialogs/OptionsDialog.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "common/TrayIcons.h"
#include "settings/Options.h"
#include "settings/SchemeFile.h"
#include "settings/SettingsNames.h"
#include "settings/SettingsStore.h"
#include "ui/desktop/Autostart.h"
#include "ui/dialogs/ColorPanel.h"
#include "ui/dialogs/HelpViewer.h"
#include "ui/dialogs/OptionsHost.h"

namespace {

// Packs with red in the low byte, the order the panels and the settings use: rgb(0x12, 0x34, 0x56)
// gives 0x563412. Each part must be 0 to 255, or it spills into the next byte.
constexpr quint32 rgb(quint32 r, quint32 g, quint32 b) {
    return r | g << 8 | b << 16;
}

const char* const launchBrowseFolder = "/usr/bin/";
// The macro only marks the text for translation; tr() translates it when a file dialog is opened.
// The context has to stay the class name, or that lookup finds nothing.
const char* const schemeFilter =
    QT_TRANSLATE_NOOP("OptionsDialog", "Quillotrope color schemes (*.qcs *.QCS)");
const char* const schemeSaveFilter =
    QT_TRANSLATE_NOOP("OptionsDialog", "Quillotrope color scheme (*.qcs)");
const char* const schemeSuffix = "qcs";

// Where the scheme file dialogs start until the user has chosen a folder: one in the user's
// data folder, made on the first save (the program's own folder is a system or build folder).
QString defaultSchemeFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Quillotrope/schemes/");
}

// The trailing slash makes the result comparable with defaultSchemeFolder(), which ends in one
// too: "/home/u/a.qcs" gives "/home/u/".
QString folderOf(const QString& path) {
    return QFileInfo(path).absolutePath() + QLatin1Char('/');
}

// Selects or clears a radio button without its group's exclusivity getting in the way.
void setRadio(QRadioButton* button, bool checked) {
    // Qt refuses to uncheck the checked button of an auto-exclusive group, so exclusivity is
    // lifted for the change and then put back as it was.
    const bool exclusive = button->autoExclusive();
    button->setAutoExclusive(false);
    button->setChecked(checked);
    button->setAutoExclusive(exclusive);
}

void setGridColumn(QTableWidget* grid, int column) {
    // With the grid's signals blocked, setting the column from code does not run handlers meant
    // for the user's own choice. The viewport is then repainted explicitly.
    const QSignalBlocker block(grid);
    grid->setCurrentCell(0, column);
    grid->viewport()->update();
}

}  // namespace

// The pages have to be created before readStoredValues(), which sets the auto-apply box and the
// current tab. The random generator is seeded from the clock, so each opening normally gives other
// random schemes.
OptionsDialog::OptionsDialog(OptionsHost& host, DialogPrompts& prompts, QWidget* parent)
    : QDialog(parent),
      m_host(host),
      m_prompts(prompts),
      m_random(quint32(QDateTime::currentMSecsSinceEpoch())) {
    setWindowTitle(tr("Options"));
    // Modal to the main window only: the tray and the help stay usable.
    setWindowModality(Qt::WindowModal);

    // The tab order has to match the Page values, because the tab index itself is stored and
    // compared with them on the next opening.
    optionsTabs = new QTabWidget(this);
    //: page of the colour scheme and tray icons
    optionsTabs->addTab(createSchemePage(), tr("Scheme"));
    //: page of the behaviour options
    optionsTabs->addTab(createOptionsPage(), tr("Options"));
    optionsTabs->addTab(createPresetsPage(), tr("Presets names"));

    okButton = new QPushButton(tr("OK"), this);
    okButton->setDefault(true);
    cancelButton = new QPushButton(tr("Cancel"), this);
    applyButton = new QPushButton(tr("Apply"), this);
    helpButton = new QPushButton(tr("&Help"), this);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(applyButton, &QPushButton::clicked, this, &OptionsDialog::onApplyClicked);
    connect(helpButton, &QPushButton::clicked, this, &OptionsDialog::onHelpClicked);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {okButton, cancelButton, applyButton, helpButton}) {
        // An auto-default button takes over as the dialog's default while it has the focus.
        // Turning that off keeps OK the default.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    okButton->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(optionsTabs);
    layout->addLayout(buttons);

    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, &OptionsDialog::showContextHelp);

    // The stored values, then the page they name.
    readStoredValues();
    // Connected only after the stored page was restored; otherwise that restore would count as a
    // page change by the user.
    connect(optionsTabs, &QTabWidget::currentChanged, this, [this] { m_pageChanged = true; });

    // Activating the layout first makes the size hint current. The window is at least 448 by 329
    // and grows where fonts or translations need more, then stays fixed.
    layout->activate();
    setFixedSize(sizeHint().expandedTo(QSize(448, 329)));
}

OptionsDialog::~OptionsDialog() = default;

// ---- stored values of the dialog ------------------------------------------------------------

void OptionsDialog::readStoredValues() {
    SettingsStore& store = m_host.settings();
    const QString key = SettingsStore::mainKey();
    store.ensureKey(key);
    // One block that ends at the first failure; a failure gives the defaults for all three.
    const std::optional<QString> folder = store.readString(key, SettingsName::ColorSchemePath);
    // Each read is tried only when the one before it succeeded, so a value in autoApply means that
    // all three were read.
    const std::optional<qint32> page =
        folder ? store.readInteger(key, SettingsName::OptionsPage) : std::nullopt;
    const std::optional<bool> autoApply =
        page ? store.readBool(key, SettingsName::AutoApply) : std::nullopt;
    if (autoApply) {
        // A folder stored empty starts in the default folder too, as a missing one would.
        m_openFolder = folder->isEmpty() ? defaultSchemeFolder() : *folder;
        applyCheck->setChecked(*autoApply);
        // A stored page outside the known range opens the scheme page instead of being passed on
        // as an invalid tab index.
        optionsTabs->setCurrentIndex(*page >= int(Page::Scheme) && *page <= int(Page::PresetsNames)
                                         ? *page
                                         : int(Page::Scheme));
    } else {
        m_openFolder = defaultSchemeFolder();
        applyCheck->setChecked(true);
        optionsTabs->setCurrentIndex(int(Page::Scheme));
    }
    // Load and Save start in the same folder, and each later compares the chosen folder with its
    // own start.
    m_saveFolder = m_openFolder;
}

void OptionsDialog::writeStoredValues() {
    if (!m_schemePathChanged && !m_pageChanged) return;
    SettingsStore& store = m_host.settings();
    const QString key = SettingsStore::mainKey();
    // When no scheme file was chosen in this opening, the folder the dialogs started in is kept
    // rather than wiped, so that only switching pages does not forget it.
    const QString folder = m_chosenFolder.isEmpty() ? m_openFolder : m_chosenFolder;
    // The chain stops at the first failing step, so nothing is written when the key cannot be had,
    // and the page is stored only after the folder was.
    store.ensureKey(key) && store.writeBool(key, SettingsName::AutoApply, autoApply()) &&
        store.writeString(key, SettingsName::ColorSchemePath, folder) &&
        store.writeInteger(key, SettingsName::OptionsPage, optionsTabs->currentIndex());
}

// Subtracting the dialog's own centre turns the screen's centre into a top-left position: on a
// 1920 by 1080 screen at the origin, a client area of 448 by 329 goes to (736, 375).
void OptionsDialog::showEvent(QShowEvent* event) {
    // Centred on the screen, not over the small main window.
    if (QScreen* s = screen()) move(s->geometry().center() - rect().center());
    QDialog::showEvent(event);
}

// Accepting and rejecting both end here in QDialog, so the folder and page are kept even after
// Cancel, unlike the options themselves.
void OptionsDialog::done(int result) {
    writeStoredValues();
    QDialog::done(result);
}

// ---- the opening, filling and transfer -------------------------------------------------------

void OptionsDialog::execute(OptionsHost& host, QWidget* parent, DialogPrompts& prompts) {
    host.setDialogOpen(true);
    {
        // The inner block destroys the dialog before the dialog-open flag is cleared, yet keeps it
        // alive after exec() so that transfer() can still read its controls.
        OptionsDialog dialog(host, prompts, parent);
        dialog.fill();
        host.setOptionsMenuEnabled(false);
        const int result = dialog.exec();
        host.setOptionsMenuEnabled(true);
        if (result == QDialog::Accepted) dialog.transfer();
    }
    host.setDialogOpen(false);
}

void OptionsDialog::fill() {
    Options o = m_host.options();
    setSchemeName(o.schemeName);
    setSchemeColors(o.colors);
    setTrayIconOriginal(o.trayIconOriginal);
    setTrayIconMuted(o.trayIconMuted);
    setIdleTime(o.idleTime);
    launchPathEdit->setText(o.launchPath);
    launchNameEdit->setText(o.launchName);
    // After the edits: a true double-click mute then selects "Mute" instead of the launch;
    // false only deselects "Mute".
    if (o.doubleClickMute)
        muteRadio->setChecked(true);
    else
        setRadio(muteRadio, false);
    // checkBoxes() pairs each box with a pointer into the given Options, so one table serves both
    // directions: read through here, written through in takeBehaviour().
    for (const auto& [check, value] : checkBoxes(o)) check->setChecked(*value);
    loudnessReferenceSpin->setValue(o.loudnessReference);
    volumeKeysHeldLabel->setVisible(m_host.volumeKeysHeldElsewhere());
    const std::array<QString, 4>& names = m_host.presetNames();
    for (int n = 1; n <= 4; ++n) presetNameEdit[n - 1]->setText(names[n - 1]);
    // Remembered as the state last shown; transfer() compares the box with it to see whether the
    // login entry needs changing.
    m_autostartShown = Autostart().isEnabled();
    autostartCheck->setChecked(m_autostartShown);
}

void OptionsDialog::takeScheme(Options& o) const {
    o.schemeName = schemeName();
    o.colors = schemeColors();
    o.trayIconOriginal = trayIconOriginal();
    o.trayIconMuted = trayIconMuted();
}

void OptionsDialog::takeBehaviour(Options& o) const {
    o.idleTime = idleTime();
    o.doubleClickMute = muteRadio->isChecked();
    o.launchPath = launchPathEdit->text();
    o.launchName = launchNameEdit->text();
    for (const auto& [check, value] : checkBoxes(o)) *value = check->isChecked();
    o.loudnessReference = loudnessReferenceSpin->value();
}

// Passes on the scheme part alone; edits on the other pages wait for Apply or OK. The dialog does
// not take an applied scheme back on Cancel.
void OptionsDialog::autoApplyScheme() {
    if (autoApply()) m_host.editOptions([this](Options& o) { takeScheme(o); });
}

void OptionsDialog::transfer() {
    // A reference, not a copy: the assignment inside the edit changes the host's names, and the
    // loop further down stores those same strings.
    std::array<QString, 4>& names = m_host.presetNames();
    m_host.editOptions([&](Options& o) {
        takeScheme(o);
        takeBehaviour(o);
        for (int n = 1; n <= 4; ++n) names[n - 1] = presetNameEdit[n - 1]->text();
    });

    // The window only shows the launch command and the preset names; they are stored here.
    SettingsStore& store = m_host.settings();
    const QString key = SettingsStore::mainKey();
    store.ensureKey(key) &&
        store.writeString(key, SettingsName::LaunchPath, launchPathEdit->text()) &&
        store.writeString(key, SettingsName::LaunchName, launchNameEdit->text());
    // Each preset has its own key, so a failure for one does not keep the others from being
    // stored.
    for (int n = 1; n <= 4; ++n) {
        const QString presetKey = SettingsStore::presetKey(n);
        if (store.ensureKey(presetKey))
            store.writeString(presetKey, SettingsName::PresetName, names[n - 1]);
    }

    // Only a change of the box touches the login entry, so that one the user edited is kept.
    if (autostartCheck->isChecked() != m_autostartShown) {
        QString error;
        // On success the remembered state follows the box, so a second Apply leaves the entry
        // alone. On failure it stays, and the next Apply tries again.
        if (Autostart().setEnabled(autostartCheck->isChecked(), &error))
            m_autostartShown = autostartCheck->isChecked();
        else
            m_prompts.warning(this, error);
    }
}

// ---- properties ------------------------------------------------------------------------------

QString OptionsDialog::schemeName() const {
    return schemeNameEdit->text();
}
void OptionsDialog::setSchemeName(const QString& value) {
    schemeNameEdit->setText(value);
}

// 0 is linear, 2 is corner and 1 is radial, which is also the answer when no button is checked.
// The setter takes unknown values as radial, so a 7 reads back as 1.
quint8 OptionsDialog::gradientType() const {
    if (cornerRadio->isChecked()) return 2;
    if (linearRadio->isChecked()) return 0;
    return 1;
}

void OptionsDialog::setGradientType(quint8 value) {
    (value == 0 ? linearRadio : value == 2 ? cornerRadio : radialRadio)->setChecked(true);
}

SchemeColors OptionsDialog::schemeColors() const {
    SchemeColors c;
    c.gradientType = gradientType();
    // The table pairs each panel with a pointer to a SchemeColors member, so reading here and
    // writing in setColorsOnly() cannot disagree on which panel holds which colour.
    for (const auto& [panel, color] : m_schemePanels) c.*color = panel->color();
    return c;
}

void OptionsDialog::setSchemeColors(const SchemeColors& value) {
    setGradientType(value.gradientType);
    setColorsOnly(value);
}

void OptionsDialog::setColorsOnly(const SchemeColors& value) {
    for (const auto& [panel, color] : m_schemePanels) panel->setColor(value.*color);
}

int OptionsDialog::trayIconOriginal() const {
    return originalGrid->currentColumn();
}
void OptionsDialog::setTrayIconOriginal(int value) {
    // An index outside the icon list is ignored and the earlier selection stays, so a bad value
    // from a file or the settings selects nothing wrong.
    if (value >= 0 && value < TrayIcons::count) setGridColumn(originalGrid, value);
}
int OptionsDialog::trayIconMuted() const {
    return mutedGrid->currentColumn();
}
void OptionsDialog::setTrayIconMuted(int value) {
    if (value >= 0 && value < TrayIcons::count) setGridColumn(mutedGrid, value);
}

int OptionsDialog::idleTime() const {
    // The typed text counts even before the spin box has taken it; outside 1..30 (say a "0"
    // still being typed) it is clamped, since a zero delay would hide the window at once.
    bool ok = false;
    const int typed = idleTimeSpin->cleanText().toInt(&ok);
    // Text that is no number, such as an empty field, counts as 1. A typed "45" parses and is
    // clamped to 30.
    if (!ok) return 1;
    return std::clamp(typed, 1, 30);
}
void OptionsDialog::setIdleTime(int value) {
    idleTimeSpin->setValue(std::clamp(value, 1, 30));
}

bool OptionsDialog::autoApply() const {
    return applyCheck->isChecked();
}

// Gives null for a tag that no panel carries; callers have to check.
ColorPanel* OptionsDialog::panelByTag(int tag) const {
    for (ColorPanel* p : {bkgPanel, highPanel, midPanel, lowPanel, sliderPanel, indicatorBkgPanel,
                          indicatorFrgPanel, captionPanel, presetsPanel})
        if (p->tag() == tag) return p;
    return nullptr;
}

// ---- user actions ----------------------------------------------------------------------------

void OptionsDialog::onApplyClicked() {
    transfer();
}

void OptionsDialog::onHelpClicked() {
    HelpViewer::showTopic(HelpContext::Contents, this);
}

void OptionsDialog::showContextHelp() {
    QWidget* focus = focusWidget();
    // Without a focused control the search starts at the current page. A context of 0 means that
    // no widget up the parent chain has a topic, and the contents topic is shown.
    const int context = HelpViewer::helpContextOf(focus ? focus : optionsTabs->currentWidget());
    HelpViewer::showTopic(context ? context : HelpContext::Contents, this);
}

void OptionsDialog::onBackgroundClicked(int tag) {
    ColorPanel* panel = panelByTag(tag);
    if (!panel) return;
    const std::optional<quint32> chosen = m_prompts.pickColor(this, panel->color());
    if (!chosen) return;
    panel->setColor(*chosen);
    autoApplyScheme();
}

void OptionsDialog::onDefaultColorsClicked() {
    const ColorScheme standard;
    setSchemeName(standard.name);
    setSchemeColors(standard.colors);
    setTrayIconOriginal(standard.trayIconOriginal);
    setTrayIconMuted(standard.trayIconMuted);
    autoApplyScheme();
}

// bounded(256) yields 0 to 255, so each part fits its byte in rgb(). Separate statements fix the
// order in which the generator is drawn from.
quint32 OptionsDialog::randomColor() {
    const quint32 blue = m_random.bounded(256);
    const quint32 green = m_random.bounded(256);
    const quint32 red = m_random.bounded(256);
    return rgb(red, green, blue);
}

void OptionsDialog::onRandomClicked() {
    setSchemeName(QStringLiteral("Random"));
    for (ColorPanel* p : {bkgPanel, highPanel, lowPanel, sliderPanel, midPanel, indicatorBkgPanel,
                          indicatorFrgPanel, captionPanel, presetsPanel})
        p->setColor(randomColor());
    // One draw from 0 to 3 serves both grids, so the original and muted icons share an index.
    const int icon = int(m_random.bounded(4));
    setTrayIconOriginal(icon);
    setTrayIconMuted(icon);
    setGradientType(quint8(m_random.bounded(3)));
    autoApplyScheme();
}

// Only the latest choice counts: going back to the start folder clears the flag again. Nothing is
// stored until writeStoredValues() runs at close.
void OptionsDialog::noteSchemeFile(const QString& path, const QString& startFolder) {
    m_chosenFolder = folderOf(path);
    m_schemePathChanged = m_chosenFolder != startFolder;
}

void OptionsDialog::onLoadSchemeClicked() {
    // This name is shared with the launch browse dialog, which offers it as its file name;
    // clearing it first means a cancelled Load leaves none to offer.
    m_openFileName.clear();
    const FileRequest request{tr("Open Quillotrope color scheme file"), tr(schemeFilter),
                              m_openFolder, QString(), QString()};
    const std::optional<QString> path = m_prompts.openFile(this, request);
    if (!path) return;
    m_openFileName = *path;
    // Noted before the file is read, so the folder is remembered even when the file turns out to
    // be unreadable. In that case the controls keep their values.
    noteSchemeFile(*path, m_openFolder);

    const SchemeReadResult read = readSchemeFile(*path);
    if (!read.scheme) {
        m_prompts.warning(this, read.error);
        return;
    }
    const ColorScheme& s = *read.scheme;
    setSchemeName(s.name);
    captionPanel->setColor(s.captionColor);
    // The short layout holds no gradient type and no tray icons: those stay as they are.
    if (read.shortLayout) {
        setColorsOnly(s.colors);
    } else {
        setSchemeColors(s.colors);
        setTrayIconOriginal(s.trayIconOriginal);
        setTrayIconMuted(s.trayIconMuted);
    }
    autoApplyScheme();
}

void OptionsDialog::onSaveSchemeClicked() {
    // Made before the dialog opens, so that it has an existing folder to start in. A folder the
    // user chose is not created here.
    if (m_saveFolder == defaultSchemeFolder()) QDir().mkpath(m_saveFolder);
    const FileRequest request{tr("Save Quillotrope color scheme file"), tr(schemeSaveFilter),
                              m_saveFolder, QString(), QString::fromLatin1(schemeSuffix)};
    std::optional<QString> path = m_prompts.saveFile(this, request);
    if (!path) return;
    // Adds the suffix if the prompt returned a name without one: "blue" becomes "blue.qcs", while
    // "night.v2" already has a suffix and stays.
    if (QFileInfo(*path).suffix().isEmpty()) *path += QLatin1Char('.') + schemeSuffix;
    noteSchemeFile(*path, m_saveFolder);

    ColorScheme s;
    s.name = schemeName();
    s.colors = schemeColors();
    s.captionColor = captionPanel->color();
    s.trayIconOriginal = trayIconOriginal();
    s.trayIconMuted = trayIconMuted();
    const QString error = writeSchemeFile(*path, s);
    if (!error.isEmpty()) m_prompts.warning(this, error);
}

void OptionsDialog::onLaunchBrowseClicked() {
    // The open-file dialog also serves Load; its starting folder there is kept as it was.
    const FileRequest request{tr("Select the application file"), tr("All files (*)"),
                              QString::fromLatin1(launchBrowseFolder), m_openFileName, QString()};
    const std::optional<QString> path = m_prompts.openFile(this, request);
    if (!path) return;
    // Kept so that the next browse offers this file again, until a Load clears or replaces it.
    m_openFileName = *path;
    launchPathEdit->setText(QDir::toNativeSeparators(*path));
    launchNameEdit->setText(QFileInfo(*path).fileName());
}

void OptionsDialog::onDefaultsOptionsClicked() {
    const Options standard;
    launchPathEdit->setText(standard.launchPath);
    launchNameEdit->setText(standard.launchName);
}
