// A third handicap method, known only here, that gives every golfer the same
// index: registered with the folder's setting, it reaches the history window,
// the handicap list and the course handicap sheet through the method's
// interface alone.

#include "engine/competition.h"
#include "engine/handicapmethod.h"
#include "history/golferform.h"
#include "reports/hndicp.h"
#include "reports/prthdp.h"
#include "reports/reportout.h"
#include "ui/coursepicker.h"
#include "shell/mainform.h"
#include "support/choice.h"
#include "support/drive.h"
#include "support/gui.h"
#include "support/newest.h"
#include "ui/method.h"

#include "data/convert.h"
#include "data/text.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>

using namespace fltest;

namespace {

// The texts differ from one another where the tests look, so a caption or title found in a window
// or file shows which label it was taken from.
constexpr fl::TMethodLabels SameLabels{
    .IndexName = "Same Index",
    .IndexCaption = "Same Index:",
    .ListTitle = "SAME FOR ALL HANDICAPS AS OF:  ",
    .NoIndexLine = "none",
    .CardIndexHeading = "SAME INDEX",
    .SheetTitle = "SAME FOR ALL COURSE HANDICAP AS OF:  ",
    .HistoryTitle = "SAME FOR ALL HISTORY FOR:  ",
    .HistoryLegend = "No score is used.",
    .EntryIndexCaption = "Same Index:",
    .EntryAdjustedCaption = "Adjusted Gross Score:",
    .EntryDifferentialCaption = "Score Differential:",
    .AsksTerms = false,
};

// Every golfer has 12.0 everywhere: a course handicap of 12 at any course.
constexpr int SameHandicap = 12;
// Kept as text because the interface hands out the index ready to show; SameHandicap is the number
// used in sums.
const std::string SameIndex = "12.0";

class TSameCourse final : public fl::TCourseFigures {
public:
    std::string IndexText(std::string_view) const override { return SameIndex; }
    // The first two sentences reach the fields Hdcp1 and Hdcp2 of the course handicap sheet and
    // the third its NextRoundLabel. Only the golfer's name and the course name vary.
    fl::TCourseSentences AtCourse(std::string_view golferName, std::string_view,
                                  const fl::TCourseSummaryRec &course) const override
    {
        return {"Same handicap for " + std::string(golferName) + ": " + fl::IntToStr(SameHandicap),
                "At " + std::string(fl::TrueText(course.CourseName)) + " like everywhere.", "Nothing to beat.", true};
    }
};

// Holds no scores and ignores the row numbers it is asked about, so each row of the history window
// gets the same differential and notes.
class TSameFigures final : public fl::TGolferFigures {
public:
    bool Used(int) const override { return false; }
    std::string ListDifferential(int) const override { return "same"; }
    // The leading blanks are part of the text and show up in the row the history test compares.
    std::string ListNotes(int) const override { return "  as ever"; }
    std::string ReportDifferential(int) const override { return "same"; }
    // The first text ends up in WhsIndexField and the second in LowIndexLabel of the history
    // window.
    std::optional<fl::TShownIndex> OwnIndex() const override { return fl::TShownIndex{SameIndex, "for all"}; }
    std::string NextRoundLine() const override { return "Next round: the same."; }
    // Only the first line is filled; the others keep their default value.
    fl::TScreenLines ScreenLines(std::string_view golferName) const override
    {
        fl::TScreenLines lines;
        lines[0] = std::string(golferName) + " has " + SameIndex + ".";
        return lines;
    }
    void WriteExplanation(fl::TLineSink &sink, std::string_view golferName) const override
    {
        // Takes the sentence from ScreenLines, so the explanation and the screen cannot differ.
        sink.WriteLine(ScreenLines(golferName)[0]);
    }
    fl::TTrendChart Trend() const override { return {}; }
    void WriteCsv(fl::TLineSink &sink) const override { sink.WriteLine("Same Index"); }
    std::unique_ptr<fl::TCourseFigures> CourseFigures() const override { return std::make_unique<TSameCourse>(); }
};

// Gives an index for any score but no figures for a card: nullopt is how the interface lets a
// method say it has none.
class TSameEntry final : public fl::TEntryFigures {
public:
    std::optional<std::string> IndexFor(const fl::TScoreRec &) const override { return SameIndex; }
    std::optional<fl::TCardFigures> Card(const fl::TScoreRec &, const fl::TWhsScoreTerms &) const override
    {
        return std::nullopt;
    }
};

// Has no state, so one constant object can serve both tests. The figures it hands out are new
// objects owned by the caller, and they do not refer to the tables passed in.
class TSameMethod final : public fl::THandicapMethod {
public:
    // This key is what the folder's settings file stores, as Method=Same.
    std::string_view Key() const override { return "Same"; }
    const fl::TMethodLabels &Labels() const override { return SameLabels; }
    std::unique_ptr<fl::TGolferFigures> Figures(const fl::TScoreTable &, const fl::TWhsScoreTermsList &) const override
    {
        return std::make_unique<TSameFigures>();
    }
    std::unique_ptr<fl::TCourseFigures> CourseFiguresOnFile(std::string_view) const override
    {
        return std::make_unique<TSameCourse>();
    }
    fl::TListFigures ListFigures(const fl::TGolferRec &golfer, const fl::TCourseSummaryRec &course,
                                 const fl::TWhsCatalogue &catalogue, fl::TScoreSummaryTable &scores,
                                 fl::TUsedScores &used) const override
    {
        // Called for what it does to scores and used, which the caller gets back filled; the text
        // it returns is not needed here.
        CardIndex(golfer, catalogue, scores, used);
        // The last figure is the score to expect, par plus handicap: 72 + 12 = 84 for the course
        // below, as the list test finds it.
        return {SameIndex, SameHandicap, fl::StrToInt(course.ParTotal) + SameHandicap};
    }
    // Loads the golfer's scores by short name and then marks every one as not used, whatever used
    // held before. The returned index has a blank in front, unlike SameIndex itself.
    std::string CardIndex(const fl::TGolferRec &golfer, const fl::TWhsCatalogue &, fl::TScoreSummaryTable &scores,
                          fl::TUsedScores &used) const override
    {
        fl::LoadScoreSummariesNewestFirst(scores, golfer.ShortName);
        used.fill(fl::NotUsed);
        return " " + SameIndex;
    }
    std::unique_ptr<fl::TCompetitionMethod> CompetitionMethod(const fl::TCourseTable &,
                                                              const fl::TWhsCourseTable &) const override
    {
        // Competitions are left to the classic method, so this one needs no rules of its own for
        // them.
        return fl::ClassicCompetitionMethod();
    }
    std::unique_ptr<fl::TEntryFigures> EntryFigures(const fl::TScoreTable &,
                                                    const fl::TWhsScoreTermsList &) const override
    {
        return std::make_unique<TSameEntry>();
    }
};

// At namespace scope, so the object outlives each folder that registers it.
const TSameMethod Same;

const std::string Courses = "MEADOW CREEK~70.3~113~72~4~4~3~5~4~4~3~4~5~4~3~4~5~4~4~3~4~5~\r\n";
// Newest first, so row 0 of the history window is the score of 08/07.
const std::string SmithScores = "19960807~MEADOW CREEK~80~70.3~113~~\r\n19960806~MEADOW CREEK~85~70.3~113~~\r\n";

// A bare window that serves as the parent when the history window is opened.
class Probe : public fl::TForm {
public:
    Probe()
    {
        Create();
        show();
        WaitActive(this);
    }
};

// Splits at each line end and keeps empty lines, which the line counts in the tests include. Text
// after the last line end is dropped: a file of two ended lines and a loose tail gives two lines.
std::vector<std::string> FileLines(const std::string &bytes)
{
    std::vector<std::string> lines;
    for (std::size_t from = 0, to; (to = bytes.find("\r\n", from)) != std::string::npos; from = to + 2)
        lines.push_back(bytes.substr(from, to - from));
    return lines;
}

// A folder with one course and one golfer, run by the method above. The method is registered first
// and then made the folder's own.
struct SameFolder {
    SameFolder()
    {
        WriteFile("courses.hkc", Courses);
        WriteFile("golfers.hkc", "Pat Smith~SMITH~\r\n");
        // The file is named after the golfer's short name in golfers.hkc, the name CardIndex loads
        // by.
        WriteFile("SMITH.hkp", SmithScores);
        fl::RegisterHandicapMethod(Same);
        fl::SetFolderMethod(Same);
    }
    // As a member it is built before the constructor's body runs, so the fixture is up when the
    // files are written.
    AppFixture app;
};

} // namespace

