#pragma once

#include <QSet>
#include <QString>

class QMimeType;

// Answers whether the desktop has a program to open a file type with, from the freedesktop
// association files: mimeapps.list in the config and data folders (defaults, added and removed
// associations) and the applications' mimeType entries (mimeinfo.cache, else the .desktop
// files themselves). A type counts as handled when it or one of its parent types is; an
// address scheme ("https", "mailto") when some program handles "x-scheme-handler/<scheme>".
class DesktopAssociations {
public:
    static bool hasApplicationFor(const QMimeType& type);
    static bool hasApplicationFor(const QString& mimeTypeName);
    static bool hasHandlerForScheme(const QString& scheme);

private:
    static bool hasApplicationForAny(const QSet<QString>& names);
};
