#pragma once

namespace fl {

class TForm;

// The About box belongs to the application shell, above every other window
// folder; their Help menus open it through here once the shell has said how
// at start-up. Until then the command does nothing.
void OpenAboutBox(TForm *opener);
void SetAboutBoxOpener(void (*open)(TForm *opener));

} // namespace fl
