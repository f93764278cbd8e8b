/*
 * Builds the modal options dialog in code and moves settings between its widgets and the host. A
 * run goes through execute(): the constructor creates the pages and restores the dialog's own
 * folder, page and auto-apply flag, fill() copies the host's options into the widgets, and
 * transfer() sends them back after OK or Apply. While the dialog is open the widgets hold the
 * edited values, and options() collects them again for each use. Edits on the scheme page also
 * reach the host at once through autoApplyScheme() when Auto-apply is checked. done() stores the
 * folder and page however the dialog is closed.
 */
#include "ui/OptionsDialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "settings/SchemeFile.h"
#include "settings/SettingsStore.h"
#include "ui/Autostart.h"
#include "ui/ColorPanel.h"
#include "ui/HelpViewer.h"
#include "ui/OptionsHost.h"

namespace {

// Packs a colour with red in the lowest byte, the order the panels and the scheme values use here.
// Qt's QRgb has red and blue the other way round, so the two cannot be exchanged directly. The
// components are not masked: a value above 255 would spill into the next one.
constexpr quint32 rgb(quint32 r, quint32 g, quint32 b) {
    return r | g << 8 | b << 16;
}
// The starting colour of a new panel, until fill() or a scheme replaces it: 128 << 16, which is
// 0x800000.
constexpr quint32 navy = rgb(0, 0, 128);

// Help contexts of the pages and controls.
namespace HelpContext {
// No context may be 0, since showContextHelp() takes 0 as "none" and opens Contents instead.
constexpr int Contents = 5;
constexpr int TrayIcon = 150;
constexpr int Scheme = 160;
constexpr int SchemeFile = 170;
constexpr int Options = 180;
constexpr int Normalize = 190;
constexpr int Stereo = 200;
constexpr int DoubleClick = 210;
constexpr int PresetsNames = 220;
}  // namespace HelpContext

const char* const launchBrowseFolder = "/usr/bin/";
// Both cases of the suffix are listed, so that files with an upper-case one are also offered where
// name matching is case-sensitive.
const char* const schemeFilter = "Quillotrope color schemes (*.qcs *.QCS)";
const char* const schemeSaveFilter = "Quillotrope color scheme (*.qcs)";
// Without the dot, which onSaveSchemeClicked() adds itself.
const char* const schemeSuffix = "qcs";

// The program's own folder, with its trailing separator.
QString programFolder() {
    // applicationDirPath() comes without a trailing separator. It is added so that this folder has
    // the same form as the result of folderOf(), and the two can be compared as strings.
    return QCoreApplication::applicationDirPath() + QLatin1Char('/');
}

// The folder of a file, made absolute, with a trailing separator: "/home/me/night.qcs" gives
// "/home/me/". A relative path is resolved against the current directory.
QString folderOf(const QString& path) {
    return QFileInfo(path).absolutePath() + QLatin1Char('/');
}

// A 32 by 32 picture of a disc gradient pattern in the default colours: 0 linear, 1 radial,
// 2 corner. Each pixel takes the step of the loud-to-quiet ramp that its pattern gives it.
QPixmap gradientSample(int type) {
    // The same three colours that onDefaultColorsClicked() sets; change them together, or the
    // samples no longer show the defaults.
    const QColor high(255, 151, 151), mid(255, 255, 0), low(13, 255, 13);
    // Maps steps 0..64 to a colour: 0 is high, 32 is mid and 64 is low, with a straight blend in
    // each half. Step 16 lies halfway between high and mid, about (255, 203, 75).
    auto ramp = [&](int k) {
        const QColor& a = k < 32 ? high : mid;
        const QColor& b = k < 32 ? mid : low;
        const double t = (k < 32 ? k : k - 32) / 32.0;
        return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t,
                                a.greenF() + (b.greenF() - a.greenF()) * t,
                                a.blueF() + (b.blueF() - a.blueF()) * t);
    };
    // Drawn at twice the final size and scaled down smoothly at the end, which softens the edges
    // of the bands.
    QImage image(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // The distance from the middle column, -32..31. Its square is at most 1024, so the
            // square root for the radial pattern never gets a negative argument.
            const int dx = x - 32;
            int k = y + 1;
            // Shifts the linear ramp along a half circle of radius 32. In the middle column (dx 0)
            // the root is 32 and k is y + 1, as in the linear pattern; at the left edge (dx -32)
            // the root is 0 and k is y - 31, so the ramp starts 32 rows lower.
            if (type == 1) k = int(std::lround(y + 1 - 32 + std::sqrt(1024.0 - dx * dx)));
            // Each column away from the middle delays the ramp by one row, which gives bands in
            // the shape of a V turned upside down.
            if (type == 2) k = y + 1 - std::abs(dx);
            // Steps below 0 lie before the start of the ramp and take the loud colour. ramp()
            // would extrapolate beyond it for a negative k.
            image.setPixel(x, y, (k < 0 ? high : ramp(std::min(k, 64))).rgb());
        }
    return QPixmap::fromImage(image.scaledToWidth(32, Qt::SmoothTransformation));
}

// Draws a tray icon 4 pixels in from the cell's left and top edges.
class IconCellDelegate : public QStyledItemDelegate {
public:
    // Keeps only a reference to the host, so the host must outlive the grid that owns this
    // delegate.
    IconCellDelegate(const OptionsHost& host, bool muted, QObject* parent)
        : QStyledItemDelegate(parent), m_host(host), m_muted(muted) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The base class's painting is replaced completely, so the selection background has to be
        // drawn here, before the picture that goes over it.
        if (option.state & QStyle::State_Selected)
            painter->fillRect(option.rect, option.palette.highlight());
        // The column is the icon number. The picture is asked of the host at each paint, so the
        // table items themselves stay empty.
        const QPixmap picture = m_host.trayIconImage(m_muted, index.column()).pixmap(QSize(16, 16));
        painter->drawPixmap(option.rect.topLeft() + QPoint(4, 4), picture);
    }

private:
    const OptionsHost& m_host;
    bool m_muted;
};

