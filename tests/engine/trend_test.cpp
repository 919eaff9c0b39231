#include "engine/trend.h"

#include "engine/differential.h"
#include "engine/index.h"

#include "data/errors.h"

#include "engine/posted.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using fl::Real48;
using fl::ScoreSource;
using fltest::Posted;
using fltest::TableOf;
using fltest::Unusable;
using fltest::WithDifferential;

// The index text of a point, "-" while there is none.
std::string IndexOf(const fl::TTrendPoint &point) { return point.Index ? fl::TenthsText(*point.Index, 0) : "-"; }

// ---- The index after each score, worked out by hand --------------------------

struct TrendCase {
    const char *what;
    std::vector<fl::TScoreRec> scores; // newest first
    std::vector<std::string> indexes;  // after each score, in table order
    std::vector<int> used;             // positions marked today
};

void PrintTo(const TrendCase &c, std::ostream *os) { *os << c.what; }

class Trend : public ::testing::TestWithParam<TrendCase> {};

TEST_P(Trend, TheIndexAsItStoodAfterEachScore)
{
    const TrendCase &c = GetParam();
    const std::vector<fl::TTrendPoint> points = fl::IndexTrend(TableOf(c.scores));
    ASSERT_EQ(points.size(), c.scores.size());
    std::vector<std::string> indexes;
    std::vector<int> used;
    for (const fl::TTrendPoint &point : points) {
        indexes.push_back(IndexOf(point));
        if (point.Used)
            used.push_back(point.Position);
    }
    EXPECT_EQ(indexes, c.indexes);
    EXPECT_EQ(used, c.used);
}

std::vector<fl::TScoreRec> Differentials(std::initializer_list<int> tenths)
{
    std::vector<fl::TScoreRec> scores;
    for (const int t : tenths)
        scores.push_back(WithDifferential(t));
    return scores;
}

