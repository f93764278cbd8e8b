#pragma once

#include <QString>
#include <optional>

// The program's persistent store: named keys ("" for the main key, "Colors", "Preset1".."Preset4")
// holding typed values (text or 32-bit integer) in one per-user file.
//
// Every call opens the file, does its work and lets go of it again, so values written by another
// copy of the program are seen at the next call. Writes are atomic and serialised between
// processes by a lock file; each write re-reads the file under the lock so that no other
// process's value is lost.
//
// A damaged file (not in the store's format) reads as empty; before anything is written it is
// renamed aside, never overwritten, and takeDamageNotice() then tells the user where it went.
class SettingsStore {
public:
    // $XDG_CONFIG_HOME (or ~/.config) + "/Quillotrope/Quillotrope.conf".
    static QString defaultFilePath();

    explicit SettingsStore(QString filePath = defaultFilePath());

    static QString mainKey();         // ""
    static QString colorsKey();       // "Colors"
    static QString presetKey(int n);  // "Preset1".."Preset4"

    const QString& filePath() const { return m_filePath; }

    // Missing value: "". Value of another type, or a file that cannot be read: nullopt.
    std::optional<QString> readString(const QString& key, const QString& name) const;
    // Missing value, value of another type, or a file that cannot be read: nullopt.
    std::optional<qint32> readInteger(const QString& key, const QString& name) const;
    // An integer value; true when it is not 0.
    std::optional<bool> readBool(const QString& key, const QString& name) const;

    // True when the value is safely in the file.
    bool writeString(const QString& key, const QString& name, const QString& value);
    bool writeInteger(const QString& key, const QString& name, qint32 value);
    bool writeBool(const QString& key, const QString& name, bool value);  // 1 or 0

    // Makes sure the key exists in the file (an empty section when new). True when it does.
    bool ensureKey(const QString& key);

    // The message about a damaged file that was met (by any store on this file in this process),
    // given once; empty when there is none.
    QString takeDamageNotice();

private:
    QString m_filePath;
};