TEST(ThirdMethod, TheHistoryWindowAndItsCourseHandicapShowTheMethodsFigures)
{
    SameFolder folder;
    EXPECT_TRUE(fl::IsFolderMethod(Same));
    // The choice must be in the settings file as well as in memory.
    EXPECT_NE(ReadFile(fl::SettingsFileName).find("Method=Same"), std::string::npos);
    Probe probe;
    fl::OpenScoreHistory(&probe, {"Pat Smith", "SMITH"});
    ASSERT_TRUE(WaitActive(fl::GolferForm));
    const auto *list = Control<QListView>(fl::GolferForm, "ScoresListBox");
    ASSERT_EQ(list->model()->rowCount(), 2);
    EXPECT_EQ(list->model()->index(0, 0).data().toString(),
              "  1   08/07/1996   80  70.3   113   same   MEADOW CREEK                    as ever");
    EXPECT_FALSE(Control<QLineEdit>(fl::GolferForm, "IndexField")->isVisible());
    EXPECT_EQ(Control<QLabel>(fl::GolferForm, "WhsIndexLabel")->text(), "Same Index:");
    EXPECT_EQ(Control<QLineEdit>(fl::GolferForm, "WhsIndexField")->text(), "12.0");
    EXPECT_EQ(Control<QLabel>(fl::GolferForm, "LowIndexLabel")->text(), "for all");
    EXPECT_EQ(Control<QLabel>(fl::GolferForm, "NextRoundLabel")->text(), "Next round: the same.");

    Choose(fl::GolferForm, "Handicap1");
    fl::THandicapForm *sheet = Newest<fl::THandicapForm>();
    // The pointer is tested first, so a sheet that never opened fails here and is not waited for.
    ASSERT_TRUE(sheet && WaitActive(sheet));
    EXPECT_EQ(Control<QLabel>(sheet, "Label4")->text(), "Same Index:");
    EXPECT_EQ(Control<QLineEdit>(sheet, "IndexField")->text(), "12.0");
    auto *courses = Control<QComboBox>(sheet, "CourseField");
    courses->setCurrentIndex(0);
    // Setting the index from code does not emit activated, which Qt keeps for a choice by the
    // user, so the test emits it.
    emit courses->activated(0);
    EXPECT_EQ(Control<QLineEdit>(sheet, "Hdcp1")->text(), "Same handicap for Pat Smith: 12");
    EXPECT_EQ(Control<QLineEdit>(sheet, "Hdcp2")->text(), "At MEADOW CREEK like everywhere.");
    EXPECT_EQ(Control<QLabel>(sheet, "NextRoundLabel")->text(), "Nothing to beat.");
    ChoiceAnswerer choices;
    // Queued before the click, since the print button asks its question at once. The sheet is then
    // read from SMITH.hkh.
    choices.Queue(ChoiceAnswerer::Answer::Second);
    folder.app.boxes.Queue(QMessageBox::Ok);
    Click(sheet, "PrintButton");
    const std::vector<std::string> lines = FileLines(ReadFile("SMITH.hkh"));
    ASSERT_EQ(lines.size(), 11u);
    // The title is 37 characters long with its two blanks; the cut leaves out whatever follows it.
    EXPECT_EQ(lines[0].substr(0, 37), "SAME FOR ALL COURSE HANDICAP AS OF:  ");
    EXPECT_EQ(lines[7], "Same Index:    12.0");
    sheet->close();
    fl::GolferForm->close();
}

TEST(ThirdMethod, TheHandicapListAndItsHeaderAreTheMethods)
{
    SameFolder folder;
    fl::TPrintHandicapsDlg *dialog = fl::OpenPrintHandicaps(fl::MainForm);
    ASSERT_TRUE(WaitActive(dialog));
    auto *course = Control<QComboBox>(dialog, "CourseField");
    course->setCurrentIndex(0);
    emit course->activated(0);
    // Puts every golfer on the list; the folder has one, so the file ends with a single golfer's
    // line.
    Click(dialog, "IncAllBtn");
    ChoiceAnswerer choices;
    choices.Queue(ChoiceAnswerer::Answer::Second);
    folder.app.boxes.Queue(QMessageBox::Ok);
    Click(dialog, "PrintListButton");
    const std::vector<std::string> lines = FileLines(ReadFile("hdcplist.hko"));
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], "SAME FOR ALL HANDICAPS AS OF:  " + fl::ReportDate());
    EXPECT_EQ(lines[6], "Golfer            Same Index   Handicap       Score");
    // Index, handicap and score are the three values of ListFigures, in that order.
    EXPECT_EQ(lines[8], "Pat Smith               12.0         12          84");
    dialog->close();
}
