// The main window under the rig's X server and window manager: switching stay-on-top re-creates
// the native window, which must keep its place and its shape; volume keys another client holds
// at start-up are taken when the user next turns to them.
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
#include "XKeyHolder.h"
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
    env.createMixerDevice = [] {
        return std::unique_ptr<MixerDevice>(ScriptedMixerDevice::makeStandardCard());
    };
    env.playbackDeviceCount = [] { return 1; };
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

}  // namespace
