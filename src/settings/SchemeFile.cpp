#include "settings/SchemeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>
#include <array>

#include "common/TrayIcons.h"
#include "settings/RegularFile.h"

namespace {

// Names are stored in the Western European single-byte code page. Its bytes 0x80..0x9F are
// these characters; the five unassigned ones keep the C1 control of the same number, so that
// every byte reads and writes back unchanged. All other bytes are the character of that number.
constexpr std::array<char16_t, 32> kHighTable = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QChar fromCodePage(uchar b) {
    return b >= 0x80 && b <= 0x9F ? QChar(kHighTable[b - 0x80]) : QChar(char16_t(b));
}

uchar toCodePage(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return uchar(c);
    for (std::size_t i = 0; i < kHighTable.size(); ++i) {
        if (kHighTable[i] == c) return uchar(0x80 + i);
    }
    return '?';
}

// Record offsets of the current layout; the short layout lacks the version byte, the gap after
// the name and everything after the colours.
constexpr int kNameOffset = 1;
constexpr int kColorsOffset = 260;
constexpr int kShortColorsOffset = 256;
constexpr int kGradientOffset = 296;
constexpr int kIconOriginalOffset = 300;
constexpr int kIconMutedOffset = 304;
constexpr int kNameField = 255;

quint32 colorAt(const QByteArray& bytes, int offset) {
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

QString nameAt(const QByteArray& bytes, int offset) {
    const int length = uchar(bytes[offset]);
    QString name;
    name.reserve(length);
    for (int i = 0; i < length; ++i) name += fromCodePage(uchar(bytes[offset + 1 + i]));
    return name;
}

// The nine colours in their order in both layouts.
template <typename Scheme>
auto colorFields(Scheme& s) {
    auto& c = s.colors;
    return std::array{&c.bkgColor,    &s.captionColor,      &c.presetsColor,
                      &c.sliderColor, &c.highColor,         &c.midColor,
                      &c.lowColor,    &c.indicatorBkgColor, &c.indicatorFrgColor};
}

}  // namespace

SchemeReadResult decodeSchemeRecord(const QByteArray& bytes) {
    SchemeReadResult result;
    const bool shortLayout = bytes.size() == kSchemeShortRecordSize;
    if (!shortLayout && bytes.size() < kSchemeRecordSize) {
        result.error = QCoreApplication::translate(
                           "SchemeFile",
                           "it holds %1 bytes, but a color scheme file has %2 (or %3 in the "
                           "older layout)")
                           .arg(bytes.size())
                           .arg(kSchemeRecordSize)
                           .arg(kSchemeShortRecordSize);
        return result;
    }
    ColorScheme s;
    s.name = nameAt(bytes, shortLayout ? 0 : kNameOffset);
    int offset = shortLayout ? kShortColorsOffset : kColorsOffset;
    for (quint32* field : colorFields(s)) {
        *field = colorAt(bytes, offset);
        offset += 4;
    }
    if (!shortLayout) {
        const uchar gradient = uchar(bytes[kGradientOffset]);
        s.colors.gradientType =
            gradient == 0 || gradient == 2 ? gradient : SchemeColors().gradientType;
        s.trayIconOriginal = qFromLittleEndian<qint32>(bytes.constData() + kIconOriginalOffset);
        s.trayIconMuted = qFromLittleEndian<qint32>(bytes.constData() + kIconMutedOffset);
        for (qint32 icon : {s.trayIconOriginal, s.trayIconMuted}) {
            if (icon < 0 || icon >= TrayIcons::count) {
                //: %1 is the index the file names, %2 the highest there is
                result.error =
                    QCoreApplication::translate(
                        "SchemeFile", "it names tray icon %1, but only icons 0 to %2 exist")
                        .arg(icon)
                        .arg(TrayIcons::count - 1);
                return result;
            }
        }
    }
    result.scheme = s;
    result.shortLayout = shortLayout;
    return result;
}

QByteArray encodeSchemeRecord(const ColorScheme& scheme) {
    QByteArray bytes(kSchemeRecordSize, '\0');
    bytes[0] = 1;  // version
    int length = 0;
    for (char32_t c : scheme.name.toUcs4()) {
        if (length == kNameField) break;
        bytes[kNameOffset + 1 + length++] = char(toCodePage(c));
    }
    bytes[kNameOffset] = char(length);
    int offset = kColorsOffset;
    for (const quint32* field : colorFields(scheme)) {
        qToLittleEndian<quint32>(*field, bytes.data() + offset);
        offset += 4;
    }
    bytes[kGradientOffset] = char(scheme.colors.gradientType);
    qToLittleEndian<qint32>(scheme.trayIconOriginal, bytes.data() + kIconOriginalOffset);
    qToLittleEndian<qint32>(scheme.trayIconMuted, bytes.data() + kIconMutedOffset);
    return bytes;
}

SchemeReadResult readSchemeFile(const QString& path) {
    const QString shown = QDir::toNativeSeparators(path);
    const auto fail = [&](const QString& reason) {
        SchemeReadResult r;
        r.error =
            QCoreApplication::translate("SchemeFile", "Cannot load the color scheme file %1: %2.")
                .arg(shown, reason);
        return r;
    };
    // Opening a pipe or a device could block or read forever: only a regular file is read, and
    // only its first record.
    const RegularFileRead read = readRegularFile(path, kSchemeRecordSize);
    switch (read.status) {
        case RegularFileRead::Status::Missing:
            return fail(QCoreApplication::translate("SchemeFile", "the file does not exist"));
        case RegularFileRead::Status::NotRegular:
            return fail(QCoreApplication::translate("SchemeFile", "it is not a regular file"));
        case RegularFileRead::Status::Unreadable:
            return fail(read.error);
        case RegularFileRead::Status::Ok:
        case RegularFileRead::Status::TooBig:
            break;
    }
    const QByteArray bytes = read.bytes.left(kSchemeRecordSize);
    SchemeReadResult result = decodeSchemeRecord(bytes);
    if (!result.scheme) return fail(result.error);
    return result;
}

QString writeSchemeFile(const QString& path, const ColorScheme& scheme) {
    // A pipe or a device in the file's place is not replaced by a file.
    if (const FileProbe probe = probeFile(path); probe.kind == FileProbe::Kind::NotRegular)
        return QCoreApplication::translate(
                   "SchemeFile", "Cannot save the color scheme file %1: it is %2, not a file.")
            .arg(QDir::toNativeSeparators(path), probe.whatItIs);
    QSaveFile file(path);
    // Where only the file itself is writable, replacing it in place is still better than failing.
    file.setDirectWriteFallback(true);
    const QByteArray bytes = encodeSchemeRecord(scheme);
    // Unbuffered, so that a short write (full disk) shows in write()'s count: a buffered
    // QSaveFile can commit a cut-off file after one.
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
        file.write(bytes) == bytes.size() && file.commit())
        return QString();
    if (file.error() == QFileDevice::NoError)
        return QCoreApplication::translate(
                   "SchemeFile", "Cannot save the color scheme file %1: the disk is full.")
            .arg(QDir::toNativeSeparators(path));
    return QCoreApplication::translate("SchemeFile", "Cannot save the color scheme file %1: %2.")
        .arg(QDir::toNativeSeparators(path), file.errorString());
}
