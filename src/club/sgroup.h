#pragma once

#include "club/golferlist.h"

namespace fl {

// A reduced golfer list for posting one score each for several golfers in a
// row: from one entry to the next the date and the course are carried over.
class TGroupOfScoresForm : public TGolferListForm {
    Q_OBJECT

public:
    TGroupOfScoresForm();

protected:
    void FormCreate() override;
    void OpenScoreEntry(const TGolferRec &golfer) override;
    // After the last entry of a group the results of its day are offered.
    void ScoreFiled(const TScoreRec &score) override;
    void Left() override;

private:
    void GolferListBoxDblClick() override;
};

extern TGroupOfScoresForm *GroupOfScoresForm;

// Add Group of Scores: a fresh group window, or, while one is still open,
// that one brought to the front (its tables are module state).
void OpenGroupOfScores(TForm *opener);

} // namespace fl
