/*
 * Drives the competition results window as a user would, from the main window through the golfer
 * list, and checks its table, its CSV export and its printed page. Club writes the files of eight
 * golfers, OpenResults clicks through to the window, and Control finds the window's controls by
 * object name. A test that needs other files writes them after Club and before OpenResults. The
 * cards are chosen so that the golfers tie and are parted at different stages of the countback.
 */
#include "club/competitionform.h"
#include "club/gpick.h"
#include "shell/mainform.h"
#include "support/drive.h"
#include "support/gui.h"
#include "support/printing.h"
#include "support/saveas.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QTableWidget>

#include <string>

using namespace fltest;

namespace {

// The course of the day: par 72, rating 72.0 and slope 113, so that a
// classic course handicap is the index rounded.
const std::string Courses = "MEADOW CREEK~72.0~113~72~4~4~3~5~4~4~3~4~5~4~3~5~4~4~4~3~5~4~\r\n";
// The stroke indexes of holes 1 to 18, each of 1 to 18 once: hole 4 has index 1 and hole 12 index
// 2. The four fields behind them, for the nines' ratings and slopes, are empty.
const std::string StrokeIndexes = "MEADOW CREEK~7~3~17~1~11~5~15~9~13~8~16~2~12~4~10~18~6~14~~~~~\r\n";

// A score line as a golfer's file holds it. Without holes the eighteen hole scores are 0, a round
// known by its total only; otherwise holes must have eighteen entries. The putts are 0, and the
// score stands again at the end as the adjusted score, so no stroke control comes into the
// figures.
std::string Line(const std::string &date, const std::string &course, int score, const std::string &rating,
                 const std::vector<int> &holes = {})
{
    std::string line = date + "~" + course + "~" + std::to_string(score) + "~" + rating + "~113~~";
    for (int h = 0; h < 18; ++h)
        line += (holes.empty() ? std::string("0") : std::to_string(holes[static_cast<std::size_t>(h)])) + "~";
    for (int h = 0; h < 18; ++h)
        line += "0~";
    return line + std::to_string(score) + "~\r\n";
}

// A golfer: the card of 06/15/2024 at MEADOW CREEK, and before it five
// rounds of 80 whose differential (80 less the rating, at slope 113) taken
// at 96 % gives the index and so the playing handicap at 100 %.
struct Golfer {
    const char *longName, *shortName;
    const char *rating; // of the five rounds before the day
    int handicap;
    std::vector<int> holes;
};

int Sum(const std::vector<int> &holes)
{
    int sum = 0;
    for (int h : holes)
        sum += h;
    return sum;
}

// Ben's 80 - 57.1 = 22.9 at 96 % is 21.984, an index of 22.0. Cy's rating lies above 80, so his
// differential is -2.1 and his handicap -2, which adds two strokes to his gross 70 for a net 72.
// Changing one hole changes the gross and may move a tie, so the expected tables below have to be
// worked out again with it.
const std::vector<Golfer> Field{
    // 14.6 at 96 % is 14.0; the worked example's golfers first.
    {"Ann Archer", "ANN", "65.4", 14, {5, 5, 4, 6, 5, 5, 3, 5, 6, 5, 4, 6, 5, 5, 4, 3, 6, 5}},
    {"Ben Barker", "BEN", "57.1", 22, {6, 5, 4, 7, 5, 6, 4, 5, 6, 5, 4, 7, 6, 5, 5, 4, 6, 5}},
    {"Cy Cole", "CY", "82.1", -2, {4, 4, 3, 4, 4, 4, 2, 4, 5, 4, 3, 5, 4, 4, 4, 3, 5, 4}},
    {"Dee Dale", "DEE", "69.6", 10, {5, 5, 4, 6, 5, 5, 4, 5, 5, 5, 4, 5, 5, 4, 5, 3, 5, 5}},
    {"Ed Eames", "ED", "69.6", 10, {5, 4, 4, 6, 5, 5, 4, 5, 6, 5, 4, 5, 5, 4, 5, 3, 5, 5}},
    {"Flo Ford", "FLO", "67.5", 12, {5, 5, 4, 5, 5, 5, 3, 5, 6, 5, 4, 6, 5, 5, 4, 4, 6, 5}},
    {"Gus Gray", "GUS", "67.5", 12, {5, 5, 4, 5, 5, 5, 3, 5, 6, 5, 4, 6, 5, 5, 5, 3, 6, 5}},
    // 39.6 at 96 % is 38.0: three strokes on stroke indexes 1 and 2, two elsewhere.
    {"Hal Hoyt", "HAL", "40.4", 38, {7, 6, 4, 8, 6, 6, 4, 6, 7, 6, 4, 7, 6, 6, 5, 4, 7, 6}},
};

// The app member is constructed before the constructor's body runs, so the fixture is in place
// when the files are written.
struct Club {
    Club()
    {
        std::string roster;
        for (const Golfer &g : Field) {
            roster += std::string(g.longName) + "~" + g.shortName + "~\r\n";
            std::string scores = Line("20240615", "MEADOW CREEK", Sum(g.holes), "72.0", g.holes);
            // Newest first, behind the card of the day. All eight golfers have these five dates at
            // OAK, which is why the window lists five more competitions beside MEADOW CREEK.
            for (const char *date : {"20240505", "20240504", "20240503", "20240502", "20240501"})
                scores += Line(date, "OAK", 80, g.rating);
            WriteFile(std::string(g.shortName) + ".hkp", scores);
        }
        WriteFile("golfers.hkc", roster);
        WriteFile("courses.hkc", Courses);
        WriteFile("courses.whs", StrokeIndexes);
    }
    AppFixture app;
};

// Gives null when the golfer list or the results window does not come up, so a test has to assert
// the result before using it.
fl::TCompetitionForm *OpenResults()
{
    Click(fl::MainForm, "EnterScoresButton");
    if (!fl::GPickForm || !WaitActive(fl::GPickForm))
        return nullptr;
    Choose(fl::GPickForm, "CompetitionResults1");
    for (QWidget *w : QApplication::topLevelWidgets()) {
        // The visibility check passes over a results window that was closed but still exists.
        if (auto *form = qobject_cast<fl::TCompetitionForm *>(w); form && form->isVisible()) {
            WaitActive(form);
            return form;
        }
    }
    return nullptr;
}

// Position, golfer, net or points and countback of each row on screen.
QStringList Shown(const QTableWidget *table)
{
    QStringList rows;
    // Column 4 is the net score or the points, by the format chosen. An empty countback leaves the
    // space before it, so a row without a tie ends in a blank: "1 Hal Hoyt 67 ".
    for (int r = 0; r < table->rowCount(); ++r)
        rows << table->item(r, 0)->text() + " " + table->item(r, 1)->text() + " " + table->item(r, 4)->text() + " "
                    + table->item(r, 5)->text();
    return rows;
}

} // namespace

