#pragma once

#include <functional>

namespace fl {

class TForm;

// The About box belongs to the shell, above the window folders: the shell
// tells at start-up how to show it, and the windows' About commands ask here.
void SetAboutAction(std::function<void(TForm *opener)> action);
// Shows the About box modal over opener (nothing before an action is set).
void ShowAbout(TForm *opener);

} // namespace fl
