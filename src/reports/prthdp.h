#pragma once

#include "reports/hdcplist.h"
#include "reports/reportout.h"
#include "ui/form.h"

#include "engine/index.h"

#include "data/courses.h"
#include "data/roster.h"
#include "data/scores.h"

#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace fl {

class TCoursePicker;

// Picks a course and the golfers to print, in print order, for the handicap
// list (printed or written to "hdcplist.hko", or exported as CSV) and the
// handicap cards (printed). Each dialog holds its own roster, courses and one golfer's
// scores at a time; a new one is made by each use of Print Handicaps.
class TPrintHandicapsDlg : public TForm {
    Q_OBJECT

public:
    TPrintHandicapsDlg();

protected:
    void FormCreate() override;
    void FormShow() override;

private:
    QLabel *Label1 = nullptr;
    TCoursePicker *CourseField = nullptr;
    QLabel *SrcLabel = nullptr;
    QListWidget *GolferListBox = nullptr;
    QLabel *DstLabel = nullptr;
    QListWidget *PrintListBox = nullptr;
    QPushButton *IncludeBtn = nullptr;
    QPushButton *IncAllBtn = nullptr;
    QPushButton *ExcludeBtn = nullptr;
    QPushButton *ExAllBtn = nullptr;
    QPushButton *PrintListButton = nullptr;
    QPushButton *ExportCsvButton = nullptr;
    QPushButton *PrintCardsButton = nullptr;
    QPushButton *ExitButton = nullptr;
    QPushButton *PreviewListButton = nullptr;
    QPushButton *ListPdfButton = nullptr;
    QPushButton *PreviewCardsButton = nullptr;
    QPushButton *CardsPdfButton = nullptr;

    void CourseFieldClick();
    void GolferListBoxDblClick();
    void PrintListBoxDblClick();
    void IncludeBtnClick();
    void IncAllBtnClick();
    void ExcludeBtnClick();
    void ExcAllBtnClick();
    void PrintListButtonClick();
    void ExportCsvButtonClick();
    void PrintCardsButtonClick();
    void ExitButtonClick();
    void PreviewListButtonClick();
    void ListPdfButtonClick();
    void PreviewCardsButtonClick();
    void CardsPdfButtonClick();

    // The steps of building the dialog.
    void CreateCourseBox();
    void CreateLists();
    void CreateButtons();
    void CreateLayout();
    void SetTabOrder();
    void ConnectHandlers();

    // The position of the first selected entry of list, or -1.
    int GetFirstSelection(const QListWidget *list) const;
    // Every selected entry of list to the end of to, from the last to the first.
    void MoveSelected(QListWidget *list, QListWidget *to);
    void MoveAll(QListWidget *from, QListWidget *to);
    // Gives list the keyboard and selects the entry at index, kept in range.
    void SetItem(QListWidget *list, int index);
    void SetButtons();
    // An entry into list: at its sorted place in the golfer list, at the end
    // of the print list.
    void AddEntry(QListWidget *list, const QString &name);
    // The report that write makes of the print list at the course picked,
    // dated today; none, after its message, while no course is picked or
    // the print list is empty.
    using THandicapReport = void (*)(TLineSink &, const THandicapRun &, const std::vector<std::string> &);
    std::optional<TReportWriter> Report(THandicapReport write);

    TRoster Roster;
    TCourseSummaryTable Courses;
    TScoreSummaryTable Scores;
    TUsedScores Used{};
    bool CourseChosen = false;
};

// Print Handicaps of the golfer list: a fresh dialog, shown modeless in front.
TPrintHandicapsDlg *OpenPrintHandicaps(TForm *opener);

} // namespace fl
