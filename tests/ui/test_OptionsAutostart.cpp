// The options page's "start when I log in" check box shows and changes the desktop's login
// entry, and leaves it alone when the box was not touched.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "FakeOptionsHost.h"
#include "ScriptedPrompts.h"
#include "ui/Autostart.h"
#include "ui/unOptions.h"

namespace {

// Points XDG_CONFIG_HOME at a temporary folder for each test, so the real login entry is never
// touched. The old value is saved while the members are built, before SetUp replaces it.
class OptionsAutostartTest : public ::testing::Test {
protected:
    void SetUp() override { qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit()); }
    void TearDown() override {
        // A null value means the variable was not set at all, unlike one set to empty, so it is
        // removed again.
        if (saved.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", saved);
    }

    // One opening of the dialog that sets the box (when asked) and confirms.
    bool OpenAndConfirm(std::optional<bool> tick) {
        TfmOptions dialog(host, prompts);
        dialog.Fill();
        // Read before the tick is applied, so the return value tells whether the dialog found an
        // entry.
        const bool shown = dialog.cbAutostart->isChecked();
        if (tick) dialog.cbAutostart->setChecked(*tick);
        dialog.Transfer();
        return shown;
    }

    QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    QTemporaryDir dir;
    FakeOptionsHost host{dir.filePath("Quillotrope/Quillotrope.conf")};
    ScriptedPrompts prompts;
};

TEST_F(OptionsAutostartTest, TickingWritesTheEntryAndClearingRemovesIt) {
    const Autostart autostart;
    // Fatal, so nothing is written if the entry path lies outside the temporary folder.
    ASSERT_EQ(autostart.EntryPath(), dir.filePath("autostart/quillotrope.desktop"));
    EXPECT_FALSE(OpenAndConfirm(true));
    EXPECT_TRUE(autostart.IsEnabled());
    EXPECT_TRUE(OpenAndConfirm(false));
    EXPECT_FALSE(QFile::exists(autostart.EntryPath()));
    // An untouched box must not create an entry either.
    EXPECT_FALSE(OpenAndConfirm(std::nullopt));
    EXPECT_FALSE(QFile::exists(autostart.EntryPath()));
    EXPECT_TRUE(prompts.warnings.isEmpty());
}

TEST_F(OptionsAutostartTest, AnEntryTheUserEditedIsKeptWhenTheBoxIsUntouched) {
    const Autostart autostart;
    QDir().mkpath(dir.filePath("autostart"));
    // Its Exec line differs from a plain start, so rewriting the entry would show.
    const QByteArray edited = "[Desktop Entry]\nType=Application\nExec=quillotrope --mine\n";
    {
        QFile f(autostart.EntryPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(edited);
    }
    EXPECT_TRUE(OpenAndConfirm(std::nullopt));
    TfmOptions(host, prompts).Transfer();  // never filled: the box says nothing
    QFile f(autostart.EntryPath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), edited);
}

TEST_F(OptionsAutostartTest, AnEntryThatCannotBeWrittenIsReported) {
    const Autostart autostart;
    // A folder that is not empty now stands at the entry's own path, so no file can be written
    // there.
    ASSERT_TRUE(QDir().mkpath(autostart.EntryPath() + "/in-the-way"));
    OpenAndConfirm(true);
    ASSERT_EQ(prompts.warnings.size(), 1);
    EXPECT_TRUE(prompts.warnings[0].contains(autostart.EntryPath()));
}

}  // namespace
