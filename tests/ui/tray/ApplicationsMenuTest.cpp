// The Applications submenu from the views it is given: a group's item and its own menu (Mute,
// the volume steps, Output, Hide from this list), updated in place so that a menu held open
// keeps the item under the pointer; what each item asks for.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QSignalSpy>

#include "ui/tray/ApplicationsMenu.h"

namespace {

// The percentage is multiplied by kUnity before the division by 100, so a fraction is cut only
// once, at the end. The menu has to turn the result back into the same whole number: 43 must read
// "43 %" again.
ApplicationGroup group(QString key, QString name, int percent, bool muted = false,
                       QString sink = "speakers") {
    ApplicationGroup g;
    g.key = std::move(key);
    g.name = std::move(name);
    g.iconNames = {"application-x-executable"};
    g.volume = uint32_t(percent) * ApplicationStream::kUnity / 100;
    g.muted = muted;
    g.sink = std::move(sink);
    return g;
}

// Lists what a user would see, in menu order, with "-" for each separator. Hidden actions are left
// out, so an expected list cannot tell a hidden item from one that does not exist.
QStringList texts(const QMenu* menu) {
    QStringList out;
    for (const QAction* a : menu->actions())
        if (a->isVisible()) out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

// Compares the full text, and hidden actions match too. The tests use the result unchecked, so
// they must pass the label of the moment: "Firefox, 40 %" is found as "Firefox, 50 %" once the
// volume has changed.
QAction* item(const QMenu* menu, const QString& text) {
    for (QAction* a : menu->actions())
        if (a->text() == text) return a;
    return nullptr;
}

class ApplicationsMenuTest : public ::testing::Test {
protected:
    QMenu root;
    ApplicationsMenu menu{&root};
    ApplicationsView view;

    void SetUp() override {
        view.outputs = {{"speakers", "Speakers"}, {"headset", "Headset"}};
        // The default sink is the software tone itself. A group on "speakers" therefore goes
        // around it, while one on "quillotrope_tone" counts as following the default.
        view.defaultSink = "quillotrope_tone";
        view.throughTone = true;
    }
};

TEST_F(ApplicationsMenuTest, SaysSoWithoutStreamsAndListsGroupsWithTheirOwnMenus) {
    menu.setView(view);
    EXPECT_EQ(texts(&root),
              (QStringList{"No application is playing sound", "-", "Show hidden applications"}));
    EXPECT_FALSE(root.actions()[0]->isEnabled());

    view.groups = {group("k1", "Firefox", 40), group("k2", "Tunes & Co", 43, true, "headset")};
    view.systemSounds = 70;
    menu.setView(view);
    // Qt reads a single & in an action's text as a shortcut mark, so the name "Tunes & Co" has to
    // arrive doubled.
    EXPECT_EQ(texts(&root), (QStringList{"Firefox, 40 %", "Tunes && Co, 43 %, muted", "-",
                                         "System sounds, 70 %", "Show hidden applications"}));
    const QMenu* firefox = item(&root, "Firefox, 40 %")->menu();
    ASSERT_TRUE(firefox);
    EXPECT_EQ(texts(firefox),
              (QStringList{"Mute", "-", "0 %", "10 %", "20 %", "30 %", "40 %", "50 %", "60 %",
                           "70 %", "80 %", "90 %", "100 %", "-", "Output", "Hide from this list"}));
    EXPECT_TRUE(item(firefox, "40 %")->isChecked());
    EXPECT_FALSE(item(firefox, "Mute")->isChecked());
    const QMenu* output = item(firefox, "Output")->menu();
    EXPECT_EQ(texts(output), (QStringList{"Default, through the software tone",
                                          "Speakers, around the software tone",
                                          "Headset, around the software tone"}));
    // group() puts a stream on "speakers" unless told otherwise, so that output is checked and not
    // the default.
    EXPECT_TRUE(item(output, "Speakers, around the software tone")->isChecked());
    const QMenu* tunes = item(&root, "Tunes && Co, 43 %, muted")->menu();
    EXPECT_TRUE(item(tunes, "43 %")->isChecked()) << "the current value in its place";
    EXPECT_TRUE(item(tunes, "Mute")->isChecked());
}

TEST_F(ApplicationsMenuTest, UpdatesInPlaceAndAsksForWhatIsClicked) {
    view.groups = {group("k1", "Firefox", 40)};
    menu.setView(view);
    // Both pointers are kept across the next setView() to prove that the objects are reused and
    // not merely rebuilt with equal texts.
    QMenu* firefox = item(&root, "Firefox, 40 %")->menu();
    QAction* fifty = item(firefox, "50 %");

    // Another program changed the volume: the same menu, its check moved.
    view.groups = {group("k1", "Firefox", 50, false, "quillotrope_tone")};
    menu.setView(view);
    EXPECT_EQ(item(&root, "Firefox, 50 %")->menu(), firefox);
    EXPECT_EQ(item(firefox, "50 %"), fifty);
    EXPECT_TRUE(fifty->isChecked());
    EXPECT_TRUE(
        item(item(firefox, "Output")->menu(), "Default, through the software tone")->isChecked());

    QSignalSpy volume(&menu, &ApplicationsMenu::volumeRequested);
    QSignalSpy mute(&menu, &ApplicationsMenu::muteRequested);
    QSignalSpy output(&menu, &ApplicationsMenu::outputRequested);
    QSignalSpy hide(&menu, &ApplicationsMenu::hideRequested);
    item(firefox, "20 %")->trigger();
    item(firefox, "Mute")->trigger();
    item(item(firefox, "Output")->menu(), "Headset, around the software tone")->trigger();
    item(item(firefox, "Output")->menu(), "Default, through the software tone")->trigger();
    item(firefox, "Hide from this list")->trigger();
    // No event loop turns between trigger() and these checks, so each signal must be emitted
    // during the click. value(0) yields an empty list if none came, which fails the comparison
    // without reading past the end.
    EXPECT_EQ(volume.value(0), (QList<QVariant>{"k1", 20}));
    EXPECT_EQ(mute.value(0), (QList<QVariant>{"k1", true}));
    EXPECT_FALSE(item(firefox, "Mute")->isChecked()) << "the server's answer moves the check";
    ASSERT_EQ(output.count(), 2);
    EXPECT_EQ(output[0], (QList<QVariant>{"k1", "headset"}));
    // The default is asked for with an empty sink name, not with the name in defaultSink.
    EXPECT_EQ(output[1], (QList<QVariant>{"k1", ""}));
    EXPECT_EQ(hide.value(0), (QList<QVariant>{"k1", true}));

    // The group's last stream went.
    QPointer<QMenu> gone = firefox;
    view.groups.clear();
    menu.setView(view);
    // The menu must be deleted within setView() itself: a deleteLater() would still be pending
    // here, as no event loop has run.
    EXPECT_TRUE(gone.isNull());
    EXPECT_EQ(texts(&root).first(), "No application is playing sound");
}

}  // namespace
