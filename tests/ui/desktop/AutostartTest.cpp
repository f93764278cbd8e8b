// The XDG autostart entry: written where the desktop looks for it, accepted by the desktop's
// own validator, removed again, and failures reported rather than taken for success.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <optional>

#include "ui/desktop/Autostart.h"

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// desktop-file-validate's verdict; empty when it accepts the file.
std::optional<QString> validatorComplaints(const QString& path) {
    if (QStandardPaths::findExecutable("desktop-file-validate").isEmpty()) return std::nullopt;
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start("desktop-file-validate", {path});
    p.waitForFinished(10000);
    const QString out = QString::fromLocal8Bit(p.readAll());
    return p.exitCode() == 0 && !out.contains("error") ? QString() : out;
}

TEST(Autostart, EnableWritesAValidEntryAndDisableRemovesIt) {
    QTemporaryDir config;
    const QString program = config.filePath("my apps/bin/quillotrope");
    const Autostart autostart(config.path(), program);
    EXPECT_EQ(autostart.entryPath(), config.filePath("autostart/quillotrope.desktop"));
    EXPECT_FALSE(autostart.isEnabled());

    QString error;
    ASSERT_TRUE(autostart.setEnabled(true, &error)) << error.toStdString();
    EXPECT_TRUE(autostart.isEnabled());
    const QByteArray text = readAll(autostart.entryPath());
    EXPECT_TRUE(text.startsWith("[Desktop Entry]\n"));
    EXPECT_TRUE(text.contains("\nType=Application\n"));
    EXPECT_TRUE(text.contains("\nExec=\"" + program.toUtf8() + "\"\n")) << text.toStdString();
    if (const auto complaints = validatorComplaints(autostart.entryPath())) {
        EXPECT_EQ(*complaints, QString()) << text.toStdString();
    }

    // Writing again replaces the entry; it never appends.
    ASSERT_TRUE(autostart.setEnabled(true));
    EXPECT_EQ(readAll(autostart.entryPath()), text);

    ASSERT_TRUE(autostart.setEnabled(false, &error)) << error.toStdString();
    EXPECT_FALSE(QFile::exists(autostart.entryPath()));
    EXPECT_FALSE(autostart.isEnabled());
    EXPECT_TRUE(autostart.setEnabled(false));  // nothing to remove is not a failure
}

TEST(Autostart, EntryTheDesktopWouldSkipIsNotEnabled) {
    QTemporaryDir config;
    const Autostart autostart(config.path(), "/usr/bin/quillotrope");
    struct Case {
        const char* text;
        bool enabled;
    };
    for (const Case& c : {
             Case{"[Desktop Entry]\nType=Application\nExec=quillotrope\n", true},
             Case{"[Desktop Entry]\nExec=quillotrope\nHidden=true\n", false},
             Case{"[Desktop Entry]\nExec=quillotrope\nX-GNOME-Autostart-enabled=false\n", false},
             // Keys of other groups do not count.
             Case{"[Desktop Entry]\nExec=quillotrope\n[Desktop Action x]\nHidden=true\n", true},
         }) {
        writeFile(autostart.entryPath(), c.text);
        EXPECT_EQ(autostart.isEnabled(), c.enabled) << c.text;
    }
    // Switching on over a hidden entry makes it run again.
    ASSERT_TRUE(autostart.setEnabled(true));
    EXPECT_TRUE(autostart.isEnabled());
    EXPECT_FALSE(readAll(autostart.entryPath()).contains("Hidden"));
}

TEST(Autostart, ExecQuotingOfProgramPaths) {
    struct Case {
        const char* path;
        const char* exec;  // as written in the file
    };
    for (const Case& c : {
             Case{"/usr/bin/quillotrope", "/usr/bin/quillotrope"},
             Case{"/opt/my apps/quillotrope", "\"/opt/my apps/quillotrope\""},
             Case{"/opt/100%/quillotrope", "/opt/100%%/quillotrope"},
             // Inside quotes " ` $ \ take a backslash, and the file doubles every backslash.
             Case{"/a b/$x\"y\\z`", "\"/a b/\\\\$x\\\\\"y\\\\\\\\z\\\\`\""},
         }) {
        EXPECT_EQ(Autostart::execArgument(c.path), QString(c.exec)) << c.path;
    }
    // A line break cannot start a key of its own.
    const QByteArray text = Autostart::entryText("/opt/a\nHidden=true/quillotrope");
    EXPECT_EQ(text.count('\n'), Autostart::entryText("/usr/bin/quillotrope").count('\n'));
}

TEST(Autostart, FollowsXdgConfigHomeAndFallsBackToHome) {
    QTemporaryDir dir;
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", dir.filePath("home").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", dir.filePath("cfg").toLocal8Bit());
    EXPECT_EQ(Autostart().entryPath(), dir.filePath("cfg/autostart/quillotrope.desktop"));
    qputenv("XDG_CONFIG_HOME", "relative/cfg");  // not absolute: ignored
    EXPECT_EQ(Autostart().entryPath(), dir.filePath("home/.config/autostart/quillotrope.desktop"));
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(Autostart().entryPath(), dir.filePath("home/.config/autostart/quillotrope.desktop"));
    qputenv("HOME", savedHome);
    if (savedConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", savedConfig);
}

TEST(Autostart, FailuresAreReported) {
    QTemporaryDir config;
    const Autostart autostart(config.path(), "/usr/bin/quillotrope");
    // A folder where the entry belongs can be neither replaced nor removed.
    ASSERT_TRUE(QDir().mkpath(autostart.entryPath() + "/inside"));
    QString error;
    EXPECT_FALSE(autostart.setEnabled(true, &error));
    EXPECT_TRUE(error.contains(autostart.entryPath())) << error.toStdString();
    error.clear();
    EXPECT_FALSE(autostart.setEnabled(false, &error));
    EXPECT_FALSE(error.isEmpty());

    // The autostart folder cannot be made: a file stands in its place.
    QTemporaryDir other;
    writeFile(other.filePath("autostart"), "not a folder");
    EXPECT_FALSE(Autostart(other.path(), "/usr/bin/quillotrope").setEnabled(true, &error));
}

}  // namespace
