// The main window under the offscreen platform, over the scripted mixer card: start-up paths,
// press / drag / release per zone, and the close query.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>
#include <QWindow>
#include <limits>
#include <tuple>

#include "AlsaTestCard.h"
#include "ScriptedMixerDevice.h"
#include "ScriptedSoundSystem.h"
#include "settings/SettingsStore.h"
#include "ui/dialogs/ColorPanel.h"
#include "ui/dialogs/HelpViewer.h"
#include "ui/dialogs/OptionsDialog.h"
#include "skin/ValueText.h"
#include "ui/window/MainWindow.h"
#include "ui/window/WindowControls.h"

namespace {

enum class Card { Standard, NoBass, NoSynth, NoSpeakers, OpenFails };

ScriptedMixerDevice* makeCard(Card card) {
    if (card == Card::Standard) return ScriptedMixerDevice::makeStandardCard();
    auto* d = new ScriptedMixerDevice;
    if (card == Card::NoSpeakers) {
        d->addDestination(MixerLineType::Headphones, 2, "Phones");
        return d;
    }
    if (card == Card::OpenFails) {
        d->setResult(ScriptedMixerDevice::Op::Open, MixerResult::BadDeviceId);
        return d;
    }
    const int speakers = d->addDestination(MixerLineType::Speakers, 2, "Master");
    d->addDestinationControl(speakers, MixerControlKind::Volume, 0, 65535);
    d->addDestinationControl(speakers, MixerControlKind::Mute, 0, 1, true);
    d->addDestinationControl(speakers, MixerControlKind::Treble, 0, 65535, true);
    if (card == Card::NoSynth) {
        d->addDestinationControl(speakers, MixerControlKind::Bass, 0, 65535, true);
        return d;
    }
    const int synth = d->addSource(speakers, MixerLineType::Synthesizer, 2, "Synth");
    d->addSourceControl(speakers, synth, MixerControlKind::Volume, 0, 65535);
    return d;
}

class MainWindowTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString settingsPath = dir.filePath("Quillotrope.conf");
    QStringList messages;
    QString lastDetails;      // the detailed text of the last message box
    bool realSystem = false;  // the sound system the program chooses, not the scripted card
    int diagnoseRuns = 0;
    bool diagnoseAnswer = false;
    bool diagnoseForAnotherCopy = false;  // what the last diagnostic was asked for
    int playbackDevices = 1;
    ToneControl* scriptedTone = nullptr;  // the scripted sound system's, where a test gives one
    ToneFilterStart deviceStart;          // what the window started the device with
    QPointer<ScriptedMixerDevice> device;
    std::unique_ptr<MainWindow> window;

    SettingsStore store() { return SettingsStore(settingsPath); }

    void start(Card card = Card::Standard) {
        MainWindowEnvironment env;
        env.settingsPath = settingsPath;
        if (!realSystem) {
            env.chooseSoundSystem = [this, card] {
                auto system = std::make_unique<ScriptedSoundSystem>(
                    [this, card] {
                        device = makeCard(card);
                        return std::unique_ptr<MixerDevice>(device.data());
                    },
                    playbackDevices);
                system->setTone(scriptedTone);
                system->startSeen = &deviceStart;
                return system;
            };
        }
        env.showMessage = [this](const QString& text, const QString& details) {
            messages << text;
            lastDetails = details;
        };
        env.askDiagnose = [this](bool toneInAnotherCopy) {
            diagnoseForAnotherCopy = toneInAnotherCopy;
            ++diagnoseRuns;
            return diagnoseAnswer;
        };
        window = std::make_unique<MainWindow>(env);
        if (window->startedUp()) {
            window->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        }
    }

    QWindow* win() { return window->windowHandle(); }
    void press(QPoint p, Qt::KeyboardModifiers m = {}) {
        QTest::mousePress(win(), Qt::LeftButton, m, p);
    }
    void move(QPoint p, Qt::KeyboardModifiers m = {}) {
        QTest::mouseEvent(QTest::MouseMove, win(), Qt::NoButton, m, p);
    }
    void release(QPoint p) { QTest::mouseRelease(win(), Qt::LeftButton, {}, p); }
    void click(QPoint p) {
        press(p);
        release(p);
    }

    std::vector<int32_t> Values(MixerControlKind kind) {
        return device->deviceValues(device->destinationControl(0, kind));
    }
    QPoint marker() { return {window->model().markerX, window->model().markerY}; }

    void TearDown() override {
        if (window && window->startedUp()) {
            // Leave the pointer state clean for the next test.
            QTest::mouseRelease(win(), Qt::LeftButton, {}, QPoint(70, 20));
        }
        window.reset();
    }
};

