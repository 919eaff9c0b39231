#pragma once

#include "data/courses.h"
#include "data/dateentry.h"
#include "engine/handicapmethod.h"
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

    // The golfer's figures by method: the index shown, the sentences and the
    // score to beat at the course picked.
    void UseFigures(const THandicapMethod &method, std::unique_ptr<TCourseFigures> figures);
    void FolderMethodChanged() override;

    // The golfer handed over: long name and short name.
    QString HandedGolfer() const { return GolferName; }
    QString HandedShortName() const { return GolferShortName; }

protected:
    void FormCreate() override;
    void FormActivate() override;

private:
    void CourseFieldClick();
    void OKButtonClick();
    void PrintButtonClick();
    void PrintPreview1Click();
    void SaveAsPdf1Click();
    void Exit1Click();
    void Help2Click();
    void AboutFairlark1Click();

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
    // The opener's hand-over: the golfer's long name (in the caption, the
    // sentences and the sheet) and short name (the sheet's file name).
    QString GolferName;
    QString GolferShortName;

    std::unique_ptr<TCourseSummaryTable> Courses;
    bool CoursePicked = false;
    QString HandedIndex;
    const THandicapMethod *Method = nullptr;
    std::unique_ptr<TCourseFigures> Figures;
};

// Course Handicap of the golfer list and Calculate Handicap of the score
// history window: a new window for the golfer, opened for opener and freed
// once it is closed, with the index handed over as text with one decimal.
// The folder's method gives the figures from the golfer's files, or from
// figures, which the history window works out from its own table, saved or not.
THandicapForm *OpenCourseHandicap(TForm *opener, const QString &longName, const QString &shortName,
                                  const QString &indexText, std::unique_ptr<TCourseFigures> figures = nullptr);

// For tests: the day the sheets are dated; an empty function brings the
// system's date back.
void SetSheetDate(std::function<CalendarDate()> today);

} // namespace fl
