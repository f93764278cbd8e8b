// The main window under the rig's X server and window manager: switching stay-on-top re-creates
// the native window, which must keep its place and its shape; volume keys another client holds
// at start-up are taken when the user next turns to them; the software tone switch on the rig's
// sound server.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "ScriptedMixerDevice.h"
#include "ScriptedSoundSystem.h"
#include "XKeyHolder.h"
#include "mixer/MixerComponent.h"
#include "ui/dialogs/OptionsDialog.h"
#include "ui/window/MainWindow.h"

namespace {

QByteArray runTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(5000);
    return p.readAllStandardOutput();
}

// The top-level window the X server finds under the root point (the window manager's frame).
QByteArray windowAt(QPoint global) {
    runTool("xdotool", {"mousemove", QString::number(global.x()), QString::number(global.y())});
    for (const QByteArray& line : runTool("xdotool", {"getmouselocation", "--shell"}).split('\n'))
        if (line.startsWith("WINDOW=")) return line.mid(7);
    return {};
}

// The native window of the moment (QWidget::winId() can keep an id a re-creation replaced).
bool staysOnTop(const QWidget& w) {
    return runTool("xprop", {"-id", QString::number(w.windowHandle()->winId()), "_NET_WM_STATE"})
        .contains("_NET_WM_STATE_ABOVE");
}

MainWindowEnvironment rigEnvironment(const QTemporaryDir& dir) {
    MainWindowEnvironment env;
    env.settingsPath = dir.filePath("Quillotrope.conf");
    env.chooseSoundSystem = [] {
        return std::make_unique<ScriptedSoundSystem>(
            [] { return std::unique_ptr<MixerDevice>(ScriptedMixerDevice::makeStandardCard()); });
    };
    env.showMessage = [](const QString&, const QString&) {};
    return env;
}

TEST(MainWindowRig, StayOnTopSwitchKeepsPlaceAndShape) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs the test rig";
    QTemporaryDir dir;
    const MainWindowEnvironment env = rigEnvironment(dir);
    MainWindow window(env);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(300);
    const QPoint place = window.pos();
    ASSERT_TRUE(staysOnTop(window));

    for (bool onTop : {false, true}) {
        window.editOptions([onTop](Options& o) { o.alwaysOnTop = onTop; });
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_TRUE(QTest::qWaitFor([&] { return staysOnTop(window) == onTop; }, 3000)) << onTop;
        QTest::qWait(300);
        EXPECT_EQ(window.pos(), place);
        EXPECT_EQ(SettingsStore(env.settingsPath).readBool("", "FAlwaysOnTop"), onTop);
        const QByteArray ours = windowAt(place + QPoint(40, 50));
        EXPECT_EQ(windowAt(place + QPoint(40, 130)), ours);
        EXPECT_NE(windowAt(place + QPoint(1, 132)), ours) << "shape lost, on top " << onTop;
    }
}

// Runs `open` (which opens a modal dialog) and cancels the dialog once it is up, with `seen`
// looking at it first.
void cancelWhenOpen(const std::function<void()>& open, const std::function<void(QDialog&)>& seen) {
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            poll.stop();
            seen(*dialog);
            dialog->reject();
        }
    });
    poll.start(20);
    open();
}