// Makes one row of four 24-pixel cells, one per tray icon. The current column is the chosen icon,
// and there is no other record of the choice.
QTableWidget* createIconGrid(const OptionsHost& host, bool muted, QWidget* parent) {
    auto* grid = new QTableWidget(1, 4, parent);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    // Has to come before the widths and the height are set: a section is not made smaller than the
    // header's minimum, and the style's own minimum may be more than 24.
    grid->horizontalHeader()->setMinimumSectionSize(24);
    grid->verticalHeader()->setMinimumSectionSize(24);
    for (int c = 0; c < 4; ++c) grid->setColumnWidth(c, 24);
    grid->setRowHeight(0, 24);
    grid->setShowGrid(true);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The view does not take ownership of a delegate, so the grid is made its parent and deletes
    // it.
    grid->setItemDelegate(new IconCellDelegate(host, muted, grid));
    for (int c = 0; c < 4; ++c) grid->setItem(0, c, new QTableWidgetItem);
    grid->setBackgroundRole(QPalette::Button);
    grid->viewport()->setBackgroundRole(QPalette::Button);
    // The frame is on both sides, hence twice its width. The fixed size below leaves room for
    // exactly four cells and the scroll bar that is always shown.
    const int frame = 2 * grid->frameWidth();
    grid->setFixedSize(4 * 24 + frame + 1,
                       24 + grid->horizontalScrollBar()->sizeHint().height() + frame + 1);
    // Gives the grid a valid current column from the start; without one currentColumn() would
    // return -1. The grid's signals are connected only later, so this does not apply anything.
    grid->setCurrentCell(0, 0);
    return grid;
}

// Selects or clears a radio button without its group's exclusivity getting in the way.
void setRadio(QRadioButton* button, bool checked) {
    // Qt refuses to uncheck the checked button of an exclusive group, so exclusivity is switched
    // off for the change and then put back as it was.
    const bool exclusive = button->autoExclusive();
    button->setAutoExclusive(false);
    button->setChecked(checked);
    button->setAutoExclusive(exclusive);
}

// Chooses an icon from code. The block keeps currentCellChanged from reaching autoApplyScheme(),
// which would otherwise send a half-filled dialog to the host during fill() or a scheme load.
void setGridColumn(QTableWidget* grid, int column) {
    const QSignalBlocker block(grid);
    grid->setCurrentCell(0, column);
    grid->viewport()->update();
}

}  // namespace

// The host and the prompts are kept as references and must outlive the dialog. The random
// generator is seeded with the clock, so that each opening gives other random schemes.
OptionsDialog::OptionsDialog(OptionsHost& host, DialogPrompts& prompts, QWidget* parent)
    : QDialog(parent),
      m_host(host),
      m_prompts(prompts),
      m_random(quint32(QDateTime::currentMSecsSinceEpoch())) {
    setWindowTitle(tr("Options"));
    setModal(true);

    // The pages must exist before readStoredValues(), which sets the Auto-apply box and the
    // current tab. The order of the tabs is also the page number that gets stored, so it has to
    // agree with the Page values.
    optionsTabs = new QTabWidget(this);
    optionsTabs->addTab(createSchemePage(), tr("Scheme"));
    optionsTabs->addTab(createOptionsPage(), tr("Options"));
    optionsTabs->addTab(createPresetsPage(), tr("Presets names"));

    okButton = new QPushButton(tr("OK"), this);
    okButton->setDefault(true);
    cancelButton = new QPushButton(tr("Cancel"), this);
    applyButton = new QPushButton(tr("Apply"), this);
    helpButton = new QPushButton(tr("&Help"), this);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Unlike OK, Apply leaves the dialog open, so transfer() may run several times in one opening.
    connect(applyButton, &QPushButton::clicked, this, &OptionsDialog::onApplyClicked);
    connect(helpButton, &QPushButton::clicked, this, &OptionsDialog::onHelpClicked);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {okButton, cancelButton, applyButton, helpButton}) {
        // An auto-default button becomes the default one when it gets the focus. With this off for
        // these four, moving the focus among them does not take the Enter key away from OK.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    okButton->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(optionsTabs);
    layout->addLayout(buttons);

    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, &OptionsDialog::showContextHelp);

    // formCreate: the stored values, then the page they name.
    readStoredValues();
    // Connected only after the stored page has been selected; otherwise restoring it would already
    // count as a page change and cause a write on closing.
    connect(optionsTabs, &QTabWidget::currentChanged, this, [this] { m_pageChanged = true; });

    // Makes the layout calculate its sizes now, so that the fixed size below rests on the finished
    // contents. Longer texts, as in a translation, may make it larger than 448 by 329 but never
    // smaller.
    layout->activate();
    setFixedSize(sizeHint().expandedTo(QSize(448, 329)));
}

OptionsDialog::~OptionsDialog() = default;

