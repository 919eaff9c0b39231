/*
 * Turns the program's arguments into a TCommandLine: start on a folder, or print a text and end.
 * The arguments are first parsed without acting on them; an ordinary start returns at once, before
 * an application object is made. Only help, version and refusals go on to build a text, for which
 * a temporary application object supplies the program's name.
 */
#include "commandline.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <memory>

namespace fl {

namespace {

// The options that QApplication takes out of the arguments itself: known here
// so that they are not refused, hidden from the help.
QList<QCommandLineOption> WindowSystemOptions()
{
    QList<QCommandLineOption> options;
    for (const char *name : {"platform", "platformpluginpath", "platformtheme", "plugin", "display", "style",
                             "stylesheet", "qwindowgeometry", "geometry", "qwindowtitle", "qwindowicon", "session",
                             "dialogs"}) {
        // The value name tells the parser that the option takes a value. Without it, "-platform
        // offscreen" would leave "offscreen" behind to be read as FOLDER.
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        options.append(option);
    }
    // These take no value, so in "-reverse scores" the word "scores" is still the folder.
    for (const char *name : {"reverse", "nograb", "dograb", "sync", "widgetcount"}) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        options.append(option);
    }
    return options;
}

} // namespace

TCommandLine ReadCommandLine(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));

    QCommandLineParser parser;
    // Qt's own options are written with one dash, as "-style fusion".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Keeps golfers' score histories and computes their handicaps.\n\n"
                       "The data folder: FOLDER when named; else the folder started in, when it holds golfers.hkc,\n"
                       "courses.hkc or a score file *.hkp; else the folder used last; else ~/Fairlark."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help and ends."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Shows the program's version and ends."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOptions(WindowSystemOptions());
    parser.addPositionalArgument(QStringLiteral("FOLDER"), QStringLiteral("The data folder to work on."),
                                 QStringLiteral("[FOLDER]"));

    TCommandLine line;
    // parse only reports what it found, whereas process would print and end the program by itself.
    const bool read = parser.parse(arguments);
    QString error = parser.errorText();
    // The parser accepts any number of positional arguments, so the limit of one folder is kept
    // here.
    if (read && parser.positionalArguments().size() > 1)
        error = QStringLiteral("Only one data folder can be named.");

    // Kind is still Run here, and folder stays empty when none was named.
    if (read && !parser.isSet(help) && !parser.isSet(version) && error.isEmpty()) {
        if (!parser.positionalArguments().isEmpty())
            line.folder = parser.positionalArguments().constFirst();
        return line;
    }

    // The usage names the program as it was started: the parser takes the name
    // from the application object, which the window system is not needed for.
    std::unique_ptr<QCoreApplication> core;
    // A second application object must not exist beside the first, so one is made only when there
    // is none. It is destroyed when this function returns, which leaves room for a QApplication
    // afterwards.
    if (!QCoreApplication::instance())
        core = std::make_unique<QCoreApplication>(argc, argv);
    // Help is tested first: it wins over version, and over the error for two folders, so "--help a
    // b" prints the help and ends with 0.
    if (read && parser.isSet(help)) {
        line.kind = TCommandLine::Kind::Help;
        line.text = parser.helpText();
    } else if (read && parser.isSet(version)) {
        line.kind = TCommandLine::Kind::Version;
        line.text = QStringLiteral("Fairlark " FAIRLARK_VERSION "\n");
    } else {
        // Reached when parsing failed or when more than one folder was named; error holds the
        // reason in both cases.
        line.kind = TCommandLine::Kind::Refused;
        line.text = QStringLiteral("fairlark: ") + error + QStringLiteral("\n\n") + parser.helpText();
    }
    return line;
}

int ExitCode(const TCommandLine &line) { return line.kind == TCommandLine::Kind::Refused ? 2 : 0; }

} // namespace fl
