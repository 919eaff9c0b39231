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

#include <optional>
#include <set>
#include <vector>

namespace fl {

// Module holds a reference to this pointer and sets it to null in Reset.
TGMaintForm *GMaintForm = nullptr;

namespace {

// Module state, shared by every golfer maintenance window.
TMaintenanceModule<TRoster, TGMaintForm> Module(GMaintForm);

// A golfer's files renamed or deleted before the roster that names them
// was saved: a rename from oldShort to newShort, or the deletion of
// oldShort's files (newShort empty) with what they held. scoreFile is the
// score file's name as it stood in the folder.
struct TFileChange {
    std::string oldShort;
    std::string newShort;
    std::string scoreFile;
    std::optional<std::string> scores;
    std::optional<std::string> terms;
};

// The short names, as the roster file has them, whose score files were
// renamed or deleted since the roster was last saved here, and the changes
// in the order made, to be undone if the roster is left unsaved.
class TUnsavedFileChanges final : public TModuleState {
public:
    std::set<std::string> Names;
    std::vector<TFileChange> Changes;
    void Forget()
    {
        Names.clear();
        Changes.clear();
    }
    void DropFolder() override { Forget(); }
};

TUnsavedFileChanges Unsaved;

// Both checks for a full roster show this text: Add before the dialog opens and TakeOver after it.
QString FullMessage() { return QStringLiteral("The roster is full: it holds at most %1 golfers.").arg(MaxGolfers); }

} // namespace

bool GolferFileChangeUnsaved(const std::string &shortName) { return Unsaved.Names.contains(shortName); }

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
void TGMaintForm::ReleaseTable()
{
    Module.Release();
    Unsaved.Forget();
}

void TGMaintForm::ChangesLeftUnsaved()
{
    // The roster file still names the golfers as before: their files go
    // back under those names, the newest change undone first.
    std::vector<TFileChange> changes = std::move(Unsaved.Changes);
    Unsaved.Forget();
    QStringList left;
    for (auto c = changes.rbegin(); c != changes.rend(); ++c) {
        try {
            if (!c->newShort.empty()) {
                if (RenameDataFile(ScoreFileName(c->newShort), c->scoreFile))
                    RenameWhsScoreFile(c->newShort, c->oldShort);
                else
                    left << QStringLiteral("%1 could not be renamed back to %2")
                                .arg(Q(ScoreFileName(c->newShort)), Q(c->scoreFile));
            } else if (c->scores) {
                const TDataFolderLock lock;
                if (DataFileExists(c->scoreFile)) {
                    left << QStringLiteral("%1 could not be put back, as a file of that name is there now")
                                .arg(Q(c->scoreFile));
                    continue;
                }
                if (c->terms)
                    WriteDataFile(WhsScoreFileName(c->oldShort), *c->terms);
                WriteDataFile(c->scoreFile, *c->scores);
            }
        } catch (const std::exception &e) {
            left << QStringLiteral("%1 could not be put back: %2").arg(Q(c->scoreFile), Q(e.what()));
        }
    }
    if (!left.isEmpty())
        ShowMessage(this, QStringLiteral("The changes to the golfers were not saved, but not every golfer's file "
                                         "could be put back as the roster names it: %1.")
                              .arg(left.join(QStringLiteral("; "))));
}
void TGMaintForm::SortTable() { SortRoster(Module.Entries()); }
bool TGMaintForm::SaveFile()
{
    TRoster &roster = Module.Entries();
    const bool merged = SaveFollowingEntry(
        roster, CurrentIndex,
        [](const TGolferRec &a, const TGolferRec &b) { return a.LongName == b.LongName && a.ShortName == b.ShortName; },
        [&] { return SaveRosterOver(roster, Module.Mark); });
    Unsaved.Forget();
    return merged;
}

void TGMaintForm::ReadTable()
{
    TRoster &roster = Module.Fresh();
    std::vector<std::string> skipped;
    // The mark is kept for SaveFile, which passes it on when it saves the roster. If loading
    // throws, the sort is skipped and FormCreate leaves editing off.
    Module.Mark = LoadRosterMarked(roster, &skipped);
    SortRoster(roster);
    if (!skipped.empty())
        ShowMessage(this, Q(SkippedScoreFilesText(skipped)));
}

QStringList TGMaintForm::EntryNames() const
{
    QStringList names;
    const TRoster &roster = Module.Entries();
    // Entry n lands in row n - 1. Modify and Delete turn a row back into a number on that basis,
    // so no entry may be left out here.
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
                const std::optional<std::string> stood = FindDataFile(ScoreFileName(oldShort));
                renamed = stood && RenameDataFile(*stood, ScoreFileName(newShort));
                if (renamed) {
                    Unsaved.Names.insert(std::string(TrueText(oldShort)));
                    Unsaved.Changes.push_back({std::string(TrueText(oldShort)), newShort, *stood, {}, {}});
                    RenameWhsScoreFile(oldShort, newShort);
                }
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
    const std::string shortName(TrueText(roster[n].ShortName));
    Unsaved.Names.insert(shortName);
    try {
        // What the files held, to put back if the roster is left unsaved.
        TFileChange deletion{shortName, {}, ScoreFileName(shortName), {}, {}};
        {
            const TDataFolderLock lock;
            if (const std::optional<std::string> stood = FindDataFile(deletion.scoreFile)) {
                deletion.scoreFile = *stood;
                deletion.scores = ReadDataFile(*stood);
                deletion.terms = ReadOwnDataFileIfAny(WhsScoreFileName(shortName));
            }
        }
        const bool deleted = deletion.scores && DeleteDataFile(deletion.scoreFile);
        DeleteWhsScoreFile(shortName);
        if (deleted)
            Unsaved.Changes.push_back(std::move(deletion));
    } catch (const EFileNameError &) {
        // A name that cannot be a file has no file to delete.
    }
    roster.Remove(n);
}

} // namespace fl
