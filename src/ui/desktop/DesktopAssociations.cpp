/*
 * Decides whether the desktop can open a type or address by reading the association files itself,
 * without starting a program. The public checks turn their question into a set of names, a MIME
 * type with its aliases and ancestors or one scheme name, and hasApplicationForAny() searches for
 * that set. It goes through the mimeapps.list files in order of importance, gathering removed
 * desktop ids as it goes, and then through what the applications declare. The order matters,
 * because a removal has to be known before the sources it hides are read. Nothing is cached, so a
 * call sees the files as they are at that moment.
 */
#include "ui/desktop/DesktopAssociations.h"

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QMimeType>
#include <QSet>
#include <QStandardPaths>
#include <functional>

namespace {

// Calls onEntry(group, key, values) for each "key=a;b;" line of a desktop-style ini file.
void readIni(
    const QString& path,
    const std::function<void(const QString&, const QString&, const QStringList&)>& onEntry) {
    QFile file(path);
    // A list that is missing or unreadable counts as an empty one: onEntry is simply not called.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return;
    QString group;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            group = line.mid(1, line.size() - 2);
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // Skips lines without "=" and lines with nothing before it.
        // "text/plain=a.desktop;b.desktop;" arrives as the key "text/plain" with two values, since
        // the empty part after the last ";" is dropped.
        if (eq <= 0) continue;
        onEntry(group, line.left(eq).trimmed(), line.mid(eq + 1).split(u';', Qt::SkipEmptyParts));
    }
}

// The mimeapps.list files, most important first: config folders before data folders, and in
// each folder the running desktop's own list before the common one.
QStringList mimeAppsLists() {
    // The variable may name several desktops: "ubuntu:GNOME" makes each folder contribute
    // ubuntu-mimeapps.list, gnome-mimeapps.list and mimeapps.list, in that order. The names are
    // lowercased because the file names are.
    QStringList desktops;
    for (const QString& d :
         qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts))
        desktops << d.toLower();
    QStringList dirs = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    dirs += QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    QStringList files;
    for (const QString& dir : dirs) {
        for (const QString& d : desktops)
            files << dir + u'/' + d + QStringLiteral("-mimeapps.list");
        files << dir + QStringLiteral("/mimeapps.list");
    }
    return files;
}

bool desktopFileExists(const QString& id) {
    // An association can outlive its application, so an id counts only while its .desktop file can
    // still be found.
    return !QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id).isEmpty();
}

}  // namespace

bool DesktopAssociations::hasApplicationFor(const QString& mimeTypeName) {
    return hasApplicationFor(QMimeDatabase().mimeTypeForName(mimeTypeName));
}

bool DesktopAssociations::hasApplicationFor(const QMimeType& type) {
    if (!type.isValid()) return false;
    // With the ancestors in the set, a program for a general type is enough: image/svg+xml also
    // counts as handled when something opens application/xml or text/plain.
    QSet<QString> names{type.name()};
    for (const QString& n : type.aliases()) names.insert(n);
    for (const QString& n : type.allAncestors()) names.insert(n);
    return hasApplicationForAny(names);
}

bool DesktopAssociations::hasHandlerForScheme(const QString& scheme) {
    // Scheme handlers are not in the MIME database; they are plain names in the same files.
    if (scheme.isEmpty()) return false;
    return hasApplicationForAny({QStringLiteral("x-scheme-handler/") + scheme.toLower()});
}

bool DesktopAssociations::hasApplicationForAny(const QSet<QString>& names) {
    // Associations removed by a more important list hide those of the lists after it.
    QSet<QString> removed;
    bool found = false;
    const auto usable = [&](const QString& id) {
        return !removed.contains(id) && desktopFileExists(id);
    };
    for (const QString& list : mimeAppsLists()) {
        if (found) break;
        readIni(list, [&](const QString& group, const QString& key, const QStringList& ids) {
            // readIni() cannot be stopped midway, so once a match is found the remaining lines are
            // passed over here.
            if (found || !names.contains(key)) return;
            if (group == QLatin1String("Removed Associations")) {
                for (const QString& id : ids) removed.insert(id);
            } else if (group == QLatin1String("Default Applications") ||
                       group == QLatin1String("Added Associations")) {
                for (const QString& id : ids)
                    if (usable(id)) found = true;
            }
        });
    }
    if (found) return true;

    // The types the installed applications declare themselves.
    for (const QString& dir :
         QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
        const QString cache = dir + QStringLiteral("/mimeinfo.cache");
        // Where a folder has a cache, it stands in for that folder's .desktop files, which are
        // then not read one by one.
        if (QFile::exists(cache)) {
            readIni(cache, [&](const QString& group, const QString& key, const QStringList& ids) {
                if (group != QLatin1String("MIME Cache") || !names.contains(key)) return;
                for (const QString& id : ids)
                    if (usable(id)) found = true;
            });
        } else {
            for (const QString& file :
                 QDir(dir).entryList({QStringLiteral("*.desktop")}, QDir::Files)) {
                // The file name serves as the desktop id here, which is why it can be compared
                // with the removed ids. No check that it exists is needed, as it has just been
                // listed.
                if (removed.contains(file)) continue;
                readIni(dir + u'/' + file, [&](const QString& group, const QString& key,
                                               const QStringList& types) {
                    if (group != QLatin1String("Desktop Entry") || key != QLatin1String("MimeType"))
                        return;
                    for (const QString& t : types)
                        if (names.contains(t)) found = true;
                });
            }
        }
        if (found) return true;
    }
    return false;
}