// Ann and Ben are still level on the last nine, 43 - 7 and 47 - 11, both 36, so the last six
// decide. Flo and Gus both have 44 - 6 = 38 there and 29 - 4 = 25 on the last six; the last three
// part them, 15 - 2 against 14 - 2.
TEST(CompetitionResults, EightGolfersInNetAndStablefordOnScreenAndInTheCsv)
{
    Club club;
    fl::TCompetitionForm *form = OpenResults();
    ASSERT_TRUE(form);
    auto *competitions = Control<QListWidget>(form, "CompetitionList");
    auto *format = Control<QComboBox>(form, "FormatBox");
    auto *allowance = Control<QSpinBox>(form, "AllowanceBox");
    auto *results = Control<QTableWidget>(form, "ResultsTable");
    EXPECT_EQ(Rows(competitions),
              (QStringList{"06/15/2024   MEADOW CREEK   (8 golfers)", "05/05/2024   OAK   (8 golfers)",
                           "05/04/2024   OAK   (8 golfers)", "05/03/2024   OAK   (8 golfers)",
                           "05/02/2024   OAK   (8 golfers)", "05/01/2024   OAK   (8 golfers)"}));
    EXPECT_EQ(competitions->currentRow(), 0);
    EXPECT_EQ(allowance->value(), 100) << "classic: the whole course handicap";

    // Hal 105 - 38; Dee and Ed level after every countback; Flo and Gus
    // apart at the last 3, both behind Dee and Ed at the last 9; Ann and Ben
    // apart at the last 6 (28 - 14/3 against 31 - 22/3).
    EXPECT_EQ(Shown(results),
              (QStringList{"1 Hal Hoyt 67 ", "2 Cy Cole 72 ", "3 Ann Archer 73 last 6: 70/3",
                           "4 Ben Barker 73 last 6: 71/3", "5= Dee Dale 75 tie after countback",
                           "5= Ed Eames 75 tie after countback", "7 Gus Gray 75 last 3: 12",
                           "8 Flo Ford 75 last 3: 13"}));

    const QString csv = QDir::current().filePath(QStringLiteral("net.csv"));
    {
        SaveAs dialog(csv);
        // The answer is queued before the click, because the message box comes up while the click
        // is still being handled.
        club.app.boxes.Queue(QMessageBox::Ok);
        Click(form, "ExportButton");
        // The name the window proposes is made from the competition's date; the test saves under
        // another.
        EXPECT_EQ(dialog.asked.value(1), QDir::current().filePath(QStringLiteral("results-20240615.csv")));
    }
    EXPECT_EQ(ReadFile("net.csv"), "Position,Golfer,Short name,Gross,Handicap index,Course handicap,Playing handicap,"
                                   "Net,Points,Tie-break\r\n"
                                   "1,Hal Hoyt,HAL,105,38.0,38,38,67,,\r\n"
                                   "2,Cy Cole,CY,70,-2.0,-2,-2,72,,\r\n"
                                   "3,Ann Archer,ANN,87,14.0,14,14,73,,last 6: 70/3\r\n"
                                   "4,Ben Barker,BEN,95,22.0,22,22,73,,last 6: 71/3\r\n"
                                   "5=,Dee Dale,DEE,85,10.0,10,10,75,,tie after countback\r\n"
                                   "5=,Ed Eames,ED,85,10.0,10,10,75,,tie after countback\r\n"
                                   "7,Gus Gray,GUS,87,12.0,12,12,75,,last 3: 12\r\n"
                                   "8,Flo Ford,FLO,87,12.0,12,12,75,,last 3: 13\r\n");

    // Stableford, chosen from the keyboard.
    format->setFocus();
    QTest::keyClick(format, Qt::Key_Down);
    EXPECT_EQ(results->horizontalHeaderItem(4)->text(), "Points");
    // Points are 36 less the strokes net over par 72 as long as no hole falls below zero: Hal's 67
    // gives 41, Ann's 73 gives 35. In the countback more points are better: on the last three Gus
    // scores 2 + 2 + 1 = 5 and Flo 1 + 2 + 1 = 4.
    EXPECT_EQ(Shown(results),
              (QStringList{"1 Hal Hoyt 41 ", "2 Cy Cole 36 ", "3 Ann Archer 35 last 6: 13",
                           "4 Ben Barker 35 last 6: 12", "5= Dee Dale 33 tie after countback",
                           "5= Ed Eames 33 tie after countback", "7 Gus Gray 33 last 3: 5",
                           "8 Flo Ford 33 last 3: 4"}));
    {
        SaveAs dialog(QDir::current().filePath(QStringLiteral("stableford.csv")));
        club.app.boxes.Queue(QMessageBox::Ok);
        Click(form, "ExportButton");
    }
    const std::string stableford = ReadFile("stableford.csv");
    // The line ends on both sides make the search match a whole row. In Stableford the net score
    // stays in its column and the points fill the next.
    EXPECT_NE(stableford.find("\r\n1,Hal Hoyt,HAL,105,38.0,38,38,67,41,\r\n"), std::string::npos) << stableford;
    EXPECT_NE(stableford.find("\r\n8,Flo Ford,FLO,87,12.0,12,12,75,33,last 3: 4\r\n"), std::string::npos);

    // The allowance ranks again what was read: at 50 % Hal plays off 19.
    allowance->setFocus();
    // Selected first, so that the typed 50 replaces the 100 instead of being added to it.
    allowance->selectAll();
    QTest::keyClicks(allowance, QStringLiteral("50"));
    ASSERT_EQ(allowance->value(), 50);
    ASSERT_TRUE(form->Results().Rows.size() == 8u);
    // The format is still Stableford. Hal's 105 - 19 = 86 is 14 over par, 22 points, against 24
    // for Ben, who plays off 11 with 84. So the leader at 100 % is now in the last row, counted
    // from 0.
    EXPECT_EQ(form->Results().Rows[7].LongName, "Hal Hoyt");
    EXPECT_EQ(form->Results().Rows[7].PlayingHandicap, 19);
    form->close();
}

