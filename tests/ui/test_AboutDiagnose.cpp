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
#include "settings/SettingsStore.h"
#include "ui/HelpViewer.h"
#include "ui/unAbout.h"
#include "ui/unDiagnose.h"

namespace {

// The dialog is built but not shown, so these checks read the texts straight from the labels. The
// comparison is exact: the trailing spaces in StaticText2 and StaticText5 count, and trimming them
// in the dialog fails the test.
TEST(Diagnose, SixLinesExactlyAsWritten) {
    TfmDiagnose d;
    EXPECT_EQ(d.windowTitle(), "Quillotrope: start-up diagnostic");
    EXPECT_EQ(d.StaticText1->text(), "Tone adjustments hardware is not detected.");
    EXPECT_EQ(d.StaticText2->text(), "Probably, sound card is not capable or drivers ");
    EXPECT_EQ(d.StaticText3->text(), "are not properly set.");
    EXPECT_EQ(d.StaticText4->text(), "Quillotrope 1.07 allows to adjust volume and balance,");
    EXPECT_EQ(d.StaticText5->text(),
              "use mute, normalization and presets with current configuration. ");
    EXPECT_EQ(d.StaticText6->text(),
              "Software tone adjustments will be available in the future releases.");
    EXPECT_EQ(d.cbDoNotAsk->text(), "Do not display this message in the future");
    EXPECT_FALSE(d.cbDoNotAsk->isChecked());
    EXPECT_EQ(d.btYes->text(), "OK");
    EXPECT_TRUE(d.btYes->isDefault());
    EXPECT_FALSE(d.Image2->pixmap().isNull());
}

// The four cases cross the tick with the way of closing. The result has to follow the tick alone:
// "close box ticked" expects true although OK is not pressed, and "OK unticked" expects false
// although it is.
TEST(Diagnose, DoNotAskIsReadHoweverTheDialogCloses) {
    struct Case {
        const char* name;
        bool tick;
        bool closeBox;
    } cases[] = {{"OK unticked", false, false},
                 {"OK ticked", true, false},
                 {"close box ticked", true, true},
                 {"close box unticked", false, true}};
    for (const Case& c : cases) {
        // Queued before Execute is called, because Execute returns only once the dialog is closed.
        // The zero timer fires when events are processed there, finds the dialog as the active
        // modal widget and closes it. Capturing by reference holds because c outlives that call.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<TfmDiagnose*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            if (c.tick) QTest::mouseClick(d->cbDoNotAsk, Qt::LeftButton);
            if (c.closeBox)
                d->close();
            else
                QTest::mouseClick(d->btYes, Qt::LeftButton);
        });
        EXPECT_EQ(TfmDiagnose::Execute(), c.tick) << c.name;
    }
}

TEST(About, ControlsTextsAndTabOrder) {
    TfmAbout box(nullptr);
    EXPECT_EQ(box.windowTitle(), "About Quillotrope");
    EXPECT_EQ(box.minimumSize(), box.maximumSize());  // not resizable
    // Only a lower bound, so a layout that needs more room still passes.
    EXPECT_GE(box.width(), 388);
    EXPECT_EQ(box.StaticText1->text(), "Quillotrope 1.07c");
    EXPECT_EQ(box.lbWeb->text(), QString("Internet: ") + TfmAbout::DefaultWebAddress);
    EXPECT_EQ(box.lbMail->text(), QString("E-mail: ") + TfmAbout::DefaultMailAddress);
    EXPECT_EQ(box.btAcknowledgments->text(), "&Acknowledgments ");
    EXPECT_TRUE(box.btOk->isDefault());
    EXPECT_FALSE(box.Image2->pixmap().isNull());
    // Tab order is read from the focus chain by comparing pointers: OK, Acknowledgments, web site,
    // e-mail. A widget inserted between two of them breaks the chain and the test.
    EXPECT_EQ(box.btOk->nextInFocusChain(), box.btAcknowledgments);
    EXPECT_EQ(box.btAcknowledgments->nextInFocusChain(), box.btWebSite);
    EXPECT_EQ(box.btWebSite->nextInFocusChain(), box.btEmail);
}

