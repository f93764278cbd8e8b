/*
 * Calls MessageBox::prepare on message boxes that are never shown and reads back their text,
 * details and window flags. One test feeds it texts at and just past the length limits, the other
 * changes which windows are open before the call. The limits come from MessageBox's own constants,
 * so changing one moves most boundary cases with it.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QWidget>

#include "ui/MessageBox.h"

namespace {

TEST(MessageBox, LongTextsAreShownCutWithTheWholeTextInTheDetails) {
    // No space in it, so the whole command is one run of 102405 characters.
    const QString command = QStringLiteral("/opt/") + QString(100 * 1024, u'x');
    const QString longText =
        QStringLiteral("Can't execute ") + command + QStringLiteral("\n\rFile not found");
    QString manyLines;
    for (int i = 0; i < 500; ++i) manyLines += QStringLiteral("line %1\n").arg(i);
    // n four-letter words joined by spaces take 5n - 1 characters, so (kMaxLineLength + 1) / 5
    // words are the most that fit on one line.
    const struct {
        const char* what;
        QString text;
        bool cut;
    } cases[] = {
        {"short", QStringLiteral("Sound card not found"), false},
        {"a run just fitting", QString(MessageBox::kMaxRunLength, u'a'), false},
        {"a run one too long", QString(MessageBox::kMaxRunLength + 1, u'a'), true},
        // A sentence wraps: a long one (a translation, a path inside) is shown whole.
        {"a long sentence", QStringList(60, QStringLiteral("word")).join(u' ') + " ~/.config/x",
         false},
        {"a sentence just fitting",  // words of four letters and a space
         QStringList((MessageBox::kMaxLineLength + 1) / 5, QStringLiteral("word")).join(u' '),
         false},
        {"a sentence one word too long",
         QStringList((MessageBox::kMaxLineLength + 1) / 5 + 1, QStringLiteral("word")).join(u' '),
         true},
        {"a 100 KB command", longText, true},
        {"500 lines", manyLines, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QMessageBox box;
        MessageBox::prepare(box, c.text);
        const QStringList lines = box.text().split(u'\n');
        EXPECT_LE(lines.size(), MessageBox::kMaxLines);
        for (const QString& line : lines) {
            EXPECT_LE(line.size(), MessageBox::kMaxLineLength);
            for (const QString& run : line.split(u' '))
                EXPECT_LE(run.size(), MessageBox::kMaxRunLength);
        }
        if (c.cut) {
            // simplified() turns each stretch of white space into one space, so "\n\r" and "\n"
            // compare equal.
            EXPECT_EQ(box.detailedText().simplified(), c.text.simplified());  // line ends aside
            EXPECT_TRUE(box.text().contains(u'…'));
            // What stands before the first ellipsis must be an unaltered beginning of the text.
            EXPECT_TRUE(c.text.startsWith(box.text().section(u'…', 0, 0)));
        } else {
            EXPECT_EQ(box.text(), c.text);
            EXPECT_EQ(box.detailedText(), QString());
        }
    }
}

TEST(MessageBox, StaysAboveAStayOnTopWindow) {
    QMessageBox plain;
    MessageBox::prepare(plain, QStringLiteral("text"));
    EXPECT_FALSE(plain.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    // Shown only after the first box was prepared. The second box gets no parent, so prepare has
    // to find this window by itself.
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window.show();
    QMessageBox box;
    MessageBox::prepare(box, QStringLiteral("text"));
    EXPECT_TRUE(box.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

}  // namespace