TEST_F(MainWindowTest, NoSoundCardEndsWithoutTouchingStoredSettings) {
    store().writeInteger("", "FIdleTime", 9);
    playbackDevices = 0;
    start();
    EXPECT_FALSE(window->startedUp());
    EXPECT_EQ(messages, QStringList{"Sound card not found"});
    EXPECT_TRUE(device.isNull() || !device->isOpen());
    window.reset();
    EXPECT_EQ(store().readInteger("", "FIdleTime"), 9);
    EXPECT_FALSE(store().readInteger("", "X").has_value());
}

TEST_F(MainWindowTest, NoSoundCardStillTellsOfADamagedFile) {
    {
        QFile f(settingsPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("\x00\xff\x13garbage", 10));
    }
    playbackDevices = 0;
    start();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].contains("damaged")) << messages[0].toStdString();
    EXPECT_EQ(messages[1], "Sound card not found");
}

// The box keeps its text; its details say what was looked at, here a device named by the
// override that does not exist, found missing by the sound system the program chose.
TEST_F(MainWindowTest, NoSoundCardDetailsSayWhatWasLookedAt) {
    const QByteArray saved = qgetenv("QUILLOTROPE_MIXER");
    qputenv("QUILLOTROPE_MIXER", "alsa:quill_absent");
    realSystem = true;
    start();
    saved.isEmpty() ? qunsetenv("QUILLOTROPE_MIXER") : qputenv("QUILLOTROPE_MIXER", saved);
    EXPECT_FALSE(window->startedUp());
    EXPECT_EQ(messages, QStringList{"Sound card not found"});
    EXPECT_TRUE(lastDetails.contains("QUILLOTROPE_MIXER=alsa:quill_absent: only this sound system"))
        << lastDetails.toStdString();
    EXPECT_TRUE(lastDetails.contains("ALSA device \"quill_absent\": no playback control"))
        << lastDetails.toStdString();
    EXPECT_FALSE(lastDetails.contains("PulseAudio")) << lastDetails.toStdString();
}

TEST_F(MainWindowTest, FreshStartShowsTheFirstFrameAndSavesAtExit) {
    start();
    ASSERT_TRUE(window->startedUp());
    EXPECT_EQ(window->size(), QSize(80, 134));
    EXPECT_EQ(window->windowTitle(), "Quillotrope");
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(window->model().volumeStep, 1424);
    EXPECT_EQ(window->model().trebleStep, 1023);
    // What is on screen is the back buffer.
    const QImage shown = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, window->bufferImage().convertToFormat(QImage::Format_RGB32));
    const QPoint pos = window->pos();
    window->close();
    window.reset();
    SettingsStore s = store();
    EXPECT_EQ(s.readInteger("", "X"), pos.x());
    EXPECT_EQ(s.readInteger("", "Y"), pos.y());
    EXPECT_EQ(s.readInteger("", "FIdleTime"), 5);
    EXPECT_EQ(s.readBool("", "FAlwaysOnTop"), true);
    EXPECT_EQ(s.readBool("", "FMinimizeInTray"), true);
    EXPECT_EQ(s.readBool("", "FStartMinimized"), false);
    EXPECT_EQ(s.readBool("", "FNormalizeVolume"), true);
    EXPECT_FALSE(s.readBool("", "DoNotAsk").has_value());  // all tone controls are there
}

TEST_F(MainWindowTest, DamagedSettingsAreReportedOnceAndAFailedExitSaveIsReported) {
    {
        QFile f(settingsPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("\x00\xff\x13garbage[[[", 13));
    }
    start();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("damaged")) << messages[0].toStdString();
    window.reset();
    EXPECT_EQ(messages.size(), 1);

    // A settings folder that cannot exist: start-up takes the defaults, the exit save says
    // which value it could not write.
    messages.clear();
    settingsPath = "/dev/null/no/Quillotrope.conf";
    start();
    ASSERT_TRUE(window->startedUp());
    EXPECT_TRUE(messages.isEmpty());
    window.reset();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("\"X\"")) << messages[0].toStdString();
}

