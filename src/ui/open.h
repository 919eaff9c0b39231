#pragma once

#include "form.h"

#include <utility>

namespace fl {

// Opening the program's windows.

// The steps of OpenOrRaise that do not depend on the kind of window: brings
// current to the front and returns true while it is still open; otherwise
// frees it (if any) and returns false.
bool BroughtToFront(TForm *current);
// The step of OpenFresh: form opens for opener and is freed once hidden or
// closed.
void OpenFreeWhenHidden(TForm *form, TForm *opener);

// For a window of which one is open at a time (its table is module state):
// while current is still open it comes to the front as it was; otherwise a
// fresh one replaces the earlier instance and opens for opener.
template <class Form>
Form *OpenOrRaise(Form *&current, TForm *opener)
{
    if (BroughtToFront(current))
        return current;
    current = new Form;
    current->ShowModeless(opener);
    return current;
}

// For a window created anew by each command (several may be open at once):
// it opens for opener and is freed once it is hidden or closed.
template <class Form, class... Args>
Form *OpenFresh(TForm *opener, Args &&...args)
{
    auto *form = new Form(std::forward<Args>(args)...);
    OpenFreeWhenHidden(form, opener);
    return form;
}

} // namespace fl
