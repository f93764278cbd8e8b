#pragma once

#include <QString>
#include <QTemporaryDir>

// The build tree installed with `cmake --install` into a fresh temporary prefix.
class InstallTree {
public:
    InstallTree();

    bool installed() const { return m_installed; }
    QString log() const { return m_log; }
    QString path(const QString& relative) const { return m_prefix.filePath(relative); }

    // The value of `key` in the [Desktop Entry] group of an installed desktop entry.
    static QString entryValue(const QString& entryFile, const QString& key);

private:
    QTemporaryDir m_prefix;
    bool m_installed = false;
    QString m_log;
};
