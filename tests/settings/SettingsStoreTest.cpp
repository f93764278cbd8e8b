/*
 * Pins down how SettingsStore reads and writes its text file: typed values, lines and comments it
 * must keep, files it must move aside, and several processes writing at once. A test starts with
 * an empty temporary folder, and the file appears through putFile() or through the store's first
 * write. Results are checked through the store, through a second store that knows only the file,
 * or as raw bytes where layout matters. The damage notice is shared by the stores on one path
 * within the process, and taking it clears it, so the order of the takes matters.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <vector>

#include "TestFiles.h"
#include "settings/SettingsStore.h"

namespace {

// The store is built before any file exists, and tests then change the file behind its back with
// putFile(). They pass only if the store looks at the file again on its next read or write.
class SettingsStoreTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("conf/Quillotrope.conf"));
    // Declaration order matters here: path needs dir, and store needs path.
    SettingsStore store{path};

    // The assertion leaves only this function; the test that called it is marked as failed but
    // runs on.
    void putFile(const QByteArray& bytes) { ASSERT_TRUE(putBytes(path, bytes)); }
    // Finds the copies of unusable files, which carry a time after "damaged-" and, if that name is
    // taken, a number as well.
    QStringList asideFiles() const {
        return QDir(dir.filePath(QStringLiteral("conf")))
            .entryList({QStringLiteral("Quillotrope.conf.damaged-*")}, QDir::Files);
    }
};

TEST_F(SettingsStoreTest, ValuesKeepTheirType) {
    // Text that looks like a number on purpose: the integer read below must refuse it instead of
    // converting it.
    EXPECT_TRUE(store.writeString(QStringLiteral("Colors"), QStringLiteral("Name"), "10"));
    EXPECT_TRUE(store.writeInteger(QStringLiteral("Colors"), QStringLiteral("Count"), -7));
    EXPECT_TRUE(store.writeBool(QString(), QStringLiteral("Flag"), true));

    EXPECT_EQ(store.readString(QStringLiteral("Colors"), QStringLiteral("Name")), "10");
    EXPECT_EQ(store.readInteger(QStringLiteral("Colors"), QStringLiteral("Name")), std::nullopt);
    EXPECT_EQ(store.readInteger(QStringLiteral("Colors"), QStringLiteral("Count")), -7);
    EXPECT_EQ(store.readString(QStringLiteral("Colors"), QStringLiteral("Count")), std::nullopt);
    // A bool is stored as an integer, so true can also be read as 1.
    EXPECT_EQ(store.readInteger(QString(), QStringLiteral("Flag")), 1);
    EXPECT_EQ(store.readBool(QString(), QStringLiteral("Flag")), true);
    // Same name in another key is another value.
    EXPECT_EQ(store.readInteger(QString(), QStringLiteral("Count")), std::nullopt);

    // Missing: the empty text, but no integer.
    EXPECT_EQ(store.readString(QStringLiteral("Nowhere"), QStringLiteral("Name")), QString());
    EXPECT_EQ(store.readInteger(QStringLiteral("Nowhere"), QStringLiteral("Count")), std::nullopt);
    EXPECT_EQ(store.readBool(QString(), QStringLiteral("Missing")), std::nullopt);

    // Rewriting with the other type replaces the value.
    EXPECT_TRUE(store.writeInteger(QStringLiteral("Colors"), QStringLiteral("Name"), 3));
    // Only the new type may answer; the old text must not linger beside the integer under the same
    // name.
    EXPECT_EQ(store.readString(QStringLiteral("Colors"), QStringLiteral("Name")), std::nullopt);
    EXPECT_EQ(store.readInteger(QStringLiteral("Colors"), QStringLiteral("Name")), 3);
}

TEST_F(SettingsStoreTest, TextAndIntegersSurviveTheFile) {
    // Each text holds something that a line-based UTF-8 file cannot take as it is, or that could
    // be mistaken for syntax. The lone surrogate has no UTF-8 form, so it survives only if it is
    // escaped. The last text is a backslash followed by u0041 and must come back that way, not as
    // "A".
    const QString texts[] = {
        QString(),
        QStringLiteral("  leading and trailing  "),
        QStringLiteral("quote \" backslash \\ equals = hash # [Colors]"),
        QStringLiteral("line\nbreak\r\ttab"),
        QString::fromUtf8("Grüße – 音量 \xF0\x9F\x94\x8A"),
        QString(QChar(0x01)) + QChar(0x7f) + QChar(0xD800) +
            QStringLiteral("x"),  // control, lone surrogate
        QStringLiteral("\\u0041 is not an escape here"),
    };
    for (int i = 0; i < int(std::size(texts)); ++i)
        ASSERT_TRUE(store.writeString(QString(), QStringLiteral("T%1").arg(i), texts[i]));
    // The smallest value is written as a subtraction because 2147483648 does not fit an int, so
    // negating that literal would give a wider type.
    const qint32 integers[] = {0, -1, 2147483647, -2147483647 - 1, 12632256};
    for (int i = 0; i < int(std::size(integers)); ++i)
        ASSERT_TRUE(store.writeInteger(QStringLiteral("Preset1"), QStringLiteral("I%1").arg(i),
                                       integers[i]));

    SettingsStore other(path);  // a fresh reader sees only the file
    for (int i = 0; i < int(std::size(texts)); ++i)
        EXPECT_EQ(other.readString(QString(), QStringLiteral("T%1").arg(i)), texts[i]) << i;
    for (int i = 0; i < int(std::size(integers)); ++i)
        EXPECT_EQ(other.readInteger(QStringLiteral("Preset1"), QStringLiteral("I%1").arg(i)),
                  integers[i]);
    EXPECT_TRUE(other.takeDamageNotice().isEmpty());
    const QByteArray bytes = fileBytes(path);
    // Fixes the exact layout: the header on its own line with its first value directly below.
    EXPECT_TRUE(bytes.contains("\n[Preset1]\nI0=int:0\n")) << bytes.constData();
}

TEST_F(SettingsStoreTest, ReadsAHandEditedFile) {
    // Covers what an editor may leave behind: CRLF line ends, blanks around names, types and
    // headers, and a name given twice, where the later line wins ("Sea" over "Ocean"). A value of
    // -0 reads as 0.
    putFile(
        "; edited by hand\r\n"
        "  FIdleTime =  int: 12  \r\n"
        "FSchemeName=text:\"Ocean\"\n"
        "FSchemeName=text:\"Sea\"\n"
        "\n"
        "[ Colors ]\n"
        "# comment\n"
        "FBkgColor=int:-0\n"
        "[Unknown]\n"
        "Keep=text:\"me\"\n");
    EXPECT_EQ(store.readInteger(QString(), QStringLiteral("FIdleTime")), 12);
    EXPECT_EQ(store.readString(QString(), QStringLiteral("FSchemeName")), "Sea");
    EXPECT_EQ(store.readInteger(QStringLiteral("Colors"), QStringLiteral("FBkgColor")), 0);

    // A write keeps what the program does not know about.
    ASSERT_TRUE(store.writeInteger(QStringLiteral("Colors"), QStringLiteral("FLowColor"), 5));
    EXPECT_EQ(store.readString(QStringLiteral("Unknown"), QStringLiteral("Keep")), "me");
    EXPECT_EQ(store.readInteger(QString(), QStringLiteral("FIdleTime")), 12);
    EXPECT_TRUE(asideFiles().isEmpty());
}

// Building a store creates nothing; the first ensureKey() does. Asking for the same key twice must
// leave a single header, and a name with "]" is refused because it would close its own header
// early.
TEST_F(SettingsStoreTest, EnsureKeyCreatesTheFileAndEmptyKeys) {
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(store.ensureKey(SettingsStore::mainKey()));
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(store.ensureKey(SettingsStore::presetKey(3)));
    EXPECT_TRUE(store.ensureKey(SettingsStore::presetKey(3)));
    EXPECT_EQ(fileBytes(path).count("[Preset3]"), 1);
    EXPECT_FALSE(store.ensureKey(QStringLiteral("Bad]Key")));
}

TEST_F(SettingsStoreTest, FilePathFollowsXdgConfigHome) {
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", "/some/where");
    EXPECT_EQ(SettingsStore::defaultFilePath(), "/some/where/Quillotrope/Quillotrope.conf");
    // A relative value is ignored, and the path falls back to .config in the home folder.
    qputenv("XDG_CONFIG_HOME", "relative/ignored");
    EXPECT_EQ(SettingsStore::defaultFilePath(),
              QDir::homePath() + "/.config/Quillotrope/Quillotrope.conf");
    qputenv("XDG_CONFIG_HOME", saved);
}

// Files that are not text at all: defaults, the file kept aside byte for byte before anything
// new is written, one notice.
TEST_F(SettingsStoreTest, DamagedFileIsKeptAsideAndReadsAsDefaults) {
    QByteArray garbage;
    // 151 is odd, so the first 256 steps give every byte value once (7, 158, 53, ...). The garbage
    // therefore holds NUL bytes as well as sequences that are not UTF-8.
    for (int i = 0; i < 600; ++i) garbage += char((i * 151 + 7) % 256);
    QByteArray tooBig = "FIdleTime=int:9\n";
    // The first line is 16 bytes long, so kMaxFileSize - 15 hash signs follow and the total is one
    // byte over the limit. The padding is a valid comment line, which leaves the size as the only
    // reason to reject the file.
    tooBig += QByteArray(SettingsStore::kMaxFileSize + 1 - tooBig.size(), '#');
    // Three of the cases begin with a valid FIdleTime of 9. It must not be rescued: a file of this
    // kind is given up as a whole. The length 19 is spelled out because a plain C string would end
    // at the first NUL.
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"binary garbage", garbage},
        {"NUL bytes", QByteArray("FIdleTime=int:9\n\0\0\0", 19)},
        {"not UTF-8", "FIdleTime=int:9\nFSchemeName=text:\"\xff\xfe\"\n"},
        {"one byte over the size limit", tooBig},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Also removes the copy kept by the case before, so that exactly one is expected below.
        QDir(dir.filePath(QStringLiteral("conf"))).removeRecursively();
        putFile(c.bytes);

        // This read is what moves the file away; no write is needed for it.
        EXPECT_EQ(store.readInteger(QString(), QStringLiteral("FIdleTime")), std::nullopt);
        // Kept aside at once, so the store now starts fresh.
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_EQ(store.readString(QString(), QStringLiteral("FSchemeName")), QString());
        ASSERT_TRUE(store.writeInteger(QString(), QStringLiteral("FIdleTime"), 7));
        EXPECT_EQ(store.readInteger(QString(), QStringLiteral("FIdleTime")), 7);

        const QStringList aside = asideFiles();
        // Two further reads and a write have followed, and there is still one copy only.
        ASSERT_EQ(aside.size(), 1);
        const QString asidePath = dir.filePath(QStringLiteral("conf/") + aside.front());
        EXPECT_EQ(fileBytes(asidePath), c.bytes);
        const QString notice = store.takeDamageNotice();
        EXPECT_TRUE(notice.contains(asidePath)) << notice.toStdString();
        EXPECT_TRUE(notice.contains(QStringLiteral("default settings")));
        EXPECT_TRUE(store.takeDamageNotice().isEmpty());
    }
}

TEST_F(SettingsStoreTest, DamageMetByAWriteIsKeptAsideToo) {
    putFile("\x01\x02garbage");
    // Here no read comes first: the write itself finds the damage, moves the file aside and then
    // starts a new one.
    ASSERT_TRUE(store.writeInteger(QStringLiteral("Colors"), QStringLiteral("FBkgColor"), 1));
    ASSERT_EQ(asideFiles().size(), 1);
    EXPECT_EQ(fileBytes(dir.filePath("conf/" + asideFiles().front())), "\x01\x02garbage");
    // Another store on the same file in this process hands out the same single notice.
    SettingsStore other(path);
    // The notice belongs to the file and not to the store object, so once the other store has
    // taken it, this one has none left.
    EXPECT_FALSE(other.takeDamageNotice().isEmpty());
    EXPECT_TRUE(store.takeDamageNotice().isEmpty());

    // A second damage in the same second gets its own name; nothing is overwritten.
    putFile("\x03more garbage");
    EXPECT_EQ(store.readInteger(QStringLiteral("Colors"), QStringLiteral("FBkgColor")),
              std::nullopt);
    EXPECT_EQ(asideFiles().size(), 2);
}

TEST_F(SettingsStoreTest, DamagedFileThatCannotBeKeptAsideIsLeftAlone) {
    // The literal is split because "d" and "a" are hex digits and would otherwise be read as part
    // of the \x01 escape.
    putFile(
        "\x01"
        "damaged");
    // Take every name the file could be renamed to, around the current second.
    const QDateTime now = QDateTime::currentDateTime();
    // Takes 5 seconds * 100 names = 500 files: the plain name, then -2 up to -100. The range
    // begins a second early and ends three later, so the clock may move on before the store tries
    // to rename.
    for (int second = -1; second <= 3; ++second) {
        const QString base =
            path + ".damaged-" + now.addSecs(second).toString(QStringLiteral("yyyyMMdd-HHmmss"));
        for (int n = 1; n <= 100; ++n)
            ASSERT_TRUE(putBytes(n == 1 ? base : base + '-' + QString::number(n), "taken"));
    }
    // With no name free for a copy, the write must fail, because succeeding would destroy the only
    // copy of the user's bytes.
    EXPECT_FALSE(store.writeInteger(QString(), QStringLiteral("X"), 1));
    EXPECT_EQ(store.readInteger(QString(), QStringLiteral("X")), std::nullopt);
    EXPECT_EQ(fileBytes(path),
              "\x01"
              "damaged");
    const QString notice = store.takeDamageNotice();
    EXPECT_TRUE(notice.contains(path) && notice.contains(QStringLiteral("could not be kept")))
        << notice.toStdString();
}

// A line that cannot be read is one value that cannot be read: it takes its default, every other
// value is kept, and the file stays where it is with the line as the user wrote it.
TEST_F(SettingsStoreTest, OneBadLineCostsOneValue) {
    // Each line breaks in a different place. 4294967296 is 2^32 and would wrap to 0 in 32 bits, so
    // it has to be refused and not cut down.
    const struct {
        const char* what;
        QByteArray line;
    } cases[] = {
        {"no type", "FIdleTime=10"},
        {"integer overflow", "FIdleTime=int:4294967296"},
        {"plus sign", "FIdleTime=int:+9"},
        {"not a number", "FIdleTime=int:ten"},
        {"unknown type", "FIdleTime=float:1.5"},
        {"text cut off", "FIdleTime=text:\"Pres"},
        {"type cut off", "FIdleTime=in"},
        {"no value at all", "FIdleTime"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The bad line sits between good ones, so the values before it, after it and in the next
        // section all show whether reading went on.
        const QByteArray bytes =
            "FReverse=int:1\n" + c.line + "\nX=int:3\n[Preset1]\nName=text:\"Jazz\"\n";
        putFile(bytes);
        SettingsStore fresh(path);
        EXPECT_EQ(fresh.readInteger(QString(), QStringLiteral("FIdleTime")), std::nullopt);
        EXPECT_EQ(fresh.readBool(QString(), QStringLiteral("FReverse")), true);
        EXPECT_EQ(fresh.readInteger(QString(), QStringLiteral("X")), 3);
        EXPECT_EQ(fresh.readString(SettingsStore::presetKey(1), QStringLiteral("Name")), "Jazz");
        EXPECT_TRUE(fresh.takeDamageNotice().isEmpty());
        EXPECT_TRUE(asideFiles().isEmpty());

        // Another value written: the bad line stays as it was.
        ASSERT_TRUE(fresh.writeInteger(QString(), QStringLiteral("Y"), 4));
        // Y joins the end of the main section, after X and before [Preset1], not the end of the
        // file.
        EXPECT_TRUE(
            fileBytes(path).startsWith("FReverse=int:1\n" + c.line + "\nX=int:3\nY=int:4\n"))
            << fileBytes(path).constData();
    }
    // A header that cannot be read costs the values under it, not the next section's.
    putFile("X=int:3\n[Colors\nFBkgColor=int:1\nX=int:9\n[Preset1]\nName=text:\"Jazz\"\n");
    SettingsStore fresh(path);
    EXPECT_EQ(fresh.readInteger(QStringLiteral("Colors"), QStringLiteral("FBkgColor")),
              std::nullopt);
    // The X=int:9 under the broken header must not fall back to the section above, where it would
    // override 3 as the later line.
    EXPECT_EQ(fresh.readInteger(QString(), QStringLiteral("X")), 3);
    EXPECT_EQ(fresh.readString(SettingsStore::presetKey(1), QStringLiteral("Name")), "Jazz");
    EXPECT_TRUE(asideFiles().isEmpty());

    // The value itself written: its line is replaced where it stood.
    putFile("FIdleTime=10\nX=int:3\n");
    ASSERT_TRUE(store.writeInteger(QString(), QStringLiteral("FIdleTime"), 7));
    EXPECT_EQ(fileBytes(path), "FIdleTime=int:7\nX=int:3\n");
}

TEST_F(SettingsStoreTest, CommentsAndLayoutSurviveWrites) {
    // The FIdleTime line has text after its number, which makes it unreadable. It must still come
    // back character for character, odd spacing included.
    putFile(
        "# my settings\n"
        "; tuned by hand\n"
        "FIdleTime = int: 12   # not a comment: this line cannot be read\n"
        "X=int:1\n"
        "\n"
        "# colours below\n"
        "[Colors]\n"
        "# the background\n"
        "FBkgColor=int:5\n"
        "\n"
        "[Preset1]\n"
        "; nothing yet\n"
        "\n");
    ASSERT_TRUE(store.writeInteger(QString(), QStringLiteral("X"), 2));
    // A new value goes below the last one of its section, ahead of the blank line, so "# colours
    // below" stays attached to [Colors].
    ASSERT_TRUE(store.writeInteger(QString(), QStringLiteral("Y"), 3));
    ASSERT_TRUE(store.writeInteger(QStringLiteral("Colors"), QStringLiteral("FLowColor"), 6));
    // [Preset1] has no value yet, so the name goes under its comment and before the blank line.
    ASSERT_TRUE(store.writeString(SettingsStore::presetKey(1), QStringLiteral("Name"), "Jazz"));
    // A section that does not exist yet is added at the end. The file already ends in a blank
    // line, so no second one is put in front of the header.
    ASSERT_TRUE(store.writeString(SettingsStore::presetKey(2), QStringLiteral("Name"), "Rock"));
    EXPECT_EQ(fileBytes(path),
              "# my settings\n"
              "; tuned by hand\n"
              "FIdleTime = int: 12   # not a comment: this line cannot be read\n"
              "X=int:2\n"
              "Y=int:3\n"
              "\n"
              "# colours below\n"
              "[Colors]\n"
              "# the background\n"
              "FBkgColor=int:5\n"
              "FLowColor=int:6\n"
              "\n"
              "[Preset1]\n"
              "; nothing yet\n"
              "Name=text:\"Jazz\"\n"
              "\n"
              "[Preset2]\n"
              "Name=text:\"Rock\"\n");
}

// A readable line of another type gives no value to the wrong reader, but it is neither moved
// aside nor reported, and it can still be read as text.
TEST_F(SettingsStoreTest, WrongTypeInAFineFileIsNotDamage) {
    putFile("FIdleTime=text:\"10\"\nFReverse=text:\"1\"\n");
    EXPECT_EQ(store.readInteger(QString(), QStringLiteral("FIdleTime")), std::nullopt);
    EXPECT_EQ(store.readBool(QString(), QStringLiteral("FReverse")), std::nullopt);
    ASSERT_TRUE(store.writeInteger(QString(), QStringLiteral("X"), 1));
    EXPECT_TRUE(asideFiles().isEmpty());
    EXPECT_TRUE(store.takeDamageNotice().isEmpty());
    EXPECT_EQ(store.readString(QString(), QStringLiteral("FIdleTime")), "10");
}

TEST_F(SettingsStoreTest, ProcessesWritingAtOnceLoseNothing) {
    // Made up front so that the writers do not depend on one another to create the folder.
    QDir().mkpath(dir.filePath(QStringLiteral("conf")));
    constexpr int kWriters = 6;
    constexpr int kCount = 40;
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int id = 0; id < kWriters; ++id) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Each writer puts its id into its value names, so no two write the same one. A value
        // missing at the end was therefore lost when another process saved an older view of the
        // file.
        p->start(QStringLiteral(SETTINGS_WRITER_HELPER),
                 {path, QString::number(id), QString::number(kCount)});
        writers.push_back(std::move(p));
    }
    // Write alongside them from this process as well.
    for (int i = 0; i < kCount; ++i) {
        bool ok = false;
        // A write gives up after about a second of waiting for the lock. With seven processes
        // competing that can happen, so it is tried up to 20 times, as the helper does.
        for (int attempt = 0; attempt < 20 && !ok; ++attempt)
            ok = store.writeInteger(QStringLiteral("Colors"), QStringLiteral("Own%1").arg(i), i);
        ASSERT_TRUE(ok);
    }
    for (auto& p : writers) {
        // All writers must have ended before the file is read back, or values still on their way
        // would count as lost.
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0);
    }

    SettingsStore reader(path);
    int found = 0;
    for (int id = 0; id < kWriters; ++id) {
        for (int i = 0; i < kCount; ++i) {
            // Repeats the helper's scheme and must change along with it. For writer 3, value 7 is
            // the integer 300007 named W3_7 in preset 2, and value 8 is the text W3_8 "text" in
            // preset 3.
            const QString key =
                i % 5 == 0 ? SettingsStore::mainKey() : SettingsStore::presetKey(i % 5);
            const QString name = QStringLiteral("W%1_%2").arg(id).arg(i);
            if (i % 2) {
                // The comparison adds 1 for a match and 0 otherwise; a missing value is an empty
                // optional and never equals a number.
                found += reader.readInteger(key, name) == id * 100000 + i;
            } else {
                found += reader.readString(key, name) == name + QStringLiteral(" \"text\"");
            }
        }
    }
    // 6 writers * 40 values = 240; the values of this process are checked separately below.
    EXPECT_EQ(found, kWriters * kCount);
    for (int i = 0; i < kCount; ++i)
        EXPECT_EQ(reader.readInteger(QStringLiteral("Colors"), QStringLiteral("Own%1").arg(i)), i);
    EXPECT_TRUE(asideFiles().isEmpty());
    EXPECT_TRUE(reader.takeDamageNotice().isEmpty());
    // The last writer out has to remove the lock file too.
    EXPECT_FALSE(QFile::exists(path + ".lock"));
}

}  // namespace
