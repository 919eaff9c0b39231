#include "sgroup.h"

#include "engine/handicapmethod.h"
#include "engine/whsrecord.h"

#include "club/competitionform.h"
#include "data/text.h"
#include "engine/index.h"
#include "reports/competitionreport.h"
#include "scoring/scoreform.h"
#include "ui/messages.h"
#include "ui/open.h"
#include "ui/qtext.h"


namespace fl {

TGroupOfScoresForm *GroupOfScoresForm = nullptr;

namespace {

// Module state, shared by every group window, with the number of score
// entries opened since the window was created.
class TGroupModule final : public TGolferListModule<TGroupOfScoresForm> {
public:
    using TGolferListModule::TGolferListModule;
    int GroupEntries = 0;
    // The date and course of the scores filed since the window was created.
    TCompetitionDay Filed;
    void DropFolder() override
    {
        TGolferListModule::DropFolder();
        GroupEntries = 0;
        Filed = {};
    }
};

TGroupModule Module(GroupOfScoresForm);

} // namespace

void OpenGroupOfScores(TForm *opener) { OpenOrRaise(GroupOfScoresForm, opener); }

TGroupOfScoresForm::TGroupOfScoresForm() : TGolferListForm(QStringLiteral("Add A Group Of Scores"), Module)
{
    setObjectName(QStringLiteral("GroupOfScoresForm"));
    LayOutButtons({AddAScoreButton, ExitButton});
    Create();
}

void TGroupOfScoresForm::GolferListBoxDblClick() { AddScore(); }

void TGroupOfScoresForm::FormCreate()
{
    TGolferListForm::FormCreate();
    // Each group starts again with today's date and no course.
    Module.GroupEntries = 0;
    Module.Filed = {};
}

void TGroupOfScoresForm::OpenScoreEntry(const TGolferRec &golfer)
{
    // The group's differentials come from the gross score, to the thousandth.
    const TGolferScores &scores = Module.Scores();
    const Real48 index = ClassicIndex(scores.Cards(), scores.Terms(), ScoreSource::GrossOnly, 3);
    const TGroupEntry entry = Module.GroupEntries == 0 ? TGroupEntry::First : TGroupEntry::Next;
    // Counted when the entry opens, also if it is cancelled later.
    ++Module.GroupEntries;
    ScoreForm->OpenForGroupScore(this, Q(TrueText(golfer.LongName)), EntryIndexFor(scores, index),
                                 entry, ScoreTakeOver());
}

} // namespace fl

namespace fl {

void TGroupOfScoresForm::ScoreFiled(const TScoreRec &score)
{
    const TCompetitionDay day{std::string(TrueText(score.Date)), std::string(TrueText(score.CourseName)), 0};
    // Golfers counted of one day at one course; another day starts again.
    if (day.Date != Module.Filed.Date || day.CourseName != Module.Filed.CourseName)
        Module.Filed = day;
    ++Module.Filed.Golfers;
}

void TGroupOfScoresForm::Left()
{
    const TCompetitionDay day = Module.Filed;
    Module.Filed = {};
    if (day.Golfers < 2)
        return;
    const QString question = QStringLiteral("Show the competition results of ") + Q(CompetitionDateText(day.Date))
                             + QStringLiteral(" at ") + Q(day.CourseName) + QStringLiteral("?");
    if (Confirm(Opener(), question) == QMessageBox::Yes)
        OpenCompetitionResults(Opener(), &day);
}

} // namespace fl
