// The launcher against real programs, files and association folders. PATH and the XDG
// folders point into a temporary folder so that what is installed on the machine does not
// change the answers.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <ostream>

#include "ui/desktop/DesktopAssociations.h"
#include "ui/desktop/Launcher.h"
#include "ui/dialogs/DialogPrompts.h"

// Readable values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

// Gives each test its own folder tree and environment, and the helpers that fill it with shell
// scripts and desktop entries. Started programs inherit that environment and run beside the test,
// so their traces are files that the tests wait for.
class LauncherTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // qgetenv gives a null array for an unset variable and an empty one for a variable set to
        // nothing; TearDown needs that difference. Only the name's pointer is stored, which is
        // enough for string literals.
        for (const char* v : {"PATH", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME",
                              "XDG_DATA_DIRS", "XDG_CURRENT_DESKTOP"})
            saved.append({v, qgetenv(v)});
        QDir(dir.path()).mkpath(QStringLiteral("bin"));
        QDir(dir.path()).mkpath(QStringLiteral("config"));
        QDir(dir.path()).mkpath(QStringLiteral("data/applications"));
        // The MIME database itself stays the system's; only the applications are ours.
        QFile::link(QStringLiteral("/usr/share/mime"), path("data/mime"));
        // Programs are now found in the temporary bin only. The scripts therefore use shell
        // built-ins or full paths such as /bin/mv.
        qputenv("PATH", path("bin").toUtf8());
        qputenv("XDG_CONFIG_HOME", path("config").toUtf8());
        qputenv("XDG_CONFIG_DIRS", path("config").toUtf8());
        qputenv("XDG_DATA_HOME", path("data").toUtf8());
        qputenv("XDG_DATA_DIRS", path("data").toUtf8());
        qunsetenv("XDG_CURRENT_DESKTOP");
    }
    void TearDown() override {
        for (const auto& [name, value] : saved) {
            // Putting back a null value with qputenv would leave the variable set but empty, which
            // is not the same as unset.
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
    }

    QString path(const QString& relative) const { return dir.filePath(relative); }
    // Without extra permissions the file is readable and writable but not executable, which the
    // access-denied case relies on.
    void Write(const QString& relative, const QByteArray& content, QFile::Permissions extra = {}) {
        QFile f(path(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        // Closed before the permissions change and before anyone runs it: the content must be
        // flushed, and Linux refuses to execute a file still open for writing.
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | extra);
    }
    // A program that writes its arguments, one a line, to <name>.args.
    void writeRecorder(const QString& relative) {
        // The arguments go to a temporary name first and are then renamed, so a test polling for
        // the .args file never reads half of it. $0 is the script's path, which puts the file
        // beside the script.
        Write(relative,
              "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args.tmp\" && /bin/mv \"$0.args.tmp\" "
              "\"$0.args\"\n",
              QFile::ExeOwner);
    }
    // An empty list means either that the program has not finished writing or that it got no
    // arguments. To tell the two apart, test whether the file exists.
    QStringList recordedArgs(const QString& relative) const {
        QFile f(path(relative) + QStringLiteral(".args"));
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    // The desktop's opener: records each address it is given, then exits with exitCode.
    void writeOpener(int exitCode) {
        // Appends, where the recorder replaces, so that several launches can be counted.
        Write("bin/xdg-open",
              "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$0.calls\"\nexit " +
                  QByteArray::number(exitCode) + "\n",
              QFile::ExeOwner);
    }
    QStringList openerCalls() const {
        QFile f(path("bin/xdg-open.calls"));
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    // Writes only the desktop entry; no program of that name is put into bin.
    void writeHandler(const QByteArray& name, const QByteArray& mimeTypes) {
        Write("data/applications/" + name + ".desktop",
              "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + name +
                  " %u\nMimeType=" + mimeTypes + "\n");
    }
    // Collects only what is reported before launchApplication returns. The callback refers to the
    // local list, so a launch that may fail later needs a list that outlives it, as in the failing
    // opener test.
    QList<Launcher::Message> launch(const QString& path) {
        QList<Launcher::Message> shown;
        Launcher([&](const Launcher::Message& m) { shown << m; }).launchApplication(path);
        return shown;
    }

    QTemporaryDir dir;
    QList<QPair<const char*, QByteArray>> saved;
};

TEST_F(LauncherTest, FailuresAreReportedWithTheShellTexts) {
    // The explicit size is needed because the data begins with a zero byte, where a plain string
    // would end. Neither the suffix nor the content points to a type with an application.
    Write("notes.qzzq", QByteArray("\x00\x01\x02\xff\xfe", 5));
    Write("plain-data", "x", {});
    // Each command fails at a different stage: name lookup, folder, permission to execute,
    // association. bin is still empty here, so even the default mixer name finds nothing.
    struct {
        QString path, failure;
    } cases[] = {
        {"SNDVOL32.EXE", "The specified file was not found"},  // no desktop mixer installed
        {"no-such-mixer --tab=1", "The specified file was not found"},
        {"", "The specified file was not found"},
        {path("missing/folder/prog"), "The specified path was not found"},
        {path("plain-data") + " --flag",
         "The operating system denied access to the specified file"},
        {path("notes.qzzq"),
         "There is no application associated with the given filename extension"},
    };
    for (const auto& c : cases) {
        const auto shown = launch(c.path);
        ASSERT_EQ(shown.size(), 1) << c.path.toStdString();
        // The message repeats the command as it was given, arguments included, even when it is
        // empty.
        EXPECT_EQ(shown[0].text, "Can't execute " + c.path + "\n\r" + c.failure);
        EXPECT_EQ(shown[0].caption, QStringLiteral("Information"));
        EXPECT_FALSE(shown[0].withCancel);
    }
    EXPECT_TRUE(Launcher::failureText(4).isEmpty());
    EXPECT_EQ(Launcher::failureText(32), "The specified dynamic-link library was not found");
}

TEST_F(LauncherTest, ShellCharactersReachTheProgramAsPlainArguments) {
    writeRecorder("bin/rec");
    const QString pwned = path("pwned");
    // Only spaces and double quotes have a meaning in this line: "c d" arrives as one argument
    // without its quotes, while $(touch and the path after it are split at the space like ordinary
    // words.
    const QString command = path("bin/rec") + " a;b \"c d\" $(touch " + pwned + ") `touch " +
                            pwned + "` | touch " + pwned + " && touch " + pwned;
    EXPECT_TRUE(launch(command).isEmpty());
    // The program runs on its own after launch returns, so its output has to be awaited.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !recordedArgs("bin/rec").isEmpty(); }, 5000));
    EXPECT_EQ(recordedArgs("bin/rec"),
              (QStringList{"a;b", "c d", "$(touch", pwned + ")", "`touch", pwned + "`", "|",
                           "touch", pwned, "&&", "touch", pwned}));
    EXPECT_FALSE(QFile::exists(pwned));

    // A made-up program name with the same tail is simply not found; nothing else runs.
    const auto shown = launch(path("x") + "; touch " + pwned);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].text.endsWith("The specified file was not found"));
    QTest::qWait(200);
    EXPECT_FALSE(QFile::exists(pwned));
}

TEST_F(LauncherTest, DefaultsResolveToTheDesktopsOwnPrograms) {
    writeRecorder("bin/pavucontrol");
    EXPECT_TRUE(launch(QStringLiteral("SNDVOL32.EXE")).isEmpty());
    // The mixer is started without arguments, so the wait is for the file itself; recordedArgs
    // would stay empty.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(path("bin/pavucontrol.args")); }, 5000));
    QFile::remove(path("bin/pavucontrol.args"));

    QList<Launcher::Message> shown;
    Launcher([&](const Launcher::Message& m) { shown << m; }).openControlPanel();
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return recordedArgs("bin/pavucontrol") == QStringList{"--tab=3"}; }, 5000));

    // The running desktop's own settings program comes first.
    writeRecorder("bin/gnome-control-center");
    // The variable is a colon-separated list, and the match here is its second entry.
    qputenv("XDG_CURRENT_DESKTOP", "ubuntu:GNOME");
    EXPECT_EQ(Launcher::soundSettings(), (QStringList{path("bin/gnome-control-center"), "sound"}));
    qunsetenv("XDG_CURRENT_DESKTOP");
    // gnome-control-center is still in bin, but outside its desktop it no longer comes before
    // pavucontrol.
    EXPECT_EQ(Launcher::soundSettings().first(), path("bin/pavucontrol"));
}

