// The main window under the rig's X server and window manager: switching stay-on-top re-creates
// the native window, which must keep its place and its shape.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include "ScriptedMixerDevice.h"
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

TEST(MainWindowRig, StayOnTopSwitchKeepsPlaceAndShape) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs the test rig";
    QTemporaryDir dir;
    MainWindowEnvironment env;
    env.settingsPath = dir.filePath("Quillotrope.conf");
    env.createMixerDevice = [] {
        return std::unique_ptr<MixerDevice>(ScriptedMixerDevice::makeStandardCard());
    };
    env.playbackDeviceCount = [] { return 1; };
    env.showMessage = [](const QString&, const QString&) {};
    MainWindow window(env);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(300);
    const QPoint place = window.pos();
    ASSERT_TRUE(staysOnTop(window));

    for (bool onTop : {false, true}) {
        window.setAlwaysOnTop(onTop);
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

}  // namespace
