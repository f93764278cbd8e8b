// `cmake --install` into a fresh prefix: the program, its menu entry (as the desktop's own
// validator sees it), the icon the entry names and the help pages, each in its standard place.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "InstallTree.h"

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Verdict {
    int status = -1;  // -1: the tool is missing or did not end
    QString output;
};

// Runs one of the desktop's validators (installed by scripts/setup --rig).
Verdict runValidator(const QString& tool, const QStringList& args) {
    const QString path = QStandardPaths::findExecutable(tool);
    if (path.isEmpty()) return {-1, tool + " is missing (scripts/setup --rig)"};
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(path, args);
    if (!p.waitForFinished(30000)) return {-1, tool + " did not end"};
    return {p.exitCode(), QString::fromLocal8Bit(p.readAll())};
}

TEST(Install, ProgramEntryIconAndHelpGoToTheirStandardPlaces) {
    const InstallTree tree;
    ASSERT_TRUE(tree.installed()) << tree.log().toStdString();

    const QFileInfo program(tree.path("bin/quillotrope"));
    EXPECT_TRUE(program.isFile() && program.isExecutable()) << program.filePath().toStdString();

    const QString entry = tree.path("share/applications/quillotrope.desktop");
    ASSERT_TRUE(QFileInfo::exists(entry));
    const Verdict entryVerdict = runValidator("desktop-file-validate", {entry});
    EXPECT_EQ(entryVerdict.status, 0) << entryVerdict.output.toStdString();
    EXPECT_FALSE(entryVerdict.output.contains("error")) << entryVerdict.output.toStdString();

    // The entry starts the installed program and names an installed icon.
    const QString exec = InstallTree::entryValue(entry, "Exec").section(' ', 0, 0);
    EXPECT_EQ(QStandardPaths::findExecutable(exec, {tree.path("bin")}), program.filePath());
    const QString icon = InstallTree::entryValue(entry, "Icon");
    ASSERT_FALSE(icon.isEmpty());
    const QStringList sizes =
        QDir(tree.path("share/icons/hicolor")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    int icons = 0;
    for (const QString& size : sizes) {
        const QString file = tree.path("share/icons/hicolor/" + size + "/apps/" + icon + ".png");
        if (!QFileInfo::exists(file)) continue;
        ++icons;
        const QImage image(file);
        EXPECT_EQ(QString("%1x%2").arg(image.width()).arg(image.height()), size)
            << file.toStdString();
    }
    EXPECT_GT(icons, 0) << "no hicolor icon named " << icon.toStdString();

    // Every help page of the program, byte for byte, and every link between them resolves.
    const QString help = tree.path("share/doc/quillotrope/help");
    const QString pages = QStringLiteral(QUILL_SOURCE_DIR "/resources/help");
    static const QRegularExpression listed(QStringLiteral("<file>([^<]+)</file>"));
    static const QRegularExpression link(QStringLiteral("href=\"([^\"#:]+)[\"#]"));
    int listedPages = 0;
    for (auto it = listed.globalMatch(QString::fromUtf8(readAll(pages + "/help.qrc")));
         it.hasNext();) {
        const QString page = it.next().captured(1);
        ++listedPages;
        const QByteArray installed = readAll(help + "/" + page);
        EXPECT_EQ(installed, readAll(pages + "/" + page)) << page.toStdString();
        for (auto l = link.globalMatch(QString::fromUtf8(installed)); l.hasNext();) {
            const QString target = l.next().captured(1);
            EXPECT_TRUE(QFileInfo::exists(help + "/" + target))
                << page.toStdString() << " links to " << target.toStdString();
        }
    }
    EXPECT_GT(listedPages, 0);
    EXPECT_TRUE(QFileInfo::exists(help + "/contents.html"));
}

// Menus and software centres in German and French: the menu entry's generic name, comment and
// keywords, the AppStream summary and every paragraph and list item of the program's description
// (not the release notes) come in both; the program's name stays.
TEST(Install, MenuEntryAndAppStreamDataSpeakGermanAndFrench) {
    const InstallTree tree;
    ASSERT_TRUE(tree.installed()) << tree.log().toStdString();
    const QString entry = tree.path("share/applications/quillotrope.desktop");
    const QString xml = QString::fromUtf8(
        readAll(tree.path("share/metainfo/org.quillotrope.Quillotrope.metainfo.xml")));
    const QString summaries = xml.section(QStringLiteral("<developer_name>"), 0, 0);
    const QString description = xml.section(QStringLiteral("<description>"), 1, 1)
                                    .section(QStringLiteral("</description>"), 0, 0);
    for (const QString language : {"de", "fr"}) {
        SCOPED_TRACE(language.toStdString());
        for (const QString key : {"GenericName", "Comment", "Keywords"}) {
            const QString translated = InstallTree::entryValue(entry, key + '[' + language + ']');
            EXPECT_FALSE(translated.isEmpty()) << key.toStdString();
            EXPECT_NE(translated, InstallTree::entryValue(entry, key)) << key.toStdString();
        }
        EXPECT_TRUE(InstallTree::entryValue(entry, "Name[" + language + "]").isEmpty());
        const struct {
            const char* element;
            const QString& part;
        } parts[] = {{"summary", summaries}, {"p", description}, {"li", description}};
        for (const auto& p : parts) {
            const QString element = QString::fromLatin1(p.element);
            const QRegularExpression english("<" + element + ">");
            const QRegularExpression translated("<" + element + " xml:lang=\"" + language + "\">");
            EXPECT_GT(int(p.part.count(english)), 0) << p.element;
            EXPECT_EQ(int(p.part.count(translated)), int(p.part.count(english))) << p.element;
        }
        EXPECT_FALSE(xml.contains("<name xml:lang="));
    }
}

// What software centres read: the AppStream data passes the validator without errors and
// launches the installed menu entry; the icon comes as SVG and at every size of the theme.
TEST(Install, AppStreamDataValidatesAndTheIconComesAtEverySize) {
    const InstallTree tree;
    ASSERT_TRUE(tree.installed()) << tree.log().toStdString();
    const QString metainfo = tree.path("share/metainfo/org.quillotrope.Quillotrope.metainfo.xml");
    ASSERT_TRUE(QFileInfo::exists(metainfo));
    const Verdict verdict =
        runValidator("appstreamcli", {"validate", "--no-net", "--no-color", metainfo});
    EXPECT_EQ(verdict.status, 0) << verdict.output.toStdString();
    EXPECT_FALSE(
        verdict.output.contains(QRegularExpression("^[EW]: ", QRegularExpression::MultilineOption)))
        << verdict.output.toStdString();

    const QString xml = QString::fromUtf8(readAll(metainfo));
    const QString launchable =
        QRegularExpression("<launchable type=\"desktop-id\">([^<]+)</launchable>")
            .match(xml)
            .captured(1);
    EXPECT_TRUE(QFileInfo::exists(tree.path("share/applications/" + launchable)))
        << launchable.toStdString();
    EXPECT_EQ(InstallTree::entryValue(tree.path("share/applications/" + launchable), "Icon"),
              "quillotrope");

    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QImage icon(
            tree.path(QString("share/icons/hicolor/%1x%1/apps/quillotrope.png").arg(size)));
        EXPECT_EQ(icon.size(), QSize(size, size)) << size;
        EXPECT_TRUE(icon.hasAlphaChannel()) << size;
    }
    const QByteArray svg = readAll(tree.path("share/icons/hicolor/scalable/apps/quillotrope.svg"));
    EXPECT_TRUE(svg.contains("<svg") && svg.contains("viewBox=\"0 0 64 64\""))
        << svg.left(200).toStdString();
}

}  // namespace
