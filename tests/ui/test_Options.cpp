// The options dialog against a stand-in main window and a real settings file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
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
#include "settings/SchemeFile.h"
#include "ui/ColorPanel.h"
#include "ui/HelpViewer.h"
#include "ui/unOptions.h"

namespace {

const QString mainKey = SettingsStore::mainKey();

// Google Test builds a new fixture for each test, so the folder, host and prompts start fresh
// every time. A test sets host fields, builds a dialog, queues answers in prompts, clicks, then
// compares host.log and the getters. The members are public because the action table below reaches
// them through an OptionsTest&, which protected access would refuse from a derived test class.
class OptionsTest : public ::testing::Test {
public:
    // Must stay declared before host, whose initialiser takes its settings path from it. Members
    // are destroyed in reverse order, so the folder also outlives the host.
    QTemporaryDir dir;
    FakeOptionsHost host{dir.filePath("Quillotrope.conf")};
    // Answers are queued before the click that asks for them, with nullopt standing for a
    // cancelled prompt. What the dialog asked for is then read back from the request lists and
    // warnings.
    ScriptedPrompts prompts;

    // Ends in a slash because the dialog reports its scheme folder that way and the tests compare
    // the two as plain strings.
    QString programFolder() const { return QCoreApplication::applicationDirPath() + '/'; }

    QPushButton* button(TfmOptions& d, const QString& caption) {
        for (QPushButton* b : d.findChildren<QPushButton*>())
            if (b->text() == caption) return b;
        // ADD_FAILURE rather than an ASSERT macro, since the latter can only be used in functions
        // that return void.
        ADD_FAILURE() << "no button " << caption.toStdString();
        return nullptr;
    }

    // Runs one modal opening; `during` acts on the dialog while it is shown.
    void runOpening(const std::function<void(TfmOptions&)>& during) {
        // Queued before Execute because Execute blocks in its own event loop, and the timer fires
        // once that loop runs. The callback therefore has to close the dialog, by a button or
        // reject(), for Execute to return.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<TfmOptions*>(QApplication::activeModalWidget());
            // Catches both no modal window and one of another type, as qobject_cast gives null for
            // each. It only leaves the lambda, not the test.
            ASSERT_NE(d, nullptr);
            during(*d);
        });
        TfmOptions::Execute(host, nullptr, prompts);
    }

    QString writeFile(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        // The QFile goes out of scope here, which flushes and closes it, so the dialog reads the
        // complete bytes from the returned path.
        return path;
    }
};

