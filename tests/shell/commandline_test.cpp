// The program started from a terminal: what the command line asks for is
// answered before any window, folder or display is touched.
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>

using namespace fltest;

namespace {

// A code of -1 means the program did not end normally, which matches neither the 0 nor the 2 the
// tests expect.
struct Outcome {
    int code = -1;
    QString out;
    QString err;
};

// The program run in folder with no display at all and settings of its own.
Outcome Start(const QString &folder, const QStringList &arguments)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too: a test run may set it to offscreen, and a program that wrongly
    // opened a window would then go unnoticed.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    // With home inside the folder, any settings the program saved would show up in Everything.
    env.insert(QStringLiteral("HOME"), folder + QStringLiteral("/home"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder + QStringLiteral("/home/.config"));
    QProcess program;
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(folder);
    program.start(QStringLiteral(FAIRLARK_PROGRAM), arguments);
    // EXPECT, because gtest's ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(program.waitForFinished(20000)) << arguments.join(' ').toStdString();
    Outcome run;
    run.code = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    run.out = QString::fromLocal8Bit(program.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(program.readAllStandardError());
    return run;
}

// Names at the top level only, hidden ones included. That is enough to prove that nothing was
// made, since a file deeper down needs a folder here first.
QStringList Everything(const QString &folder)
{
    QStringList found;
    QDir dir(folder);
    for (const QString &entry : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        found << entry;
    return found;
}

} // namespace

TEST(CommandLine, HelpAndVersionAnswerWithoutADisplayAndMakeNothing)
{
    TempWorkDir dir;
    // Read after TempWorkDir is set up, so that it names the temporary folder, which starts out
    // empty.
    const QString here = QDir::currentPath();
    for (const char *option : {"--help", "-h"}) {
        const Outcome run = Start(here, {QString::fromLatin1(option)});
        EXPECT_EQ(run.code, 0) << option << run.err.toStdString();
        EXPECT_TRUE(run.out.startsWith(QStringLiteral("Usage: "))) << run.out.toStdString();
        EXPECT_TRUE(run.out.contains(QStringLiteral("[options] [FOLDER]"))) << run.out.toStdString();
        // The order in which the data folder is found, in two lines.
        EXPECT_TRUE(run.out.contains(QStringLiteral("The data folder: FOLDER when named; else the folder started in, "
                                                    "when it holds golfers.hkc,\ncourses.hkc or a score file *.hkp; "
                                                    "else the folder used last; else ~/Fairlark.\n")))
            << run.out.toStdString();
        EXPECT_TRUE(run.out.contains(QStringLiteral("--version"))) << run.out.toStdString();
        // Qt's application classes take a -platform option of their own.
        EXPECT_FALSE(run.out.contains(QStringLiteral("platform"))) << "Qt's own options stay out of the help";
    }
    for (const char *option : {"--version", "-v"}) {
        const Outcome run = Start(here, {QString::fromLatin1(option)});
        EXPECT_EQ(run.code, 0) << option << run.err.toStdString();
        // The whole output is compared, so a single extra line or warning on standard output fails
        // the test.
        EXPECT_EQ(run.out, QStringLiteral("Fairlark " FAIRLARK_VERSION "\n"));
    }
    // Not taken for a folder, nor is anything remembered.
    EXPECT_EQ(Everything(here), QStringList());
}

TEST(CommandLine, AnUnknownOptionOrASecondFolderIsRefusedWithTheUsage)
{
    TempWorkDir dir;
    const QString here = QDir::currentPath();
    // The error is the first line expected on standard error, without its line end.
    struct Case {
        QStringList arguments;
        QString error;
    };
    // The second case pairs the unknown option with one folder, which would be fine alone: the
    // option is still refused. The third has no option at all, only one name too many.
    const Case cases[] = {
        {{"--frobnicate"}, "fairlark: Unknown option 'frobnicate'."},
        {{"-x", "club"}, "fairlark: Unknown option 'x'."},
        {{"one", "two"}, "fairlark: Only one data folder can be named."},
    };
    for (const Case &c : cases) {
        const Outcome run = Start(here, c.arguments);
        EXPECT_EQ(run.code, 2) << c.arguments.join(' ').toStdString();
        // The message, a blank line and then the usage. For "--frobnicate" the text starts
        // "fairlark: Unknown option 'frobnicate'.", with the dashes dropped from the name.
        EXPECT_TRUE(run.err.startsWith(c.error + QStringLiteral("\n\nUsage: "))) << run.err.toStdString();
        // Errors and the usage that follows them go to standard error alone, unlike the help asked
        // for with --help, which is read from standard output.
        EXPECT_EQ(run.out, QString());
    }
    // Checked once after all three runs: none of the folders named, "club", "one" or "two", was
    // created, and no settings were written.
    EXPECT_EQ(Everything(here), QStringList());
}