// Builds the scheme page and stores its controls in the members. The page has no parent here; it
// gets one when the constructor adds it to the tabs, which then own it.
QWidget* OptionsDialog::createSchemePage() {
    auto* page = new QWidget;
    HelpViewer::setHelpContext(page, HelpContext::Scheme);

    // Gradient type: three samples with a radio button under each.
    auto* m_gradientGroup = new QGroupBox(tr(" Gradient type "), page);
    auto* gradientLayout = new QGridLayout(m_gradientGroup);
    radialRadio = new QRadioButton(m_gradientGroup);
    linearRadio = new QRadioButton(m_gradientGroup);
    cornerRadio = new QRadioButton(m_gradientGroup);
    const std::array<QRadioButton*, 3> gradients = {radialRadio, linearRadio, cornerRadio};
    const std::array<QString, 3> gradientNames = {tr("Radial"), tr("Linear"), tr("Corner")};
    for (int i = 0; i < 3; ++i) {
        auto* sample = new QLabel(m_gradientGroup);
        sample->setFixedSize(32, 32);
        // The columns are not in the order of the type numbers: radial (1) comes first, then
        // linear (0), then corner (2). gradientType() and setGradientType() use the same numbers.
        sample->setPixmap(gradientSample(i == 0 ? 1 : i == 1 ? 0 : 2));
        gradientLayout->addWidget(sample, 0, i, Qt::AlignHCenter);
        gradientLayout->addWidget(gradients[i], 1, i, Qt::AlignHCenter);
        gradients[i]->setAccessibleName(gradientNames[i]);
        gradients[i]->setToolTip(gradientNames[i]);
        sample->setToolTip(gradientNames[i]);
        // The clicked signal is not sent by setChecked(), so setting the type from code does not
        // apply the scheme; the toggled signal would do so.
        connect(gradients[i], &QRadioButton::clicked, this, &OptionsDialog::autoApplyScheme);
    }

    // Tray icons.
    auto* m_trayGroup = new QGroupBox(tr(" Tray icon "), page);
    HelpViewer::setHelpContext(m_trayGroup, HelpContext::TrayIcon);
    auto* trayLayout = new QGridLayout(m_trayGroup);
    originalGrid = createIconGrid(m_host, false, m_trayGroup);
    mutedGrid = createIconGrid(m_host, true, m_trayGroup);
    trayLayout->addWidget(new QLabel(tr("Original"), m_trayGroup), 0, 0);
    trayLayout->addWidget(originalGrid, 1, 0);
    trayLayout->addWidget(new QLabel(tr("Muted"), m_trayGroup), 2, 0);
    trayLayout->addWidget(mutedGrid, 3, 0);
    // This signal also comes when code moves the current cell, which is why setGridColumn() blocks
    // it.
    for (QTableWidget* grid : {originalGrid, mutedGrid})
        connect(grid, &QTableWidget::currentCellChanged, this, &OptionsDialog::autoApplyScheme);

    // Colours: eight rows of a panel and a button with the same tag; the caption panel is
    // kept but never shown.
    auto* m_colorsGroup = new QGroupBox(tr(" Colors (drag-n-drop to duplicate) "), page);
    auto* colorsLayout = new QGridLayout(m_colorsGroup);
    colorsLayout->setHorizontalSpacing(6);
    colorsLayout->setVerticalSpacing(2);
    // One table entry per panel: the member that receives it, its tag and the button text. A null
    // text marks the panel that gets no place on the page.
    struct Row {
        ColorPanel** panel;
        int tag;
        const char* caption;
    };
    // Shown in two columns, the body and the disc colours first; the caption panel has no place.
    const Row rows[] = {{&m_bkgPanel, 1, "Background"},
                        {&highPanel, 2, "High volume"},
                        {&m_midPanel, 3, "Mid volume"},
                        {&m_lowPanel, 4, "Low volume"},
                        {&sliderPanel, 5, "Sliders"},
                        {&m_indicatorBkgPanel, 6, "Indicator Bkg"},
                        {&m_indicatorFrgPanel, 7, "Indicator"},
                        {&m_presetsPanel, 9, "Buttons"},
                        {&captionPanel, 8, nullptr}};
    // Counts only the placed panels, so that a hidden one leaves no gap.
    int shown = 0;
    for (const Row& row : rows) {
        auto* panel = new ColorPanel(row.tag, m_colorsGroup);
        panel->setColor(navy);
        *row.panel = panel;
        // The hidden panel still holds the caption colour: a loaded scheme sets it and a saved one
        // takes it from here, while options() does not pass it on.
        if (!row.caption) {  // captionPanel: no place, no drag and drop
            panel->setDragEnabled(false);
            panel->hide();
            continue;
        }
        // Only a drop is connected. A colour set with setColor() is applied by the caller, once
        // all its changes are made.
        connect(panel, &ColorPanel::colorDropped, this, &OptionsDialog::autoApplyScheme);
        auto* button = new QPushButton(tr(row.caption), m_colorsGroup);
        button->setMinimumWidth(75);
        HelpViewer::setHelpContext(button, HelpContext::Scheme);
        // Copied out of the table because the lambda runs long after this function has returned,
        // when the local table is gone.
        const int tag = row.tag;
        connect(button, &QPushButton::clicked, this, [this, tag] { onBackgroundClicked(tag); });
        // Fills four rows downwards, then the next pair of columns. The sixth panel (shown is 5)
        // goes to row 1 with the panel in column 2 and its button in column 3.
        colorsLayout->addWidget(panel, shown % 4, (shown / 4) * 2);
        colorsLayout->addWidget(button, shown % 4, (shown / 4) * 2 + 1);
        ++shown;
    }

    // Name, Auto-apply and the scheme buttons.
    schemeNameEdit = new QLineEdit(page);
    HelpViewer::setHelpContext(schemeNameEdit, HelpContext::SchemeFile);
    applyCheck = new QCheckBox(tr("Auto-apply"), page);
    // Only a starting value; readStoredValues() replaces it with the stored one.
    applyCheck->setChecked(true);
    randomButton = new QPushButton(tr("Random"), page);
    loadSchemeButton = new QPushButton(tr("Load"), page);
    saveSchemeButton = new QPushButton(tr("Save"), page);
    defaultColorsButton = new QPushButton(tr("Defaults"), page);
    for (QPushButton* b : {loadSchemeButton, saveSchemeButton, defaultColorsButton})
        HelpViewer::setHelpContext(b, HelpContext::SchemeFile);
    connect(randomButton, &QPushButton::clicked, this, &OptionsDialog::button1Click);
    connect(loadSchemeButton, &QPushButton::clicked, this, &OptionsDialog::onLoadSchemeClicked);
    connect(saveSchemeButton, &QPushButton::clicked, this, &OptionsDialog::onSaveSchemeClicked);
    connect(defaultColorsButton, &QPushButton::clicked, this,
            &OptionsDialog::onDefaultColorsClicked);

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(tr("Scheme name"), page));
    nameRow->addWidget(schemeNameEdit, 1);
    nameRow->addWidget(applyCheck);
    auto* schemeButtons = new QHBoxLayout;
    for (QPushButton* b : {randomButton, loadSchemeButton, saveSchemeButton, defaultColorsButton})
        schemeButtons->addWidget(b);

    auto* layout = new QGridLayout(page);
    layout->addWidget(m_gradientGroup, 0, 0);
    layout->addWidget(m_trayGroup, 1, 0);
    layout->addWidget(m_colorsGroup, 0, 1, 2, 1);
    layout->addLayout(nameRow, 2, 0, 1, 2);
    layout->addLayout(schemeButtons, 3, 0, 1, 2);
    return page;
}

