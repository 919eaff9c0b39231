#include "golferlist.h"

#include "data/errors.h"
#include "data/golferscores.h"
#include "data/text.h"
#include "engine/whsrecord.h"
#include "scoring/scoreform.h"
#include "ui/appearance.h"
#include "ui/coursepicker.h"
#include "ui/guard.h"
#include "ui/listrows.h"
#include "ui/messages.h"
#include "engine/whsrecord.h"
#include "ui/method.h"
#include "ui/qtext.h"
#include "ui/today.h"
#include "ui/widgets.h"

#include <QAction>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace fl {
// ---- Module state ----------------------------------------------------------

TRoster &TGolferListState::Roster()
{
    // Made on demand, so a call after Release gets a new, empty roster. A reference taken before
    // Release dangles.
    if (!roster_)
        roster_ = std::make_unique<TRoster>();
    return *roster_;
}

TGolferScores &TGolferListState::Scores()
{
    if (!scores_)
        scores_ = std::make_unique<TGolferScores>();
    return *scores_;
}

void TGolferListState::Release()
{
    // Only the tables go. SelectedGolfer stays, so FormActivate can select the same row again.
    roster_.reset();
    scores_.reset();
}

void TGolferListState::DropFolder()
{
    Release();
    SelectedGolfer = 0;
    Activity = TActivity::None;
    EntryGolfer = {};
}

TEntryIndex EntryIndexFor(const TGolferScores &scores, const Real48 &classic)
{
    return {Q(TenthsText(classic)), scores.Cards(), scores.Terms()};
}

// ---- The window ------------------------------------------------------------

TGolferListForm::TGolferListForm(const QString &caption, TGolferListState &state) : TForm(nullptr), State(state)
{
    setWindowTitle(caption);
    SetWhiteBackground(this);

    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    File1 = MainMenu1->addMenu(QStringLiteral("&File"));
    File1->setObjectName(QStringLiteral("File1"));
    Exit1 = MakeMenuItem(File1, QStringLiteral("Exit1"), QStringLiteral("&Exit"));
    Exit1->setShortcuts(QKeySequence::Close);
    Activities1 = MainMenu1->addMenu(QStringLiteral("&Activities"));
    Activities1->setObjectName(QStringLiteral("Activities1"));
    AddaScore1 = MakeMenuItem(Activities1, QStringLiteral("AddaScore1"), QStringLiteral("&Add a Score"));

    GolferListBox = new QListWidget(this);
    GolferListBox->setObjectName(QStringLiteral("GolferListBox"));
    GolferListBox->setAccessibleName(QStringLiteral("Golfers"));
    GolferListBox->setSelectionMode(QAbstractItemView::SingleSelection);
    GolferListBox->setMinimumSize(300, 260);

    AddAScoreButton = MakeButton(this, QStringLiteral("AddAScoreButton"), QStringLiteral("Add a Score"));
    ExitButton = MakeButton(this, QStringLiteral("ExitButton"), QStringLiteral("Exit"));

    On(AddAScoreButton, &QPushButton::clicked, &TGolferListForm::AddAScoreButtonClick);
    On(AddaScore1, &QAction::triggered, &TGolferListForm::AddaScore1Click);
    On(ExitButton, &QPushButton::clicked, &TGolferListForm::ExitButtonClick);
    On(Exit1, &QAction::triggered, &TGolferListForm::Exit1Click);
    On(GolferListBox, &QListWidget::itemDoubleClicked, &TGolferListForm::GolferListBoxDblClick);
    // Enter in the list is its double click.
    OnKey(GolferListBox, Qt::Key_Return, &TGolferListForm::GolferListBoxDblClick);
}

void TGolferListForm::LayOutButtons(std::initializer_list<QPushButton *> buttons)
{
    auto *column = new QVBoxLayout;
    for (QPushButton *b : buttons) {
        b->setMinimumWidth(150);
        column->addWidget(b);
    }
    column->addStretch();
    // This becomes the window's own layout, and a widget takes just one, so a derived window calls
    // this once with all its buttons.
    auto *layout = new QHBoxLayout(this);
    layout->setMenuBar(MainMenu1);
    layout->addWidget(GolferListBox, 1);
    layout->addLayout(column);
}

void TGolferListForm::AddAScoreButtonClick() { AddScore(); }
void TGolferListForm::AddaScore1Click() { AddScore(); }
void TGolferListForm::ExitButtonClick() { Leave(); }
void TGolferListForm::Exit1Click() { Leave(); }

void TGolferListForm::FormCreate()
{
    State.Activity = TActivity::None;
    State.Release();
    TRoster &roster = State.Roster();
    LoadRoster(roster);
    SortRoster(roster);
    ShowRoster();
}

void TGolferListForm::ShowRoster()
{
    const TRoster &roster = State.Roster();
    GolferListBox->clear();
    for (int n = 1; n <= roster.Count(); ++n)
        GolferListBox->addItem(Q(TrueText(roster[n].LongName)));
}

