// The options dialog against a stand-in main window and a real settings file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QtEndian>
#include <functional>

#include "FakeOptionsHost.h"
#include "ScriptedPrompts.h"
#include "UnnamedControls.h"
#include "settings/SchemeFile.h"
#include "ui/dialogs/ColorPanel.h"
#include "ui/dialogs/HelpViewer.h"
#include "ui/dialogs/OptionsDialog.h"

namespace {

// The section where the dialog keeps its page, Auto-apply, scheme folder and launch command.
// Preset names lie in sections of their own, under presetKey(n).
const QString mainKey = SettingsStore::mainKey();

// Gives each test its own folder, host and scripted answers. The members are public because the
// case lambdas reach them through an OptionsTest reference, which a derived test class could not
// do with protected ones.
class OptionsTest : public ::testing::Test {
public:
    // Declared before the host, whose store path is built from it. Members are destroyed in
    // reverse, so the folder is removed after the store is gone.
    QTemporaryDir dir;
    FakeOptionsHost host{dir.filePath("Quillotrope.conf")};
    ScriptedPrompts prompts;

    // The user's data folder lies in the test's own folder.
    const QByteArray savedDataHome = qgetenv("XDG_DATA_HOME");
    // The constructor body runs after savedDataHome has been initialised, so the old value is read
    // before it is replaced.
    OptionsTest() { qputenv("XDG_DATA_HOME", dir.filePath("data").toUtf8()); }
    // An unset variable reads as a null array while one set to nothing does not, so both states
    // are put back as they were.
    ~OptionsTest() override {
        if (savedDataHome.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", savedDataHome);
    }
    // The closing slash matters: the dialog's folder is compared as a string and carries one.
    QString schemesFolder() const { return dir.filePath("data/Quillotrope/schemes") + '/'; }

    // Finds a button the dialog has no public member for. The caption must match whole.
    QPushButton* button(OptionsDialog& d, const QString& caption) {
        for (QPushButton* b : d.findChildren<QPushButton*>())
            if (b->text() == caption) return b;
        // ASSERT macros return void and cannot be used in a function that returns a value, so the
        // failure is recorded and null returned.
        ADD_FAILURE() << "no button " << caption.toStdString();
        return nullptr;
    }

    // Runs one modal opening; `during` acts on the dialog while it is shown.
    void runOpening(const std::function<void(OptionsDialog&)>& during) {
        // Queued before execute() blocks, so it fires inside the modal loop. `during` has to close
        // the dialog itself, since execute() does not return until it is closed.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<OptionsDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            during(*d);
        });
        OptionsDialog::execute(host, nullptr, prompts);
    }

