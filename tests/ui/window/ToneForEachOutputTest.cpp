// Treble and bass for each output, and following a newly connected output, in the window over a
// scripted list of outputs: the active ports (headphones into the jack of the same card) and
// connections no null sink of a test server has, a device per output as ALSA opens one per card,
// and what the settings file holds between runs. The real servers are the rig test's
// (OutputToneRigTest).
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include "ScriptedMixerDevice.h"
#include "ScriptedOutputList.h"
#include "ScriptedSoundSystem.h"
#include "settings/OutputTones.h"
#include "settings/SettingsStore.h"
#include "ui/tray/TrayMenu.h"
#include "ui/window/MainWindow.h"

namespace {

const QString kCard = QStringLiteral("alsa_output.pci.analog-stereo");
const QString kHeadset = QStringLiteral("usb_headset");
const QString kDock = QStringLiteral("dock");

// The scripted card's treble and bass stand for a software tone that is always on.
struct AlwaysOnTone : ToneControl {
    bool isToneActive() const override { return true; }
    bool isToneInAnotherCopy() const override { return false; }
    void setToneEnabled(bool) override {}
    void setLoudness(bool, int) override {}
};

class ToneForEachOutputTest : public ::testing::Test {
protected:
    AlwaysOnTone softwareTone;
    QTemporaryDir dir;
    QString settingsPath = dir.filePath("Quillotrope.conf");
    QPointer<ScriptedMixerDevice> device;  // the one open
    QPointer<ScriptedOutputList> list;
    bool devicePerOutput = false;  // as ALSA: another card is another device
    QMap<QString, int> opensOf;    // the devices opened for each output
    std::unique_ptr<MainWindow> window;

    SettingsStore store() { return SettingsStore(settingsPath); }

    void start(QList<MixerOutput> outputs, const QString& inUse) {
        MainWindowEnvironment env;
        env.settingsPath = settingsPath;
        env.chooseSoundSystem = [=, this] {
            auto system = std::make_unique<ScriptedSoundSystem>([this] {
                device = ScriptedMixerDevice::makeStandardCard();
                return std::unique_ptr<MixerDevice>(device.data());
            });
            if (!devicePerOutput) system->setTone(&softwareTone);
            system->makeOutputs = [=, this] {
                auto l = std::make_unique<ScriptedOutputList>();
                l->list = outputs;
                l->inUse = inUse;
                list = l.get();
                return std::unique_ptr<OutputList>(std::move(l));
            };
            if (devicePerOutput) {
                system->makeDeviceFor = [this](const QString& id) {
                    ++opensOf[id];
                    device = ScriptedMixerDevice::makeStandardCard();
                    return std::unique_ptr<MixerDevice>(device.data());
                };
            }
            return system;
        };
        env.showMessage = [](const QString&, const QString&) {};
        env.askDiagnose = [](bool) { return true; };
        window = std::make_unique<MainWindow>(env);
        ASSERT_TRUE(window->startedUp());
        QTRY_VERIFY(list);  // the outputs are read after the first frame
    }

