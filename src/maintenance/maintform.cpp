#include "maintform.h"

#include "ui/widgets.h"

#include <QAction>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace fl {
TMaintenanceForm::TMaintenanceForm(const QString &caption, const QString &listName, const QString &noun)
    : TForm(nullptr)
{
    setWindowTitle(caption);
    SetWhiteBackground(this);

    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    QMenu *file = MainMenu1->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File1"));
    Save1 = MakeMenuItem(file, QStringLiteral("Save1"), QStringLiteral("&Save"));
    Exit1 = MakeMenuItem(file, QStringLiteral("Exit1"), QStringLiteral("&Exit"));
    QMenu *edit = MainMenu1->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("Edit1"));
    AddItem = MakeMenuItem(edit, QStringLiteral("Add") + noun + QLatin1Char('1'), QStringLiteral("&Add ") + noun);
    ModifyItem = MakeMenuItem(edit, QStringLiteral("Modify") + noun + QLatin1Char('1'), QStringLiteral("&Modify ") + noun);
    DeleteItem = MakeMenuItem(edit, QStringLiteral("Delete") + noun + QLatin1Char('1'), QStringLiteral("&Delete ") + noun);

    ListBox = new QListWidget(this);
    ListBox->setObjectName(listName);
    ListBox->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox->setMinimumSize(300, 260);

    AddButton = MakeButton(this, QStringLiteral("AddButton"), QStringLiteral("Add"));
    ModifyButton = MakeButton(this, QStringLiteral("ModifyButton"), QStringLiteral("Modify"));
    DeleteButton = MakeButton(this, QStringLiteral("DeleteButton"), QStringLiteral("Delete"));
    SaveButton = MakeButton(this, QStringLiteral("SaveButton"), QStringLiteral("Save"));
    ExitButton = MakeButton(this, QStringLiteral("ExitButton"), QStringLiteral("Exit"));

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

int TMaintenanceForm::SelectedRow() const
{
    const auto selected = ListBox->selectedItems();
    return selected.isEmpty() ? -1 : ListBox->row(selected.first());
}

void TMaintenanceForm::SelectRow(int row)
{
    if (row >= 0 && row < ListBox->count()) {
        ListBox->setCurrentRow(row);
    } else {
        ListBox->clearSelection();
        ListBox->setCurrentRow(-1);
    }
}

void TMaintenanceForm::FillList(const QStringList &names)
{
    ListBox->clear();
    ListBox->addItems(names);
}

void TMaintenanceForm::SetEditingEnabled(bool on)
{
    for (QPushButton *b : {AddButton, ModifyButton, DeleteButton})
        b->setEnabled(on);
    for (QAction *a : {AddItem, ModifyItem, DeleteItem})
        a->setEnabled(on);
}

bool TMaintenanceForm::AskBeforeLeaving()
{
    if (!HasChanges())
        return true;
    switch (Confirm(this, SaveQuestion(), true)) {
    case QMessageBox::Yes:
        SaveTable(); // a failure here throws: the window stays, nothing is lost
        return true;
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

void TMaintenanceForm::Leave()
{
    if (!AskBeforeLeaving())
        return;
    ReleaseTable();
    HideToOpener();
}

bool TMaintenanceForm::FormCloseQuery()
{
    if (!AskBeforeLeaving())
        return false;
    ReleaseTable();
    return true;
}

bool TMaintenanceForm::QueryEndProgram()
{
    bool leave = false;
    Guarded(this, [&] { leave = AskBeforeLeaving(); });
    return leave;
}

bool TMaintenanceForm::RefuseDeleteWhileChanging(const THandOverForm *dialog, int currentIndex, const QString &entry,
                                                 const QString &dialogName)
{
    if (currentIndex == 0 || !dialog->isVisible() || dialog->Opener() != this)
        return false;
    ShowMessage(this, QStringLiteral("Please finish changing the %1 in the %2 window (OK or Cancel) before deleting a %1.")
                          .arg(entry, dialogName));
    return true;
}

} // namespace fl