// A drop as the desktop delivers it: the drag enters the panel, then drops there.
void dropOn(QWidget* target, const QMimeData* mime) {
    // Both events only point at the mime data, so the caller keeps ownership and must keep it
    // alive for the whole call. sendEvent delivers at once, so the result can be checked as soon
    // as this returns.
    QDragEnterEvent enter(QPoint(3, 3), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(3, 3), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

// The scheme part of a transfer, as the host logs it, for the dialog's current values.
QStringList schemeCalls(const TfmOptions& d) {
    // Reads the dialog when called, so call it after the action under test. Numbers are logged in
    // decimal: 0x123456 appears as "SetSliderColor=1193046". The caption colour is left out
    // because the main window never receives it.
    return {"FSchemeName=" + d.SchemeName(),
            QString("SetGradientType=%1").arg(d.GradientType()),
            QString("SetBkgColor=%1").arg(d.BkgColor()),
            QString("SetPresetsColor=%1").arg(d.PresetsColor()),
            QString("SetSliderColor=%1").arg(d.SliderColor()),
            QString("SetHighColor=%1").arg(d.HighColor()),
            QString("SetMidColor=%1").arg(d.MidColor()),
            QString("SetLowColor=%1").arg(d.LowColor()),
            QString("SetIndicatorBkgColor=%1").arg(d.IndicatorBkgColor()),
            QString("SetIndicatorFrgColor=%1").arg(d.IndicatorFrgColor()),
            QString("SetTrayIconOriginal=%1").arg(d.TrayIconOriginal()),
            QString("SetTrayIconMuted=%1").arg(d.TrayIconMuted())};
}

// Every colour gets a different value, so two swapped setters would show up in the log comparison.
TEST_F(OptionsTest, FillPassesNothingAndTransferFollowsTheSetterOrder) {
    host.schemeName = "Dusk";
    host.gradientType = 2;
    host.bkg = 0x010203;
    host.presets = 0x040506;
    host.slider = 0x070809;
    host.high = 0x0A0B0C;
    host.mid = 0x0D0E0F;
    host.low = 0x101112;
    host.indicatorBkg = 0x131415;
    host.indicatorFrg = 0x161718;
    host.trayOriginal = 2;
    host.trayMuted = 3;
    host.idleMinimize = true;
    host.idleTime = 12;
    host.alwaysOnTop = false;
    host.hideIfNotInUse = true;
    host.showTooltips = true;
    host.reverse = true;
    host.normalizeBass = false;
    host.normalizeVolume = false;
    host.launchPath = "/usr/bin/mixer";
    host.launchName = "mixer";
    // Slot 0 is unused here: presets are numbered from 1 in the host and the settings keys, while
    // edPresetName counts from 0.
    host.presetNames = {QString(), "Loud", "Night", "Film", "Talk"};

    TfmOptions d(host, prompts);
    d.Fill();
    // Auto-apply is on at this point, so this also shows that the control changes made while
    // filling do not start a transfer of their own.
    EXPECT_TRUE(host.log.isEmpty()) << host.log.join(' ').toStdString();
    EXPECT_TRUE(d.AutoApply());

    // Index 1 is preset 2, so "Night" becomes "Quiet" and is expected below as PresetName2.
    d.edPresetName[1]->setText("Quiet");
    d.btApply->click();
    QStringList expected = schemeCalls(d);
    // After the twelve scheme entries come the options and then the preset names, and the order is
    // part of the check. Switches are logged as 0 or 1, and FLaunch joins path and name with a
    // bar.
    expected << "SetIdleMinimize=1"
             << "SetIdleTime=12"
             << "SetAlwaysOnTop=0"
             << "FHideIfNotInUse=1"
             << "FMinimizeInTray=1"
             << "SetShowTooltips=1"
             << "SetDoubleClickMute=0"
             << "FLaunch=/usr/bin/mixer|mixer"
             << "FReverse=1"
             << "FNormalizeBass=0"
             << "FNormalizeTreble=1"
             << "FNormalizeBalance=1"
             << "FNormalizeVolume=0"
             << "PresetName1=Loud"
             << "PresetName2=Quiet"
             << "PresetName3=Film"
             << "PresetName4=Talk";
    EXPECT_EQ(host.log, expected);
    // The scheme half of the expected list is read from the dialog itself, so a value filled
    // wrongly would match on both sides. These literals tie it back to what the host held at the
    // start.
    EXPECT_EQ(expected[0], "FSchemeName=Dusk");
    EXPECT_EQ(expected[1], "SetGradientType=2");
    EXPECT_EQ(expected[10], "SetTrayIconOriginal=2");
    EXPECT_EQ(expected[11], "SetTrayIconMuted=3");

    // The transfer stores the launch command and the preset names itself.
    EXPECT_EQ(host.store.readString(mainKey, "DefaultPopupMenuCommand"), "/usr/bin/mixer");
    EXPECT_EQ(host.store.readString(mainKey, "PopupMenuName"), "mixer");
    EXPECT_EQ(host.store.readString(SettingsStore::presetKey(2), "Name"), "Quiet");
    EXPECT_EQ(host.store.readString(SettingsStore::presetKey(4), "Name"), "Talk");
}

// Runs each way of changing the scheme twice, with Auto-apply on and off. The whole log is
// compared, so a second transfer, or an option or preset name passed along with the scheme, fails
// as well.
TEST_F(OptionsTest, EachSchemeActionAutoAppliesOnceOnlyWhenTicked) {
    const QString scheme = writeFile("a.qcs", encodeSchemeRecord(TColorScheme{}));
    struct Case {
        const char* name;
        std::function<void(OptionsTest&, TfmOptions&)> act;
    };
    const Case cases[] = {
        {"colour picked",
         [](OptionsTest& t, TfmOptions& d) {
             t.prompts.colors.push_back(0x123456);
             t.button(d, "Sliders")->click();
         }},
        {"colour dropped",
         [](OptionsTest&, TfmOptions& d) {
             // The drag data is made from the background colour set in the loop below, so the
             // slider panel should end up with 0x00ABCDEF.
             std::unique_ptr<QMimeData> mime(TColorPanel::MimeFor(d.BkgColor()));
             dropOn(d.pnSlider, mime.get());
         }},
        {"gradient selected", [](OptionsTest&, TfmOptions& d) { d.rbCorner->click(); }},
        {"original icon selected",
         [](OptionsTest&, TfmOptions& d) { d.dgOriginal->setCurrentCell(0, 2); }},
        {"muted icon selected",
         [](OptionsTest&, TfmOptions& d) { d.dgMuted->setCurrentCell(0, 1); }},
        {"defaults", [](OptionsTest&, TfmOptions& d) { d.btDefaultColors->click(); }},
        {"random", [](OptionsTest&, TfmOptions& d) { d.btRandom->click(); }},
        {"load",
         [&scheme](OptionsTest& t, TfmOptions& d) {
             t.prompts.files.push_back(scheme);
             d.btLoadScheme->click();
         }},
    };
    for (bool ticked : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (ticked ? " ticked" : " unticked"));
            // A new dialog per case resets the controls, but the host is shared: what a ticked
            // case transferred is what the next Fill reads.
            TfmOptions d(host, prompts);
            d.Fill();
            d.cbApply->setChecked(ticked);
            // Gives the dialog a background that the host does not hold. Clearing the log
            // afterwards leaves only what the action itself causes.
            d.SetBkgColor(0x00ABCDEF);
            host.log.clear();
            c.act(*this, d);
            // The expected list is built after the action, so it holds the new values, including
            // those drawn by "random".
            EXPECT_EQ(host.log, ticked ? schemeCalls(d) : QStringList());
        }
    }
}

