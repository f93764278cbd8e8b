// The dialogs and message boxes in German and French under the rig's X server, with the
// translations the program installs: every text is there in the language, and no label,
// button or group box gets less room than it asks for or reaches past its window.
// QUILL_SCREENSHOTS=<folder> keeps a picture of each, to be looked at.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include "FakeOptionsHost.h"
#include "ScriptedPrompts.h"
#include "app/Translations.h"
#include "ui/MessageBox.h"
#include "ui/dialogs/AboutBox.h"
#include "ui/dialogs/DiagnosticDialog.h"
#include "ui/dialogs/OptionsDialog.h"

namespace {

struct Language {
    const char* code;
    const char* optionsTitle;  // the dialog's own text
    const char* cancel;        // Qt's own standard button
    const char* mute;          // the double-click action
};
void PrintTo(const Language& l, std::ostream* os) {
    *os << l.code;
}
const Language kLanguages[] = {
    {"de", "Optionen", "Abbrechen", "Stummschalten"},
    {"fr", "Options", "Annuler", "Couper le son"},
};

class TranslatedDialogs : public ::testing::TestWithParam<Language> {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs the test rig's X server (scripts/rig start)";
        Translations::install({QString::fromLatin1(GetParam().code)});
    }
    void TearDown() override {
        for (QTranslator* t : qApp->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
        QLocale::setDefault(QLocale::c());
    }

    // Shows the window as the user sees it and checks each text widget in it.
    void expectEveryTextFits(QWidget& window, const QString& name) {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(50);  // the window manager's configure
        const QRect bounds = window.rect();
        int checked = 0;
        for (QWidget* w : window.findChildren<QWidget*>()) {
            if (!w->isVisible() || w->window() != &window) continue;
            const bool text = qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) ||
                              qobject_cast<QGroupBox*>(w);
            if (!text) continue;
            ++checked;
            const QString what =
                QStringLiteral("%1 %2 \"%3\"")
                    .arg(name, QString::fromLatin1(w->metaObject()->className()), textOf(w));
            // A group box's title needs its minimum, a wrapped label the height of its lines
            // at its width; other labels and buttons their size hint.
            const auto* label = qobject_cast<QLabel*>(w);
            const QSize wanted = qobject_cast<QGroupBox*>(w)  ? w->minimumSizeHint()
                                 : label && label->wordWrap() ? QSize(w->minimumSizeHint().width(),
                                                                      w->heightForWidth(w->width()))
                                                              : w->sizeHint();
            EXPECT_GE(w->width(), wanted.width()) << what.toStdString();
            EXPECT_GE(w->height(), wanted.height()) << what.toStdString();
            const QRect inWindow(w->mapTo(&window, QPoint(0, 0)), w->size());
            EXPECT_TRUE(bounds.contains(inWindow))
                << what.toStdString() << " reaches past the window";
        }
        EXPECT_GT(checked, 0) << name.toStdString();
        const QString folder = qEnvironmentVariable("QUILL_SCREENSHOTS");
        if (!folder.isEmpty())
            window.grab().save(QDir(folder).filePath(
                QStringLiteral("%1-%2.png").arg(QString::fromLatin1(GetParam().code), name)));
    }
    static QString textOf(QWidget* w) {
        if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
        if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
        return {};
    }

    QTemporaryDir dir;
};

TEST_P(TranslatedDialogs, EveryPageOfTheOptions) {
    FakeOptionsHost host(dir.filePath("Quillotrope.conf"));
    ScriptedPrompts prompts;
    OptionsDialog dialog(host, prompts);
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(GetParam().optionsTitle));
    EXPECT_EQ(dialog.muteRadio->text(), QString::fromUtf8(GetParam().mute));
    for (int page = 0; page < dialog.optionsTabs->count(); ++page) {
        dialog.optionsTabs->setCurrentIndex(page);
        expectEveryTextFits(dialog, QStringLiteral("options-%1").arg(page));
    }
}

TEST_P(TranslatedDialogs, TheAboutBoxAndTheDiagnostic) {
    ScriptedPrompts prompts;
    AboutBox about(nullptr, prompts);
    EXPECT_NE(about.windowTitle(), QStringLiteral("About Quillotrope"));
    expectEveryTextFits(about, QStringLiteral("about"));

    DiagnosticDialog diagnostic;
    EXPECT_NE(diagnostic.notDetectedLabel->text(),
              QStringLiteral("Tone adjustments hardware is not detected."));
    expectEveryTextFits(diagnostic, QStringLiteral("diagnostic"));
    DiagnosticDialog elsewhere(DiagnosticDialog::Cause::ToneInAnotherCopy);
    EXPECT_NE(elsewhere.notDetectedLabel->text(),
              QStringLiteral("Another copy of Quillotrope runs the software tone adjustments."));
    EXPECT_NE(elsewhere.causeLabel->text(),
              QStringLiteral("Treble and bass are adjusted in its window."));
    expectEveryTextFits(elsewhere, QStringLiteral("diagnostic-another-copy"));
}

TEST_P(TranslatedDialogs, MessageBoxesWithQtsOwnButtons) {
    // The longest texts the program shows in a box: a failed launch with its reason, the
    // control panel's question, a damaged settings file.
    const struct {
        const char* name;
        QString text;
        QMessageBox::StandardButtons buttons;
    } boxes[] = {
        {"launch",
         QCoreApplication::translate("Launcher", "Can't execute %1").arg("pavucontrol") + "\n\r" +
             QCoreApplication::translate(
                 "Launcher",
                 "The DDE transaction could not be completed because other DDE transactions "
                 "were being processed"),
         QMessageBox::Ok},
        {"control-panel",
         QCoreApplication::translate("Launcher", "Can not execute Control Panel Applet"),
         QMessageBox::Ok | QMessageBox::Cancel},
        {"settings",
         QCoreApplication::translate(
             "SettingsStore",
             "The settings file %1 is damaged and could not be kept aside; Quillotrope started "
             "with default settings and leaves the file as it is.")
             .arg("~/.config/Quillotrope/Quillotrope.conf"),
         QMessageBox::Ok},
    };
    for (const auto& b : boxes) {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Quillotrope"), QString(),
                        b.buttons);
        MessageBox::prepare(box, b.text);
        EXPECT_EQ(box.text(), b.text) << "shown cut short";
        if (b.buttons & QMessageBox::Cancel) {
            EXPECT_EQ(box.button(QMessageBox::Cancel)->text(),
                      QString::fromUtf8(GetParam().cancel));
        }
        expectEveryTextFits(box, QString::fromLatin1(b.name));
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, TranslatedDialogs, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return std::string(info.param.code); });

}  // namespace
