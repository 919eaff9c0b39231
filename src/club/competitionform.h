#pragma once

#include "engine/competition.h"
#include "ui/form.h"

#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace fl {

// Competition Results: the competitions on file (each date and course on
// which two or more golfers have a score, newest first) and the results of
// the one chosen, in net stroke play or the Stableford at an allowance of
// the course handicap, printed, previewed, saved as PDF or exported as CSV.
// The golfers' files are read when the window opens and when a competition
// is chosen; format and allowance only rank again what was read.
class TCompetitionForm : public TForm {
    Q_OBJECT

public:
    // day: the competition chosen at the start, if it is on file.
    explicit TCompetitionForm(const TCompetitionDay *day = nullptr);
    ~TCompetitionForm() override;

    const TCompetitionResults &Results() const { return CurrentResults; }

private:
    QListWidget *CompetitionList = nullptr;
    QComboBox *FormatBox = nullptr;
    QSpinBox *AllowanceBox = nullptr;
    QTableWidget *ResultsTable = nullptr;
    QLabel *ShortfallLabel = nullptr;
    QPushButton *PrintButton = nullptr;
    QPushButton *PreviewButton = nullptr;
    QPushButton *PdfButton = nullptr;
    QPushButton *ExportButton = nullptr;
    QPushButton *CloseButton = nullptr;

    void CompetitionListChange();
    void FormatBoxChange();
    void AllowanceBoxChange();
    void PrintButtonClick();
    void PreviewButtonClick();
    void PdfButtonClick();
    void ExportButtonClick();
    void CloseButtonClick();

    void CreateControls();
    void CreateButtons();
    void CreateLayout();
    void SetTabOrder();
    void ConnectHandlers();

    void ReadCompetitions();
    void ReadEntries();
    void Rank();
    void ShowResults();
    TCompetitionFormat Format() const;
    void WriteReport(TLineSink &sink) const;
    QString ProposedName(const char *extension) const;

    TCourseTable Courses;
    TWhsCourseTable WhsCourses;
    std::unique_ptr<TCompetitionMethod> Method;
    std::vector<TCompetitionDay> Days;
    std::vector<TCompetitionEntry> Entries;
    TCompetitionCourse Course;
    TCompetitionResults CurrentResults;
};

// Activities › Competition Results…: a new window for opener, freed once
// closed; day, when given, is chosen in it.
TCompetitionForm *OpenCompetitionResults(TForm *opener, const TCompetitionDay *day = nullptr);

} // namespace fl