TEST_F(OptionsTest, ColourPickerAndDropChangeOnlyTheirPanel) {
    TfmOptions d(host, prompts);
    d.Fill();
    prompts.colors.push_back(std::nullopt);  // cancelled
    button(d, "High volume")->click();
    // The picker is offered the panel's present colour, and cancelling leaves that colour in place
    // and transfers nothing.
    EXPECT_EQ(prompts.colorRequests, QList<quint32>{0x9797FF});
    EXPECT_EQ(d.HighColor(), 0x9797FFu);
    EXPECT_TRUE(host.log.isEmpty());

    prompts.colors.push_back(0x00FF00FF);
    button(d, "Buttons")->click();
    EXPECT_EQ(d.PresetsColor(), 0x00FF00FFu);
    // Auto-apply is on by default, so the picked colour has already reached the host without
    // Apply.
    EXPECT_EQ(host.presets, 0x00FF00FFu);

    // Background dragged onto Sliders: the main window's sliders take the background colour.
    std::unique_ptr<QMimeData> mime(TColorPanel::MimeFor(d.BkgColor()));
    // The data was made once from the background, 0xC0C0C0, and is used for two drops. After this
    // first one the slider panel already has that colour, so the second changes nothing but still
    // has to transfer.
    dropOn(d.pnSlider, mime.get());
    EXPECT_EQ(host.slider, 0xC0C0C0u);
    // Dropped on itself, the panel keeps its colour and Auto-apply still runs.
    host.log.clear();
    dropOn(d.pnSlider, mime.get());
    EXPECT_EQ(host.log, schemeCalls(d));
    // Something that is not a panel's colour is not taken.
    QMimeData text;
    text.setText("red");
    dropOn(d.pnHigh, &text);
    EXPECT_EQ(d.HighColor(), 0x9797FFu);
}