TEST_F(MainWindowTest, MissingToneControlAsksUntilTheUserDeclines) {
    struct Case {
        Card card;
        std::optional<bool> stored;
        bool answer;
        int runs;
        bool written;
        int volumeStep, bassStep;
    } cases[] = {
        {Card::NoBass, std::nullopt, true, 1, true, 1424, 0},
        {Card::NoBass, false, false, 1, false, 1424, 0},
        {Card::NoBass, true, false, 0, true, 1424, 0},
        // No synthesizer line: activation reports it, the speakers' bounds are read regardless.
        {Card::NoSynth, std::nullopt, false, 0, false, 1424, 1023},
        // A mixer that cannot be used: all ranges 0, no dialog, the window is still shown.
        {Card::NoSpeakers, std::nullopt, false, 0, false, 0, 0},
        {Card::OpenFails, std::nullopt, false, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        QFile::remove(settingsPath);
        if (c.stored) store().writeBool("", "DoNotAsk", *c.stored);
        diagnoseRuns = 0;
        diagnoseAnswer = c.answer;
        start(c.card);
        ASSERT_TRUE(window->startedUp());
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(diagnoseRuns, c.runs);
        EXPECT_EQ(window->model().volumeStep, c.volumeStep);
        EXPECT_EQ(window->model().bassStep, c.bassStep);
        if (c.card == Card::NoBass) {
            EXPECT_EQ(store().readBool("", "DoNotAsk"), c.written);
        } else {
            EXPECT_FALSE(store().readBool("", "DoNotAsk").has_value());
        }
        if (c.volumeStep == 0) {
            EXPECT_EQ(QPoint(window->model().markerX, window->model().markerY), QPoint(24, 94));
        }
        window.reset();
    }
}

// The diagnostic is asked for the reason there is: another copy running the software tone, or
// none (the card's lack).
TEST_F(MainWindowTest, TheDiagnosticHearsWhenAnotherCopyRunsTheTone) {
    struct : ToneControl {
        bool isToneActive() const override { return false; }
        bool isToneInAnotherCopy() const override { return inAnotherCopy; }
        void setToneEnabled(bool) override {}
        void setLoudness(bool, int) override {}
        bool inAnotherCopy = false;
    } tone;
    scriptedTone = &tone;
    for (const bool inAnotherCopy : {true, false}) {
        SCOPED_TRACE(inAnotherCopy);
        tone.inAnotherCopy = inAnotherCopy;
        QFile::remove(settingsPath);
        diagnoseRuns = 0;
        diagnoseForAnotherCopy = !inAnotherCopy;
        start(Card::NoBass);
        ASSERT_TRUE(window->startedUp());
        EXPECT_EQ(diagnoseRuns, 1);
        EXPECT_EQ(diagnoseForAnotherCopy, inAnotherCopy);
        window.reset();
    }
    scriptedTone = nullptr;
}

TEST_F(MainWindowTest, DiscPressTakesThePointDragSnapsAndShiftKeepsTheColumn) {
    start();
    press({39, 62});
    EXPECT_EQ(window->pressZone(), HitZone::Disc);
    EXPECT_TRUE(window->model().buttonHeld);
    EXPECT_EQ(Values(MixerControlKind::Volume), (std::vector<int32_t>{64974, 64974}));
    struct Step {
        QPoint to;
        Qt::KeyboardModifiers mods;
        QPoint marker;
    } steps[] = {
        {{35, 80}, {}, {39, 80}},  // |x - 39| < 5 snaps
        {{34, 80}, {}, {34, 80}},
        {{44, 90}, {}, {44, 90}},
        {{43, 90}, {}, {39, 90}},
        {{60, 94}, Qt::ShiftModifier, {39, 94}},  // Shift: the column stays
        {{20, 60}, {}, {23, 66}},                 // pulled onto the rim
        {{0, 30}, Qt::ShiftModifier, {31, 63}},   // Shift, but the rim clamp moves it
    };
    for (const Step& s : steps) {
        move(s.to, s.mods);
        EXPECT_EQ(marker(), s.marker) << s.to.x() << "," << s.to.y();
    }
    move({7, 94});
    EXPECT_EQ(Values(MixerControlKind::Volume), (std::vector<int32_t>{64974, 541}));
    release({7, 94});
    EXPECT_FALSE(window->model().buttonHeld);
    // A device change is read again once the button is up.
    device->setDeviceValues(device->destinationControl(0, MixerControlKind::Volume),
                            {65535, 65535});
    EXPECT_EQ(marker(), QPoint(39, 62));
}

// A device that holds something else than was written (one value for both channels) reports
// it while the button is held, which is ignored; the drag's end puts the marker where it is.
TEST_F(MainWindowTest, TheEndOfADragShowsWhatTheDeviceHolds) {
    start();
    const uint32_t volume = device->destinationControl(0, MixerControlKind::Volume);
    press({39, 94});
    move({7, 94});
    EXPECT_EQ(marker(), QPoint(7, 94));
    device->setDeviceValues(volume, {64974, 64974});
    EXPECT_EQ(marker(), QPoint(7, 94));
    release({7, 94});
    EXPECT_EQ(marker(), QPoint(39, 63));
    EXPECT_EQ(window->model().buttonHeld, false);
    // Released where the device holds it: the knob stays.
    press({20, 44});
    release({20, 44});
    EXPECT_EQ(window->model().trebleX, 20);
}

// A screen reader's values through the window's accessible objects, one after the other on the
// scripted card: what is no number changes nothing, beyond the range is its end, a value in it
// lands exactly, and the other dimension of the disc stays. Read back through the interface and
// from the device's values.
TEST_F(MainWindowTest, ValuesSetByNumberLandExactlyAndWhatIsNoNumberChangesNothing) {
    start();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(window.get());
    ASSERT_TRUE(accessible);
    const auto value = [&](WindowControl c) {
        return accessible->child(int(c))->valueInterface();
    };
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    using C = WindowControl;
    struct Step {
        C control;
        double asked;
        int volume, balance, treble, bass;  // what the controls then read
    };
    const Step steps[] = {
        {C::Volume, 50, 50, 0, 0, 0},      {C::Volume, nan, 50, 0, 0, 0},
        {C::Volume, inf, 50, 0, 0, 0},     {C::Volume, -inf, 50, 0, 0, 0},
        {C::Balance, 20, 50, 20, 0, 0},    {C::Balance, nan, 50, 20, 0, 0},
        {C::Balance, inf, 50, 20, 0, 0},   {C::Balance, -inf, 50, 20, 0, 0},
        {C::Balance, 100, 50, 100, 0, 0},  {C::Balance, 101, 50, 100, 0, 0},
        {C::Balance, 1e308, 50, 100, 0, 0}, {C::Balance, -101, 50, -100, 0, 0},
        {C::Balance, -0.4, 50, 0, 0, 0},   {C::Volume, 100, 100, 0, 0, 0},
        {C::Volume, 0, 0, 0, 0, 0},        {C::Volume, 72, 72, 0, 0, 0},
        {C::Volume, 71.6, 72, 0, 0, 0},    {C::Volume, 1e308, 100, 0, 0, 0},
        {C::Volume, -3, 0, 0, 0, 0},       {C::Volume, 80, 80, 0, 0, 0},
        {C::Balance, -100, 80, -40, 0, 0},  // the room that 80 % leaves
        {C::Treble, 15, 80, -40, 15, 0},   {C::Treble, nan, 80, -40, 15, 0},
        {C::Treble, -inf, 80, -40, 15, 0}, {C::Treble, -14, 80, -40, -14, 0},
        {C::Treble, 99, 80, -40, 15, 0},   {C::Bass, 6, 80, -40, 15, 6},
        {C::Bass, inf, 80, -40, 15, 6},    {C::Bass, -1e308, 80, -40, 15, -14},
    };
    const auto read = [&](MixerControlKind kind) { return Values(kind); };
    value(C::Treble)->setCurrentValue(0);  // the card starts with both at their lowest
    value(C::Bass)->setCurrentValue(0);
    for (const Step& s : steps) {
        value(s.control)->setCurrentValue(s.asked);
        const std::string what = std::to_string(int(s.control)) + " := " + std::to_string(s.asked);
        EXPECT_EQ(value(C::Volume)->currentValue().toInt(), s.volume) << what;
        EXPECT_EQ(value(C::Balance)->currentValue().toInt(), s.balance) << what;
        EXPECT_EQ(value(C::Treble)->currentValue().toInt(), s.treble) << what;
        EXPECT_EQ(value(C::Bass)->currentValue().toInt(), s.bass) << what;
        const std::vector<int32_t> v = read(MixerControlKind::Volume);
        EXPECT_EQ(ValueText::volumePercent(v[0], v[1], 0, 65535), s.volume) << what;
        EXPECT_EQ(ValueText::balanceLead(v[0], v[1], 0, 65535), s.balance) << what;
        EXPECT_EQ(ValueText::toneDecibels(read(MixerControlKind::Treble)[0], 0, 65535), s.treble)
            << what;
    }
    // A wheel notch up at the top of a range, which the knob's and the rim's last pixel stop
    // short of, leaves it there; a notch down is a step down.
    const auto notch = [&](QPoint at, int delta) {
        QWheelEvent wheel(at, window->mapToGlobal(at), {}, {0, delta}, Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(window.get(), &wheel);
    };
    notch({40, 44}, 120);
    EXPECT_EQ(value(C::Treble)->currentValue().toInt(), 15);
    notch({40, 44}, -120);
    EXPECT_EQ(value(C::Treble)->currentValue().toInt(), 14);
    value(C::Volume)->setCurrentValue(100);
    notch({39, 94}, 120);
    EXPECT_EQ(value(C::Volume)->currentValue().toInt(), 100);
    notch({39, 94}, -120);
    EXPECT_LT(value(C::Volume)->currentValue().toInt(), 100);
    // The ranges reported are the ones reached above.
    for (const auto& [control, low, high] :
         {std::tuple{C::Volume, 0, 100}, {C::Balance, -100, 100}, {C::Treble, -14, 15},
          {C::Bass, -14, 15}}) {
        EXPECT_EQ(value(control)->minimumValue().toInt(), low);
        EXPECT_EQ(value(control)->maximumValue().toInt(), high);
    }
}

TEST_F(MainWindowTest, ToneStripFollowsThePointerAnywhereWhileHeld) {
    start();
    press({20, 44});
    EXPECT_EQ(window->model().trebleX, 20);
    EXPECT_EQ(Values(MixerControlKind::Treble), (std::vector<int32_t>{12 * 1023, 12 * 1023}));
    move({100, 5});
    EXPECT_EQ(window->model().trebleX, 72);
    move({-10, 90});
    EXPECT_EQ(window->model().trebleX, 8);
    EXPECT_EQ(Values(MixerControlKind::Treble), (std::vector<int32_t>{0, 0}));
    release({-10, 90});
    press({60, 53});
    EXPECT_EQ(window->model().bassX, 60);
    release({60, 53});
    EXPECT_EQ(window->model().trebleX, 8);
}

TEST_F(MainWindowTest, MuteTogglesOnlyWhenReleasedOverTheButton) {
    start();
    const QRect disc(20, 80, 40, 30);  // inside the disc picture, away from the marker's column
    const QImage unmuted = window->bufferImage().copy(disc);
    const QPoint mute(70, 62);
    ASSERT_EQ(zoneAt(mute.x(), mute.y()), HitZone::Mute);
    press(mute);
    move({40, 20});
    move(mute);
    release(mute);
    EXPECT_EQ(Values(MixerControlKind::Mute), (std::vector<int32_t>{1, 1}));
    EXPECT_TRUE(window->model().muted);
    // The scripted card does not echo the program's own writes: the picture follows anyway.
    EXPECT_NE(window->bufferImage().copy(disc), unmuted);
    press(mute);
    move({40, 20});
    release({40, 20});
    EXPECT_EQ(Values(MixerControlKind::Mute), (std::vector<int32_t>{1, 1}));
    click(mute);
    EXPECT_EQ(Values(MixerControlKind::Mute), (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(window->bufferImage().copy(disc), unmuted);
}

TEST_F(MainWindowTest, NormalizeWhereverReleasedAndTheKnobsFollow) {
    start();
    press({20, 44});  // treble to the left
    release({20, 44});
    device->setDeviceValues(device->destinationControl(0, MixerControlKind::Volume), {20000, 40000},
                            false);
    press({10, 66});
    move({40, 20});
    release({40, 20});
    EXPECT_EQ(Values(MixerControlKind::Treble), (std::vector<int32_t>{32767, 32767}));
    EXPECT_EQ(Values(MixerControlKind::Volume), (std::vector<int32_t>{32767, 32767}));
    EXPECT_EQ(window->model().trebleX, 40);
    EXPECT_EQ(marker(), QPoint(39, 94));
}

TEST_F(MainWindowTest, StoreModeStoresThePressedPresetWhereverReleased) {
    start();
    const QPoint store(10, 32), preset2(40, 32), preset3(54, 32);
    click(store);
    click(store);
    EXPECT_FALSE(window->presets().storeMode);
    click(store);
    EXPECT_TRUE(window->presets().storeMode);
    press(preset2);
    move(preset3);
    release(preset3);
    EXPECT_FALSE(window->presets().storeMode);
    EXPECT_TRUE(this->store().readInteger("Preset2", "LeftVolume").has_value());
    EXPECT_FALSE(this->store().readInteger("Preset3", "LeftVolume").has_value());
    // Recall: preset 2 brings its volume back, released over preset 3 all the same.
    device->setDeviceValues(device->destinationControl(0, MixerControlKind::Volume), {100, 100});
    const std::vector<int32_t> stored = {*this->store().readInteger("Preset2", "LeftVolume"),
                                         *this->store().readInteger("Preset2", "RightVolume")};
    press(preset2);
    release(preset3);
    EXPECT_EQ(Values(MixerControlKind::Volume), stored);
}

TEST_F(MainWindowTest, MinimizeOnlyOverTheButtonAndTheIdleTimerRunsFromTheRelease) {
    store().writeBool("", "FIdleMinimize", true);
    start();
    const QTimer& idle = window->tray().visibility().idleTimer();
    EXPECT_FALSE(idle.isActive());  // not before the first click has ended
    const QPoint minimize(70, 7);
    press(minimize);
    EXPECT_FALSE(idle.isActive());
    release({40, 20});
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(idle.isActive());
    move({40, 100});  // hovering does not restart or stop it
    EXPECT_TRUE(idle.isActive());
    QTest::mousePress(win(), Qt::RightButton, {}, QPoint(40, 100));
    EXPECT_FALSE(idle.isActive());
    EXPECT_EQ(window->pressZone(), HitZone::Minimize);  // a right press is no zone action
    QTest::mouseRelease(win(), Qt::RightButton, {}, QPoint(40, 100));
    EXPECT_TRUE(idle.isActive());
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr);  // the context menu opens on the release
    EXPECT_EQ(menu, static_cast<QWidget*>(window->tray().menu().mainMenu()));
    menu->close();
    click(minimize);
    // Without a tray (offscreen) the window goes to the task bar instead of out of sight.
    EXPECT_TRUE(!window->isVisible() || window->isMinimized());
    EXPECT_TRUE(window->tray().visibility().startMinimized());
}

TEST_F(MainWindowTest, HoverTextsFollowTheZoneAndTheCard) {
    start(Card::NoBass);
    struct Case {
        QPoint at;
        QString hint;
    } cases[] = {
        {{40, 44}, "Treble"},   {{40, 53}, "Bass - na"}, {{40, 94}, "Volume/Bal"},
        {{40, 32}, "Preset 2"}, {{10, 66}, "Normalize"}, {{40, 5}, "Drag"},
    };
    for (const Case& c : cases) {
        move(c.at);
        EXPECT_EQ(window->currentHint(), c.hint);
    }
    // A drag on the missing bass writes nothing.
    const size_t writes = device->writes.size();
    press({40, 53});
    move({60, 53});
    release({60, 53});
    EXPECT_EQ(device->writes.size(), writes);
    EXPECT_EQ(window->model().bassX, 40);
}

TEST_F(MainWindowTest, TooltipShowsTheHoverTextOnlyWhenSwitchedOn) {
    start();
    move({40, 44});
    auto askTooltip = [&] {
        QHelpEvent help(QEvent::ToolTip, QPoint(40, 44), window->mapToGlobal(QPoint(40, 44)));
        QApplication::sendEvent(window.get(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(askTooltip(), QString());
    window->editOptions([](Options& o) { o.showTooltips = true; });
    EXPECT_EQ(store().readBool("", "FShowTooltips"), true);
    EXPECT_EQ(askTooltip(), "Treble");
    move({40, 94});
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); },
                                2000));  // a new zone cancels the old text
    EXPECT_EQ(askTooltip(), "Volume/Bal");
    QToolTip::hideText();
}

// The microphone's mark switched off and on in the options: the tray takes it and it is stored
// as the main key's integer; a system without inputs has no Microphone submenu.
TEST_F(MainWindowTest, TheMicrophoneMarkOptionReachesTheTrayAndTheStore) {
    start();
    EXPECT_FALSE(window->tray().menu().mainMenu()->actions().contains(
        window->tray().menu().microphoneMenu()->menuAction()));
    window->tray().setMicrophoneMuted(true);
    EXPECT_TRUE(window->tray().microphoneMarkShown());
    window->editOptions([](Options& o) { o.microphoneMark = false; });
    EXPECT_FALSE(window->tray().microphoneMarkShown());
    EXPECT_EQ(store().readInteger("", "FMicrophoneMark"), 0);
    window->editOptions([](Options& o) { o.microphoneMark = true; });
    EXPECT_TRUE(window->tray().microphoneMarkShown());
    EXPECT_EQ(store().readInteger("", "FMicrophoneMark"), 1);
}

// On ALSA with a card that has a capture switch and volume the Microphone submenu is there and
// its mute reaches the card; another program's mute (amixer) brings the tray's mark.
TEST_F(MainWindowTest, OnAlsaACardWithCaptureControlsHasTheMicrophoneSubmenu) {
    AlsaTestCard card;
    const QByteArray saved = qgetenv("QUILLOTROPE_MIXER");
    qputenv("QUILLOTROPE_MIXER", "alsa:quill_capture");
    realSystem = true;
    start();
    saved.isEmpty() ? qunsetenv("QUILLOTROPE_MIXER") : qputenv("QUILLOTROPE_MIXER", saved);
    ASSERT_TRUE(window->startedUp());
    QMenu* microphone = window->tray().menu().microphoneMenu();
    ASSERT_TRUE(window->tray().menu().mainMenu()->actions().contains(microphone->menuAction()));
    QAction* mute = microphone->findChild<QAction*>("miMicrophoneMute");
    ASSERT_NE(mute, nullptr);
    EXPECT_FALSE(mute->isChecked());
    mute->trigger();
    EXPECT_EQ(card.state("quill_capture")["Capture Switch"], (std::vector<long>{0, 0}));
    EXPECT_TRUE(window->tray().microphoneMarkShown());
    ASSERT_TRUE(card.amixer({"-D", "quill_capture", "sset", "Capture", "cap"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->tray().microphoneMarkShown(); }, 5000));
    EXPECT_FALSE(mute->isChecked());
}

// The options dialog on the window itself. Auto-apply takes the scheme part only: what changed
// is redrawn and stored at once. Apply takes the rest, each option stored as it changes, by the
// transfer or by the exit save, as its rules say.
TEST_F(MainWindowTest, TheDialogsSchemeTakesEffectAtOnceAndTheRestOnApply) {
    start();
    // An unchanged colour is neither redrawn nor stored again.
    store().writeInteger("Colors", "FMidColor", 77);
    OptionsDialog d(*window);
    d.fill();
    EXPECT_EQ(d.bkgPanel->color(), 0xC0C0C0u);
    EXPECT_EQ(d.idleTime(), 5);
    EXPECT_EQ(d.presetNameEdit[3]->text(), "Preset 4");
    ASSERT_TRUE(d.autoApply());

    d.showTooltipsCheck->setChecked(true);
    d.alwaysOnTopCheck->setChecked(false);
    d.setIdleTime(9);
    d.launchNameEdit->setText("Mix");
    d.reverseCheck->setChecked(true);
    d.softwareToneCheck->setChecked(false);
    d.presetNameEdit[1]->setText("Night");
    d.bkgPanel->setColor(0x102030);
    const QImage shownBefore = window->bufferImage();
    d.mutedGrid->setCurrentCell(0, 2);  // Auto-apply
    EXPECT_NE(window->bufferImage(), shownBefore);
    EXPECT_EQ(store().readInteger("Colors", "FBkgColor"), 0x102030);
    EXPECT_EQ(store().readInteger("Colors", "FMidColor"), 77);
    EXPECT_EQ(store().readInteger("Colors", "FTrayIconMuted"), 2);
    EXPECT_EQ(window->tray().trayIconMuted(), 2);
    const auto menuCaptions = [&] {
        QStringList captions;
        for (const QAction* a : window->tray().menu().mainMenu()->actions()) captions << a->text();
        return captions;
    };
    // The behaviour waits for Apply or OK.
    const QStringList before = menuCaptions();
    EXPECT_EQ(window->tray().visibility().idleTimer().interval(), 5000);
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(window->model().reverse);
    EXPECT_EQ(window->presets().presetNames[1], "Preset 2");
    for (const char* name : {"FShowTooltips", "FAlwaysOnTop", "FSoftwareTone"})
        EXPECT_FALSE(store().readInteger("", name).has_value()) << name;
    EXPECT_EQ(store().readString("", "PopupMenuName"), "");
    EXPECT_EQ(store().readString("Preset2", "Name"), "");

    d.applyButton->click();
    EXPECT_EQ(window->tray().visibility().idleTimer().interval(), 9000);
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window->model().reverse);
    EXPECT_EQ(window->presets().presetNames[1], "Night");
    QStringList after = menuCaptions();
    EXPECT_TRUE(after.contains("Mix") && !before.contains("Mix")) << after.join('|').toStdString();
    // Stored as they change, and by the transfer.
    EXPECT_EQ(store().readBool("", "FShowTooltips"), true);
    EXPECT_EQ(store().readBool("", "FAlwaysOnTop"), false);
    EXPECT_EQ(store().readInteger("", "FSoftwareTone"), 0);
    EXPECT_EQ(store().readString("", "PopupMenuName"), "Mix");
    EXPECT_EQ(store().readString("Preset2", "Name"), "Night");
    // By the exit save.
    EXPECT_FALSE(store().readInteger("", "FIdleTime").has_value());
    EXPECT_FALSE(store().readInteger("", "FReverse").has_value());
    window.reset();
    EXPECT_EQ(store().readInteger("", "FIdleTime"), 9);
    EXPECT_EQ(store().readBool("", "FReverse"), true);
    EXPECT_EQ(store().readBool("", "FAlwaysOnTop"), false);
}

TEST_F(MainWindowTest, AWriteErrorDuringADragIsShownAndEndsThePress) {
    start();
    press({39, 94});
    device->setResult(ScriptedMixerDevice::Op::Write, MixerResult::InvalHandle);
    const size_t writes = device->writes.size();
    move({39, 70});
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("Multimedia")) << messages[0].toStdString();
    // The marker rests where the device still holds the volume.
    EXPECT_EQ(marker(), QPoint(39, 94));
    // The box took the pointer; the device's reports are read again at once.
    EXPECT_FALSE(window->model().buttonHeld);
    device->setDeviceValues(device->destinationControl(0, MixerControlKind::Volume),
                            {65535, 65535});
    EXPECT_EQ(marker(), QPoint(39, 62));
    // Moves with the button still down write no more: one error, not one per move.
    move({39, 66});
    move({39, 80});
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(device->writes.size(), writes + 1);
    EXPECT_EQ(marker(), QPoint(39, 62));
}

