#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace Translations {

bool loadProgram(QTranslator& translator, const QStringList& languages) {
    for (const QString& name : languages) {
        const QLocale locale(name);
        if (locale.language() == QLocale::English) return false;  // the texts' own language
        if (translator.load(locale, QStringLiteral("quillotrope"), QStringLiteral("_"),
                            QStringLiteral(":/translations")))
            return true;
    }
    return false;
}

void install(const QStringList& languages) {
    QCoreApplication* app = QCoreApplication::instance();
    auto* program = new QTranslator(app);
    if (!loadProgram(*program, languages)) {
        delete program;
        return;
    }
    QCoreApplication::installTranslator(program);
    // What else follows the language (the help pages) follows the translation.
    QLocale::setDefault(QLocale(program->language()));
    // Qt's own texts in the same language; without Qt's translation package they stay English.
    auto* qt = new QTranslator(app);
    if (qt->load(QLocale(program->language()), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
}

}  // namespace Translations