    // The file is closed when f goes out of scope, so the bytes are on disk by the time the caller
    // gets the path.
    QString writeFile(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
};

// A drop as the desktop delivers it: the drag enters the panel, then drops there.
// A pointer click on an icon cell of a grid.
void clickIcon(QTableWidget* grid, int column) {
    // visualItemRect answers in viewport coordinates, so the click goes to the viewport and not to
    // the grid, whose own origin can differ by its frame and headers.
    const QRect cell = grid->visualItemRect(grid->item(0, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// Both events are sent straight to the widget, with no real drag running. The mime data stays the
// caller's and can be dropped again.
void dropOn(QWidget* target, const QMimeData* mime) {
    QDragEnterEvent enter(QPoint(3, 3), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(3, 3), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

// `before` with the scheme part of the dialog's current values, as Auto-apply leaves the host.
Options withSchemeOf(Options before, const OptionsDialog& d) {
    // Only the name, the colours and the two icons are taken from the dialog. An edit of another
    // page that slipped through Auto-apply would thus differ from the result and fail the
    // comparison.
    before.schemeName = d.schemeName();
    before.colors = d.schemeColors();
    before.trayIconOriginal = d.trayIconOriginal();
    before.trayIconMuted = d.trayIconMuted();
    return before;
}

TEST_F(OptionsTest, FillPassesNothingAndApplyHandsEveryOptionOver) {
    Options& h = host.held;
    h.schemeName = "Dusk";
    h.colors.gradientType = 2;
    // The eight colours all differ, so two panels mixed up while filling or applying would show.
    h.colors.bkgColor = 0x010203;
    h.colors.presetsColor = 0x040506;
    h.colors.sliderColor = 0x070809;
    h.colors.highColor = 0x0A0B0C;
    h.colors.midColor = 0x0D0E0F;
    h.colors.lowColor = 0x101112;
    h.colors.indicatorBkgColor = 0x131415;
    h.colors.indicatorFrgColor = 0x161718;
    h.trayIconOriginal = 2;
    h.trayIconMuted = 3;
    h.idleMinimize = true;
    h.idleTime = 12;
    h.alwaysOnTop = false;
    h.hideIfNotInUse = true;
    h.showTooltips = true;
    h.reverse = true;
    h.normalizeSwitches.bass = false;
    h.normalizeSwitches.volume = false;
    h.softwareTone = false;
    h.launchPath = "/usr/bin/mixer";
    h.launchName = "mixer";
    host.names = {"Loud", "Night", "Film", "Talk"};
    // The dialog edits host.held in place, so a copy is needed to compare against afterwards.
    const Options filled = h;

    OptionsDialog d(host, prompts);
    // Filling changes controls whose signals could be taken for user actions. The empty log and
    // the unchanged options below show that, even with Auto-apply ticked, filling applies nothing.
    d.fill();
    EXPECT_TRUE(host.log.isEmpty()) << host.log.join(' ').toStdString();
    EXPECT_EQ(host.held, filled);
    EXPECT_TRUE(d.autoApply());

    d.presetNameEdit[1]->setText("Quiet");
    EXPECT_FALSE(d.softwareToneCheck->isChecked());
    d.volumeKeysCheck->setChecked(true);
    d.middleClickMuteCheck->setChecked(false);
    EXPECT_TRUE(d.volumeNotificationCheck->isChecked());
    d.volumeNotificationCheck->setChecked(false);
    d.applyButton->click();
    // One apply, from what was filled; every option comes back as shown, with the three edits.
    EXPECT_EQ(host.appliedFrom, QList<Options>{filled});
    // Built from the filled state plus the three edits, so an option that is lost or altered on
    // its way through a control shows up as well.
    Options expected = filled;
    expected.volumeKeys = true;
    expected.middleClickMute = false;
    expected.volumeNotification = false;
    EXPECT_EQ(host.held, expected);
    EXPECT_EQ(host.names, (std::array<QString, 4>{"Loud", "Quiet", "Film", "Talk"}));

    // The transfer stores the launch command and the preset names itself.
    EXPECT_EQ(host.store.readString(mainKey, "DefaultPopupMenuCommand"), "/usr/bin/mixer");
    EXPECT_EQ(host.store.readString(mainKey, "PopupMenuName"), "mixer");
    // Preset sections count from 1 while the arrays count from 0: presetNameEdit[1] is stored
    // under presetKey(2), and names[3], "Talk", under presetKey(4).
    EXPECT_EQ(host.store.readString(SettingsStore::presetKey(2), "Name"), "Quiet");
    EXPECT_EQ(host.store.readString(SettingsStore::presetKey(4), "Name"), "Talk");
}

TEST_F(OptionsTest, EachSchemeActionAutoAppliesOnceOnlyWhenTicked) {
    const QString scheme = writeFile("a.qcs", encodeSchemeRecord(ColorScheme{}));
    struct Case {
        const char* name;
        std::function<void(OptionsTest&, OptionsDialog&)> act;
    };
    // Each action gets the fixture and the dialog as arguments, because a new dialog is built for
    // every case and does not exist yet when the table is made.
    const Case cases[] = {
        {"colour picked",
         [](OptionsTest& t, OptionsDialog& d) {
             t.prompts.colors.push_back(0x123456);
             t.button(d, "Sliders")->click();
         }},
        {"colour dropped",
         [](OptionsTest&, OptionsDialog& d) {
             // The drop carries the background colour set further down, 0xABCDEF, so the slider
             // panel really changes.
             std::unique_ptr<QMimeData> mime(ColorPanel::mimeFor(d.bkgPanel->color()));
             dropOn(d.sliderPanel, mime.get());
         }},
        {"gradient selected", [](OptionsTest&, OptionsDialog& d) { d.cornerRadio->click(); }},
        {"original icon selected",
         [](OptionsTest&, OptionsDialog& d) { d.originalGrid->setCurrentCell(0, 2); }},
        {"muted icon selected",
         [](OptionsTest&, OptionsDialog& d) { d.mutedGrid->setCurrentCell(0, 1); }},
        {"original icon clicked",
         [](OptionsTest&, OptionsDialog& d) { clickIcon(d.originalGrid, 3); }},
        {"selected icon clicked again",
         [](OptionsTest&, OptionsDialog& d) {
             // Clicking the current cell moves no selection, so the apply must come from the click
             // itself. Clicking another icon, as in the case before, both moves the selection and
             // clicks, yet must still apply once.
             clickIcon(d.mutedGrid, d.mutedGrid->currentColumn());
         }},
        {"defaults", [](OptionsTest&, OptionsDialog& d) { d.defaultColorsButton->click(); }},
        {"random", [](OptionsTest&, OptionsDialog& d) { d.randomButton->click(); }},
        {"load",
         [&scheme](OptionsTest& t, OptionsDialog& d) {
             // The answer for the file dialog has to be queued before the click, which asks for it
             // at once.
             t.prompts.files.push_back(scheme);
             d.loadSchemeButton->click();
         }},
    };
    for (bool ticked : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (ticked ? " ticked" : " unticked"));
            OptionsDialog d(host, prompts);
            d.fill();
            d.applyCheck->setChecked(ticked);
            // A colour set from code triggers no apply, so it waits in the dialog. The action that
            // follows hands over the whole scheme, this colour included, unless it replaces the
            // colours itself.
            d.bkgPanel->setColor(0x00ABCDEF);
            // Edits of the other pages wait for Apply or OK.
            d.reverseCheck->setChecked(!host.held.reverse);
            d.idleTimeSpin->setValue(host.held.idleTime + 1);
            d.launchNameEdit->setText("Mix");
            d.presetNameEdit[0]->setText("Jazz");
            // Taken anew for each case, because the host is shared by the whole loop and keeps
            // what earlier ticked cases applied.
            const Options before = host.held;
            host.appliedFrom.clear();
            c.act(*this, d);
            // Ticked, the list holds one entry equal to the state before the action; a second
            // apply would add another. Unticked, it stays empty.
            EXPECT_EQ(host.appliedFrom, ticked ? QList<Options>{before} : QList<Options>());
            EXPECT_EQ(host.held, ticked ? withSchemeOf(before, d) : before);
            // The name "Jazz" typed above stays in the dialog in both passes, since Auto-apply
            // covers the scheme and not the presets.
            EXPECT_EQ(host.names[0], "Preset 1");
        }
    }
}

TEST_F(OptionsTest, ColourPickerAndDropChangeOnlyTheirPanel) {
    OptionsDialog d(host, prompts);
    d.fill();
    prompts.colors.push_back(std::nullopt);  // cancelled
    button(d, "High volume")->click();
    // The picker starts from the panel's present colour, and cancelling leaves both the panel and
    // the host alone.
    EXPECT_EQ(prompts.colorRequests, QList<quint32>{0x9797FF});
    EXPECT_EQ(d.highPanel->color(), 0x9797FFu);
    EXPECT_TRUE(host.appliedFrom.isEmpty());

    prompts.colors.push_back(0x00FF00FF);
    button(d, "Buttons")->click();
    // The "Buttons" caption belongs to presetsPanel and the presetsColor option.
    EXPECT_EQ(d.presetsPanel->color(), 0x00FF00FFu);
    EXPECT_EQ(host.held.colors.presetsColor, 0x00FF00FFu);

    // Background dragged onto Sliders: the main window's sliders take the background colour.
    std::unique_ptr<QMimeData> mime(ColorPanel::mimeFor(d.bkgPanel->color()));
    // Auto-apply is ticked by default, so the drop reaches the host without Apply.
    dropOn(d.sliderPanel, mime.get());
    EXPECT_EQ(host.held.colors.sliderColor, 0xC0C0C0u);
    // Dropped on itself, the panel keeps its colour and Auto-apply still runs.
    host.appliedFrom.clear();
    // The mime data still holds the background colour, which the slider panel has by now, so
    // dropping it again stands for a panel dropped on itself: nothing changes but one apply is
    // logged.
    const Options before = host.held;
    dropOn(d.sliderPanel, mime.get());
    EXPECT_EQ(host.appliedFrom, QList<Options>{before});
    EXPECT_EQ(host.held, before);
    // Something that is not a panel's colour is not taken.
    QMimeData text;
    // Plain text naming a colour is not the format mimeFor() makes, so the panel must ignore it.
    text.setText("red");
    dropOn(d.highPanel, &text);
    EXPECT_EQ(d.highPanel->color(), 0x9797FFu);
}

TEST_F(OptionsTest, CancelAfterApplyKeepsWhatApplyPassed) {
    host.held.trayIconOriginal = 2;
    host.held.trayIconMuted = 3;
    host.held.colors.gradientType = 0;
    runOpening([](OptionsDialog& d) {
        // With Auto-apply off the gradient click passes nothing, and the one "Applied" in the log
        // can come only from the Apply button.
        d.applyCheck->setChecked(false);
        d.cornerRadio->click();
        d.applyButton->click();
        d.bkgPanel->setColor(0x000001);  // changed after Apply, then cancelled
        d.cancelButton->click();
    });
    EXPECT_EQ(host.held.colors.gradientType, 2);
    EXPECT_EQ(host.held.colors.bkgColor, 0xC0C0C0u);
    // Apply works inside the modal run, so it falls between OptionsMenu=0 and OptionsMenu=1. OK is
    // different: its transfer comes after OptionsMenu=1 but still before DialogOpen=0.
    EXPECT_EQ(host.log, (QStringList{"DialogOpen=1", "OptionsMenu=0", "Applied", "OptionsMenu=1",
                                     "DialogOpen=0"}));

    // Opening and cancelling with Auto-apply on leaves the gradient and the icons alone.
    host.log.clear();
    runOpening([](OptionsDialog& d) { d.reject(); });
    // No "Applied" here: filling in gradient 2 and icons 2 and 3 must not count as the user
    // choosing them.
    EXPECT_EQ(host.log,
              (QStringList{"DialogOpen=1", "OptionsMenu=0", "OptionsMenu=1", "DialogOpen=0"}));
    EXPECT_EQ(host.held.trayIconOriginal, 2);
    EXPECT_EQ(host.held.trayIconMuted, 3);

    // OK transfers after the menu item is enabled again.
    host.log.clear();
    runOpening([](OptionsDialog& d) {
        // Auto-apply is ticked in this opening, yet setting the colour from code applies nothing,
        // so the single "Applied" below belongs to OK.
        d.bkgPanel->setColor(0x000001);
        d.okButton->click();
    });
    EXPECT_EQ(host.log, (QStringList{"DialogOpen=1", "OptionsMenu=0", "OptionsMenu=1", "Applied",
                                     "DialogOpen=0"}));
    EXPECT_EQ(host.held.colors.bkgColor, 1u);
}

TEST_F(OptionsTest, PageAndAutoApplyAreRememberedOnlyWhenThePageOrFolderChanged) {
    {  // First opening, nothing stored.
        OptionsDialog d(host, prompts);
        EXPECT_EQ(d.optionsTabs->currentIndex(), int(OptionsDialog::Page::Scheme));
        EXPECT_TRUE(d.autoApply());
        EXPECT_EQ(d.schemeFolder(), schemesFolder());
        // The folder is made when the first save asks for it.
        EXPECT_FALSE(QFileInfo::exists(schemesFolder()));
        // The save is cancelled, so the folder is made merely by asking and the path does not
        // count as changed.
        prompts.files.push_back(std::nullopt);
        d.saveSchemeButton->click();
        EXPECT_EQ(prompts.saveRequests.last().folder, schemesFolder());
        EXPECT_TRUE(QFileInfo(schemesFolder()).isDir());
        d.applyCheck->setChecked(false);
        d.reject();  // neither flag: nothing is written
    }
    // nullopt means the value is absent. Unticking Auto-apply is not reason enough to store
    // anything.
    EXPECT_EQ(host.store.readInteger(mainKey, "OptionsPage"), std::nullopt);
    {
        OptionsDialog d(host, prompts);
        EXPECT_TRUE(d.autoApply());
        d.applyCheck->setChecked(false);
        // The page change is what causes storing. Page, Auto-apply and folder are then written
        // together, even though the dialog is left by reject().
        d.optionsTabs->setCurrentIndex(int(OptionsDialog::Page::Options));
        EXPECT_TRUE(d.pageChanged());
        d.reject();
    }
    EXPECT_EQ(host.store.readInteger(mainKey, "OptionsPage"), 1);
    EXPECT_EQ(host.store.readBool(mainKey, "AutoApply"), false);
    EXPECT_EQ(host.store.readString(mainKey, "ColorSchemePath"), schemesFolder());
    {
        OptionsDialog d(host, prompts);
        EXPECT_EQ(d.optionsTabs->currentIndex(), int(OptionsDialog::Page::Options));
        EXPECT_FALSE(d.autoApply());
        // Restoring the stored page in the constructor is not a page change; otherwise every later
        // opening would write the settings again.
        EXPECT_FALSE(d.pageChanged());
    }
    // A stored page out of range shows "Scheme"; a damaged value gives all three defaults.
    host.store.writeInteger(mainKey, "OptionsPage", 7);
    // The constructor reads the stored values, so the page can be checked without fill().
    EXPECT_EQ(OptionsDialog(host, prompts).optionsTabs->currentIndex(),
              int(OptionsDialog::Page::Scheme));
    // The page is stored as a string where an integer belongs, and that counts as damage. The
    // three values stand or fall together: Auto-apply reads true although false is stored, and
    // "/somewhere/" is passed over as well.
    host.store.writeString(mainKey, "OptionsPage", "2");
    host.store.writeString(mainKey, "ColorSchemePath", "/somewhere/");
    OptionsDialog d(host, prompts);
    EXPECT_EQ(d.optionsTabs->currentIndex(), int(OptionsDialog::Page::Scheme));
    EXPECT_TRUE(d.autoApply());
    EXPECT_EQ(d.schemeFolder(), schemesFolder());
}

TEST_F(OptionsTest, SchemeFolderFollowsTheFileChosenLast) {
    QDir(dir.path()).mkpath("elsewhere");
    const QString start = dir.path() + "/";
    const QString other = dir.filePath("elsewhere") + "/";
    // All three values are stored, because the dialog takes them as a set and would otherwise fall
    // back to its default folder.
    host.store.writeString(mainKey, "ColorSchemePath", start);
    host.store.writeInteger(mainKey, "OptionsPage", 0);
    host.store.writeBool(mainKey, "AutoApply", true);
    {
        OptionsDialog d(host, prompts);
        d.fill();
        // The dialog adds the extension, so the file appears as night.qcs. Its folder differs from
        // the one the dialog started in, which raises the flag.
        prompts.files.push_back(other + "night");  // no extension typed
        d.saveSchemeButton->click();
        EXPECT_EQ(prompts.saveRequests.last().folder, start);
        EXPECT_EQ(prompts.saveRequests.last().title, "Save Quillotrope color scheme file");
        EXPECT_TRUE(d.schemePathChanged());
        // The full record takes 340 bytes, 48 more than the older 292-byte layout.
        EXPECT_EQ(QFileInfo(other + "night.qcs").size(), 340);

        // Loading from the folder the open dialog started in clears the flag again.
        prompts.files.push_back(other + "night.qcs");
        d.loadSchemeButton->click();
        EXPECT_TRUE(d.schemePathChanged());
        const QString same = writeFile("day.qcs", encodeSchemeRecord(ColorScheme{}));
        prompts.files.push_back(same);
        d.loadSchemeButton->click();
        // The flag compares with the folder at opening, not with the previous choice: day.qcs lies
        // in the starting folder, so there is nothing new to store.
        EXPECT_FALSE(d.schemePathChanged());
        // The file dialog is still offered the starting folder, although the file picked just
        // before lay in the other one. A newly chosen folder is offered from the next opening on.
        EXPECT_EQ(prompts.openRequests.last().folder, start);
        EXPECT_EQ(prompts.openRequests.last().title, "Open Quillotrope color scheme file");
        EXPECT_TRUE(prompts.openRequests.last().fileName.isEmpty());
        // Back to the other folder, so the flag is up again when accept() decides whether to store
        // it.
        prompts.files.push_back(other + "night.qcs");
        d.loadSchemeButton->click();
        d.accept();
    }
    EXPECT_EQ(host.store.readString(mainKey, "ColorSchemePath"), other);
    OptionsDialog d(host, prompts);
    // Both file dialogs are cancelled here; only the folder they were offered matters.
    prompts.files.push_back(std::nullopt);
    d.saveSchemeButton->click();
    prompts.files.push_back(std::nullopt);
    d.loadSchemeButton->click();
    EXPECT_EQ(prompts.saveRequests.last().folder, other);
    EXPECT_EQ(prompts.openRequests.last().folder, other);
}

TEST_F(OptionsTest, RandomGivesBothGridsOneIndexAndRecoloursTheHiddenCaption) {
    OptionsDialog d(host, prompts);
    d.fill();
    // Colours are held with blue in the high byte and red in the low one: 0x800000 has half blue
    // and no red or green.
    EXPECT_EQ(d.captionPanel->color(), 0x800000u);  // navy
    QSet<int> seen;
    bool captionChanged = false;
    for (int i = 0; i < 40; ++i) {
        // Auto-apply is ticked, so each click also reaches the host, whose two icons are compared
        // below.
        d.randomButton->click();
        EXPECT_EQ(d.trayIconOriginal(), d.trayIconMuted());
        EXPECT_EQ(host.held.trayIconOriginal, host.held.trayIconMuted);
        EXPECT_LE(d.gradientType(), 2);
        EXPECT_EQ(d.schemeName(), "Random");
        seen << d.trayIconOriginal();
        // Collected over all 40 draws, because a single draw may happen to give the old colour
        // again.
        captionChanged |= d.captionPanel->color() != 0x800000u;
        // The colour takes three bytes, so the top one must stay zero after a random draw too.
        EXPECT_EQ(d.captionPanel->color() >> 24, 0u);
    }
    EXPECT_GT(seen.size(), 1);  // really drawn: 40 equal draws of four would be 1 in 4^39
    EXPECT_TRUE(captionChanged);

    // The caption colour is not passed to the main window but is saved in scheme files.
    prompts.files.push_back(dir.filePath("r.qcs"));
    d.saveSchemeButton->click();
    // Reading the file back shows what was really stored, including the caption colour, which no
    // visible panel shows.
    const auto read = readSchemeFile(dir.filePath("r.qcs"));
    ASSERT_TRUE(read.scheme);
    EXPECT_EQ(read.scheme->captionColor, d.captionPanel->color());
    EXPECT_EQ(read.scheme->trayIconMuted, d.trayIconMuted());

    // Defaults leave the caption colour as it is.
    const quint32 caption = d.captionPanel->color();
    d.defaultColorsButton->click();
    EXPECT_EQ(d.captionPanel->color(), caption);
    EXPECT_EQ(d.schemeName(), "Default");
    EXPECT_EQ(d.gradientType(), 1);
    EXPECT_EQ(d.lowPanel->color(), 0x0DFF0Du);
    EXPECT_EQ(d.trayIconOriginal(), 0);
}

TEST_F(OptionsTest, LoadingFailuresAndTheShortLayout) {
    OptionsDialog d(host, prompts);
    d.fill();
    // These values differ from the defaults of 1 for the gradient and 0 for the icons, so a load
    // that reset them would be noticed.
    d.setGradientType(2);
    d.setTrayIconOriginal(3);
    d.setTrayIconMuted(1);

    // Older 292-byte layout: name and colours, the gradient and the icons stay.
    QByteArray shortFile(292, '\0');
    // The name is a length byte followed by its characters, here 3 and "Old". Three bytes replace
    // three, so the size that marks this layout stays 292.
    shortFile[0] = 3;
    shortFile.replace(1, 3, "Old");
    // The colours are 32-bit little-endian numbers, one every four bytes from offset 256 on. They
    // are written that way explicitly so the test does not depend on the machine's byte order.
    qToLittleEndian<quint32>(0x112233, shortFile.data() + 256);  // bkgColor
    qToLittleEndian<quint32>(0x445566, shortFile.data() + 260);  // captionColor
    prompts.files.push_back(writeFile("old.qcs", shortFile));
    d.loadSchemeButton->click();
    EXPECT_EQ(d.schemeName(), "Old");
    EXPECT_EQ(d.bkgPanel->color(), 0x112233u);
    EXPECT_EQ(d.captionPanel->color(), 0x445566u);
    EXPECT_EQ(d.gradientType(), 2);
    EXPECT_EQ(d.trayIconOriginal(), 3);
    EXPECT_EQ(d.trayIconMuted(), 1);
    EXPECT_EQ(host.held.colors.bkgColor, 0x112233u);
    EXPECT_TRUE(prompts.warnings.isEmpty());

    // Bad files: a message, and nothing of the file reaches the dialog or the main window.
    QByteArray badIcon = encodeSchemeRecord(ColorScheme{});
    // The record keeps its right length and just this one field is out of range, so the loader has
    // to check contents and not size alone.
    qToLittleEndian<qint32>(5, badIcon.data() + 304);  // one past the level icon
    // Three ways to fail: a length of 100 that fits neither layout, a value out of range, and a
    // file that does not exist.
    const QString files[] = {writeFile("short.qcs", QByteArray(100, '\1')),
                             writeFile("icon.qcs", badIcon), dir.filePath("missing.qcs")};
    host.appliedFrom.clear();
    for (const QString& path : files) {
        SCOPED_TRACE(path.toStdString());
        // Cleared for each path, so the count of one below belongs to this file.
        prompts.warnings.clear();
        prompts.files.push_back(path);
        d.loadSchemeButton->click();
        EXPECT_EQ(prompts.warnings.size(), 1);
        EXPECT_EQ(d.schemeName(), "Old");
        EXPECT_EQ(d.bkgPanel->color(), 0x112233u);
    }
    // Auto-apply is on, so a load that took over part of a bad file would have left an entry here.
    EXPECT_TRUE(host.appliedFrom.isEmpty());

    // A file that cannot be written is reported too.
    prompts.files.push_back(dir.filePath("no/such/folder/x.qcs"));
    d.saveSchemeButton->click();
    // One warning is left from missing.qcs, the last path of the loop, and the failed save adds
    // the second.
    EXPECT_EQ(prompts.warnings.size(), 2);
}

TEST_F(OptionsTest, LaunchBrowseFillsBothEditsAndSelectsLaunch) {
    OptionsDialog d(host, prompts);
    host.held.doubleClickMute = true;
    d.fill();
    EXPECT_TRUE(d.muteRadio->isChecked());

    prompts.files.push_back(std::nullopt);  // cancelled: nothing changes
    d.launchBrowseButton->click();
    EXPECT_EQ(d.launchPathEdit->text(), "SNDVOL32.EXE");
    EXPECT_TRUE(d.muteRadio->isChecked());

    // The whole path goes into the path edit and the file name, extension kept, into the name
    // edit.
    prompts.files.push_back("/opt/Tools/Mix.exe");
    d.launchBrowseButton->click();
    EXPECT_EQ(prompts.openRequests.last().title, "Select the application file");
    // The first request offers no name although the edit reads "SNDVOL32.EXE": what is offered is
    // the file chosen last, not the text of the edit.
    EXPECT_EQ(prompts.openRequests.last().fileName, QString());
    EXPECT_EQ(d.launchPathEdit->text(), "/opt/Tools/Mix.exe");
    EXPECT_EQ(d.launchNameEdit->text(), "Mix.exe");
    EXPECT_TRUE(d.launchRadio->isChecked());
    EXPECT_FALSE(d.muteRadio->isChecked());
    // The name it held last is offered again; the scheme dialogs keep their folder.
    d.launchBrowseButton->click();
    EXPECT_EQ(prompts.openRequests.last().fileName, "/opt/Tools/Mix.exe");
    EXPECT_EQ(d.schemeFolder(), schemesFolder());

    // "Defaults" sets the two edits and touches nothing else.
    d.reverseCheck->setChecked(true);
    // Set before "Defaults" is clicked, so a reset that reached beyond the two launch edits would
    // undo one of these.
    d.normalizeBassCheck->setChecked(false);
    d.alwaysOnTopCheck->setChecked(false);
    d.defaultsOptionsButton->click();
    EXPECT_EQ(d.launchPathEdit->text(), "SNDVOL32.EXE");
    EXPECT_EQ(d.launchNameEdit->text(), "Mixer");
    EXPECT_TRUE(d.reverseCheck->isChecked());
    EXPECT_FALSE(d.normalizeBassCheck->isChecked());
    EXPECT_FALSE(d.alwaysOnTopCheck->isChecked());
}

// Beside the stand-in "SNDVOL32.EXE" the page says which program it starts here; the path
// itself is handed back as typed.
TEST_F(OptionsTest, LaunchHintNamesTheMixerTheStandInOpens) {
    const QByteArray savedPath = qgetenv("PATH");
    QDir(dir.path()).mkdir("bin");
    const QString mixer = dir.filePath("bin/pavucontrol-qt");
    QFile script(mixer);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n");
    script.close();
    // An executable lookup along PATH skips files without the execute bit, so the script would not
    // be found without this.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    const struct {
        const char* path;    // PATH for the lookup
        const char* launch;  // the launch field
        const char* hint;    // empty: hidden
    } cases[] = {
        {"bin", "SNDVOL32.EXE", "On this desktop it starts the sound mixer pavucontrol-qt."},
        {"bin", "sndvol32", "On this desktop it starts the sound mixer pavucontrol-qt."},
        {"bin", "/usr/bin/pavucontrol-qt", ""},
        {"empty", "SNDVOL32.EXE", "This desktop has no sound mixer for it to start."},
    };
    QDir(dir.path()).mkdir("empty");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.launch);
        // PATH is cut down to one folder of the test, so mixers installed on the machine cannot
        // change the result. It is set before the dialog is built and filled.
        qputenv("PATH", dir.filePath(c.path).toLocal8Bit());
        host.held.launchPath = c.launch;
        OptionsDialog d(host, prompts);
        d.fill();
        EXPECT_EQ(d.launchHintLabel->text(), c.hint);
        // The dialog is not shown, so isVisible() would be false in every case; isHidden() tells
        // whether the label itself was hidden. An empty hint starts with the zero byte.
        EXPECT_EQ(d.launchHintLabel->isHidden(), *c.hint == 0);
        d.onApplyClicked();
        EXPECT_EQ(host.held.launchPath, c.launch);
    }
    qputenv("PATH", savedPath);
}

// Mute wins when it is set, even with a launch path present. Without it Launch is selected if
// there is a path, and with no path either, neither radio is.
TEST_F(OptionsTest, DoubleClickRadiosAfterFilling) {
    struct Case {
        QString path;
        bool mute;
        bool muteChecked, launchChecked;
    } cases[] = {{"SNDVOL32.EXE", true, true, false},
                 {"SNDVOL32.EXE", false, false, true},
                 {"", false, false, false}};
    for (const Case& c : cases) {
        host.held.launchPath = c.path;
        host.held.launchName = c.path.isEmpty() ? "" : "Mixer";
        host.held.doubleClickMute = c.mute;
        OptionsDialog d(host, prompts);
        d.fill();
        EXPECT_EQ(d.muteRadio->isChecked(), c.muteChecked) << c.path.toStdString() << c.mute;
        EXPECT_EQ(d.launchRadio->isChecked(), c.launchChecked) << c.path.toStdString() << c.mute;
    }
}

TEST_F(OptionsTest, PropertiesBackedByControls) {
    OptionsDialog d(host, prompts);
    // Gradient: 0 linear, 2 corner, anything else radial; nothing selected reads radial.
    EXPECT_EQ(d.gradientType(), 1);
    // The dialog is not filled yet, so no radio is checked, and the type must still read as a
    // valid one.
    EXPECT_FALSE(d.radialRadio->isChecked() || d.linearRadio->isChecked() ||
                 d.cornerRadio->isChecked());
    for (auto [in, out] : {std::pair{0, 0}, {1, 1}, {2, 2}, {7, 1}}) {
        // The value 7 selects radial and therefore reads back as 1, not as what was written.
        d.setGradientType(quint8(in));
        EXPECT_EQ(d.gradientType(), out) << in;
    }
    // Idle time: clamped when written and when read; text that is no number reads 1.
    d.setIdleTime(45);
    // The range is 1 to 30: 45 comes back as 30, and 0 below as 1.
    EXPECT_EQ(d.idleTime(), 30);
    d.setIdleTime(0);
    EXPECT_EQ(d.idleTime(), 1);
    d.setIdleTime(5);
    d.idleTimeSpin->setFocus();
    d.idleTimeSpin->selectAll();
    QTest::keyClicks(d.idleTimeSpin, "0");  // still being typed: a zero delay is never passed on
    // Shows that the field really holds 0 at this point. idleTime() goes by the text being typed
    // and raises it to 1; it does not give back the 5 set earlier.
    EXPECT_EQ(d.idleTimeSpin->text(), "0");
    EXPECT_EQ(d.idleTime(), 1);
    d.idleTimeSpin->selectAll();
    QTest::keyClicks(d.idleTimeSpin, "12");  // typed, not yet taken by the spin box
    EXPECT_EQ(d.idleTime(), 12);
    // "Mute" filled false only deselects it.
    host.held.launchPath = host.held.launchName = "";
    // The launch command is empty, so Mute is the only radio that filling can select here.
    host.held.doubleClickMute = true;
    d.fill();
    host.held.doubleClickMute = false;
    d.fill();
    // The checked radio of an exclusive set ignores setChecked(false) in Qt, so filling needs more
    // than that call to leave both radios off.
    EXPECT_FALSE(d.muteRadio->isChecked());
    EXPECT_FALSE(d.launchRadio->isChecked());
    // A preset name takes 13 characters, not 14.
    d.presetNameEdit[0]->clear();
    // Typed key by key, as a user would; the last letter, N, is refused.
    QTest::keyClicks(d.presetNameEdit[0], "ABCDEFGHIJKLMN");
    EXPECT_EQ(d.presetNameEdit[0]->text(), "ABCDEFGHIJKLM");
    // "Minimize in tray" cannot be changed; the hide switch has no visible box.
    EXPECT_FALSE(d.minimizeInTrayCheck->isEnabled());
    EXPECT_TRUE(d.minimizeInTrayCheck->isChecked());
    EXPECT_TRUE(d.hideIfNotInUseCheck->isHidden());
    EXPECT_TRUE(d.captionPanel->isHidden());
}

TEST_F(OptionsTest, IconGridsShowTheirFourIconsWithoutAScrollBar) {
    OptionsDialog d(host, prompts);
    d.show();
    // Cells and scroll bars get their final geometry only once the window is laid out and shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    for (QTableWidget* grid : {d.originalGrid, d.mutedGrid}) {
        EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
        // The whole cell must lie inside the viewport, so an icon cut off at the edge fails as
        // well.
        for (int c = 0; c < 4; ++c)
            EXPECT_TRUE(grid->viewport()->rect().contains(grid->visualItemRect(grid->item(0, c))))
                << c;
    }
}

