#pragma once

#include "data/courses.h"
#include "data/dateentry.h"
#include "data/scores.h"
#include "data/whsfiles.h"
#include "engine/nextround.h"
#include "engine/whsnextround.h"
#include "reports/reportout.h"
#include "ui/form.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;

namespace fl {

class TCoursePicker;

// One golfer's course handicap and predicted score at a course picked from the
// catalogue, and the sheet of them, printed or written to "<short name>.hkh".
// A new window for each use; several may be open at once.
class THandicapForm : public TForm {
    Q_OBJECT

public:
    // The opener's hand-over: the golfer's long and short name and the index
    // as text with one decimal.
    THandicapForm(const QString &golferName = {}, const QString &golferShortName = {},
                  const QString &indexText = {});
    ~THandicapForm() override;

    // What the golfer's next round can do, for the score to beat at the
    // course picked; none leaves that line empty.
    void SetNextRound(const std::optional<TNextRound> &next);
    // The World Handicap System's figures instead of the classic ones: the
    // WHS Index in place of the index handed over (none below 3 scores), the
    // course handicap and the playing handicap at 95 % and 100 %.
    void UseWhsIndex(std::optional<int> index);
    // With the World Handicap System: what the next round can do to the WHS
    // Index, for the score to beat; none leaves that line empty.
    void SetWhsNextRound(const std::optional<TWhsNextRound> &next);

    void CourseFieldClick();
    void OKButtonClick();
    void PrintButtonClick();
    void PrintPreview1Click();
    void SaveAsPdf1Click();
    void Exit1Click();
    void Help2Click();
    void AboutFairlark1Click();

protected:
    void FormCreate() override;
    void FormActivate() override;

private:
    // The steps of building the window.
    void CreateMenus();
    void CreateFigures();
    void CreateSentences();
    void CreateButtons();
    void CreateLayout();
    void SetTabOrder();
    void ConnectHandlers();

    // The sheet's lines, dated today.
    std::vector<std::string> SheetLines() const;
    // The sheet for a report, or none (after the message) while no course
    // is picked.
    std::optional<TReportWriter> Sheet();
    void ShowScoreToBeat(const TCourseSummaryRec &course);
    void ShowWhsFigures(const TCourseSummaryRec &course);

    QMenuBar *MainMenu1 = nullptr;
    QAction *PrintPreview1 = nullptr;
    QAction *SaveAsPdf1 = nullptr;
    QAction *Exit1 = nullptr;
    QAction *Help2 = nullptr;
    QAction *AboutFairlark1 = nullptr;
    TCoursePicker *CourseField = nullptr;
    QLineEdit *RatingField = nullptr;
    QLineEdit *SlopeField = nullptr;
    QLineEdit *ParField = nullptr;
    QLabel *IndexLabel = nullptr; // "Index:", or "WHS Index:"
    QLineEdit *IndexField = nullptr;
    // The two sentences under the figures (object names HandicapSentenceField and SecondSentenceField): the
    // course handicap, or what it still needs; then the predicted score, or
    // with the World Handicap System the playing handicaps.
    QLineEdit *HandicapSentenceField = nullptr;
    QLineEdit *SecondSentenceField = nullptr;
    QLabel *NextRoundLabel = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *PrintButton = nullptr;
    QLineEdit *GolferName = nullptr;
    QLineEdit *GolferShortName = nullptr;

    std::unique_ptr<TCourseSummaryTable> Courses;
    bool CoursePicked = false;
    std::optional<TNextRound> NextRoundAhead;
    bool UsesWhs = false;
    std::optional<int> WhsIndex;
    std::optional<TWhsNextRound> WhsNext;
};

// Course Handicap of the golfer list and Calculate Handicap of the score
// history window: a new window for the golfer, opened for opener and freed
// once it is closed. The score to beat comes from the golfer's score file
// (none when it cannot be read), or from next, which the history window
// works out from its own table, saved or not.
THandicapForm *OpenCourseHandicap(TForm *opener, const QString &longName, const QString &shortName,
                                  const QString &indexText);
THandicapForm *OpenCourseHandicap(TForm *opener, const QString &longName, const QString &shortName,
                                  const QString &indexText, const TNextRound &next);
// The same with the World Handicap System's figures from scores (sorted newest
// first) with their terms, a window's own table saved or not, when the folder
// uses the system.
THandicapForm *OpenCourseHandicap(TForm *opener, const QString &longName, const QString &shortName,
                                  const QString &indexText, const TNextRound &next, const TScoreTable &scores,
                                  const TWhsScoreTermsList &terms);

// For tests: the day the sheets are dated; an empty function brings the
// system's date back.
void SetSheetDate(std::function<CalendarDate()> today);

} // namespace fl
