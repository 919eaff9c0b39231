#include "reports/hdcplist.h"

#include "data/errors.h"
#include "data/files.h"
#include "engine/coursehcp.h"
#include "support/csvread.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace fltest;

namespace {

// Lines as they were written, in order.
class TCollectedLines final : public fl::TLineSink {
public:
    void WriteLine(std::string_view line) override { lines.emplace_back(line); }
    std::vector<std::string> lines;
};

// A score file of gross scores, newest first, all at one course.
void WriteScores(const std::string &shortName, const std::vector<std::string> &grosses, const char *rating = "70.5",
                 const char *slope = "121")
{
    std::string text;
    for (std::size_t k = 0; k < grosses.size(); ++k) {
        const int day = 28 - static_cast<int>(k % 28);
        const int month = 12 - static_cast<int>(k / 28);
        const std::string date = "2024" + std::string(month < 10 ? "0" : "") + std::to_string(month)
                                 + (day < 10 ? "0" : "") + std::to_string(day);
        text += date + "~MEADOW CREEK~" + grosses[k] + "~" + rating + "~" + slope
                + "~~4~4~3~5~4~4~3~4~5~4~3~4~5~4~4~3~4~5~2~2~1~2~2~2~2~2~2~2~1~2~2~2~2~2~2~3~XXX~\r\n";
    }
    WriteFile(shortName + ".hkp", text);
}

fl::TRoster Roster(const std::vector<fl::TGolferRec> &golfers)
{
    fl::TRoster roster;
    for (const fl::TGolferRec &golfer : golfers)
        roster[roster.Add()] = golfer;
    return roster;
}

fl::TCourseSummaryRec Meadow() { return {"MEADOW CREEK", "70.5", "121", "72"}; }

// Three golfers of every kind: below five scores, a long name, better than scratch.
struct Club {
    Club()
    {
        WriteScores("DOE", {"88", "90", "84", "86"});
        WriteScores("MONTY", {"85", "85", "85", "85", "85"});
        WriteScores("LOW", {"68", "68", "68", "68", "68"}, "71.2", "130");
    }

    TempWorkDir dir;
    fl::TRoster roster =
        Roster({{"Alexandra Montgomery-Smythe", "MONTY"}, {"Lee Low", "LOW"}, {"Pat Doe", "DOE"}});
    fl::TScoreSummaryTable scores;
    fl::TUsedScores used{};
};

} // namespace

// The header, then the golfers in print order: a golfer without an index
// gets 0.0, handicap 0 and the par; a name over 20 characters is cut; a
// golfer better than scratch has a negative course handicap.
TEST(HandicapList, TheWholeFile)
{
    Club club;
    const fl::TCourseSummaryRec course = Meadow();
    const fl::THandicapRun run{club.roster, course, "06/14/2024", club.scores, club.used};
    fl::TextFileWriter file{std::string(fl::HandicapListFileName)};
    fl::WriteHandicapList(file, run, {"Lee Low", "Pat Doe", "Alexandra Montgomery-Smythe"});
    file.Commit();
    EXPECT_EQ(ReadFile("hdcplist.hko"), "FAIRLARK COURSE HANDICAPS AS OF:  06/14/2024\r\n"
                                        "\r\n"
                                        "Course: MEADOW CREEK\r\n"
                                        "Rating: 70.5  Slope: 121  Par: 72\r\n"
                                        "\r\n"
                                        "                                 Course   Predicted\r\n"
                                        "Golfer                 Index   Handicap       Score\r\n"
                                        "\r\n"
                                        "Lee Low                 -2.7         -3          69\r\n"
                                        "Pat Doe                  0.0          0          72\r\n"
                                        "Alexandra Montgomery    13.0         14          86\r\n");
    // The last golfer's index is what the dialog's table holds afterwards.
    EXPECT_EQ(club.scores.Count(), 5);
    EXPECT_EQ(club.used[0], 1);
}

// The list's course handicap comes from the index as it prints it, as the
// course handicap sheet's does: five 82s at 70.2 and 113 give 11.3, and
// 11.3 * 105 / 113 is exactly 10.5, which goes to the even 10.
TEST(HandicapList, TheCourseHandicapIsTheSheetsFromTheIndexAsPrinted)
{
    TempWorkDir dir;
    WriteScores("HALF", {"82", "82", "82", "82", "82"}, "70.2", "113");
    const fl::TRoster roster = Roster({{"Hal Fway", "HALF"}});
    const fl::TCourseSummaryRec course{"SHORT HILLS", "68.0", "105", "70"};
    fl::TScoreSummaryTable scores;
    fl::TUsedScores used{};
    const fl::THandicapRun run{roster, course, "06/14/2024", scores, used};
    TCollectedLines lines;
    fl::WriteHandicapList(lines, run, {"Hal Fway"});
    ASSERT_FALSE(lines.lines.empty());
    EXPECT_EQ(lines.lines.back(), "Hal Fway                11.3         10          80");
    EXPECT_EQ(fl::CourseHandicap(" 11.3", "105"), 10) << "what the sheet gives";
}

