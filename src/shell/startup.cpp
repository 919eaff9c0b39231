/*
 * Builds the main window and its About and help hooks, and tears all forms down again.
 */
#include "startup.h"

#include "history/golferform.h"
#include "maintenance/courseform.h"
#include "maintenance/gname.h"
#include "scoring/scoreform.h"
#include "shell/aboutbox.h"
#include "shell/mainform.h"
#include "ui/about.h"
#include "ui/help.h"
#include "ui/module.h"

namespace fl {

void CreateApplicationForms()
{
    MainForm = new TMainForm;
    SetAboutAction(ShowAboutBox);
    InstallHelpKey();
}

void DestroyApplicationForms()
{
    // The loop runs over its own copy of the list while the forms are deleted.
    const auto forms = TForm::AllForms();
    for (TForm *form : forms)
        delete form;
    // Cleared so that no global keeps pointing at a deleted form.
    MainForm = nullptr;
    AboutBox = nullptr;
    ScoreForm = nullptr;
    GolferForm = nullptr;
    CourseForm = nullptr;
    GNameForm = nullptr;
    ResetModuleStates();
}

} // namespace fl
