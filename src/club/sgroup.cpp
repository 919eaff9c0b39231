#include "sgroup.h"

#include "engine/handicapmethod.h"
#include "engine/whsrecord.h"

#include "data/text.h"
#include "engine/index.h"
#include "scoring/scoreform.h"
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
    void Reset() override
    {
        TGolferListModule::Reset();
        GroupEntries = 0;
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
}

void TGroupOfScoresForm::OpenScoreEntry(const TGolferRec &golfer)
{
    // The group's differentials come from the gross score, to the thousandth.
    const Real48 index = ClassicIndex(Module.Scores(), TermsOnFile(Module.Scores(), TrueText(golfer.ShortName)),
                                      ScoreSource::GrossOnly, 3);
    const TGroupEntry entry = Module.GroupEntries == 0 ? TGroupEntry::First : TGroupEntry::Next;
    // Counted when the entry opens, also if it is cancelled later.
    ++Module.GroupEntries;
    ScoreForm->OpenForGroupScore(this, Q(TrueText(golfer.LongName)), EntryIndexFor(Module.Scores(), golfer, index),
                                 entry);
}

} // namespace fl
