#pragma once

#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "settings/RegularFile.h"
#include "settings/SettingsDocument.h"

// The program's persistent store: named keys ("" for the main key, "Colors", "Preset1".."Preset4")
// holding typed values (text or 32-bit integer) in one per-user file.
//
// The file is read once and read again only when it changed on disk (one stat per call tells), so
// values written by another copy of the program are seen at the next call. Writes are atomic
// (one write, one fsync, one rename) and serialised between processes by a lock; each write
// starts from the file's current content under the lock so that no other process's value is
// lost.
//
// The store holds every value it has read or written. When the file lacks some of them (it was
// deleted or replaced while the program ran), the next write puts them back, without overwriting
// a value that the file has.
//
// A file that is not text reads as empty; before anything is written it is renamed aside, never
// overwritten, and takeDamageNotice() then tells the user where it went. A line that cannot be
// read costs only its own value. Only a regular file is read, and only up to a size limit; a
// pipe, a device or a folder in the file's place, a file that cannot be read, a link to nowhere
// and a link to another user's file are never written over, and takeDamageNotice() says why.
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

    // Several values of one key in one write: all of them are in the file, or none.
    using Values = std::vector<std::pair<QString, SettingsDocument::Value>>;
    bool writeValues(const QString& key, const Values& values);

    // Makes sure the key exists in the file (an empty section when new). True when it does.
    bool ensureKey(const QString& key);

    // True when this file is not to be written at all (see above); the user has been told why.
    bool refusesSaving() const;

    // The message about a damaged or refused file that was met (by any store on this file in this
    // process), given once; empty when there is none.
    QString takeDamageNotice();

    // Bigger files are not ours and are not read.
    static constexpr qint64 kMaxFileSize = 1024 * 1024;

private:
    enum class State { Ok, Missing, Damaged, Refused };
    // Brings the held values up to date with the file when it changed on disk.
    State refresh(bool locked) const;
    State load(bool locked) const;
    void refuse(const QString& reason) const;
    template <typename Change>
    bool modify(Change change);

    QString m_filePath;
    mutable SettingsDocument m_held;  // the file as last seen, plus what it lacked
    mutable bool m_fileLacksHeld = false;
    mutable bool m_loaded = false;
    mutable State m_state = State::Missing;
    mutable FileProbe::Stamp m_stamp;
    mutable QString m_writePath;  // the file itself, or the target of its link
    mutable QString m_refusal;    // why the file is not written; empty while it may be
};
