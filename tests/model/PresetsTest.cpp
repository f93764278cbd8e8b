/*
 * Stores and recalls the four sound presets against a scripted card and a settings file in a
 * temporary folder. Storing takes the card's values through the model into the file; recalling
 * writes the stored values to the card, with the middle as fallback, and then redraws the controls
 * from what the card holds. Presets are numbered from 1 while their names sit in an array from 0,
 * so presetNames[1] belongs to preset 2. Open() has to come first in a test, since it creates the
 * controls whose ids the helpers use.
 */
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "ModelFixture.h"
#include "model/Presets.h"
#include "settings/SettingsDocument.h"
#include "settings/SettingsStore.h"

using Values = std::vector<int32_t>;

class PresetFixture : public ModelFixture {
protected:
    void setDeviceState(int treble, int bass, Values volume, int mute) {
        setOnDevice(trebleId, {treble, treble});
        setOnDevice(bassId, {bass, bass});
        setOnDevice(volumeId, std::move(volume));
        setOnDevice(muteId, {mute, mute});
    }
    // Parses the file from disk again rather than asking the store, so it tells what was really
    // saved. A missing or unparsable file counts as not having the key.
    bool fileHasKey(const QString& key) const {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return false;
        const auto doc = SettingsDocument::parse(file.readAll());
        return doc && doc->hasKey(key);
    }

    // The order of these members matters: each is built from the one before it, and the folder,
    // destroyed after the others, removes the file.
    QTemporaryDir dir;
    QString path = dir.filePath("Quillotrope.conf");
    SettingsStore store{path};
    Presets presets{model, store};
};

TEST_F(PresetFixture, StoredPresetComesBackAfterARestart) {
    Open();
    setDeviceState(1000, 2000, {3000, 4000}, 0);
    presets.presetNames[1] = "Evening";
    presets.storeMode = true;
    EXPECT_TRUE(presets.storePreset(2));
    EXPECT_FALSE(presets.storeMode);
    EXPECT_EQ(view.calls, QStringList({"Store(0)", "Text:Stored"}));
    EXPECT_EQ(store.readString("Preset2", "Name"), "Evening");
    EXPECT_EQ(store.readInteger("Preset2", "Treble"), 1000);
    EXPECT_EQ(store.readInteger("Preset2", "Bass"), 2000);
    EXPECT_EQ(store.readInteger("Preset2", "LeftVolume"), 3000);
    EXPECT_EQ(store.readInteger("Preset2", "RightVolume"), 4000);
    EXPECT_EQ(store.readInteger("Preset2", "Mute"), 1) << "1 means the sound was on";

    // These values are far from the stored ones, so a recall that did nothing would show.
    setDeviceState(60000, 60000, {100, 65535}, 1);
    view.calls.clear();
    // The new object shares the store but not the names, which it has to read for itself.
    Presets restarted{model, store};
    restarted.readPresetNames();
    EXPECT_EQ(restarted.presetNames[1], "Evening");
    restarted.recallPreset(2);
    EXPECT_EQ(onDevice(trebleId)[0], 1000);
    EXPECT_EQ(onDevice(bassId)[0], 2000);
    EXPECT_EQ(onDevice(volumeId), Values({3000, 4000}));
    EXPECT_EQ(onDevice(muteId)[0], 0);
    EXPECT_FALSE(model.muted);
    EXPECT_EQ(model.trebleX, 8 + 1000 / 1023);
    // The name is shown twice: ahead of the redraw, and once more after it, just before the
    // repaint.
    EXPECT_EQ(view.calls, QStringList({"Text:Evening", "Treble(1110)", "Bass(1110)", "Marker(1110)",
                                       "MuteState", "Text:Evening", "Repaint"}));
    EXPECT_FALSE(restarted.storeMode);
}

