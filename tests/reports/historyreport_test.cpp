/*
 * Checks the golf history report: its text, its column layout, the asterisks on scores used for
 * the index, and the name of its file. Rows of plain text become a score table, the handicap
 * method works out figures from it, and the writer turns table and figures into lines, caught
 * either in a file in a temporary folder or in memory. Most expectations are literal lines, so a
 * shift of one blank fails. Scores are numbered from 1, newest first, and the same numbers
 * identify the used ones.
 */
#include "reports/historyreport.h"

#include "data/errors.h"
#include "data/files.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace fltest;

namespace {

// Holds bare pointers and owns no text, so the strings behind a row must stay alive and unmoved
// until Scores has read it.
struct Posted {
    const char *date, *course, *score, *rating, *slope, *adjusted;
};

fl::TScoreTable Scores(const std::vector<Posted> &posted)
{
    fl::TScoreTable table;
    for (const Posted &p : posted) {
        // Add gives the position of the new record, and positions start at 1: the tests read the
        // record of a one-row table as table[1].
        fl::TScoreRec &rec = table[table.Add()];
        rec.Date = p.date;
        rec.CourseName = p.course;
        rec.Score = p.score;
        rec.Rating = p.rating;
        rec.Slope = p.slope;
        rec.AdjScore = p.adjusted;
    }
    return table;
}

// The long name is the one the report prints; the short name appears in none of the expected
// lines.
fl::TGolferRec Golfer(const char *longName, const char *shortName) { return {longName, shortName}; }

// The report as its text file holds it.
std::string ReportFile(const fl::TGolferRec &golfer, const fl::TScoreTable &scores, fl::TUsedScores &used)
{
    // Must come before the writer, because report.hko is a relative name and has to land in the
    // temporary folder.
    TempWorkDir dir;
    fl::TextFileWriter file("report.hko");
    fl::WriteScoreHistory(file, golfer, scores, fl::ClassicMethod(), *fl::ClassicMethod().Figures(scores, {}));
    // The file is read back by name below, so it has to be committed first.
    file.Commit();
    // The scores the report marks are those of the index.
    fl::HandicapIndex(scores, fl::ScoreSource::AdjustedFirst, 1, fl::IndexOutput::Silent(), {}, used);
    return ReadFile("report.hko");
}

std::string Crlf(const std::vector<std::string> &lines)
{
    // The last line gets its line end too, so a report whose final CRLF is absent does not match.
    std::string text;
    for (const std::string &line : lines)
        text += line + "\r\n";
    return text;
}

// Lines as they were written, in order.
class TCollectedLines final : public fl::TLineSink {
public:
    // The view is copied into a string of its own, so the writer may reuse its buffer after the
    // call. Lines arrive here without CRLF.
    void WriteLine(std::string_view line) override { lines.emplace_back(line); }
    std::vector<std::string> lines;
};

// 999 fills a slot that names no score. The largest score number in these tests is 105, so it
// cannot be mistaken for one.
const fl::TUsedScores NoneUsed{999, 999, 999, 999, 999, 999, 999, 999, 999, 999};

} // namespace

TEST(ScoreHistoryReport, AGolferWithoutScoresGetsTheExplanationAndTheNoScoresLine)
{
    // Starts as zeros, so the comparison with NoneUsed also shows that the calculation overwrote
    // all ten slots.
    fl::TUsedScores used{};
    EXPECT_EQ(ReportFile(Golfer("Pat Doe", "DOE"), fl::TScoreTable{}, used),
              Crlf({"FAIRLARK PERSONAL GOLF HISTORY FOR:  Pat Doe",
                    "",
                    "0 scores on file for Pat Doe.",
                    "A golfer needs 5 valid scores to receive an index.",
                    "",
                    "The current index for Pat Doe is  0.0",
                    "",
                    "       DATE        COURSE                  SCORE  RATING  SLOPE   DIFF",
                    "",
                    "    NO SCORES ON FILE FOR THIS GOLFER"}));
    EXPECT_EQ(used, NoneUsed);
}

