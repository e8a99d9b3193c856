// The command line: each option, bad values and unknown options, before Qt starts.
#include <gtest/gtest.h>

#include "desktop/command_line.h"

namespace qm {
namespace {

using Action = CommandLine::Action;

// The program path goes first as the zeroth argument, so the given words are what follows it.
CommandLine parse(std::initializer_list<const char*> words) {
    QStringList arguments{QStringLiteral("/usr/bin/quillmarch")};
    for (const char* w : words)
        arguments << QString::fromUtf8(w);
    return CommandLine::parse(arguments);
}

TEST(CommandLine, EachOptionAndEachBadValue) {
    struct Case {
        std::initializer_list<const char*> words;
        Action action;
        // QString::contains accepts an empty string everywhere, so "" checks nothing.
        const char* says;  // in the text, when not empty
    };
    // Qt's own options pass through untouched. --record, --seconds and --seed depend on each
    // other. Seconds must be whole and from 1 to 3600, so 0, 2.5 and 3601 all fail. Width 799,
    // scale 1.9 and scale nan are rejected.
    const Case cases[] = {
        {{}, Action::Run, ""},
        {{"-platform", "xcb", "-display", ":1"}, Action::Run, ""},  // Qt's own pass through
        {{"--help"}, Action::Help, "Usage: quillmarch [options]"},
        {{"-h"}, Action::Help, "--record <folder>"},
        {{"--version"}, Action::Version, "QuillMarch 1.3.0"},
        {{"--bogus"}, Action::Error, "Unknown option 'bogus'"},
        {{"stray"}, Action::Error, "Unexpected argument: stray"},
        {{"--record"}, Action::Error, "Missing value after '--record'"},
        {{"--record", "out"}, Action::Error, "--record needs --seconds"},
        {{"--seconds", "2"}, Action::Error, "--seconds needs --record"},
        {{"--seed", "7"}, Action::Error, "--seed needs --record"},
        {{"--record", "out", "--seconds", "0"}, Action::Error, "from 1 to 3600"},
        {{"--record", "out", "--seconds", "2.5"}, Action::Error, "from 1 to 3600"},
        {{"--record", "out", "--seconds", "3601"}, Action::Error, "from 1 to 3600"},
        {{"--record", "out", "--seconds", "2", "--seed", "x"}, Action::Error, "--seed must"},
        {{"--record", "out", "--seconds", "2", "--width", "799"}, Action::Error, "--width must"},
        {{"--record", "out", "--seconds", "2", "--scale", "1.9"}, Action::Error, "--scale must"},
        {{"--record", "out", "--seconds", "2", "--scale", "nan"}, Action::Error, "--scale must"},
        {{"--record", "out", "--seconds", "2"}, Action::Record, ""},
    };
    for (const Case& c : cases) {
        const CommandLine line = parse(c.words);
        // The words are joined with spaces so that a failure shows which case it was.
        const QString shown = QStringList(c.words.begin(), c.words.end()).join(' ');
        EXPECT_EQ(line.action, c.action) << shown.toStdString();
        // For errors, the expected phrase names what is wrong; for help and version, it is part of
        // the printed text.
        EXPECT_TRUE(line.text.contains(QString::fromUtf8(c.says))) << line.text.toStdString();
        if (c.action == Action::Error) {  // the usage follows what is wrong
            EXPECT_TRUE(line.text.contains(QStringLiteral("Usage: quillmarch")));
        }
    }
}

TEST(CommandLine, RecordTakesItsValues) {
    // "frames dir" stays one folder although it holds a space. "-12" is taken as the seed's value
    // rather than an option. --width=1200 shows the joined name=value form.
    const CommandLine line = parse({"--record", "frames dir", "--seconds", "4", "--seed", "-12",
                                    "--width=1200", "--scale", "1.4"});
    ASSERT_EQ(line.action, Action::Record);
    EXPECT_EQ(line.record.folder, QStringLiteral("frames dir"));
    EXPECT_EQ(line.record.seconds, 4);
    EXPECT_TRUE(line.record.seed_given);
    EXPECT_EQ(line.record.seed, -12);
    EXPECT_EQ(line.record.width, 1200);
    EXPECT_DOUBLE_EQ(line.record.scale, 1.4);

    // Without --seed, --width or --scale, the seed is marked as not given, the width is 0 and the
    // scale is 1.0.
    const CommandLine plain = parse({"--record", "out", "--seconds", "1"});
    EXPECT_FALSE(plain.record.seed_given);
    EXPECT_EQ(plain.record.width, 0);
    EXPECT_DOUBLE_EQ(plain.record.scale, 1.0);
}

}  // namespace
}  // namespace qm
