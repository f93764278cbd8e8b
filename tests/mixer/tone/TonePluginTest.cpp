/*
 * Checks which paths are tried for the tone plugin, in what order, and whether the built library
 * yields an instance. The path cases name folders that need not exist, while the later tests use
 * the library at kBuilt, so the build must have produced it first.
 */
#include <gtest/gtest.h>

#include <QFileInfo>

#include "mixer/tone/TonePlugin.h"

namespace {

const QString kSystem = QStringLiteral("/usr/lib/ladspa/quillotrope_tone.so");
const QString kBuilt = QStringLiteral(QUILL_BINARY_DIR "/ladspa/quillotrope_tone.so");

// For /usr/bin the neighbouring lib folder gives the same path as kSystem, so it is listed once.
// The "-other" folder starts with the build directory's text without lying inside it, so kBuilt
// must not appear there.
TEST(TonePlugin, IsLookedForBesideTheInstallThenInTheBuildTreeItRunsFromThenInTheSystem) {
    const struct {
        const char* what;
        QString folder;
        QStringList expected;
    } cases[] = {
        {"installed in /usr", "/usr/bin", {kSystem}},
        {"installed elsewhere", "/opt/q/bin", {"/opt/q/lib/ladspa/quillotrope_tone.so", kSystem}},
        {"run from the build tree",
         QUILL_BINARY_DIR "/src/app",
         {QUILL_BINARY_DIR "/src/lib/ladspa/quillotrope_tone.so", kBuilt, kSystem}},
        {"beside the build tree, not in it",
         QUILL_BINARY_DIR "-other/bin",
         {QUILL_BINARY_DIR "-other/lib/ladspa/quillotrope_tone.so", kSystem}},
    };
    for (const auto& c : cases) EXPECT_EQ(TonePlugin::candidates(c.folder), c.expected) << c.what;
}

TEST(TonePlugin, ThisTestFindsThePluginBuiltBesideIt) {
    EXPECT_EQ(TonePlugin::path(), kBuilt);
    EXPECT_TRUE(QFileInfo(kBuilt).isFile());
}

TEST(TonePlugin, GivesAnInstanceAtTheRatesAServerRunsAndNoneWhereItCannot) {
    for (const unsigned long rate : {8000ul, 44100ul, 48000ul, 768000ul})
        EXPECT_TRUE(TonePlugin::instantiates(kBuilt, rate)) << rate;
    EXPECT_FALSE(TonePlugin::instantiates(kBuilt, 0)) << "a rate of nothing";
    EXPECT_FALSE(TonePlugin::instantiates(QUILL_BINARY_DIR "/no-such-plugin.so", 48000));
}

}  // namespace
