/*
 * Lets the user edit the colour scheme, the window's behaviour and the preset names in a modal
 * dialog, with the widgets themselves as the working copy. Execute builds the dialog, whose
 * constructor restores its page, folder and Auto-apply state; Fill then loads the host's values
 * into the widgets. Transfer copies them back on Apply or OK, while AutoApplyScheme sends just the
 * scheme part as soon as a scheme control changes. Closing the dialog in either way passes through
 * done, which stores the page and the scheme folder.
 */
#include "ui/unOptions.h"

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

// Packs a colour with red in the lowest byte and blue in the third, the reverse of Qt's QRgb, so
// the two must not be mixed. Navy, with blue 128, becomes 0x800000. The parts are not masked: a
// value above 255 would spill into the next colour.
constexpr quint32 rgb(quint32 r, quint32 g, quint32 b) {
    return r | g << 8 | b << 16;
}
constexpr quint32 Navy = rgb(0, 0, 128);

// Help contexts of the pages and controls.
enum HelpContext {
    // No context here is 0, because ShowContextHelp reads 0 as "no topic" and opens the contents
    // page instead.
    hcContents = 5,
    hcTrayIcon = 150,
    hcScheme = 160,
    hcSchemeFile = 170,
    hcOptions = 180,
    hcNormalize = 190,
    hcStereo = 200,
    hcDoubleClick = 210,
    hcPresetsNames = 220
};

const char* const LaunchBrowseFolder = "/usr/bin/";
const char* const SchemeFilter = "Quillotrope color schemes (*.qcs *.QCS)";
const char* const SchemeSaveFilter = "Quillotrope color scheme (*.qcs)";
const char* const SchemeSuffix = "qcs";

// The program's own folder, with its trailing separator.
QString programFolder() {
    return QCoreApplication::applicationDirPath() + QLatin1Char('/');
}

// Gives the absolute folder of a file with a trailing slash, so "/home/u/a.qcs" gives "/home/u/".
// NoteSchemeFile compares this text with the starting folder, so the slash matters there.
QString folderOf(const QString& path) {
    return QFileInfo(path).absolutePath() + QLatin1Char('/');
}

// A 32 by 32 picture of a disc gradient pattern in the default colours: 0 linear, 1 radial,
// 2 corner. Each pixel takes the step of the loud-to-quiet ramp that its pattern gives it.
QPixmap gradientSample(int type) {
    const QColor high(255, 151, 151), mid(255, 255, 0), low(13, 255, 13);
    // Maps step 0..64 to a colour in two halves: 0 is high, 32 is mid, 64 is low. Step 16 has t =
    // 0.5, halfway from high to mid; step 64 has t = 1 and gives exactly low.
    auto ramp = [&](int k) {
        const QColor& a = k < 32 ? high : mid;
        const QColor& b = k < 32 ? mid : low;
        const double t = (k < 32 ? k : k - 32) / 32.0;
        return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t,
                                a.greenF() + (b.greenF() - a.greenF()) * t,
                                a.blueF() + (b.blueF() - a.blueF()) * t);
    };
    // The picture is drawn at twice its final size and then scaled down smoothly, which softens
    // the edges between the steps.
    QImage image(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Horizontal distance from the middle column, -32 to 31. Its square is at most 1024,
            // so the square root of the radial pattern never gets a negative argument.
            const int dx = x - 32;
            // The linear pattern takes its step from the row alone, 1 at the top to 64 at the
            // bottom. The other two types replace this value.
            int k = y + 1;
            // Equal steps lie on arcs of radius 32. In the top row the middle column gets 1 - 32 +
            // 32 = 1, while the leftmost column gets 1 - 32 + 0 = -31 and so falls before the
            // ramp.
            if (type == 1) k = int(std::lround(y + 1 - 32 + std::sqrt(1024.0 - dx * dx)));
            // Each pixel away from the middle column costs one step, so equal steps form a V
            // upside down. In row 10 the middle gets 11 and a pixel 4 columns aside gets 7.
            if (type == 2) k = y + 1 - std::abs(dx);
            // Steps before the start of the ramp take the plain high colour; without this test a
            // negative step would extrapolate past it.
            image.setPixel(x, y, (k < 0 ? high : ramp(std::min(k, 64))).rgb());
        }
    return QPixmap::fromImage(image.scaledToWidth(32, Qt::SmoothTransformation));
}

// Draws a tray icon 4 pixels in from the cell's left and top edges.
class TIconCellDelegate : public QStyledItemDelegate {
public:
    // Keeps a reference to the host, not a copy, so the host has to outlive the grid that uses
    // this delegate.
    TIconCellDelegate(const OptionsHost& host, bool muted, QObject* parent)
        : QStyledItemDelegate(parent), FHost(host), FMuted(muted) {}

    // The item's own data is not used: the column number is the icon's index, and the picture is
    // asked from the host on each paint. Since the base class is not called, the selection
    // background has to be filled here, before the icon covers it.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (option.state & QStyle::State_Selected)
            painter->fillRect(option.rect, option.palette.highlight());
        // A 16 pixel icon with a 4 pixel margin on each side is what makes the grid's cells 24
        // pixels wide and high.
        const QPixmap picture = FHost.TrayIconImage(FMuted, index.column()).pixmap(QSize(16, 16));
        painter->drawPixmap(option.rect.topLeft() + QPoint(4, 4), picture);
    }

private:
    const OptionsHost& FHost;
    bool FMuted;
};