TEST_F(OptionsTest, CancelAfterApplyKeepsWhatApplyPassed) {
    host.trayOriginal = 2;
    host.trayMuted = 3;
    host.gradientType = 0;
    runOpening([](TfmOptions& d) {
        // With Auto-apply off, the click on the corner gradient passes nothing by itself, so the
        // value 2 found in the host afterwards can only have come from Apply.
        d.cbApply->setChecked(false);
        d.rbCorner->click();
        d.btApply->click();
        d.SetBkgColor(0x000001);  // changed after Apply, then cancelled
        d.btCancel->click();
    });
    EXPECT_EQ(host.gradientType, 2);
    EXPECT_EQ(host.bkg, 0xC0C0C0u);
    EXPECT_EQ(host.log.first(), "DialogOpen=1");
    EXPECT_EQ(host.log[1], "OptionsMenu=0");
    // The opening is bracketed: dialog flag on, menu item off, and at the end the same two undone
    // in reverse order.
    EXPECT_EQ(host.log.mid(host.log.size() - 2), (QStringList{"OptionsMenu=1", "DialogOpen=0"}));

    // Opening and cancelling with Auto-apply on leaves the gradient and the icons alone.
    host.log.clear();
    // Auto-apply is on again here, although the first opening cleared it: that opening changed
    // neither page nor folder, so the tick was not stored.
    runOpening([](TfmOptions& d) { d.reject(); });
    EXPECT_EQ(host.log,
              (QStringList{"DialogOpen=1", "OptionsMenu=0", "OptionsMenu=1", "DialogOpen=0"}));
    EXPECT_EQ(host.trayOriginal, 2);
    EXPECT_EQ(host.trayMuted, 3);

    // OK transfers after the menu item is enabled again.
    host.log.clear();
    runOpening([](TfmOptions& d) {
        d.SetBkgColor(0x000001);
        d.btOk->click();
    });
    // Entries 0 and 1 are the opening pair and 2 enables the menu. The transfer starts at 3 with
    // the scheme name, then the gradient at 4 and the background at 5. SetBkgColor on the dialog
    // adds no entry, as a bare setter does not auto-apply.
    EXPECT_EQ(host.log[2], "OptionsMenu=1");
    EXPECT_EQ(host.log[5], "SetBkgColor=1");
    EXPECT_EQ(host.log.last(), "DialogOpen=0");
    EXPECT_EQ(host.bkg, 1u);
}

TEST_F(OptionsTest, PageAndAutoApplyAreRememberedOnlyWhenThePageOrFolderChanged) {
    {  // First opening, nothing stored.
        TfmOptions d(host, prompts);
        EXPECT_EQ(d.pcOptions->currentIndex(), TfmOptions::pgScheme);
        EXPECT_TRUE(d.AutoApply());
        EXPECT_EQ(d.SchemeFolder(), programFolder());
        d.cbApply->setChecked(false);
        d.reject();  // neither flag: nothing is written
    }
    // readInteger gives nullopt for a key that was never written, so this tells "not stored" from
    // a stored page 0.
    EXPECT_EQ(host.store.readInteger(mainKey, "OptionsPage"), std::nullopt);
    {
        TfmOptions d(host, prompts);
        EXPECT_TRUE(d.AutoApply());
        d.cbApply->setChecked(false);
        d.pcOptions->setCurrentIndex(TfmOptions::pgOptions);
        EXPECT_TRUE(d.PageChanged());
        d.reject();
    }
    // One changed flag is enough to write all three values: the page, the tick and the folder, the
    // last of which did not change here.
    EXPECT_EQ(host.store.readInteger(mainKey, "OptionsPage"), 1);
    EXPECT_EQ(host.store.readBool(mainKey, "AutoApply"), false);
    EXPECT_EQ(host.store.readString(mainKey, "ColorSchemePath"), programFolder());
    {
        TfmOptions d(host, prompts);
        EXPECT_EQ(d.pcOptions->currentIndex(), TfmOptions::pgOptions);
        EXPECT_FALSE(d.AutoApply());
        // Showing the stored page while the dialog is built does not count as a page change;
        // otherwise every later opening would write the settings again.
        EXPECT_FALSE(d.PageChanged());
    }
    // A stored page out of range shows "Scheme"; a damaged value gives all three defaults.
    host.store.writeInteger(mainKey, "OptionsPage", 7);
    EXPECT_EQ(TfmOptions(host, prompts).pcOptions->currentIndex(), TfmOptions::pgScheme);
    // A string where an integer belongs counts as damaged even though its text is a number. The
    // stored tick is still false and the folder is well formed, so getting true and the program
    // folder shows that the three are taken or dropped as a set.
    host.store.writeString(mainKey, "OptionsPage", "2");
    host.store.writeString(mainKey, "ColorSchemePath", "/somewhere/");
    TfmOptions d(host, prompts);
    EXPECT_EQ(d.pcOptions->currentIndex(), TfmOptions::pgScheme);
    EXPECT_TRUE(d.AutoApply());
    EXPECT_EQ(d.SchemeFolder(), programFolder());
}