TEST(CompetitionResults, ThePrintedResultsBearTheReportHeader)
{
    Club club;
    fl::TCompetitionForm *form = OpenResults();
    ASSERT_TRUE(form);
    const QString pdf = QDir::current().filePath(QStringLiteral("results.pdf"));
    const PrintDialogAnswerer printer = PrintDialogAnswerer::ToPdf(pdf);
    club.app.boxes.Queue(QMessageBox::Ok);
    Click(form, "PrintButton");
    const std::vector<QStringList> pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 1u);
    const QStringList &page = pages[0];
    ASSERT_GE(page.size(), 8);
    // Only the start is compared, leaving open what follows the colon.
    EXPECT_TRUE(page[0].startsWith("FAIRLARK COMPETITION RESULTS AS OF:")) << page[0].toStdString();
    EXPECT_EQ(page[2], "Club: " + QDir::current().dirName());
    EXPECT_EQ(page[3], "Date: 06/15/2024  Course: MEADOW CREEK");
    EXPECT_EQ(page[4], "Format: Net stroke play  Allowance: 100 %  Method: Classic");
    // The row is matched with its spacing, so a changed column width fails here too: gross, index,
    // course handicap, playing handicap, net and countback.
    EXPECT_TRUE(page.contains(QStringLiteral("3    Ann Archer               87  14.0  14  14   73  last 6: 70/3")))
        << page.join('\n').toStdString();
    form->close();
}

