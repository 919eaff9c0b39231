#include "data/errors.h"
#include "data/scores.h"
#include "data/text.h"

#include "exchange_procedures.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

// Records show as their fields, "~" after each, when a check fails.
namespace fl {
void PrintTo(const TScoreRec &rec, std::ostream *os)
{
    *os << rec.Date << '~' << rec.CourseName << '~' << rec.Score << '~' << rec.Rating << '~' << rec.Slope << '~'
        << rec.Comment << '~';
    for (const THoleText &h : rec.HoleScore)
        *os << h << '~';
    for (const THoleText &p : rec.Putts)
        *os << p << '~';
    *os << rec.AdjScore << '~';
}
} // namespace fl

namespace {

using fltest::Exists;
using fltest::ReadFile;
using fltest::TempWorkDir;
using fltest::WriteFile;

using Holes = std::vector<std::string>;

const std::string X30(30, 'X');
const Holes NoHoles(18, "0");

// The example score of the file format: 85 at MEADOW CREEK on 08/26/1996.
const std::string MeadowLine = "19960826~MEADOW CREEK~85~70.5~121~GOOD DAY~"
                               "5~4~3~6~4~5~3~5~5~4~4~5~6~5~4~4~5~8~"
                               "2~2~1~2~2~2~2~2~2~2~1~2~2~2~2~2~2~3~84~";
const Holes MeadowHoles = {"5", "4", "3", "6", "4", "5", "3", "5", "5", "4", "4", "5", "6", "5", "4", "4", "5", "8"};
const Holes MeadowPutts = {"2", "2", "1", "2", "2", "2", "2", "2", "2", "2", "1", "2", "2", "2", "2", "2", "2", "3"};

// Every field at its reading width: 8 + 30 + 3 + 4 + 3 + 80 + 36 * 2 + 3 and 43 "~".
const std::string LongCourse = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234";
const std::string LongComment = std::string(79, 'c') + "!";
std::string FullWidthLine()
{
    std::string line = "20240615~" + LongCourse + "~105~72.4~135~" + LongComment + "~";
    for (int k = 0; k < 36; ++k)
        line += "10~";
    return line + "101~";
}

Holes Vec(const fl::THoleTexts &a) { return {a.begin(), a.end()}; }

fl::TScoreTable LoadFrom(const std::string &bytes)
{
    WriteFile("SMITH.hkp", bytes);
    fl::TScoreTable table;
    fl::LoadScores(table, "SMITH");
    return table;
}

std::vector<std::string> Dates(const auto &table)
{
    std::vector<std::string> dates;
    for (int n = 1; n <= table.Count(); ++n)
        dates.push_back(table[n].Date.str());
    return dates;
}

// ---- Reading one line ------------------------------------------------------

struct LineCase {
    const char *what;
    std::string line;
    std::string date, course, score, rating, slope, comment;
    Holes holes, putts;
    std::string adj;
};

void PrintTo(const LineCase &c, std::ostream *os) { *os << c.what; }

class ScoreLineTest : public ::testing::TestWithParam<LineCase> {
protected:
    TempWorkDir dir;
};

TEST_P(ScoreLineTest, ReadsFieldsWithTheirWidthsAndPlaceholders)
{
    const LineCase &c = GetParam();
    const fl::TScoreTable table = LoadFrom(c.line + "\r\n");
    ASSERT_EQ(table.Count(), 1);
    const fl::TScoreRec &rec = table[1];
    EXPECT_EQ(rec.Date, c.date);
    EXPECT_EQ(rec.CourseName, c.course);
    EXPECT_EQ(rec.Score, c.score);
    EXPECT_EQ(rec.Rating, c.rating);
    EXPECT_EQ(rec.Slope, c.slope);
    EXPECT_EQ(rec.Comment, c.comment);
    EXPECT_EQ(Vec(rec.HoleScore), c.holes);
    EXPECT_EQ(Vec(rec.Putts), c.putts);
    EXPECT_EQ(rec.AdjScore, c.adj);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScoreLineTest,
    ::testing::Values(
        LineCase{"Example", MeadowLine, "19960826", "MEADOW CREEK", "85", "70.5", "121", "GOOD DAY", MeadowHoles,
                 MeadowPutts, "84"},
        // The longest line a program-written file holds is read in full.
        LineCase{"FullWidth246", FullWidthLine(), "20240615", LongCourse, "105", "72.4", "135", LongComment,
                 Holes(18, "10"), Holes(18, "10"), "101"},
        // Four-digit score, three-digit hole values and adjusted score are cut
        // to their reading widths; the rating and slope keep theirs.
        LineCase{"WideValuesCut", "20240615~C~1000~70.55~1234~~101~" + std::string(17, '~') + "999~" +
                     std::string(17, '~') + "1234~",
                 "20240615", "C", "100", "70.5", "123", "", [] { Holes h(18, ""); h[0] = "10"; return h; }(),
                 [] { Holes h(18, ""); h[0] = "99"; return h; }(), "123"},
        // Older files: a six-digit date, and the comment as the last field without its "~".
        LineCase{"LegacyUnclosedComment", "960826~MEADOW CREEK~85~70.5~121~GOOD DAY", "19960826", "MEADOW CREEK", "85",
                 "70.5", "121", "GOOD DAY", NoHoles, NoHoles, "XXX"},
        LineCase{"LegacyEndsAfterFifth", "050412~MEADOW CREEK~85~70.5~121~", "20050412", "MEADOW CREEK", "85", "70.5",
                 "121", "", NoHoles, NoHoles, "XXX"},
        LineCase{"CenturyRuleLastOf2000s", "691231~A~~~~", "20691231", "A", "", "", "", "", NoHoles, NoHoles, "XXX"},
        LineCase{"CenturyRuleFirstOf1900s", "700101~A~~~~", "19700101", "A", "", "", "", "", NoHoles, NoHoles, "XXX"},
        LineCase{"UnclosedCommentCut", "960826~M~85~70.5~121~" + std::string(90, 'k'), "19960826", "M", "85", "70.5",
                 "121", std::string(80, 'k'), NoHoles, NoHoles, "XXX"},
        // Before the fifth "~" nothing after it is read, not even as a comment.
        LineCase{"EndsBeforeFifth", "19960826~MEADOW CREEK~85~70.5~121", "19960826", "MEADOW CREEK", "85", "70.5", "XXX",
                 "", NoHoles, NoHoles, "XXX"},
        LineCase{"EmptyLine", "", "99999999", X30, "XXX", "XXXX", "XXX", "", NoHoles, NoHoles, "XXX"},
        // A last field without its "~" keeps its placeholder once the comment is closed.
        LineCase{"UnclosedAdjScore", MeadowLine.substr(0, MeadowLine.size() - 3) + "84", "19960826", "MEADOW CREEK",
                 "85", "70.5", "121", "GOOD DAY", MeadowHoles, MeadowPutts, "XXX"},
        LineCase{"FieldsBeyondTheLastIgnored", MeadowLine + "EXTRA~99~", "19960826", "MEADOW CREEK", "85", "70.5",
                 "121", "GOOD DAY", MeadowHoles, MeadowPutts, "84"},
        // Widths count characters; a line of an older installation is Windows-1252.
        LineCase{"Windows1252Comment", "19960826~CAF\xC9 GREENS~85~70.5~121~" + std::string(79, 'c') + "\xE9\xE9~",
                 "19960826", "CAF\xC3\x89 GREENS", "85", "70.5", "121", std::string(79, 'c') + "\xC3\xA9", NoHoles,
                 NoHoles, "XXX"}),
    [](const auto &info) { return std::string(info.param.what); });

// ---- The file as a whole ---------------------------------------------------

TEST(ScoreFile, ProgramWrittenFileRoundTripsByteForByte)
{
    TempWorkDir dir;
    const std::string bytes = MeadowLine + "\r\n" + FullWidthLine() + "\r\n" +
                              // An entry of placeholders, as an empty line gives.
                              "99999999~" + X30 + "~XXX~XXXX~XXX~~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~"
                              "0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~XXX~\r\n"
                              "19960715~OAK~~~~~" + std::string(36, '~') + "~\r\n";
    const fl::TScoreTable first = LoadFrom(bytes);
    ASSERT_EQ(first.Count(), 4);
    fl::SaveScores(first, "SMITH");
    EXPECT_EQ(ReadFile("SMITH.hkp"), bytes);

    fl::TScoreTable second;
    fl::LoadScores(second, "SMITH");
    EXPECT_EQ(second.Entries(), first.Entries());
}

TEST(ScoreFile, LegacyLinesAreWrittenBackInTheCurrentForm)
{
    TempWorkDir dir;
    const fl::TScoreTable table = LoadFrom("960826~MEADOW CREEK~85~70.5~121~GOOD DAY\r\n");
    fl::SaveScores(table, "SMITH");
    EXPECT_EQ(ReadFile("SMITH.hkp"), "19960826~MEADOW CREEK~85~70.5~121~GOOD DAY~"
                                     "0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~"
                                     "0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~XXX~\r\n");
}

TEST(ScoreFile, WideValuesAreWrittenWholeAndReadBackShort)
{
    TempWorkDir dir;
    fl::TScoreTable table;
    fl::TScoreRec &rec = table[table.Add()];
    rec.Date = "20240615";
    rec.Score = "1000";
    rec.HoleScore[0] = "101";
    rec.Putts[17] = "100";
    rec.AdjScore = "1001";
    fl::SaveScores(table, "SMITH");
    const std::string bytes = ReadFile("SMITH.hkp");
    EXPECT_EQ(bytes, "20240615~" + X30 + "~1000~XXXX~XXX~~101~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~"
                     "0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~100~1001~\r\n");

    fl::TScoreTable back;
    fl::LoadScores(back, "SMITH");
    EXPECT_EQ(back[1].Score, "100");
    EXPECT_EQ(back[1].HoleScore[0], "10");
    EXPECT_EQ(back[1].Putts[17], "10");
    EXPECT_EQ(back[1].AdjScore, "100");
}

TEST(ScoreFile, SavedFieldsAreTrueTextsThatCannotBreakTheLine)
{
    TempWorkDir dir;
    fl::TScoreTable table;
    fl::TScoreRec &rec = table[table.Add()];
    rec.Date = std::string("20240615\0" "77", 11);
    rec.CourseName = std::string("OAK\0HIDDEN", 10);
    // A "~" or a line end in a comment would shift every later field.
    rec.Comment = "WINDY~WET\r\nCOLD";
    rec.HoleScore.fill("4");
    rec.AdjScore = "72";
    fl::SaveScores(table, "SMITH");
    const std::string bytes = ReadFile("SMITH.hkp");
    EXPECT_EQ(bytes.find('\0'), std::string::npos);
    EXPECT_EQ(bytes.rfind("20240615~OAK~XXX~XXXX~XXX~WINDYWETCOLD~4~", 0), 0u) << bytes;

    fl::TScoreTable back;
    fl::LoadScores(back, "SMITH");
    ASSERT_EQ(back.Count(), 1);
    EXPECT_EQ(back[1].Comment, "WINDYWETCOLD");
    EXPECT_EQ(Vec(back[1].HoleScore), Holes(18, "4"));
    EXPECT_EQ(back[1].AdjScore, "72");
}

// Old files end their lines with a lone CR, and files joined from copies
// carry a byte order mark at the start of each copy.
TEST(ScoreFile, LoneCrLineEndsAndMarksOfJoinedCopies)
{
    TempWorkDir dir;
    const std::string mark = "\xEF\xBB\xBF";
    const fl::TScoreTable table = LoadFrom(mark + MeadowLine + "\r" + mark + "960715~OAK~90~71.5~130~\r\r" + mark +
                                           "19960801~PINE~88~70.0~113~~\r\n");
    ASSERT_EQ(Dates(table), (std::vector<std::string>{"19960826", "19960715", "99999999", "19960801"}));
    EXPECT_EQ(table[1].AdjScore, "84");
    EXPECT_EQ(table[2].CourseName, "OAK");
    EXPECT_EQ(table[4].CourseName, "PINE");

    fl::TScoreSummaryTable summaries;
    fl::LoadScoreSummaries(summaries, "SMITH");
    ASSERT_EQ(summaries.Count(), 4);
    EXPECT_EQ(summaries[2].Date, "19960715");
    EXPECT_EQ(summaries[4].Date, "19960801");
}

TEST(ScoreFile, MissingEmptyAndUnusableNames)
{
    TempWorkDir dir;
    fl::TScoreTable table;
    table.Add();
    // A golfer whose file is missing has no scores yet; reading makes no file.
    fl::LoadScores(table, "NOBODY");
    EXPECT_EQ(table.Count(), 0);
    fl::TScoreSummaryTable summaries;
    summaries.Add();
    fl::LoadScoreSummaries(summaries, "NOBODY");
    EXPECT_EQ(summaries.Count(), 0);
    EXPECT_FALSE(Exists("NOBODY.hkp"));

    WriteFile("EMPTY.hkp", "");
    fl::LoadScores(table, "EMPTY");
    EXPECT_EQ(table.Count(), 0);

    // A short name never becomes a path outside the folder.
    EXPECT_THROW(fl::LoadScores(table, "../SMITH"), fl::EFileNameError);
    EXPECT_THROW(fl::SaveScores(table, "../SMITH"), fl::EFileNameError);
    EXPECT_THROW(fl::SaveScores(table, ""), fl::EFileNameError);
    EXPECT_FALSE(Exists("../SMITH.hkp"));
}

TEST(ScoreFile, NamesAreMatchedWithoutRegardToCaseAndSavedInPlace)
{
    TempWorkDir dir;
    WriteFile("smith.HKP", MeadowLine + "\r\n");
    fl::TScoreTable table;
    fl::LoadScores(table, "SMITH");
    ASSERT_EQ(table.Count(), 1);
    table[1].Comment = "CHANGED";
    fl::SaveScores(table, "SMITH");
    EXPECT_FALSE(Exists("SMITH.hkp"));
    EXPECT_NE(ReadFile("smith.HKP").find("~CHANGED~"), std::string::npos);
}

TEST(ScoreFile, AFileBeyondTheCapacityIsReadWhole)
{
    TempWorkDir dir;
    std::string bytes;
    for (int n = 0; n < fl::MaxScores + 5; ++n)
        bytes += "2024" + std::string(n < 100 ? "01" : "02") + "01~C" + std::to_string(n) + "~80~70.0~113~~\n";
    const fl::TScoreTable table = LoadFrom(bytes);
    EXPECT_EQ(table.Count(), fl::MaxScores + 5);
    EXPECT_EQ(table[fl::MaxScores + 5].CourseName, "C204");
    EXPECT_TRUE(table.Full());
}

TEST(ScoreFile, LoadingAgainIntoAUsedTableLeavesNothingOfTheOldScores)
{
    TempWorkDir dir;
    // The handicap list loads golfer after golfer into one table.
    WriteFile("FULL.hkp", MeadowLine + "\r\n" + FullWidthLine() + "\r\n" + MeadowLine + "\r\n");
    WriteFile("SHORT.hkp", "960715~OAK~90~71.5~130~OPEN\r\n\r\n");
    fl::TScoreTable table;
    fl::LoadScores(table, "FULL");
    fl::LoadScores(table, "SHORT");
    fl::TScoreTable fresh;
    fl::LoadScores(fresh, "SHORT");
    EXPECT_EQ(table.Entries(), fresh.Entries());
    EXPECT_EQ(table[2], fl::TScoreRec{});

    fl::TScoreSummaryTable summaries;
    fl::LoadScoreSummaries(summaries, "FULL");
    fl::LoadScoreSummaries(summaries, "SHORT");
    EXPECT_EQ(summaries.Count(), 2);
    EXPECT_EQ(summaries[2], fl::TScoreSummaryRec{});

    fl::LoadScores(table, "GONE");
    EXPECT_EQ(table.Count(), 0);
}

TEST(ScoreFile, ClearScoreRecPutsBackThePlaceholders)
{
    TempWorkDir dir;
    fl::TScoreTable table = LoadFrom(MeadowLine + "\r\n");
    fl::ClearScoreRec(table, 1);
    const fl::TScoreRec &rec = table[1];
    EXPECT_EQ(rec.Date, "99999999");
    EXPECT_EQ(rec.CourseName, X30);
    EXPECT_EQ(rec.Score, "XXX");
    EXPECT_EQ(rec.Rating, "XXXX");
    EXPECT_EQ(rec.Slope, "XXX");
    EXPECT_EQ(rec.Comment, "");
    EXPECT_EQ(Vec(rec.HoleScore), NoHoles);
    EXPECT_EQ(Vec(rec.Putts), NoHoles);
    EXPECT_EQ(rec.AdjScore, "XXX");
}

// The reading scheme character by character, as plainly as it can be put, as
// a reference for the reader, which searches a line many characters at a time
// and builds each record from the line's texts.
fl::TScoreRec ReferenceRead(const std::string &line)
{
    std::vector<std::size_t> widths{8, 30, 3, 4, 3, 80};
    widths.resize(43, 2);
    widths[42] = 3;
    std::vector<std::optional<std::string>> values(43); // none: the placeholder stays
    std::size_t closed = 0;
    std::string collected;
    for (const char c : line) {
        if (closed == 43)
            break;
        if (c != '~') {
            collected += c;
            continue;
        }
        std::string value(fl::CutChars(collected, widths[closed]));
        if (closed == 0 && fl::CharCount(value) == 6)
            value = (static_cast<unsigned char>(value[0]) < '7' ? "20" : "19") + value;
        values[closed++] = value;
        collected.clear();
    }
    if (closed == 5)
        values[5] = std::string(fl::CutChars(collected, 80));

    fl::TScoreRec rec;
    std::size_t k = 0;
    const auto take = [&](auto &field) {
        if (values[k])
            field = *values[k];
        ++k;
    };
    take(rec.Date);
    take(rec.CourseName);
    take(rec.Score);
    take(rec.Rating);
    take(rec.Slope);
    take(rec.Comment);
    for (auto &h : rec.HoleScore)
        take(h);
    for (auto &p : rec.Putts)
        take(p);
    take(rec.AdjScore);
    return rec;
}

TEST(ScoreFile, ReadsRandomLinesAsThePlainReadingSchemeDoes)
{
    TempWorkDir dir;
    std::mt19937 rng(1996);
    // Many "~", digits, placeholders' letters and a two-byte character, so
    // that fields of every length fall on every place of the blocks searched
    // and lines end anywhere in a block, and some lines run out before the
    // comment.
    const std::vector<std::string> pieces{"~", "~", "~", "1", "0", "10", "X", "\xC3\xA9", "960826", "19960826~"};
    for (int round = 0; round < 40; ++round) {
        std::vector<std::string> lines;
        std::string bytes;
        for (int n = 0; n < 30; ++n) {
            std::string line;
            const int length = static_cast<int>(rng() % 120);
            for (int k = 0; k < length; ++k)
                line += pieces[rng() % pieces.size()];
            lines.push_back(line);
            bytes += line + (n % 3 ? "\r\n" : "\n");
        }
        fl::TScoreTable table = LoadFrom(MeadowLine + "\r\n" + FullWidthLine() + "\r\n");
        WriteFile("SMITH.hkp", bytes);
        fl::LoadScores(table, "SMITH");
        ASSERT_EQ(table.Count(), static_cast<int>(lines.size()));
        for (std::size_t n = 0; n < lines.size(); ++n)
            ASSERT_EQ(table[static_cast<int>(n) + 1], ReferenceRead(lines[n])) << "'" << lines[n] << "'";

        fl::TScoreSummaryTable summaries;
        fl::LoadScoreSummaries(summaries, "SMITH");
        for (std::size_t n = 0; n < lines.size(); ++n) {
            const fl::TScoreRec full = ReferenceRead(lines[n]);
            // The summary reader has no comment rule: a sixth field is never read.
            ASSERT_EQ(summaries[static_cast<int>(n) + 1],
                      (fl::TScoreSummaryRec{full.Date, full.CourseName, full.Score, full.Rating, full.Slope}))
                << "'" << lines[n] << "'";
        }
    }
}

TEST(ScoreSummaries, TakeTheFirstFiveFieldsOnly)
{
    TempWorkDir dir;
    WriteFile("SMITH.hkp", MeadowLine + "\r\n960715~OAK~90~71.5~130~OPEN COMMENT\r\n\r\nPINE~\r\n");
    fl::TScoreSummaryTable table;
    fl::LoadScoreSummaries(table, "smith");
    ASSERT_EQ(table.Count(), 4);
    EXPECT_EQ(table[1], (fl::TScoreSummaryRec{"19960826", "MEADOW CREEK", "85", "70.5", "121"}));
    EXPECT_EQ(table[2], (fl::TScoreSummaryRec{"19960715", "OAK", "90", "71.5", "130"}));
    EXPECT_EQ(table[3], (fl::TScoreSummaryRec{"99999999", X30, "XXX", "XXXX", "XXX"}));
    EXPECT_EQ(table[4], (fl::TScoreSummaryRec{"PINE", X30, "XXX", "XXXX", "XXX"}));
}

// ---- Sorting ---------------------------------------------------------------

std::vector<std::string> DateAndCourse(const auto &table)
{
    std::vector<std::string> out;
    for (int n = 1; n <= table.Count(); ++n)
        out.push_back(table[n].Date.str() + "/" + table[n].CourseName.str());
    return out;
}

TEST(ScoreSort, NewestFirstWithThePlaceholderDateFirstOfAll)
{
    TempWorkDir dir;
    fl::TScoreTable table = LoadFrom("19960801~A~~\r\n19960826~B~~\r\n\r\n19960715~C~~\r\n");
    fl::SortScores(table);
    EXPECT_EQ(Dates(table), (std::vector<std::string>{"99999999", "19960826", "19960801", "19960715"}));
}

TEST(ScoreSort, EqualDatesTakeTheExchangeSortsOrder)
{
    TempWorkDir dir;
    // The exchange sort moves the newest score to the top by swapping it with
    // the first, which sends the first of two equal dates behind the second;
    // a stable sort would keep A before C.
    const std::string lines = "19960801~A~~\r\n19960701~B~~\r\n19960801~C~~\r\n19960901~D~~\r\n";
    const std::vector<std::string> expected{"19960901/D", "19960801/C", "19960801/A", "19960701/B"};
    fl::TScoreTable table = LoadFrom(lines);
    fl::SortScores(table);
    EXPECT_EQ(DateAndCourse(table), expected);

    fl::TScoreSummaryTable summaries;
    fl::LoadScoreSummaries(summaries, "SMITH");
    fl::SortScores(summaries);
    EXPECT_EQ(DateAndCourse(summaries), expected);
}

std::string RandomDate(std::mt19937 &rng, int years)
{
    char date[40];
    std::snprintf(date, sizeof date, "%04d%02d%02d", 1995 + static_cast<int>(rng() % static_cast<unsigned>(years)),
                  1 + static_cast<int>(rng() % 12), 1 + static_cast<int>(rng() % 28));
    return date;
}

TEST(ScoreSort, MatchesTheExchangeProcedureOnRandomTables)
{
    std::mt19937 rng(20240615);
    // Few distinct dates, so that ties are common; some texts longer than
    // eight bytes or shorter than eight, which the program never writes but a
    // file may hold.
    const std::vector<std::string> pool{"19960826", "19960801", "19960715", "99999999", "2024",
                                        "20240615", "20240615x", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
                                        "", "19960826"};
    for (int round = 0; round < 400; ++round) {
        const int n = static_cast<int>(rng() % (round % 4 < 2 ? 60 : 260));
        std::vector<std::string> dates;
        std::set<std::string> taken;
        for (int k = 0; k < n; ++k) {
            switch (round % 4) {
            case 0: dates.push_back(pool[rng() % 4]); break;
            case 1: dates.push_back(pool[rng() % pool.size()]); break;
            case 2: // a season or two of one golfer: a date twice now and then
                dates.push_back(RandomDate(rng, 2));
                break;
            default: { // no two scores on one day
                std::string date;
                do
                    date = RandomDate(rng, 30);
                while (!taken.insert(date).second);
                dates.push_back(date);
                break;
            }
            }
        }
        if (round % 5 == 0) // a file as the program writes it
            std::sort(dates.begin(), dates.end(), std::greater<>{});
        // The procedure on the dates, each with the course that tells the
        // entries apart.
        fl::TScoreTable table;
        std::vector<std::pair<std::string, std::string>> expected;
        for (int k = 0; k < n; ++k) {
            fl::TScoreRec &rec = table[table.Add()];
            rec.Date = dates[static_cast<std::size_t>(k)];
            rec.CourseName = std::to_string(k);
            expected.emplace_back(rec.Date, rec.CourseName);
        }
        fltest::GreatestFirstByExchanges(expected, [](const auto &a, const auto &b) { return a.first < b.first; });
        fl::SortScores(table);
        std::vector<std::pair<std::string, std::string>> sorted;
        for (const fl::TScoreRec &rec : table.Entries())
            sorted.emplace_back(rec.Date, rec.CourseName);
        ASSERT_EQ(sorted, expected) << "round " << round;
    }
}

// ---- Posting a score -------------------------------------------------------

fl::TScoreRec Posted(const std::string &date, const std::string &course)
{
    fl::TScoreRec rec;
    rec.Date = date;
    rec.CourseName = course;
    rec.Score = "85";
    rec.Rating = "70.5";
    rec.Slope = "121";
    rec.AdjScore = "84";
    return rec;
}

// The 36 hole fields of a score entered as a total only.
const std::string TotalOnlyHoles = [] { std::string z; for (int k = 0; k < 36; ++k) z += "0~"; return z; }();

std::string PostedLine(const std::string &date, const std::string &course)
{
    return date + "~" + course + "~85~70.5~121~~" + TotalOnlyHoles + "84~\r\n";
}

std::string Scores(int n, const std::string &date)
{
    std::string bytes;
    for (int k = 0; k < n; ++k)
        bytes += PostedLine(date, "C" + std::to_string(k));
    return bytes;
}

struct AppendCase {
    const char *what;
    std::string before;  // the golfer's file
    fl::TScoreRec score; // the score posted
    std::string after;   // the file afterwards
};

void PrintTo(const AppendCase &c, std::ostream *os) { *os << c.what; }

class AppendScoreTest : public ::testing::TestWithParam<AppendCase> {
protected:
    TempWorkDir dir;
};

TEST_P(AppendScoreTest, FilesTheScoreInDateOrderAndKeepsWhatIsOnFile)
{
    const AppendCase &c = GetParam();
    WriteFile("SMITH.hkp", c.before);
    WriteFile("JONES.hkp", MeadowLine + "\r\n");
    // The table last held another golfer's scores: nothing of them is filed.
    fl::TScoreTable table;
    fl::LoadScores(table, "JONES");
    fl::AppendScore(table, "SMITH", c.score);
    EXPECT_EQ(ReadFile("SMITH.hkp"), c.after);
    fl::TScoreTable reread;
    fl::LoadScores(reread, "SMITH");
    EXPECT_EQ(table.Entries(), reread.Entries()) << "the table is the file";
    EXPECT_EQ(ReadFile("JONES.hkp"), MeadowLine + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AppendScoreTest,
    ::testing::Values(
        AppendCase{"FirstScoreOfAnEmptyFile", "", Posted("20240615", "OAK"), PostedLine("20240615", "OAK")},
        AppendCase{"NewestGoesToTheTop", PostedLine("19960826", "A") + PostedLine("19960801", "B"),
                   Posted("20240615", "NEW"),
                   PostedLine("20240615", "NEW") + PostedLine("19960826", "A") + PostedLine("19960801", "B")},
        AppendCase{"AnOlderRoundGoesBetween", PostedLine("19960826", "A") + PostedLine("19960715", "B"),
                   Posted("19960801", "NEW"),
                   PostedLine("19960826", "A") + PostedLine("19960801", "NEW") + PostedLine("19960715", "B")},
        // The exchange sort passes the new score over to the first of the
        // scores of its day, and that one goes behind the others.
        AppendCase{"SameDayTakesTheExchangeSortsPlace",
                   PostedLine("19960826", "A") + PostedLine("19960826", "B") + PostedLine("19960801", "C"),
                   Posted("19960826", "NEW"),
                   PostedLine("19960826", "A") + PostedLine("19960826", "B") + PostedLine("19960826", "NEW") +
                       PostedLine("19960801", "C")},
        // A file out of order (edited by hand) is put in order with it.
        AppendCase{"AFileOutOfOrderIsSorted", PostedLine("19960715", "B") + PostedLine("19960826", "A"),
                   Posted("19960801", "NEW"),
                   PostedLine("19960826", "A") + PostedLine("19960801", "NEW") + PostedLine("19960715", "B")},
        // Older lines come back in the current form; what the file holds is kept.
        AppendCase{"LegacyLinesAreKeptWidened", "960826~MEADOW CREEK~85~70.5~121~GOOD DAY\r\n",
                   Posted("19970101", "NEW"),
                   PostedLine("19970101", "NEW") + "19960826~MEADOW CREEK~85~70.5~121~GOOD DAY~" +
                       TotalOnlyHoles + "XXX~\r\n"},
        // 199 scores of one day: the newest passes every one of them, and the
        // first, held back all the way, ends last.
        AppendCase{"The200thScoreIsTaken", Scores(fl::MaxScores - 1, "19960801"), Posted("20240615", "NEW"),
                   PostedLine("20240615", "NEW") + Scores(fl::MaxScores - 1, "19960801").substr(PostedLine("19960801", "C0").size()) +
                       PostedLine("19960801", "C0")}),
    [](const auto &info) { return std::string(info.param.what); });

TEST(AppendScore, AFullFileIsRefusedAndLeftAsItWas)
{
    TempWorkDir dir;
    for (const int n : {fl::MaxScores, fl::MaxScores + 3}) {
        const std::string bytes = Scores(n, "19960801");
        WriteFile("SMITH.hkp", bytes);
        fl::TScoreTable table;
        try {
            fl::AppendScore(table, "SMITH", Posted("20240615", "NEW"));
            ADD_FAILURE() << n << " scores on file: the score was taken";
        } catch (const fl::ECapacityError &e) {
            EXPECT_STREQ(e.what(), "The score file is full: it holds at most 200 scores.");
        }
        EXPECT_EQ(ReadFile("SMITH.hkp"), bytes) << "nothing is cut from a file";
    }
}

// A rostered golfer whose file was lost (a roster saved by a program killed
// before it made the file) has no scores, and the first one posted makes it.
TEST(AppendScore, AGolferWithoutAFileGetsOneWithTheScore)
{
    TempWorkDir dir;
    fl::TScoreTable table;
    fl::AppendScore(table, "GONE", Posted("20240615", "NEW"));
    ASSERT_EQ(table.Count(), 1);
    fl::TScoreTable back;
    fl::LoadScores(back, "GONE");
    EXPECT_EQ(back.Entries(), table.Entries());
}

} // namespace

namespace {

// A date's true text decides its place: what follows a NUL does not count,
// so that the third date is the first one's equal, not a later one, and the
// last the fourth's.
TEST(ScoreSort, DatesCompareByTheirTrueTexts)
{
    fl::TScoreTable table;
    for (const std::string &date : {std::string("1996"), std::string("19960826"), std::string("1996\0" "999", 8),
                                    std::string(), std::string("\0" "2024061", 8)}) {
        fl::TScoreRec &rec = table[table.Add()];
        rec.Date = date;
        rec.CourseName = std::to_string(table.Count());
    }
    fl::SortScores(table);
    EXPECT_EQ(DateAndCourse(table), (std::vector<std::string>{"19960826/2", "1996/1", std::string("1996\0" "999/3", 10),
                                                              "/4", std::string("\0" "2024061/5", 10)}));
}

// Loading newest first builds each record in its sorted place; the table is
// the one that loading and then sorting gives, whatever the file holds.
TEST(ScoreLoad, NewestFirstIsLoadingThenSorting)
{
    TempWorkDir dir;
    std::mt19937 rng(19960826);
    // Dates as the program writes them, legacy ones that are widened, a
    // placeholder, texts that are no dates (longer, shorter, with a NUL or a
    // character of two bytes, which cannot be sorted as numbers) and lines
    // without a "~".
    const std::vector<std::string> dates{"19960826", "960826", "050412", "99999999", "2024", "20240615x",
                                         std::string("1996\0" "07", 7), "\xC3\xA9\xC3\xA9" "0826",
                                         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", ""};
    for (int round = 0; round < 120; ++round) {
        const int n = static_cast<int>(rng() % 220);
        std::string bytes;
        for (int k = 0; k < n; ++k) {
            std::string date;
            switch (round % 4) {
            case 0: date = RandomDate(rng, 30); break;           // in any order, ties now and then
            case 1: date = RandomDate(rng, 1); break;            // ties everywhere
            case 2: date = dates[rng() % dates.size()]; break;   // odd dates among plain ones
            default: date = rng() % 8 ? RandomDate(rng, 5) : dates[rng() % dates.size()]; break;
            }
            if (k % 37 == 5)
                bytes += "\xEF\xBB\xBF"; // a copy joined on
            const std::string course = k % 29 == 3 ? "M\xFC" "LLER" : "C" + std::to_string(k);
            bytes += rng() % 50 == 0 ? date : date + "~" + course + "~85~70.5~121~~5~4~3~";
            bytes += k % 3 ? "\r\n" : "\n";
        }
        if (round % 6 == 0) { // a file as the program writes it, newest first
            fl::TScoreTable written = LoadFrom(bytes);
            fl::SortScores(written);
            fl::SaveScores(written, "SMITH");
        } else {
            WriteFile("SMITH.hkp", bytes);
        }

        fl::TScoreTable twoSteps, oneStep;
        fl::LoadScores(twoSteps, "SMITH");
        fl::SortScores(twoSteps);
        fl::LoadScoresNewestFirst(oneStep, "SMITH");
        ASSERT_EQ(oneStep.Entries(), twoSteps.Entries()) << "round " << round;

        fl::TScoreSummaryTable summariesTwoSteps, summariesOneStep;
        fl::LoadScoreSummaries(summariesTwoSteps, "SMITH");
        fl::SortScores(summariesTwoSteps);
        fl::LoadScoreSummariesNewestFirst(summariesOneStep, "SMITH");
        ASSERT_EQ(summariesOneStep.Entries(), summariesTwoSteps.Entries()) << "round " << round;
    }
}

TEST(ScoreLoad, NewestFirstWithoutAFileLeavesTheTableEmpty)
{
    TempWorkDir dir;
    fl::TScoreTable table = LoadFrom(MeadowLine + "\r\n");
    ASSERT_EQ(table.Count(), 1);
    fl::LoadScoresNewestFirst(table, "JONES");
    EXPECT_EQ(table.Count(), 0);
}

} // namespace
