/*
 * Checks the handicap index: the newest usable scores, twenty at the most, yield differentials,
 * the lowest of these are averaged, and the mean times 0.96 is shown to the tenth. HandicapIndex
 * expects a table with the newest entry first and returns the value, while its last argument
 * receives the positions of the scores averaged. The IndexOutput passed in decides whether the
 * explanation is dropped, sent line by line to a sink such as a file, or laid out in screen
 * fields. Full and summary tables must lead to the same result when both use the gross score.
 */
#include "engine/index.h"

#include "data/errors.h"
#include "data/files.h"

#include "engine/posted.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using fl::IndexOutput;
using fl::Real48;
using fl::ScoreSource;
using fltest::Posted;
using fltest::TableOf;
using fltest::Unusable;
using fltest::WithDifferential;


std::vector<fl::TScoreRec> Repeat(const fl::TScoreRec &rec, int n) { return std::vector<fl::TScoreRec>(n, rec); }

std::string IndexText(const fl::TScoreTable &table, fl::TUsedScores &used, int places = 1,
                      ScoreSource source = ScoreSource::AdjustedFirst)
{
    return fl::TenthsText(fl::HandicapIndex(table, source, places, IndexOutput::Silent(), "", used));
}

// Builds the expected selection: positions count table entries from 1, newest first, and stand in
// order of rising differential, not of age. The remaining places hold NotUsed. The arrays are
// compared whole, so the order of the arguments matters.
fl::TUsedScores UsedOf(std::initializer_list<int> positions)
{
    fl::TUsedScores used;
    used.fill(fl::NotUsed);
    std::size_t k = 0;
    for (const int p : positions)
        used[k++] = p;
    return used;
}

// ---- The value and the scores used -----------------------------------------

struct IndexCase {
    const char *what;
    std::vector<fl::TScoreRec> scores;
    int places;
    const char *index;
    fl::TUsedScores used;
};

void PrintTo(const IndexCase &c, std::ostream *os) { *os << c.what; }

class Index : public ::testing::TestWithParam<IndexCase> {};

TEST_P(Index, AveragesTheLowestDifferentialsOfTheRecentScores)
{
    const IndexCase &c = GetParam();
    fl::TUsedScores used;
    // Starts from -1 so that the comparison below sees what HandicapIndex wrote into each place,
    // not what an unset array happened to hold.
    used.fill(-1);
    EXPECT_EQ(IndexText(TableOf(c.scores), used, c.places), c.index);
    EXPECT_EQ(used, c.used);
}