// The same golfers for a spreadsheet: the long name whole, numbers as they
// are, the course in the header; a comma in a name or a course is quoted.
TEST(HandicapList, TheRowsAsCsv)
{
    Club club;
    club.roster[club.roster.Add()] = {"Low, Lee", "LOW"};
    const fl::TCourseSummaryRec course{"MEADOW CREEK, NORTH", "70.5", "121", "72"};
    const fl::THandicapRun run{club.roster, course, "06/14/2024", club.scores, club.used};
    fl::TextFileWriter file("hdcplist.csv");
    fl::WriteHandicapListCsv(file, run, {"Low, Lee", "Pat Doe", "Alexandra Montgomery-Smythe"});
    file.Commit();
    EXPECT_EQ(ReadCsvWithPython("hdcplist.csv"),
              (CsvRows{{"Golfer", "Index", "Course Handicap at MEADOW CREEK, NORTH",
                        "Predicted Score at MEADOW CREEK, NORTH"},
                       {"Low, Lee", "-2.7", "-3", "69"},
                       {"Pat Doe", "0.0", "0", "72"},
                       {"Alexandra Montgomery-Smythe", "13.0", "14", "86"}}));
    // The failures of the list stop it alike, after the header.
    TCollectedLines sink;
    const fl::TCourseSummaryRec noSlope{"MEADOW CREEK", "70.5", "ABC", "72"};
    EXPECT_THROW(fl::WriteHandicapListCsv(sink, {club.roster, noSlope, "06/14/2024", club.scores, club.used},
                                          {"Pat Doe"}),
                 fl::EConvertError);
    EXPECT_EQ(sink.lines.size(), 1u);
}