// Builds the options page. Like the scheme page it is created without a parent and handed to the
// tabs.
QWidget* OptionsDialog::createOptionsPage() {
    auto* page = new QWidget;
    HelpViewer::setHelpContext(page, HelpContext::Options);

    auto* m_mainGroup = new QGroupBox(tr(" Main window "), page);
    alwaysOnTopCheck = new QCheckBox(tr("Always on top"), m_mainGroup);
    m_showTooltipsCheck = new QCheckBox(tr("Show tooltips"), m_mainGroup);
    minimizeInTrayCheck = new QCheckBox(tr("Minimize in tray"), m_mainGroup);
    minimizeInTrayCheck->setChecked(true);
    // The user cannot change this box, but fill() still sets it and options() still reads it, so
    // the setting passes through the dialog unchanged.
    minimizeInTrayCheck->setEnabled(false);
    hideIfNotInUseCheck = new QCheckBox(page);  // kept for the setting, never shown
    hideIfNotInUseCheck->hide();
    autostartCheck = new QCheckBox(tr("Start Quillotrope when I log in"), m_mainGroup);
    auto* mainLayout = new QVBoxLayout(m_mainGroup);
    for (QCheckBox* c :
         {alwaysOnTopCheck, m_showTooltipsCheck, minimizeInTrayCheck, autostartCheck}) {
        HelpViewer::setHelpContext(c, HelpContext::Options);
        mainLayout->addWidget(c);
    }

    auto* m_normalizeGroup = new QGroupBox(tr(" Normalize action "), page);
    HelpViewer::setHelpContext(m_normalizeGroup, HelpContext::Normalize);
    m_normalizeVolumeCheck = new QCheckBox(tr("Volume"), m_normalizeGroup);
    m_normalizeBalanceCheck = new QCheckBox(tr("Balance"), m_normalizeGroup);
    m_normalizeBassCheck = new QCheckBox(tr("Bass"), m_normalizeGroup);
    m_normalizeTrebleCheck = new QCheckBox(tr("Treble"), m_normalizeGroup);
    auto* normalizeLayout = new QGridLayout(m_normalizeGroup);
    normalizeLayout->addWidget(m_normalizeVolumeCheck, 0, 0);
    normalizeLayout->addWidget(m_normalizeBalanceCheck, 0, 1);
    normalizeLayout->addWidget(m_normalizeBassCheck, 1, 0);
    normalizeLayout->addWidget(m_normalizeTrebleCheck, 1, 1);

    auto* m_stereoGroup = new QGroupBox(tr(" Stereo "), page);
    HelpViewer::setHelpContext(m_stereoGroup, HelpContext::Stereo);
    reverseCheck = new QCheckBox(tr("Reverse"), m_stereoGroup);
    (new QVBoxLayout(m_stereoGroup))->addWidget(reverseCheck);

    auto* m_minimizeGroup = new QGroupBox(tr(" Minimize "), page);
    m_idleMinimizeCheck = new QCheckBox(tr("When idle"), m_minimizeGroup);
    idleTimeSpin = new QSpinBox(m_minimizeGroup);
    // The same limits are written out in idleTime() and setIdleTime(); change all three together.
    idleTimeSpin->setRange(1, 30);
    auto* minimizeLayout = new QHBoxLayout(m_minimizeGroup);
    minimizeLayout->addWidget(m_idleMinimizeCheck);
    minimizeLayout->addWidget(idleTimeSpin);
    minimizeLayout->addWidget(new QLabel(tr("sec"), m_minimizeGroup));
    minimizeLayout->addStretch();

    auto* m_doubleClickGroup = new QGroupBox(tr(" Tray icon double-click action "), page);
    HelpViewer::setHelpContext(m_doubleClickGroup, HelpContext::DoubleClick);
    // These two have the same parent and so exclude each other: checking one clears the other.
    // Only Mute is read back; the launch is taken to be chosen when Mute is off.
    muteRadio = new QRadioButton(tr("Mute"), m_doubleClickGroup);
    launchRadio = new QRadioButton(tr("Launch the application: "), m_doubleClickGroup);
    launchPathEdit = new QLineEdit(m_doubleClickGroup);
    launchBrowseButton = new QToolButton(m_doubleClickGroup);
    launchBrowseButton->setText(QStringLiteral("..."));
    launchNameEdit = new QLineEdit(m_doubleClickGroup);
    defaultsOptionsButton = new QPushButton(tr("Defaults"), m_doubleClickGroup);
    auto* doubleClickLayout = new QGridLayout(m_doubleClickGroup);
    doubleClickLayout->addWidget(muteRadio, 0, 0, 1, 3);
    doubleClickLayout->addWidget(launchRadio, 1, 0, 1, 3);
    doubleClickLayout->addWidget(launchPathEdit, 2, 0, 1, 2);
    doubleClickLayout->addWidget(launchBrowseButton, 2, 2);
    doubleClickLayout->addWidget(new QLabel(tr("Menu text:"), m_doubleClickGroup), 3, 0);
    doubleClickLayout->addWidget(launchNameEdit, 3, 1, 1, 2);
    doubleClickLayout->addWidget(defaultsOptionsButton, 4, 1, 1, 2, Qt::AlignRight);
    connect(launchBrowseButton, &QToolButton::clicked, this, &OptionsDialog::onLaunchBrowseClicked);
    connect(defaultsOptionsButton, &QPushButton::clicked, this,
            &OptionsDialog::onDefaultsOptionsClicked);
    // edLaunchPathChange: any change of either text selects "Launch the application: ".
    for (QLineEdit* edit : {launchPathEdit, launchNameEdit})
        connect(edit, &QLineEdit::textChanged, this, [this] { launchRadio->setChecked(true); });

    // Indexed by OptionSwitch, so the order here must be that of the enumeration. A swapped pair
    // would still compile and would silently exchange two settings. The list mixes check boxes and
    // a radio button, as only their checked state is used.
    m_switchControls = {m_idleMinimizeCheck,    alwaysOnTopCheck,
                        hideIfNotInUseCheck,    minimizeInTrayCheck,
                        m_showTooltipsCheck,    muteRadio,
                        reverseCheck,           m_normalizeBassCheck,
                        m_normalizeTrebleCheck, m_normalizeBalanceCheck,
                        m_normalizeVolumeCheck};

    auto* left = new QVBoxLayout;
    left->addWidget(m_mainGroup);
    left->addWidget(m_normalizeGroup);
    auto* stereoAndMinimize = new QHBoxLayout;
    stereoAndMinimize->addWidget(m_stereoGroup);
    stereoAndMinimize->addWidget(m_minimizeGroup, 1);
    left->addLayout(stereoAndMinimize);
    left->addStretch();
    auto* layout = new QHBoxLayout(page);
    layout->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(m_doubleClickGroup);
    right->addStretch();
    layout->addLayout(right, 1);
    return page;
}

