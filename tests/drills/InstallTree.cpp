/*
 * Building an InstallTree runs the whole `cmake --install` synchronously and records its success
 * and output, so a test asserts installed() first and then reads paths and entry values from the
 * temporary prefix.
 */
#include "InstallTree.h"

#include <QFile>
#include <QProcess>

InstallTree::InstallTree() {
    QProcess cmake;
    cmake.setProcessChannelMode(QProcess::MergedChannels);
    cmake.start(QStringLiteral(QUILL_CMAKE_COMMAND),
                {"--install", QStringLiteral(QUILL_BINARY_DIR), "--prefix", m_prefix.path()});
    // exitCode() means something only after a normal exit, so a timeout, a crash and a non-zero
    // code each count as failure.
    m_installed = cmake.waitForFinished(120000) && cmake.exitStatus() == QProcess::NormalExit &&
                  cmake.exitCode() == 0;
    m_log = QString::fromLocal8Bit(cmake.readAll());
}

QString InstallTree::entryValue(const QString& entryFile, const QString& key) {
    QFile file(entryFile);
    if (!file.open(QIODevice::ReadOnly)) return {};
    bool inEntry = false;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        // Each group header switches the flag, so the same key in a later group is not returned.
        if (line.startsWith('['))
            inEntry = line == QLatin1String("[Desktop Entry]");
        else if (inEntry && line.section('=', 0, 0).trimmed() == key)
            return line.section('=', 1).trimmed();
    }
    return {};
}
