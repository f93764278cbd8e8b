// The command line as main() reads it, before any application object exists.
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

using Action = CommandLine::Action;

// One command line and what parsing it must give. An empty backend means that no mixer may be set,
// and alsaDevice is then not compared.
struct Case {
    QStringList args;
    Action action;
    std::optional<MixerBackend> backend;
    QString alsaDevice;
    bool newInstance;
};

TEST(CommandLine, ReadsOptionsAndLeavesQtsOwnToTheApplication) {
    // Beyond the plain forms, the rows pin down some rules: the mixer name is matched in any case,
    // only the first colon splits off the device ("alsa:hw:1" gives "hw:1"), an empty device after
    // the colon fails, and --version wins even over a mixer value that would fail by itself.
    const Case cases[] = {
        {{}, Action::Run, std::nullopt, {}, false},
        {{"--mixer", "pulse"}, Action::Run, MixerBackend::Pulse, "default", false},
        {{"--mixer=alsa"}, Action::Run, MixerBackend::Alsa, "default", false},
        {{"--mixer", "alsa:hw:1"}, Action::Run, MixerBackend::Alsa, "hw:1", false},
        {{"--new-instance", "--mixer", "ALSA"}, Action::Run, MixerBackend::Alsa, "default", true},
        // A session manager restarts the program with Qt's options.
        {{"-session", "1234abcd", "-platform", "xcb", "-reverse"},
         Action::Run,
         std::nullopt,
         {},
         false},
        {{"-h"}, Action::PrintHelp, std::nullopt, {}, false},
        {{"--version", "--mixer", "nonsense"}, Action::PrintVersion, std::nullopt, {}, false},
        {{"--mixer", "oss"}, Action::Fail, std::nullopt, {}, false},
        {{"--mixer", "alsa:"}, Action::Fail, std::nullopt, {}, false},
        {{"--mixer"}, Action::Fail, std::nullopt, {}, false},
        {{"--frobnicate"}, Action::Fail, std::nullopt, {}, false},
        {{"song.ogg"}, Action::Fail, std::nullopt, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        // parse expects the program's own path as the first argument, as in argv, so it is put
        // before the options of each case.
        const CommandLine command =
            CommandLine::parse(QStringList{"/usr/bin/quillotrope"} + c.args);
        EXPECT_EQ(command.action, c.action) << command.text.toStdString();
        EXPECT_EQ(command.newInstance, c.newInstance);
        // Has to be an ASSERT: the checks below dereference the mixer, which must not happen when
        // it is absent.
        ASSERT_EQ(command.mixer.has_value(), c.backend.has_value());
        if (c.backend) {
            EXPECT_EQ(command.mixer->backend, *c.backend);
            EXPECT_EQ(command.mixer->alsaDevice, c.alsaDevice);
        }
        // A failure must come with a message for the user, whose wording is left open here.
        if (c.action == Action::Fail) {
            EXPECT_FALSE(command.text.isEmpty());
        }
    }
}

TEST(CommandLine, HelpNamesTheProgramAndEveryOptionButQtsOwn) {
    // The path is given in full to show that the usage line keeps only its last part.
    const QString help = CommandLine::parse({"/usr/bin/quillotrope", "--help"}).text;
    EXPECT_TRUE(help.startsWith("Usage: quillotrope")) << help.toStdString();
    for (const char* option : {"--help", "--version", "--mixer", "--new-instance"})
        EXPECT_TRUE(help.contains(option)) << option;
    // Options that Qt handles itself are accepted by the parser but must stay out of the help.
    EXPECT_FALSE(help.contains("-platform"));
    EXPECT_FALSE(help.contains("-session"));
}

}  // namespace