TEST_F(OptionsTest, SchemeFolderFollowsTheFileChosenLast) {
    QDir(dir.path()).mkpath("elsewhere");
    const QString start = dir.path() + "/";
    const QString other = dir.filePath("elsewhere") + "/";
    // All three values are stored, because a damaged one would make the dialog ignore this folder
    // and use its defaults.
    host.store.writeString(mainKey, "ColorSchemePath", start);
    host.store.writeInteger(mainKey, "OptionsPage", 0);
    host.store.writeBool(mainKey, "AutoApply", true);
    {
        TfmOptions d(host, prompts);
        d.Fill();
        prompts.files.push_back(other + "night");  // no extension typed
        d.btSaveScheme->click();
        EXPECT_EQ(prompts.saveRequests.last().folder, start);
        EXPECT_EQ(prompts.saveRequests.last().title, "Save Quillotrope color scheme file");
        EXPECT_TRUE(d.SchemePathChanged());
        // The extension was added to the typed name. 340 bytes is the full record, against 292 for
        // the older layout used further down.
        EXPECT_EQ(QFileInfo(other + "night.qcs").size(), 340);

        // Loading from the folder the open dialog started in clears the flag again.
        prompts.files.push_back(other + "night.qcs");
        d.btLoadScheme->click();
        EXPECT_TRUE(d.SchemePathChanged());
        const QString same = writeFile("day.qcs", encodeSchemeRecord(TColorScheme{}));
        prompts.files.push_back(same);
        d.btLoadScheme->click();
        // The flag is worked out anew for each chosen file and is not sticky: two files from the
        // other folder set it, this one clears it. The request checked next still starts in the
        // first folder, so the starting folder stays fixed while the dialog is open.
        EXPECT_FALSE(d.SchemePathChanged());
        EXPECT_EQ(prompts.openRequests.last().folder, start);
        EXPECT_EQ(prompts.openRequests.last().title, "Open Quillotrope color scheme file");
        EXPECT_TRUE(prompts.openRequests.last().fileName.isEmpty());
        prompts.files.push_back(other + "night.qcs");
        d.btLoadScheme->click();
        // The last load set the flag again, so accepting stores the other folder for the next
        // opening.
        d.accept();
    }
    EXPECT_EQ(host.store.readString(mainKey, "ColorSchemePath"), other);
    TfmOptions d(host, prompts);
    // Both prompts are cancelled because only the folder they were asked to start in matters here.
    prompts.files.push_back(std::nullopt);
    d.btSaveScheme->click();
    prompts.files.push_back(std::nullopt);
    d.btLoadScheme->click();
    EXPECT_EQ(prompts.saveRequests.last().folder, other);
    EXPECT_EQ(prompts.openRequests.last().folder, other);
}

