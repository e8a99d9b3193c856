/*
 * Turns the argument list into a CommandLine: an action, plus either a text to print or the
 * options of a recording. The checks run in a fixed order: parse errors and stray arguments first,
 * then help, version and the update helper, and only then the record options, each validated
 * against its range. Every failure goes through one helper that returns Action::Error with the
 * reason followed by the usage. The window system's -platform and -display are registered but
 * hidden, so the parser accepts them and Qt still gets them.
 */
#include "desktop/command_line.h"

#include <QCommandLineParser>
#include <cmath>

#include "base/version.h"

namespace qm {

namespace {

// The help texts and the --scale error below write these bounds out by hand, so changing one means
// changing those strings too.
constexpr int MAX_RECORD_SECONDS = 3600;
constexpr int MIN_WIDTH = 800, MAX_WIDTH = 7680;
constexpr double MIN_SCALE = 1.0, MAX_SCALE = 1.8;

QString usage(const QCommandLineParser& parser) {
    // The parser names the program after the running executable only once Qt runs; the usage
    // is printed before that.
    QString text = parser.helpText();
    // Only the first line is replaced, up to its newline; a text without one, or one not starting
    // with "Usage: ", is returned as it stands.
    const qsizetype end = text.indexOf(QLatin1Char('\n'));
    if (text.startsWith(QStringLiteral("Usage: ")) && end > 0) {
        text.replace(0, end, QStringLiteral("Usage: quillmarch [options]"));
    }
    return text;
}

}  // namespace

CommandLine CommandLine::parse(const QStringList& arguments) {
    QCommandLineParser parser;
    // Single-dash words are read as long options, so "-platform xcb" matches the hidden platform
    // option instead of failing as a run of one-letter flags.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(
        "A tiny flea circus above the taskbar that your typing, mouse and clicks wind up."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version(QStringLiteral("version"),
                                     QStringLiteral("Show the version and exit."));
    const QCommandLineOption record(
        QStringLiteral("record"),
        QStringLiteral("Record demo mode off screen: one PNG per frame, 30 frames per second "
                       "of show time, into <folder>. Needs --seconds."),
        QStringLiteral("folder"));
    const QCommandLineOption seconds(QStringLiteral("seconds"),
                                     QStringLiteral("How long to record (1 to 3600)."),
                                     QStringLiteral("n"));
    const QCommandLineOption seed(QStringLiteral("seed"),
                                  QStringLiteral("The demo's seed (a whole number)."),
                                  QStringLiteral("s"));
    const QCommandLineOption width(QStringLiteral("width"),
                                   QStringLiteral("The strip's width in pixels (800 to 7680)."),
                                   QStringLiteral("w"));
    const QCommandLineOption scale(QStringLiteral("scale"),
                                   QStringLiteral("The UI scale of the picture (1.0 to 1.8)."),
                                   QStringLiteral("s"));
    // Both take a value, so their argument is not left over as a positional one; their values are
    // not read here.
    QCommandLineOption platform(QStringLiteral("platform"), QString(), QStringLiteral("name"));
    QCommandLineOption display(QStringLiteral("display"), QString(), QStringLiteral("name"));
    platform.setFlags(QCommandLineOption::HiddenFromHelp);
    display.setFlags(QCommandLineOption::HiddenFromHelp);
    // The running program's own helper: the look at the release feed, in a process of its own.
    QCommandLineOption check_update(QString::fromLatin1(CHECK_UPDATE_OPTION));
    check_update.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOptions(
        {help, version, record, seconds, seed, width, scale, platform, display, check_update});

    CommandLine line;
    // Fills in the line being built and returns a copy of it; each caller returns that copy at
    // once.
    const auto fail = [&](const QString& why) {
        line.action = Action::Error;
        line.text = why + QStringLiteral("\n\n") + usage(parser);
        return line;
    };
    if (!parser.parse(arguments)) return fail(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("Unexpected argument: %1").arg(parser.positionalArguments()[0]));
    // Help wins over version and version over the helper, and all three win over --record:
    // "--record out --help" prints the usage without checking the recording's options.
    if (parser.isSet(help)) {
        line.action = Action::Help;
        line.text = usage(parser);
        return line;
    }
    if (parser.isSet(version)) {
        line.action = Action::Version;
        line.text =
            QStringLiteral("QuillMarch %1").arg(QString::fromUtf8(VERSION.data(), VERSION.size()));
        return line;
    }
    if (parser.isSet(check_update)) {
        line.action = Action::CheckUpdate;
        return line;
    }
    // Record-only options alone are errors, e.g. "--width 1000" gives "--width needs --record";
    // with none of them the action stays Run.
    if (!parser.isSet(record)) {
        for (const QCommandLineOption* o : {&seconds, &seed, &width, &scale})
            if (parser.isSet(*o))
                return fail(QStringLiteral("--%1 needs --record").arg(o->names().constFirst()));
        return line;
    }

    RecordOptions& r = line.record;
    r.folder = parser.value(record);
    // A value can still be empty, as in "--record=".
    if (r.folder.isEmpty()) return fail(QStringLiteral("--record needs a folder"));
    if (!parser.isSet(seconds)) return fail(QStringLiteral("--record needs --seconds"));
    bool ok = false;
    r.seconds = parser.value(seconds).toInt(&ok);
    // toInt rejects "12.5" or "ten" through ok; a number outside 1 to 3600 is rejected by the
    // range check.
    if (!ok || r.seconds < 1 || r.seconds > MAX_RECORD_SECONDS)
        return fail(QStringLiteral("--seconds must be a whole number from 1 to %1")
                        .arg(MAX_RECORD_SECONDS));
    if (parser.isSet(seed)) {
        r.seed = parser.value(seed).toLongLong(&ok);
        if (!ok) return fail(QStringLiteral("--seed must be a whole number"));
        // Marks that a seed was given, so a given 0 differs from no seed.
        r.seed_given = true;
    }
    // Without --width it stays 0, the default.
    if (parser.isSet(width)) {
        r.width = parser.value(width).toInt(&ok);
        if (!ok || r.width < MIN_WIDTH || r.width > MAX_WIDTH)
            return fail(QStringLiteral("--width must be a whole number from %1 to %2")
                            .arg(MIN_WIDTH)
                            .arg(MAX_WIDTH));
    }
    if (parser.isSet(scale)) {
        r.scale = parser.value(scale).toDouble(&ok);
        // The finiteness check matters because NaN fails both comparisons: NaN < 1.0 and NaN > 1.8
        // are both false, so the range check alone would let it through.
        if (!ok || !std::isfinite(r.scale) || r.scale < MIN_SCALE || r.scale > MAX_SCALE)
            return fail(QStringLiteral("--scale must be a number from 1.0 to 1.8"));
    }
    line.action = Action::Record;
    return line;
}

}  // namespace qm
