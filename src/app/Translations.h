#pragma once

#include <QLocale>
#include <QStringList>

class QTranslator;

// The program speaks the user's language where it has a translation: its own texts from the
// translations compiled into it, Qt's standard buttons and dialogs from Qt's qtbase
// translation. The language is the first of QLocale::uiLanguages() (LANGUAGE, then LC_ALL,
// LC_MESSAGES and LANG, as Qt reads them) that is English or has a translation, so that
// LANGUAGE=en keeps a German desktop's program English.
namespace Translations {

// Loads `translator` with the program's translation for the first of `languages`, most wanted
// first; false, leaving it empty, when English comes first or none has a translation. Needs
// no application object.
bool loadProgram(QTranslator& translator, const QStringList& languages = QLocale().uiLanguages());

// Installs the program's and Qt's translations for `languages` on the application object, which
// must exist, as its children.
void install(const QStringList& languages = QLocale().uiLanguages());

}  // namespace Translations