TEST_F(OptionsTest, RandomGivesBothGridsOneIndexAndRecoloursTheHiddenCaption) {
    TfmOptions d(host, prompts);
    d.Fill();
    EXPECT_EQ(d.CaptionColor(), 0x800000u);  // navy
    QSet<int> seen;
    bool captionChanged = false;
    for (int i = 0; i < 40; ++i) {
        d.btRandom->click();
        // One draw serves both grids, so the indexes must agree on every round, in the dialog and
        // in the host.
        EXPECT_EQ(d.TrayIconOriginal(), d.TrayIconMuted());
        EXPECT_EQ(host.trayOriginal, host.trayMuted);
        EXPECT_LE(d.GradientType(), 2);
        EXPECT_EQ(d.SchemeName(), "Random");
        seen << d.TrayIconOriginal();
        // Collected over all rounds, since a single draw might happen to give the old colour. The
        // next check keeps the top byte at zero, so colours stay within 24 bits.
        captionChanged |= d.CaptionColor() != 0x800000u;
        EXPECT_EQ(d.CaptionColor() >> 24, 0u);
    }
    EXPECT_GT(seen.size(), 1);  // really drawn: 40 equal draws of four would be 1 in 4^39
    EXPECT_TRUE(captionChanged);

    // The caption colour is not passed to the main window but is saved in scheme files.
    prompts.files.push_back(dir.filePath("r.qcs"));
    d.btSaveScheme->click();
    const auto read = readSchemeFile(dir.filePath("r.qcs"));
    // Fatal, because the scheme is dereferenced on the following lines.
    ASSERT_TRUE(read.scheme);
    EXPECT_EQ(read.scheme->CaptionColor, d.CaptionColor());
    EXPECT_EQ(read.scheme->TrayIconMuted, d.TrayIconMuted());

    // Defaults leave the caption colour as it is.
    const quint32 caption = d.CaptionColor();
    // The caption is compared with the colour it held just before, not with navy, so a reset to
    // the initial colour would be noticed.
    d.btDefaultColors->click();
    EXPECT_EQ(d.CaptionColor(), caption);
    EXPECT_EQ(d.SchemeName(), "Default");
    EXPECT_EQ(d.GradientType(), 1);
    EXPECT_EQ(d.LowColor(), 0x0DFF0Du);
    EXPECT_EQ(d.TrayIconOriginal(), 0);
}

TEST_F(OptionsTest, LoadingFailuresAndTheShortLayout) {
    TfmOptions d(host, prompts);
    d.Fill();
    // None of these is zero, so a loader that took the missing fields of a short file as zeros
    // would be caught.
    d.SetGradientType(2);
    d.SetTrayIconOriginal(3);
    d.SetTrayIconMuted(1);
    host.log.clear();

    // Older 292-byte layout: name and colours, the gradient and the icons stay.
    QByteArray shortFile(292, '\0');
    // The name is stored as a length byte followed by its characters. The first colour sits at
    // offset 256, which leaves 36 bytes, room for nine 4-byte colours. Values are written
    // little-endian whatever the machine's own order.
    shortFile[0] = 3;
    shortFile.replace(1, 3, "Old");
    qToLittleEndian<quint32>(0x112233, shortFile.data() + 256);  // BkgColor
    qToLittleEndian<quint32>(0x445566, shortFile.data() + 260);  // CaptionColor
    prompts.files.push_back(writeFile("old.qcs", shortFile));
    d.btLoadScheme->click();
    EXPECT_EQ(d.SchemeName(), "Old");
    EXPECT_EQ(d.BkgColor(), 0x112233u);
    EXPECT_EQ(d.CaptionColor(), 0x445566u);
    EXPECT_EQ(d.GradientType(), 2);
    EXPECT_EQ(d.TrayIconOriginal(), 3);
    EXPECT_EQ(d.TrayIconMuted(), 1);
    EXPECT_EQ(host.bkg, 0x112233u);
    EXPECT_TRUE(prompts.warnings.isEmpty());

    // Bad files: a message, and nothing of the file reaches the dialog or the main window.
    QByteArray badIcon = encodeSchemeRecord(TColorScheme{});
    // Icon indexes run from 0 to 3, so 4 is the first one out of range. The rest of the record is
    // left valid, so only this value can cause the refusal.
    qToLittleEndian<qint32>(4, badIcon.data() + 304);
    // 100 bytes fits neither the 340-byte nor the 292-byte layout, and the last path names a file
    // that does not exist.
    const QString files[] = {writeFile("short.qcs", QByteArray(100, '\1')),
                             writeFile("icon.qcs", badIcon), dir.filePath("missing.qcs")};
    host.log.clear();
    for (const QString& path : files) {
        SCOPED_TRACE(path.toStdString());
        // Cleared for each file so that the count below means one message per failure.
        prompts.warnings.clear();
        prompts.files.push_back(path);
        d.btLoadScheme->click();
        EXPECT_EQ(prompts.warnings.size(), 1);
        EXPECT_EQ(d.SchemeName(), "Old");
        EXPECT_EQ(d.BkgColor(), 0x112233u);
    }
    EXPECT_TRUE(host.log.isEmpty());

    // A file that cannot be written is reported too.
    prompts.files.push_back(dir.filePath("no/such/folder/x.qcs"));
    d.btSaveScheme->click();
    // The message for the missing file is still in the list, so the failed save makes it two.
    EXPECT_EQ(prompts.warnings.size(), 2);
}

