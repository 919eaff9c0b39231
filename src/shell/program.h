#pragma once

#include <functional>

namespace fl {

// The program from its command line to its end: the command line read
// (--help and --version answered before anything else), the data folder
// opened, the main window shown and the events run. shown, when given, runs
// once the main window has been shown and its first events handled (the
// start-up benchmark measures there). Returns the exit code.
int RunProgram(int argc, char **argv, const std::function<void()> &shown = {});

} // namespace fl
