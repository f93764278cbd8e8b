// The tray controller on a status-notifier tray (lxqt-panel on the rig): the item registers
// with the panel's watcher, the panel's clicks, middle clicks and wheel reach it, and the menu
// the panel draws from the exported layout carries the mute check, tells our menu it opens and
// triggers our actions.
#include <gtest/gtest.h>

#include <QAction>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QGuiApplication>
#include <QMenu>
#include <QProcess>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>
#include <QWidget>
#include <memory>

#include "NotifierPanel.h"
#include "RecordingTrayHost.h"
#include "ui/tray/StatusNotifierItem.h"
#include "ui/tray/TrayController.h"

namespace {

void xdotool(const QStringList& args) {
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), args), 0)
        << args.join(' ').toStdString();
}

// What another process reads of the exported menu (dbus-send, so the layout really crosses
// the bus).
QString menuLayoutSeenFromOutside(const QString& service) {
    QProcess p;
    p.start(QStringLiteral("dbus-send"),
            {"--session", "--print-reply", "--dest=" + service, "/MenuBar",
             "com.canonical.dbusmenu.GetLayout", "int32:0", "int32:-1", "array:string:"});
    // The reply comes from this process's own event loop: keep it turning.
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, 5000));
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

class NotifierRigTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb") ||
            qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            GTEST_SKIP() << "needs the rig's X server and session bus";
        panel = std::make_unique<NotifierPanel>();
        ASSERT_TRUE(panel->ready())
            << "lxqt-panel brought no status-notifier watcher: " << panel->output().toStdString();
        window.resize(80, 134);
        window.move(300, 200);
        window.show();
        tray = std::make_unique<TrayController>(&window, host);
        host.onToggleMute = [this] {
            host.muted ? tray->showMutedTrayIcon() : tray->showOriginalTrayIcon();
        };
        tray->initTrayIcons(0, 0);
        ASSERT_NE(notifierItem(), nullptr) << "the tray did not choose the notifier item";
        ASSERT_TRUE(QTest::qWaitFor([&] { return notifierItem()->isRegistered(); }, 5000));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(500);  // the panel reads the item's properties and lays the icon out
    }
    void TearDown() override {
        if (panel) xdotool({"mousemove", "500", "500"});
        tray.reset();
        panel.reset();
    }
    StatusNotifierItem* notifierItem() const { return tray->findChild<StatusNotifierItem*>(); }
    void onIcon(const QStringList& action) {
        const QPoint c = NotifierPanel::firstIcon();
        xdotool(QStringList{"mousemove", QString::number(c.x()), QString::number(c.y())} + action);
    }

    std::unique_ptr<NotifierPanel> panel;
    QWidget window;
    RecordingTrayHost host;
    std::unique_ptr<TrayController> tray;
};

TEST_F(NotifierRigTest, ClickMiddleClickAndWheelReachTheTray) {
    for (const QSystemTrayIcon* qtIcon : tray->findChildren<QSystemTrayIcon*>())
        EXPECT_FALSE(qtIcon->isVisible()) << "Qt's own icon would show a second time";

    QList<int> steps;
    QObject::connect(tray.get(), &TrayController::volumeStepsRequested, [&](int n) { steps << n; });
    onIcon({"click", "4", "click", "4", "click", "5"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return steps.size() == 3; }, 3000));
    EXPECT_EQ(steps, (QList<int>{1, 1, -1}));

    onIcon({"click", "2"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return host.calls.size() == 1; }, 3000));
    EXPECT_EQ(host.calls, QStringList{"ToggleMute"});

    onIcon({"click", "1"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, 3000));
    EXPECT_EQ(tray->menu().minimizeAction()->text(), QStringLiteral("Restore"));
}

TEST_F(NotifierRigTest, ThePanelsMenuCarriesTheMuteCheckAndTriggersTheItem) {
    const QString service = notifierItem()->serviceName();
    QString layout = menuLayoutSeenFromOutside(service);
    EXPECT_TRUE(layout.contains(R"(string "label" variant string "Mute" ) )"
                                R"(dict entry( string "toggle-state" variant int32 0 ) )"
                                R"(dict entry( string "toggle-type" variant string "checkmark" ))"))
        << layout.toStdString();
    EXPECT_TRUE(layout.contains(R"(string "label" variant string "Loudness" ) )"
                                R"(dict entry( string "toggle-state" variant int32 0 ) )"
                                R"(dict entry( string "toggle-type" variant string "checkmark" ))"))
        << "loudness, after Mute: " << layout.toStdString();

    // The menu the panel draws: the second item (after Minimize and the separator) is Mute.
    // Its opening reaches our menu's aboutToShow, as our own popup's does.
    QSignalSpy opened(tray->menu().mainMenu(), &QMenu::aboutToShow);
    onIcon({"click", "3"});
    QTest::qWait(700);
    EXPECT_EQ(opened.count(), 1);
    xdotool({"key", "Down", "Down", "Return"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return host.calls.size() == 1; }, 3000));
    EXPECT_EQ(host.calls, QStringList{"ToggleMute"});
    EXPECT_TRUE(tray->menu().muteAction()->isChecked());

    QTest::qWait(100);  // the change is announced once the event loop turns
    layout = menuLayoutSeenFromOutside(service);
    EXPECT_TRUE(layout.contains(R"(string "label" variant string "Mute" ) )"
                                R"(dict entry( string "toggle-state" variant int32 1 ))"))
        << layout.toStdString();
    EXPECT_TRUE(layout.contains(R"(string "label" variant string "Restore")") ||
                layout.contains(R"(string "label" variant string "Minimize")"));
}

TEST_F(NotifierRigTest, TheTooltipAndIconReachTheBus) {
    QSignalSpy tips(notifierItem(), &StatusNotifierItem::NewToolTip);
    tray->setToolTip(QStringLiteral("Quillotrope: muted"));
    tray->setToolTip(QStringLiteral("Quillotrope: muted"));
    EXPECT_EQ(tips.count(), 1) << "an unchanged text is not sent again";

    QProcess p;
    p.start(QStringLiteral("dbus-send"),
            {"--session", "--print-reply", "--dest=" + notifierItem()->serviceName(),
             "/StatusNotifierItem", "org.freedesktop.DBus.Properties.GetAll",
             "string:org.kde.StatusNotifierItem"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, 5000));
    const QString all = QString::fromUtf8(p.readAllStandardOutput()).simplified();
    EXPECT_TRUE(all.contains(R"(string "Quillotrope: muted")")) << all.toStdString();
    // The icon goes as 16 x 16 ARGB pixels.
    EXPECT_TRUE(all.contains(R"(string "IconPixmap" variant array [ struct { int32 16 int32 16)"))
        << all.toStdString();
    EXPECT_TRUE(all.contains(R"(string "Menu" variant object path "/MenuBar")"));
}

}  // namespace
