#include "settings/SettingsStore.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QMutex>
#include <QSaveFile>
#include <QThread>
#include <algorithm>
#include <utility>

#include "settings/SettingsDocument.h"

namespace {

// Far beyond anything the program writes; a bigger file is not ours and is not loaded whole.
constexpr qint64 kMaxFileSize = 1024 * 1024;
constexpr int kLockTimeoutMs = 10000;

struct Loaded {
    enum State { Missing, Ok, Damaged } state = Missing;
    SettingsDocument doc;
};

// QLockFile::tryLock(timeout) sleeps 100 ms and longer between attempts; a settings write holds
// the lock for about a millisecond, so a waiting writer looks again much sooner.
bool lock(QLockFile& file) {
    QDeadlineTimer deadline(kLockTimeoutMs);
    int pauseMs = 1;
    while (!file.tryLock(0)) {
        if (file.error() != QLockFile::LockFailedError || deadline.hasExpired()) return false;
        QThread::msleep(pauseMs);
        pauseMs = std::min(pauseMs * 2, 20);
    }
    return true;
}

Loaded load(const QString& path) {
    QFile file(path);
    if (!file.exists()) return {};
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileSize) return {Loaded::Damaged, {}};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return {Loaded::Damaged, {}};
    auto doc = SettingsDocument::parse(bytes);
    if (!doc) return {Loaded::Damaged, {}};
    return {Loaded::Ok, std::move(*doc)};
}

// Messages about damaged files met in this process, by file path, until they are taken.
QMutex noticeMutex;
QHash<QString, QString>& pendingNotices() {
    static QHash<QString, QString> notices;
    return notices;
}

void addNotice(const QString& path, const QString& text) {
    QMutexLocker locker(&noticeMutex);
    pendingNotices().insert(path, text);
}

// Renames a damaged file to a free name beside it; the user's bytes are never rewritten.
bool moveAside(const QString& path) {
    const QString base = path + QStringLiteral(".damaged-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int n = 1; n <= 100; ++n) {
        const QString target = n == 1 ? base : base + u'-' + QString::number(n);
        if (QFileInfo::exists(target)) continue;
        if (QFile::rename(path, target)) {
            addNotice(path, QStringLiteral("The settings file was damaged and has been kept as %1; "
                                           "Quillotrope started with default settings.")
                                .arg(QDir::toNativeSeparators(target)));
            return true;
        }
        if (QFileInfo::exists(target)) continue;  // lost a race for this name
        break;
    }
    addNotice(path, QStringLiteral("The settings file %1 is damaged and could not be kept aside; "
                                   "Quillotrope started with default settings and leaves the "
                                   "file as it is.")
                        .arg(QDir::toNativeSeparators(path)));
    return false;
}

// Runs change(doc) on the file's current content under the lock and saves the result atomically
// when it changed. A damaged file is moved aside first; when that fails nothing is written.
template <typename Change>
bool modify(const QString& path, Change change) {
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath())) return false;
    QLockFile lockFile(path + QStringLiteral(".lock"));
    if (!lock(lockFile)) return false;

    Loaded loaded = load(path);
    if (loaded.state == Loaded::Damaged) {
        if (!moveAside(path)) return false;
        loaded = {};
    }
    const bool changed = change(loaded.doc);
    if (!changed && loaded.state == Loaded::Ok) return true;

    QSaveFile file(path);
    // Unbuffered, so that a short write (full disk, size limit) shows in write()'s count: a
    // buffered QSaveFile can commit a cut-off file after one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    const QByteArray bytes = loaded.doc.toBytes();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// The file's content for a read: empty when missing, nullopt when damaged (which is then moved
// aside under the lock, so that the next write starts fresh without destroying it).
std::optional<SettingsDocument> loadForRead(const QString& path) {
    Loaded loaded = load(path);
    if (loaded.state != Loaded::Damaged) return std::move(loaded.doc);
    QLockFile lockFile(path + QStringLiteral(".lock"));
    if (lock(lockFile) && load(path).state == Loaded::Damaged) moveAside(path);
    return std::nullopt;
}

}  // namespace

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

std::optional<QString> SettingsStore::readString(const QString& key, const QString& name) const {
    if (!SettingsDocument::isValidKey(key) || !SettingsDocument::isValidName(name))
        return std::nullopt;
    const auto doc = loadForRead(m_filePath);
    if (!doc) return std::nullopt;
    const SettingsDocument::Value* v = doc->value(key, name);
    if (!v) return QString();
    if (const auto* s = std::get_if<QString>(v)) return *s;
    return std::nullopt;
}

std::optional<qint32> SettingsStore::readInteger(const QString& key, const QString& name) const {
    if (!SettingsDocument::isValidKey(key) || !SettingsDocument::isValidName(name))
        return std::nullopt;
    const auto doc = loadForRead(m_filePath);
    if (!doc) return std::nullopt;
    const SettingsDocument::Value* v = doc->value(key, name);
    if (const auto* i = v ? std::get_if<qint32>(v) : nullptr) return *i;
    return std::nullopt;
}

std::optional<bool> SettingsStore::readBool(const QString& key, const QString& name) const {
    const auto v = readInteger(key, name);
    if (!v) return std::nullopt;
    return *v != 0;
}

bool SettingsStore::writeString(const QString& key, const QString& name, const QString& value) {
    if (!SettingsDocument::isValidKey(key) || !SettingsDocument::isValidName(name)) return false;
    return modify(m_filePath, [&](SettingsDocument& doc) {
        return doc.setValue(key, name, SettingsDocument::Value(value));
    });
}

bool SettingsStore::writeInteger(const QString& key, const QString& name, qint32 value) {
    if (!SettingsDocument::isValidKey(key) || !SettingsDocument::isValidName(name)) return false;
    return modify(m_filePath, [&](SettingsDocument& doc) {
        return doc.setValue(key, name, SettingsDocument::Value(value));
    });
}

bool SettingsStore::writeBool(const QString& key, const QString& name, bool value) {
    return writeInteger(key, name, value ? 1 : 0);
}

bool SettingsStore::ensureKey(const QString& key) {
    if (!SettingsDocument::isValidKey(key)) return false;
    // The common case, a key that is there, needs no lock and no write.
    if (auto doc = load(m_filePath); doc.state == Loaded::Ok && doc.doc.hasKey(key)) return true;
    return modify(m_filePath, [&](SettingsDocument& doc) { return doc.addKey(key); });
}

QString SettingsStore::takeDamageNotice() {
    QMutexLocker locker(&noticeMutex);
    return pendingNotices().take(m_filePath);
}
