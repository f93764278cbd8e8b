/*
 * Builds the widgets of the options dialog's pages and puts the controls that its other methods
 * work with into the dialog's members. Each create method returns a page without a parent, so its
 * caller has to place it in a parent that will own it. Until these methods have run, the control
 * members point at nothing usable, so the pages have to exist before any value is read or set.
 * Changes to the gradient, the tray icons or a dropped colour lead to autoApplyScheme, and the
 * option check boxes are tied to their settings by address in checkBoxes.
 */
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>

#include "common/TrayIcons.h"
#include "settings/Options.h"
#include "skin/SkinColor.h"
#include "ui/desktop/Launcher.h"
#include "ui/dialogs/ColorPanel.h"
#include "ui/dialogs/HelpViewer.h"
#include "ui/dialogs/OptionsDialog.h"
#include "ui/dialogs/OptionsHost.h"

// The options dialog's three pages: their controls, layout, help contexts, the connections
// that make the scheme actions auto-apply, and the option each check box shows.

namespace {

// Colour each panel starts with, until a scheme's colours are set.
constexpr Color navy = makeColor(0, 0, 128);

// A 32 by 32 picture of a disc gradient pattern in the default colours: 0 linear, 1 radial,
// 2 corner. Each pixel takes the step of the loud-to-quiet ramp that its pattern gives it.
QPixmap gradientSample(int type) {
    // The ramp has 64 steps in two halves that meet at mid: k = 0 gives high, k = 32 gives mid and
    // k = 64 gives low. For k = 48 the second half is used with t = 16 / 32 = 0.5, halfway between
    // mid and low.
    const QColor high(255, 151, 151), mid(255, 255, 0), low(13, 255, 13);
    auto ramp = [&](int k) {
        const QColor& a = k < 32 ? high : mid;
        const QColor& b = k < 32 ? mid : low;
        // Both halves divide by 32, so t stays within 0..1 only for k in 0..64. The pixel loop
        // keeps k in that range before it calls ramp, because fromRgbF needs components from 0 to
        // 1.
        const double t = (k < 32 ? k : k - 32) / 32.0;
        return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t,
                                a.greenF() + (b.greenF() - a.greenF()) * t,
                                a.blueF() + (b.blueF() - a.blueF()) * t);
    };
    // Drawn at twice the final size, so that the smooth scaling at the end averages neighbouring
    // pixels and softens the curved and slanted edges. The 32 and 1024 in the formulas below
    // belong to this size of 64: its half, and that half squared.
    QImage image(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Horizontal distance from the middle, from -32 to 31. Its square never exceeds 1024,
            // so the square root below is always of a number that is zero or more.
            const int dx = x - 32;
            // The linear pattern: the step depends on the row alone and runs from 1 at the top to
            // 64 at the bottom.
            int k = y + 1;
            // The same steps as linear in the middle column, pulled upwards along a circle of
            // radius 32 towards the sides. At x = 0 the root is 0, so k = y - 31: the top row
            // gives -31 and the bottom row 32.
            if (type == 1) k = int(std::lround(y + 1 - 32 + std::sqrt(1024.0 - dx * dx)));
            // The step falls by one for each pixel away from the middle, which makes straight
            // slanted bands. In the top row k is 1 at x = 32 and -31 at x = 0.
            if (type == 2) k = y + 1 - std::abs(dx);
            // Negative steps, found in the upper corners of the radial and corner patterns, lie
            // above the ramp's start and take the plain high colour.
            image.setPixel(x, y, (k < 0 ? high : ramp(std::min(k, 64))).rgb());
        }
    return QPixmap::fromImage(image.scaledToWidth(32, Qt::SmoothTransformation));
}

// Draws a tray icon 4 pixels in from the cell's left and top edges.
class IconCellDelegate : public QStyledItemDelegate {
public:
    // The parent owns the delegate. A view does not take ownership of its item delegate, so
    // createIconGrid passes the grid itself and both go together.
    IconCellDelegate(const OptionsHost& host, bool muted, QObject* parent)
        : QStyledItemDelegate(parent), m_host(host), m_muted(muted) {}