TEST_F(LauncherTest, ControlPanelWithoutSettingsProgramSaysSo) {
    QList<Launcher::Message> shown;
    Launcher([&](const Launcher::Message& m) { shown << m; }).openControlPanel();
    // Nothing in bin can serve as a settings program. This message differs from a failed launch:
    // it has its own caption, offers Cancel and names no command.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].text, QStringLiteral("Can not execute Control Panel Applet"));
    EXPECT_EQ(shown[0].caption, QStringLiteral("Quillotrope"));
    EXPECT_TRUE(shown[0].withCancel);
}

TEST_F(LauncherTest, DocumentsAndAddressesGoToTheDesktopOpener) {
    writeOpener(0);
    // The entries are needed although the opener is a script: a type or scheme without an
    // application is reported before any opener starts.
    writeHandler("viewer", "text/plain;");
    writeHandler("browser", "x-scheme-handler/https;");
    Write("My Notes.txt", "hello\n");
    Write("source.c", "int main(void) { return 0; }\n");
    EXPECT_TRUE(launch(path("My Notes.txt")).isEmpty());
    EXPECT_TRUE(launch(path("source.c")).isEmpty()) << "C source is a kind of plain text";
    EXPECT_TRUE(launch("https://example.org/quill").isEmpty());
    // The opener gets encoded addresses, so the space in My Notes.txt arrives as %20 in a file
    // URL.
    QStringList expected{QUrl::fromLocalFile(path("My Notes.txt")).toEncoded(),
                         QUrl::fromLocalFile(path("source.c")).toEncoded(),
                         "https://example.org/quill"};
    EXPECT_TRUE(QTest::qWaitFor([&] { return openerCalls().size() == 3; }, 5000));
    QStringList calls = openerCalls();
    calls.sort();  // the three openers run side by side
    expected.sort();
    EXPECT_EQ(calls, expected);

    // Without xdg-open the desktop's gio opens them.
    QFile::remove(path("bin/xdg-open"));
    Write("bin/gio", "#!/bin/sh\n", QFile::ExeOwner);
    // Only the choice of opener is checked; gio is not run.
    EXPECT_EQ(Launcher::desktopOpener(), (QStringList{path("bin/gio"), "open"}));
}

