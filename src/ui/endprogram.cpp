/*
 * Lets the program end only by agreement: the visible windows are asked one after another, the
 * first refusal stops everything, and the replaceable end action runs last.
 */
#include "endprogram.h"

#include "form.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>

#include <utility>

namespace fl {
namespace {

std::function<void()> &EndAction()
{
    static std::function<void()> action = [] { QCoreApplication::exit(0); };
    return action;
}

} // namespace

bool EndProgram()
{
    // The questions run event loops of their own; a window may go meanwhile.
    QList<QPointer<TForm>> forms;
    for (TForm *form : TForm::AllForms())
        forms.append(form);
    QList<QPointer<TForm>> asked;
    for (const QPointer<TForm> &form : forms) {
        if (!form || !form->isVisible())
            continue;
        if (!form->QueryEndProgram())
            return false;
        // Told in a second pass, since a later window may still refuse; hidden windows, never
        // asked, are not told.
        asked.append(form);
    }
    for (const QPointer<TForm> &form : asked) {
        if (form)
            form->ProgramEnds();
    }
    EndAction()();
    return true;
}

void SetEndProgramAction(std::function<void()> action) { EndAction() = std::move(action); }

} // namespace fl
