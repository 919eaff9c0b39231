/*
 * Adds the group, edit, index, handicap, print and competition commands to the golfer list window
 * and runs them. A menu item and a button for the same command end in one method. Commands that
 * would end a pending score entry refuse first, then take the selected golfer if they need one,
 * record the activity and open the next window. Module is the state behind all of them and holds
 * one golfer's scores at a time, so each load replaces the last and whatever must outlive a
 * command has to be copied out.
 */
#include "gpick.h"

#include "engine/handicapmethod.h"
#include "engine/whsrecord.h"

#include "club/competitionform.h"
#include "club/sgroup.h"
#include "data/text.h"
#include "engine/index.h"
#include "history/golferform.h"
#include "history/indexform.h"
#include "reports/hndicp.h"
#include "reports/prthdp.h"
#include "reports/prtscores.h"
#include "scoring/scoreform.h"
#include "ui/indexexplanation.h"
#include "ui/open.h"
#include "ui/qtext.h"
#include "ui/widgets.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

namespace fl {

// Module keeps a reference to this pointer and sets it back to null when it is reset.
TGPickForm *GPickForm = nullptr;

namespace {

// Module state, shared by every golfer list.
TGolferListModule<TGPickForm> Module(GPickForm);

} // namespace

void OpenGolferList(TForm *opener) { OpenOrRaise(GPickForm, opener); }

// The base class gets Module as its State, so both names mean one object. It has already made
// Activities1, the list and the shared buttons when this body runs, and the calls below build on
// them.
TGPickForm::TGPickForm() : TGolferListForm(QStringLiteral("Golfer List"), Module)
{
    setObjectName(QStringLiteral("GPickForm"));
    CreateMenus();
    CreateButtons();
    ConnectHandlers();
    Create();
}

// The hub's own items of the Activities menu.
void TGPickForm::CreateMenus()
{
    // Items are appended, so the order of these calls is the order in the menu, below the base's
    // Add a Score. The underlined letters within the menu are all different; keep them so when
    // adding an item.
    AddaGroupofScores1 =
        MakeMenuItem(Activities1, QStringLiteral("AddaGroupofScores1"), QStringLiteral("Add a &Group of Scores"));
    EditViewScores1 = MakeMenuItem(Activities1, QStringLiteral("EditViewScores1"), QStringLiteral("&Edit/View Scores"));
    Activities1->addSeparator()->setObjectName(QStringLiteral("N1"));
    CalculateIndex1 = MakeMenuItem(Activities1, QStringLiteral("CalculateIndex1"), QStringLiteral("Calculate &Index"));
    CalculateHandicap1 =
        MakeMenuItem(Activities1, QStringLiteral("CalculateHandicap1"), QStringLiteral("Calculate &Handicap"));
    Activities1->addSeparator()->setObjectName(QStringLiteral("N2"));
    PrintScores1 = MakeMenuItem(Activities1, QStringLiteral("PrintScores1"), QStringLiteral("Print &Scores"));
    PrintScores1->setShortcuts(QKeySequence::Print);
    PreviewScores1 =
        MakeMenuItem(Activities1, QStringLiteral("PreviewScores1"), QStringLiteral("Print Pre&view Scores…"));
    SaveScoresPdf1 =
        MakeMenuItem(Activities1, QStringLiteral("SaveScoresPdf1"), QStringLiteral("Save Scores as &PDF…"));
    PrintHandicaps1 = MakeMenuItem(Activities1, QStringLiteral("PrintHandicaps1"), QStringLiteral("Print Ha&ndicaps"));
    Activities1->addSeparator()->setObjectName(QStringLiteral("N3"));
    CompetitionResults1 = MakeMenuItem(Activities1, QStringLiteral("CompetitionResults1"),
                                       QStringLiteral("&Competition Results\u2026"));
}

// The hub's own buttons, in the column with the list's.
void TGPickForm::CreateButtons()
{
    AddGroupButton = MakeButton(this, QStringLiteral("AddGroupButton"), QStringLiteral("Add Group of Scores"));
    EditScoresButton = MakeButton(this, QStringLiteral("EditScoresButton"), QStringLiteral("Edit/View Scores"));
    IndexButton = MakeButton(this, QStringLiteral("IndexButton"), QStringLiteral("Calculate Index"));
    HandicapButton = MakeButton(this, QStringLiteral("HandicapButton"), QStringLiteral("Course Handicap"));
    PrintScoresButton = MakeButton(this, QStringLiteral("PrintScoresButton"), QStringLiteral("Print Scores"));
    PrintHandicapButton = MakeButton(this, QStringLiteral("PrintHandicapButton"), QStringLiteral("Print Handicaps"));
    // Call it once, after all the buttons exist: it installs the window's layout. The order given
    // here is the order from top to bottom.
    LayOutButtons({AddAScoreButton, AddGroupButton, EditScoresButton, IndexButton, HandicapButton, PrintScoresButton,
                   PrintHandicapButton, ExitButton});
}

void TGPickForm::ConnectHandlers()
{
    // Add a Score and Exit are missing here because the base constructor has connected them;
    // connecting them again would run each command twice.
    On(AddGroupButton, &QPushButton::clicked, &TGPickForm::AddGroupButtonClick);
    On(AddaGroupofScores1, &QAction::triggered, &TGPickForm::AddaGroupofScores1Click);
    On(EditScoresButton, &QPushButton::clicked, &TGPickForm::EditScoresButtonClick);
    On(EditViewScores1, &QAction::triggered, &TGPickForm::EditViewScores1Click);
    On(IndexButton, &QPushButton::clicked, &TGPickForm::IndexButtonClick);
    On(CalculateIndex1, &QAction::triggered, &TGPickForm::CalculateIndex1Click);
    On(HandicapButton, &QPushButton::clicked, &TGPickForm::HandicapButtonClick);
    On(CalculateHandicap1, &QAction::triggered, &TGPickForm::CalculateHandicap1Click);
    On(PrintScoresButton, &QPushButton::clicked, &TGPickForm::PrintScoresButtonClick);
    On(PrintScores1, &QAction::triggered, &TGPickForm::PrintScores1Click);
    On(PreviewScores1, &QAction::triggered, &TGPickForm::PreviewScores1Click);
    On(SaveScoresPdf1, &QAction::triggered, &TGPickForm::SaveScoresPdf1Click);
    On(PrintHandicapButton, &QPushButton::clicked, &TGPickForm::PrintHandicapButtonClick);
    On(PrintHandicaps1, &QAction::triggered, &TGPickForm::PrintHandicaps1Click);
    On(CompetitionResults1, &QAction::triggered, &TGPickForm::CompetitionResults1Click);
}

// Also reached by Enter in the list, which the base connects to this same virtual method.
void TGPickForm::GolferListBoxDblClick() { EditScores(); }
void TGPickForm::AddGroupButtonClick() { AddGroup(); }
void TGPickForm::AddaGroupofScores1Click() { AddGroup(); }
void TGPickForm::EditScoresButtonClick() { EditScores(); }
void TGPickForm::EditViewScores1Click() { EditScores(); }
void TGPickForm::IndexButtonClick() { CalculateIndex(); }
void TGPickForm::CalculateIndex1Click() { CalculateIndex(); }
void TGPickForm::HandicapButtonClick() { CourseHandicap(); }
void TGPickForm::CalculateHandicap1Click() { CourseHandicap(); }
// Print, preview and PDF differ only in the report function passed, so the choice of golfer and
// the loading stay the same for all three.
void TGPickForm::PrintScoresButtonClick() { PrintScores(&PrintScoreHistory); }
void TGPickForm::PrintScores1Click() { PrintScores(&PrintScoreHistory); }
void TGPickForm::PreviewScores1Click() { PrintScores(&PreviewScoreHistory); }
void TGPickForm::SaveScoresPdf1Click() { PrintScores(&SaveScoreHistoryPdf); }
void TGPickForm::PrintHandicapButtonClick() { PrintHandicaps(); }
void TGPickForm::PrintHandicaps1Click() { PrintHandicaps(); }
// No day is passed, so the window starts on the first competition in its list.
void TGPickForm::CompetitionResults1Click() { OpenCompetitionResults(this); }

// Called by AddScore right after it has loaded this golfer's scores, so Module.Scores() can be
// used without another read.
void TGPickForm::OpenScoreEntry(const TGolferRec &golfer)
{
    const TGolferScores &scores = Module.Scores();
    // The same arguments as in CourseHandicap, so both windows start from the same index; change
    // them together.
    const Real48 index = ClassicIndex(scores.Cards(), scores.Terms(), ScoreSource::AdjustedFirst, 1);
    // The callback files the score later, and only while Activity is still AddScore.
    ScoreForm->OpenForNewScore(this, Q(TrueText(golfer.LongName)), EntryIndexFor(scores, index),
                               ScoreTakeOver());
}

// Add Group of Scores, Edit/View Scores, Calculate Index and Course Handicap
// start a new activity, which would end a score entry of this window unanswered.
void TGPickForm::AddGroup()
{
    // Checked before Activity changes: once it is no longer AddScore, TakeOverScore would drop the
    // score of the open entry.
    if (RefuseWhileEntryOpen())
        return;
    // Needs no selected golfer, so SelectedGolfer stays as it was.
    Module.Activity = TActivity::Group;
    OpenGroupOfScores(this);
}

void TGPickForm::CalculateIndex()
{
    if (RefuseWhileEntryOpen())
        return;
    // Roster numbers start at 1: the third row gives 3, and Roster()[3] is its record. 0 means no
    // golfer is selected, and the command ends with Activity unchanged.
    const int n = TakeSelectedGolfer();
    if (n == 0)
        return;
    Module.Activity = TActivity::Index;
    LoadGolferScores(n);
    const TGolferRec &golfer = Module.Roster()[n];
    // The lambda holds its own copies of scores, terms and name. References would go wrong if it
    // ran after another command had replaced the scores or the roster had been read again.
    OpenIndexForm(this, [scores = Module.Scores().Cards(), terms = Module.Scores().Terms(),
                         longName = std::string(TrueText(golfer.LongName))] {
        return IndexExplanationLines(scores, terms, longName);
    });
}

void TGPickForm::EditScores()
{
    if (RefuseWhileEntryOpen())
        return;
    const int n = TakeSelectedGolfer();
    if (n == 0)
        return;
    Module.Activity = TActivity::EditScores;
    // Passes only the golfer's record. Nothing is loaded here, so Module.Scores() may still hold
    // another golfer's scores.
    OpenScoreHistory(this, Module.Roster()[n]);
}

void TGPickForm::CourseHandicap()
{
    if (RefuseWhileEntryOpen())
        return;
    const int n = TakeSelectedGolfer();
    if (n == 0)
        return;
    Module.Activity = TActivity::Handicap;
    LoadGolferScores(n);
    const TGolferRec &golfer = Module.Roster()[n];
    // Needs the load above; without it the index would come from whichever golfer was loaded last.
    const Real48 index = ClassicIndex(Module.Scores().Cards(), Module.Scores().Terms(), ScoreSource::AdjustedFirst, 1);
    // Names and index are handed over as text, the index in tenths, so the window doesn't lean on
    // Module's tables.
    OpenCourseHandicap(this, Q(TrueText(golfer.LongName)), Q(TrueText(golfer.ShortName)), Q(TenthsText(index)));
}

// A pending score entry stays pending through both reports.
void TGPickForm::PrintScores(TScoresReport report)
{
    // Neither refuses nor sets Activity. With an entry open for golfer 2, printing golfer 5
    // changes SelectedGolfer and the loaded scores, yet the entry is still filed for golfer 2,
    // because TakeOverScore goes by EntryGolfer and sets up the scores anew.
    const int n = TakeSelectedGolfer();
    if (n == 0)
        return;
    // The scores with their terms, both files read as one.
    TGolferScores &scores = Module.Scores();
    // Assigning a new object drops the previous golfer's scores and terms before the load.
    scores = TGolferScores(std::string(TrueText(Module.Roster()[n].ShortName)));
    scores.Load();
    // Lives for this call only; nothing here reads it after the report returns.
    TUsedScores used;
    report(this, Module.Roster()[n], scores, used);
}

// Works without a selected golfer and leaves Module untouched, so a pending entry is not
// disturbed.
void TGPickForm::PrintHandicaps() { OpenPrintHandicaps(this); }

} // namespace fl