TEST_F(MainWindowTest, F1OpensTheHelpContentsAndOtherKeysNothing) {
    start();
    auto helpWindows = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<HelpViewer*>(w) && w->isVisible()) ++n;
        return n;
    };
    QTest::keyClick(window.get(), Qt::Key_A);
    QTest::keyClick(window.get(), Qt::Key_F2);
    EXPECT_EQ(helpWindows(), 0);
    QTest::keyClick(window.get(), Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_EQ(helpWindows(), 1);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<HelpViewer*>(w)) w->close();
}

TEST_F(MainWindowTest, AfterTheCloseQueryNothingTouchesTheMixer) {
    start();
    window->close();
    EXPECT_TRUE(device.isNull());  // the device was closed and released
    // A cancelled logoff leaves the window running: input still arrives.
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const QPoint before = marker();
    press({39, 62});
    move({50, 70});
    release({50, 70});
    click({70, 62});
    click({10, 66});
    EXPECT_EQ(marker(), before);
    EXPECT_TRUE(messages.isEmpty());
}

// What the window tells the tone filter of loudness, as the user switches it.
struct RecordingToneControl : ToneControl {
    QStringList calls;
    bool isToneActive() const override { return true; }
    bool isToneInAnotherCopy() const override { return false; }
    void setToneEnabled(bool) override {}
    void setLoudness(bool on, int reference) override {
        calls << QStringLiteral("%1 %2").arg(on ? "on" : "off").arg(reference);
    }
};