TEST_F(OptionsTest, HelpOpensTheTopicOfTheFocusedControl) {
    OptionsDialog d(host, prompts);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // Every control's help context has a page.
    for (QWidget* w : d.findChildren<QWidget*>()) {
        // Zero means the widget has no topic, and such widgets are skipped.
        const int context = HelpViewer::helpContextOf(w);
        if (context) {
            EXPECT_TRUE(QFile::exists(QString(":/help/%1.html").arg(context)))
                << context << " " << w->metaObject()->className();
        }
    }
    d.helpButton->click();
    HelpViewer* viewer = HelpViewer::existing();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->browser()->source(), HelpViewer::topicUrl(5));
    EXPECT_FALSE(viewer->browser()->toPlainText().isEmpty());

    // Controls can share a topic: alwaysOnTopCheck and idleTimeSpin both lead to 180. The page
    // comes with each control because it has to be opened first.
    struct Case {
        QWidget* control;
        int page;
        int context;
    } cases[] = {{d.schemeNameEdit, 0, 170},   {d.mutedGrid, 0, 150},
                 {d.reverseCheck, 1, 200},     {d.launchNameEdit, 1, 210},
                 {d.alwaysOnTopCheck, 1, 180}, {d.presetNameEdit[2], 2, 220},
                 {d.idleTimeSpin, 1, 180}};
    for (const Case& c : cases) {
        // A control on a hidden page cannot take the focus, so its page is brought to the front
        // before setFocus().
        d.optionsTabs->setCurrentIndex(c.page);
        c.control->setFocus();
        QTest::keyClick(c.control, Qt::Key_F1);
        // The pointer obtained before the loop is still the one read, so every F1 must go to the
        // same viewer and not open another.
        EXPECT_EQ(viewer->browser()->source(), HelpViewer::topicUrl(c.context)) << c.context;
    }
    d.close();
}

}  // namespace