TEST_F(OptionsTest, LaunchBrowseFillsBothEditsAndSelectsLaunch) {
    TfmOptions d(host, prompts);
    host.doubleClickMute = true;
    d.Fill();
    EXPECT_TRUE(d.rbMute->isChecked());

    prompts.files.push_back(std::nullopt);  // cancelled: nothing changes
    d.sbLaunchBrowse->click();
    EXPECT_EQ(d.edLaunchPath->text(), "SNDVOL32.EXE");
    EXPECT_TRUE(d.rbMute->isChecked());

    prompts.files.push_back("/opt/Tools/Mix.exe");
    d.sbLaunchBrowse->click();
    EXPECT_EQ(prompts.openRequests.last().title, "Select the application file");
    EXPECT_EQ(prompts.openRequests.last().fileName, QString());
    EXPECT_EQ(d.edLaunchPath->text(), "/opt/Tools/Mix.exe");
    // The name edit takes the last part of the chosen path, extension included. Choosing a program
    // also moves the selection from "Mute" to "Launch".
    EXPECT_EQ(d.edLaunchName->text(), "Mix.exe");
    EXPECT_TRUE(d.rbLaunch->isChecked());
    EXPECT_FALSE(d.Switches(osDoubleClickMute));
    // The name it held last is offered again; the scheme dialogs keep their folder.
    d.sbLaunchBrowse->click();
    EXPECT_EQ(prompts.openRequests.last().fileName, "/opt/Tools/Mix.exe");
    EXPECT_EQ(d.SchemeFolder(), programFolder());

    // "Defaults" sets the two edits and touches nothing else.
    d.SetSwitches(osReverse, true);
    d.SetSwitches(osNormalizeBass, false);
    d.SetSwitches(osAlwaysOnTop, false);
    d.btDefaultsOptions->click();
    EXPECT_EQ(d.edLaunchPath->text(), "SNDVOL32.EXE");
    EXPECT_EQ(d.edLaunchName->text(), "Mixer");
    EXPECT_TRUE(d.Switches(osReverse));
    EXPECT_FALSE(d.Switches(osNormalizeBass));
    EXPECT_FALSE(d.Switches(osAlwaysOnTop));
}

TEST_F(OptionsTest, DoubleClickRadiosAfterFilling) {
    struct Case {
        QString path;
        // With a launch path, the flag picks one of the two radios. With neither a path nor the
        // flag, both stay clear.
        bool mute;
        bool muteChecked, launchChecked;
    } cases[] = {{"SNDVOL32.EXE", true, true, false},
                 {"SNDVOL32.EXE", false, false, true},
                 {"", false, false, false}};
    for (const Case& c : cases) {
        host.launchPath = c.path;
        host.launchName = c.path.isEmpty() ? "" : "Mixer";
        host.doubleClickMute = c.mute;
        TfmOptions d(host, prompts);
        d.Fill();
        EXPECT_EQ(d.rbMute->isChecked(), c.muteChecked) << c.path.toStdString() << c.mute;
        EXPECT_EQ(d.rbLaunch->isChecked(), c.launchChecked) << c.path.toStdString() << c.mute;
    }
}

