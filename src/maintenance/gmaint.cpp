#include "gmaint.h"

#include "data/errors.h"
#include "data/files.h"
#include "data/roster.h"
#include "data/text.h"
#include "data/whsfiles.h"
#include "maintenance/gname.h"
#include "maintenance/golferimportform.h"
#include "maintenance/open.h"
#include "ui/messages.h"
#include "ui/open.h"
#include "ui/qtext.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace fl {

TGMaintForm *GMaintForm = nullptr;

namespace {

// Module state, shared by every golfer maintenance window.
TMaintenanceModule<TRoster, TGMaintForm> Module(GMaintForm);

QString FullMessage() { return QStringLiteral("The roster is full: it holds at most %1 golfers.").arg(MaxGolfers); }

} // namespace

void OpenGolferMaintenance(TForm *opener) { OpenOrRaise(GMaintForm, opener); }

TGMaintForm::TGMaintForm()
    : TMaintenanceForm({QStringLiteral("Golfer Maintenance"), QStringLiteral("GolferListBox"), QStringLiteral("Golfer"),
                        QStringLiteral("golfer"), QStringLiteral("golfer name"), QStringLiteral("The roster"),
                        QStringLiteral("Save changes made to golfers?"),
                        QStringLiteral("Are you sure you want to delete this golfer?")},
                       Module.CurrentIndex, Module.Edit)
{
    setObjectName(QStringLiteral("GMaintForm"));
    auto *file = MainMenu1->findChild<QMenu *>(QStringLiteral("File1"));
    QAction *import = new QAction(QStringLiteral("&Import Golfers from CSV…"), file);
    import->setObjectName(QStringLiteral("ImportGolfers1"));
    file->insertAction(file->actions().value(0), import);
    On(import, &QAction::triggered, &TGMaintForm::ImportGolfers1Click);
    On(ListBox, &QListWidget::itemDoubleClicked, &TGMaintForm::GolferListBoxDblClick);
    On(AddItem, &QAction::triggered, &TGMaintForm::AddGolfer1Click);
    On(ModifyItem, &QAction::triggered, &TGMaintForm::ModifyGolfer1Click);
    On(DeleteItem, &QAction::triggered, &TGMaintForm::DeleteGolfer1Click);
    Create();
}

void TGMaintForm::GolferListBoxDblClick() { Modify(); }
void TGMaintForm::AddGolfer1Click() { Add(); }
void TGMaintForm::ModifyGolfer1Click() { Modify(); }
void TGMaintForm::DeleteGolfer1Click() { Delete(); }

void TGMaintForm::ImportGolfers1Click()
{
    if (!AddButton->isEnabled())
        return;
    // Golfers added and sorted in while the dialog is open would move the
    // golfer it is for under another number before OK writes back.
    if (GNameForm->isVisible()) {
        ShowMessage(this, QStringLiteral("Please finish with the golfer name dialog (OK or Cancel) before "
                                         "importing golfers."));
        GNameForm->BringToFront();
        return;
    }
    ImportGolfersFromCsv(this, Module.Entries(), [this](const std::vector<TGolferRec> &golfers) {
        if (golfers.empty())
            return;
        // Added as the name dialog adds; the score files come with Save.
        TRoster &roster = Module.Entries();
        for (const TGolferRec &golfer : golfers)
            roster[roster.Add()] = golfer;
        EntriesAdded();
    });
}

THandOverForm *TGMaintForm::Dialog() const { return GNameForm; }
int TGMaintForm::EntryCount() const { return Module.Entries().Count(); }
bool TGMaintForm::TableFull() const { return Module.Entries().Full(); }
QString TGMaintForm::FullText() const { return FullMessage(); }
void TGMaintForm::ReleaseTable() { Module.Release(); }
void TGMaintForm::SortTable() { SortRoster(Module.Entries()); }
bool TGMaintForm::SaveFile()
{
    TRoster &roster = Module.Entries();
    return SaveFollowingEntry(
        roster, CurrentIndex,
        [](const TGolferRec &a, const TGolferRec &b) { return a.LongName == b.LongName && a.ShortName == b.ShortName; },
        [&] { return SaveRosterOver(roster, Module.Mark); });
}

void TGMaintForm::ReadTable()
{
    TRoster &roster = Module.Fresh();
    std::vector<std::string> skipped;
    Module.Mark = LoadRosterMarked(roster, &skipped);
    SortRoster(roster);
    if (!skipped.empty())
        ShowMessage(this, Q(SkippedScoreFilesText(skipped)));
}

QStringList TGMaintForm::EntryNames() const
{
    QStringList names;
    const TRoster &roster = Module.Entries();
    for (int n = 1; n <= roster.Count(); ++n)
        names << Q(TrueText(roster[n].LongName));
    return names;
}

void TGMaintForm::OpenDialogEmpty()
{
    GNameForm->OpenEmpty(this, [this](const TGolferRec &confirmed) { TookOver(TakeOver(confirmed)); });
}

void TGMaintForm::OpenDialogFor(int n)
{
    GNameForm->OpenWith(this, Module.Entries()[n],
                        [this](const TGolferRec &confirmed) { TookOver(TakeOver(confirmed)); });
}

bool TGMaintForm::TakeOver(const TGolferRec &confirmed)
{
    TRoster &roster = Module.Entries();
    TGolferRec typed = confirmed;
    int i = CurrentIndex;
    if (i != 0) {
        // A changed short name renames the golfer's score file at once.
        const std::string oldShort = roster[i].ShortName;
        const std::string &newShort = typed.ShortName;
        if (newShort != TrueText(oldShort)) {
            bool renamed = false;
            try {
                renamed = RenameDataFile(ScoreFileName(oldShort), ScoreFileName(newShort));
                if (renamed)
                    RenameWhsScoreFile(oldShort, newShort);
            } catch (const EFileNameError &) {
                renamed = false;
            }
            if (!renamed) {
                ShowMessage(this, QStringLiteral("ERROR: Unable to rename golfer file!  Try a different name."));
                GNameForm->PutBackShortName(oldShort);
                typed.ShortName = std::string(CutChars(TrueText(oldShort), ShortNameLimit));
            }
        }
    } else {
        if (roster.Full()) {
            ShowMessage(this, FullMessage());
            return false;
        }
        if (DataFileExists(ScoreFileName(typed.ShortName))) {
            ShowMessage(this, QStringLiteral("WARNING! A golfer file already exists that matches the Short Name "
                                             "that you entered."));
        }
        i = CurrentIndex = roster.Add();
    }
    roster[i] = typed;
    return true;
}

void TGMaintForm::RemoveEntry(int n)
{
    TRoster &roster = Module.Entries();
    try {
        DeleteDataFile(ScoreFileName(roster[n].ShortName));
        DeleteWhsScoreFile(roster[n].ShortName);
    } catch (const EFileNameError &) {
        // A name that cannot be a file has no file to delete.
    }
    roster.Remove(n);
}

} // namespace fl
