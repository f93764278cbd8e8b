// The translation files under translations/ against the sources under src/: lupdate run afresh
// finds no text the template lacks, every language translates every text of the template, and
// no tr() is handed a text that lupdate cannot see.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {

// QUILL_SOURCE_DIR must expand to a string literal, because it is joined to the suffix at compile
// time.
const QString kTranslations = QStringLiteral(QUILL_SOURCE_DIR "/translations");

// Every language file beside the template.
QStringList languageFiles() {
    // The underscore in the pattern keeps the template quillotrope.ts out of the list. The result
    // holds bare file names, so callers put kTranslations in front.
    return QDir(kTranslations).entryList({QStringLiteral("quillotrope_*.ts")}, QDir::Files);
}

// The key leaves the translation out, so the same text has the same key in the template and in
// every language file, and the files can be compared as sets.
struct Message {
    QString context, source, disambiguation, translation;
    bool finished = false;
    QString key() const { return context + u'|' + source + u'|' + disambiguation; }
};

// Walks the XML once and carries the last context name forward to the messages that follow it. A
// file that fails to open records a test failure and yields an empty list, since a function that
// returns a value cannot use ASSERT.
QList<Message> readTs(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&file);
    QList<Message> messages;
    QString context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            Message m{context, {}, {}, {}, false};
            // Each branch must consume its child element up to the closing tag. Otherwise the next
            // readNextStartElement() would stop at that tag and end the message early.
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("source")) {
                    m.source = xml.readElementText();
                } else if (xml.name() == QLatin1String("comment")) {
                    m.disambiguation = xml.readElementText();
                } else if (xml.name() == QLatin1String("translation")) {
                    // The attribute is read first because readElementText() moves the reader past
                    // the start tag.
                    const bool unfinished = xml.attributes().value(QStringLiteral("type")) ==
                                            QLatin1String("unfinished");
                    m.translation = xml.readElementText();
                    m.finished = !unfinished && !m.translation.isEmpty();
                } else {
                    xml.skipCurrentElement();
                }
            }
            messages.append(m);
        }
    }
    // A parse error also ends the loop above, so without this check a truncated file would look
    // like a short but valid one.
    EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
    return messages;
}

QSet<QString> keysOf(const QList<Message>& messages) {
    QSet<QString> keys;
    for (const Message& m : messages) keys.insert(m.key());
    return keys;
}

// Sets iterate in no fixed order, so sorting keeps the failure output the same from run to run.
std::string listed(QStringList lines) {
    lines.sort();
    return lines.join(u'\n').toStdString();
}

// Failures to finish within 60 seconds or to exit with 0 are recorded without stopping the caller,
// which still gets the output so far. Merging the channels puts error messages into that text too.
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(60000)) << program.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << program.toStdString();
    return QString::fromLocal8Bit(p.readAll());
}

// The placeholders %1 .. %9 a text holds, each once however often it appears.
QSet<QString> placeholders(const QString& text) {
    // Comparing sets lets a translation reorder or repeat its placeholders: "%1 of %2" and "%2:
    // %1" both give {%1, %2}.
    static const QRegularExpression placeholder(QStringLiteral("%\\d"));
    QSet<QString> found;
    for (const auto& m : placeholder.globalMatch(text)) found.insert(m.captured());
    return found;
}

TEST(Translations, TemplateHoldsEveryTextOfTheSourcesAndNoOther) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fresh = dir.filePath(QStringLiteral("fresh.ts"));
    // The target is a new file because lupdate merges into an existing one, which would keep old
    // entries in the result.
    run(QStringLiteral(QUILL_LUPDATE),
        {"-silent", "-recursive", "-extensions", "cpp,h", "-locations", "none",
         QStringLiteral(QUILL_SOURCE_DIR "/src"), "-ts", fresh});
    const QSet<QString> inSources = keysOf(readTs(fresh));
    const QSet<QString> inTemplate = keysOf(readTs(kTranslations + "/quillotrope.ts"));
    // With an empty result the first comparison below would pass without having checked anything.
    ASSERT_GT(inSources.size(), 100);  // lupdate did read the sources
    EXPECT_TRUE((inSources - inTemplate).isEmpty())
        << "texts the template lacks (run ninja update_translations and translate them):\n"
        << listed((inSources - inTemplate).values());
    EXPECT_TRUE((inTemplate - inSources).isEmpty())
        << "texts no source holds any more (run ninja update_translations):\n"
        << listed((inTemplate - inSources).values());
}

