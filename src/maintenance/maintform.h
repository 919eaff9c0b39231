#pragma once

#include "data/tablemark.h"
#include "ui/changes.h"
#include "ui/handover.h"
#include "ui/module.h"

#include <memory>
#include <optional>

class QAction;
class QListWidget;
class QMenuBar;
class QPushButton;

namespace fl {

// What a maintenance module keeps for every instance of its window: the
// table, the number of the entry the dialog was opened for (0 while one is
// being added) and the unsaved-changes state.
template <class Table, class Form>
class TMaintenanceModule final : public TModuleState {
public:
    explicit TMaintenanceModule(Form *&window) : window_(window) {}

    Table &Entries()
    {
        if (!table_)
            table_ = std::make_unique<Table>();
        return *table_;
    }
    // A table of placeholders, ready to be read.
    Table &Fresh()
    {
        table_ = std::make_unique<Table>();
        return *table_;
    }
    void Release() { table_.reset(); }

    int CurrentIndex = 0;
    TEditState Edit;
    // What the file held when the table was read, for the save to tell.
    TTableMark Mark;

    void DropFolder() override
    {
        table_.reset();
        CurrentIndex = 0;
        Edit = {};
        Mark = {};
    }
    void Reset() override
    {
        DropFolder();
        window_ = nullptr;
    }

private:
    std::unique_ptr<Table> table_;
    Form *&window_;
};

// Runs save, which may merge the table with a file that another program
// changed; then index (the entry the dialog was opened for) numbers the entry
// equal by same to the one it numbered before, or is 0 when that one is gone.
// Returns what save returned: whether the table was merged.
template <class Table, class Same, class Save>
bool SaveFollowingEntry(Table &table, int &index, Same &&same, Save &&save)
{
    using Rec = std::decay_t<decltype(table[1])>;
    std::optional<Rec> followed;
    if (index >= 1 && index <= table.Count())
        followed = table[index];
    if (!save())
        return false;
    index = 0;
    for (int n = 1; followed && n <= table.Count(); ++n) {
        if (same(table[n], *followed)) {
            index = n;
            break;
        }
    }
    return true;
}

// What the golfer and the course maintenance windows share: a list with the
// buttons Add, Modify, Delete, Save and Exit beside it, a File and an Edit
// menu; Add and Modify through a name dialog whose result the window takes
// over when it is active again; Delete after a confirmation; Save; and the way
// they leave: with unsaved changes, Exit, the frame and the end of the
// program all ask the same Yes/No/Cancel question. Each window keeps only
// what differs: its table, its dialog and its texts.
class TMaintenanceForm : public TForm {
    Q_OBJECT

public:
    struct Texts {
        QString caption;      // "Golfer Maintenance"
        QString listName;     // object name of the list box
        QString noun;         // in the Edit menu: "Golfer"
        QString entry;        // in messages: "golfer"
        QString dialogName;   // in messages: "golfer name" (window)
        QString tableName;    // "The roster", when it cannot be saved or was merged
        QString saveQuestion; // "Save changes made to golfers?"
        QString deleteQuestion;
    };

    TMaintenanceForm(Texts texts, int &currentIndex, TEditState &edit);

    bool QueryEndProgram() override;
    void ProgramEnds() override;

protected:
    // The table's side, each window its own.
    virtual THandOverForm *Dialog() const = 0;
    virtual int EntryCount() const = 0;
    virtual bool TableFull() const = 0;
    virtual QString FullText() const = 0;
    // A fresh table read from the file (and sorted); a failure throws.
    virtual void ReadTable() = 0;
    virtual void SortTable() = 0;
    virtual QStringList EntryNames() const = 0;
    // The dialog opened for this window: empty for a new entry, or with
    // entry n. Its confirmed values go into entry CurrentIndex (or a new
    // entry when it is 0) before the window's activation shows the table,
    // and the window calls TookOver with whether anything was taken.
    virtual void OpenDialogEmpty() = 0;
    virtual void OpenDialogFor(int n) = 0;
    // Removes entry n and what belongs to it.
    virtual void RemoveEntry(int n) = 0;
    // Saves the table; true when another program had changed the file since
    // it was read and the table is now the two merged (CurrentIndex still
    // numbering the entry it numbered, or 0 when that one is gone).
    virtual bool SaveFile() = 0;
    virtual void ReleaseTable() = 0;
    // The window is left, or the program ends, with the changes unsaved (No
    // to the question): what they did outside the table is undone.
    virtual void ChangesLeftUnsaved() {}

    void FormCreate() override;
    void FormActivate() override;
    bool FormCloseQuery() override;

    void Add();
    void Modify();
    void Delete();
    void Save();
    // Exit: asks, then releases the table and hides the window.
    void Leave();

    // The 0-based selected row, or -1 when nothing is selected.
    int SelectedRow() const;

    // After entries were added to the table by other means than the dialog
    // (an import): sorted, listed, the first selected, and unsaved.
    void EntriesAdded();
    // After the dialog's result was taken over: changed is whether the table
    // took anything.
    void TookOver(bool changed);

    int &CurrentIndex;

    // The controls the two windows add their menu items to and look at.
    QMenuBar *MainMenu1 = nullptr;
    QListWidget *ListBox = nullptr;
    QPushButton *AddButton = nullptr;
    QAction *AddItem = nullptr;
    QAction *ModifyItem = nullptr;
    QAction *DeleteItem = nullptr;

private:
    // Handlers the two windows share.
    void AddButtonClick();
    void ModifyButtonClick();
    void DeleteButtonClick();
    void SaveButtonClick();
    void Save1Click();
    void ExitButtonClick();
    void Exit1Click();

    QPushButton *ModifyButton = nullptr;
    QPushButton *DeleteButton = nullptr;
    QPushButton *SaveButton = nullptr;
    QPushButton *ExitButton = nullptr;
    QAction *Save1 = nullptr;
    QAction *Exit1 = nullptr;

    // The steps of building the window.
    void CreateMenus();
    void CreateList();
    void CreateButtons();
    void CreateLayout();
    void ConnectHandlers();

    // Selects row (0-based); a row outside the list leaves no selection.
    void SelectRow(int row);
    void ShowTable();
    // Add, Modify and Delete (buttons and menu items) on or off.
    void SetEditingEnabled(bool on);
    // Yes saves, No discards; false on Cancel (or when the save failed).
    bool AskBeforeLeaving();
    // After a No: the changes go, and what they did outside the table with them.
    void LetChangesGo();
    // SaveFile, and after a merge the list shown again and the user told.
    void SaveAndShowMerge();
    // While the dialog is open to change entry CurrentIndex of this window, a
    // deletion would move another entry (or none) under that number before
    // OK writes back: it is refused, and the dialog comes to the front.
    bool RefuseDeleteWhileChanging();

    Texts WindowTexts;
    TUnsavedChanges Changes;
};

} // namespace fl
