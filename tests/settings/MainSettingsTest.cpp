/*
 * Checks how the program's settings pass between memory and the settings file: defaults for
 * absent, mistyped or out-of-range values, the exit save, the options apply and the software tone
 * values. startUp runs the readers in sequence over one store, and a test then compares the result
 * or changes it and hands it to a write function. The store remembers what it has read and can put
 * it back into a file that vanished, so tests that must see the file itself open a new store or
 * look at the bytes.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "FileSizeLimit.h"
#include "TestFiles.h"
#include "mixer/MixerComponent.h"
#include "model/Presets.h"
#include "model/SoundModel.h"
#include "settings/MainSettings.h"
#include "settings/SettingsStore.h"

namespace {

class MainSettingsTest : public ::testing::Test {
protected:
    // The members build on each other in this order: the path needs the folder, the store the
    // path, the presets the model and the store. Destruction runs backwards, so the store is gone
    // before the folder is deleted.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Quillotrope.conf"));
    SettingsStore store{path};
    // The preset names are read as the program reads them, in their place among the reads.
    MixerComponent mixer;
    SoundModel model{mixer};
    Presets presets{model, store};

    // Replaces the file without telling the store, which sees the new contents at its next read.
    // The assertion returns from this helper only, so the calling test goes on after a failure.
    void putFile(const QByteArray& bytes) { ASSERT_TRUE(putBytes(path, bytes)); }
    // Passes one MainSettings through the readers, each filling its own part; the preset names go
    // into presets instead. The software tone values are not read here and have their own test.
    MainSettings startUp() {
        MainSettings s;
        s.minimizeInTray = false;  // must come back true, whatever the field held
        readLaunchSettings(store, s);
        readTrayIconIndexes(store, s);
        presets.readPresetNames();
        readMainSettings(store, s);
        readColorScheme(store, s);
        readWindowPosition(store, s);
        return s;
    }
    // The names of the main key's values in the order they stand in the file.
    QStringList mainKeyNames() const {
        QStringList names;
        for (const QByteArray& line : fileBytes(path).split('\n')) {
            // The main key's values stand before the first section header, so a line starting with
            // a bracket ends the list.
            if (line.startsWith('[')) break;
            if (line.contains('=')) names << QString::fromUtf8(line.left(line.indexOf('=')));
        }
        return names;
    }
};

TEST_F(MainSettingsTest, FreshSystemGivesDefaultsAndCreatesTheKeys) {
    // No file exists yet, so the fields show their defaults. Reading still leaves a file behind,
    // with the headers of the Colors and preset keys but without values.
    const MainSettings s = startUp();
    EXPECT_EQ(s.launchPath, "SNDVOL32.EXE");
    EXPECT_EQ(s.launchName, "Mixer");
    EXPECT_EQ(s.trayIconOriginal, 0);
    EXPECT_EQ(s.trayIconMuted, 0);
    EXPECT_EQ(s.schemeName, QString());
    EXPECT_EQ(s.idleTime, 5);
    EXPECT_FALSE(s.idleMinimize || s.doNotAsk || s.startMinimized || s.hideIfNotInUse ||
                 s.showTooltips || s.doubleClickMute || s.reverse);
    EXPECT_TRUE(s.alwaysOnTop && s.minimizeInTray);
    EXPECT_TRUE(s.normalizeSwitches.bass && s.normalizeSwitches.treble &&
                s.normalizeSwitches.balance && s.normalizeSwitches.volume);
    EXPECT_EQ(s.colors.gradientType, 1);
    EXPECT_EQ(s.colors.bkgColor, 0xC0C0C0u);
    EXPECT_EQ(s.colors.presetsColor, 0x64C864u);
    EXPECT_EQ(s.colors.sliderColor, 0x64C864u);
    EXPECT_EQ(s.colors.highColor, 0x9797FFu);
    EXPECT_EQ(s.colors.midColor, 0x00FFFFu);
    EXPECT_EQ(s.colors.lowColor, 0x0DFF0Du);
    EXPECT_EQ(s.colors.indicatorBkgColor, 0x008000u);
    EXPECT_EQ(s.colors.indicatorFrgColor, 0x00FF00u);
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(presets.presetNames[n - 1], QStringLiteral("Preset %1").arg(n));
    // The window position has no default; the empty optional keeps "nothing stored" apart from a
    // stored 0.
    EXPECT_EQ(s.X, std::nullopt);
    EXPECT_EQ(s.Y, std::nullopt);

    const QByteArray bytes = fileBytes(path);
    for (const char* key : {"[Colors]", "[Preset1]", "[Preset2]", "[Preset3]", "[Preset4]"})
        EXPECT_TRUE(bytes.contains(key)) << key;
    // Reading stores no value of its own.
    EXPECT_FALSE(bytes.contains('='));
}

TEST_F(MainSettingsTest, StoredValuesAndTheirFallbacks) {
    // The type is part of a stored value, so text:"10" is no integer even though 10 would be a
    // valid idle time. Each field falls back on its own: a bad value costs only itself, as with Y,
    // which stays empty while X keeps its -20.
    putFile(
        "DefaultPopupMenuCommand=text:\"\"\n"
        "PopupMenuName=text:\"Volume control\"\n"
        "FSchemeName=text:\"Ocean\"\n"
        "FIdleTime=text:\"10\"\n"
        "FNormalizeBass=int:2\n"
        "FNormalizeVolume=int:0\n"
        "FAlwaysOnTop=int:0\n"
        "FMinimizeInTray=int:0\n"
        "FReverse=text:\"1\"\n"
        "FShowTooltips=int:-1\n"
        "X=int:-20\n"
        "Y=text:\"5\"\n"
        "[Colors]\n"
        "FTrayIconOriginal=int:3\n"
        "FTrayIconMuted=int:9\n"
        "FGradientType=int:7\n"
        "FBkgColor=int:255\n"
        "FLowColor=int:-16777216\n"
        "FHighColor=text:\"255\"\n"
        "[Preset1]\nName=text:\"Night\"\n"
        "[Preset2]\nName=text:\"\"\n"
        "[Preset3]\nName=int:5\n");
    const MainSettings s = startUp();
    EXPECT_EQ(s.launchPath, "SNDVOL32.EXE");  // stored empty
    EXPECT_EQ(s.launchName, "Volume control");
    EXPECT_EQ(s.schemeName, "Ocean");
    EXPECT_EQ(s.idleTime, 5);               // text, not an integer
    EXPECT_TRUE(s.normalizeSwitches.bass);  // any non-zero integer
    EXPECT_FALSE(s.normalizeSwitches.volume);
    EXPECT_FALSE(s.alwaysOnTop);
    EXPECT_TRUE(s.minimizeInTray);  // never read
    EXPECT_FALSE(s.reverse);        // text: its default
    EXPECT_TRUE(s.showTooltips);
    EXPECT_EQ(s.X, -20);
    EXPECT_EQ(s.Y, std::nullopt);
    EXPECT_EQ(s.trayIconOriginal, 3);
    EXPECT_EQ(s.trayIconMuted, 0);  // past the four icons
    EXPECT_EQ(s.colors.gradientType, 1);
    EXPECT_EQ(s.colors.bkgColor, 0xFFu);
    // As a signed 32-bit integer, -16777216 has the bit pattern 0xFF000000; the colour takes those
    // bits unchanged, top byte included.
    EXPECT_EQ(s.colors.lowColor, 0xFF000000u);  // taken as stored
    EXPECT_EQ(s.colors.highColor, 0x9797FFu);
    EXPECT_EQ(presets.presetNames[0], "Night");
    // An empty name and a name of the wrong type both count as absent. The default carries the
    // preset's number, one above its index.
    EXPECT_EQ(presets.presetNames[1], "Preset 2");
    EXPECT_EQ(presets.presetNames[2], "Preset 3");
    EXPECT_EQ(presets.presetNames[3], "Preset 4");
}

TEST_F(MainSettingsTest, IdleTimeOutsideTheTimersRangeTakesTheDefault) {
    // The upper limit is the last value whose thousandfold fits a signed 32-bit integer: 2147483 *
    // 1000 = 2147483000 lies below 2147483647, while 2147484 * 1000 lies above it. Values outside
    // the range give 5, not the nearest limit.
    const std::pair<qint32, qint32> cases[] = {{1, 1},       {30, 30},       {600, 600},
                                               {0, 5},       {-3, 5},        {2147483, 2147483},
                                               {2147484, 5}, {2147483647, 5}};
    for (const auto& [stored, expected] : cases) {
        ASSERT_TRUE(store.writeInteger(QString(), QStringLiteral("FIdleTime"), stored));
        MainSettings s;
        readMainSettings(store, s);
        EXPECT_EQ(s.idleTime, expected) << stored;
    }
}

TEST_F(MainSettingsTest, GradientTypeZeroToTwoIsKept) {
    // 1 is left out because it is also the fallback: a kept 1 and a replaced value would look
    // alike.
    for (qint32 g : {0, 2, -1, 3}) {
        ASSERT_TRUE(writeColorsValue(store, QStringLiteral("FGradientType"), g));
        MainSettings s;
        readColorScheme(store, s);
        EXPECT_EQ(s.colors.gradientType, g == 0 || g == 2 ? g : 1) << g;
    }
}

TEST_F(MainSettingsTest, ExitSaveWritesTheListInOrder) {
    // The stored values differ from what the save has to write: bass is read as true from 2 and
    // goes back as 1, and FMinimizeInTray goes back as 1 because startUp ignores the stored 0.
    putFile("FNormalizeBass=int:2\nFMinimizeInTray=int:0\nDoNotAsk=int:1\n");
    MainSettings s = startUp();
    s.schemeName = QStringLiteral("Sea");
    s.idleTime = 12;
    s.startMinimized = true;  // minimized to the tray at exit
    s.showTooltips = true;
    s.launchPath = QStringLiteral("other");
    EXPECT_EQ(writeExitSettings(store, 640, -8, s), std::nullopt);

    EXPECT_EQ(store.readInteger(QString(), QStringLiteral("X")), 640);
    EXPECT_EQ(store.readInteger(QString(), QStringLiteral("Y")), -8);
    EXPECT_EQ(store.readString(QString(), QStringLiteral("FSchemeName")), "Sea");
    EXPECT_EQ(store.readInteger(QString(), QStringLiteral("FIdleTime")), 12);
    EXPECT_EQ(store.readInteger(QString(), QStringLiteral("FNormalizeBass")), 1);
    EXPECT_EQ(store.readInteger(QString(), QStringLiteral("FMinimizeInTray")), 1);
    EXPECT_EQ(store.readInteger(QString(), QStringLiteral("FStartMinimized")), 1);
    EXPECT_EQ(store.readInteger(QString(), QStringLiteral("FAlwaysOnTop")), 1);
    EXPECT_EQ(store.readInteger(QString(), QStringLiteral("FReverse")), 0);
    // Persisted at other moments, so left alone here.
    EXPECT_EQ(store.readInteger(QString(), QStringLiteral("FShowTooltips")), std::nullopt);
    EXPECT_EQ(store.readString(QString(), QStringLiteral("DefaultPopupMenuCommand")), QString());
    EXPECT_EQ(store.readInteger(QString(), QStringLiteral("DoNotAsk")), 1);

    // In a fresh file the values stand in the order they were first written.
    QFile::remove(path);
    // The old store would also put back values it had read, such as DoNotAsk, and the names would
    // no longer be those of the exit save alone.
    SettingsStore freshStore(path);
    EXPECT_EQ(writeExitSettings(freshStore, 1, 2, s), std::nullopt);
    const QStringList expected = {"X",
                                  "Y",
                                  "FSchemeName",
                                  "FIdleTime",
                                  "FIdleMinimize",
                                  "FAlwaysOnTop",
                                  "FHideIfNotInUse",
                                  "FMinimizeInTray",
                                  "FDoubleClickMute",
                                  "FReverse",
                                  "FNormalizeBass",
                                  "FNormalizeTreble",
                                  "FNormalizeBalance",
                                  "FNormalizeVolume",
                                  "FStartMinimized",
                                  "FUserMoved"};
    EXPECT_EQ(mainKeyNames(), expected);
}

// The exit save is one write: when it fails (a full disk), the file is the old one, whole.
TEST_F(MainSettingsTest, FailedExitSaveLeavesTheOldFileWhole) {
    putFile("X=int:1\nY=int:2\nFIdleTime=int:9\n");
    MainSettings s = startUp();
    // Taken after startUp, because reading can add missing section headers; an earlier copy could
    // differ from the file even if the save left it alone.
    const QByteArray before = fileBytes(path);
    // 4000 characters cannot fit under the 1000-byte limit set below, so the save is bound to
    // fail.
    s.schemeName = QString(4000, QChar(u'n'));
    std::optional<QString> failed;
    {
        // The limit holds for the whole process, so the block ends it before the checks run.
        FileSizeLimit limit(1000);
        ASSERT_TRUE(limit.active());
        failed = writeExitSettings(store, 10, 20, s);
    }
    // The save names the first value on its list, not FSchemeName, whose length caused the
    // failure, because all values go out in one write.
    EXPECT_EQ(failed, "X");
    EXPECT_EQ(fileBytes(path), before);
    EXPECT_TRUE(store.takeDamageNotice().isEmpty());
}

TEST_F(MainSettingsTest, SoftwareToneValuesRoundTripAndFallBack) {
    MainSettings fresh;
    readSoftwareToneSettings(store, fresh);
    EXPECT_EQ(fresh.toneTreble, 32767);  // a first start is flat
    EXPECT_EQ(fresh.toneBass, 32767);
    EXPECT_TRUE(fresh.softwareTone);
    EXPECT_EQ(fresh.toneUserDefaultSink, "");
    EXPECT_FALSE(fresh.loudness);
    EXPECT_EQ(fresh.loudnessReference, 100);

    ASSERT_TRUE(writeToneGains(store, 65535, 0));
    ASSERT_TRUE(writeSoftwareTone(store, false));
    // Quotes also delimit a stored text, so those inside the name must survive both the write and
    // the read.
    ASSERT_TRUE(writeToneUserDefaultSink(store, QStringLiteral("alsa_output.usb \"DAC\"")));
    MainSettings back;
    readSoftwareToneSettings(store, back);
    EXPECT_EQ(back.toneTreble, 65535);
    EXPECT_EQ(back.toneBass, 0);
    EXPECT_FALSE(back.softwareTone);
    EXPECT_EQ(back.toneUserDefaultSink, "alsa_output.usb \"DAC\"");

    // 65536 is one past the highest gain, and 0 lies below the lowest loudness reference. The
    // reference becomes 100 and not 1, so a bad value takes the default instead of moving to the
    // nearest limit.
    putFile(
        "FToneTreble=int:65536\nFToneBass=text:\"9\"\nFSoftwareTone=int:7\n"
        "FToneUserDefaultSink=int:3\nFLoudness=int:1\nFLoudnessReference=int:0\n");
    MainSettings bad;
    readSoftwareToneSettings(store, bad);
    EXPECT_TRUE(bad.loudness);
    EXPECT_EQ(bad.loudnessReference, 100);  // below 1 %
    putFile("FLoudness=int:0\nFLoudnessReference=int:101\n");
    MainSettings high;
    readSoftwareToneSettings(store, high);
    EXPECT_FALSE(high.loudness);
    EXPECT_EQ(high.loudnessReference, 100);
    putFile("FLoudnessReference=int:1\n");
    // The object still holds 100 from the read before, so a result of 1 must have come from the
    // file.
    readSoftwareToneSettings(store, high);
    EXPECT_EQ(high.loudnessReference, 1);
    // This object was filled from the first of the three files, so the later putFile calls do not
    // touch its values.
    EXPECT_EQ(bad.toneTreble, 32767);  // out of range
    EXPECT_EQ(bad.toneBass, 32767);    // wrong type
    EXPECT_TRUE(bad.softwareTone);     // any non-zero integer
    EXPECT_EQ(bad.toneUserDefaultSink, "");
}

// After the options dialog's apply only what changed and is stored as it changes is written;
// nothing changed is no write at all, so a missing file stays missing.
TEST_F(MainSettingsTest, AnApplyStoresTheChangedOptionsStoredAsTheyChangeAndNothingElse) {
    const Options before;
    EXPECT_TRUE(writeChangedOptions(store, before, before));
    EXPECT_FALSE(QFile::exists(path));

    Options now = before;
    now.colors.gradientType = 0;
    now.colors.midColor = 7;
    now.showTooltips = true;
    now.trayWheel = false;
    // Stored at other moments or by others: the exit save, the tray, the tone switch, the dialog.
    now.schemeName = QStringLiteral("Sea");
    now.idleTime = 9;
    now.reverse = true;
    now.trayIconMuted = 2;
    now.doubleClickMute = true;
    now.softwareTone = false;
    now.launchName = QStringLiteral("Mix");
    // Only fields that differ from before are candidates, and of those only the ones this function
    // is responsible for are stored: two colours, the tooltips and the tray wheel.
    EXPECT_TRUE(writeChangedOptions(store, before, now));
    EXPECT_EQ(mainKeyNames(), (QStringList{"FShowTooltips", "FTrayWheel"}));
    EXPECT_EQ(store.readBool(QString(), QStringLiteral("FShowTooltips")), true);
    EXPECT_EQ(store.readBool(QString(), QStringLiteral("FTrayWheel")), false);
    const QString colors = SettingsStore::colorsKey();
    EXPECT_EQ(store.readInteger(colors, QStringLiteral("FGradientType")), 0);
    EXPECT_EQ(store.readInteger(colors, QStringLiteral("FMidColor")), 7);
    // FBkgColor and FLowColor are absent because they did not change; FTrayIconMuted did change,
    // but this function does not store it.
    for (const char* name : {"FBkgColor", "FLowColor", "FTrayIconMuted"})
        EXPECT_EQ(store.readInteger(colors, QString::fromLatin1(name)), std::nullopt) << name;
}

// What the program holds comes back when the file was deleted while it ran; a value that a
// second copy wrote meanwhile is not overwritten.
TEST_F(MainSettingsTest, ExitSaveBringsBackWhatTheProgramHolds) {
    putFile(
        "DoNotAsk=int:1\nDefaultPopupMenuCommand=text:\"mixer\"\n[Colors]\nFBkgColor=int:5\n"
        "[Preset1]\nName=text:\"Jazz\"\nLeftVolume=int:100\n");
    MainSettings s = startUp();
    ASSERT_EQ(store.readInteger(SettingsStore::presetKey(1), QStringLiteral("LeftVolume")), 100);
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(writeExitSettings(store, 5, 6, s), std::nullopt);
    // A new store reads the file afresh, so the checks see what was written and not what the first
    // store remembers.
    SettingsStore reader(path);
    EXPECT_EQ(reader.readBool(QString(), QStringLiteral("DoNotAsk")), true);
    EXPECT_EQ(reader.readString(QString(), QStringLiteral("DefaultPopupMenuCommand")), "mixer");
    EXPECT_EQ(reader.readInteger(QStringLiteral("Colors"), QStringLiteral("FBkgColor")), 5);
    EXPECT_EQ(reader.readString(SettingsStore::presetKey(1), QStringLiteral("Name")), "Jazz");
    EXPECT_EQ(reader.readInteger(SettingsStore::presetKey(1), QStringLiteral("LeftVolume")), 100);
    EXPECT_EQ(reader.readInteger(QString(), QStringLiteral("X")), 5);

    // Replaced by a second copy with a newer colour and without the rest.
    ASSERT_TRUE(QFile::remove(path));
    // Opened while the file is missing, this store knows none of the old values and writes a file
    // holding the colour alone.
    SettingsStore second(path);
    ASSERT_TRUE(second.writeInteger(QStringLiteral("Colors"), QStringLiteral("FBkgColor"), 77));
    // What the first store remembers is added only where the file lacks it: the colour stays 77
    // rather than going back to 5, while the preset name and DoNotAsk return. Values on the exit
    // list are written regardless, so X becomes 7.
    EXPECT_EQ(writeExitSettings(store, 7, 8, s), std::nullopt);
    SettingsStore after(path);
    EXPECT_EQ(after.readInteger(QStringLiteral("Colors"), QStringLiteral("FBkgColor")), 77);
    EXPECT_EQ(after.readString(SettingsStore::presetKey(1), QStringLiteral("Name")), "Jazz");
    EXPECT_EQ(after.readBool(QString(), QStringLiteral("DoNotAsk")), true);
    EXPECT_EQ(after.readInteger(QString(), QStringLiteral("X")), 7);
}

}  // namespace