// Builds a one-row grid of four icons whose current column is the chosen icon. The sizes are fixed
// by hand so that the four cells, the frame and the scroll bar just fit.
QTableWidget* createIconGrid(const OptionsHost& host, bool muted, QWidget* parent) {
    auto* grid = new QTableWidget(1, 4, parent);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    // Qt otherwise takes the minimum section size from the style, which may be larger than the 24
    // pixels wanted here.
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
    // A view does not take ownership of its delegate, so the grid is made its parent and deletes
    // it.
    grid->setItemDelegate(new TIconCellDelegate(host, muted, grid));
    for (int c = 0; c < 4; ++c) grid->setItem(0, c, new QTableWidgetItem);
    grid->setBackgroundRole(QPalette::Button);
    grid->viewport()->setBackgroundRole(QPalette::Button);
    const int frame = 2 * grid->frameWidth();
    // With a frame width of 1 the grid is 96 + 2 + 1 = 99 pixels wide. The scroll bar is
    // permanently on, so its height is added to the row's.
    grid->setFixedSize(4 * 24 + frame + 1,
                       24 + grid->horizontalScrollBar()->sizeHint().height() + frame + 1);
    // Gives the grid a current cell from the start, as currentColumn would otherwise return -1 for
    // the icon. No signal is connected yet, so this does not apply a scheme.
    grid->setCurrentCell(0, 0);
    return grid;
}

// Selects or clears a radio button without its group's exclusivity getting in the way.
void setRadio(QRadioButton* button, bool checked) {
    // Qt ignores setChecked(false) on the checked button of an exclusive group. The flag is
    // therefore dropped for the change and then put back, which can leave the group with no button
    // selected.
    const bool exclusive = button->autoExclusive();
    button->setAutoExclusive(false);
    button->setChecked(checked);
    button->setAutoExclusive(exclusive);
}

// Moves the selection from code without emitting currentCellChanged, which is connected to
// AutoApplyScheme. Otherwise loading a scheme would send a half-filled one to the host. The
// repaint is requested explicitly.
void setGridColumn(QTableWidget* grid, int column) {
    const QSignalBlocker block(grid);
    grid->setCurrentCell(0, column);
    grid->viewport()->update();
}

}  // namespace