// ScriptedPrompts records each URL instead of opening it. With urlsOpen true the failure callback
// is not run, so warnings stays empty; with it false the callback runs at once and the box's
// message lands in warnings.
TEST(About, AddressesComeFromSettingsAndFailuresAreReported) {
    QTemporaryDir dir;
    SettingsStore store(dir.filePath("q.conf"));
    store.writeString(SettingsStore::mainKey(), "WebAddress", "https://example.net/q");
    store.writeString(SettingsStore::mainKey(), "MailAddress", "me@example.net");
    ScriptedPrompts prompts;
    TfmAbout box(&store, prompts);
    box.btWebSite->click();
    box.btEmail->click();
    // Fatal on purpose, since the lines below index both entries.
    ASSERT_EQ(prompts.urls.size(), 2);
    EXPECT_EQ(prompts.urls[0], QUrl("https://example.net/q"));
    // The mail link is checked in parts, so the test does not depend on how the space in the
    // subject is encoded.
    EXPECT_EQ(prompts.urls[1].scheme(), "mailto");
    EXPECT_EQ(prompts.urls[1].path(), "me@example.net");
    EXPECT_EQ(QUrlQuery(prompts.urls[1]).queryItemValue("subject"), "Quillotrope feedback");
    EXPECT_TRUE(prompts.warnings.isEmpty());

    prompts.urlsOpen = false;
    box.btWebSite->click();
    box.btEmail->click();
    // Compares the whole list, so each failed click must add exactly one warning, in click order.
    EXPECT_EQ(prompts.warnings,
              (QStringList{"Can't execute default browser", "Can't execute default emailer"}));

    // Stored values that are not a web page or a plain address fall back to the defaults.
    for (const char* web : {"file:///etc/passwd", "/usr/bin/xterm", ""}) {
        store.writeString(SettingsStore::mainKey(), "WebAddress", web);
        EXPECT_EQ(TfmAbout::WebAddress(&store), TfmAbout::DefaultWebAddress) << web;
    }
    // In turn: an address carrying an extra header in its query, two recipients, and text without
    // an @.
    for (const char* mail : {"a@b.org?cc=x@y.org", "a@b.org,c@d.org", "nobody"}) {
        store.writeString(SettingsStore::mainKey(), "MailAddress", mail);
        EXPECT_EQ(TfmAbout::MailAddress(&store), TfmAbout::DefaultMailAddress) << mail;
    }
}

TEST(Help, ContentsTopicsAndMissingTopics) {
    for (const char* page :
         {"contents", "5", "90", "150", "160", "170", "180", "190", "200", "210", "220"}) {
        // The ":/" prefix reads from the Qt resources built into the program, so a page left out
        // of them fails here.
        QFile f(QString(":/help/%1.html").arg(page));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << page;
        EXPECT_TRUE(f.readAll().contains("<title>")) << page;
    }
    TfmAbout box(nullptr);
    box.setModal(true);
    box.show();
    box.btAcknowledgments->click();
    HelpViewer* viewer = HelpViewer::Existing(&box);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->Browser()->source(), HelpViewer::TopicUrl(90));
    // The title comes from the loaded page itself, so this shows that topic 90 was really read and
    // not just set as the source.
    EXPECT_EQ(viewer->Browser()->documentTitle(), "Acknowledgments");

    HelpViewer::ShowContents();
    HelpViewer* shared = HelpViewer::Existing();
    ASSERT_NE(shared, nullptr);
    // The viewer opened from the box is looked up by that box, the shared one without an argument;
    // they must be separate windows.
    EXPECT_NE(shared, viewer);
    EXPECT_EQ(shared->Browser()->source(), HelpViewer::ContentsUrl());
    // A number with no page keeps the same shared viewer and puts a message in it instead of
    // opening another.
    HelpViewer::ShowTopic(4242);
    EXPECT_EQ(HelpViewer::Existing(), shared);
    EXPECT_TRUE(shared->Browser()->toPlainText().contains("no help topic"));
    shared->close();
    box.close();
}

}  // namespace