TEST_F(PresetFixture, MuteIsStoredInvertedAndRecalledSo) {
    Open();
    setDeviceState(0, 0, {0, 0}, 1);
    presets.storePreset(1);
    EXPECT_EQ(store.readInteger("Preset1", "Mute"), 0) << "muted is stored as false";
    setOnDevice(muteId, {0, 0});
    presets.recallPreset(1);
    EXPECT_EQ(onDevice(muteId)[0], 1);
    EXPECT_TRUE(model.muted);
}

TEST_F(PresetFixture, NeverStoredPresetIsCreatedAndRecallsTheMiddle) {
    Open();
    setDeviceState(100, 65535, {0, 65535}, 1);
    presets.presetNames[2] = "Old name";
    // Recalling a preset that has no stored values creates it: the controls go to 32767, half of
    // 65535 with the fraction cut, the sound is on, and the name held in memory gives way to the
    // default.
    presets.recallPreset(3);
    EXPECT_TRUE(fileHasKey("Preset3"));
    EXPECT_EQ(presets.presetNames[2], "Preset 3");
    EXPECT_EQ(view.texts.last(), "Preset 3");
    EXPECT_EQ(onDevice(trebleId)[0], 32767);
    EXPECT_EQ(onDevice(bassId)[0], 32767);
    EXPECT_EQ(onDevice(volumeId), Values({32767, 32767}));
    EXPECT_EQ(onDevice(muteId)[0], 0);
}

TEST_F(PresetFixture, NamesStoredEmptyReadAsTheDefault) {
    Open();
    ASSERT_TRUE(store.writeString("Preset1", "Name", ""));
    ASSERT_TRUE(store.writeString("Preset4", "Name", "Fourteen chars"));
    presets.readPresetNames();
    EXPECT_EQ(presets.presetNames,
              (std::array<QString, 4>{"Preset 1", "Preset 2", "Preset 3", "Fourteen chars"}));
    // Reading the names also creates the entries that were missing, here Preset2 and Preset3.
    for (const char* key : {"Preset1", "Preset2", "Preset3", "Preset4"})
        EXPECT_TRUE(fileHasKey(key)) << key;
    presets.recallPreset(1);
    EXPECT_EQ(view.texts.last(), "Preset 1");
}

TEST_F(PresetFixture, UnreadableValuesFallBackToTheMiddle) {
    Open();
    setDeviceState(1, 2, {3, 4}, 0);
    ASSERT_TRUE(store.writeInteger("Preset1", "RightVolume", 5000));  // leftVolume missing
    ASSERT_TRUE(store.writeInteger("Preset1", "Treble", 70000));      // outside the bounds
    ASSERT_TRUE(store.writeString("Preset1", "Bass", "loud"));        // of the wrong type
    ASSERT_TRUE(store.writeString("Preset1", "Mute", "yes"));
    // The two channels are taken together: without a left value the stored right one, 5000, is
    // dropped as well and both go to 32767.
    presets.recallPreset(1);
    EXPECT_EQ(onDevice(volumeId), Values({32767, 32767}));
    EXPECT_EQ(onDevice(trebleId)[0], 32767);
    EXPECT_EQ(onDevice(bassId)[0], 32767);
    EXPECT_EQ(onDevice(muteId)[0], 0);
}

TEST_F(PresetFixture, AbsentControlsAreNeitherStoredNorRecalled) {
    Open({.bass = false});
    ASSERT_TRUE(store.writeInteger("Preset1", "Bass", 123));
    setOnDevice(trebleId, {500, 500});
    presets.storePreset(1);
    EXPECT_EQ(store.readInteger("Preset1", "Bass"), 123) << "an earlier value stays";
    EXPECT_EQ(store.readInteger("Preset1", "Treble"), 500);
    device->writes.clear();
    setOnDevice(trebleId, {0, 0});
    presets.recallPreset(1);
    // Recall leaves out a control that already holds its stored value. Volume and mute have not
    // changed since the store, so treble going from 0 back to 500 is the one write.
    ASSERT_EQ(device->writes.size(), 1u) << "only treble changed";
    EXPECT_EQ(device->writes[0].controlId, trebleId);
    EXPECT_EQ(model.bassX, 40);
}

