/*
 * Finds the tone plugin's file among a short, ordered list of folders and can test whether it
 * works at a given sample rate. path() takes the first file that exists in the list from
 * candidates(), while instantiates() loads a file into this process just long enough to make one
 * instance.
 */
#include "mixer/tone/TonePlugin.h"

#include <dlfcn.h>
#include <ladspa.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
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
    // The added slash keeps a sibling folder such as "build-old" from passing for "build".
    if (QDir::cleanPath(programFolder).startsWith(buildTree + QLatin1Char('/')))
        list << QStringLiteral(QUILL_BUILT_TONE_PLUGIN);
    list << kSystemFolder + QLatin1Char('/') + kFile;
    // For a program in /usr/bin the first and last entries are the same path; the earlier one is
    // kept, so the order holds.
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

bool instantiates(const QString& file, unsigned long rate) {
    // RTLD_NOW makes a library with unresolved symbols fail here, not in a later call.
    void* library = dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library) return false;
    bool made = false;
    if (const auto descriptorAt =
            reinterpret_cast<LADSPA_Descriptor_Function>(dlsym(library, "ladspa_descriptor"))) {
        for (unsigned long i = 0; const LADSPA_Descriptor* d = descriptorAt(i); ++i) {
            if (qstrcmp(d->Label, kLabel) != 0) continue;
            if (LADSPA_Handle instance = d->instantiate(d, rate)) {
                // The instance is released before dlclose(), since the code of cleanup() lies in
                // the library.
                d->cleanup(instance);
                made = true;
            }
            break;
        }
    }
    dlclose(library);
    return made;
}

}  // namespace TonePlugin