namespace {

TEST_F(OptionsTest, EveryControlOfEveryPageHasAnAccessibleName) {
    runOpening([&](OptionsDialog& d) {
        // Each page is brought to the front in turn, so its controls are on show when they are
        // checked.
        for (int page = 0; page < d.optionsTabs->count(); ++page) {
            d.optionsTabs->setCurrentIndex(page);
            const QStringList unnamed = unnamedControls(&d, {"ColorPanel"});
            EXPECT_TRUE(unnamed.isEmpty()) << d.optionsTabs->tabText(page).toStdString() << ": "
                                           << unnamed.join("; ").toStdString();
        }
        // The swatches say what they colour, the icon cells which icon they are.
        EXPECT_EQ(d.indicatorFrgPanel->accessibleName(), "Readout dot color");
        // A grid cell is not a widget and has no accessibleName() to read, so its name is asked
        // for through the accessibility interface, as a screen reader does.
        QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(d.mutedGrid);
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->text(QAccessible::Name), "Tray icon while muted");
        // Columns count from 0 but the spoken names from 1, so column 2 is "Icon 3".
        EXPECT_EQ(grid->tableInterface()->cellAt(0, 2)->text(QAccessible::Name), "Icon 3");
        // Ends the modal run; without it execute() would not return and the test would hang.
        d.reject();
    });
}

}  // namespace
