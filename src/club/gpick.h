#pragma once

#include "club/golferlist.h"

#include "engine/index.h"

namespace fl {

// The golfer list: every activity for one golfer starts here. A score the
// score entry window hands back is filed in the golfer's score file at once.
class TGPickForm : public TGolferListForm {
    Q_OBJECT

public:
    TGPickForm();

protected:
    void OpenScoreEntry(const TGolferRec &golfer) override;

private:
    void GolferListBoxDblClick() override;
    void AddGroupButtonClick();
    void AddaGroupofScores1Click();
    void EditScoresButtonClick();
    void EditViewScores1Click();
    void IndexButtonClick();
    void CalculateIndex1Click();
    void HandicapButtonClick();
    void CalculateHandicap1Click();
    void PrintScoresButtonClick();
    void PrintScores1Click();
    void PreviewScores1Click();
    void SaveScoresPdf1Click();
    void PrintHandicapButtonClick();
    void PrintHandicaps1Click();
    void CompetitionResults1Click();

    // The steps of building the window, after the list's own.
    void CreateMenus();
    void CreateButtons();
    void ConnectHandlers();

    void AddGroup();
    void EditScores();
    void CalculateIndex();
    void CourseHandicap();
    using TScoresReport = void (*)(TForm *, const TGolferRec &, const TScoreTable &, TUsedScores &);
    void PrintScores(TScoresReport report);
    void PrintHandicaps();

    QPushButton *AddGroupButton = nullptr;
    QPushButton *EditScoresButton = nullptr;
    QPushButton *IndexButton = nullptr;
    QPushButton *HandicapButton = nullptr;
    QPushButton *PrintScoresButton = nullptr;
    QPushButton *PrintHandicapButton = nullptr;
    QAction *AddaGroupofScores1 = nullptr;
    QAction *EditViewScores1 = nullptr;
    QAction *CalculateIndex1 = nullptr;
    QAction *CalculateHandicap1 = nullptr;
    QAction *PrintScores1 = nullptr;
    QAction *PreviewScores1 = nullptr;
    QAction *SaveScoresPdf1 = nullptr;
    QAction *PrintHandicaps1 = nullptr;
    QAction *CompetitionResults1 = nullptr;
};

extern TGPickForm *GPickForm;

// Enter Scores of the main window: a fresh golfer list, or, while one is
// still open, that one brought to the front (its tables are module state).
void OpenGolferList(TForm *opener);

} // namespace fl
