/*
 * Holds the non-template steps behind the window-opening templates.
 */
#include "open.h"

namespace fl {

bool BroughtToFront(TForm *current)
{
    if (current && current->isVisible()) {
        current->BringToFront();
        return true;
    }
    // Deletion waits for the event loop, so a handler of the old form may still finish.
    if (current)
        current->deleteLater();
    return false;
}

void OpenFreeWhenHidden(TForm *form, TForm *opener)
{
    form->SetFreeWhenHidden(true);
    form->ShowModeless(opener);
}

} // namespace fl