TEST_F(PresetFixture, FailedStoreIsNotShownAsStored) {
    Open();
    // A plain file stands where the settings folder would have to be, so the store can neither
    // create nor open its own file.
    QFile blocker(dir.filePath("not-a-folder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SettingsStore broken(dir.filePath("not-a-folder/Quillotrope.conf"));
    Presets unwritable{model, broken};
    unwritable.storeMode = true;
    EXPECT_FALSE(unwritable.storePreset(1));
    EXPECT_FALSE(unwritable.storeMode);
    EXPECT_EQ(view.texts.last(), "Not stored");
}

TEST_F(PresetFixture, FailedRecallIsSilentAndStillRefreshes) {
    Open();
    setDeviceState(0, 0, {65535, 65535}, 1);
    ASSERT_TRUE(store.writeInteger("Preset2", "Treble", 1000));
    ASSERT_TRUE(store.writeInteger("Preset2", "Bass", 2000));
    QSignalSpy errors(&mixer, &MixerComponent::exceptionRaised);
    // The treble control refuses the stored value and its fallback: that ends the value
    // steps, silently, and the controls show what the device holds.
    device->setWriteResult(trebleId, MixerResult::InvalValue);
    view.calls.clear();
    device->writes.clear();
    EXPECT_NO_THROW(presets.recallPreset(2));
    ASSERT_EQ(device->writes.size(), 2u) << "treble and its fallback, nothing after them";
    EXPECT_EQ(device->writes[0].values, Values{1000});
    EXPECT_EQ(device->writes[1].values, Values{32767});
    // Bass still holds 0 and not the stored 2000, because its step was not reached.
    EXPECT_EQ(onDevice(bassId)[0], 0);
    EXPECT_EQ(model.trebleX, 8);
    EXPECT_TRUE(model.muted);
    EXPECT_EQ(view.calls.last(), "Repaint");
    EXPECT_EQ(view.texts.last(), "Preset 2");
    EXPECT_EQ(errors.count(), 0);
}

TEST_F(PresetFixture, AWriteThatFailsLaterFallsBackThenAndStaysSilent) {
    Open();
    setDeviceState(0, 0, {0, 0}, 0);
    ASSERT_TRUE(store.writeInteger("Preset1", "RightVolume", 1000));
    ASSERT_TRUE(store.writeInteger("Preset1", "LeftVolume", 2000));
    QSignalSpy errors(&mixer, &MixerComponent::exceptionRaised);
    presets.recallPreset(1);
    ASSERT_EQ(onDevice(volumeId), Values({2000, 1000}));

    // The write was accepted during the recall and fails only now, so the fallback has to work
    // after recallPreset has returned.
    device->failWrite(volumeId, MixerResult::Error);  // the device refuses it afterwards
    EXPECT_EQ(onDevice(volumeId), Values({32767, 32767}));
    device->failWrite(volumeId, MixerResult::Error);  // and the fallback too
    EXPECT_EQ(errors.count(), 0);
    // Outside a recall, a late failure is reported as ever.
    mixer.setValues(MixerControlType::MasterVolume, {5, 5});
    device->failWrite(volumeId, MixerResult::Error);
    EXPECT_EQ(errors.count(), 1);
}

TEST_F(PresetFixture, PresetNumbersOutsideOneToFourAreIgnored) {
    Open();
    // An unchecked 0 or 5 would index outside the four names. The checks after the loop show that
    // such a number reaches neither the card, the view nor the file.
    for (int n : {0, 5, -1}) {
        EXPECT_FALSE(presets.storePreset(n));
        presets.recallPreset(n);
        EXPECT_FALSE(presets.writePresetName(n, "x"));
    }
    EXPECT_TRUE(device->writes.empty());
    EXPECT_TRUE(view.calls.isEmpty());
    EXPECT_FALSE(QFile::exists(path));
}
