#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// A colour scheme as kept in a scheme file (*.qcs). Colours hold red in the low byte, then green,
// then blue. The defaults are the program's own "Default" scheme.
struct ColorScheme {
    QString name = QStringLiteral("Default");
    quint32 bkgColor = 0xC0C0C0;
    quint32 captionColor = 0x800000;  // navy; kept in files, never applied
    quint32 presetsColor = 0x64C864;
    quint32 sliderColor = 0x64C864;
    quint32 highColor = 0x9797FF;
    quint32 midColor = 0x00FFFF;
    quint32 lowColor = 0x0DFF0D;
    quint32 indicatorBkgColor = 0x008000;
    quint32 indicatorFrgColor = 0x00FF00;
    quint8 gradientType = 1;      // 0 linear, 1 radial, 2 corner
    qint32 trayIconOriginal = 0;  // 0..3
    qint32 trayIconMuted = 0;     // 0..3
};

struct SchemeReadResult {
    std::optional<ColorScheme> scheme;  // nullopt when nothing could be loaded (see error)
    // True for the older 292-byte layout, which holds no gradient type and no tray icon indexes:
    // those fields of `scheme` are then not from the file and should be left as they were.
    bool shortLayout = false;
    QString error;  // a message for the user when `scheme` is nullopt
};

// The record sizes: the current layout and the older short one.
inline constexpr int kSchemeRecordSize = 340;
inline constexpr int kSchemeShortRecordSize = 292;

// Decodes a file's bytes: exactly 292 bytes are the short layout, anything else is read from its
// first 340 bytes. Fails for shorter data and for a tray icon index outside 0..3.
SchemeReadResult decodeSchemeRecord(const QByteArray& bytes);
// The 340-byte record; the name is cut to 255 characters, and characters the file's single-byte
// code page cannot hold become '?'.
QByteArray encodeSchemeRecord(const ColorScheme& scheme);

SchemeReadResult readSchemeFile(const QString& path);
// Replaces the file atomically. Empty on success, else a message for the user.
QString writeSchemeFile(const QString& path, const ColorScheme& scheme);