TEST(HandicapList, TheGolferLineColumns)
{
    struct Case {
        const char *name;
        double index;
        int handicap, predicted;
        const char *line;
    };
    const Case cases[] = {
        {"Pat Doe", 0.0, 0, 72, "Pat Doe                  0.0          0          72"},
        {"Exactly Twenty Chars", 36.4, 41, 113, "Exactly Twenty Chars    36.4         41         113"},
        {"Lee Low", -12.5, -14, 58, "Lee Low                -12.5        -14          58"},
        // Wider whole numbers are cut to their three columns.
        {"Pat Doe", 9.0, -123, 1234, "Pat Doe                  9.0        -12         123"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        const fl::Real48 index(fl::StrToFloat(std::to_string(c.index)));
        EXPECT_EQ(fl::HandicapListLine(c.name, index, c.handicap, c.predicted), c.line);
    }
}

// Of two golfers with one long name, the list finds the first in the roster.
TEST(HandicapList, AGolferIsTheFirstOfTheRosterWithTheName)
{
    TempWorkDir dir;
    WriteScores("DOE", {"85", "85", "85", "85", "85"});
    WriteScores("DOE2", {"88"});
    WriteScores("PAT", {"90"});
    const fl::TRoster roster = Roster({{"Pat Doe", "DOE"}, {"Pat", "PAT"}, {"Pat Doe", "DOE2"}});
    fl::TScoreSummaryTable scores;
    fl::TUsedScores used{};
    const fl::TCourseSummaryRec course = Meadow();
    TCollectedLines sink;
    fl::WriteHandicapList(sink, {roster, course, "06/14/2024", scores, used}, {"Pat Doe", "Pat"});
    ASSERT_EQ(sink.lines.size(), 10u);
    EXPECT_EQ(sink.lines[8], "Pat Doe                 13.0         14          86");
    EXPECT_EQ(sink.lines[9], "Pat                      0.0          0          72");
    // A name no roster entry has (the dialog's lists come from its roster).
    EXPECT_THROW(fl::WriteHandicapList(sink, {roster, course, "06/14/2024", scores, used}, {"pat doe"}),
                 fl::EFailure);
}

// A course figure that is not a number stops the list at its first golfer
// line, the header written.
TEST(HandicapList, FailuresStopTheListWhereTheyHappen)
{
    struct Case {
        const char *name;
        fl::TCourseSummaryRec course;
        std::vector<std::string> golfers;
        std::size_t linesBefore;
        const char *message;
    };
    const Case cases[] = {
        {"slope", {"MEADOW CREEK", "70.5", "ABC", "72"}, {"Pat Doe"}, 8,
         "'ABC' is not a valid floating point value"},
        {"par", {"MEADOW CREEK", "70.5", "121", "7X"}, {"Pat Doe"}, 8, "'7X' is not a valid integer value"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Club club;
        club.roster[club.roster.Add()] = {"Gone Golfer", "GONE"};
        const fl::THandicapRun run{club.roster, c.course, "06/14/2024", club.scores, club.used};
        TCollectedLines sink;
        try {
            fl::WriteHandicapList(sink, run, c.golfers);
            ADD_FAILURE() << "no failure";
        } catch (const fl::EFailure &e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_EQ(sink.lines.size(), c.linesBefore);
    }

    // A golfer whose score file is gone has no scores yet: the list goes on.
    Club club;
    club.roster[club.roster.Add()] = {"Gone Golfer", "GONE"};
    TCollectedLines sink;
    fl::WriteHandicapList(sink, {club.roster, Meadow(), "06/14/2024", club.scores, club.used},
                          {"Pat Doe", "Gone Golfer", "Lee Low"});
    ASSERT_EQ(sink.lines.size(), 11u);
    EXPECT_EQ(sink.lines[9].rfind("Gone Golfer              0.0          0", 0), 0u) << sink.lines[9];
}

// Seven scores: the first row full, the second with two scores and three
// blank cells, the last two blank; the two lowest differentials marked.
TEST(HandicapCards, ACardOfSevenScores)
{
    TempWorkDir dir;
    WriteScores("DOE", {"90", "85", "80", "95", "88", "82", "99"}, "70.0", "113");
    fl::TRoster roster = Roster({{"Pat Doe", "DOE"}});
    fl::TScoreSummaryTable scores;
    fl::TUsedScores used{};
    const fl::TCourseSummaryRec course = Meadow();
    TCollectedLines sink;
    fl::WriteHandicapCards(sink, {roster, course, "06/14/2024", scores, used}, {"Pat Doe"});
    EXPECT_EQ(sink.lines, (std::vector<std::string>{
                              "",
                              "",
                              "",
                              "Name:   Pat Doe",
                              "Course: MEADOW CREEK",
                              "Effective Date: 06/14/2024",
                              "Scores Posted:    7         HCP INDEX",
                              "                              10.6",
                              "",
                              "SCORE HISTORY - MOST RECENT 1ST  *IF USED",
                              "     1    90    85   *80    95    88",
                              "     6   *82    99                  ",
                              "    11                              ",
                              "    16                              ",
                          }));
}

// More than twenty scores: the newest twenty shown, the full number posted;
// a long name is printed whole; a golfer without an index shows no "*".
TEST(HandicapCards, CardsFollowOneAnotherThirteenLinesEach)
{
    TempWorkDir dir;
    std::vector<std::string> grosses;
    for (int k = 0; k < 25; ++k)
        grosses.push_back(std::to_string(k < 20 ? 80 + k : 70 + k));
    WriteScores("MANY", grosses, "70.0", "113");
    WriteScores("DOE", {"88", "90", "84", "86"});
    fl::TRoster roster = Roster({{"Alexandra Montgomery-Smythe", "MANY"}, {"Pat Doe", "DOE"}});
    fl::TScoreSummaryTable scores;
    fl::TUsedScores used{};
    const fl::TCourseSummaryRec course = Meadow();
    TCollectedLines sink;
    fl::WriteHandicapCards(sink, {roster, course, "06/14/2024", scores, used},
                           {"Alexandra Montgomery-Smythe", "Pat Doe"});
    ASSERT_EQ(sink.lines.size(), 1u + 2 * 13);
    // Differentials 10 to 29 for the newest twenty; the ten lowest are the
    // ten newest, 10 to 19, averaged 14.5, times 0.96: 13.9.
    EXPECT_EQ(std::vector<std::string>(sink.lines.begin() + 3, sink.lines.begin() + 14),
              (std::vector<std::string>{
                  "Name:   Alexandra Montgomery-Smythe",
                  "Course: MEADOW CREEK",
                  "Effective Date: 06/14/2024",
                  "Scores Posted:   25         HCP INDEX",
                  "                              13.9",
                  "",
                  "SCORE HISTORY - MOST RECENT 1ST  *IF USED",
                  "     1   *80   *81   *82   *83   *84",
                  "     6   *85   *86   *87   *88   *89",
                  "    11    90    91    92    93    94",
                  "    16    95    96    97    98    99",
              }));
    EXPECT_EQ(std::vector<std::string>(sink.lines.begin() + 14, sink.lines.end()),
              (std::vector<std::string>{
                  "",
                  "",
                  "Name:   Pat Doe",
                  "Course: MEADOW CREEK",
                  "Effective Date: 06/14/2024",
                  "Scores Posted:    4         HCP INDEX",
                  "                               0.0",
                  "",
                  "SCORE HISTORY - MOST RECENT 1ST  *IF USED",
                  "     1    88    90    84    86      ",
                  "     6                              ",
                  "    11                              ",
                  "    16                              ",
              }));
}

// The classic list and cards look at nothing of the World Handicap System's
// catalogue: a "courses.whs" that cannot be read (saved as UTF-16) stops
// neither, while the list by the World Handicap System, which reads it, stops.
TEST(HandicapList, TheClassicListAndCardsReadNoWhsCatalogue)
{
    Club club;
    std::string wide = "\xFF\xFE";
    for (const char c : std::string("MEADOW CREEK~1~2~3~\r\n"))
        wide += std::string{c, '\0'};
    WriteFile("courses.whs", wide);
    const fl::TCourseSummaryRec course = Meadow();
    const fl::THandicapRun run{club.roster, course, "06/14/2024", club.scores, club.used};
    TCollectedLines list, cards;
    fl::WriteHandicapList(list, run, {"Lee Low"});
    EXPECT_EQ(list.lines.back(), "Lee Low                 -2.7         -3          69");
    fl::WriteHandicapCards(cards, run, {"Lee Low"});
    EXPECT_EQ(cards.lines[7], std::string(29, ' ') + " -2.7");
    const fl::THandicapRun whs{club.roster, course, "06/14/2024", club.scores, club.used, {}, &fl::WhsMethod()};
    EXPECT_THROW(fl::WriteHandicapList(list, whs, {"Lee Low"}), fl::EInOutError);
}

// ---- With the World Handicap System.

namespace {

// The catalogue's MEADOW CREEK has the pars the cards' holes are played in,
// so every card adjusts to 72: a differential of 1.4 at 70.5 and 121, 0.7 at
// 71.2 and 130. No stroke indexes: none is needed for holes at par.
void WriteCatalogue()
{
    WriteFile("courses.hkc", "MEADOW CREEK~70.5~121~72~4~4~3~5~4~4~3~4~5~4~3~4~5~4~4~3~4~5~\r\n");
}

} // namespace

TEST(HandicapList, WithWhsTheListAndItsCsvGiveTheWhsIndexAndCourseHandicap)
{
    Club club;
    WriteCatalogue();
    WriteScores("NEW", {"90", "92"});
    club.roster[club.roster.Add()] = fl::TGolferRec{"Sam New", "NEW"};
    const fl::TCourseSummaryRec course = Meadow();
    const fl::THandicapRun run{club.roster, course, "06/14/2024", club.scores, club.used, {}, &fl::WhsMethod()};
    TCollectedLines list;
    fl::WriteHandicapList(list, run, {"Lee Low", "Pat Doe", "Alexandra Montgomery-Smythe", "Sam New"});
    // Four scores: 1.4 - 1.0 = 0.4; five: 1.4 and 0.7. At 121 / 113 and 70.5 - 72:
    // 0.4 gives -1.07, 1.4 gives -0.001, 0.7 gives -0.75, whose nearest stroke is -1.
    EXPECT_EQ(list.lines, (std::vector<std::string>{
                              "FAIRLARK COURSE HANDICAPS (WORLD HANDICAP SYSTEM) AS OF:  06/14/2024", "",
                              "Course: MEADOW CREEK", "Rating: 70.5  Slope: 121  Par: 72", "",
                              "                                 Course   Predicted",
                              "Golfer             WHS Index   Handicap       Score", "",
                              "Lee Low                  0.7         -1          71",
                              "Pat Doe                  0.4         -1          71",
                              "Alexandra Montgomery     1.4          0          72",
                              "Sam New                no WHS Index"}));

    TCollectedLines csv;
    fl::WriteHandicapListCsv(csv, run, {"Pat Doe", "Sam New"});
    EXPECT_EQ(csv.lines, (std::vector<std::string>{
                             "Golfer,WHS Index,Course Handicap at MEADOW CREEK,Predicted Score at MEADOW CREEK",
                             "Pat Doe,0.4,-1,71", "Sam New,,,"}));
}

TEST(HandicapCards, WithWhsACardNamesTheWhsIndexAndMarksItsScores)
{
    Club club;
    WriteCatalogue();
    const fl::TCourseSummaryRec course = Meadow();
    const fl::THandicapRun run{club.roster, course, "06/14/2024", club.scores, club.used, {}, &fl::WhsMethod()};
    TCollectedLines cards;
    fl::WriteHandicapCards(cards, run, {"Pat Doe"});
    ASSERT_EQ(cards.lines.size(), 14u);
    EXPECT_EQ(cards.lines[6], "Scores Posted:    4         WHS INDEX");
    EXPECT_EQ(cards.lines[7], std::string(29, ' ') + "  0.4");
    // Of four equal differentials the most recent is used.
    EXPECT_EQ(cards.lines[10], "     1   *88    90    84    86      ");
}
