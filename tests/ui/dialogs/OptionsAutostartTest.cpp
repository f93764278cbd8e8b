// The options page's "start when I log in" check box shows and changes the desktop's login
// entry, and leaves it alone when the box was not touched.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "FakeOptionsHost.h"
#include "ScriptedPrompts.h"
#include "ui/desktop/Autostart.h"
#include "ui/dialogs/OptionsDialog.h"

namespace {

// Sends the login entry into a temporary folder by changing XDG_CONFIG_HOME for the whole process,
// and puts the old value back after each test.
class OptionsAutostartTest : public ::testing::Test {
protected:
    void SetUp() override { qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit()); }
    void TearDown() override {
        if (saved.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", saved);
    }

    // One opening of the dialog that sets the box (when asked) and confirms.
    bool openAndConfirm(std::optional<bool> tick) {
        // A new dialog for each call, so the state returned was read from the entry on disk and is
        // not left over from an earlier opening.
        OptionsDialog dialog(host, prompts);
        dialog.fill();
        const bool shown = dialog.autostartCheck->isChecked();
        if (tick) dialog.autostartCheck->setChecked(*tick);
        dialog.transfer();
        return shown;
    }

    // Read while the fixture is constructed, before SetUp() overwrites the variable. A null array
    // means it was not set, which TearDown() tells apart from set but empty.
    QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    QTemporaryDir dir;
    // Must stay below dir, whose path its initialiser uses.
    FakeOptionsHost host{dir.filePath("Quillotrope/Quillotrope.conf")};
    ScriptedPrompts prompts;
};

TEST_F(OptionsAutostartTest, TickingWritesTheEntryAndClearingRemovesIt) {
    const Autostart autostart;
    ASSERT_EQ(autostart.entryPath(), dir.filePath("autostart/quillotrope.desktop"));
    EXPECT_FALSE(openAndConfirm(true));
    EXPECT_TRUE(autostart.isEnabled());
    EXPECT_TRUE(openAndConfirm(false));
    EXPECT_FALSE(QFile::exists(autostart.entryPath()));
    // Untouched and unticked: confirming must not create an entry.
    EXPECT_FALSE(openAndConfirm(std::nullopt));
    EXPECT_FALSE(QFile::exists(autostart.entryPath()));
    EXPECT_TRUE(prompts.warnings.isEmpty());
}

TEST_F(OptionsAutostartTest, AnEntryTheUserEditedIsKeptWhenTheBoxIsUntouched) {
    const Autostart autostart;
    // Opening a file for writing does not create its folder, so that is made first.
    QDir().mkpath(dir.filePath("autostart"));
    const QByteArray edited = "[Desktop Entry]\nType=Application\nExec=quillotrope --mine\n";
    {
        QFile f(autostart.entryPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(edited);
    }
    EXPECT_TRUE(openAndConfirm(std::nullopt));
    OptionsDialog(host, prompts).transfer();  // never filled: the box says nothing
    QFile f(autostart.entryPath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), edited);
}

TEST_F(OptionsAutostartTest, AnEntryThatCannotBeWrittenIsReported) {
    const Autostart autostart;
    // Puts a folder where the entry file belongs, with another folder inside it, so the path can
    // neither be opened as a file nor removed as an empty folder.
    ASSERT_TRUE(QDir().mkpath(autostart.entryPath() + "/in-the-way"));
    openAndConfirm(true);
    ASSERT_EQ(prompts.warnings.size(), 1);
    EXPECT_TRUE(prompts.warnings[0].contains(autostart.entryPath()));
}

}  // namespace
