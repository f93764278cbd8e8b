// The .deb that scripts/package makes, packed here from this build tree by the same CPack
// configuration: its control data, its dependencies as apt knows them, its files, lintian's
// verdict, and the unpacked program on the rig.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "E2eProgram.h"

namespace {

struct Result {
    int status = -1;
    QString output;
};

Result run(const QString& program, const QStringList& args, int timeoutMs = 120000) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    Result r;
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
    } else if (p.exitStatus() == QProcess::NormalExit) {
        r.status = p.exitCode();
    }
    r.output = QString::fromLocal8Bit(p.readAll());
    return r;
}

// The value of one field of `dpkg-deb --info` (continuation lines not included).
QString field(const QString& info, const QString& name) {
    const QRegularExpression re(QStringLiteral("^ %1: (.*)$").arg(name),
                                QRegularExpression::MultilineOption);
    return re.match(info).captured(1).trimmed();
}

// Every package name in a Depends-style field, alternatives included.
QStringList packageNames(const QString& depends) {
    QStringList names;
    for (const QString& part : depends.split(QRegularExpression("[,|]"), Qt::SkipEmptyParts))
        names << part.trimmed().section(' ', 0, 0).section(':', 0, 0);
    return names;
}

TEST(Package, PacksInstallsPassesLintianAndTheUnpackedProgramStarts) {
    QTemporaryDir dir;
    const Result cpack =
        run(QStringLiteral(QUILL_CPACK_COMMAND),
            {"--config", QUILL_BINARY_DIR "/CPackConfig.cmake", "-B", dir.path()}, 240000);
    ASSERT_EQ(cpack.status, 0) << cpack.output.toStdString();
    const QString arch = run("dpkg", {"--print-architecture"}).output.trimmed();
    const QString deb =
        dir.filePath(QStringLiteral("quillotrope_" QUILL_VERSION "_%1.deb").arg(arch));
    ASSERT_TRUE(QFileInfo::exists(deb)) << cpack.output.toStdString();

    const Result info = run("dpkg-deb", {"--info", deb});
    ASSERT_EQ(info.status, 0) << info.output.toStdString();
    EXPECT_EQ(field(info.output, "Package"), "quillotrope");
    EXPECT_EQ(field(info.output, "Version"), QUILL_VERSION);
    EXPECT_EQ(field(info.output, "Architecture"), arch);
    EXPECT_EQ(field(info.output, "Section"), "sound");
    EXPECT_FALSE(field(info.output, "Maintainer").isEmpty());
    EXPECT_FALSE(field(info.output, "Description").isEmpty());
    // Computed from the program's libraries: the sound and Qt libraries are there, and Qt's own
    // translations, which Qt loads at run time.
    const QStringList depends = packageNames(field(info.output, "Depends"));
    for (const char* expected : {"libasound2", "libpulse0", "libqt6widgets6", "libqt6dbus6",
                                 "libc6", "qt6-translations-l10n"})
        EXPECT_TRUE(depends.contains(expected))
            << expected << " missing from " << depends.join(", ").toStdString();
    // Every name a dependency or suggestion uses is a package that apt can install here.
    for (const QString& name : depends + packageNames(field(info.output, "Suggests")) +
                                   packageNames(field(info.output, "Recommends"))) {
        const Result policy = run("apt-cache", {"policy", name});
        const QString candidate =
            QRegularExpression("Candidate: (\\S+)").match(policy.output).captured(1);
        EXPECT_FALSE(candidate.isEmpty() || candidate == "(none)")
            << name.toStdString() << ": " << policy.output.toStdString();
    }

    const QString root = dir.filePath("root");
    const Result unpack = run("dpkg", {"-x", deb, root});
    ASSERT_EQ(unpack.status, 0) << unpack.output.toStdString();
    QStringList files = {
        "usr/bin/quillotrope",
        "usr/lib/ladspa/quillotrope_tone.so",
        "usr/share/applications/quillotrope.desktop",
        "usr/share/metainfo/org.quillotrope.Quillotrope.metainfo.xml",
        "usr/share/icons/hicolor/scalable/apps/quillotrope.svg",
        "usr/share/man/man1/quillotrope.1.gz",
        "usr/share/doc/quillotrope/copyright",
        "usr/share/doc/quillotrope/changelog.gz",
        "usr/share/doc/quillotrope/help/contents.html",
    };
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        files << QString("usr/share/icons/hicolor/%1x%1/apps/quillotrope.png").arg(size);
    for (const QString& file : files)
        EXPECT_TRUE(QFileInfo::exists(root + "/" + file)) << file.toStdString();
    QFile copyright(root + "/usr/share/doc/quillotrope/copyright");
    ASSERT_TRUE(copyright.open(QIODevice::ReadOnly));
    const QString copyrightText = QString::fromUtf8(copyright.readAll());
    EXPECT_TRUE(copyrightText.startsWith(
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"));
    EXPECT_TRUE(copyrightText.contains("/usr/share/common-licenses/GPL-3"));

    const Result lintian = run("lintian", {"--fail-on", "error", deb}, 240000);
    EXPECT_EQ(lintian.status, 0) << lintian.output.toStdString();
    EXPECT_FALSE(
        lintian.output.contains(QRegularExpression("^E: ", QRegularExpression::MultilineOption)))
        << lintian.output.toStdString();

    // The unpacked program shows its window on the rig and ends cleanly.
    E2eProgram program;
    program.setProgram(root + "/usr/bin/quillotrope");
    program.setArguments({"--new-instance"});
    ASSERT_TRUE(program.start()) << program.Output().toStdString();
    program.terminate();
    ASSERT_TRUE(program.waitForExit());
    EXPECT_EQ(program.exitCode(), 0) << program.Output().toStdString();
}

}  // namespace
