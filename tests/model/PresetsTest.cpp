#include <QFile>
#include <QTemporaryDir>

#include "ModelFixture.h"
#include "model/Presets.h"
#include "settings/SettingsDocument.h"
#include "settings/SettingsStore.h"

using Values = std::vector<int32_t>;

class PresetFixture : public ModelFixture {
protected:
    void SetDeviceState(int treble, int bass, Values volume, int mute) {
        SetOnDevice(trebleId, {treble, treble});
        SetOnDevice(bassId, {bass, bass});
        SetOnDevice(volumeId, std::move(volume));
        SetOnDevice(muteId, {mute, mute});
    }
    bool FileHasKey(const QString& key) const {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return false;
        const auto doc = SettingsDocument::parse(file.readAll());
        return doc && doc->hasKey(key);
    }

    QTemporaryDir dir;
    QString path = dir.filePath("Quillotrope.conf");
    SettingsStore store{path};
    TPresets presets{model, store};
};

TEST_F(PresetFixture, StoredPresetComesBackAfterARestart) {
    Open();
    SetDeviceState(1000, 2000, {3000, 4000}, 0);
    presets.PresetNames[1] = "Evening";
    presets.StoreMode = true;
    EXPECT_TRUE(presets.StorePreset(2));
    EXPECT_FALSE(presets.StoreMode);
    EXPECT_EQ(view.calls, QStringList({"Store(0)", "Text:Stored"}));
    EXPECT_EQ(store.readString("Preset2", "Name"), "Evening");
    EXPECT_EQ(store.readInteger("Preset2", "Treble"), 1000);
    EXPECT_EQ(store.readInteger("Preset2", "Bass"), 2000);
    EXPECT_EQ(store.readInteger("Preset2", "LeftVolume"), 3000);
    EXPECT_EQ(store.readInteger("Preset2", "RightVolume"), 4000);
    EXPECT_EQ(store.readInteger("Preset2", "Mute"), 1) << "1 means the sound was on";

    SetDeviceState(60000, 60000, {100, 65535}, 1);
    view.calls.clear();
    TPresets restarted{model, store};
    restarted.ReadPresetNames();
    EXPECT_EQ(restarted.PresetNames[1], "Evening");
    restarted.RecallPreset(2);
    EXPECT_EQ(OnDevice(trebleId)[0], 1000);
    EXPECT_EQ(OnDevice(bassId)[0], 2000);
    EXPECT_EQ(OnDevice(volumeId), Values({3000, 4000}));
    EXPECT_EQ(OnDevice(muteId)[0], 0);
    EXPECT_FALSE(model.FMuted);
    EXPECT_EQ(model.TrebleX, 8 + 1000 / 1023);
    EXPECT_EQ(view.calls, QStringList({"Text:Evening", "Treble(1110)", "Bass(1110)", "Marker(1110)",
                                       "MuteState", "Text:Evening", "Repaint"}));
    EXPECT_FALSE(restarted.StoreMode);
}

TEST_F(PresetFixture, MuteIsStoredInvertedAndRecalledSo) {
    Open();
    SetDeviceState(0, 0, {0, 0}, 1);
    presets.StorePreset(1);
    EXPECT_EQ(store.readInteger("Preset1", "Mute"), 0) << "muted is stored as false";
    SetOnDevice(muteId, {0, 0});
    presets.RecallPreset(1);
    EXPECT_EQ(OnDevice(muteId)[0], 1);
    EXPECT_TRUE(model.FMuted);
}

TEST_F(PresetFixture, NeverStoredPresetIsCreatedAndRecallsTheMiddle) {
    Open();
    SetDeviceState(100, 65535, {0, 65535}, 1);
    presets.PresetNames[2] = "Old name";
    presets.RecallPreset(3);
    EXPECT_TRUE(FileHasKey("Preset3"));
    EXPECT_EQ(presets.PresetNames[2], "Preset 3");
    EXPECT_EQ(view.texts.last(), "Preset 3");
    EXPECT_EQ(OnDevice(trebleId)[0], 32767);
    EXPECT_EQ(OnDevice(bassId)[0], 32767);
    EXPECT_EQ(OnDevice(volumeId), Values({32767, 32767}));
    EXPECT_EQ(OnDevice(muteId)[0], 0);
}