std::vector<fl::TScoreRec> Concat(std::vector<std::vector<fl::TScoreRec>> parts)
{
    std::vector<fl::TScoreRec> all;
    for (auto &p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The places argument rounds each differential before the average: 9.1 * 0.96 = 8.736 shows 8.7,
// while 9.143 * 0.96 = 8.777 shows 8.8. Among equal differentials the newest wins, so five equal
// scores mark position 1. In UnusablePassedOver the 5.0 is the first usable score but is marked 2,
// as positions count unusable entries too; 5.0 * 0.96 = 4.8.
INSTANTIATE_TEST_SUITE_P(
    Cases, Index,
    ::testing::Values(
        IndexCase{"EmptyTable", {}, 1, " 0.0", UsedOf({})},
        IndexCase{"FourUsableScores", Repeat(WithDifferential(100), 4), 1, " 0.0", UsedOf({})},
        // Five usable scores use one: 10.0 * 0.96.
        IndexCase{"FiveScoresOneUsed",
                  Concat({Repeat(WithDifferential(150), 2), {WithDifferential(100)}, Repeat(WithDifferential(120), 2)}), 1,
                  " 9.6", UsedOf({3})},
        // 11.0 * 0.96 = 10.56 is rounded, not cut.
        IndexCase{"ThreeOfNineRounded",
                  Concat({{WithDifferential(200), WithDifferential(120), WithDifferential(110)},
                          Repeat(WithDifferential(180), 5), {WithDifferential(100)}}),
                  1, "10.6", UsedOf({9, 3, 2})},
        // 80 at 71.1 / 110: 9.1 to the tenth gives 8.7, 9.143 to the thousandth 8.8.
        IndexCase{"TenthsPlaces", Repeat(Posted("80", "71.1", "110"), 5), 1, " 8.7", UsedOf({1})},
        IndexCase{"ThousandthsPlaces", Repeat(Posted("80", "71.1", "110"), 5), 3, " 8.8", UsedOf({1})},
        // 12.0 at positions 2 and 5 compete for the third place: the more recent is used.
        IndexCase{"EqualDifferentialsRecentFirst",
                  Concat({{WithDifferential(150), WithDifferential(120), WithDifferential(100), WithDifferential(110),
                           WithDifferential(120)},
                          Repeat(WithDifferential(200), 4)}),
                  1, "10.6", UsedOf({3, 4, 2})},
        // Unusable scores are passed over and not counted.
        IndexCase{"UnusablePassedOver",
                  Concat({{Unusable(), WithDifferential(50), Unusable()}, Repeat(WithDifferential(100), 4)}), 1, " 4.8",
                  UsedOf({2})},
        // Negative differentials average like any other: -2.0 * 0.96 = -1.92.
        IndexCase{"BelowScratch", Repeat(Posted("68", "70.0", "113"), 6), 1, "-1.9", UsedOf({1})}),
    [](const auto &info) { return std::string(info.param.what); });

TEST(Index, TwentyOfTheMostRecentTwentyThreeWhenThreeAreUnusable)
{
    // 25 scores newest first; positions 4, 9 and 17 have no rating, slope or
    // score. The 20 usable among the 23 most recent are counted; the two
    // oldest, the lowest of all, are never reached.
    std::vector<fl::TScoreRec> scores;
    // WithDifferential takes tenths, so the differential rises with age, from 11.0 at position 1
    // to 33.0 at position 23. The last two, at -5.0, would head the selection and pull the index
    // down if the scan went past the twentieth usable score, which stands at position 23.
    for (int position = 1; position <= 25; ++position) {
        if (position == 4)
            scores.push_back(Posted("88", "0", "113"));
        else if (position == 9)
            scores.push_back(Posted("88", "70.0", ""));
        else if (position == 17)
            scores.push_back(Posted("XXX", "70.0", "113", "XXX"));
        else if (position > 23)
            scores.push_back(WithDifferential(-50));
        else
            scores.push_back(WithDifferential(100 + 10 * position)); // 11.0, 12.0, ... by position
    }
    fl::TScoreTable table = TableOf(scores);
    fl::TUsedScores used;
    fl::TScreenLines lines;
    const Real48 index = fl::HandicapIndex(table, ScoreSource::AdjustedFirst, 1, IndexOutput::Screen(lines), "Pat", used);
    EXPECT_EQ(lines[1], "Calculated index using best 10 out of 20 differentials.");
    // The ten lowest are the ten most recent usable ones: 11.0 to 22.0 without 14.0 and 19.0.
    EXPECT_EQ(used, (fl::TUsedScores{1, 2, 3, 5, 6, 7, 8, 10, 11, 12}));
    // (11 + 12 + 13 + 15 + 16 + 17 + 18 + 20 + 21 + 22) / 10 * 0.96 = 16.5 * 0.96 = 15.84.
    EXPECT_EQ(fl::TenthsText(index), "15.8");
}

// A rating or slope that converts to zero is as missing as the text "0": the
// score has no differential and does not count.
TEST(Index, ARatingOrSlopeThatConvertsToZeroMakesTheScoreUnusable)
{
    // 91 to 95 at 70.2 and 113: 20.8 to 24.8, the lowest one, for 20.0.
    std::vector<fl::TScoreRec> five;
    for (const char *score : {"91", "92", "93", "94", "95"})
        five.push_back(Posted(score, "70.2", "113"));
    fl::TUsedScores used;
    ASSERT_EQ(IndexText(TableOf(five), used), "20.0");
    for (const auto &[rating, slope] : {std::pair{"70.2", "00"}, std::pair{"70.2", "0.0"}, std::pair{"00", "113"},
                                        std::pair{"0.0", "113"}, std::pair{"70.2", " 0"}}) {
        SCOPED_TRACE(std::string(rating) + " " + slope);
        const fl::TScoreRec zero = Posted("90", rating, slope);
        EXPECT_FALSE(fl::PostedDifferential(zero, ScoreSource::AdjustedFirst).has_value());
        EXPECT_FALSE(fl::PostedDifferential(zero, ScoreSource::GrossOnly).has_value());
        std::vector<fl::TScoreRec> six = five;
        // The added entry stands first, so the score used moves from position 1 to 2 while the
        // index stays. With a valid rating and slope it would win instead: 90 at 70.2 and 113
        // gives 19.8, and 19.8 * 0.96 = 19.0.
        six.insert(six.begin(), zero);
        EXPECT_EQ(IndexText(TableOf(six), used), "20.0");
        EXPECT_EQ(used, UsedOf({2}));
    }
}

TEST(Index, OnlyTheTwentyMostRecentUsableScoresCount)
{
    // 30 usable scores: the ten oldest are the lowest and are not counted.
    std::vector<fl::TScoreRec> scores = Concat({Repeat(WithDifferential(200), 20), Repeat(WithDifferential(50), 10)});
    fl::TUsedScores used;
    // Counting all thirty would select the 5.0 scores and give 4.8 instead of 20.0 * 0.96 = 19.2.
    EXPECT_EQ(IndexText(TableOf(scores), used), "19.2");
    EXPECT_EQ(used, (fl::TUsedScores{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST(Index, ScoresUsedByCountedFollowTheTable)
{
    // Indexed by the number of usable scores: none are used below 5, one more for every second
    // score from 5 to 16, then one more for each score from 17 to 20, and 10 from there on. So 8
    // scores use 2, 17 use 7 and 19 use 9.
    const int expected[] = {0, 0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 8, 9, 10, 10, 10};
    for (int counted = 0; counted <= 22; ++counted) {
        fl::TScreenLines lines;
        fl::TUsedScores used;
        // Ascending differentials, so the scores used are the first ones.
        std::vector<fl::TScoreRec> scores;
        for (int k = 0; k < counted; ++k)
            scores.push_back(WithDifferential(100 + k));
        fl::HandicapIndex(TableOf(scores), ScoreSource::GrossOnly, 1, IndexOutput::Screen(lines), "Pat", used);
        const int n = expected[counted];
        EXPECT_EQ(std::count_if(used.begin(), used.end(), [](int p) { return p != fl::NotUsed; }), n) << counted;
        // Below five scores the second line carries another message, so only the number used is
        // compared. From 21 on the text must still say 20, as older scores are not counted.
        if (counted >= 5) {
            EXPECT_EQ(lines[1], "Calculated index using best " + std::to_string(n) + " out of " +
                                    std::to_string(std::min(counted, 20)) + " differentials.");
        }
    }
}

TEST(Index, DifferentialsBeyondTheOldStartValueStillCount)
{
    // 999 at a rating of 1.0 and a slope of 1 is 112774.0, above the 9999.0
    // the table of lowest differentials once started with. Such a score still
    // takes its place: no start value is averaged in, and every position
    // marked belongs to a score.
    std::vector<fl::TScoreRec> scores = Repeat(Posted("999", "1.0", "1"), 5);
    fl::TUsedScores used;
    used.fill(-1);
    EXPECT_EQ(IndexText(TableOf(scores), used), "108263.0"); // 112774 * 0.96 = 108263.04
    EXPECT_EQ(used, UsedOf({1}));
}

TEST(Index, APresentValueThatIsNoNumberStopsTheComputation)
{
    // Four entries are too few for an index, yet the computation throws instead of returning 0.0:
    // texts are converted while the usable scores are gathered, before their number is known.
    fl::TScoreTable table = TableOf(Concat({Repeat(WithDifferential(100), 3), {Posted("88", "XXXX", "113")}}));
    fl::TUsedScores used;
    try {
        IndexText(table, used);
        FAIL() << "computed an index";
    } catch (const fl::EConvertError &e) {
        EXPECT_STREQ(e.what(), "'XXXX' is not a valid floating point value");
    }
}

TEST(Index, SummaryTablesGiveTheSameIndexFromTheGrossScore)
{
    fltest::TempWorkDir dir;
    std::vector<fl::TScoreRec> scores;
    // The months run from 01 to 12, so the entries come oldest first and the table needs
    // SortScores before it is saved. Unless the full table and the summaries stand in the same
    // order, the positions compared below would not name the same rounds.
    for (int k = 0; k < 12; ++k)
        scores.push_back(Posted(std::to_string(80 + k % 5), "70." + std::to_string(k % 10), std::to_string(110 + k),
                                std::to_string(78 + k % 3), "2024" + std::string(k < 9 ? "0" : "") + std::to_string(k + 1) + "01"));
    fl::TScoreTable table = TableOf(scores);
    fl::SortScores(table);
    fl::SaveScores(table, "PAT");
    fl::TScoreSummaryTable summaries;
    fl::LoadScoreSummaries(summaries, "PAT");

    fl::TUsedScores fromFull, fromSummary;
    // GrossOnly puts both tables on the same footing, as a summary record offers the gross score
    // only.
    const Real48 a = fl::HandicapIndex(table, ScoreSource::GrossOnly, 1, IndexOutput::Silent(), "", fromFull);
    const Real48 b = fl::HandicapIndex(summaries, ScoreSource::GrossOnly, 1, IndexOutput::Silent(), "", fromSummary);
    EXPECT_EQ(a, b);
    EXPECT_EQ(fromFull, fromSummary);
    // The adjusted scores are lower, so the adjusted-first index differs.
    fl::TUsedScores adjusted;
    EXPECT_NE(fl::HandicapIndex(table, ScoreSource::AdjustedFirst, 1, IndexOutput::Silent(), "", adjusted), a);
}

// ---- The explanation lines -------------------------------------------------

// Stands in for the printed page: keeps the lines in the order they come.
class RecordingSink : public fl::TLineSink {
public:
    // Copies the text into a string of its own, since a string_view need not stay valid after the
    // call returns.
    void WriteLine(std::string_view line) override { lines.emplace_back(line); }
    std::vector<std::string> lines;
};

// Five scores: 5.4 on 08/26/1996 is the lowest.
fl::TScoreTable FiveScores()
{
    return TableOf({WithDifferential(120, "19960901", "OAK"), WithDifferential(54, "19960826", "MEADOW CREEK"),
                    WithDifferential(130, "19960801", "OAK"), Unusable(), WithDifferential(140, "19960715", "PINE"),
                    WithDifferential(150, "960701", "PINE")});
}

TEST(Explanation, ReportLinesGoToFileAndPrinterInOrder)
{
    fltest::TempWorkDir dir;
    const std::vector<std::string> expected{
        "6 scores on file for Pat Smith.",
        "Calculated index using best 1 out of 5 differentials.",
        "Differential 1   =  5.4  08/26/1996  MEADOW CREEK",
        "",
        "The current index for Pat Smith is  5.2",
    };
    fl::TUsedScores used;
    RecordingSink printer;
    fl::HandicapIndex(FiveScores(), ScoreSource::AdjustedFirst, 1, IndexOutput::Lines(printer), "Pat Smith", used);
    EXPECT_EQ(printer.lines, expected);
    EXPECT_EQ(used, UsedOf({2}));

    // The same computation runs again into a file: Lines takes either target, and both must
    // receive identical text. Commit comes before the file is read back, and a CR LF ends each
    // line, the blank and the last included.
    fl::TextFileWriter file("PAT.hko");
    fl::HandicapIndex(FiveScores(), ScoreSource::AdjustedFirst, 1, IndexOutput::Lines(file), "Pat Smith", used);
    file.Commit();
    std::string bytes;
    for (const std::string &line : expected)
        bytes += line + "\r\n";
    EXPECT_EQ(fltest::ReadFile("PAT.hko"), bytes);
}

TEST(Explanation, TheScreenPutsOneMoreBlankBeforeASmallDifferential)
{
    fl::TUsedScores used;
    fl::TScreenLines lines;
    // Old text in each field shows that fields not written are cleared: the expected array leaves
    // them empty, so a leftover would fail the comparison.
    lines.fill("old");
    fl::HandicapIndex(FiveScores(), ScoreSource::AdjustedFirst, 1, IndexOutput::Screen(lines), "Pat Smith", used);
    fl::TScreenLines expected;
    expected[0] = "6 scores on file for Pat Smith.";
    expected[1] = "Calculated index using best 1 out of 5 differentials.";
    expected[2] = "Differential 1   =   5.4  08/26/1996  MEADOW CREEK";
    expected[4] = "The current index for Pat Smith is  5.2";
    EXPECT_EQ(lines, expected);
}

TEST(Explanation, ScreenFieldsByTheNumberUsed)
{
    // Twenty scores 10.0 to 11.9 on a long course name: ten used, with line 10's
    // shorter "  = ", no extra blank at 10.0 and above; the result in Field14.
    std::vector<fl::TScoreRec> scores;
    // The length 37 is 30 visible characters, the NUL and the 6 of HIDDEN, so the course name
    // passed on really carries text behind the NUL, which the lines must leave out.
    for (int k = 0; k < 20; ++k)
        scores.push_back(WithDifferential(100 + k, "20240" + std::to_string(k < 10 ? 9 : 8) + "01",
                                          std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234\0HIDDEN", 37)));
    fl::TUsedScores used;
    fl::TScreenLines lines;
    fl::HandicapIndex(TableOf(scores), ScoreSource::AdjustedFirst, 1, IndexOutput::Screen(lines), "Pat", used);
    // With n scores used the differentials fill lines[2] to lines[n + 1], one field stays empty
    // and the result stands in lines[n + 3]. Ten scores thus put it in lines[13], three in
    // lines[6].
    EXPECT_EQ(lines[2], "Differential 1   = 10.0  09/01/2024  ABCDEFGHIJKLMNOPQRSTUVWXYZ1234");
    EXPECT_EQ(lines[11], "Differential 10  = 10.9  09/01/2024  ABCDEFGHIJKLMNOPQRSTUVWXYZ1234");
    EXPECT_EQ(lines[12], "");
    EXPECT_EQ(lines[13], "The current index for Pat is 10.0"); // 10.45 * 0.96 = 10.032

    // Three used: Field3 to Field5, Field6 empty, the result in Field7, the rest empty.
    fl::HandicapIndex(TableOf({scores.begin(), scores.begin() + 9}), ScoreSource::AdjustedFirst, 1,
                      IndexOutput::Screen(lines), "Pat", used);
    // The array still holds the ten-score explanation when the second call starts, so the empty
    // fields also show that old lines are cleared. Field numbers count from 1, hence the - 1, and
    // rfind with position 0 tests how the line begins.
    for (int field = 3; field <= 5; ++field)
        EXPECT_EQ(lines[field - 1].rfind("Differential " + std::to_string(field - 2) + "   = 10.", 0), 0u) << field;
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(lines[6], "The current index for Pat is  9.7"); // 10.1 * 0.96 = 9.696
    for (int field = 8; field <= 14; ++field)
        EXPECT_EQ(lines[field - 1], "") << field;
}

TEST(Explanation, WithoutAnIndexTheFiveScoresMessage)
{
    fl::TUsedScores used;
    fl::TScreenLines lines;
    // The count on file includes the two unusable entries, so three are reported although one
    // score is valid. With no differentials to list, the result moves up to lines[3], below one
    // empty field.
    fl::HandicapIndex(TableOf({WithDifferential(100), Unusable(), Unusable()}), ScoreSource::AdjustedFirst, 1,
                      IndexOutput::Screen(lines), "Pat", used);
    fl::TScreenLines expected;
    expected[0] = "3 scores on file for Pat.";
    expected[1] = "A golfer needs 5 valid scores to receive an index.";
    expected[3] = "The current index for Pat is  0.0";
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(used, UsedOf({}));

    fl::HandicapIndex(fl::TScoreTable(), ScoreSource::AdjustedFirst, 1, IndexOutput::Screen(lines), "Pat", used);
    EXPECT_EQ(lines[0], "0 scores on file for Pat.");
}

TEST(Explanation, LinesAreCutAtEightyCharactersAndNamesAtTheirNul)
{
    // The fixed text takes 21 characters in the first line and 22 in the last, leaving room for 59
    // and 58 of the 70 N. The end of the last line, with the index itself, falls away at the cut.
    const std::string name = std::string(70, 'N') + std::string("\0" "HIDDEN", 7);
    fl::TUsedScores used;
    RecordingSink printer;
    fl::HandicapIndex(FiveScores(), ScoreSource::AdjustedFirst, 1, IndexOutput::Lines(printer), name, used);
    ASSERT_EQ(printer.lines.size(), 5u);
    EXPECT_EQ(printer.lines[0], "6 scores on file for " + std::string(59, 'N'));
    EXPECT_EQ(printer.lines[4], "The current index for " + std::string(58, 'N'));
    for (const std::string &line : printer.lines)
        EXPECT_EQ(line.find("HIDDEN"), std::string::npos);
}

} // namespace
