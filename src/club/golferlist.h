#pragma once

#include "data/golferscores.h"
#include "data/roster.h"
#include "scoring/scoreform.h"
#include "ui/form.h"
#include "ui/module.h"

#include <initializer_list>
#include <memory>
#include <optional>

class QAction;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;

namespace fl {

class TScoreForm;

// The last command a golfer list started, by its letter.
enum class TActivity : char {
    None = 'N',
    AddScore = 'A',
    Group = 'G',
    EditScores = 'E',
    Index = 'I',
    Handicap = 'H',
};

// What a golfer list module keeps for every instance of its window: the
// roster and one golfer's scores with their terms, the golfer of the last command, the last
// command, and the golfer a score entry was last opened for.
class TGolferListState : public TModuleState {
public:
    TRoster &Roster();
    TGolferScores &Scores();
    void Release();

    int SelectedGolfer = 0; // roster number, from 1; 0 before any command
    TActivity Activity = TActivity::None;
    // The score of a pending entry goes to this golfer's file, whichever
    // golfer the window's table or SelectedGolfer names by then.
    TGolferRec EntryGolfer;

    void DropFolder() override;

private:
    std::unique_ptr<TRoster> roster_;
    std::unique_ptr<TGolferScores> scores_;
};

// The state of one window's module; a fresh start also forgets its window.
template <class Form>
class TGolferListModule : public TGolferListState {
public:
    explicit TGolferListModule(Form *&window) : window_(window) {}
    void Reset() override
    {
        DropFolder();
        window_ = nullptr;
    }

private:
    Form *&window_;
};

// What a new entry of the golfer is handed: the classic index, the golfer's
// scores (sorted newest first) and their terms.
TEntryIndex EntryIndexFor(const TGolferScores &scores, const Real48 &classic);

// What the golfer list and the group window share: the roster in a list, a
// File menu with Exit and an Activities menu with Add a Score, the buttons
// Add a Score and Exit, and the score entry they open: the score it hands
// back is filed for the golfer it was opened for as soon as the window is
// active again. Closing the window through its frame is its Exit.
class TGolferListForm : public TForm {
    Q_OBJECT

public:
    // The list stays usable while the windows it opens are open: activated,
    // it comes in front of them.
    bool KeepsOpenedWindowsInFront() const override { return false; }

protected:
    TGolferListForm(const QString &caption, TGolferListState &state);

    // Puts the buttons in one column beside the list, top to bottom.
    void LayOutButtons(std::initializer_list<QPushButton *> buttons);

    void FormCreate() override;
    void FormActivate() override;
    bool FormCloseQuery() override;

    // A command on a golfer starts with the golfer selected: its roster
    // number, or 0 when none is (the command then does nothing).
    int SelectedNumber() const;
    // The same, and the golfer becomes the golfer of the last command.
    int TakeSelectedGolfer();
    // The golfer's scores into the window's table, newest first.
    void LoadGolferScores(int n);

    // Add a Score: the score entry window opened for a new score of the
    // selected golfer, unless it is busy with another entry or the golfer's
    // file is full.
    void AddScore();
    // Opens the score entry window for a score of the golfer, whose scores
    // were just loaded, handing its score to ScoreTakeOver.
    virtual void OpenScoreEntry(const TGolferRec &golfer) = 0;
    // What files the score an entry of this window hands back.
    TTakeOver<TConfirmedScore> ScoreTakeOver();
    virtual void GolferListBoxDblClick() = 0;

    // Exit: the tables are released and the window hides.
    void Leave();
    // A score the entry handed back, filed; and the window left by Exit.
    virtual void ScoreFiled(const TScoreRec &) {}
    virtual void Left() {}

    // While a score entry this window opened is open, the commands that
    // would end it unanswered say so and bring it to the front instead:
    // true then.
    bool RefuseWhileEntryOpen();

    TGolferListState &State;

    QMenuBar *MainMenu1 = nullptr;
    QMenu *File1 = nullptr;
    QMenu *Activities1 = nullptr;
    QAction *Exit1 = nullptr;
    QAction *AddaScore1 = nullptr;
    QListWidget *GolferListBox = nullptr;
    QPushButton *AddAScoreButton = nullptr;
    QPushButton *ExitButton = nullptr;

private:
    void AddAScoreButtonClick();
    void AddaScore1Click();
    void ExitButtonClick();
    void Exit1Click();

    void TakeOverScore(const TConfirmedScore &confirmed);
    // The roster as it is on file now, in the list; the list shows it.
    void FollowRoster();
    void ShowRoster();
    bool EntryOpenHere() const;
};

} // namespace fl