TEST_F(LauncherTest, AFailingOpenerOrAMissingHandlerIsReported) {
    writeHandler("viewer", "text/plain;");
    writeHandler("browser", "x-scheme-handler/https;");
    Write("notes.txt", "hello\n");
    // The opener's exit code selects the text, the same for a file and for a web address.
    const struct {
        int exitCode;
        const char* failure;
    } cases[] = {
        {4, "The filename association is incomplete or invalid"},
        {2, "The specified file was not found"},
        {3, "There is no application associated with the given filename extension"},
    };
    for (const auto& c : cases) {
        writeOpener(c.exitCode);
        for (const QString& target : {path("notes.txt"), QStringLiteral("https://example.org/")}) {
            // Declared outside the launcher because the report comes after launchApplication has
            // returned.
            QList<Launcher::Message> shown;
            const Launcher launcher([&](const Launcher::Message& m) { shown << m; });
            launcher.launchApplication(target);
            // The exit code can only be delivered by the event loop, which does not turn until the
            // wait below.
            EXPECT_TRUE(shown.isEmpty()) << "reported once the opener has ended";
            ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.isEmpty(); }, 5000)) << c.exitCode;
            EXPECT_EQ(shown[0].text, "Can't execute " + target + "\n\r" + c.failure);
        }
    }

    // No program for the scheme: reported at once, the opener never runs.
    QFile::remove(path("bin/xdg-open.calls"));
    // Only https has a handler entry, so this scheme is refused without starting a process.
    const auto shown = launch("mailto:someone@example.org");
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].text.endsWith(
        "There is no application associated with the given filename extension"));

    // The about box's addresses take the same way.
    int failures = 0;
    // The callback runs before openUrl returns here, so no wait is needed.
    DialogPrompts().openUrl(QUrl("mailto:someone@example.org"), [&] { ++failures; });
    EXPECT_EQ(failures, 1);
    writeOpener(1);
    // This temporary object is gone by the time the opener ends; the failure must be reported all
    // the same.
    DialogPrompts().openUrl(QUrl("https://example.org/"), [&] { ++failures; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return failures == 2; }, 5000));
    writeOpener(0);
    DialogPrompts().openUrl(QUrl("https://example.org/ok"), [&] { ++failures; });
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return openerCalls().contains("https://example.org/ok"); }, 5000));
    // The address is recorded before the script exits, so a wrong failure report could still
    // follow; this leaves time for it.
    QTest::qWait(100);
    EXPECT_EQ(failures, 2);
    EXPECT_FALSE(openerCalls().contains("mailto:someone@example.org"));
}

