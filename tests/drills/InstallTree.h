#pragma once

#include <QString>
#include <QTemporaryDir>

// The build tree installed with `cmake --install` into a fresh temporary prefix.
class InstallTree {
public:
    InstallTree();

    bool Installed() const { return FInstalled; }
    QString Log() const { return FLog; }
    QString Path(const QString& relative) const { return FPrefix.filePath(relative); }

    // The value of `key` in the [Desktop Entry] group of an installed desktop entry.
    static QString EntryValue(const QString& entryFile, const QString& key);

private:
    QTemporaryDir FPrefix;
    bool FInstalled = false;
    QString FLog;
};