// The columns of every kind of score: a course name too long for its column,
// a three-digit score, adjusted scores of "XXX", "0" and none beside real
// ones, a score without a rating, which the index cannot use; the lowest differential is marked.
TEST(ScoreHistoryReport, TheWholeFileLinesUpUnderTheHeader)
{
    // A differential is (score - rating) * 113 / slope, with the adjusted score if it is a real
    // one and the gross otherwise. The first row gives (86 - 71.2) * 113 / 130 = 12.9, the second,
    // with XXX, (105 - 70.5) * 113 / 121 = 32.2. Six of the seven rows count, so one differential
    // is used: 7.0 * 0.96 = 6.7. The 23-character course name is cut to 22 in the list but stands
    // whole in the differential line.
    const fl::TScoreTable scores = Scores({
        {"20240614", "PINE VALLEY", "88", "71.2", "130", "86"},
        {"20240601", "MEADOW CREEK", "105", "70.5", "121", "XXX"},
        {"20240520", "PEBBLE CREEK COUNTRY CL", "79", "72.0", "113", "0"},
        {"20240415", "MEADOW CREEK", "92", "70.5", "121", ""},
        {"20240401", "PINE VALLEY", "90", "", "130", "90"},
        {"20240320", "PINE VALLEY", "84", "71.2", "130", "84"},
        {"20240301", "MEADOW CREEK", "83", "70.5", "121", "83"},
    });
    fl::TUsedScores used{};
    EXPECT_EQ(ReportFile(Golfer("Pat Doe", "DOE"), scores, used),
              Crlf({"FAIRLARK PERSONAL GOLF HISTORY FOR:  Pat Doe",
                    "",
                    "7 scores on file for Pat Doe.",
                    "Calculated index using best 1 out of 6 differentials.",
                    "Differential 1   =  7.0  05/20/2024  PEBBLE CREEK COUNTRY CL",
                    "",
                    "The current index for Pat Doe is  6.7",
                    "",
                    "       DATE        COURSE                  SCORE  RATING  SLOPE   DIFF",
                    "   1 - 06/14/2024  PINE VALLEY             88     71.2    130     12.9",
                    "   2 - 06/01/2024  MEADOW CREEK            105    70.5    121     32.2",
                    "*  3 - 05/20/2024  PEBBLE CREEK COUNTRY C  79     72.0    113      7.0",
                    "   4 - 04/15/2024  MEADOW CREEK            92     70.5    121     20.1",
                    "   5 - 04/01/2024  PINE VALLEY             90         130      0.0",
                    "   6 - 03/20/2024  PINE VALLEY             84     71.2    130     11.1",
                    "   7 - 03/01/2024  MEADOW CREEK            83     70.5    121     11.7",
                    "",
                    "* = score used in index calculation."}));
    // The number of the score as printed, not a zero-based index: the third row holds the lowest
    // differential.
    EXPECT_EQ(used[0], 3);
    EXPECT_EQ(used[1], 999);
}

TEST(ScoreHistoryReport, FourUsableScoresMarkNone)
{
    // All four rows are usable, one short of the five an index needs.
    const fl::TScoreTable scores = Scores({
        {"20240614", "PINE VALLEY", "88", "71.2", "130", "88"},
        {"20240601", "PINE VALLEY", "90", "71.2", "130", "90"},
        {"20240520", "PINE VALLEY", "84", "71.2", "130", "84"},
        {"20240415", "PINE VALLEY", "86", "71.2", "130", "86"},
    });
    fl::TUsedScores used{};
    const std::string file = ReportFile(Golfer("Pat Doe", "DOE"), scores, used);
    EXPECT_NE(file.find("A golfer needs 5 valid scores to receive an index.\r\n"), std::string::npos);
    // The first asterisk in the file must be the one that opens the legend, so no score line above
    // it is marked.
    EXPECT_EQ(file.find('*'), file.find("* = score used"));
    EXPECT_EQ(used, NoneUsed);
}