// Builds the page with the four preset names. The labels count from 1, as the preset keys in the
// store do, while the array of edits counts from 0.
QWidget* OptionsDialog::createPresetsPage() {
    auto* page = new QWidget;
    HelpViewer::setHelpContext(page, HelpContext::PresetsNames);
    auto* group = new QGroupBox(tr(" Presets names "), page);
    auto* grid = new QGridLayout(group);
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(new QLabel(QString::number(i + 1), group), i, 0);
        presetNameEdit[i] = new QLineEdit(group);
        presetNameEdit[i]->setMaxLength(13);
        HelpViewer::setHelpContext(presetNameEdit[i], HelpContext::PresetsNames);
        grid->addWidget(presetNameEdit[i], i, 1);
    }
    grid->addWidget(new QLabel(tr("(Max length is 12 characters)"), group), 4, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(group);
    layout->addStretch();
    return page;
}

// ---- stored values of the dialog ------------------------------------------------------------

void OptionsDialog::readStoredValues() {
    // Restores what the dialog remembers about itself between openings; the program's options come
    // separately in fill(). Each read depends on the one before, so a missing page number also
    // means that AutoApply is not read.
    SettingsStore& store = m_host.settings();
    const QString key = SettingsStore::mainKey();
    store.ensureKey(key);
    // One block that ends at the first failure; a failure gives the defaults for all three.
    const std::optional<QString> folder = store.readString(key, QStringLiteral("ColorSchemePath"));
    const std::optional<qint32> page =
        folder ? store.readInteger(key, QStringLiteral("OptionsPage")) : std::nullopt;
    const std::optional<bool> autoApply =
        page ? store.readBool(key, QStringLiteral("AutoApply")) : std::nullopt;
    if (autoApply) {
        // A folder stored empty starts in the program's folder too, as a missing one would.
        m_openFolder = folder->isEmpty() ? programFolder() : *folder;
        applyCheck->setChecked(*autoApply);
        // A page number outside the known tabs, such as a stored 7, selects the first page.
        optionsTabs->setCurrentIndex(*page >= int(Page::Scheme) && *page <= int(Page::PresetsNames)
                                         ? *page
                                         : int(Page::Scheme));
    } else {
        m_openFolder = programFolder();
        applyCheck->setChecked(true);
        optionsTabs->setCurrentIndex(int(Page::Scheme));
    }
    // Load and Save start in the same folder. Both values stay as they are while the dialog is
    // open, since noteSchemeFile() compares a chosen folder with them.
    m_saveFolder = m_openFolder;
}

void OptionsDialog::writeStoredValues() {
    // The flags are set by noteSchemeFile() and by a tab switch after the constructor's restore.
    // With neither set, closing the dialog leaves the store untouched.
    if (!m_schemePathChanged && !m_pageChanged) return;
    SettingsStore& store = m_host.settings();
    const QString key = SettingsStore::mainKey();
    // When no scheme file was chosen in this opening, the folder the dialogs started in is kept
    // rather than wiped, so that only switching pages does not forget it.
    const QString folder = m_chosenFolder.isEmpty() ? m_openFolder : m_chosenFolder;
    // The chain stops at the first step that fails, so nothing further is written once the key or
    // a value cannot be stored.
    store.ensureKey(key) && store.writeBool(key, QStringLiteral("AutoApply"), autoApply()) &&
        store.writeString(key, QStringLiteral("ColorSchemePath"), folder) &&
        store.writeInteger(key, QStringLiteral("OptionsPage"), optionsTabs->currentIndex());
}

// The move comes before the base class's handler, which would otherwise place the dialog over its
// parent; it leaves a window alone that has been moved explicitly. For a 448 by 329 dialog on a
// 1920 by 1080 screen at the origin the corner goes to (736, 375).
void OptionsDialog::showEvent(QShowEvent* event) {
    // Centred on the screen, not over the small main window.
    if (QScreen* s = screen()) move(s->geometry().center() - rect().center());
    QDialog::showEvent(event);
}

// Both accept() and reject() end here, so the folder and the page are stored after Cancel or
// Escape as well. This happens before exec() returns, and so before the final transfer().
void OptionsDialog::done(int result) {
    writeStoredValues();
    QDialog::done(result);
}

// ---- the opening, filling and transfer -------------------------------------------------------

void OptionsDialog::execute(OptionsHost& host, QWidget* parent, DialogPrompts& prompts) {
    // Set before the dialog is built and cleared only after the inner block has destroyed it, so
    // the host sees it as open for its whole lifetime.
    host.setDialogOpen(true);
    {
        OptionsDialog dialog(host, prompts, parent);
        // The constructor does not load the options, so this has to come before exec(); otherwise
        // the user would see, and OK would send back, the bare starting values of the widgets.
        dialog.fill();
        host.setOptionsMenuEnabled(false);
        const int result = dialog.exec();
        host.setOptionsMenuEnabled(true);
        // The dialog is closed but not yet destroyed, so its widgets can still be read here. Any
        // other result skips the transfer.
        if (result == QDialog::Accepted) dialog.transfer();
    }
    host.setDialogOpen(false);
}

