/*
 * Builds a list of places for the plugin file and takes the first that holds a regular file, so
 * the order in candidates() decides which copy wins.
 */
#include "mixer/tone/TonePlugin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace TonePlugin {

namespace {

const QString kFile = QStringLiteral("quillotrope_tone.so");
const QString kSystemFolder = QStringLiteral("/usr/lib/ladspa");

}  // namespace

QStringList candidates(const QString& programFolder) {
    QStringList list;
    list << QDir::cleanPath(programFolder + QLatin1String("/../lib/ladspa/") + kFile);
    const QString buildTree = QStringLiteral(QUILL_BUILD_TREE);
    // The added slash keeps a sibling such as /src/build-old from passing for a folder inside
    // /src/build.
    if (QDir::cleanPath(programFolder).startsWith(buildTree + QLatin1Char('/')))
        list << QStringLiteral(QUILL_BUILT_TONE_PLUGIN);
    list << kSystemFolder + QLatin1Char('/') + kFile;
    // For /usr/bin the first and last entries are the same path; the earlier one stays.
    list.removeDuplicates();
    return list;
}

QString path() {
    for (const QString& file : candidates(QCoreApplication::applicationDirPath()))
        if (QFileInfo(file).isFile()) return file;
    return QString();
}

QString missingReason() {
    return QCoreApplication::translate("TonePlugin", "the tone plugin %1 is not installed in %2")
        .arg(kFile, kSystemFolder);
}

}  // namespace TonePlugin
