// The dialogs in the real program under the rig's window manager: help above the dialog that
// opened it and usable while that dialog is modal; the tray alive while a dialog is open.
#include <gtest/gtest.h>

#include <QThread>

#include "E2eProgram.h"
#include "settings/SettingsStore.h"

namespace {

void xdo(const QStringList& args) {
    rigCommand("xdotool", args);
}

class DialogsE2e : public E2eTest {
protected:
    DialogsE2e() : E2eTest({.unmuted = false, .sinkVolume = std::nullopt}) {}

    // Opens the options from the window's menu; the dialog's window, or 0.
    qulonglong openOptions() {
        // the window's menu from its last item up: Exit, About..., Multimedia..., Options...
        if (!openMenu(program, [&] { program.click({40, 5}, 3); })) return 0;
        xdo({"key", "--delay", "100", "Up", "Up", "Up", "Up", "Return"});
        return waitForWindow("^Options$");
    }
    // The window's menu, walked with the keyboard from its last item ("Exit") upwards.
    void chooseFromWindowMenu(int upFromBottom) {
        ASSERT_TRUE(openMenu(program, [&] { program.click({40, 5}, 3); }));
        QStringList keys{"key", "--delay", "100"};
        for (int i = 0; i < upFromBottom; ++i) keys << "Up";
        xdo(keys << "Return");
    }
    qulonglong waitForWindow(const QString& namePattern) {
        qulonglong id = 0;
        waitUntil([&] { return (id = findWindowByName(namePattern)) != 0; });
        return id;
    }
    // True when `upper` is stacked above `lower`.
    static bool above(qulonglong upper, qulonglong lower) {
        const QList<qulonglong> order = stackingOrder();
        return order.contains(upper) && order.contains(lower) &&
               order.indexOf(upper) > order.indexOf(lower);
    }

    E2eProgram program;
};

TEST_F(DialogsE2e, HelpFromTheAboutBoxComesAboveItAndIsUsableWhileTheBoxIsOpen) {
    ASSERT_TRUE(program.start()) << program.Output().toStdString();
    chooseFromWindowMenu(2);  // "About..."
    const qulonglong about = waitForWindow("^About Quillotrope$");
    ASSERT_NE(about, 0u) << "the about box did not open";
    xdo({"windowactivate", "--sync", QString::number(about)});
    xdo({"key", "alt+a"});  // "Acknowledgments"
    const qulonglong help = waitForWindow("^Quillotrope Help - Acknowledgments$");
    ASSERT_NE(help, 0u) << "no help window";
    EXPECT_TRUE(waitUntil([&] { return above(help, about); }, 3000))
        << "the help window is below the about box";

    // It takes the keyboard while the box is open: "Contents", then Escape closes the help
    // alone. Its contents page is titled once.
    xdo({"windowactivate", "--sync", QString::number(help)});
    xdo({"key", "alt+c"});
    EXPECT_TRUE(waitUntil([&] { return findWindowByName("^Quillotrope Help$") == help; }, 3000))
        << "the help window took no keys";
    xdo({"key", "Escape"});
    EXPECT_TRUE(waitUntil([&] { return findWindowByName("^Quillotrope Help") == 0; }, 3000));
    EXPECT_EQ(findWindowByName("^About Quillotrope$"), about);
}

// Escape in the help closes the help, not the options with the user's edits behind it.
TEST_F(DialogsE2e, HelpFromTheOptionsComesAboveThemAndEscapeClosesOnlyTheHelp) {
    ASSERT_TRUE(program.start()) << program.Output().toStdString();
    const qulonglong options = openOptions();
    ASSERT_NE(options, 0u) << "the options dialog did not open";
    xdo({"windowactivate", "--sync", QString::number(options)});
    xdo({"key", "alt+h"});
    const qulonglong help = waitForWindow("^Quillotrope Help - ");
    ASSERT_NE(help, 0u) << "no help window";
    EXPECT_TRUE(waitUntil([&] { return above(help, options); }, 3000))
        << "the help window is below the options";
    xdo({"windowactivate", "--sync", QString::number(help)});
    xdo({"key", "Escape"});
    EXPECT_TRUE(waitUntil([&] { return findWindowByName("^Quillotrope Help") == 0; }, 3000));
    QThread::msleep(300);
    EXPECT_EQ(findWindowByName("^Options$"), options) << "Escape cancelled the options";
}

TEST_F(DialogsE2e, TheTrayAnswersWhileTheOptionsAreOpenAndExitCancelsThem) {
    ASSERT_TRUE(program.start()) << program.Output().toStdString();
    const std::optional<QRect> icon = waitForTrayIcon(program);
    ASSERT_TRUE(icon);
    const auto clickIcon = [&](const char* button) {
        xdo({"mousemove", QString::number(icon->center().x()), QString::number(icon->center().y()),
             "click", button});
    };

    const qulonglong options = openOptions();
    ASSERT_NE(options, 0u) << "the options dialog did not open";
    xdo({"windowactivate", "--sync", QString::number(options)});
    xdo({"key", "ctrl+Tab"});  // to the "Options" page, which the dialog stores as it closes

    clickIcon("1");
    EXPECT_TRUE(waitUntil([&] { return !program.isViewable(); }, 3000)) << "the tray was blocked";
    clickIcon("1");
    EXPECT_TRUE(waitUntil([&] { return program.isViewable(); }, 3000));

    clickIcon("3");  // the tray menu's last item, "Exit"
    QThread::msleep(400);
    xdo({"key", "--delay", "100", "Up", "Return"});
    ASSERT_TRUE(program.waitForExit()) << "still running";
    EXPECT_EQ(program.exitCode(), 0);
    SettingsStore store(program.settingsFile());
    EXPECT_EQ(store.readInteger("", "OptionsPage"), 1) << "the dialog was not closed as by Cancel";
    EXPECT_TRUE(store.readInteger("", "X").has_value()) << "no exit save";
}

// The window manager here draws a minimize button on every dialog: the diagnostic, which holds
// the start-up, does not stay minimized.
TEST_F(DialogsE2e, TheStartUpDiagnosticCannotBeMinimizedAway) {
    ASSERT_TRUE(program.startToDiagnostic()) << program.Output().toStdString();
    const QString dialog = QString::number(program.window());
    const auto managedNormal = [&] {
        return rigCommand("xprop", {"-id", dialog, "WM_STATE"}).contains("Normal");
    };
    ASSERT_TRUE(waitUntil(managedNormal));
    xdo({"windowminimize", dialog});
    QThread::msleep(500);
    EXPECT_TRUE(waitUntil([&] { return managedNormal() && program.isViewable(); }, 3000))
        << "stayed minimized";
    ASSERT_TRUE(program.answerDiagnostic());
}

}  // namespace