TEST_F(MainWindowTest, LoudnessSwitchedFromTheTrayIsStoredShownAndHandedToTheFilter) {
    RecordingToneControl tone;
    scriptedTone = &tone;
    store().writeInteger("", "FLoudnessReference", 60);
    start();
    EXPECT_FALSE(deviceStart.loudness);
    EXPECT_EQ(deviceStart.loudnessReference, 60);
    QAction* item = window->tray().menu().loudnessAction();
    ASSERT_TRUE(item->isEnabled());
    EXPECT_FALSE(item->isChecked());

    item->trigger();
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(store().readInteger("", "FLoudness"), 1);
    EXPECT_EQ(window->indicatorText(), "Loudness on");
    EXPECT_TRUE(window->tray().toolTip().endsWith(", loudness on"))
        << window->tray().toolTip().toStdString();
    item->trigger();
    EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(store().readInteger("", "FLoudness"), 0);
    EXPECT_EQ(window->indicatorText(), "Loudness off");
    EXPECT_FALSE(window->tray().toolTip().contains("loudness"));
    EXPECT_EQ(tone.calls, (QStringList{"on 60", "off 60"}));

    // The dialog sets the reference; the next start takes both.
    OptionsDialog d(*window);
    d.fill();
    EXPECT_TRUE(d.loudnessCheck->isEnabled());
    EXPECT_TRUE(d.loudnessUnavailableLabel->isHidden());
    EXPECT_EQ(d.loudnessReferenceSpin->value(), 60);
    d.loudnessCheck->setChecked(true);
    d.loudnessReferenceSpin->setValue(35);
    d.transfer();
    EXPECT_EQ(tone.calls.last(), "on 35");
    EXPECT_EQ(store().readInteger("", "FLoudnessReference"), 35);
    window.reset();
    start();
    EXPECT_TRUE(deviceStart.loudness);
    EXPECT_EQ(deviceStart.loudnessReference, 35);
    EXPECT_TRUE(window->tray().menu().loudnessAction()->isChecked());
    window.reset();  // its exit save reads the tone control, which ends with this test
}

TEST_F(MainWindowTest, WithoutASoftwareToneLoudnessIsThereButUnavailable) {
    store().writeInteger("", "FLoudness", 1);
    start();
    QAction* item = window->tray().menu().loudnessAction();
    EXPECT_FALSE(item->isEnabled());
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(window->tray().toolTip().contains("loudness"));
    OptionsDialog d(*window);
    d.fill();
    EXPECT_FALSE(d.loudnessCheck->isEnabled());
    EXPECT_FALSE(d.loudnessReferenceSpin->isEnabled());
    EXPECT_FALSE(d.loudnessUnavailableLabel->isHidden());
    EXPECT_TRUE(d.loudnessCheck->isChecked()) << "the option stays as stored";
}

}  // namespace
