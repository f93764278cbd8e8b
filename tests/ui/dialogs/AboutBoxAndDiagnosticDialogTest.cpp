// The about box, the start-up diagnostic and the help viewer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QUrlQuery>

#include "ScriptedPrompts.h"
#include "UnnamedControls.h"
#include "settings/SettingsStore.h"
#include "ui/dialogs/AboutBox.h"
#include "ui/dialogs/DiagnosticDialog.h"
#include "ui/dialogs/HelpViewer.h"

namespace {

// The strings are compared to the last character, blanks included: causeLabel ends in a space
// because its sentence runs on in causeEndLabel, and featuresEndLabel ends in one too. The dialog
// is not shown here, so the constructor alone must set texts, default button and picture.
TEST(DiagnosticDialog, SixLinesExactlyAsWritten) {
    DiagnosticDialog d;
    EXPECT_EQ(d.windowTitle(), "Quillotrope: start-up diagnostic");
    EXPECT_EQ(d.notDetectedLabel->text(), "Tone adjustments hardware is not detected.");
    EXPECT_EQ(d.causeLabel->text(), "Probably, sound card is not capable or drivers ");
    EXPECT_EQ(d.causeEndLabel->text(), "are not properly set.");
    EXPECT_EQ(d.featuresLabel->text(), "Quillotrope 1.07 allows to adjust volume and balance,");
    EXPECT_EQ(d.featuresEndLabel->text(),
              "use mute, normalization and presets with current configuration. ");
    EXPECT_EQ(d.futureLabel->text(),
              "Software tone adjustments will be available in the future releases.");
    EXPECT_EQ(d.doNotAskCheck->text(), "Do not display this message in the future");
    EXPECT_FALSE(d.doNotAskCheck->isChecked());
    EXPECT_EQ(d.yesButton->text(), "OK");
    EXPECT_TRUE(d.yesButton->isDefault());
    // A picture that fails to load gives a null pixmap and leaves the label blank with no other
    // sign, so this is the check that the image was found.
    EXPECT_FALSE(d.warningLabel->pixmap().isNull());
}

// Where another copy runs the software tone, nothing blames the card or promises a release.
TEST(DiagnosticDialog, WhereAnotherCopyRunsTheToneItSaysSo) {
    DiagnosticDialog d(DiagnosticDialog::Cause::ToneInAnotherCopy);
    d.show();
    // isVisible() is false for a child of a window that is not shown, so the window has to be up
    // before the visible labels are gathered.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    QStringList shown;
    // findChildren walks the object tree, not the screen, so the expected list also fixes the
    // order of the labels there. The picture's label has no text and drops out.
    for (const QLabel* label : d.findChildren<QLabel*>())
        if (label->isVisible() && !label->text().isEmpty()) shown << label->text();
    EXPECT_EQ(shown, QStringList({"Another copy of Quillotrope runs the software tone adjustments.",
                                  "Treble and bass are adjusted in its window.",
                                  "Quillotrope 1.07 allows to adjust volume and balance,",
                                  "use mute, normalization and presets with current "
                                  "configuration. "}));
    EXPECT_TRUE(d.doNotAskCheck->isVisible());
    EXPECT_TRUE(d.yesButton->isVisible());
    // The lines that stay keep their places: the window has no gap where a line went.
    EXPECT_EQ(d.featuresLabel->y(), DiagnosticDialog().featuresLabel->y());
}

// execute() returns the state of the check box, not which way the dialog was left: "close box
// ticked" must give true and "OK unticked" false.
TEST(DiagnosticDialog, DoNotAskIsReadHoweverTheDialogCloses) {
    struct Case {
        const char* name;
        bool tick;
        bool closeBox;
    } cases[] = {{"OK unticked", false, false},
                 {"OK ticked", true, false},
                 {"close box ticked", true, true},
                 {"close box unticked", false, true}};
    for (const Case& c : cases) {
        // execute() blocks in a modal event loop, so the user's action is queued beforehand and
        // runs once that loop is turning and the dialog is the active modal widget. Capturing c by
        // reference works because execute() returns before the loop moves on to the next case.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<DiagnosticDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            if (c.tick) QTest::mouseClick(d->doNotAskCheck, Qt::LeftButton);
            if (c.closeBox)
                d->close();
            else
                QTest::mouseClick(d->yesButton, Qt::LeftButton);
        });
        EXPECT_EQ(DiagnosticDialog::execute(), c.tick) << c.name;
    }
}