// Numbers 9, 10 and 100 keep " - " in one column; only scores among the 20
// most recent usable ones carry "*", ten of them.
TEST(ScoreHistoryReport, ManyScoresKeepTheirColumnsAndTheMarksFollowTheIndex)
{
    std::vector<Posted> posted;
    std::vector<std::string> dates;
    const char *grosses[] = {"95", "80", "91", "78", "99"};
    // Gives falling eight-digit numbers, 20240001, 20239901 and so on down to 20229601. They are
    // not calendar days; the checks below look at the width of the lines, never at the date text.
    for (int n = 0; n < 105; ++n)
        dates.push_back(std::to_string(20240000 - n * 100 + 1));
    // Needs a loop of its own: the rows keep c_str() pointers into dates, and growing that vector
    // further could move its strings and leave the pointers dangling.
    for (int n = 0; n < 105; ++n)
        posted.push_back({dates[static_cast<std::size_t>(n)].c_str(), "MEADOW CREEK", grosses[n % 5], "70.5", "121", "XXX"});
    const fl::TScoreTable scores = Scores(posted);
    fl::TUsedScores used{};
    const std::string file = ReportFile(Golfer("Pat Doe", "DOE"), scores, used);

    std::vector<std::string> lines;
    // Only text ended by CRLF becomes a line, so the end of the file adds no empty one.
    for (std::size_t from = 0, to; (to = file.find("\r\n", from)) != std::string::npos; from = to + 2)
        lines.push_back(file.substr(from, to - from));
    const auto header = std::find(lines.begin(), lines.end(),
                                  "       DATE        COURSE                  SCORE  RATING  SLOPE   DIFF");
    ASSERT_NE(header, lines.end());
    const std::vector<std::string> scoreLines(header + 1, header + 1 + 105);
    // Skips column 0, which holds the mark, and takes the three-column number with its dash.
    EXPECT_EQ(scoreLines[8].substr(1, 6), "  9 - ");
    EXPECT_EQ(scoreLines[9].substr(1, 6), " 10 - ");
    EXPECT_EQ(scoreLines[99].substr(1, 6), "100 - ");
    int marked = 0;
    for (std::size_t k = 0; k < scoreLines.size(); ++k) {
        const int n = static_cast<int>(k) + 1;
        const bool isUsed = std::find(used.begin(), used.end(), n) != used.end();
        EXPECT_EQ(scoreLines[k][0], isUsed ? '*' : ' ') << "score " << n;
        // The width is the same for one, two and three-digit numbers: 7 columns for mark, number
        // and dash, 10 for the date, and the differential ends in column 70.
        EXPECT_EQ(scoreLines[k].size(), 70u) << "score " << n;
        marked += scoreLines[k][0] == '*';
        if (n > 20) {
            EXPECT_EQ(scoreLines[k][0], ' ') << "score " << n;
        }
    }
    EXPECT_EQ(marked, 10);
    // The 78s and 80s among the 20 most recent, and the two most recent 91s.
    fl::TUsedScores positions = used;
    // Sorts a copy, so the expected list does not depend on the order in which the calculation
    // stores the numbers.
    std::sort(positions.begin(), positions.end());
    // The grosses repeat every five scores: 80 falls on 2, 7, 12 and 17, and 78 on 4, 9, 14 and
    // 19. That makes eight; the 91s on 3, 8, 13 and 18 tie for the two places left, and the newer
    // ones win.
    EXPECT_EQ(positions, (fl::TUsedScores{2, 3, 4, 7, 8, 9, 12, 14, 17, 19}));
    // The header is followed by 105 score lines, so the blank line is at 106, the legend at 107
    // and the end at 108.
    EXPECT_EQ(*(header + 106), "");
    EXPECT_EQ(*(header + 107), "* = score used in index calculation.");
    EXPECT_EQ(header + 108, lines.end());
}