// Works without the fixture, so it sets up and restores the folders by itself. The answers are
// combined from three sources: the cache, the user's mimeapps.list and the desktop entries that
// really exist.
TEST(DesktopAssociations, FollowsDefaultsAddedRemovedAndCachedEntries) {
    QTemporaryDir dir;
    const QByteArray home = qgetenv("XDG_CONFIG_HOME"), data = qgetenv("XDG_DATA_DIRS"),
                     dataHome = qgetenv("XDG_DATA_HOME"), config = qgetenv("XDG_CONFIG_DIRS");
    QDir(dir.path()).mkpath("config");
    QDir(dir.path()).mkpath("data/applications");
    QFile::link("/usr/share/mime", dir.filePath("data/mime"));
    qputenv("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());
    qputenv("XDG_CONFIG_DIRS", dir.filePath("config").toUtf8());
    qputenv("XDG_DATA_HOME", dir.filePath("data").toUtf8());
    qputenv("XDG_DATA_DIRS", dir.filePath("data").toUtf8());
    // The file is closed when the lambda returns, so each text is complete before the first query.
    const auto write = [&](const QString& relative, const QByteArray& text) {
        QFile f(dir.filePath(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    write("data/applications/img.desktop", "[Desktop Entry]\nType=Application\nName=Img\n");
    write("data/applications/pdf.desktop", "[Desktop Entry]\nType=Application\nName=Pdf\n");
    // gone.desktop is listed here but never written, so audio/ogg has a cached entry without a
    // program behind it.
    write("data/applications/mimeinfo.cache",
          "[MIME Cache]\nimage/png=img.desktop;\napplication/pdf=pdf.desktop;\n"
          "audio/ogg=gone.desktop;\nx-scheme-handler/https=img.desktop;\n");
    // The removal overrules the cache for application/pdf only; the same pdf.desktop still counts
    // as the default for text/html.
    write("config/mimeapps.list",
          "[Default Applications]\ntext/html=pdf.desktop\n"
          "[Removed Associations]\napplication/pdf=pdf.desktop;\n");

    EXPECT_TRUE(DesktopAssociations::hasApplicationFor("image/png"));         // from the cache
    EXPECT_TRUE(DesktopAssociations::hasApplicationFor("text/html"));         // a default
    EXPECT_FALSE(DesktopAssociations::hasApplicationFor("application/pdf"));  // removed
    EXPECT_FALSE(DesktopAssociations::hasApplicationFor("audio/ogg"));        // its program is gone
    // No source names an application for this type, nor for the made-up one below; both are plain
    // refusals.
    EXPECT_FALSE(DesktopAssociations::hasApplicationFor("application/octet-stream"));
    EXPECT_FALSE(DesktopAssociations::hasApplicationFor("no/such-type"));
    // Schemes are matched regardless of case, against the cache's x-scheme-handler/https line.
    EXPECT_TRUE(DesktopAssociations::hasHandlerForScheme("HTTPS"));
    EXPECT_FALSE(DesktopAssociations::hasHandlerForScheme("mailto"));

    qputenv("XDG_CONFIG_HOME", home);
    qputenv("XDG_DATA_DIRS", data);
    qputenv("XDG_DATA_HOME", dataHome);
    qputenv("XDG_CONFIG_DIRS", config);
}

}  // namespace
