#pragma once

#include <functional>

namespace fl {

// Ends the program with exit code 0 once every window with unsaved work has
// been asked; false when one of them said Cancel.
bool EndProgram();

// For tests: what EndProgram does once the windows agreed (by default it quits
// the event loop).
void SetEndProgramAction(std::function<void()> action);

} // namespace fl