    // Paints the whole cell without the base class, so nothing the item holds is drawn. The column
    // alone picks the icon, and the cell's background shows through unless it is selected.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (option.state & QStyle::State_Selected)
            painter->fillRect(option.rect, option.palette.highlight());
        // The host is asked at every paint, so a grid shows whatever picture the host has at that
        // moment. A 16 pixel icon with the 4 pixel offset sits centred in a 24 pixel cell.
        const QPixmap picture = m_host.trayIconImage(m_muted, index.column()).pixmap(QSize(16, 16));
        painter->drawPixmap(option.rect.topLeft() + QPoint(4, 4), picture);
    }

private:
    // Kept by reference: the host has to outlive the grid that this delegate paints.
    const OptionsHost& m_host;
    bool m_muted;
};

// A press on the icon already selected changes nothing in the grid and so raises no
// currentCellChanged; it still selects that icon and runs onReselected.
class IconReselectWatch : public QObject {
public:
    // The grid becomes the parent and deletes the watch, which is why createSchemePage can create
    // one without keeping a pointer to it.
    IconReselectWatch(QTableWidget* grid, std::function<void()> onReselected)
        : QObject(grid), m_grid(grid), m_onReselected(std::move(onReselected)) {
        // Mouse events of a table arrive at its viewport, not at the table itself, so the filter
        // has to sit there.
        grid->viewport()->installEventFilter(this);
        // By the time cellPressed is raised the grid has already moved its current cell, so the
        // current column can't tell a new choice from a repeated one. The column noted by
        // eventFilter can: with icon 1 current, a press on icon 2 compares 2 with 1 and is left to
        // currentCellChanged; a second press compares 2 with 2 and runs onReselected. The row is
        // ignored because the grid has just one.
        connect(grid, &QTableWidget::cellPressed, this, [this](int, int column) {
            if (column == m_columnBeforePress) m_onReselected();
        });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Seen before the grid moves its current cell to the pressed one.
        if (event->type() == QEvent::MouseButtonPress)
            m_columnBeforePress = m_grid->currentColumn();
        // The event is only observed. Returning true would swallow the press, and the grid would
        // no longer select anything.
        return false;
    }

private:
    QTableWidget* m_grid;
    std::function<void()> m_onReselected;
    // Matches no column until the first press has been seen.
    int m_columnBeforePress = -1;
};

// Makes a one-row table with one 24 by 24 cell per tray icon, where the current column is the
// chosen icon. The host has to be ready to supply pictures as soon as the grid is painted.
QTableWidget* createIconGrid(const OptionsHost& host, bool muted, QWidget* parent) {
    auto* grid = new QTableWidget(1, TrayIcons::count, parent);
    grid->setAccessibleName(muted ? OptionsDialog::tr("Tray icon while muted")
                                  : OptionsDialog::tr("Tray icon while not muted"));
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    // Set before the sizes below: a header does not make a section smaller than its minimum, and
    // the style's own minimum may be larger than 24.
    grid->horizontalHeader()->setMinimumSectionSize(24);
    grid->verticalHeader()->setMinimumSectionSize(24);
    for (int c = 0; c < TrayIcons::count; ++c) grid->setColumnWidth(c, 24);
    grid->setRowHeight(0, 24);
    grid->setShowGrid(true);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    // All the icons fit: no scroll bar.
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setItemDelegate(new IconCellDelegate(host, muted, grid));
    for (int c = 0; c < TrayIcons::count; ++c) {
        auto* cell = new QTableWidgetItem;
        // The delegate draws only pictures, so this text is what a screen reader has to tell the
        // icons apart. Numbers count from 1: column 2 is read as "Icon 3", unless it is the volume
        // level icon, which has a name of its own.
        cell->setData(Qt::AccessibleTextRole, c == TrayIcons::level
                                                  ? OptionsDialog::tr("Volume level icon")
                                                  : OptionsDialog::tr("Icon %1").arg(c + 1));
        grid->setItem(0, c, cell);
    }
    grid->setBackgroundRole(QPalette::Button);
    // The viewport paints the area behind the cells, so setting the role on the grid alone would
    // not give the cells the button colour.
    grid->viewport()->setBackgroundRole(QPalette::Button);
    // The frame takes its width on both sides. With a frame width of 1, the height below comes to
    // 24 + 2 + 1 = 27.
    const int frame = 2 * grid->frameWidth();
    grid->setFixedSize(TrayIcons::count * 24 + frame + 1, 24 + frame + 1);
    // Selects the first icon while nothing is connected yet, so building the page does not
    // auto-apply a scheme.
    grid->setCurrentCell(0, 0);
    return grid;
}

}  // namespace