void OptionsDialog::fill() {
    // Filling does not apply anything to the host, even with Auto-apply on: the radio buttons
    // report only clicks, the panels only drops, and the icon grids are blocked while they are
    // set.
    const Options o = m_host.options();
    setSchemeName(o.schemeName);
    setBkgColor(o.bkgColor);
    setPresetsColor(o.presetsColor);
    setSliderColor(o.sliderColor);
    setHighColor(o.highColor);
    setMidColor(o.midColor);
    setLowColor(o.lowColor);
    setIndicatorBkgColor(o.indicatorBkgColor);
    setIndicatorFrgColor(o.indicatorFrgColor);
    setTrayIconOriginal(o.trayIconOriginal);
    setTrayIconMuted(o.trayIconMuted);
    setGradientType(o.gradientType);
    setIdleTime(o.idleTime);
    launchPathEdit->setText(o.launchPath);
    launchNameEdit->setText(o.launchName);
    // After the edits: a true double-click mute then selects "Mute" instead of the launch.
    setSwitches(OptionSwitch::IdleMinimize, o.idleMinimize);
    setSwitches(OptionSwitch::AlwaysOnTop, o.alwaysOnTop);
    setSwitches(OptionSwitch::HideIfNotInUse, o.hideIfNotInUse);
    setSwitches(OptionSwitch::MinimizeInTray, o.minimizeInTray);
    setSwitches(OptionSwitch::ShowTooltips, o.showTooltips);
    setSwitches(OptionSwitch::DoubleClickMute, o.doubleClickMute);
    setSwitches(OptionSwitch::Reverse, o.reverse);
    setSwitches(OptionSwitch::NormalizeBass, o.normalizeBass);
    setSwitches(OptionSwitch::NormalizeTreble, o.normalizeTreble);
    setSwitches(OptionSwitch::NormalizeBalance, o.normalizeBalance);
    setSwitches(OptionSwitch::NormalizeVolume, o.normalizeVolume);
    for (int n = 1; n <= 4; ++n) presetNameEdit[n - 1]->setText(o.presetNames[n - 1]);
    // Remembers what the box showed at first, so that transfer() can tell whether the user changed
    // it.
    m_autostartShown = Autostart().isEnabled();
    autostartCheck->setChecked(m_autostartShown);
}

// The reverse of fill(): reads the widgets into a new Options. An option added to one of the two
// must be added to the other, or OK would send its default value instead of the user's.
Options OptionsDialog::options() const {
    Options o;
    o.schemeName = schemeName();
    o.gradientType = gradientType();
    o.bkgColor = bkgColor();
    o.presetsColor = presetsColor();
    o.sliderColor = sliderColor();
    o.highColor = highColor();
    o.midColor = midColor();
    o.lowColor = lowColor();
    o.indicatorBkgColor = indicatorBkgColor();
    o.indicatorFrgColor = indicatorFrgColor();
    o.trayIconOriginal = trayIconOriginal();
    o.trayIconMuted = trayIconMuted();
    o.idleMinimize = switches(OptionSwitch::IdleMinimize);
    o.idleTime = idleTime();
    o.alwaysOnTop = switches(OptionSwitch::AlwaysOnTop);
    o.hideIfNotInUse = switches(OptionSwitch::HideIfNotInUse);
    o.minimizeInTray = switches(OptionSwitch::MinimizeInTray);
    o.showTooltips = switches(OptionSwitch::ShowTooltips);
    o.doubleClickMute = switches(OptionSwitch::DoubleClickMute);
    o.reverse = switches(OptionSwitch::Reverse);
    o.normalizeBass = switches(OptionSwitch::NormalizeBass);
    o.normalizeTreble = switches(OptionSwitch::NormalizeTreble);
    o.normalizeBalance = switches(OptionSwitch::NormalizeBalance);
    o.normalizeVolume = switches(OptionSwitch::NormalizeVolume);
    o.launchPath = launchPathEdit->text();
    o.launchName = launchNameEdit->text();
    for (int n = 1; n <= 4; ++n) o.presetNames[n - 1] = presetNameEdit[n - 1]->text();
    return o;
}

// Called after each finished change on the scheme page. It collects all options, edits on the
// other pages included, and the scope tells the host that only the scheme is meant.
void OptionsDialog::autoApplyScheme() {
    if (autoApply()) m_host.applyOptions(options(), OptionsScope::Scheme);
}