TEST(Translations, EveryLanguageTranslatesEveryTextOfTheTemplate) {
    const QList<Message> templ = readTs(kTranslations + "/quillotrope.ts");
    // An empty listing would skip the loop and let the test pass.
    ASSERT_GE(languageFiles().size(), 2);  // German and French at least
    for (const QString& name : languageFiles()) {
        // Names the language file in each failure below, including those raised inside readTs()
        // and run().
        SCOPED_TRACE(name.toStdString());
        const QString path = kTranslations + u'/' + name;
        const bool french = name == u"quillotrope_fr.ts";
        const QList<Message> messages = readTs(path);
        // Only texts missing from the language file are reported here; extra ones still go through
        // the checks in the loop below.
        EXPECT_TRUE((keysOf(templ) - keysOf(messages)).isEmpty())
            << "missing:\n"
            << listed((keysOf(templ) - keysOf(messages)).values());
        QStringList unfinished, wrongPlaceholders, typography;
        for (const Message& m : messages) {
            if (!m.finished) unfinished << m.key();
            // An empty translation of a text with placeholders lands in both lists, as {%1}
            // differs from {}.
            if (placeholders(m.source) != placeholders(m.translation)) wrongPlaceholders << m.key();
            // French puts a non-breaking space before : ; ! ?, the percent sign and » and after «
            // (a plain one would let the sign start a new line); %1 is a placeholder, no sign.
            static const QRegularExpression plainSpaceBefore(
                QStringLiteral(" (?:[:;!?»]|%(?!\\d))|« "));
            // "50 %" with a plain space matches, while "de %1" does not, because the lookahead
            // rejects a percent sign followed by a digit.
            if (french && plainSpaceBefore.match(m.translation).hasMatch())
                typography << m.key() + QStringLiteral(" → ") + m.translation;
        }
        EXPECT_TRUE(unfinished.isEmpty()) << "unfinished:\n" << listed(unfinished);
        EXPECT_TRUE(wrongPlaceholders.isEmpty()) << "placeholders differ from the source:\n"
                                                 << listed(wrongPlaceholders);
        EXPECT_TRUE(typography.isEmpty()) << "plain space before a sign:\n" << listed(typography);

        // lrelease's own count, as the build compiles it.
        QTemporaryDir dir;
        // The compiled file goes to the temporary directory, so the run leaves the source tree
        // untouched.
        const QString report = run(QStringLiteral(QUILL_LRELEASE),
                                   {path, "-qm", dir.filePath(QStringLiteral("out.qm"))});
        // The back-reference demands that both counts agree: "Generated 120 translation(s) (120
        // finished and 0 unfinished)" passes, "(118 finished and 2 unfinished)" does not.
        EXPECT_TRUE(report.contains(QRegularExpression(QStringLiteral(
            "Generated (\\d+) translation\\(s\\) \\(\\1 finished and 0 unfinished\\)"))))
            << report.toStdString();
        // lrelease reports texts it left out on a line of their own, so the counts above would not
        // reveal them.
        EXPECT_FALSE(report.contains(QStringLiteral("untranslated"))) << report.toStdString();
    }
}

// lupdate reads texts only where they are written: tr(variable) shows it nothing. A variable is
// fine in tr() where the file marks its texts with QT_TR_NOOP or QT_TRANSLATE_NOOP, and in
// translate("Ctx", variable) where some file marks texts of that context with
// QT_TRANSLATE_NOOP("Ctx", ...).
TEST(Translations, TrIsHandedTextsThatLupdateCanSee) {
    // Group 1 is an optional literal context and group 2 an expression that starts like an
    // identifier. So tr(labels[i]) matches with no context, translate("Mixer", name) matches with
    // context Mixer, and tr("Open") does not match because a quote cannot start group 2.
    static const QRegularExpression variableCall(
        QStringLiteral("\\b(?:tr|translate)\\(\\s*(?:\"([^\"]*)\"\\s*,\\s*)?"
                       "([A-Za-z_][\\w.\\->\\[\\]()]*)\\s*[,)]"));
    static const QRegularExpression marked(QStringLiteral("QT_TR_NOOP|QT_TRANSLATE_NOOP"));
    static const QRegularExpression markedContext(
        QStringLiteral("QT_TRANSLATE_NOOP\\(\\s*\"([^\"]*)\""));
    // All files are loaded before any call is judged, since a context may be marked in a file that
    // comes later than the one using it.
    QMap<QString, QString> sources;  // path, text
    QSet<QString> markedContexts;
    QDirIterator files(QStringLiteral(QUILL_SOURCE_DIR "/src"), {"*.cpp", "*.h"}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        sources.insert(file.fileName(), text);
        for (const auto& m : markedContext.globalMatch(text)) markedContexts.insert(m.captured(1));
    }
    QStringList unmarked;
    for (auto s = sources.cbegin(); s != sources.cend(); ++s) {
        const bool markedHere = marked.match(s.value()).hasMatch();
        for (const auto& m : variableCall.globalMatch(s.value())) {
            // A call with a literal context is accepted if any file marks that context; a call
            // without one needs a marker in its own file.
            if (m.hasCaptured(1) ? markedContexts.contains(m.captured(1)) : markedHere) continue;
            const int line = int(s.value().left(m.capturedStart()).count(u'\n')) + 1;
            unmarked << QStringLiteral("%1:%2: %3").arg(s.key()).arg(line).arg(m.captured());
        }
    }
    EXPECT_TRUE(unmarked.isEmpty()) << "tr() of a variable whose texts no QT_TR_NOOP marks:\n"
                                    << listed(unmarked);
}

}  // namespace