// Switched on, but another client holds the keys at start-up: the option stays on with the
// note on the options page and nothing interrupts the start. The minute's retry is not waited
// for: once the other client lets go, the next menu, options or switching on takes the keys.
TEST(MainWindowRig, VolumeKeysHeldAtStartUpAreTakenAtTheNextMenuOptionsOrSwitch) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs the test rig";
    const struct {
        const char* what;
        std::function<void(MainWindow&)> trigger;
    } cases[] = {
        {"the menu opens",
         [](MainWindow& w) {
             QMenu* menu = w.tray().menu().mainMenu();
             menu->popup(w.geometry().center());
             EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
             menu->hide();
         }},
        {"the options open",
         [](MainWindow& w) {
             cancelWhenOpen([&] { w.optionsClick(); },
                            [](QDialog& dialog) {
                                auto& options = static_cast<OptionsDialog&>(dialog);
                                EXPECT_TRUE(options.volumeKeysCheck->isChecked());
                                EXPECT_TRUE(options.volumeKeysHeldLabel->isHidden())
                                    << "the page shows the keys as they are now";
                            });
         }},
        {"the option is switched off and on",
         [](MainWindow& w) {
             w.editOptions([](Options& o) { o.volumeKeys = false; });
             w.editOptions([](Options& o) { o.volumeKeys = true; });
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        MainWindowEnvironment env = rigEnvironment(dir);
        int messages = 0;
        env.showMessage = [&](const QString&, const QString&) { ++messages; };
        SettingsStore(env.settingsPath).writeBool("", "FVolumeKeys", true);
        auto other = std::make_unique<XKeyHolder>(XKeyHolder::kMute);
        ASSERT_TRUE(other->held);
        MainWindow window(env);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_TRUE(window.options().volumeKeys);
        EXPECT_TRUE(window.volumeKeysHeldElsewhere());
        cancelWhenOpen(
            [&] { window.optionsClick(); },
            [](QDialog& dialog) {
                EXPECT_FALSE(static_cast<OptionsDialog&>(dialog).volumeKeysHeldLabel->isHidden());
            });

        other.reset();
        EXPECT_TRUE(window.volumeKeysHeldElsewhere()) << "nothing asked for them yet";
        c.trigger(window);
        EXPECT_FALSE(window.volumeKeysHeldElsewhere());
        EXPECT_TRUE(window.options().volumeKeys);
        EXPECT_FALSE(XKeyHolder(XKeyHolder::kMute).held) << "the window holds the keys now";
        EXPECT_EQ(messages, 0);
        EXPECT_EQ(SettingsStore(env.settingsPath).readBool("", "FVolumeKeys"), true);
    }
}

// The software tone switched in the options, on the rig's sound server: off takes the filter
// away at once and gives the user's output back as the default, keeping the gains it held for
// the exit save; on brings the filter back with them. Each switch is stored as it happens.
TEST(MainWindowRig, TheSoftwareToneSwitchTakesTheFilterAwayAndBringsItBack) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") || qEnvironmentVariableIsEmpty("PULSE_SERVER"))
        GTEST_SKIP() << "needs the test rig";
    // The window's own connections to the server are served while pactl runs: on PipeWire the
    // server may wait for them to answer before it answers pactl.
    const auto pactl = [](const QStringList& args) {
        QProcess p;
        p.start("pactl", args);
        const bool ended = QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, 5000);
        return ended ? p.readAllStandardOutput() : QByteArray("(pactl did not end)");
    };
    const auto defaultSink = [&] { return pactl({"get-default-sink"}).trimmed(); };
    const auto filterLoaded = [&] {
        return pactl({"list", "short", "sinks"}).contains("quillotrope_tone");
    };
    const QByteArray userSink = defaultSink();
    ASSERT_FALSE(userSink.isEmpty());
    ASSERT_FALSE(filterLoaded()) << "another copy's filter is there";
    QTemporaryDir dir;
    MainWindowEnvironment env;
    env.settingsPath = dir.filePath("Quillotrope.conf");
    QStringList messages;
    env.showMessage = [&](const QString& text, const QString&) { messages << text; };
    const SettingsStore store(env.settingsPath);
    qint32 bass = 0;
    {
        MainWindow window(env);
        ASSERT_TRUE(window.startedUp());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(QTest::qWaitFor([&] { return defaultSink() == "quillotrope_tone"; }, 10000));
        const MixerComponent& mixer = window.model().mixer;
        ASSERT_TRUE(mixer.isPresent(MixerControlType::Bass));
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(70, 53));
        bass = mixer.value(MixerControlType::Bass, MixerChannel::Left);
        EXPECT_GT(bass, 50000);

        window.editOptions([](Options& o) { o.softwareTone = false; });
        EXPECT_EQ(store.readInteger("", "FSoftwareTone"), 0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !filterLoaded(); }, 10000));
        EXPECT_EQ(defaultSink(), userSink);
        EXPECT_FALSE(mixer.isPresent(MixerControlType::Bass));

        window.editOptions([](Options& o) { o.softwareTone = true; });
        EXPECT_EQ(store.readInteger("", "FSoftwareTone"), 1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return defaultSink() == "quillotrope_tone"; }, 10000));
        ASSERT_TRUE(mixer.isPresent(MixerControlType::Bass));
        EXPECT_EQ(mixer.value(MixerControlType::Bass, MixerChannel::Left), bass);

        window.editOptions([](Options& o) { o.softwareTone = false; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return !filterLoaded(); }, 10000));
        window.close();
        EXPECT_EQ(store.readInteger("", "FToneBass"), std::nullopt) << "not before the exit";
    }
    EXPECT_EQ(store.readInteger("", "FToneBass"), bass);
    EXPECT_EQ(store.readInteger("", "FSoftwareTone"), 0);
    EXPECT_EQ(defaultSink(), userSink);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

}  // namespace
