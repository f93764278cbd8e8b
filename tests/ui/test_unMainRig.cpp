// The main window under the rig's X server and window manager: switching stay-on-top re-creates
// the native window, which must keep its place and its shape.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include "ScriptedMixerDevice.h"
#include "ui/unMain.h"

namespace {

QByteArray RunTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(5000);
    return p.readAllStandardOutput();
}

// The top-level window the X server finds under the root point (the window manager's frame).
QByteArray WindowAt(QPoint global) {
    RunTool("xdotool", {"mousemove", QString::number(global.x()), QString::number(global.y())});
    for (const QByteArray& line : RunTool("xdotool", {"getmouselocation", "--shell"}).split('\n'))
        if (line.startsWith("WINDOW=")) return line.mid(7);
    return {};
}

// The native window of the moment (QWidget::winId() can keep an id a re-creation replaced).
bool StaysOnTop(const QWidget& w) {
    return RunTool("xprop", {"-id", QString::number(w.windowHandle()->winId()), "_NET_WM_STATE"})
        .contains("_NET_WM_STATE_ABOVE");
}

TEST(MainWindowRig, StayOnTopSwitchKeepsPlaceAndShape) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs the test rig";
    QTemporaryDir dir;
    TfmMainEnvironment env;
    env.SettingsPath = dir.filePath("Quillotrope.conf");
    env.CreateMixerDevice = [] {
        return std::unique_ptr<MixerDevice>(ScriptedMixerDevice::makeStandardCard());
    };
    env.PlaybackDeviceCount = [] { return 1; };
    env.ShowMessage = [](const QString&) {};
    TfmMain window(env);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(300);
    const QPoint place = window.pos();
    ASSERT_TRUE(StaysOnTop(window));

    for (bool onTop : {false, true}) {
        window.SetAlwaysOnTop(onTop);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_TRUE(QTest::qWaitFor([&] { return StaysOnTop(window) == onTop; }, 3000)) << onTop;
        QTest::qWait(300);
        EXPECT_EQ(window.pos(), place);
        EXPECT_EQ(SettingsStore(env.SettingsPath).readBool("", "FAlwaysOnTop"), onTop);
        const QByteArray ours = WindowAt(place + QPoint(40, 50));
        EXPECT_EQ(WindowAt(place + QPoint(40, 130)), ours);
        EXPECT_NE(WindowAt(place + QPoint(1, 132)), ours) << "shape lost, on top " << onTop;
    }
}

}  // namespace
