#pragma once

namespace fl {

// Creates the main window. The other windows that live for the rest of the
// run once opened (the About box, the score entry window, the score history
// window, the course dialog and the golfer name dialog) are built when they
// are first used, so that a start shows the main window sooner and holds
// less memory.
void CreateApplicationForms();

// Destroys every window and resets the state their modules keep, as at a fresh
// start (used between test cases; the program simply ends).
void DestroyApplicationForms();

} // namespace fl
