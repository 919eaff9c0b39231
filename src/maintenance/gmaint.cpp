#include "gmaint.h"

#include "data/errors.h"
#include "data/files.h"
#include "data/roster.h"
#include "data/text.h"
#include "maintenance/gname.h"
#include "maintenance/open.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <memory>

namespace fl {

TGMaintForm *GMaintForm = nullptr;

namespace {

// Module state, shared by every golfer maintenance window.
std::unique_ptr<TRoster> Roster;
int CurrentIndex = 0;
bool ChangesMade = false;

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
std::string S(const QString &s) { return s.toStdString(); }

TRoster &RosterTable()
{
    if (!Roster)
        Roster = std::make_unique<TRoster>();
    return *Roster;
}

} // namespace

void ResetGolferMaintenanceState()
{
    Roster.reset();
    CurrentIndex = 0;
    ChangesMade = false;
}

void OpenGolferMaintenance(TForm *opener)
{
    OpenMaintenanceWindow(GMaintForm, opener);
}

TGMaintForm::TGMaintForm()
    : TMaintenanceForm(QStringLiteral("Golfer Maintenance"), QStringLiteral("GolferListBox"), QStringLiteral("Golfer"))
{
    setObjectName(QStringLiteral("GMaintForm"));
    On(ListBox, &QListWidget::itemDoubleClicked, &TGMaintForm::GolferListBoxDblClick);
    On(AddButton, &QPushButton::clicked, &TGMaintForm::AddButtonClick);
    On(AddItem, &QAction::triggered, &TGMaintForm::AddGolfer1Click);
    On(ModifyButton, &QPushButton::clicked, &TGMaintForm::ModifyButtonClick);
    On(ModifyItem, &QAction::triggered, &TGMaintForm::ModifyGolfer1Click);
    On(DeleteButton, &QPushButton::clicked, &TGMaintForm::DeleteButtonClick);
    On(DeleteItem, &QAction::triggered, &TGMaintForm::DeleteGolfer1Click);
    On(SaveButton, &QPushButton::clicked, &TGMaintForm::SaveButtonClick);
    On(Save1, &QAction::triggered, &TGMaintForm::Save1Click);
    On(ExitButton, &QPushButton::clicked, &TGMaintForm::ExitButtonClick);
    On(Exit1, &QAction::triggered, &TGMaintForm::Exit1Click);
    Create();
}

void TGMaintForm::GolferListBoxDblClick() { Modify(); }
void TGMaintForm::AddButtonClick() { Add(); }
void TGMaintForm::AddGolfer1Click() { Add(); }
void TGMaintForm::ModifyButtonClick() { Modify(); }
void TGMaintForm::ModifyGolfer1Click() { Modify(); }
void TGMaintForm::DeleteButtonClick() { Delete(); }
void TGMaintForm::DeleteGolfer1Click() { Delete(); }
void TGMaintForm::SaveButtonClick() { Save(); }
void TGMaintForm::Save1Click() { Save(); }
void TGMaintForm::ExitButtonClick() { Leave(); }
void TGMaintForm::Exit1Click() { Leave(); }

bool TGMaintForm::HasChanges() const { return ChangesMade; }
void TGMaintForm::SaveTable() { Save(); }
QString TGMaintForm::SaveQuestion() const { return QStringLiteral("Save changes made to golfers?"); }
void TGMaintForm::ReleaseTable() { Roster.reset(); }

void TGMaintForm::FormCreate()
{
    ChangesMade = false;
    SaveButton->setEnabled(false);
    Roster = std::make_unique<TRoster>();
    // A roster that cannot be read must not be saved over: the window only
    // shows what it could read until it is opened again.
    SetEditingEnabled(false);
    LoadRoster(*Roster);
    SortRoster(*Roster);
    SetEditingEnabled(true);
    ShowRoster();
    SelectRow(-1);
}

void TGMaintForm::ShowRoster()
{
    QStringList names;
    const TRoster &roster = RosterTable();
    for (int n = 1; n <= roster.Count(); ++n)
        names << Q(TrueText(roster[n].LongName));
    FillList(names);
}

void TGMaintForm::FormActivate()
{
    if (GNameForm && GNameForm->TakeResult(this))
        TakeOverNames();
    SortRoster(RosterTable());
    ShowRoster();
    SelectRow(CurrentIndex == 0 ? 0 : CurrentIndex - 1);
}

void TGMaintForm::TakeOverNames()
{
    TRoster &roster = RosterTable();
    const std::string longName(CutChars(S(GNameForm->LongName->text()), LongNameLimit));
    int i = CurrentIndex;
    if (i != 0) {
        const std::string oldShort = roster[i].ShortName;
        const std::string newShort = S(GNameForm->ShortName->text());
        if (newShort != TrueText(oldShort)) {
            bool renamed = false;
            try {
                renamed = RenameDataFile(ScoreFileName(oldShort), ScoreFileName(newShort));
            } catch (const EFileNameError &) {
                renamed = false;
            }
            if (!renamed) {
                ShowMessage(this, QStringLiteral("ERROR: Unable to rename golfer file!  Try a different name."));
                GNameForm->ShortName->setText(Q(TrueText(oldShort)));
            }
        }
    } else {
        if (roster.Full()) {
            ShowMessage(this, QStringLiteral("The roster is full: it holds at most %1 golfers.").arg(MaxGolfers));
            return;
        }
        if (DataFileExists(ScoreFileName(S(GNameForm->ShortName->text())))) {
            ShowMessage(this, QStringLiteral("WARNING! A golfer file already exists that matches the Short Name "
                                             "that you entered."));
        }
        i = CurrentIndex = roster.Add();
    }
    roster[i].LongName = longName;
    roster[i].ShortName = CutChars(S(GNameForm->ShortName->text()), ShortNameLimit);
    ChangesMade = true;
    SaveButton->setEnabled(true);
}

void TGMaintForm::Add()
{
    if (RosterTable().Full()) {
        ShowMessage(this, QStringLiteral("The roster is full: it holds at most %1 golfers.").arg(MaxGolfers));
        return;
    }
    CurrentIndex = 0;
    GNameForm->LongName->clear();
    GNameForm->ShortName->clear();
    GNameForm->OpenFor(this);
}

void TGMaintForm::Modify()
{
    const int row = SelectedRow();
    if (row < 0 || row >= RosterTable().Count())
        return;
    CurrentIndex = row + 1;
    const TGolferRec &golfer = RosterTable()[CurrentIndex];
    GNameForm->LongName->setText(Q(TrueText(golfer.LongName)));
    GNameForm->ShortName->setText(Q(TrueText(golfer.ShortName)));
    GNameForm->OpenFor(this);
}

void TGMaintForm::Delete()
{
    // The golfer is the one selected when Delete was chosen, whatever the
    // confirmation box does to the window meanwhile.
    const int row = SelectedRow();
    if (row < 0 || row >= RosterTable().Count())
        return;
    if (RefuseDeleteWhileChanging(GNameForm, CurrentIndex, QStringLiteral("golfer"), QStringLiteral("golfer name")))
        return;
    if (Confirm(this, QStringLiteral("Are you sure you want to delete this golfer?")) != QMessageBox::Yes)
        return;
    TRoster &roster = RosterTable();
    const int k = row + 1;
    try {
        DeleteDataFile(ScoreFileName(roster[k].ShortName));
    } catch (const EFileNameError &) {
        // A name that cannot be a file has no file to delete.
    }
    roster.Remove(k);
    delete ListBox->takeItem(k - 1);
    ChangesMade = true;
    SaveButton->setEnabled(true);
    SelectRow(std::min(roster.Count(), k) - 1);
}

void TGMaintForm::Save()
{
    SaveRoster(RosterTable());
    ChangesMade = false;
    SaveButton->setEnabled(false);
}

} // namespace fl
