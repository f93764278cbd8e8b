// Which translation the program loads for the languages the user wants, from the translations
// compiled into it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTranslator>

#include "app/Translations.h"

namespace {

TEST(Translations, TheFirstWantedLanguageThatIsEnglishOrTranslatedWins) {
    const struct {
        QStringList wanted;   // most wanted first, as QLocale::uiLanguages() lists them
        QString exitCommand;  // the tray menu's "Exit" in the language loaded
    } cases[] = {
        {{"de"}, "Beenden"},
        {{"de-AT", "de"}, "Beenden"},
        {{"fr-CA"}, "Quitter"},
        {{"xx"}, "Exit"},           // no such language
        {{"it-IT", "it"}, "Exit"},  // a language without a translation
        {{"it", "fr"}, "Quitter"},  // the next wanted language that has one
        {{"en-US", "de"}, "Exit"},  // English asked for first: LANGUAGE=en on a German desktop
        {{}, "Exit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wanted.join(':').toStdString());
        QTranslator translator;
        const bool loaded = Translations::loadProgram(translator, c.wanted);
        const QString exit = translator.translate("TrayMenu", "Exit");
        EXPECT_EQ(loaded, c.exitCommand != u"Exit");
        EXPECT_EQ(exit.isEmpty() ? QStringLiteral("Exit") : exit, c.exitCommand);
    }
}

}  // namespace