// Builds the colour scheme page and fills m_schemePanels on the way. It appends to that list
// without clearing it, so it must run once per dialog; a second run would list each scheme colour
// twice.
QWidget* OptionsDialog::createSchemePage() {
    auto* page = new QWidget;
    HelpViewer::setHelpContext(page, HelpContext::Scheme);

    // Gradient type: three samples with a radio button under each.
    auto* gradientGroup = new QGroupBox(tr(" Gradient type "), page);
    auto* gradientLayout = new QGridLayout(gradientGroup);
    // The three radio buttons share one parent, and that alone makes them exclude each other.
    radialRadio = new QRadioButton(gradientGroup);
    linearRadio = new QRadioButton(gradientGroup);
    cornerRadio = new QRadioButton(gradientGroup);
    const std::array<QRadioButton*, 3> gradients = {radialRadio, linearRadio, cornerRadio};
    //: names of the disc's gradient types
    const std::array<QString, 3> gradientNames = {tr("Radial"), tr("Linear"), tr("Corner")};
    for (int i = 0; i < 3; ++i) {
        auto* sample = new QLabel(gradientGroup);
        sample->setFixedSize(32, 32);
        // The samples stand in the order radial, linear, corner, while the gradient types are
        // numbered 0 linear, 1 radial, 2 corner. Positions 0 and 1 are therefore swapped here; the
        // array of radio buttons has the same order as the positions.
        sample->setPixmap(gradientSample(i == 0 ? 1 : i == 1 ? 0 : 2));
        gradientLayout->addWidget(sample, 0, i, Qt::AlignHCenter);
        gradientLayout->addWidget(gradients[i], 1, i, Qt::AlignHCenter);
        gradients[i]->setAccessibleName(gradientNames[i]);
        gradients[i]->setToolTip(gradientNames[i]);
        sample->setToolTip(gradientNames[i]);
        sample->setAccessibleName(gradientNames[i]);
        // clicked is raised by the user's action and not by setChecked, so code that selects a
        // gradient does not auto-apply through this connection.
        connect(gradients[i], &QRadioButton::clicked, this, &OptionsDialog::autoApplyScheme);
    }

    // Tray icons.
    auto* trayGroup = new QGroupBox(tr(" Tray icon "), page);
    HelpViewer::setHelpContext(trayGroup, HelpContext::TrayIcon);
    auto* trayLayout = new QGridLayout(trayGroup);
    originalGrid = createIconGrid(m_host, false, trayGroup);
    mutedGrid = createIconGrid(m_host, true, trayGroup);
    //: the tray icon shown while not muted
    trayLayout->addWidget(new QLabel(tr("Original"), trayGroup), 0, 0);
    trayLayout->addWidget(originalGrid, 1, 0);
    //: the tray icon shown while muted
    trayLayout->addWidget(new QLabel(tr("Muted"), trayGroup), 2, 0);
    trayLayout->addWidget(mutedGrid, 3, 0);
    microphoneMarkCheck =
        new QCheckBox(tr("Mark the tray icon while the microphone is muted"), trayGroup);
    HelpViewer::setHelpContext(microphoneMarkCheck, HelpContext::TrayIcon);
    trayLayout->addWidget(microphoneMarkCheck, 4, 0);
    for (QTableWidget* grid : {originalGrid, mutedGrid}) {
        // Unlike clicked, currentCellChanged is also raised when code moves the current cell, so
        // setting an icon from code runs autoApplyScheme too. A press on the icon already current
        // raises nothing here, which the watch below makes up for.
        connect(grid, &QTableWidget::currentCellChanged, this, &OptionsDialog::autoApplyScheme);
        new IconReselectWatch(grid, [this] { autoApplyScheme(); });
    }

    // Colours: eight rows of a panel and a button with the same tag; the caption panel is
    // kept but never shown.
    auto* colorsGroup = new QGroupBox(tr(" Colors (drag-n-drop to duplicate) "), page);
    auto* colorsLayout = new QGridLayout(colorsGroup);
    colorsLayout->setHorizontalSpacing(6);
    colorsLayout->setVerticalSpacing(2);
    // One line of the table that the loop below turns into widgets. `panel` is the address of the
    // dialog's member that receives the new panel. A null caption means that the panel gets no
    // button and no place, and a null color keeps it out of m_schemePanels.
    struct Row {
        ColorPanel** panel;
        int tag;
        // The table holds the untranslated text, which QT_TR_NOOP only marks for the translation
        // tools. The translation is looked up by tr() when the widgets are made.
        const char* caption;
        const char* swatch;            // what the swatch colours, for screen readers
        quint32 SchemeColors::*color;  // the scheme's colour it edits
    };
    // Shown in two columns, the body and the disc colours first; the caption panel has no place
    // and is no part of the scheme.
    const Row rows[] = {//: colour of the window's body
                        {&bkgPanel, 1, QT_TR_NOOP("Background"), QT_TR_NOOP("Background color"),
                         &SchemeColors::bkgColor},
                        {&highPanel, 2, QT_TR_NOOP("High volume"),
                         QT_TR_NOOP("Color of the disc at high volume"), &SchemeColors::highColor},
                        {&midPanel, 3, QT_TR_NOOP("Mid volume"),
                         QT_TR_NOOP("Color of the disc at mid volume"), &SchemeColors::midColor},
                        {&lowPanel, 4, QT_TR_NOOP("Low volume"),
                         QT_TR_NOOP("Color of the disc at low volume"), &SchemeColors::lowColor},
                        //: colour of the treble and bass sliders
                        {&sliderPanel, 5, QT_TR_NOOP("Sliders"),
                         QT_TR_NOOP("Color of the slider knobs"), &SchemeColors::sliderColor},
                        //: background colour of the dot-matrix readout
                        {&indicatorBkgPanel, 6, QT_TR_NOOP("Indicator Bkg"),
                         QT_TR_NOOP("Readout background color"), &SchemeColors::indicatorBkgColor},
                        //: colour of the dot-matrix readout's dots
                        {&indicatorFrgPanel, 7, QT_TR_NOOP("Indicator"),
                         QT_TR_NOOP("Readout dot color"), &SchemeColors::indicatorFrgColor},
                        //: colour of the window's buttons
                        {&presetsPanel, 9, QT_TR_NOOP("Buttons"),
                         QT_TR_NOOP("Color of the window's buttons"), &SchemeColors::presetsColor},
                        {&captionPanel, 8, nullptr, nullptr, nullptr}};
    // Counts the panels that were given a place, apart from the tags, which don't follow the order
    // on screen.
    int shown = 0;
    for (const Row& row : rows) {
        auto* panel = new ColorPanel(row.tag, colorsGroup);
        panel->setColor(navy);
        *row.panel = panel;
        // Ties the panel to the scheme colour it edits, so that other methods can go through the
        // scheme's colours without naming each panel.
        if (row.color) m_schemePanels.push_back({panel, row.color});
        if (!row.caption) {  // captionPanel: no place, no drag and drop
            panel->setDragEnabled(false);
            panel->hide();
            continue;
        }
        connect(panel, &ColorPanel::colorDropped, this, &OptionsDialog::autoApplyScheme);
        panel->setAccessibleName(tr(row.swatch));
        panel->setAccessibleDescription(
            tr("Drag it onto another swatch to give that one the same color"));
        auto* button = new QPushButton(tr(row.caption), colorsGroup);
        button->setMinimumWidth(75);
        HelpViewer::setHelpContext(button, HelpContext::Scheme);
        // Copied into a local so that the click handler holds the number itself. The table is gone
        // by the time a button is clicked.
        const int tag = row.tag;
        connect(button, &QPushButton::clicked, this, [this, tag] { onBackgroundClicked(tag); });
        // Fills downwards, four rows to a column, each entry taking two grid columns for panel and
        // button. "High volume" is entry 1 and goes to row 1, columns 0 and 1; "Sliders" is entry
        // 4 and goes to row 0, columns 2 and 3.
        colorsLayout->addWidget(panel, shown % 4, (shown / 4) * 2);
        colorsLayout->addWidget(button, shown % 4, (shown / 4) * 2 + 1);
        ++shown;
    }

    // Name, Auto-apply and the scheme buttons.
    schemeNameEdit = new QLineEdit(page);
    schemeNameEdit->setAccessibleName(tr("Scheme name"));
    HelpViewer::setHelpContext(schemeNameEdit, HelpContext::SchemeFile);
    applyCheck = new QCheckBox(tr("Auto-apply"), page);
    applyCheck->setChecked(true);
    //: button that makes up a colour scheme by chance
    randomButton = new QPushButton(tr("Random"), page);
    //: button that loads a colour scheme file
    loadSchemeButton = new QPushButton(tr("Load"), page);
    //: button that saves a colour scheme file
    saveSchemeButton = new QPushButton(tr("Save"), page);
    //: button that restores the default values (of the colours; of the program and menu text)
    defaultColorsButton = new QPushButton(tr("Defaults"), page);
    for (QPushButton* b : {loadSchemeButton, saveSchemeButton, defaultColorsButton})
        HelpViewer::setHelpContext(b, HelpContext::SchemeFile);
    connect(randomButton, &QPushButton::clicked, this, &OptionsDialog::onRandomClicked);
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
    layout->addWidget(gradientGroup, 0, 0);
    layout->addWidget(trayGroup, 1, 0);
    // Spans two rows, so the colours stand beside both the gradient and the tray icon groups. The
    // name and button rows below span both columns.
    layout->addWidget(colorsGroup, 0, 1, 2, 1);
    layout->addLayout(nameRow, 2, 0, 1, 2);
    layout->addLayout(schemeButtons, 3, 0, 1, 2);
    return page;
}