TEST(CompetitionResults, StablefordWithoutStrokeIndexesSaysWhere)
{
    Club club;
    // Emptied before the window opens; the club is otherwise the same, so only the stroke indexes
    // are lacking.
    WriteFile("courses.whs", "");
    fl::TCompetitionForm *form = OpenResults();
    ASSERT_TRUE(form);
    auto *format = Control<QComboBox>(form, "FormatBox");
    auto *results = Control<QTableWidget>(form, "ResultsTable");
    auto *shortfall = Control<QLabel>(form, "ShortfallLabel");
    format->setFocus();
    QTest::keyClick(format, Qt::Key_Down);
    ASSERT_EQ(format->currentIndex(), 1);
    EXPECT_EQ(results->rowCount(), 0);
    EXPECT_TRUE(shortfall->isVisible());
    EXPECT_EQ(shortfall->text(), "Stableford needs the stroke indexes of MEADOW CREEK (Course maintenance)");
    // Going back to net has to bring the rows back and hide the message in the same window,
    // without opening it again.
    QTest::keyClick(format, Qt::Key_Up);
    EXPECT_EQ(results->rowCount(), 8) << "net stroke play needs none";
    EXPECT_FALSE(shortfall->isVisible());
    form->close();
}

TEST(CompetitionResults, UnderWhsTheAllowanceStartsAt95AndTheIndexIsTheOneInEffect)
{
    Club club;
    // Written before the window opens, so that it starts with the WHS method.
    WriteFile("fairlark.ini", "[Handicap]\nMethod=WHS\n");
    fl::TCompetitionForm *form = OpenResults();
    ASSERT_TRUE(form);
    EXPECT_EQ(Control<QSpinBox>(form, "AllowanceBox")->value(), 95);
    // Ann's five rounds of differential 14.6: the lowest of five, 14.6, at
    // slope 113 and rating = par a course handicap of 14.6 (15 shown) and
    // 13.87 at 95 %.
    const fl::TCompetitionRow *ann = nullptr;
    // Found by short name, as her place in the ranking is not what is tested.
    for (const fl::TCompetitionRow &row : form->Results().Rows)
        if (row.ShortName == "ANN")
            ann = &row;
    ASSERT_TRUE(ann);
    // The classic 96 % is not applied here: the same five rounds give 14.6, where the classic
    // index is 14.0.
    EXPECT_EQ(ann->IndexText, "14.6");
    EXPECT_EQ(ann->CourseHandicap, 15);
    EXPECT_EQ(ann->PlayingHandicap, 14);
    form->close();
}
