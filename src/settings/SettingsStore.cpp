/*
 * Serves single settings from a document held in memory and carries changes through to the file,
 * which other processes or an editor may write as well. Reads go through refresh, which calls load
 * only when the file's stamp differs; load merges the file with m_held. Writes go through modify,
 * which takes the lock, refreshes again, changes a copy and replaces the file. The resulting state
 * decides what is allowed: Refused still serves reads from memory but blocks writes, while Damaged
 * makes reads return nullopt. Messages wait in a table shared by the process until
 * takeDamageNotice fetches them.
 */
#include "settings/SettingsStore.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSaveFile>
#include <utility>

#include "common/FileLock.h"
#include "settings/SettingsDocument.h"

namespace {

// Messages about damaged or refused files met in this process, by file path, until they are taken.
QMutex noticeMutex;
// Hands out the shared table itself, so callers must hold noticeMutex for as long as they use it.
QHash<QString, QString>& pendingNotices() {
    static QHash<QString, QString> notices;
    return notices;
}

// One message is kept per path; a later one replaces an earlier one not yet taken.
void addNotice(const QString& path, const QString& text) {
    QMutexLocker locker(&noticeMutex);
    pendingNotices().insert(path, text);
}

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// The lock is a file of its own because saving replaces the settings file: a lock on that file
// would stay with the replaced one.
QString lockPath(const QString& path) {
    return path + QStringLiteral(".lock");
}

// Renames a damaged file to a free name beside it; the user's bytes are never rewritten.
bool moveAside(const QString& noticePath, const QString& path) {
    const QString base = path + QStringLiteral(".damaged-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // The first try is the plain name ending in the time; further ones add -2, -3 and so on up to
    // -100, for files set aside within the same second.
    for (int n = 1; n <= 100; ++n) {
        const QString target = n == 1 ? base : base + u'-' + QString::number(n);
        if (QFileInfo::exists(target)) continue;
        // QFile::rename does not overwrite an existing target. When it fails and the target still
        // does not exist, the cause is not the name, so other names are not tried. The notice goes
        // under noticePath, which differs from path when the settings file is a link.
        if (QFile::rename(path, target)) {
            addNotice(noticePath, QCoreApplication::translate(
                                      "SettingsStore",
                                      "The settings file was damaged and has been kept as %1; "
                                      "Quillotrope started with default settings.")
                                      .arg(shown(target)));
            return true;
        }
        if (QFileInfo::exists(target)) continue;  // lost a race for this name
        break;
    }
    addNotice(noticePath, QCoreApplication::translate(
                              "SettingsStore",
                              "The settings file %1 is damaged and could not be kept aside; "
                              "Quillotrope started with default settings and leaves the "
                              "file as it is.")
                              .arg(shown(path)));
    return false;
}

}  // namespace

// A relative XDG_CONFIG_HOME counts as unset, since the file's place would otherwise depend on the
// directory the program was started in.
QString SettingsStore::defaultFilePath() {
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || QDir::isRelativePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/Quillotrope/Quillotrope.conf");
}

SettingsStore::SettingsStore(QString filePath) : m_filePath(std::move(filePath)) {}

QString SettingsStore::mainKey() {
    return QString();
}
QString SettingsStore::colorsKey() {
    return QStringLiteral("Colors");
}
QString SettingsStore::presetKey(int n) {
    return QStringLiteral("Preset") + QString::number(n);
}

void SettingsStore::refuse(const QString& reason) const {
    m_state = State::Refused;
    // Without this, each reload of a file that stays refused would bring back a message the user
    // has already seen. load clears m_refusal once the file is fine or missing, so a later refusal
    // is reported again.
    if (reason == m_refusal) return;  // said once
    m_refusal = reason;
    addNotice(m_filePath, reason);
}

// `locked` tells load that the caller already holds the lock. The result can be Damaged, which
// m_state never stores, so callers must use the returned state.
SettingsStore::State SettingsStore::refresh(bool locked) const {
    if (m_loaded && fileStamp(m_filePath) == m_stamp) return m_state;
    return load(locked);
}

// Replaces m_held only after a successful parse; in every other case the values known so far stay
// in memory. Where m_loaded is set back to false, the result is not cached and the next refresh
// loads again.
SettingsStore::State SettingsStore::load(bool locked) const {
    const FileProbe probe = probeFile(m_filePath);
    m_loaded = true;
    // The stamp is from before the read: if the file changes in between, the next refresh sees a
    // different stamp and loads again.
    m_stamp = probe.stamp;
    // For a link, saving and moving aside work on its target, so the link itself stays in place.
    m_writePath = probe.isLink ? probe.target : m_filePath;
    const QString file = shown(m_filePath);
    const QString nothingSaved = QCoreApplication::translate(
        "SettingsStore", "Quillotrope started with default settings and will not save them there.");
    switch (probe.kind) {
        case FileProbe::Kind::Missing:
            m_refusal.clear();
            // m_held is kept, so a file deleted while the program runs is written again in full by
            // the next change.
            m_fileLacksHeld = true;
            return m_state = State::Missing;
        case FileProbe::Kind::DanglingLink:
            refuse(QCoreApplication::translate(
                       "SettingsStore",
                       "The settings file %1 is missing: it is a link to %2, which does "
                       "not exist. %3")
                       .arg(file, shown(probe.target), nothingSaved));
            return m_state;
        case FileProbe::Kind::Unreachable:
            refuse(QCoreApplication::translate("SettingsStore",
                                               "The settings file %1 cannot be reached (%2). %3")
                       .arg(file, probe.error, nothingSaved));
            return m_state;
        case FileProbe::Kind::NotRegular:
            refuse(QCoreApplication::translate("SettingsStore",
                                               "The settings file %1 is %2, not a file. %3")
                       .arg(file, probe.whatItIs, nothingSaved));
            return m_state;
        case FileProbe::Kind::Regular:
            break;
    }

    const RegularFileRead read = readRegularFile(m_filePath, kMaxFileSize);
    switch (read.status) {
        case RegularFileRead::Status::Missing:
            m_loaded = false;  // gone since the look: look again next time
            return State::Missing;
        case RegularFileRead::Status::NotRegular:
            refuse(QCoreApplication::translate("SettingsStore",
                                               "The settings file %1 is not a file. %2")
                       .arg(file, nothingSaved));
            return m_state;
        case RegularFileRead::Status::Unreadable:
            // Not damaged: moved aside or overwritten, the user's settings would be lost.
            refuse(QCoreApplication::translate(
                       "SettingsStore",
                       "The settings file %1 is not readable (%2). Quillotrope started "
                       "with default settings and leaves the file as it is.")
                       .arg(file, read.error));
            return m_state;
        // A file over the size limit is not parsed: doc stays empty, and it is handled as damaged
        // below.
        case RegularFileRead::Status::TooBig:
        case RegularFileRead::Status::Ok:
            break;
    }
    std::optional<SettingsDocument> doc;
    if (read.status == RegularFileRead::Status::Ok) doc = SettingsDocument::parse(read.bytes);
    if (!doc) {
        if (probe.isLink && probe.owner != ::geteuid()) {
            refuse(QCoreApplication::translate(
                       "SettingsStore",
                       "The settings file %1 is damaged; it is a link to %2, which "
                       "belongs to another user, so it is left as it is. %3")
                       .arg(file, shown(probe.target), nothingSaved));
            return m_state;
        }
        // Kept aside under the lock, so that the next write starts fresh without destroying it.
        FileLock lock(lockPath(m_filePath));
        // When the caller holds the lock, `locked` keeps it from being taken a second time. If it
        // cannot be had, nothing is moved and the result is still Damaged.
        if (locked || lock.lock()) {
            // Read again under the lock, because another process may have moved the damaged file
            // aside and saved a good one since the first read; that one must stay.
            const RegularFileRead again = readRegularFile(m_writePath, kMaxFileSize);
            const bool stillDamaged = again.status == RegularFileRead::Status::TooBig ||
                                      (again.status == RegularFileRead::Status::Ok &&
                                       !SettingsDocument::parse(again.bytes));
            if (stillDamaged) moveAside(m_filePath, m_writePath);
        }
        m_loaded = false;  // the file is gone or another copy wrote it meanwhile: look again
        return State::Damaged;
    }

    // The file's values win, and values known only in memory are added. With X=1 and Y=2 held and
    // only X=5 in the file, the result is X=5 and Y=2, and the flag makes the next modify write Y
    // even if it changes nothing itself.
    m_fileLacksHeld = doc->fillFrom(m_held);
    // Comes before the ownership check, so that settings which may not be saved can still be read.
    m_held = std::move(*doc);
    if (probe.isLink && probe.owner != ::geteuid()) {
        refuse(QCoreApplication::translate(
                   "SettingsStore",
                   "The settings file %1 is a link to %2, which belongs to another "
                   "user. Quillotrope read its settings from there but will not save "
                   "them.")
                   .arg(file, shown(probe.target)));
        return m_state;
    }
    m_refusal.clear();
    return m_state = State::Ok;
}

// Looks at the file again when its stamp has changed, so the answer can differ between calls.
bool SettingsStore::refusesSaving() const {
    return refresh(false) == State::Refused;
}

// Runs change(doc) on the file's current content under the lock and saves the result atomically
// when it changed. A damaged file is moved aside first; when that fails nothing is written.
template <typename Change>
bool SettingsStore::modify(Change change) {
    // A first look without the lock, so that a refused file costs no lock and no folder.
    State state = refresh(false);
    if (state == State::Refused) return false;
    // On a first start the folder may not exist yet, and the lock file is to stand in it.
    if (state == State::Missing && !QDir().mkpath(QFileInfo(m_writePath).absolutePath()))
        return false;
    FileLock lock(lockPath(m_filePath));
    if (!lock.lock()) return false;
    // Another process may have saved between the first look and the lock; the change must start
    // from that content or it would undo it.
    state = refresh(true);
    if (state == State::Damaged) state = refresh(true);  // it was moved aside, or rewritten
    if (state == State::Refused || state == State::Damaged) return false;

    // The change is made on a copy, and m_held takes it over only after the commit, so a failed
    // save leaves memory as it was.
    SettingsDocument doc = m_held;
    const bool changed = change(doc);
    // An unchanged document is still written when the file is missing or lacks values held in
    // memory.
    if (!changed && state == State::Ok && !m_fileLacksHeld) return true;

    QSaveFile file(m_writePath);
    // Unbuffered, so that a short write (full disk, size limit) shows in write()'s count: a
    // buffered QSaveFile can commit a cut-off file after one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    const QByteArray bytes = doc.toBytes();
    if (file.write(bytes) != bytes.size()) {
        // Drops the temporary file; the settings file keeps its old content.
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) return false;
    m_held = std::move(doc);
    m_fileLacksHeld = false;
    // Taken after the commit, so that the next refresh does not reload what was just written.
    m_stamp = fileStamp(m_filePath);
    m_state = State::Ok;
    return true;
}

// A missing value gives an empty string, while nullopt stands for an invalid key or name, a
// damaged file, an unreadable line or an integer stored under the name.
std::optional<QString> SettingsStore::readString(const QString& key, const QString& name) const {
    if (!SettingsDocument::isValidKey(key) || !SettingsDocument::isValidName(name))
        return std::nullopt;
    if (refresh(false) == State::Damaged) return std::nullopt;
    const SettingsDocument::Value* v = m_held.value(key, name);
    if (!v) return m_held.contains(key, name) ? std::nullopt : std::optional<QString>(QString());
    if (const auto* s = std::get_if<QString>(v)) return *s;
    return std::nullopt;
}

// Unlike readString, it does not tell a missing value from an unreadable one or a text: all give
// nullopt, and the caller takes its default.
std::optional<qint32> SettingsStore::readInteger(const QString& key, const QString& name) const {
    if (!SettingsDocument::isValidKey(key) || !SettingsDocument::isValidName(name))
        return std::nullopt;
    if (refresh(false) == State::Damaged) return std::nullopt;
    const SettingsDocument::Value* v = m_held.value(key, name);
    if (const auto* i = v ? std::get_if<qint32>(v) : nullptr) return *i;
    return std::nullopt;
}

// Any number but 0 counts as true, so a hand-written int:2 does too; writeBool stores only 1 or 0.
std::optional<bool> SettingsStore::readBool(const QString& key, const QString& name) const {
    const auto v = readInteger(key, name);
    if (!v) return std::nullopt;
    return *v != 0;
}

bool SettingsStore::writeString(const QString& key, const QString& name, const QString& value) {
    return writeValues(key, {{name, SettingsDocument::Value(value)}});
}

bool SettingsStore::writeInteger(const QString& key, const QString& name, qint32 value) {
    return writeValues(key, {{name, SettingsDocument::Value(value)}});
}

bool SettingsStore::writeBool(const QString& key, const QString& name, bool value) {
    return writeInteger(key, name, value ? 1 : 0);
}

// All names are checked before anything changes, and all values go out in one save, so either the
// whole set is stored or none of it. True also when the file held them already.
bool SettingsStore::writeValues(const QString& key, const Values& values) {
    if (!SettingsDocument::isValidKey(key)) return false;
    for (const auto& [name, value] : values)
        if (!SettingsDocument::isValidName(name)) return false;
    return modify([&](SettingsDocument& doc) {
        bool changed = false;
        // |= evaluates setValue for every pair; with || the values after the first change would be
        // skipped.
        for (const auto& [name, value] : values) changed |= doc.setValue(key, name, value);
        return changed;
    });
}

bool SettingsStore::ensureKey(const QString& key) {
    if (!SettingsDocument::isValidKey(key)) return false;
    // The common case, a key that is there, needs no lock and no write.
    if (refresh(false) == State::Ok && !m_fileLacksHeld && m_held.hasKey(key)) return true;
    return modify([&](SettingsDocument& doc) { return doc.addKey(key); });
}

// Removes the message as it returns it, so it is delivered once, even with several stores on the
// same path; a null string when there is none.
QString SettingsStore::takeDamageNotice() {
    QMutexLocker locker(&noticeMutex);
    return pendingNotices().take(m_filePath);
}