// The order matters: the pages create the widgets that ReadStoredValues fills, and page changes
// are watched after that, so that restoring the stored page does not count as the user's switch.
// The random generator is seeded from the clock, so Random differs between openings.
TfmOptions::TfmOptions(OptionsHost& host, TDialogPrompts& prompts, QWidget* parent)
    : QDialog(parent),
      FHost(host),
      FPrompts(prompts),
      FRandom(quint32(QDateTime::currentMSecsSinceEpoch())) {
    setWindowTitle(tr("Options"));
    setModal(true);

    pcOptions = new QTabWidget(this);
    pcOptions->addTab(CreateSchemePage(), tr("Scheme"));
    pcOptions->addTab(CreateOptionsPage(), tr("Options"));
    pcOptions->addTab(CreatePresetsPage(), tr("Presets names"));

    btOk = new QPushButton(tr("OK"), this);
    btOk->setDefault(true);
    btCancel = new QPushButton(tr("Cancel"), this);
    btApply = new QPushButton(tr("Apply"), this);
    btHelp = new QPushButton(tr("&Help"), this);
    connect(btOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Apply transfers and leaves the dialog open. OK just closes it with the accepted result, and
    // Execute does the transfer afterwards.
    connect(btApply, &QPushButton::clicked, this, &TfmOptions::btApplyClick);
    connect(btHelp, &QPushButton::clicked, this, &TfmOptions::btHelpClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {btOk, btCancel, btApply, btHelp}) {
        // An auto-default button becomes the default one when it gets the focus. With this off,
        // tabbing to one of these four does not take the Enter key away from OK.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    btOk->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pcOptions);
    layout->addLayout(buttons);

    // The shortcut belongs to the dialog, so F1 works whichever of its controls has the focus.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, &TfmOptions::ShowContextHelp);

    // FormCreate: the stored values, then the page they name.
    ReadStoredValues();
    connect(pcOptions, &QTabWidget::currentChanged, this, [this] { FPageChanged = true; });

    // The layout is activated first so that the size hint counts all the pages' contents. The
    // larger of hint and minimum is taken per direction: a hint of 500 by 300 gives 500 by 329.
    layout->activate();
    setFixedSize(sizeHint().expandedTo(QSize(448, 329)));
}

TfmOptions::~TfmOptions() = default;

// Creates the widgets of the scheme page and stores them in the fields the property methods read.
// The page has no parent yet; addTab takes it over.
QWidget* TfmOptions::CreateSchemePage() {
    auto* page = new QWidget;
    HelpViewer::SetHelpContext(page, hcScheme);

    // Gradient type: three samples with a radio button under each.
    auto* gbGradient = new QGroupBox(tr(" Gradient type "), page);
    auto* gradientLayout = new QGridLayout(gbGradient);
    rbRadial = new QRadioButton(gbGradient);
    rbLinear = new QRadioButton(gbGradient);
    rbCorner = new QRadioButton(gbGradient);
    const std::array<QRadioButton*, 3> gradients = {rbRadial, rbLinear, rbCorner};
    const std::array<QString, 3> gradientNames = {tr("Radial"), tr("Linear"), tr("Corner")};
    for (int i = 0; i < 3; ++i) {
        auto* sample = new QLabel(gbGradient);
        sample->setFixedSize(32, 32);
        // The buttons stand in the order radial, linear, corner, but the type numbers are 1, 0, 2,
        // hence the mapping. GradientType and SetGradientType use the same numbers.
        sample->setPixmap(gradientSample(i == 0 ? 1 : i == 1 ? 0 : 2));
        gradientLayout->addWidget(sample, 0, i, Qt::AlignHCenter);
        gradientLayout->addWidget(gradients[i], 1, i, Qt::AlignHCenter);
        gradients[i]->setAccessibleName(gradientNames[i]);
        gradients[i]->setToolTip(gradientNames[i]);
        sample->setToolTip(gradientNames[i]);
        // The clicked signal comes from the user's click, not from setChecked, so SetGradientType
        // can select a button without applying the scheme.
        connect(gradients[i], &QRadioButton::clicked, this, &TfmOptions::AutoApplyScheme);
    }

    // Tray icons.
    auto* gbTray = new QGroupBox(tr(" Tray icon "), page);
    HelpViewer::SetHelpContext(gbTray, hcTrayIcon);
    auto* trayLayout = new QGridLayout(gbTray);
    dgOriginal = createIconGrid(FHost, false, gbTray);
    dgMuted = createIconGrid(FHost, true, gbTray);
    trayLayout->addWidget(new QLabel(tr("Original"), gbTray), 0, 0);
    trayLayout->addWidget(dgOriginal, 1, 0);
    trayLayout->addWidget(new QLabel(tr("Muted"), gbTray), 2, 0);
    trayLayout->addWidget(dgMuted, 3, 0);
    // Connected after the grids have chosen their first cell. Later changes from code go through
    // setGridColumn, which blocks this signal, so it stands for the user's own choice.
    for (QTableWidget* grid : {dgOriginal, dgMuted})
        connect(grid, &QTableWidget::currentCellChanged, this, &TfmOptions::AutoApplyScheme);

    // Colours: eight rows of a panel and a button with the same tag; the caption panel is
    // kept but never shown.
    auto* gbColors = new QGroupBox(tr(" Colors (drag-n-drop to duplicate) "), page);
    auto* colorsLayout = new QGridLayout(gbColors);
    colorsLayout->setHorizontalSpacing(6);
    colorsLayout->setVerticalSpacing(2);
    struct Row {
        // Points at the dialog's field, so that the loop below can create the panel and store it
        // in its member in one pass.
        TColorPanel** panel;
        int tag;
        const char* caption;
    };
    // Shown in two columns, the body and the disc colours first; the caption panel has no place.
    const Row rows[] = {{&pnBkg, 1, "Background"},         {&pnHigh, 2, "High volume"},
                        {&pnMid, 3, "Mid volume"},         {&pnLow, 4, "Low volume"},
                        {&pnSlider, 5, "Sliders"},         {&pnIndicatorBkg, 6, "Indicator Bkg"},
                        {&pnIndicatorFrg, 7, "Indicator"}, {&pnPresets, 9, "Buttons"},
                        {&pnCaption, 8, nullptr}};
    int shown = 0;
    for (const Row& row : rows) {
        auto* panel = new TColorPanel(row.tag, gbColors);
        // A colour to start with; Fill replaces it in the panels that are shown. The caption panel
        // is not part of Fill or of a transfer, so it stays navy until Random or a loaded file
        // sets it, and Save writes whatever it holds.
        panel->SetColor(Navy);
        *row.panel = panel;
        if (!row.caption) {  // pnCaption: no place, no drag and drop
            panel->SetDragEnabled(false);
            panel->hide();
            // Skips the counter as well, so the hidden panel leaves no gap in the layout.
            continue;
        }
        connect(panel, &TColorPanel::ColorDropped, this, &TfmOptions::AutoApplyScheme);
        auto* button = new QPushButton(tr(row.caption), gbColors);
        button->setMinimumWidth(75);
        HelpViewer::SetHelpContext(button, hcScheme);
        // The lambda outlives this loop and its local table, so it captures a copy of the tag
        // instead of the row.
        const int tag = row.tag;
        connect(button, &QPushButton::clicked, this, [this, tag] { btBackgroundClick(tag); });
        // Four rows per column pair: the sixth shown entry has index 5 and goes to row 5 % 4 = 1,
        // with its panel in column 2 and its button in column 3.
        colorsLayout->addWidget(panel, shown % 4, (shown / 4) * 2);
        colorsLayout->addWidget(button, shown % 4, (shown / 4) * 2 + 1);
        ++shown;
    }

    // Name, Auto-apply and the scheme buttons.
    edSchemeName = new QLineEdit(page);
    HelpViewer::SetHelpContext(edSchemeName, hcSchemeFile);
    cbApply = new QCheckBox(tr("Auto-apply"), page);
    cbApply->setChecked(true);
    btRandom = new QPushButton(tr("Random"), page);
    btLoadScheme = new QPushButton(tr("Load"), page);
    btSaveScheme = new QPushButton(tr("Save"), page);
    btDefaultColors = new QPushButton(tr("Defaults"), page);
    for (QPushButton* b : {btLoadScheme, btSaveScheme, btDefaultColors})
        HelpViewer::SetHelpContext(b, hcSchemeFile);
    connect(btRandom, &QPushButton::clicked, this, &TfmOptions::Button1Click);
    connect(btLoadScheme, &QPushButton::clicked, this, &TfmOptions::btLoadSchemeClick);
    connect(btSaveScheme, &QPushButton::clicked, this, &TfmOptions::btSaveSchemeClick);
    connect(btDefaultColors, &QPushButton::clicked, this, &TfmOptions::btDefaultColorsClick);

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(tr("Scheme name"), page));
    nameRow->addWidget(edSchemeName, 1);
    nameRow->addWidget(cbApply);
    auto* schemeButtons = new QHBoxLayout;
    for (QPushButton* b : {btRandom, btLoadScheme, btSaveScheme, btDefaultColors})
        schemeButtons->addWidget(b);

    auto* layout = new QGridLayout(page);
    layout->addWidget(gbGradient, 0, 0);
    layout->addWidget(gbTray, 1, 0);
    layout->addWidget(gbColors, 0, 1, 2, 1);
    layout->addLayout(nameRow, 2, 0, 1, 2);
    layout->addLayout(schemeButtons, 3, 0, 1, 2);
    return page;
}

// Creates the page of switches, the idle time and the double-click action. Nothing here is
// connected to the host: its values travel when Transfer runs.
QWidget* TfmOptions::CreateOptionsPage() {
    auto* page = new QWidget;
    HelpViewer::SetHelpContext(page, hcOptions);

    auto* gbMain = new QGroupBox(tr(" Main window "), page);
    cbAlwaysOnTop = new QCheckBox(tr("Always on top"), gbMain);
    cbShowTooltips = new QCheckBox(tr("Show tooltips"), gbMain);
    cbMinimizeInTray = new QCheckBox(tr("Minimize in tray"), gbMain);
    cbMinimizeInTray->setChecked(true);
    // Disabled for the user, but Fill can still set it, so the host's value goes through the
    // dialog unchanged.
    cbMinimizeInTray->setEnabled(false);
    // A child of the page that is in no layout. It carries the value from Fill to Transfer, so the
    // setting survives an OK.
    cbHideIfNotInUse = new QCheckBox(page);  // kept for the setting, never shown
    cbHideIfNotInUse->hide();
    cbAutostart = new QCheckBox(tr("Start Quillotrope when I log in"), gbMain);
    auto* mainLayout = new QVBoxLayout(gbMain);
    for (QCheckBox* c : {cbAlwaysOnTop, cbShowTooltips, cbMinimizeInTray, cbAutostart}) {
        HelpViewer::SetHelpContext(c, hcOptions);
        mainLayout->addWidget(c);
    }

    auto* gbNormalize = new QGroupBox(tr(" Normalize action "), page);
    HelpViewer::SetHelpContext(gbNormalize, hcNormalize);
    cbNormalizeVolume = new QCheckBox(tr("Volume"), gbNormalize);
    cbNormalizeBalance = new QCheckBox(tr("Balance"), gbNormalize);
    cbNormalizeBass = new QCheckBox(tr("Bass"), gbNormalize);
    cbNormalizeTreble = new QCheckBox(tr("Treble"), gbNormalize);
    auto* normalizeLayout = new QGridLayout(gbNormalize);
    normalizeLayout->addWidget(cbNormalizeVolume, 0, 0);
    normalizeLayout->addWidget(cbNormalizeBalance, 0, 1);
    normalizeLayout->addWidget(cbNormalizeBass, 1, 0);
    normalizeLayout->addWidget(cbNormalizeTreble, 1, 1);

    auto* gbStereo = new QGroupBox(tr(" Stereo "), page);
    HelpViewer::SetHelpContext(gbStereo, hcStereo);
    cbReverse = new QCheckBox(tr("Reverse"), gbStereo);
    (new QVBoxLayout(gbStereo))->addWidget(cbReverse);

    auto* gbMinimize = new QGroupBox(tr(" Minimize "), page);
    cbIdleMinimize = new QCheckBox(tr("When idle"), gbMinimize);
    seIdleTime = new QSpinBox(gbMinimize);
    seIdleTime->setRange(1, 30);
    auto* minimizeLayout = new QHBoxLayout(gbMinimize);
    minimizeLayout->addWidget(cbIdleMinimize);
    minimizeLayout->addWidget(seIdleTime);
    minimizeLayout->addWidget(new QLabel(tr("sec"), gbMinimize));
    minimizeLayout->addStretch();

    auto* gbDoubleClick = new QGroupBox(tr(" Tray icon double-click action "), page);
    HelpViewer::SetHelpContext(gbDoubleClick, hcDoubleClick);
    // Both radio buttons need the same parent, since Qt makes them exclude each other among
    // siblings.
    rbMute = new QRadioButton(tr("Mute"), gbDoubleClick);
    rbLaunch = new QRadioButton(tr("Launch the application: "), gbDoubleClick);
    edLaunchPath = new QLineEdit(gbDoubleClick);
    sbLaunchBrowse = new QToolButton(gbDoubleClick);
    sbLaunchBrowse->setText(QStringLiteral("..."));
    edLaunchName = new QLineEdit(gbDoubleClick);
    btDefaultsOptions = new QPushButton(tr("Defaults"), gbDoubleClick);
    auto* doubleClickLayout = new QGridLayout(gbDoubleClick);
    doubleClickLayout->addWidget(rbMute, 0, 0, 1, 3);
    doubleClickLayout->addWidget(rbLaunch, 1, 0, 1, 3);
    doubleClickLayout->addWidget(edLaunchPath, 2, 0, 1, 2);
    doubleClickLayout->addWidget(sbLaunchBrowse, 2, 2);
    doubleClickLayout->addWidget(new QLabel(tr("Menu text:"), gbDoubleClick), 3, 0);
    doubleClickLayout->addWidget(edLaunchName, 3, 1, 1, 2);
    doubleClickLayout->addWidget(btDefaultsOptions, 4, 1, 1, 2, Qt::AlignRight);
    connect(sbLaunchBrowse, &QToolButton::clicked, this, &TfmOptions::sbLaunchBrowseClick);
    connect(btDefaultsOptions, &QPushButton::clicked, this, &TfmOptions::btDefaultsOptionsClick);
    // edLaunchPathChange: any change of either text selects "Launch the application: ".
    for (QLineEdit* edit : {edLaunchPath, edLaunchName})
        connect(edit, &QLineEdit::textChanged, this, [this] { rbLaunch->setChecked(true); });

    // Switches and SetSwitches index this array by TOptionSwitch, so the order must match that
    // enum. A new switch needs its place in both, and its lines in Fill and Transfer.
    FSwitchControls = {cbIdleMinimize,     cbAlwaysOnTop,    cbHideIfNotInUse,
                       cbMinimizeInTray,   cbShowTooltips,   rbMute,
                       cbReverse,          cbNormalizeBass,  cbNormalizeTreble,
                       cbNormalizeBalance, cbNormalizeVolume};

    auto* left = new QVBoxLayout;
    left->addWidget(gbMain);
    left->addWidget(gbNormalize);
    auto* stereoAndMinimize = new QHBoxLayout;
    stereoAndMinimize->addWidget(gbStereo);
    stereoAndMinimize->addWidget(gbMinimize, 1);
    left->addLayout(stereoAndMinimize);
    left->addStretch();
    auto* layout = new QHBoxLayout(page);
    layout->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(gbDoubleClick);
    right->addStretch();
    layout->addLayout(right, 1);
    return page;
}

// Creates the four name edits. The array counts from 0 while the presets, their labels and the
// host count from 1.
QWidget* TfmOptions::CreatePresetsPage() {
    auto* page = new QWidget;
    HelpViewer::SetHelpContext(page, hcPresetsNames);
    auto* group = new QGroupBox(tr(" Presets names "), page);
    auto* grid = new QGridLayout(group);
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(new QLabel(QString::number(i + 1), group), i, 0);
        edPresetName[i] = new QLineEdit(group);
        edPresetName[i]->setMaxLength(13);
        HelpViewer::SetHelpContext(edPresetName[i], hcPresetsNames);
        grid->addWidget(edPresetName[i], i, 1);
    }
    grid->addWidget(new QLabel(tr("(Max length is 12 characters)"), group), 4, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(group);
    layout->addStretch();
    return page;
}

// ---- stored values of the dialog ------------------------------------------------------------

void TfmOptions::ReadStoredValues() {
    SettingsStore& store = FHost.Settings();
    const QString key = SettingsStore::mainKey();
    store.ensureKey(key);
    // One block that ends at the first failure; a failure gives the defaults for all three.
    const std::optional<QString> folder = store.readString(key, QStringLiteral("ColorSchemePath"));
    // Each read is tried just when the one before it gave a value, so autoApply holds a value only
    // if all three did. A readable folder with a missing page number still ends in the defaults.
    const std::optional<qint32> page =
        folder ? store.readInteger(key, QStringLiteral("OptionsPage")) : std::nullopt;
    const std::optional<bool> autoApply =
        page ? store.readBool(key, QStringLiteral("AutoApply")) : std::nullopt;
    if (autoApply) {
        // A folder stored empty starts in the program's folder too, as a missing one would.
        FOpenFolder = folder->isEmpty() ? programFolder() : *folder;
        cbApply->setChecked(*autoApply);
        // A stored page outside the existing tabs, such as 7, opens the scheme page.
        pcOptions->setCurrentIndex(*page >= pgScheme && *page <= pgPresetsNames ? *page : pgScheme);
    } else {
        FOpenFolder = programFolder();
        cbApply->setChecked(true);
        pcOptions->setCurrentIndex(pgScheme);
    }
    // The open and the save dialog start in the same folder. Choosing a file does not move either
    // of them during this opening; the new folder is stored at close and used the next time.
    FSaveFolder = FOpenFolder;
}

void TfmOptions::WriteStoredValues() {
    // Nothing is written unless the user switched pages or the last scheme file chosen lies in
    // another folder than the starting one.
    if (!FSchemePathChanged && !FPageChanged) return;
    SettingsStore& store = FHost.Settings();
    const QString key = SettingsStore::mainKey();
    // When no scheme file was chosen in this opening, the folder the dialogs started in is kept
    // rather than wiped, so that only switching pages does not forget it.
    const QString folder = FChosenFolder.isEmpty() ? FOpenFolder : FChosenFolder;
    // The chain stops at the first failed step; what was written before it stays, and the failure
    // is not reported.
    store.ensureKey(key) && store.writeBool(key, QStringLiteral("AutoApply"), AutoApply()) &&
        store.writeString(key, QStringLiteral("ColorSchemePath"), folder) &&
        store.writeInteger(key, QStringLiteral("OptionsPage"), pcOptions->currentIndex());
}

// Both centres are in whole pixels, and the screen's geometry includes its origin, so this works
// on a second screen too. On a 1920 by 1080 screen a 448 by 329 dialog moves to (959 - 223, 539 -
// 164) = (736, 375).
void TfmOptions::showEvent(QShowEvent* event) {
    // Centred on the screen, not over the small main window.
    if (QScreen* s = screen()) move(s->geometry().center() - rect().center());
    QDialog::showEvent(event);
}

// QDialog leads accept, reject and the window's close button here, so the dialog's own values are
// stored after Cancel as well.
void TfmOptions::done(int result) {
    WriteStoredValues();
    QDialog::done(result);
}

// ---- the opening, filling and transfer -------------------------------------------------------

void TfmOptions::Execute(OptionsHost& host, QWidget* parent, TDialogPrompts& prompts) {
    // The host is told before the dialog is built and again after the inner block has destroyed
    // it, so the flag covers the whole life of the dialog.
    host.SetDialogOpen(true);
    {
        TfmOptions dialog(host, prompts, parent);
        // Has to run before exec, or the user would see, and OK would transfer, the widgets'
        // initial values.
        dialog.Fill();
        host.SetOptionsMenuEnabled(false);
        const int result = dialog.exec();
        host.SetOptionsMenuEnabled(true);
        // exec has only hidden the dialog, so its widgets can still be read here. After Cancel
        // nothing is sent, but what Apply or Auto-apply already sent is not taken back.
        if (result == QDialog::Accepted) dialog.Transfer();
    }
    host.SetDialogOpen(false);
}

void TfmOptions::Fill() {
    SetSchemeName(FHost.GetSchemeName());
    SetBkgColor(FHost.GetBkgColor());
    SetPresetsColor(FHost.GetPresetsColor());
    SetSliderColor(FHost.GetSliderColor());
    SetHighColor(FHost.GetHighColor());
    SetMidColor(FHost.GetMidColor());
    SetLowColor(FHost.GetLowColor());
    SetIndicatorBkgColor(FHost.GetIndicatorBkgColor());
    SetIndicatorFrgColor(FHost.GetIndicatorFrgColor());
    SetTrayIconOriginal(FHost.GetTrayIconOriginal());
    SetTrayIconMuted(FHost.GetTrayIconMuted());
    SetGradientType(FHost.GetGradientType());
    SetIdleTime(FHost.GetIdleTime());
    // A text that differs from the empty edit emits textChanged, which selects the launch button.
    // If both texts are empty and the double-click mute is off, neither radio button ends up
    // selected.
    edLaunchPath->setText(FHost.GetLaunchPath());
    edLaunchName->setText(FHost.GetLaunchName());
    // After the edits: a true double-click mute then selects "Mute" instead of the launch.
    SetSwitches(osIdleMinimize, FHost.GetIdleMinimize());
    SetSwitches(osAlwaysOnTop, FHost.GetAlwaysOnTop());
    SetSwitches(osHideIfNotInUse, FHost.GetHideIfNotInUse());
    SetSwitches(osMinimizeInTray, FHost.GetMinimizeInTray());
    SetSwitches(osShowTooltips, FHost.GetShowTooltips());
    SetSwitches(osDoubleClickMute, FHost.GetDoubleClickMute());
    SetSwitches(osReverse, FHost.GetReverse());
    SetSwitches(osNormalizeBass, FHost.GetNormalizeBass());
    SetSwitches(osNormalizeTreble, FHost.GetNormalizeTreble());
    SetSwitches(osNormalizeBalance, FHost.GetNormalizeBalance());
    SetSwitches(osNormalizeVolume, FHost.GetNormalizeVolume());
    for (int n = 1; n <= 4; ++n) edPresetName[n - 1]->setText(FHost.GetPresetName(n));
    // Remembers what the system reports, so that Transfer can tell whether the user changed the
    // box.
    FAutostartShown = Autostart().IsEnabled();
    cbAutostart->setChecked(FAutostartShown);
}

namespace {

// The scheme part of a transfer, in the setters' order.
void transferScheme(const TfmOptions& d, OptionsHost& host) {
    host.AssignSchemeName(d.SchemeName());
    host.SetGradientType(d.GradientType());
    host.SetBkgColor(d.BkgColor());
    host.SetPresetsColor(d.PresetsColor());
    host.SetSliderColor(d.SliderColor());
    host.SetHighColor(d.HighColor());
    host.SetMidColor(d.MidColor());
    host.SetLowColor(d.LowColor());
    host.SetIndicatorBkgColor(d.IndicatorBkgColor());
    host.SetIndicatorFrgColor(d.IndicatorFrgColor());
    host.SetTrayIconOriginal(d.TrayIconOriginal());
    host.SetTrayIconMuted(d.TrayIconMuted());
}

}  // namespace

// Sends the complete scheme even if a single control changed. Methods that set several controls
// call it once at their end, so the host does not get a mixture of old and new values from them.
void TfmOptions::AutoApplyScheme() {
    if (AutoApply()) transferScheme(*this, FHost);
}

// Copies the widgets to the host, for Apply and for OK alike. It may run several times in one
// opening, so each step has to bear repetition.
void TfmOptions::Transfer() {
    transferScheme(*this, FHost);
    FHost.SetIdleMinimize(Switches(osIdleMinimize));
    FHost.SetIdleTime(IdleTime());
    FHost.SetAlwaysOnTop(Switches(osAlwaysOnTop));
    FHost.AssignHideIfNotInUse(Switches(osHideIfNotInUse));
    FHost.AssignMinimizeInTray(Switches(osMinimizeInTray));
    FHost.SetShowTooltips(Switches(osShowTooltips));
    FHost.SetDoubleClickMute(Switches(osDoubleClickMute));

    // The host gets the launch texts for this session, while the store is written right here. If a
    // store step fails, the rest of the chain is skipped but the transfer goes on.
    FHost.AssignLaunch(edLaunchPath->text(), edLaunchName->text());
    SettingsStore& store = FHost.Settings();
    const QString key = SettingsStore::mainKey();
    store.ensureKey(key) &&
        store.writeString(key, QStringLiteral("DefaultPopupMenuCommand"), edLaunchPath->text()) &&
        store.writeString(key, QStringLiteral("PopupMenuName"), edLaunchName->text());

    FHost.AssignReverse(Switches(osReverse));
    FHost.AssignNormalizeBass(Switches(osNormalizeBass));
    FHost.AssignNormalizeTreble(Switches(osNormalizeTreble));
    FHost.AssignNormalizeBalance(Switches(osNormalizeBalance));
    FHost.AssignNormalizeVolume(Switches(osNormalizeVolume));

    for (int n = 1; n <= 4; ++n) FHost.AssignPresetName(n, edPresetName[n - 1]->text());
    for (int n = 1; n <= 4; ++n) {
        // The name is read back from the host, so the store gets what the host kept and not the
        // raw text of the edit. That is why the assignments come first. A key that can't be made
        // skips just its own preset.
        const QString presetKey = SettingsStore::presetKey(n);
        if (store.ensureKey(presetKey))
            store.writeString(presetKey, QStringLiteral("Name"), FHost.GetPresetName(n));
    }

    // Only a change of the box touches the login entry, so that one the user edited is kept.
    if (cbAutostart->isChecked() != FAutostartShown) {
        // On success the new state becomes the reference, so an OK after Apply leaves the entry
        // alone. On failure the old reference stays, and the next Apply or OK tries again.
        QString error;
        if (Autostart().SetEnabled(cbAutostart->isChecked(), &error))
            FAutostartShown = cbAutostart->isChecked();
        else
            FPrompts.Warning(this, error);
    }
}

// ---- properties ------------------------------------------------------------------------------

QString TfmOptions::SchemeName() const {
    return edSchemeName->text();
}
void TfmOptions::SetSchemeName(const QString& value) {
    edSchemeName->setText(value);
}

// Radial is the fallback when no button is checked, just as SetGradientType selects radial for any
// number other than 0 and 2.
quint8 TfmOptions::GradientType() const {
    if (rbCorner->isChecked()) return 2;
    if (rbLinear->isChecked()) return 0;
    return 1;
}

void TfmOptions::SetGradientType(quint8 value) {
    (value == 0 ? rbLinear : value == 2 ? rbCorner : rbRadial)->setChecked(true);
}

quint32 TfmOptions::BkgColor() const {
    return pnBkg->Color();
}
void TfmOptions::SetBkgColor(quint32 value) {
    pnBkg->SetColor(value);
}
quint32 TfmOptions::HighColor() const {
    return pnHigh->Color();
}
void TfmOptions::SetHighColor(quint32 value) {
    pnHigh->SetColor(value);
}
quint32 TfmOptions::MidColor() const {
    return pnMid->Color();
}
void TfmOptions::SetMidColor(quint32 value) {
    pnMid->SetColor(value);
}
quint32 TfmOptions::LowColor() const {
    return pnLow->Color();
}
void TfmOptions::SetLowColor(quint32 value) {
    pnLow->SetColor(value);
}
quint32 TfmOptions::SliderColor() const {
    return pnSlider->Color();
}
void TfmOptions::SetSliderColor(quint32 value) {
    pnSlider->SetColor(value);
}
quint32 TfmOptions::IndicatorBkgColor() const {
    return pnIndicatorBkg->Color();
}
void TfmOptions::SetIndicatorBkgColor(quint32 value) {
    pnIndicatorBkg->SetColor(value);
}
quint32 TfmOptions::IndicatorFrgColor() const {
    return pnIndicatorFrg->Color();
}
void TfmOptions::SetIndicatorFrgColor(quint32 value) {
    pnIndicatorFrg->SetColor(value);
}
quint32 TfmOptions::CaptionColor() const {
    return pnCaption->Color();
}
void TfmOptions::SetCaptionColor(quint32 value) {
    pnCaption->SetColor(value);
}
quint32 TfmOptions::PresetsColor() const {
    return pnPresets->Color();
}
void TfmOptions::SetPresetsColor(quint32 value) {
    pnPresets->SetColor(value);
}

int TfmOptions::TrayIconOriginal() const {
    return dgOriginal->currentColumn();
}
void TfmOptions::SetTrayIconOriginal(int value) {
    // A number outside the four icons is ignored and the present choice stays, for instance when a
    // scheme file holds 9.
    if (value >= 0 && value < 4) setGridColumn(dgOriginal, value);
}
int TfmOptions::TrayIconMuted() const {
    return dgMuted->currentColumn();
}
void TfmOptions::SetTrayIconMuted(int value) {
    if (value >= 0 && value < 4) setGridColumn(dgMuted, value);
}

int TfmOptions::IdleTime() const {
    // The typed text counts even before the spin box has taken it; outside 1..30 (say a "0"
    // still being typed) it is clamped, since a zero delay would hide the window at once.
    bool ok = false;
    const int typed = seIdleTime->cleanText().toInt(&ok);
    // An emptied field is not a number and counts as the shortest delay.
    if (!ok) return 1;
    return std::clamp(typed, 1, 30);
}
void TfmOptions::SetIdleTime(int value) {
    seIdleTime->setValue(std::clamp(value, 1, 30));
}

// For osDoubleClickMute this reads the "Mute" radio button, so the result is false both for the
// launch and for no selection at all.
bool TfmOptions::Switches(TOptionSwitch index) const {
    return FSwitchControls[index]->isChecked();
}

void TfmOptions::SetSwitches(TOptionSwitch index, bool value) {
    // This entry is a radio button, which can't be cleared with a plain setChecked(false) while
    // its group is exclusive; setRadio gets around that.
    if (index == osDoubleClickMute) {
        // True selects "Mute" (deselecting the launch); false only deselects "Mute".
        if (value)
            rbMute->setChecked(true);
        else
            setRadio(rbMute, false);
        return;
    }
    FSwitchControls[index]->setChecked(value);
}

bool TfmOptions::AutoApply() const {
    return cbApply->isChecked();
}

// Finds a panel by the number given to it in CreateSchemePage. The result is null for a tag no
// panel has, and callers must check it.
TColorPanel* TfmOptions::PanelByTag(int tag) const {
    for (TColorPanel* p : {pnBkg, pnHigh, pnMid, pnLow, pnSlider, pnIndicatorBkg, pnIndicatorFrg,
                           pnCaption, pnPresets})
        if (p->Tag() == tag) return p;
    return nullptr;
}

// ---- user actions ----------------------------------------------------------------------------

void TfmOptions::btApplyClick() {
    Transfer();
}

void TfmOptions::btHelpClick() {
    HelpViewer::ShowTopic(hcContents, this);
}

void TfmOptions::ShowContextHelp() {
    // Without a focused control the current page stands in, so F1 gives the page's own topic.
    QWidget* focus = focusWidget();
    const int context = HelpViewer::HelpContext(focus ? focus : pcOptions->currentWidget());
    HelpViewer::ShowTopic(context ? context : hcContents, this);
}

// Serves all the colour buttons, which differ just by the tag. A cancelled picker returns no value
// and leaves both the panel and the host as they were.
void TfmOptions::btBackgroundClick(int tag) {
    TColorPanel* panel = PanelByTag(tag);
    if (!panel) return;
    const std::optional<quint32> chosen = FPrompts.PickColor(this, panel->Color());
    if (!chosen) return;
    panel->SetColor(*chosen);
    AutoApplyScheme();
}

// Fills in the built-in scheme: radial gradient, first icons, and the same high, mid and low
// colours that gradientSample draws with. The page's other controls and the Options page are not
// touched.
void TfmOptions::btDefaultColorsClick() {
    SetSchemeName(QStringLiteral("Default"));
    SetGradientType(1);
    SetBkgColor(rgb(192, 192, 192));
    SetPresetsColor(rgb(100, 200, 100));
    SetSliderColor(rgb(100, 200, 100));
    SetHighColor(rgb(255, 151, 151));
    SetMidColor(rgb(255, 255, 0));
    SetLowColor(rgb(13, 255, 13));
    SetIndicatorBkgColor(rgb(0, 128, 0));
    SetIndicatorFrgColor(rgb(0, 255, 0));
    SetTrayIconOriginal(0);
    SetTrayIconMuted(0);
    AutoApplyScheme();
}

// The three parts are drawn in separate statements, since C++ leaves the order of evaluation of
// function arguments open. Each is 0 to 255, as the bound itself is excluded.
quint32 TfmOptions::RandomColor() {
    const quint32 blue = FRandom.bounded(256);
    const quint32 green = FRandom.bounded(256);
    const quint32 red = FRandom.bounded(256);
    return rgb(red, green, blue);
}

// The handler of the Random button. The colours are drawn independently, the caption's included.
void TfmOptions::Button1Click() {
    SetSchemeName(QStringLiteral("Random"));
    for (TColorPanel* p : {pnBkg, pnHigh, pnLow, pnSlider, pnMid, pnIndicatorBkg, pnIndicatorFrg,
                           pnCaption, pnPresets})
        p->SetColor(RandomColor());
    // One draw from 0 to 3 serves both grids, so the original and the muted icon have the same
    // number.
    const int icon = int(FRandom.bounded(4));
    SetTrayIconOriginal(icon);
    SetTrayIconMuted(icon);
    SetGradientType(quint8(FRandom.bounded(3)));
    AutoApplyScheme();
}

// Remembers the folder for WriteStoredValues. The flag describes the latest choice alone: starting
// in "/a/", a file from "/b/" sets it, and a later one from "/a/" clears it again.
void TfmOptions::NoteSchemeFile(const QString& path, const QString& startFolder) {
    FChosenFolder = folderOf(path);
    FSchemePathChanged = FChosenFolder != startFolder;
}

void TfmOptions::btLoadSchemeClick() {
    // The program browser offers this name as its starting file, so a scheme's name must not be
    // left over from an earlier use. After a cancelled dialog it stays empty.
    FOpenFileName.clear();
    const TFileRequest request{tr("Open Quillotrope color scheme file"), tr(SchemeFilter),
                               FOpenFolder, QString(), QString()};
    const std::optional<QString> path = FPrompts.OpenFile(this, request);
    if (!path) return;
    FOpenFileName = *path;
    // Noted before the file is read, so the folder is remembered even if the file turns out to be
    // unreadable.
    NoteSchemeFile(*path, FOpenFolder);

    const SchemeReadResult read = readSchemeFile(*path);
    // A failed read ends here, before any control is changed, so the dialog keeps the scheme it
    // had.
    if (!read.scheme) {
        FPrompts.Warning(this, read.error);
        return;
    }
    const TColorScheme& s = *read.scheme;
    SetSchemeName(s.Name);
    SetBkgColor(s.BkgColor);
    SetCaptionColor(s.CaptionColor);
    SetPresetsColor(s.PresetsColor);
    SetSliderColor(s.SliderColor);
    SetHighColor(s.HighColor);
    SetMidColor(s.MidColor);
    SetLowColor(s.LowColor);
    SetIndicatorBkgColor(s.IndicatorBkgColor);
    SetIndicatorFrgColor(s.IndicatorFrgColor);
    // A file in the short layout sets the name and the colours; the gradient and the icons keep
    // what the dialog shows.
    if (!read.shortLayout) {
        SetGradientType(s.GradientType);
        SetTrayIconOriginal(s.TrayIconOriginal);
        SetTrayIconMuted(s.TrayIconMuted);
    }
    AutoApplyScheme();
}

void TfmOptions::btSaveSchemeClick() {
    const TFileRequest request{tr("Save Quillotrope color scheme file"), tr(SchemeSaveFilter),
                               FSaveFolder, QString(), QString::fromLatin1(SchemeSuffix)};
    std::optional<QString> path = FPrompts.SaveFile(this, request);
    if (!path) return;
    // "blue" becomes "blue.qcs", but "blue.v2" already has a suffix and is kept as typed.
    if (QFileInfo(*path).suffix().isEmpty()) *path += QLatin1Char('.') + SchemeSuffix;
    NoteSchemeFile(*path, FSaveFolder);

    // The scheme is taken from the widgets, not from the host, so changes that have not been
    // applied are saved too.
    TColorScheme s;
    s.Name = SchemeName();
    s.BkgColor = BkgColor();
    s.CaptionColor = CaptionColor();
    s.PresetsColor = PresetsColor();
    s.SliderColor = SliderColor();
    s.HighColor = HighColor();
    s.MidColor = MidColor();
    s.LowColor = LowColor();
    s.IndicatorBkgColor = IndicatorBkgColor();
    s.IndicatorFrgColor = IndicatorFrgColor();
    s.GradientType = GradientType();
    s.TrayIconOriginal = TrayIconOriginal();
    s.TrayIconMuted = TrayIconMuted();
    // An empty text means the file was written; otherwise it is the message to show.
    const QString error = writeSchemeFile(*path, s);
    if (!error.isEmpty()) FPrompts.Warning(this, error);
}

void TfmOptions::sbLaunchBrowseClick() {
    // The open-file dialog also serves Load; its starting folder there is kept as it was.
    const TFileRequest request{tr("Select the application file"), tr("All files (*)"),
                               QString::fromLatin1(LaunchBrowseFolder), FOpenFileName, QString()};
    const std::optional<QString> path = FPrompts.OpenFile(this, request);
    if (!path) return;
    // Kept so that the next Browse starts with this file selected, unless a Load in between clears
    // it.
    FOpenFileName = *path;
    // Changing the text also selects the launch button through textChanged, so the user need not
    // click it.
    edLaunchPath->setText(QDir::toNativeSeparators(*path));
    // The menu text is replaced by the bare file name, so "/usr/bin/mixer" gives "mixer"; a text
    // typed earlier is lost.
    edLaunchName->setText(QFileInfo(*path).fileName());
}

// Fills just the two edits; the host and the store get them with the next Apply or OK. If a text
// really changes, the launch button becomes selected.
void TfmOptions::btDefaultsOptionsClick() {
    edLaunchPath->setText(QStringLiteral("SNDVOL32.EXE"));
    edLaunchName->setText(QStringLiteral("Mixer"));
}
