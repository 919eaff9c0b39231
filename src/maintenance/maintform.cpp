/*
 * Runs a window that lists a table's entries and lets the user add, change, delete and save them,
 * while virtual methods supply the table, the dialog and the texts. Buttons, menu items and list
 * keys all end in the same few actions. List row r shows entry r + 1, and CurrentIndex tells the
 * dialog's take-over which entry to write, with 0 for a new one. A confirmed change appears when
 * the window is activated again and the list is rebuilt. Saving and every way of leaving go
 * through Changes, and leaving settles unsaved changes before the table is released.
 */
#include "maintform.h"

#include "ui/appearance.h"
#include "ui/guard.h"
#include "ui/listrows.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QAction>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace fl {

// CurrentIndex and edit refer to state kept outside the window. Changes takes its name from
// WindowTexts, not from texts, which has been moved from by then; this works because WindowTexts
// is declared before Changes. ConnectHandlers runs last, as it needs the controls the other steps
// create.
TMaintenanceForm::TMaintenanceForm(Texts texts, int &currentIndex, TEditState &edit)
    : TForm(nullptr), CurrentIndex(currentIndex), WindowTexts(std::move(texts)), Changes(edit, WindowTexts.tableName)
{
    setWindowTitle(WindowTexts.caption);
    SetWhiteBackground(this);
    CreateMenus();
    CreateList();
    CreateButtons();
    CreateLayout();
    ConnectHandlers();
}

void TMaintenanceForm::CreateMenus()
{
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    QMenu *file = MainMenu1->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File1"));
    Save1 = MakeMenuItem(file, QStringLiteral("Save1"), QStringLiteral("&Save"));
    Save1->setShortcuts(QKeySequence::Save);
    Exit1 = MakeMenuItem(file, QStringLiteral("Exit1"), QStringLiteral("&Exit"));
    Exit1->setShortcuts(QKeySequence::Close);
    QMenu *editMenu = MainMenu1->addMenu(QStringLiteral("&Edit"));
    editMenu->setObjectName(QStringLiteral("Edit1"));
    const QString &noun = WindowTexts.noun;
    // With the noun "Golfer" the object name becomes AddGolfer1 and the menu text "&Add Golfer".
    AddItem = MakeMenuItem(editMenu, QStringLiteral("Add") + noun + QLatin1Char('1'), QStringLiteral("&Add ") + noun);
    ModifyItem =
        MakeMenuItem(editMenu, QStringLiteral("Modify") + noun + QLatin1Char('1'), QStringLiteral("&Modify ") + noun);
    DeleteItem =
        MakeMenuItem(editMenu, QStringLiteral("Delete") + noun + QLatin1Char('1'), QStringLiteral("&Delete ") + noun);
}

void TMaintenanceForm::CreateList()
{
    ListBox = new QListWidget(this);
    ListBox->setObjectName(WindowTexts.listName);
    ListBox->setAccessibleName(WindowTexts.noun + QLatin1Char('s'));
    ListBox->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox->setMinimumSize(300, 260);
}

void TMaintenanceForm::CreateButtons()
{
    AddButton = MakeButton(this, QStringLiteral("AddButton"), QStringLiteral("Add"));
    ModifyButton = MakeButton(this, QStringLiteral("ModifyButton"), QStringLiteral("Modify"));
    DeleteButton = MakeButton(this, QStringLiteral("DeleteButton"), QStringLiteral("Delete"));
    SaveButton = MakeButton(this, QStringLiteral("SaveButton"), QStringLiteral("Save"));
    ExitButton = MakeButton(this, QStringLiteral("ExitButton"), QStringLiteral("Exit"));
}

void TMaintenanceForm::CreateLayout()
{
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {AddButton, ModifyButton, DeleteButton, SaveButton, ExitButton}) {
        b->setMinimumWidth(100);
        buttons->addWidget(b);
    }
    buttons->addStretch();

    auto *layout = new QHBoxLayout(this);
    layout->setMenuBar(MainMenu1);
    layout->addWidget(ListBox, 1);
    layout->addLayout(buttons);
}

