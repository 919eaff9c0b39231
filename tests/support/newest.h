#pragma once

#include "ui/form.h"

namespace fltest {

// The window of a kind opened last.
template <class Form>
Form *Newest()
{
    Form *newest = nullptr;
    for (fl::TForm *form : fl::TForm::AllForms()) {
        if (auto *found = qobject_cast<Form *>(form))
            newest = found;
    }
    return newest;
}

} // namespace fltest