void TGolferListForm::FormActivate()
{
    // A roster that cannot be read again is told of; the list stays as it was.
    Guarded(this, [this] { FollowRoster(); });
    SelectListRow(GolferListBox, State.SelectedGolfer <= 0 ? 0 : State.SelectedGolfer - 1);
}

void TGolferListForm::FollowRoster()
{
    // Golfer maintenance (or another computer) may have added, renamed or
    // removed golfers since the list was read: every command goes by the
    // roster as it is now.
    TRoster fresh;
    LoadRoster(fresh);
    SortRoster(fresh);
    TRoster &roster = State.Roster();
    const auto same = [](const TGolferRec &a, const TGolferRec &b) {
        return TrueText(a.LongName) == TrueText(b.LongName) && TrueText(a.ShortName) == TrueText(b.ShortName);
    };
    if (std::ranges::equal(fresh.Entries(), roster.Entries(), same))
        return;
    // The golfer of the last command keeps the selection by the short name
    // the file goes by; gone, the first golfer is selected.
    const int last = State.SelectedGolfer;
    const std::string shortName =
        last >= 1 && last <= roster.Count() ? std::string(TrueText(roster[last].ShortName)) : std::string();
    roster = std::move(fresh);
    State.SelectedGolfer = 0;
    for (int n = 1; n <= roster.Count() && !shortName.empty(); ++n) {
        if (TrueText(roster[n].ShortName) == shortName) {
            State.SelectedGolfer = n;
            break;
        }
    }
    ShowRoster();
}

TTakeOver<TConfirmedScore> TGolferListForm::ScoreTakeOver()
{
    return [this](const TConfirmedScore &confirmed) { TakeOverScore(confirmed); };
}

// Runs when the window is active again after the entry's OK, before the
// activation selects the golfer again. A score that cannot be filed is told
// of; the selection comes back all the same.
void TGolferListForm::TakeOverScore(const TConfirmedScore &confirmed)
{
    // Another command since the entry was opened has ended it.
    if (State.Activity != TActivity::AddScore)
        return;
    Q_ASSERT(confirmed.Golfer == Q(TrueText(State.EntryGolfer.LongName)));
    try {
        // Filed as the files are now; what the window holds then is that golfer's.
        TGolferScores &scores = State.Scores();
        scores = TGolferScores(State.EntryGolfer.ShortName);
        scores.Append(confirmed.Entry);
        ScoreFiled(confirmed.Entry.Card);
    } catch (const ECapacityError &) {
        // Filled meanwhile from another window.
        ShowMessage(this, Q(ScoreFileFullText));
    }
}

bool TGolferListForm::FormCloseQuery()
{
    if (RefuseWhileEntryOpen())
        return false;
    State.Release();
    return true;
}

bool TGolferListForm::EntryOpenHere() const
{
    // Activity stays AddScore after the entry has closed, and another window may have opened the
    // one now showing, so all three tests are needed.
    return State.Activity == TActivity::AddScore && ScoreForm->isVisible() && ScoreForm->Opener() == this;
}

bool TGolferListForm::RefuseWhileEntryOpen() { return EntryOpenHere() && ScoreForm->RefuseWhileBusy(this); }

void TGolferListForm::Leave()
{
    // The score the entry hands back is filed by this window.
    if (RefuseWhileEntryOpen())
        return;
    State.Release();
    HideToOpener();
    Left();
}

int TGolferListForm::SelectedNumber() const
{
    const int row = SelectedListRow(GolferListBox);
    // The bound also covers a released roster: with row 4 selected, 5 golfers give 5, but a count
    // of 0 gives 0.
    return row >= 0 && row < State.Roster().Count() ? row + 1 : 0;
}

int TGolferListForm::TakeSelectedGolfer()
{
    const int n = SelectedNumber();
    if (n != 0)
        State.SelectedGolfer = n;
    return n;
}

void TGolferListForm::LoadGolferScores(int n)
{
    TGolferScores &scores = State.Scores();
    scores = TGolferScores(std::string(TrueText(State.Roster()[n].ShortName)));
    scores.Load();
}

void TGolferListForm::AddScore()
{
    const int n = SelectedNumber();
    if (n == 0 || ScoreForm->RefuseWhileBusy(this))
        return;
    State.SelectedGolfer = n;
    State.Activity = TActivity::AddScore;
    LoadGolferScores(n);
    // Nothing is ever cut from a file to make room.
    if (State.Scores().Cards().Full()) {
        ShowMessage(this, Q(ScoreFileFullText));
        return;
    }
    const TGolferRec golfer = State.Roster()[n];
    State.EntryGolfer = golfer;
    OpenScoreEntry(golfer);
    // The score goes to this golfer's file: OK makes sure it still is on the roster.
    ScoreForm->FileUnder(std::string(TrueText(golfer.ShortName)));
}

} // namespace fl