TEST(ScoreHistoryReport, TheScoreLineColumns)
{
    struct Case {
        const char *name;
        // The number to print. It is independent of the record's place in the table, which is 1 in
        // each case.
        int n;
        Posted posted;
        const char *line;
    };
    // The score column shows the gross while the differential may come from the adjusted score:
    // 105 is printed, but (99 - 71.2) * 113 / 130 gives 24.2. A gross of 68 lies below the rating,
    // and -3.2 * 113 / 130 gives -2.8.
    const Case cases[] = {
        {"a two-character score is followed by one blank", 1, {"20240614", "PINE VALLEY", "88", "71.2", "130", "88"},
         "   1 - 06/14/2024  PINE VALLEY             88     71.2    130     14.6"},
        {"a three-digit score takes its three columns", 12, {"20240614", "PINE VALLEY", "105", "71.2", "130", "99"},
         "  12 - 06/14/2024  PINE VALLEY             105    71.2    130     24.2"},
        {"the adjusted score 0 gives the differential from the gross", 100,
         {"20240614", "PINE VALLEY", "88", "71.2", "130", "0"},
         " 100 - 06/14/2024  PINE VALLEY             88     71.2    130     14.6"},
        {"a course name of exactly 22 characters", 3,
         {"20240614", "RIVERSIDE MUNICIPAL GC", "88", "71.2", "130", "XXX"},
         "   3 - 06/14/2024  RIVERSIDE MUNICIPAL GC  88     71.2    130     14.6"},
        {"a differential below zero", 4, {"20240614", "PINE VALLEY", "68", "71.2", "130", "XXX"},
         "   4 - 06/14/2024  PINE VALLEY             68     71.2    130     -2.8"},
        {"a slope that is missing makes the score unusable", 5, {"20240614", "PINE VALLEY", "88", "71.2", "XXX", "XXX"},
         "   5 - 06/14/2024  PINE VALLEY             88     71.2    XXX      0.0"},
        {"a legacy date as loaded, widened", 6, {"19960826", "PINE VALLEY", "88", "71.2", "130", ""},
         "   6 - 08/26/1996  PINE VALLEY             88     71.2    130     14.6"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const fl::TScoreTable table = Scores({c.posted});
        EXPECT_EQ(fl::ScoreHistoryLine(c.n, table[1], NoneUsed), c.line);
    }
    const fl::TScoreTable table = Scores({cases[0].posted});
    fl::TUsedScores used = NoneUsed;
    // The number stands behind four unused slots, so the search for a mark must not stop at the
    // first 999.
    used[4] = 7;
    EXPECT_EQ(fl::ScoreHistoryLine(7, table[1], used)[0], '*');
    EXPECT_EQ(fl::ScoreHistoryLine(8, table[1], used)[0], ' ');
}

TEST(ScoreHistoryReport, ARatingThatIsNotANumberStopsTheReport)
{
    const fl::TScoreTable scores = Scores({{"20240614", "PINE VALLEY", "88", "7l.2", "130", "88"}});
    fl::TUsedScores used{};
    // Caught by hand because the message is checked as well as the type: it has to quote the
    // faulty text, here with a letter l in place of the digit 1.
    try {
        ReportFile(Golfer("Pat Doe", "DOE"), scores, used);
        FAIL() << "no failure";
    } catch (const fl::EConvertError &e) {
        EXPECT_STREQ(e.what(), "'7l.2' is not a valid floating point value");
    }
}

TEST(ScoreHistoryReport, TheFileIsNamedAfterTheShortName)
{
    EXPECT_EQ(fl::ScoreHistoryFileName("SMITH"), "SMITH.hko");
    EXPECT_EQ(fl::ScoreHistoryFileName("J-DOE_2"), "J-DOE_2.hko");
    // A name that would lead out of the folder is refused with an exception, not altered into a
    // usable one.
    EXPECT_THROW(fl::ScoreHistoryFileName("../X"), fl::EFileNameError);
}

// With the World Handicap System: the title names the method, the WHS
// explanation stands above the list, the WHS differentials and marks in it.
TEST(ScoreHistoryReport, WithWhsTheFiguresAreTheWhsIndexes)
{
    // Newest first; the oldest has no rating and so no differential.
    const fl::TScoreTable scores = Scores({{"20240604", "MEADOW CREEK", "84", "70.3", "113", "84"},
                                           {"20240603", "MEADOW CREEK", "90", "70.3", "113", "90"},
                                           {"20240602", "MEADOW CREEK", "82", "70.3", "113", "82"},
                                           {"20240601", "MEADOW CREEK", "88", "0", "113", "88"}});
    TempWorkDir dir;
    TCollectedLines lines;
    fl::WriteScoreHistory(lines, Golfer("Pat Smith", "SMITH"), scores, fl::WhsMethod(),
                          *fl::WhsMethod().Figures(scores, {}));
    EXPECT_EQ(lines.lines,
              (std::vector<std::string>{"FAIRLARK PERSONAL GOLF HISTORY (WORLD HANDICAP SYSTEM) FOR:  Pat Smith", "",
                                        "4 scores on file for Pat Smith.",
                                        "WHS Index using the lowest 1 of 3 differentials.",
                                        "Differential 1   = 11.7  06/02/2024  MEADOW CREEK",
                                        "Average of the lowest 1 = 11.70", "Adjustment for 3 scores = -2.0", "",
                                        "The current WHS Index for Pat Smith is 9.7", "",
                                        "       DATE        COURSE                  SCORE  RATING  SLOPE   DIFF",
                                        "   1 - 06/04/2024  MEADOW CREEK            84     70.3    113     13.7",
                                        "   2 - 06/03/2024  MEADOW CREEK            90     70.3    113     19.7",
                                        "*  3 - 06/02/2024  MEADOW CREEK            82     70.3    113     11.7",
                                        "   4 - 06/01/2024  MEADOW CREEK            88     0    113       --  unusable",
                                        "", "* = score used in WHS Index calculation."}));
}
