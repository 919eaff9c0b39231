#pragma once

#include "ui/forms.h"

class QAction;
class QListWidget;
class QMenuBar;
class QPushButton;

namespace fl {

// What the golfer and the course maintenance windows share: a list with the
// buttons Add, Modify, Delete, Save and Exit beside it, a File and an Edit
// menu, and the way they leave: with unsaved changes, Exit, the frame and the
// end of the program all ask the same Yes/No/Cancel question.
class TMaintenanceForm : public TForm {
    Q_OBJECT

public:
    // noun names the entries in the Edit menu ("Golfer", "Course");
    // listName is the object name of the list box.
    TMaintenanceForm(const QString &caption, const QString &listName, const QString &noun);

    bool QueryEndProgram() override;

protected:
    // The module's "unsaved changes" flag and its save step.
    virtual bool HasChanges() const = 0;
    virtual void SaveTable() = 0;
    // The question asked before leaving with unsaved changes.
    virtual QString SaveQuestion() const = 0;
    // Releases the module's table as the window goes.
    virtual void ReleaseTable() = 0;

    // Exit: asks, then releases the table and hides the window.
    void Leave();

    bool FormCloseQuery() override;

    // The 0-based selected row, or -1 when nothing is selected.
    int SelectedRow() const;
    // Selects row (0-based); a row outside the list leaves no selection.
    void SelectRow(int row);
    // Puts the list anew: one row per name, in order.
    void FillList(const QStringList &names);
    // Add, Modify and Delete (buttons and menu items) on or off.
    void SetEditingEnabled(bool on);
    // While dialog is open to change entry currentIndex of this window, a
    // deletion would move another entry (or none) under that number before
    // OK writes back: it is refused with a message naming the entries.
    bool RefuseDeleteWhileChanging(const THandOverForm *dialog, int currentIndex, const QString &entry,
                                   const QString &dialogName);

    QMenuBar *MainMenu1 = nullptr;
    QListWidget *ListBox = nullptr;
    QPushButton *AddButton = nullptr;
    QPushButton *ModifyButton = nullptr;
    QPushButton *DeleteButton = nullptr;
    QPushButton *SaveButton = nullptr;
    QPushButton *ExitButton = nullptr;
    QAction *Save1 = nullptr;
    QAction *Exit1 = nullptr;
    QAction *AddItem = nullptr;
    QAction *ModifyItem = nullptr;
    QAction *DeleteItem = nullptr;

private:
    // Yes saves, No discards; false on Cancel (or when the save failed).
    bool AskBeforeLeaving();
};

// Edit Golfers and Edit Courses: while the command's window is still open it
// comes to the front; otherwise a fresh one replaces the earlier instance.
template <class Form>
void OpenMaintenanceWindow(Form *&current, TForm *opener)
{
    if (current && current->isVisible()) {
        current->ShowModeless(current->Opener());
        return;
    }
    if (current)
        current->deleteLater();
    current = new Form;
    current->ShowModeless(opener);
}

} // namespace fl