void OptionsDialog::transfer() {
    // Taken once, so that what is applied and what is stored below are the same values.
    const Options o = options();
    m_host.applyOptions(o, OptionsScope::All);

    // The window only assigns the launch command and the preset names; they are stored here.
    SettingsStore& store = m_host.settings();
    const QString key = SettingsStore::mainKey();
    // The menu text is written only if the command was, so a failed command does not leave a new
    // text beside the old command.
    store.ensureKey(key) &&
        store.writeString(key, QStringLiteral("DefaultPopupMenuCommand"), o.launchPath) &&
        store.writeString(key, QStringLiteral("PopupMenuName"), o.launchName);
    // Each preset has its own key and is tried on its own; a failure with one does not keep the
    // others from being stored.
    for (int n = 1; n <= 4; ++n) {
        const QString presetKey = SettingsStore::presetKey(n);
        if (store.ensureKey(presetKey))
            store.writeString(presetKey, QStringLiteral("Name"), o.presetNames[n - 1]);
    }

    // Only a change of the box touches the login entry, so that one the user edited is kept.
    if (autostartCheck->isChecked() != m_autostartShown) {
        // On success the remembered state follows the box, so a second Apply does nothing more
        // here. On failure it stays as it was, and the next Apply or OK tries again.
        QString error;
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

// Returns 0 for linear, 1 for radial and 2 for corner. Radial is also the answer when no button is
// checked.
quint8 OptionsDialog::gradientType() const {
    if (cornerRadio->isChecked()) return 2;
    if (linearRadio->isChecked()) return 0;
    return 1;
}

// Any value other than 0 and 2 selects radial, so an unexpected number still leaves one button
// chosen. Checking it clears the other two.
void OptionsDialog::setGradientType(quint8 value) {
    (value == 0 ? linearRadio : value == 2 ? cornerRadio : radialRadio)->setChecked(true);
}

// The colour properties pass the panel's value through unchanged, in the byte order of rgb().
// Their setters do not apply anything to the host.
quint32 OptionsDialog::bkgColor() const {
    return m_bkgPanel->color();
}
void OptionsDialog::setBkgColor(quint32 value) {
    m_bkgPanel->setColor(value);
}
quint32 OptionsDialog::highColor() const {
    return highPanel->color();
}
void OptionsDialog::setHighColor(quint32 value) {
    highPanel->setColor(value);
}
quint32 OptionsDialog::midColor() const {
    return m_midPanel->color();
}
void OptionsDialog::setMidColor(quint32 value) {
    m_midPanel->setColor(value);
}
quint32 OptionsDialog::lowColor() const {
    return m_lowPanel->color();
}
void OptionsDialog::setLowColor(quint32 value) {
    m_lowPanel->setColor(value);
}
quint32 OptionsDialog::sliderColor() const {
    return sliderPanel->color();
}
void OptionsDialog::setSliderColor(quint32 value) {
    sliderPanel->setColor(value);
}
quint32 OptionsDialog::indicatorBkgColor() const {
    return m_indicatorBkgPanel->color();
}
void OptionsDialog::setIndicatorBkgColor(quint32 value) {
    m_indicatorBkgPanel->setColor(value);
}
quint32 OptionsDialog::indicatorFrgColor() const {
    return m_indicatorFrgPanel->color();
}
void OptionsDialog::setIndicatorFrgColor(quint32 value) {
    m_indicatorFrgPanel->setColor(value);
}
quint32 OptionsDialog::captionColor() const {
    return captionPanel->color();
}
void OptionsDialog::setCaptionColor(quint32 value) {
    captionPanel->setColor(value);
}
quint32 OptionsDialog::presetsColor() const {
    return m_presetsPanel->color();
}
void OptionsDialog::setPresetsColor(quint32 value) {
    m_presetsPanel->setColor(value);
}

// The icon number, 0 to 3, is the current column of the grid.
int OptionsDialog::trayIconOriginal() const {
    return originalGrid->currentColumn();
}
void OptionsDialog::setTrayIconOriginal(int value) {
    // A number outside 0..3 is ignored and the icon chosen before stays. The same holds for the
    // muted icon.
    if (value >= 0 && value < 4) setGridColumn(originalGrid, value);
}
int OptionsDialog::trayIconMuted() const {
    return mutedGrid->currentColumn();
}
void OptionsDialog::setTrayIconMuted(int value) {
    if (value >= 0 && value < 4) setGridColumn(mutedGrid, value);
}

int OptionsDialog::idleTime() const {
    // The typed text counts even before the spin box has taken it; outside 1..30 (say a "0"
    // still being typed) it is clamped, since a zero delay would hide the window at once.
    bool ok = false;
    // cleanText() is what stands in the field now, while value() may still be the last accepted
    // number. A typed 45 gives 30, and an empty field gives 1 because the conversion fails.
    const int typed = idleTimeSpin->cleanText().toInt(&ok);
    if (!ok) return 1;
    return std::clamp(typed, 1, 30);
}
void OptionsDialog::setIdleTime(int value) {
    // Clamped here too, so a stored 0 shows as 1 and a stored 100 as 30.
    idleTimeSpin->setValue(std::clamp(value, 1, 30));
}

bool OptionsDialog::switches(OptionSwitch index) const {
    // For DoubleClickMute this reads the Mute button, so the result is false both when the launch
    // is chosen and when neither button is.
    return m_switchControls[index]->isChecked();
}

// All switches but one are plain check boxes. The Mute button needs its own way because a checked
// radio button cannot simply be unchecked.
void OptionsDialog::setSwitches(OptionSwitch index, bool value) {
    if (index == OptionSwitch::DoubleClickMute) {
        // True selects "Mute" (deselecting the launch); false only deselects "Mute".
        if (value)
            muteRadio->setChecked(true);
        else
            setRadio(muteRadio, false);
        return;
    }
    m_switchControls[index]->setChecked(value);
}

bool OptionsDialog::autoApply() const {
    return applyCheck->isChecked();
}

// Finds a panel by the tag it was given in createSchemePage(), where the tags 1 to 9 are each used
// once. Returns null for any other tag.
ColorPanel* OptionsDialog::panelByTag(int tag) const {
    for (ColorPanel* p : {m_bkgPanel, highPanel, m_midPanel, m_lowPanel, sliderPanel,
                          m_indicatorBkgPanel, m_indicatorFrgPanel, captionPanel, m_presetsPanel})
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
    // Help for the control with the focus, or for the current page when no control has it. A
    // context of 0 leads to the contents page.
    QWidget* focus = focusWidget();
    const int context = HelpViewer::HelpContext(focus ? focus : optionsTabs->currentWidget());
    HelpViewer::showTopic(context ? context : HelpContext::Contents, this);
}

// Serves all the colour buttons; the tag passed by the button's connection tells which panel is
// meant. A cancelled choice leaves the colour alone and applies nothing.
void OptionsDialog::onBackgroundClicked(int tag) {
    ColorPanel* panel = panelByTag(tag);
    if (!panel) return;
    const std::optional<quint32> chosen = m_prompts.pickColor(this, panel->color());
    if (!chosen) return;
    panel->setColor(*chosen);
    autoApplyScheme();
}

void OptionsDialog::onDefaultColorsClicked() {
    // The setters only change the widgets, so the host gets the whole default scheme in one step
    // at the end, not a mixture of old and new colours. The hidden caption colour is not touched.
    setSchemeName(QStringLiteral("Default"));
    setGradientType(1);
    setBkgColor(rgb(192, 192, 192));
    setPresetsColor(rgb(100, 200, 100));
    setSliderColor(rgb(100, 200, 100));
    setHighColor(rgb(255, 151, 151));
    setMidColor(rgb(255, 255, 0));
    setLowColor(rgb(13, 255, 13));
    setIndicatorBkgColor(rgb(0, 128, 0));
    setIndicatorFrgColor(rgb(0, 255, 0));
    setTrayIconOriginal(0);
    setTrayIconMuted(0);
    autoApplyScheme();
}

quint32 OptionsDialog::randomColor() {
    // Drawn in three separate statements because C++ does not fix the order in which the arguments
    // of a call are evaluated. This way a given seed leads to the same colours with every
    // compiler. bounded(256) gives 0 to 255.
    const quint32 blue = m_random.bounded(256);
    const quint32 green = m_random.bounded(256);
    const quint32 red = m_random.bounded(256);
    return rgb(red, green, blue);
}

// Gives each panel a colour of its own, the hidden caption panel included, and applies the result
// once at the end.
void OptionsDialog::button1Click() {
    setSchemeName(QStringLiteral("Random"));
    for (ColorPanel* p : {m_bkgPanel, highPanel, m_lowPanel, sliderPanel, m_midPanel,
                          m_indicatorBkgPanel, m_indicatorFrgPanel, captionPanel, m_presetsPanel})
        p->setColor(randomColor());
    // One number for both grids, so the normal and the muted icon stay a matching pair. bounded(4)
    // gives 0 to 3, the valid columns; likewise bounded(3) below gives the gradient types 0 to 2.
    const int icon = int(m_random.bounded(4));
    setTrayIconOriginal(icon);
    setTrayIconMuted(icon);
    setGradientType(quint8(m_random.bounded(3)));
    autoApplyScheme();
}

// Remembers the folder of the last scheme file chosen, for writeStoredValues(). The last choice
// decides: going to another folder and then back to the starting one leaves the flag cleared. Both
// strings need their trailing separator, or equal folders would look different.
void OptionsDialog::noteSchemeFile(const QString& path, const QString& startFolder) {
    m_chosenFolder = folderOf(path);
    m_schemePathChanged = m_chosenFolder != startFolder;
}

void OptionsDialog::onLoadSchemeClicked() {
    // Cleared before the prompt, so after a cancelled Load the browse for an application starts
    // without a file name.
    m_openFileName.clear();
    const FileRequest request{tr("Open Quillotrope color scheme file"), tr(schemeFilter),
                              m_openFolder, QString(), QString()};
    const std::optional<QString> path = m_prompts.openFile(this, request);
    if (!path) return;
    m_openFileName = *path;
    // Done before the file is read, so its folder is remembered even if the scheme turns out to be
    // unreadable.
    noteSchemeFile(*path, m_openFolder);

    const SchemeReadResult read = readSchemeFile(*path);
    // Nothing has been set at this point, so after the warning the dialog still shows the scheme
    // it had.
    if (!read.scheme) {
        m_prompts.warning(this, read.error);
        return;
    }
    const ColorScheme& s = *read.scheme;
    setSchemeName(s.name);
    setBkgColor(s.bkgColor);
    setCaptionColor(s.captionColor);
    setPresetsColor(s.presetsColor);
    setSliderColor(s.sliderColor);
    setHighColor(s.highColor);
    setMidColor(s.midColor);
    setLowColor(s.lowColor);
    setIndicatorBkgColor(s.indicatorBkgColor);
    setIndicatorFrgColor(s.indicatorFrgColor);
    // With the short layout the gradient type and the two icons are left as they are in the
    // dialog; only the name and the colours change.
    if (!read.shortLayout) {
        setGradientType(s.gradientType);
        setTrayIconOriginal(s.trayIconOriginal);
        setTrayIconMuted(s.trayIconMuted);
    }
    autoApplyScheme();
}

void OptionsDialog::onSaveSchemeClicked() {
    const FileRequest request{tr("Save Quillotrope color scheme file"), tr(schemeSaveFilter),
                              m_saveFolder, QString(), QString::fromLatin1(schemeSuffix)};
    std::optional<QString> path = m_prompts.saveFile(this, request);
    if (!path) return;
    // Adds the suffix only when there is none: "night" becomes "night.qcs", while "night.txt"
    // keeps its name.
    if (QFileInfo(*path).suffix().isEmpty()) *path += QLatin1Char('.') + schemeSuffix;
    noteSchemeFile(*path, m_saveFolder);

    // Taken from the widgets and not from the host, so a scheme can be saved without having been
    // applied. The caption colour comes from the hidden panel.
    ColorScheme s;
    s.name = schemeName();
    s.bkgColor = bkgColor();
    s.captionColor = captionColor();
    s.presetsColor = presetsColor();
    s.sliderColor = sliderColor();
    s.highColor = highColor();
    s.midColor = midColor();
    s.lowColor = lowColor();
    s.indicatorBkgColor = indicatorBkgColor();
    s.indicatorFrgColor = indicatorFrgColor();
    s.gradientType = gradientType();
    s.trayIconOriginal = trayIconOriginal();
    s.trayIconMuted = trayIconMuted();
    // An empty string means success; otherwise it is the message shown to the user.
    const QString error = writeSchemeFile(*path, s);
    if (!error.isEmpty()) m_prompts.warning(this, error);
}

void OptionsDialog::onLaunchBrowseClicked() {
    // The open-file dialog also serves Load; its starting folder there is kept as it was.
    const FileRequest request{tr("Select the application file"), tr("All files (*)"),
                              QString::fromLatin1(launchBrowseFolder), m_openFileName, QString()};
    const std::optional<QString> path = m_prompts.openFile(this, request);
    if (!path) return;
    // Kept for the next browse, which then starts with this file name unless Load has been used in
    // between.
    m_openFileName = *path;
    // Changing either text also selects the launch button through the textChanged connection, so
    // picking a file chooses the launch action as well. The menu text becomes the bare file name:
    // "/usr/bin/mixer" gives "mixer".
    launchPathEdit->setText(QDir::toNativeSeparators(*path));
    launchNameEdit->setText(QFileInfo(*path).fileName());
}

void OptionsDialog::onDefaultsOptionsClicked() {
    launchPathEdit->setText(QStringLiteral("SNDVOL32.EXE"));
    launchNameEdit->setText(QStringLiteral("Mixer"));
}