TEST_F(OptionsTest, PropertiesBackedByControls) {
    TfmOptions d(host, prompts);
    // Gradient: 0 linear, 2 corner, anything else radial; nothing selected reads radial.
    EXPECT_EQ(d.GradientType(), 1);
    EXPECT_FALSE(d.rbRadial->isChecked() || d.rbLinear->isChecked() || d.rbCorner->isChecked());
    for (auto [in, out] : {std::pair{0, 0}, {1, 1}, {2, 2}, {7, 1}}) {
        d.SetGradientType(quint8(in));
        EXPECT_EQ(d.GradientType(), out) << in;
    }
    // Idle time: clamped when written and when read; text that is no number reads 1.
    d.SetIdleTime(45);
    EXPECT_EQ(d.IdleTime(), 30);
    d.SetIdleTime(0);
    EXPECT_EQ(d.IdleTime(), 1);
    d.SetIdleTime(5);
    d.seIdleTime->setFocus();
    d.seIdleTime->selectAll();
    QTest::keyClicks(d.seIdleTime, "0");  // still being typed: a zero delay is never passed on
    EXPECT_EQ(d.seIdleTime->text(), "0");
    EXPECT_EQ(d.IdleTime(), 1);
    d.seIdleTime->selectAll();
    QTest::keyClicks(d.seIdleTime, "12");  // typed, not yet taken by the spin box
    // The getter reads the typed text, not the spin box's stored value, so Apply cannot miss a
    // number the user has just typed.
    EXPECT_EQ(d.IdleTime(), 12);
    // "Mute" written false only deselects it.
    d.SetSwitches(osDoubleClickMute, true);
    // Clearing "Mute" must not select "Launch" in its place. Qt normally keeps the checked button
    // of an exclusive group checked, so a plain setChecked(false) may not be enough.
    d.SetSwitches(osDoubleClickMute, false);
    EXPECT_FALSE(d.rbMute->isChecked());
    EXPECT_FALSE(d.rbLaunch->isChecked());
    // A preset name takes 13 characters, not 14.
    d.edPresetName[0]->clear();
    QTest::keyClicks(d.edPresetName[0], "ABCDEFGHIJKLMN");
    EXPECT_EQ(d.edPresetName[0]->text(), "ABCDEFGHIJKLM");
    // "Minimize in tray" cannot be changed; the hide switch has no visible box.
    EXPECT_FALSE(d.cbMinimizeInTray->isEnabled());
    EXPECT_TRUE(d.cbMinimizeInTray->isChecked());
    // isHidden tells whether a widget was hidden explicitly. isVisible would be false for every
    // control here, as the dialog is never shown.
    EXPECT_TRUE(d.cbHideIfNotInUse->isHidden());
    EXPECT_TRUE(d.pnCaption->isHidden());
}

TEST_F(OptionsTest, HelpOpensTheTopicOfTheFocusedControl) {
    TfmOptions d(host, prompts);
    d.show();
    // Focus and key events need a window that is really on screen, so the test stops here if it
    // never appears.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // Every control's help context has a page.
    for (QWidget* w : d.findChildren<QWidget*>()) {
        const int context = HelpViewer::HelpContext(w);
        // A context of 0 means the widget has no topic of its own and is skipped.
        if (context) {
            EXPECT_TRUE(QFile::exists(QString(":/help/%1.html").arg(context)))
                << context << " " << w->metaObject()->className();
        }
    }
    d.btHelp->click();
    // The same pointer is used for all later checks, so F1 has to reuse the viewer that the Help
    // button opened.
    HelpViewer* viewer = HelpViewer::Existing(&d);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->Browser()->source(), HelpViewer::TopicUrl(5));
    EXPECT_FALSE(viewer->Browser()->toPlainText().isEmpty());

    struct Case {
        QWidget* control;
        int page;
        int context;
    } cases[] = {{d.edSchemeName, 0, 170}, {d.dgMuted, 0, 150},       {d.cbReverse, 1, 200},
                 {d.edLaunchName, 1, 210}, {d.cbAlwaysOnTop, 1, 180}, {d.edPresetName[2], 2, 220},
                 {d.seIdleTime, 1, 180}};
    for (const Case& c : cases) {
        // The page comes first, because a control on a tab page that is not showing cannot take
        // the focus.
        d.pcOptions->setCurrentIndex(c.page);
        c.control->setFocus();
        QTest::keyClick(c.control, Qt::Key_F1);
        EXPECT_EQ(viewer->Browser()->source(), HelpViewer::TopicUrl(c.context)) << c.context;
    }
    d.close();
}

}  // namespace