// Builds the behaviour page. A change of the launch path or the menu text selects launchRadio, and
// textChanged is raised for changes made by code as well. Whoever fills these fields therefore has
// to set the texts first and choose between muteRadio and launchRadio afterwards, or the launch
// choice wins.
QWidget* OptionsDialog::createOptionsPage() {
    auto* page = new QWidget;
    HelpViewer::setHelpContext(page, HelpContext::Options);

    auto* mainGroup = new QGroupBox(tr(" Main window "), page);
    alwaysOnTopCheck = new QCheckBox(tr("Always on top"), mainGroup);
    showTooltipsCheck = new QCheckBox(tr("Show tooltips"), mainGroup);
    minimizeInTrayCheck = new QCheckBox(tr("Minimize in tray"), mainGroup);
    minimizeInTrayCheck->setChecked(true);
    // Shown ticked but greyed, so the user can't change it. Code still can, and checkBoxes still
    // pairs it with its option.
    minimizeInTrayCheck->setEnabled(false);
    hideIfNotInUseCheck = new QCheckBox(page);  // kept for the setting, never shown
    hideIfNotInUseCheck->hide();
    autostartCheck = new QCheckBox(tr("Start Quillotrope when I log in"), mainGroup);
    auto* mainLayout = new QVBoxLayout(mainGroup);
    for (QCheckBox* c :
         {alwaysOnTopCheck, showTooltipsCheck, minimizeInTrayCheck, autostartCheck}) {
        HelpViewer::setHelpContext(c, HelpContext::Options);
        mainLayout->addWidget(c);
    }

    auto* normalizeGroup = new QGroupBox(tr(" Normalize action "), page);
    HelpViewer::setHelpContext(normalizeGroup, HelpContext::Normalize);
    //: what Normalize sets back: the volume, the balance, the bass, the treble
    normalizeVolumeCheck = new QCheckBox(tr("Volume"), normalizeGroup);
    normalizeBalanceCheck = new QCheckBox(tr("Balance"), normalizeGroup);
    normalizeBassCheck = new QCheckBox(tr("Bass"), normalizeGroup);
    normalizeTrebleCheck = new QCheckBox(tr("Treble"), normalizeGroup);
    auto* normalizeLayout = new QGridLayout(normalizeGroup);
    normalizeLayout->addWidget(normalizeVolumeCheck, 0, 0);
    normalizeLayout->addWidget(normalizeBalanceCheck, 0, 1);
    normalizeLayout->addWidget(normalizeBassCheck, 1, 0);
    normalizeLayout->addWidget(normalizeTrebleCheck, 1, 1);

    auto* stereoGroup = new QGroupBox(tr(" Stereo "), page);
    HelpViewer::setHelpContext(stereoGroup, HelpContext::Stereo);
    //: swaps the left and right channels
    reverseCheck = new QCheckBox(tr("Reverse"), stereoGroup);
    (new QVBoxLayout(stereoGroup))->addWidget(reverseCheck);

    auto* minimizeGroup = new QGroupBox(tr(" Minimize "), page);
    idleMinimizeCheck = new QCheckBox(tr("When idle"), minimizeGroup);
    idleTimeSpin = new QSpinBox(minimizeGroup);
    // The spin box limits what code sets as well: 0 becomes 1 and 45 becomes 30.
    idleTimeSpin->setRange(1, 30);
    idleTimeSpin->setAccessibleName(tr("Idle time in seconds"));
    auto* minimizeLayout = new QHBoxLayout(minimizeGroup);
    minimizeLayout->addWidget(idleMinimizeCheck);
    minimizeLayout->addWidget(idleTimeSpin);
    //: unit after the idle time: seconds
    minimizeLayout->addWidget(new QLabel(tr("sec"), minimizeGroup));
    minimizeLayout->addStretch();

    auto* doubleClickGroup = new QGroupBox(tr(" Tray icon double-click action "), page);
    HelpViewer::setHelpContext(doubleClickGroup, HelpContext::DoubleClick);
    //: what a double click on the tray icon does: mute
    muteRadio = new QRadioButton(tr("Mute"), doubleClickGroup);
    // It excludes muteRadio because both have the same parent; moving one to another group would
    // let both be selected.
    launchRadio = new QRadioButton(tr("Launch the application: "), doubleClickGroup);
    launchPathEdit = new QLineEdit(doubleClickGroup);
    launchPathEdit->setAccessibleName(tr("Application to launch"));
    // The stored command stays exactly as it is; what it starts here is said in words below it.
    launchHintLabel = new QLabel(doubleClickGroup);
    launchHintLabel->setWordWrap(true);
    launchHintLabel->hide();  // until a path that stands for a program is shown
    launchBrowseButton = new QToolButton(doubleClickGroup);
    launchBrowseButton->setText(QStringLiteral("..."));
    launchBrowseButton->setAccessibleName(tr("Browse for the application"));
    launchNameEdit = new QLineEdit(doubleClickGroup);
    launchNameEdit->setAccessibleName(tr("Menu text"));
    defaultsOptionsButton = new QPushButton(tr("Defaults"), doubleClickGroup);
    auto* doubleClickLayout = new QGridLayout(doubleClickGroup);
    doubleClickLayout->addWidget(muteRadio, 0, 0, 1, 3);
    doubleClickLayout->addWidget(launchRadio, 1, 0, 1, 3);
    doubleClickLayout->addWidget(launchPathEdit, 2, 0, 1, 2);
    doubleClickLayout->addWidget(launchBrowseButton, 2, 2);
    doubleClickLayout->addWidget(launchHintLabel, 3, 0, 1, 3);
    doubleClickLayout->addWidget(new QLabel(tr("Menu text:"), doubleClickGroup), 4, 0);
    doubleClickLayout->addWidget(launchNameEdit, 4, 1, 1, 2);
    doubleClickLayout->addWidget(defaultsOptionsButton, 5, 1, 1, 2, Qt::AlignRight);
    connect(launchBrowseButton, &QToolButton::clicked, this, &OptionsDialog::onLaunchBrowseClicked);
    connect(defaultsOptionsButton, &QPushButton::clicked, this,
            &OptionsDialog::onDefaultsOptionsClicked);
    // edLaunchPathChange: any change of either text selects "Launch the application: ".
    for (QLineEdit* edit : {launchPathEdit, launchNameEdit})
        connect(edit, &QLineEdit::textChanged, this, [this] { launchRadio->setChecked(true); });
    // Which program the stand-in name starts on this desktop; the path itself stays as typed.
    connect(launchPathEdit, &QLineEdit::textChanged, launchHintLabel, [this](const QString& path) {
        // The hint decides its own visibility: for a path without a hint the text is empty and the
        // label is hidden, so it takes no room in the layout.
        launchHintLabel->setText(Launcher::mixerAliasHint(path));
        launchHintLabel->setVisible(!launchHintLabel->text().isEmpty());
    });

    auto* toneGroup = new QGroupBox(tr(" Treble and bass "), page);
    HelpViewer::setHelpContext(toneGroup, HelpContext::Options);
    softwareToneCheck = new QCheckBox(tr("Software treble and bass"), toneGroup);
    // Ticked before toggled is connected further down, so this does not yet update the loudness
    // controls.
    softwareToneCheck->setChecked(true);
    loudnessCheck = new QCheckBox(tr("Loudness follows the volume"), toneGroup);
    loudnessReferenceSpin = new QSpinBox(toneGroup);
    loudnessReferenceSpin->setRange(1, 100);
    //: The unit after the loudness reference's number
    loudnessReferenceSpin->setSuffix(tr(" %"));
    loudnessReferenceSpin->setAccessibleName(tr("Loudness reference in percent of the volume"));
    auto* loudnessReferenceLabel = new QLabel(tr("Loudness reference:"), toneGroup);
    loudnessReferenceLabel->setBuddy(loudnessReferenceSpin);
    auto* loudnessHelpLabel = new QLabel(
        tr("The volume you listen loud at: loudness adds nothing there, and the further you turn "
           "the volume below it, the more it lifts bass and treble, as the ear needs."),
        toneGroup);
    loudnessHelpLabel->setWordWrap(true);
    loudnessUnavailableLabel = new QLabel(
        tr("Unavailable with ALSA: loudness runs in the software tone filter, which PulseAudio "
           "and PipeWire run."),
        toneGroup);
    loudnessUnavailableLabel->setWordWrap(true);
    loudnessUnavailableLabel->hide();
    // The list type is spelled out because the widgets are of different classes, and a plain
    // braced list would have no common type to deduce.
    for (QWidget* w : std::initializer_list<QWidget*>{loudnessCheck, loudnessReferenceSpin})
        HelpViewer::setHelpContext(w, HelpContext::Options);
    auto* toneLayout = new QVBoxLayout(toneGroup);
    toneLayout->addWidget(softwareToneCheck);
    toneLayout->addWidget(loudnessCheck);
    auto* loudnessReferenceRow = new QHBoxLayout;
    loudnessReferenceRow->addWidget(loudnessReferenceLabel);
    loudnessReferenceRow->addWidget(loudnessReferenceSpin);
    loudnessReferenceRow->addStretch();
    toneLayout->addLayout(loudnessReferenceRow);
    toneLayout->addWidget(loudnessHelpLabel);
    toneLayout->addWidget(loudnessUnavailableLabel);
    // Loudness runs in the software tone filter: without it, it is there but cannot be set.
    const auto showLoudnessAvailable = [this, loudnessReferenceLabel, loudnessHelpLabel] {
        // Asked again at every toggle of the software tone box. Whether the note shows depends on
        // this answer alone: with the filter there but its box unticked, the loudness controls are
        // greyed and the note stays hidden.
        const bool available = m_host.loudnessAvailable();
        loudnessUnavailableLabel->setVisible(!available);
        // Both conditions are needed. Greying leaves the controls' values as they are, so loudness
        // keeps its tick and its reference while the software tone is off.
        const bool on = available && softwareToneCheck->isChecked();
        for (QWidget* w : std::initializer_list<QWidget*>{
                 loudnessCheck, loudnessReferenceSpin, loudnessReferenceLabel, loudnessHelpLabel})
            w->setEnabled(on);
    };
    connect(softwareToneCheck, &QCheckBox::toggled, this, showLoudnessAvailable);
    // The connection acts only on a change, so the first state has to be set here. The two labels
    // and the controls it touches must all exist by now.
    showLoudnessAvailable();

    auto* outputGroup = new QGroupBox(tr(" Outputs "), page);
    HelpViewer::setHelpContext(outputGroup, HelpContext::Options);
    toneForEachOutputCheck =
        new QCheckBox(tr("Remember treble and bass for each output"), outputGroup);
    followNewOutputCheck = new QCheckBox(tr("Switch to a newly connected output"), outputGroup);
    auto* outputLayout = new QVBoxLayout(outputGroup);
    outputLayout->addWidget(toneForEachOutputCheck);
    outputLayout->addWidget(followNewOutputCheck);

    auto* left = new QVBoxLayout;
    left->addWidget(mainGroup);
    left->addWidget(normalizeGroup);
    auto* stereoAndMinimize = new QHBoxLayout;
    stereoAndMinimize->addWidget(stereoGroup);
    stereoAndMinimize->addWidget(minimizeGroup, 1);
    left->addLayout(stereoAndMinimize);
    left->addStretch();
    auto* layout = new QHBoxLayout(page);
    // Left and right get the same stretch, so they share extra width equally.
    layout->addLayout(left, 1);
    auto* inputGroup = new QGroupBox(tr(" Keys and tray icon "), page);
    volumeKeysCheck = new QCheckBox(tr("Use the keyboard's volume keys"), inputGroup);
    middleClickMuteCheck = new QCheckBox(tr("Middle click on the tray icon mutes"), inputGroup);
    trayWheelCheck =
        new QCheckBox(tr("Mouse wheel over the tray icon sets the volume"), inputGroup);
    volumeNotificationCheck = new QCheckBox(
        tr("Show a notification when the volume changes while the window is hidden"), inputGroup);
    //: Beside "Use the keyboard's volume keys": they are on, but another program holds them now
    volumeKeysHeldLabel = new QLabel(tr("(another program holds them)"), inputGroup);
    volumeKeysHeldLabel->setEnabled(false);  // greyed: a note, not a value
    volumeKeysHeldLabel->hide();             // until the keys are on but held elsewhere
    auto* inputLayout = new QVBoxLayout(inputGroup);
    for (QCheckBox* c :
         {volumeKeysCheck, middleClickMuteCheck, trayWheelCheck, volumeNotificationCheck}) {
        // volumeKeysCheck is in this list for its help context; its place in the layout is only
        // temporary, as it moves into a row of its own below.
        HelpViewer::setHelpContext(c, HelpContext::Options);
        inputLayout->addWidget(c);
    }
    auto* volumeKeysRow = new QHBoxLayout;
    // Index 0 keeps the volume keys at the top, where the check box stood. Adding the box to this
    // row then takes it out of inputLayout, since a widget belongs to one layout at a time.
    inputLayout->insertLayout(0, volumeKeysRow);
    volumeKeysRow->addWidget(volumeKeysCheck);
    volumeKeysRow->addWidget(volumeKeysHeldLabel);
    volumeKeysRow->addStretch();

    auto* right = new QVBoxLayout;
    right->addWidget(doubleClickGroup);
    right->addWidget(toneGroup);
    right->addWidget(outputGroup);
    right->addWidget(inputGroup);
    right->addStretch();
    layout->addLayout(right, 1);
    return page;
}

