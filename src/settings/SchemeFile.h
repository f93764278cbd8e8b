#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "common/SchemeColors.h"

// A colour scheme as kept in a scheme file (*.qcs): its name, its colours, a caption colour and
// the two tray icons. Colours hold red in the low byte, then green, then blue. The defaults are
// the program's own "Default" scheme.
struct ColorScheme {
    QString name = QStringLiteral("Default");
    SchemeColors colors;
    quint32 captionColor = 0x800000;  // navy; kept in files, never applied
    qint32 trayIconOriginal = 0;      // 0..3
    qint32 trayIconMuted = 0;         // 0..3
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
