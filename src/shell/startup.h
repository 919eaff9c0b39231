#pragma once

namespace fl {

// Creates the windows that live for the whole run, in their start-up order:
// the main window first, then the About box, the score entry window, the
// score history window, the course dialog and the golfer name dialog. Their
// application-wide references point at them afterwards.
void CreateApplicationForms();

// Destroys every window and resets the state their modules keep, as at a fresh
// start (used between test cases; the program simply ends).
void DestroyApplicationForms();

} // namespace fl