// Pairs check boxes with the addresses of their switches in `o`, so one table can serve for
// showing the options and for taking them back. The pointers are valid only as long as `o` lives.
// Both the scheme and the options page must have been created, because microphoneMarkCheck is on
// the former. autostartCheck is left out, as it has no switch in Options.
std::vector<std::pair<QCheckBox*, bool*>> OptionsDialog::checkBoxes(Options& o) const {
    return {{idleMinimizeCheck, &o.idleMinimize},
            {alwaysOnTopCheck, &o.alwaysOnTop},
            {hideIfNotInUseCheck, &o.hideIfNotInUse},
            {minimizeInTrayCheck, &o.minimizeInTray},
            {showTooltipsCheck, &o.showTooltips},
            {reverseCheck, &o.reverse},
            {normalizeBassCheck, &o.normalizeSwitches.bass},
            {normalizeTrebleCheck, &o.normalizeSwitches.treble},
            {normalizeBalanceCheck, &o.normalizeSwitches.balance},
            {normalizeVolumeCheck, &o.normalizeSwitches.volume},
            {softwareToneCheck, &o.softwareTone},
            {loudnessCheck, &o.loudness},
            {volumeKeysCheck, &o.volumeKeys},
            {middleClickMuteCheck, &o.middleClickMute},
            {trayWheelCheck, &o.trayWheel},
            {volumeNotificationCheck, &o.volumeNotification},
            {microphoneMarkCheck, &o.microphoneMark},
            {toneForEachOutputCheck, &o.toneForEachOutput},
            {followNewOutputCheck, &o.followNewOutput}};
}

// Builds the page with the four preset names. The field at index i belongs to preset i + 1, so
// index 0 is labelled 1 and read out as "Name of preset 1"; the host's presetNames() uses the same
// indexes.
QWidget* OptionsDialog::createPresetsPage() {
    auto* page = new QWidget;
    HelpViewer::setHelpContext(page, HelpContext::PresetsNames);
    auto* group = new QGroupBox(tr(" Presets names "), page);
    auto* grid = new QGridLayout(group);
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(new QLabel(QString::number(i + 1), group), i, 0);
        presetNameEdit[i] = new QLineEdit(group);
        presetNameEdit[i]->setAccessibleName(tr("Name of preset %1").arg(i + 1));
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