std::vector<fl::TScoreRec> TwentyOneScores()
{
    // Twenty of 20.0 and, oldest of all, a 0.0 that leaves with the newest.
    std::vector<fl::TScoreRec> scores(20, WithDifferential(200));
    scores.push_back(WithDifferential(0));
    return scores;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Trend,
    ::testing::Values(
        TrendCase{"Empty", {}, {}, {}},
        // The fifth oldest brings the first index: the lowest, 10.0 * 0.96.
        TrendCase{"FromTheFifthScore", Differentials({120, 150, 100, 110, 130, 140}),
                  {"9.6", "9.6", "-", "-", "-", "-"}, {3}},
        // An unusable score leaves the index as it was; 8.0 * 0.96 = 7.68.
        TrendCase{"UnusableScoresChangeNothing",
                  {Unusable(), WithDifferential(80), WithDifferential(120), WithDifferential(150), WithDifferential(100),
                   WithDifferential(110), WithDifferential(130)},
                  {"7.7", "7.7", "9.6", "-", "-", "-", "-"}, {2}},
        // The 0.0 and ever more of the 20.0 as more are counted: (N - 1) *
        // 20.0 / N * 0.96 for N used, 1 to 10; then the 0.0 leaves the 20 and
        // all are 20.0, 19.2, the more recent ten marked.
        TrendCase{"TheOldestLeavesTheTwenty", TwentyOneScores(),
                  {"19.2", "17.3", "17.1", "16.8", "16.5", "16.0", "16.0", "15.4", "15.4", "14.4", "14.4", "12.8",
                   "12.8", "9.6", "9.6", "0.0", "0.0", "-", "-", "-", "-"},
                  {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        // Two used of seven: 10.0 and the more recent of the two 11.0.
        TrendCase{"EqualDifferentialsTheMoreRecentUsed", Differentials({200, 110, 190, 110, 100, 180, 170}),
                  {"10.1", "9.6", "9.6", "-", "-", "-", "-"}, {2, 5}}),
    [](const auto &info) { return std::string(info.param.what); });

// ---- Against the real thing ------------------------------------------------

// The scores of positions from to the end: those on file once the score at
// from was posted.
fl::TScoreTable From(const fl::TScoreTable &table, int from)
{
    fl::TScoreTable older;
    for (int position = from; position <= table.Count(); ++position)
        older[older.Add()] = table[position];
    return older;
}

TEST(Trend, AgreesWithTheIndexOfEachTableOfOlderScores)
{
    for (unsigned seed = 1; seed <= 30; ++seed) {
        std::mt19937 rng(seed);
        const int count = seed == 1 ? fl::MaxScores : static_cast<int>(rng() % (fl::MaxScores + 1));
        const fl::TScoreTable table = fltest::RandomScores(rng, count);
        const std::vector<fl::TTrendPoint> points = fl::IndexTrend(table);
        ASSERT_EQ(static_cast<int>(points.size()), count);

        fl::TUsedScores today;
        fl::HandicapIndex(table, ScoreSource::AdjustedFirst, 1, fl::IndexOutput::Silent(), {}, today);
        for (int position = 1; position <= count; ++position) {
            const fl::TTrendPoint &point = points[static_cast<std::size_t>(position - 1)];
            fl::TUsedScores used;
            const Real48 index =
                fl::HandicapIndex(From(table, position), ScoreSource::AdjustedFirst, 1, fl::IndexOutput::Silent(), {}, used);
            const bool hasIndex = used[0] != fl::NotUsed;
            ASSERT_EQ(point.Position, position);
            ASSERT_EQ(point.Index.has_value(), hasIndex) << "seed " << seed << " position " << position;
            if (hasIndex) {
                ASSERT_EQ(*point.Index, index) << "seed " << seed << " position " << position;
            }
            EXPECT_EQ(point.Differential, fl::PostedDifferential(table[position], ScoreSource::AdjustedFirst, 1));
            EXPECT_EQ(point.Used, std::find(today.begin(), today.end(), position) != today.end())
                << "seed " << seed << " position " << position;
        }
    }
}

TEST(Trend, AScoreThatIsNoNumberAnywhereStopsIt)
{
    // HandicapIndex never reaches the 25th score; the trend needs every one.
    std::vector<fl::TScoreRec> scores(24, WithDifferential(100));
    scores.push_back(Posted("88", "7O.1", "113"));
    EXPECT_THROW(fl::IndexTrend(TableOf(scores)), fl::EConvertError);
}

// ---- The chart ---------------------------------------------------------------

fl::TScoreRec Dated(int tenths, const char *date) { return WithDifferential(tenths, date, "ALDER BROOK"); }

TEST(TrendChart, SaysWhyThereIsNothingToDraw)
{
    struct {
        const char *what;
        std::vector<fl::TScoreRec> scores;
        const char *shortfall;
    } const cases[] = {
        {"no scores", {}, "No scores on file."},
        {"one usable", {Unusable(), Dated(100, "20240301"), Unusable()},
         "1 usable score on file: the chart starts with 5, the fewest that give an index."},
        {"four usable among six",
         {Dated(100, "20240305"), Unusable(), Dated(110, "20240303"), Dated(120, "20240302"), Unusable(),
          Dated(130, "20240301")},
         "4 usable scores on file: the chart starts with 5, the fewest that give an index."},
        {"five usable, none dated", std::vector<fl::TScoreRec>(5, Dated(100, "99999999")),
         "No usable score on file has a date of the calendar."},
        {"five usable", std::vector<fl::TScoreRec>(5, Dated(100, "20240301")), ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fl::TrendChart(TableOf(c.scores)).Shortfall, c.shortfall) << c.what;
}

TEST(TrendChart, DotsOldestFirstAndTheIndexAsSteps)
{
    // Newest first: an unusable score, 8.0 (used), then five from 12.0 to
    // 13.0 that gave 9.6, and one dated 02/30, which no calendar has.
    const fl::TScoreTable table = TableOf({Posted("88", "0", "113", "XXX", "20240310"), Dated(80, "20240309"),
                                           Dated(120, "20240308"), Dated(150, "20240307"), Dated(100, "20240306"),
                                           Dated(110, "20240305"), Dated(130, "20240230")});
    const fl::TTrendChart chart = fl::TrendChart(table);
    EXPECT_EQ(chart.Shortfall, "");
    EXPECT_EQ(chart.Undated, 1);

    std::vector<std::string> dots;
    for (const auto &dot : chart.Dots)
        dots.push_back(std::to_string(dot.Date.Month) + "/" + std::to_string(dot.Date.Day) + " "
                       + fl::TenthsText(dot.Differential, 0) + (dot.Used ? " used" : ""));
    EXPECT_EQ(dots, (std::vector<std::string>{"3/5 11.0", "3/6 10.0", "3/7 15.0", "3/8 12.0", "3/9 8.0 used"}));

    // The index starts with the fifth usable score on 03/08 and falls to 7.7
    // on 03/09: flat to that date, then down.
    std::vector<std::string> steps;
    for (const auto &corner : chart.Steps)
        steps.push_back(std::to_string(corner.Date.Day) + " " + fl::TenthsText(corner.Index, 0));
    EXPECT_EQ(steps, (std::vector<std::string>{"8 9.6", "9 9.6", "9 7.7"}));
}

TEST(TrendChart, ATooltipNamesDateCourseScoreAndDifferential)
{
    fl::TScoreRec rec = Posted("88", "70.1", "125", "XXX", "20240302", "ALDER BROOK");
    fl::TTrendPoint point;
    point.Differential = fl::PostedDifferential(rec, ScoreSource::AdjustedFirst, 1);
    EXPECT_EQ(fl::TrendPointText(rec, point), "03/02/2024  ALDER BROOK\nScore 88, differential 16.2");

    rec.AdjScore = "86";
    point.Differential = fl::PostedDifferential(rec, ScoreSource::AdjustedFirst, 1);
    point.Used = true;
    EXPECT_EQ(fl::TrendPointText(rec, point), "03/02/2024  ALDER BROOK\nScore 88 (adjusted 86), differential 14.4, used");
}

} // namespace