TEST_F(PresetFixture, NamesStoredEmptyReadAsTheDefault) {
    Open();
    ASSERT_TRUE(store.writeString("Preset1", "Name", ""));
    ASSERT_TRUE(store.writeString("Preset4", "Name", "Fourteen chars"));
    presets.ReadPresetNames();
    EXPECT_EQ(presets.PresetNames,
              (std::array<QString, 4>{"Preset 1", "Preset 2", "Preset 3", "Fourteen chars"}));
    for (const char* key : {"Preset1", "Preset2", "Preset3", "Preset4"})
        EXPECT_TRUE(FileHasKey(key)) << key;
    presets.RecallPreset(1);
    EXPECT_EQ(view.texts.last(), "Preset 1");
}

TEST_F(PresetFixture, UnreadableValuesFallBackToTheMiddle) {
    Open();
    SetDeviceState(1, 2, {3, 4}, 0);
    ASSERT_TRUE(store.writeInteger("Preset1", "RightVolume", 5000));  // LeftVolume missing
    ASSERT_TRUE(store.writeInteger("Preset1", "Treble", 70000));      // outside the bounds
    ASSERT_TRUE(store.writeString("Preset1", "Bass", "loud"));        // of the wrong type
    ASSERT_TRUE(store.writeString("Preset1", "Mute", "yes"));
    presets.RecallPreset(1);
    EXPECT_EQ(OnDevice(volumeId), Values({32767, 32767}));
    EXPECT_EQ(OnDevice(trebleId)[0], 32767);
    EXPECT_EQ(OnDevice(bassId)[0], 32767);
    EXPECT_EQ(OnDevice(muteId)[0], 0);
}

TEST_F(PresetFixture, AbsentControlsAreNeitherStoredNorRecalled) {
    Open({.bass = false});
    ASSERT_TRUE(store.writeInteger("Preset1", "Bass", 123));
    SetOnDevice(trebleId, {500, 500});
    presets.StorePreset(1);
    EXPECT_EQ(store.readInteger("Preset1", "Bass"), 123) << "an earlier value stays";
    EXPECT_EQ(store.readInteger("Preset1", "Treble"), 500);
    device->writes.clear();
    SetOnDevice(trebleId, {0, 0});
    presets.RecallPreset(1);
    ASSERT_EQ(device->writes.size(), 1u) << "only treble changed";
    EXPECT_EQ(device->writes[0].controlId, trebleId);
    EXPECT_EQ(model.BassX, 40);
}

TEST_F(PresetFixture, FailedStoreIsNotShownAsStored) {
    Open();
    QFile blocker(dir.filePath("not-a-folder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SettingsStore broken(dir.filePath("not-a-folder/Quillotrope.conf"));
    TPresets unwritable{model, broken};
    unwritable.StoreMode = true;
    EXPECT_FALSE(unwritable.StorePreset(1));
    EXPECT_FALSE(unwritable.StoreMode);
    EXPECT_EQ(view.texts.last(), "Not stored");
}

TEST_F(PresetFixture, FailedRecallStillRefreshesAndReportsTheError) {
    Open();
    SetDeviceState(0, 0, {65535, 65535}, 0);
    device->setResult(ScriptedMixerDevice::Op::Write, MixerResult::InvalValue);
    view.calls.clear();
    EXPECT_THROW(presets.RecallPreset(2), EMMError);
    EXPECT_EQ(view.calls.last(), "Repaint");
    EXPECT_EQ(view.texts.last(), "Preset 2");
}

TEST_F(PresetFixture, PresetNumbersOutsideOneToFourAreIgnored) {
    Open();
    for (int n : {0, 5, -1}) {
        EXPECT_FALSE(presets.StorePreset(n));
        presets.RecallPreset(n);
        EXPECT_FALSE(presets.WritePresetName(n, "x"));
    }
    EXPECT_TRUE(device->writes.empty());
    EXPECT_TRUE(view.calls.isEmpty());
    EXPECT_FALSE(QFile::exists(path));
}