TEST(AboutBox, ControlsTextsAndTabOrder) {
    // With no settings store the box has nowhere to read addresses from, so both labels must show
    // the built-in defaults.
    AboutBox box(nullptr);
    EXPECT_EQ(box.windowTitle(), "About Quillotrope");
    EXPECT_EQ(box.minimumSize(), box.maximumSize());  // not resizable
    EXPECT_GE(box.width(), 388);
    EXPECT_EQ(box.versionLabel->text(), "Quillotrope 1.07c");
    EXPECT_EQ(box.webLabel->text(), QString("Internet: ") + AboutBox::defaultWebAddress);
    EXPECT_EQ(box.mailLabel->text(), QString("E-mail: ") + AboutBox::defaultMailAddress);
    EXPECT_EQ(box.acknowledgmentsButton->text(), "&Acknowledgments ");
    EXPECT_TRUE(box.okButton->isDefault());
    EXPECT_FALSE(box.logoLabel->pixmap().isNull());
    // The focus chain links every widget of the window, labels included. These checks therefore
    // hold only while the buttons follow one another directly, with nothing placed between them.
    EXPECT_EQ(box.okButton->nextInFocusChain(), box.acknowledgmentsButton);
    EXPECT_EQ(box.acknowledgmentsButton->nextInFocusChain(), box.webSiteButton);
    EXPECT_EQ(box.webSiteButton->nextInFocusChain(), box.emailButton);
}

TEST(AboutBoxAndDiagnosticDialog, EveryControlHasAnAccessibleName) {
    AboutBox box(nullptr);
    DiagnosticDialog diagnostic;
    // The casts give the braced list one element type; two pointers to different dialog classes
    // would not deduce.
    for (QDialog* dialog : {static_cast<QDialog*>(&box), static_cast<QDialog*>(&diagnostic)}) {
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        const QStringList unnamed = unnamedControls(dialog);
        EXPECT_TRUE(unnamed.isEmpty())
            << dialog->windowTitle().toStdString() << ": " << unnamed.join("; ").toStdString();
    }
}

TEST(AboutBox, AddressesComeFromSettingsAndFailuresAreReported) {
    QTemporaryDir dir;
    SettingsStore store(dir.filePath("q.conf"));
    store.writeString(SettingsStore::mainKey(), "WebAddress", "https://example.net/q");
    store.writeString(SettingsStore::mainKey(), "MailAddress", "me@example.net");
    ScriptedPrompts prompts;
    // The box opens addresses through the prompts object, so the clicks below leave their URLs in
    // prompts.urls for the test to read.
    AboutBox box(&store, prompts);
    box.webSiteButton->click();
    box.emailButton->click();
    // ASSERT rather than EXPECT, because the next lines index into the list.
    ASSERT_EQ(prompts.urls.size(), 2);
    EXPECT_EQ(prompts.urls[0], QUrl("https://example.net/q"));
    EXPECT_EQ(prompts.urls[1].scheme(), "mailto");
    EXPECT_EQ(prompts.urls[1].path(), "me@example.net");
    // The mail URL is checked in parts, and queryItemValue decodes the subject, so the way its
    // space is encoded in the URL does not matter.
    EXPECT_EQ(QUrlQuery(prompts.urls[1]).queryItemValue("subject"), "Quillotrope feedback");
    EXPECT_TRUE(prompts.warnings.isEmpty());

    // From here opening a URL fails. The warnings were empty until now, so the list must hold
    // exactly one message for each click, in click order.
    prompts.urlsOpen = false;
    box.webSiteButton->click();
    box.emailButton->click();
    EXPECT_EQ(prompts.warnings,
              (QStringList{"Can't execute default browser", "Can't execute default emailer"}));

    // Stored values that are not a web page or a plain address fall back to the defaults.
    for (const char* web : {"file:///etc/passwd", "/usr/bin/xterm", ""}) {
        // webAddress() and mailAddress() take the store on each call, so a changed value counts at
        // once without a new box. An empty stored address is treated like a wrong one, not shown
        // as blank.
        store.writeString(SettingsStore::mainKey(), "WebAddress", web);
        EXPECT_EQ(AboutBox::webAddress(&store), AboutBox::defaultWebAddress) << web;
    }
    // In a mailto URL a question mark starts header fields and a comma separates recipients, so
    // the first two would address more people than one. The third has no @ at all.
    for (const char* mail : {"a@b.org?cc=x@y.org", "a@b.org,c@d.org", "nobody"}) {
        store.writeString(SettingsStore::mainKey(), "MailAddress", mail);
        EXPECT_EQ(AboutBox::mailAddress(&store), AboutBox::defaultMailAddress) << mail;
    }
}

