/*
 * Checks how colour schemes are turned into fixed-size binary records, saved to files and read
 * back. The expected bytes are mostly laid out by hand with record and put32, so a mistake made
 * alike in the encoder and the decoder still shows. File tests go through writeSchemeFile, which
 * returns an empty text on success, and readSchemeFile, which returns either a scheme or an error
 * message; tests of single fields use encodeSchemeRecord and decodeSchemeRecord in memory. The
 * last tests cover files that must be refused and saves that must leave the target as it was.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include "FileSizeLimit.h"
#include "TestFiles.h"
#include "common/TrayIcons.h"
#include "settings/SchemeFile.h"

namespace {

// path is built from dir, so dir has to be declared first. Each test gets a new folder, which is
// removed with the fixture.
class SchemeFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("scheme.qcs"));

    void putFile(const QByteArray& bytes) { ASSERT_TRUE(putBytes(path, bytes)); }
};

// Stores the value with its lowest byte first on any host, so 0xC0C0C0 becomes C0 C0 C0 00.
// Nothing checks the offset: the array must already reach four bytes past it.
void put32(QByteArray& b, int offset, quint32 v) {
    qToLittleEndian(v, b.data() + offset);
}

// A current-layout record built straight from the byte table.
QByteArray record(const QByteArray& name, quint8 gradient, qint32 iconOriginal, qint32 iconMuted) {
    // Byte 0 is the version, byte 1 the name's length, and the characters follow from byte 2. Nine
    // colours fill bytes 260 to 295, the gradient is byte 296, and the two icon indexes stand at
    // 300 and 304. Whatever is not set stays zero.
    QByteArray b(340, '\0');
    b[0] = 1;
    b[1] = char(name.size());
    // Replaces as many bytes as it inserts, so the record keeps its size and the offsets below
    // stay right.
    b.replace(2, name.size(), name);
    // Every colour is a different multiple, from 0x010203 up to 0x09121B, with unequal bytes, so
    // swapped fields or a wrong byte order would show.
    for (int i = 0; i < 9; ++i) put32(b, 260 + 4 * i, 0x010203u * (i + 1));
    b[296] = char(gradient);
    put32(b, 300, quint32(iconOriginal));
    put32(b, 304, quint32(iconMuted));
    return b;
}

TEST_F(SchemeFileTest, DefaultSchemeIsWrittenByteForByte) {
    ASSERT_EQ(writeSchemeFile(path, ColorScheme{}), QString());
    QByteArray expected(340, '\0');
    expected[0] = 1;
    expected[1] = 7;
    expected.replace(2, 7, "Default");
    // In file order. The second entry is the caption colour, which ColorScheme keeps outside its
    // `colors` member.
    const quint32 colors[] = {0xC0C0C0, 0x800000, 0x64C864, 0x64C864, 0x9797FF,
                              0x00FFFF, 0x0DFF0D, 0x008000, 0x00FF00};
    for (int i = 0; i < 9; ++i) put32(expected, 260 + 4 * i, colors[i]);
    expected[296] = 1;
    EXPECT_EQ(fileBytes(path), expected);
    // Compared with literal bytes, because `expected` was itself built with put32 and could share
    // a mistake in byte order.
    EXPECT_EQ(fileBytes(path).mid(260, 4), QByteArray("\xC0\xC0\xC0\x00", 4));

    // Saving again replaces the file; a longer old file does not leave a tail.
    putFile(QByteArray(1000, 'x'));
    ASSERT_EQ(writeSchemeFile(path, ColorScheme{}), QString());
    EXPECT_EQ(fileBytes(path), expected);
}

TEST_F(SchemeFileTest, ReadsTheCurrentLayoutFromTheFirst340Bytes) {
    for (int size : {340, 400}) {
        SCOPED_TRACE(size);
        QByteArray bytes = record("Ocean", 2, 3, 1);
        bytes[0] = 9;  // the version is not examined
        // Adds nothing for 340. For 400 it adds 60 bytes of 0xff, which would spoil a field if the
        // reader took its positions from the end of the file.
        bytes += QByteArray(size - 340, '\xff');
        putFile(bytes);
        const SchemeReadResult r = readSchemeFile(path);
        ASSERT_TRUE(r.scheme) << r.error.toStdString();
        EXPECT_FALSE(r.shortLayout);
        const ColorScheme& s = *r.scheme;
        EXPECT_EQ(s.name, "Ocean");
        const quint32 got[] = {s.colors.bkgColor,         s.captionColor,
                               s.colors.presetsColor,     s.colors.sliderColor,
                               s.colors.highColor,        s.colors.midColor,
                               s.colors.lowColor,         s.colors.indicatorBkgColor,
                               s.colors.indicatorFrgColor};
        for (int i = 0; i < 9; ++i) EXPECT_EQ(got[i], 0x010203u * (i + 1)) << i;
        EXPECT_EQ(s.colors.gradientType, 2);
        EXPECT_EQ(s.trayIconOriginal, 3);
        EXPECT_EQ(s.trayIconMuted, 1);
    }
}

TEST_F(SchemeFileTest, ReadsTheShortLayout) {
    // This layout has no version byte: the name's length is byte 0 and its characters start at
    // byte 1. The colours start at 256, and nine of them take 36 bytes, which ends the record at
    // 292 with no gradient or icons.
    QByteArray b(292, '\0');
    b[0] = 4;
    b.replace(1, 4, "Sand");
    for (int i = 0; i < 9; ++i) put32(b, 256 + 4 * i, 0xA00000u + i);
    putFile(b);
    const SchemeReadResult r = readSchemeFile(path);
    ASSERT_TRUE(r.scheme) << r.error.toStdString();
    EXPECT_TRUE(r.shortLayout);
    EXPECT_EQ(r.scheme->name, "Sand");
    EXPECT_EQ(r.scheme->colors.bkgColor, 0xA00000u);
    EXPECT_EQ(r.scheme->captionColor, 0xA00001u);
    EXPECT_EQ(r.scheme->colors.indicatorFrgColor, 0xA00008u);
}

TEST_F(SchemeFileTest, GradientByteOutsideZeroToTwoIsRadial) {
    // A value past 2 becomes 1 and is not cut to the nearest valid one: 3 gives 1, not 2.
    const std::pair<quint8, quint8> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 1}, {7, 1}, {255, 1}};
    for (const auto& [stored, expected] : cases) {
        const SchemeReadResult r = decodeSchemeRecord(record("", stored, 0, 0));
        ASSERT_TRUE(r.scheme);
        EXPECT_EQ(r.scheme->colors.gradientType, expected) << int(stored);
    }
}

TEST_F(SchemeFileTest, NamesInTheSingleByteCodePage) {
    // Each row targets one rule. The Latin name needs ten bytes, one per character; its literal is
    // split before the last "A" because the hex escape would otherwise take that letter as a
    // digit. Characters outside the code page become one question mark each, even the emoji, which
    // is two UTF-16 units, so that name has length 5. The last name has 301 characters and is cut
    // to 255, the most that the length byte can hold.
    const struct {
        QString name;
        QByteArray stored;  // the length byte and the characters
        QString readBack;
    } cases[] = {
        {QString(), QByteArray(1, '\0'), QString()},
        {QString::fromUtf8("Café €‚ŸÿA"),
         QByteArray("\x0a"
                    "Caf\xe9 \x80\x82\x9f\xff"
                    "A"),
         QString::fromUtf8("Café €‚ŸÿA")},
        {QString::fromUtf8("音量 \xF0\x9F\x94\x8A!"), QByteArray("\x05?? ?!"), "?? ?!"},
        {QString(300, u'a') + u'b', QByteArray(1, '\xff') + QByteArray(255, 'a'),
         QString(255, u'a')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        ColorScheme scheme;
        scheme.name = c.name;
        const QByteArray bytes = encodeSchemeRecord(scheme);
        ASSERT_EQ(bytes.size(), 340);
        EXPECT_EQ(bytes.mid(1, c.stored.size()).toHex(' '), c.stored.toHex(' '));
        // The rest of the 256 byte name field must be zero, so nothing stray from memory or from a
        // longer name gets into the file.
        EXPECT_EQ(bytes.mid(1 + c.stored.size(), 256 - c.stored.size()),
                  QByteArray(256 - c.stored.size(), '\0'));
        EXPECT_EQ(decodeSchemeRecord(bytes).scheme->name, c.readBack);
    }
    // Bytes with no character of their own in the code page still read back unchanged.
    QByteArray odd = record(QByteArray("\x81\x8d\x8f\x90\x9d\x01", 6), 1, 0, 0);
    const QString name = decodeSchemeRecord(odd).scheme->name;
    ColorScheme s;
    s.name = name;
    // Seven bytes: the length 6 and the six characters.
    EXPECT_EQ(encodeSchemeRecord(s).mid(1, 7), odd.mid(1, 7));
}

TEST_F(SchemeFileTest, SavedSchemeLoadsBackUnchanged) {
    ColorScheme s;
    s.name = QString::fromUtf8("Nuit étoilée");
    // Values differ from the defaults here, so a field that was skipped on either side could not
    // match by chance.
    s.colors.bkgColor = 0xFF000001;  // a top byte is taken as it is
    s.captionColor = 0x123456;
    s.colors.indicatorFrgColor = 0xABCDEF;
    s.colors.gradientType = 0;
    s.trayIconOriginal = 2;
    s.trayIconMuted = 3;
    ASSERT_EQ(writeSchemeFile(path, s), QString());
    EXPECT_EQ(fileBytes(path).size(), 340);
    const SchemeReadResult r = readSchemeFile(path);
    ASSERT_TRUE(r.scheme);
    EXPECT_EQ(r.scheme->name, s.name);
    EXPECT_EQ(r.scheme->colors.bkgColor, s.colors.bkgColor);
    EXPECT_EQ(r.scheme->captionColor, s.captionColor);
    EXPECT_EQ(r.scheme->colors.indicatorFrgColor, s.colors.indicatorFrgColor);
    EXPECT_EQ(r.scheme->colors.gradientType, 0);
    EXPECT_EQ(r.scheme->trayIconOriginal, 2);
    EXPECT_EQ(r.scheme->trayIconMuted, 3);

    // The level icon, the last cell of each grid, is a scheme's choice like the others.
    s.trayIconOriginal = s.trayIconMuted = TrayIcons::level;
    // The highest valid index has to pass in both fields; the next test refuses one past it.
    ASSERT_EQ(writeSchemeFile(path, s), QString());
    const SchemeReadResult level = readSchemeFile(path);
    ASSERT_TRUE(level.scheme) << level.error.toStdString();
    EXPECT_EQ(level.scheme->trayIconOriginal, TrayIcons::level);
    EXPECT_EQ(level.scheme->trayIconMuted, TrayIcons::level);
}

TEST_F(SchemeFileTest, FilesThatCannotBeLoadedGiveAMessageAndNoScheme) {
    // Of the wrong sizes, 293 and 300 lie between the two layouts and 339 is one byte short of the
    // current one. The icon rows have the right size and fail only on an index, below zero or too
    // high, in either field.
    const struct {
        const char* what;
        QByteArray bytes;  // empty with `file` false: no file at all
        bool file;
    } cases[] = {
        {"missing", {}, false},
        {"empty", {}, true},
        {"truncated", record("Ocean", 1, 0, 0).left(339), true},
        {"between the layouts", record("Ocean", 1, 0, 0).left(300), true},
        {"one past the short layout", QByteArray(293, '\0'), true},
        {"icon index past the last", record("Ocean", 1, 5, 0), true},
        {"negative icon index", record("Ocean", 1, 0, -1), true},
        {"huge muted icon index", record("Ocean", 1, 1, 0x7fffffff), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the file of the previous row; without this the row "missing" would depend on its
        // place in the table.
        QFile::remove(path);
        if (c.file) putFile(c.bytes);
        const SchemeReadResult r = readSchemeFile(path);
        EXPECT_FALSE(r.scheme);
        EXPECT_TRUE(r.error.contains(path)) << r.error.toStdString();
    }
    // The file still holds the last row, so that row must stay one with a bad icon index for the
    // message to mention the icon.
    EXPECT_TRUE(readSchemeFile(path).error.contains(QStringLiteral("icon")));
    const SchemeReadResult onDir = readSchemeFile(dir.path());
    EXPECT_FALSE(onDir.scheme);
    EXPECT_FALSE(onDir.error.isEmpty());
}

TEST_F(SchemeFileTest, SaveFailureGivesAMessage) {
    const QString nowhere = dir.filePath(QStringLiteral("missing/folder/s.qcs"));
    // Missing parent folders are not created; the save fails and names the path.
    const QString error = writeSchemeFile(nowhere, ColorScheme{});
    EXPECT_TRUE(error.contains(nowhere)) << error.toStdString();
    EXPECT_FALSE(QFile::exists(nowhere));
    EXPECT_FALSE(writeSchemeFile(dir.path(), ColorScheme{}).isEmpty());

    // A full disk: the old file stays whole.
    ASSERT_EQ(writeSchemeFile(path, ColorScheme{}), QString());
    const QByteArray before = fileBytes(path);
    ColorScheme other;
    other.name = QStringLiteral("Other");
    QString fullDisk;
    {
        // A record takes 340 bytes, so 100 stops the write partway. The different name above makes
        // sure that a replaced file would not equal the old one.
        FileSizeLimit limit(100);
        ASSERT_TRUE(limit.active());
        fullDisk = writeSchemeFile(path, other);
    }
    EXPECT_FALSE(fullDisk.isEmpty());
    EXPECT_EQ(fileBytes(path), before);

    // A pipe or a device in the file's place stays what it is.
    const QString pipe = dir.filePath(QStringLiteral("pipe.qcs"));
    const QString device = dir.filePath(QStringLiteral("device.qcs"));
    // Opening a pipe normally waits for the other end, and nobody opens it here, so code that
    // opened it without checking would hang the test.
    ASSERT_EQ(::mkfifo(qPrintable(pipe), 0600), 0);
    // A link to /dev/null gives a device without the rights needed to create one. Writes to it
    // succeed and vanish, so without a refusal the save would look as if it had worked.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), device));
    for (const QString& p : {pipe, device}) {
        SCOPED_TRACE(p.toStdString());
        const QString refused = writeSchemeFile(p, other);
        EXPECT_TRUE(refused.contains(p) && refused.contains(QStringLiteral("not a file")))
            << refused.toStdString();
        // isFile follows links, so it would turn true if the pipe or the link had been replaced by
        // an ordinary file.
        EXPECT_FALSE(QFileInfo(p).isFile());
        EXPECT_FALSE(readSchemeFile(p).scheme);  // and loading it neither blocks nor reads on
    }
}

}  // namespace
