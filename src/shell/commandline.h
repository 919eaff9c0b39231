#pragma once

#include <QString>

namespace fl {

// What the command line asks for. Read before any window, folder or display
// is touched, so that --help and --version answer in a terminal without a
// display and leave every folder as it was.
struct TCommandLine {
    enum class Kind {
        Run,     // start on folder (empty: the program's own order)
        Help,    // print text on standard output and end with 0
        Version, // the same
        Refused, // print text (the error, then the usage) on standard error and end with 2
    };
    Kind kind = Kind::Run;
    QString folder;
    QString text;
};

// Reads argv as the program was started with it. The options Qt's windows
// take (-platform, -style, -display ...) are let through to QApplication.
TCommandLine ReadCommandLine(int argc, char **argv);

// The exit code of a command line that ends the program before it starts.
int ExitCode(const TCommandLine &line);

} // namespace fl