    std::array<int32_t, 2> tone() {
        const auto value = [&](MixerControlKind kind) {
            return device->deviceValues(device->destinationControl(0, kind)).at(0);
        };
        return {value(MixerControlKind::Treble), value(MixerControlKind::Bass)};
    }
    void setTone(int trebleDecibels, int bassDecibels) {
        window->setControlValue(WindowControl::Treble, trebleDecibels);
        window->setControlValue(WindowControl::Bass, bassDecibels);
    }
    std::array<int32_t, 2> sliders() {
        const MixerComponent& mixer = window->model().mixer;
        return {mixer.value(MixerControlType::Treble, MixerChannel::Left),
                mixer.value(MixerControlType::Bass, MixerChannel::Left)};
    }
    QStringList menuTexts() {
        QStringList texts;
        for (QAction* a : window->tray().menu().outputMenu()->actions())
            texts << a->text() + (a->isChecked() ? " *" : "") + (a->isEnabled() ? "" : " (off)");
        return texts;
    }
    void chooseInMenu(const QString& id) {
        const QList<QAction*> actions = window->tray().menu().outputMenu()->actions();
        for (qsizetype i = 0; i < list->list.size(); ++i)
            if (list->list[i].id == id) actions[i]->trigger();
    }
};

const MixerOutput kSpeakers{kCard, "Built-in Audio", "analog-output-speaker", "Speakers"};
const MixerOutput kUsb{kHeadset, "USB Headset"};

// The port rule: null sinks have no ports, so the jack is scripted here.
TEST_F(ToneForEachOutputTest, EachOutputAndPortGetsItsOwnToneAndAnyOtherTheOneTone) {
    store().writeInteger("", "FToneForEachOutput", 1);
    store().writeValues("", {{"FToneTreble", SettingsDocument::Value(qint32(20000))},
                             {"FToneBass", SettingsDocument::Value(qint32(40000))}});
    start({kSpeakers, kUsb}, kCard);
    EXPECT_EQ(tone(), (std::array<int32_t, 2>{20000, 40000}));  // any other output's
    EXPECT_EQ(menuTexts(), (QStringList{"Built-in Audio — Speakers *", "USB Headset"}));

    setTone(3, 9);
    const std::array<int32_t, 2> speakers = tone();
    list->setPort(kCard, "analog-output-headphones", "Headphones");  // plugged into the jack
    EXPECT_EQ(tone(), (std::array<int32_t, 2>{20000, 40000}));
    EXPECT_EQ(sliders(), tone()) << "the window shows what plays";
    EXPECT_EQ(menuTexts(), (QStringList{"Built-in Audio — Headphones *", "USB Headset"}));
    setTone(-6, 0);
    const std::array<int32_t, 2> headphones = tone();
    EXPECT_NE(headphones, speakers);

    list->setPort(kCard, "analog-output-speaker", "Speakers");
    EXPECT_EQ(tone(), speakers);
    // The user's own choice, away while the sound plays on this one: marked, not to be chosen.
    list->setAway({"bluez_output.1", "Phones & Co"});
    EXPECT_EQ(menuTexts(), (QStringList{"Built-in Audio — Speakers *", "USB Headset",
                                        "Phones && Co (your choice, not connected) (off)"}));
    list->setAway({});
    EXPECT_EQ(menuTexts().size(), 2);
    chooseInMenu(kHeadset);
    EXPECT_EQ(list->inUse, kHeadset);
    EXPECT_EQ(tone(), (std::array<int32_t, 2>{20000, 40000}));
    list->setInUse(kCard);  // another program's choice
    EXPECT_EQ(tone(), speakers);
    list->setPort(kCard, "analog-output-headphones", "Headphones");
    EXPECT_EQ(tone(), headphones);
    window.reset();

    // The next run: the one tone is still that of any other output, and each output's own is
    // there again.
    EXPECT_EQ(store().readInteger("", "FToneTreble"), 20000);
    EXPECT_EQ(store().readInteger("", "FToneBass"), 40000);
    const OutputTones stored =
        OutputTones::fromText(store().readString("", "FOutputTones").value_or(""));
    EXPECT_EQ(stored.size(), 2);
    EXPECT_EQ(stored.find({kCard, "analog-output-speaker"}),
              (OutputTones::Tone{speakers[0], speakers[1]}));
    start({kSpeakers, kUsb}, kHeadset);
    EXPECT_EQ(tone(), (std::array<int32_t, 2>{20000, 40000}));
    list->setInUse(kCard);
    EXPECT_EQ(tone(), speakers);
}

TEST_F(ToneForEachOutputTest, WithTheOptionOffTheToneIsOneForEveryOutputAsBefore) {
    store().writeString("", "FOutputTones", "1 2 " + kHeadset + "\n");  // from a run with it on
    start({kSpeakers, kUsb}, kCard);
    setTone(3, 9);
    const std::array<int32_t, 2> set = tone();
    list->setPort(kCard, "analog-output-headphones", "Headphones");
    list->setInUse(kHeadset);
    EXPECT_EQ(tone(), set);
    window.reset();
    EXPECT_EQ(store().readInteger("", "FToneTreble"), set[0]);
    EXPECT_EQ(store().readString("", "FOutputTones"), "1 2 " + kHeadset + "\n");

    // Switched on: what plays stays until the output is left; the next output takes its own.
    start({kSpeakers, kUsb}, kCard);
    setTone(3, 9);  // a scripted card does not start from the settings
    window->editOptions([](Options& o) { o.toneForEachOutput = true; });
    EXPECT_EQ(store().readInteger("", "FToneForEachOutput"), 1);
    EXPECT_EQ(tone(), set);
    list->setInUse(kHeadset);
    EXPECT_EQ(tone(), (std::array<int32_t, 2>{1, 2}));
}

// ALSA: a card is a device of its own, opened again when chosen; one without a tone of its own
// in the table keeps the card's.
TEST_F(ToneForEachOutputTest, ACardOpenedAgainTakesItsOwnTone) {
    devicePerOutput = true;
    store().writeInteger("", "FToneForEachOutput", 1);
    start({{"hw:0", "Card 0"}, {"hw:1", "Card 1"}}, "hw:0");
    setTone(5, -5);
    const std::array<int32_t, 2> first = tone();
    chooseInMenu("hw:1");
    ASSERT_EQ(opensOf["hw:1"], 1);
    EXPECT_EQ(tone(), (std::array<int32_t, 2>{0, 0})) << "the card's own, untouched";
    setTone(-2, 7);
    const std::array<int32_t, 2> second = tone();
    chooseInMenu("hw:0");
    ASSERT_EQ(opensOf["hw:0"], 1);
    EXPECT_EQ(tone(), first);
    EXPECT_EQ(sliders(), first);
    chooseInMenu("hw:1");
    EXPECT_EQ(tone(), second);
}

TEST_F(ToneForEachOutputTest, ANewOutputIsTakenAndGivenBackOnlyWithTheOption) {
    const MixerOutput dock{kDock, "Dock"};
    store().writeInteger("", "FFollowNewOutput", 1);
    start({kSpeakers}, kCard);
    list->connect(kUsb);
    EXPECT_EQ(list->inUse, kHeadset);
    list->connect(dock);
    EXPECT_EQ(list->inUse, kDock);
    list->disconnect(kDock, kCard);  // the server falls back to any output
    EXPECT_EQ(list->inUse, kHeadset);
    list->disconnect(kHeadset, kCard);
    EXPECT_EQ(list->inUse, kCard);
    EXPECT_EQ(list->chosen, (QStringList{kHeadset, kDock, kHeadset}));

    // The user's own choice in between stays.
    list->connect(kUsb);
    list->connect(dock);
    chooseInMenu(kHeadset);
    list->disconnect(kDock, kCard);
    EXPECT_EQ(list->inUse, kHeadset);
    list->disconnect(kHeadset, kCard);
    EXPECT_EQ(list->inUse, kCard) << "the server's fallback, not a choice of ours";
    EXPECT_EQ(store().readString("", "FOutput"), kHeadset) << "only the user's choice is stored";

    window->editOptions([](Options& o) { o.followNewOutput = false; });
    EXPECT_EQ(store().readInteger("", "FFollowNewOutput"), 0);
    list->chosen.clear();
    list->connect(kUsb);
    EXPECT_EQ(list->inUse, kCard);
    EXPECT_TRUE(list->chosen.isEmpty());
}

}  // namespace