void TMaintenanceForm::ConnectHandlers()
{
    Changes.SetSaveControls(SaveButton, Save1);

    On(AddButton, &QPushButton::clicked, &TMaintenanceForm::AddButtonClick);
    On(ModifyButton, &QPushButton::clicked, &TMaintenanceForm::ModifyButtonClick);
    On(DeleteButton, &QPushButton::clicked, &TMaintenanceForm::DeleteButtonClick);
    On(SaveButton, &QPushButton::clicked, &TMaintenanceForm::SaveButtonClick);
    On(Save1, &QAction::triggered, &TMaintenanceForm::Save1Click);
    On(ExitButton, &QPushButton::clicked, &TMaintenanceForm::ExitButtonClick);
    On(Exit1, &QAction::triggered, &TMaintenanceForm::Exit1Click);
    // In the list, Enter changes the selected entry and Delete deletes it.
    OnKey(ListBox, Qt::Key_Return, &TMaintenanceForm::Modify);
    OnKey(ListBox, Qt::Key_Delete, &TMaintenanceForm::Delete);
}

void TMaintenanceForm::AddButtonClick() { Add(); }
void TMaintenanceForm::ModifyButtonClick() { Modify(); }
void TMaintenanceForm::DeleteButtonClick() { Delete(); }
void TMaintenanceForm::SaveButtonClick() { Save(); }
void TMaintenanceForm::Save1Click() { Save(); }
void TMaintenanceForm::ExitButtonClick() { Leave(); }
void TMaintenanceForm::Exit1Click() { Leave(); }

void TMaintenanceForm::FormCreate()
{
    // A table that cannot be read must not be saved over: the window only
    // shows what it could read until it is opened again, and nothing in it
    // can be changed or saved.
    Changes.ReadStarts();
    SetEditingEnabled(false);
    // When this throws, the steps below are skipped, so adding, changing and deleting stay
    // switched off.
    ReadTable();
    Changes.TableRead();
    SetEditingEnabled(true);
    ShowTable();
    SelectRow(-1);
}

// With CurrentIndex 3 the selection goes to row 2; with 0, as after an addition, it goes to the
// first row.
void TMaintenanceForm::FormActivate()
{
    SortTable();
    ShowTable();
    // CurrentIndex is the entry's place before the sort: after a change that
    // moves it, the selection stays on that place, not on the entry.
    SelectRow(CurrentIndex == 0 ? 0 : CurrentIndex - 1);
}

// False leaves the state alone, so changes made earlier still count as unsaved.
void TMaintenanceForm::TookOver(bool changed)
{
    if (changed)
        Changes.SetChanged(true);
}

void TMaintenanceForm::ShowTable()
{
    ListBox->clear();
    ListBox->addItems(EntryNames());
}

void TMaintenanceForm::EntriesAdded()
{
    // Sorted before it is shown, since a row's position is what leads back to its entry.
    SortTable();
    ShowTable();
    Changes.SetChanged(true);
    SelectRow(0);
}

int TMaintenanceForm::SelectedRow() const { return SelectedListRow(ListBox); }
void TMaintenanceForm::SelectRow(int row) { SelectListRow(ListBox, row); }

void TMaintenanceForm::SetEditingEnabled(bool on)
{
    for (QPushButton *b : {AddButton, ModifyButton, DeleteButton})
        b->setEnabled(on);
    for (QAction *a : {AddItem, ModifyItem, DeleteItem})
        a->setEnabled(on);
}

void TMaintenanceForm::Add()
{
    if (!AddButton->isEnabled())
        return;
    // Asked before the dialog opens, so no name is typed that the table has no room for.
    if (TableFull()) {
        ShowMessage(this, FullText());
        return;
    }
    CurrentIndex = 0;
    OpenDialogEmpty();
}

void TMaintenanceForm::Modify()
{
    const int row = SelectedRow();
    // Enter in the list arrives here without passing the button, so its disabled state has to be
    // tested again. The row is tested too, as it is -1 without a selection.
    if (!ModifyButton->isEnabled() || row < 0 || row >= EntryCount())
        return;
    CurrentIndex = row + 1;
    OpenDialogFor(CurrentIndex);
}