TEST(Help, ContentsTopicsAndMissingTopics) {
    for (const char* page :
         {"contents", "5", "90", "150", "160", "170", "180", "190", "200", "210", "220"}) {
        QFile f(QString(":/help/%1.html").arg(page));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << page;
        EXPECT_TRUE(f.readAll().contains("<title>")) << page;
    }
    // One viewer for the whole program, kept on top when what opened it is.
    QWidget onTop(nullptr, Qt::WindowStaysOnTopHint);
    AboutBox box(nullptr, DialogPrompts::desktop(), &onTop);
    box.show();
    box.acknowledgmentsButton->click();
    // existing() hands back the viewer that the click has opened, which is why it is asked for
    // after the click.
    HelpViewer* viewer = HelpViewer::existing();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->browser()->source(), HelpViewer::topicUrl(90));
    EXPECT_EQ(viewer->windowTitle(), "Quillotrope Help - Acknowledgments");
    EXPECT_TRUE(viewer->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Qt deletes children with their parent. Without a parent the viewer can outlive the box that
    // opened it and be shared.
    EXPECT_EQ(viewer->parentWidget(), nullptr);

    // Called without an opener, this reuses the same viewer but drops the stay-on-top hint it took
    // from the box's parent.
    HelpViewer::showContents();
    HelpViewer* shared = HelpViewer::existing();
    EXPECT_EQ(shared, viewer);
    EXPECT_EQ(shared->browser()->source(), HelpViewer::contentsUrl());
    EXPECT_EQ(shared->windowTitle(), "Quillotrope Help");
    EXPECT_FALSE(shared->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // No page has this number. The viewer stays the same object and says so in its text instead of
    // going blank.
    HelpViewer::showTopic(4242);
    EXPECT_EQ(HelpViewer::existing(), shared);
    EXPECT_TRUE(shared->browser()->toPlainText().contains("no help topic"));
    shared->close();
    box.close();
}

// A page translated under help/<language>/ is shown in that language; every other page, and
// every page in a language without translated ones or in English, is the English page. The test
// brings one German page of its own.
TEST(HelpViewer, TranslatedPagesWhereTheyExistTheEnglishOnesElsewhere) {
    // Languages are tried in order. For {"it", "de"} nothing exists in Italian, so the German page
    // is taken; for {"en-US", "de"} English comes first and ends the search, although a German
    // page exists. An empty list gives the English page.
    const struct {
        QStringList languages;
        const char* page;
        const char* url;
    } cases[] = {
        {{"de-DE", "de"}, "90.html", "qrc:/help/de/90.html"},
        {{"de"}, "contents.html", "qrc:/help/contents.html"},
        {{"it", "de"}, "90.html", "qrc:/help/de/90.html"},
        {{"en-US", "de"}, "90.html", "qrc:/help/90.html"},
        {{"fr"}, "90.html", "qrc:/help/90.html"},
        {{"xx"}, "90.html", "qrc:/help/90.html"},
        {{}, "90.html", "qrc:/help/90.html"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.languages.join(':') + ' ' + c.page).toStdString());
        const QUrl url = HelpViewer::pageUrl(QString::fromLatin1(c.page), c.languages);
        EXPECT_EQ(url.toString().toStdString(), c.url);
        // Qt opens resources as files under a colon path: qrc:/help/de/90.html has the path
        // /help/de/90.html, which becomes :/help/de/90.html. This proves the chosen page is really
        // there, not just well named.
        EXPECT_TRUE(QFile::exists(':' + url.path()));
    }
}

}  // namespace
