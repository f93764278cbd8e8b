// The tray menu's "Microphone" submenu without a window: what it offers for the inputs, the
// state its checks show, what its items ask for, and that a change of state alone keeps the
// items (and the keyboard's place among them).
#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QSignalSpy>

#include "RecordingTrayHost.h"
#include "ui/tray/TrayMenu.h"

namespace {

QStringList texts(const QMenu* menu) {
    QStringList out;
    for (const QAction* a : menu->actions()) out << (a->isSeparator() ? "-" : a->text());
    return out;
}

// Compares the text as the menu holds it, with ampersands doubled. It returns null when nothing
// matches, and the tests use the result unchecked, so they ask only for items the menu should
// hold.
QAction* item(const QMenu* menu, const QString& text) {
    for (QAction* a : menu->actions())
        if (a->text() == text) return a;
    return nullptr;
}

// Lists the checked items in menu order, so one comparison also shows that nothing else is
// checked.
QStringList checked(const QMenu* menu) {
    QStringList out;
    for (const QAction* a : menu->actions())
        if (a->isChecked()) out << a->text();
    return out;
}

TEST(MicrophoneLevels, TenStepsAndTheCurrentLevelInItsPlace) {
    const QList<int> tens{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    EXPECT_EQ(microphoneLevels(40), tens);
    EXPECT_EQ(microphoneLevels(-1), tens);
    // A level between two tens gets its own entry, 37 between 30 and 40, while 40 is not listed
    // twice. A level of -1 adds nothing, and 150 goes after 100.
    EXPECT_EQ(microphoneLevels(37), (QList<int>{0, 10, 20, 30, 37, 40, 50, 60, 70, 80, 90, 100}));
    EXPECT_EQ(microphoneLevels(3).at(1), 3);
    EXPECT_EQ(microphoneLevels(150).last(), 150);
}

class TrayMenuMicrophone : public ::testing::Test {
protected:
    RecordingTrayHost host;
    TrayMenu menu{host};
    QMenu* microphone = menu.microphoneMenu();
    // Each input has an id, a name, its mute state and its level. 37 lies off the tens and needs
    // an extra entry, 80 does not; the ampersand tests the doubling.
    const QList<MixerInput> inputs{{"desk", "Desk & Co", false, 37}, {"head", "Headset", true, 80}};
};

TEST_F(TrayMenuMicrophone, AbsentUntilTheSystemOffersInputsThenAfterOutput) {
    EXPECT_FALSE(menu.mainMenu()->actions().contains(microphone->menuAction()));
    menu.showMicrophoneMenu(true);
    const QList<QAction*> top = menu.mainMenu()->actions();
    const qsizetype at = top.indexOf(microphone->menuAction());
    ASSERT_GT(at, 0);
    EXPECT_EQ(top[at - 1], menu.outputMenu()->menuAction());
    EXPECT_EQ(top[at + 1]->objectName().toStdString(), "miMixer");
    EXPECT_EQ(microphone->menuAction()->text().toStdString(), "Microphone");

    // Applications goes between them, whichever comes first.
    menu.showApplicationsMenu(true);
    const QList<QAction*> both = menu.mainMenu()->actions();
    const qsizetype output = both.indexOf(menu.outputMenu()->menuAction());
    EXPECT_EQ(both[output + 1], menu.applicationsMenu()->menuAction());
    // Showing Applications later must push Microphone one place down, giving Output, Applications,
    // Microphone.
    EXPECT_EQ(both[output + 2], microphone->menuAction());

    // With no inputs the submenu is not left empty: it holds one disabled line that says so.
    menu.setInputs({}, {});
    ASSERT_EQ(microphone->actions().size(), 1);
    EXPECT_EQ(microphone->actions().first()->text().toStdString(), "No microphone found");
    EXPECT_FALSE(microphone->actions().first()->isEnabled());
}

TEST_F(TrayMenuMicrophone, OffersMuteTheLevelsAndTheInputsWithTheDefaultsState) {
    menu.setInputs(inputs, "desk");
    EXPECT_EQ(texts(microphone), (QStringList{"Mute microphone", "-", "0 %", "10 %", "20 %", "30 %",
                                              "37 %", "40 %", "50 %", "60 %", "70 %", "80 %",
                                              "90 %", "100 %", "-", "Desk && Co", "Headset"}));
    EXPECT_EQ(checked(microphone), (QStringList{"37 %", "Desk && Co"}));
    // One item from the levels and one from the inputs: each must belong to an exclusive action
    // group, so that checking one unchecks the others of its group.
    for (const char* text : {"37 %", "Headset"})
        EXPECT_TRUE(item(microphone, text)->actionGroup()->isExclusive())
            << text << " is a radio item";

    // The other input becomes the default: its mute and level are shown.
    menu.setInputs(inputs, "head");
    EXPECT_EQ(checked(microphone), (QStringList{"Mute microphone", "80 %", "Headset"}));
    EXPECT_FALSE(texts(microphone).contains("37 %")) << "only the default's own level is added";
}

TEST_F(TrayMenuMicrophone, ItemsAskAndTheChecksWaitForTheServersAnswer) {
    menu.setInputs(inputs, "desk");
    // The spies have to exist before the items are triggered, since they record only what is
    // emitted after their creation.
    QSignalSpy mute(&menu, &TrayMenu::microphoneMuteTriggered);
    QSignalSpy level(&menu, &TrayMenu::microphoneLevelChosen);
    QSignalSpy input(&menu, &TrayMenu::inputChosen);
    item(microphone, "Mute microphone")->trigger();
    item(microphone, "60 %")->trigger();
    item(microphone, "Headset")->trigger();
    EXPECT_EQ(mute.count(), 1);
    ASSERT_EQ(level.count(), 1);
    EXPECT_EQ(level.first().first().toInt(), 60);
    ASSERT_EQ(input.count(), 1);
    EXPECT_EQ(input.first().first().toString().toStdString(), "head");
    // The triggers alone change no check: 37 % and the desk input stay until setInputs brings the
    // new state.
    EXPECT_EQ(checked(microphone), (QStringList{"37 %", "Desk && Co"}));

    // The answer: muted, at 60 %. The level list changed, so the items are new.
    QList<MixerInput> answered = inputs;
    answered[0].muted = true;
    answered[0].level = 60;
    menu.setInputs(answered, "desk");
    // The entry for 37 is gone, since 60 is one of the tens. Items found before this call must not
    // be used after it.
    EXPECT_EQ(checked(microphone), (QStringList{"Mute microphone", "60 %", "Desk && Co"}));

    // Muted again from outside: the same items, only their checks move.
    QAction* kept = item(microphone, "Headset");
    answered[0].muted = false;
    menu.setInputs(answered, "desk");
    EXPECT_EQ(item(microphone, "Headset"), kept);
    EXPECT_EQ(checked(microphone), (QStringList{"60 %", "Desk && Co"}));
}

}  // namespace