bool TMaintenanceForm::RefuseDeleteWhileChanging()
{
    THandOverForm *dialog = Dialog();
    // Only a change in progress for this window matters: a new entry has no number yet, and the
    // dialog may be open for another window. If entry 5 is being changed and entry 2 were deleted,
    // the former entry 6 would be number 5 and OK would overwrite it.
    if (CurrentIndex == 0 || !dialog->isVisible() || dialog->Opener() != this)
        return false;
    ShowMessage(this, QStringLiteral("Please finish changing the %1 in the %2 window (OK or Cancel) before deleting a %1.")
                          .arg(WindowTexts.entry, WindowTexts.dialogName));
    dialog->BringToFront();
    return true;
}

void TMaintenanceForm::Delete()
{
    // The entry is the one selected when Delete was chosen, whatever the
    // confirmation box does to the window meanwhile.
    const int row = SelectedRow();
    if (!DeleteButton->isEnabled() || row < 0 || row >= EntryCount())
        return;
    if (RefuseDeleteWhileChanging())
        return;
    if (Confirm(this, WindowTexts.deleteQuestion) != QMessageBox::Yes)
        return;
    const int k = row + 1;
    // Comes before the list and the unsaved state are touched, so a throw here leaves both as they
    // were.
    RemoveEntry(k);
    // takeItem passes ownership of the item to the caller, which must delete it.
    delete ListBox->takeItem(k - 1);
    Changes.SetChanged(true);
    // Selects the entry that moved up, or the new last one. Deleting entry 2 of 5 gives min(4, 2)
    // - 1, row 1; deleting entry 5 of 5 gives row 3; deleting the only entry gives -1, no
    // selection.
    SelectRow(std::min(EntryCount(), k) - 1);
}

void TMaintenanceForm::SaveAndShowMerge()
{
    // Without a merge the list already matches the table, so there is nothing to show or tell.
    if (!SaveFile())
        return;
    ShowTable();
    // CurrentIndex is 0 when its entry did not survive the merge, and row -1 then clears the
    // selection.
    SelectRow(CurrentIndex - 1);
    ShowMessage(this, WindowTexts.tableName
                          + QStringLiteral(" had been changed by another program since this window read it: your "
                                           "changes were saved together with those, and the list shows both."));
}

void TMaintenanceForm::Save()
{
    Changes.Save(this, [this] { SaveAndShowMerge(); });
}

bool TMaintenanceForm::AskBeforeLeaving()
{
    // Uses the same save step as Save, so a merge is also shown when the user answers Yes on
    // leaving.
    return Changes.AskBeforeLeaving(this, WindowTexts.saveQuestion, [this] { SaveAndShowMerge(); });
}

void TMaintenanceForm::LetChangesGo()
{
    if (Changes.Changed())
        ChangesLeftUnsaved();
}

void TMaintenanceForm::Leave()
{
    if (!AskBeforeLeaving())
        return;
    // Must precede ReleaseTable, so that ChangesLeftUnsaved still finds the table it may need for
    // undoing.
    LetChangesGo();
    ReleaseTable();
    HideToOpener();
}

// Takes the same steps as Leave, but returns true to let the close go ahead instead of hiding the
// window itself.
bool TMaintenanceForm::FormCloseQuery()
{
    if (!AskBeforeLeaving())
        return false;
    LetChangesGo();
    ReleaseTable();
    return true;
}

bool TMaintenanceForm::QueryEndProgram()
{
    // Starts as false, so the program is not told it may end unless the question was answered to
    // the finish. Nothing is undone or released here; the window stays usable if the program goes
    // on.
    bool leave = false;
    Guarded(this, [&] { leave = AskBeforeLeaving(); });
    return leave;
}

// Asks nothing more: changes still unsaved at this point are let go.
void TMaintenanceForm::ProgramEnds()
{
    Guarded(this, [this] { LetChangesGo(); });
}

} // namespace fl
