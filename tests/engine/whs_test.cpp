#include "engine/whs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using fl::TWhsScore;
using fl::WhsCap;
using fl::WhsKind;
using fl::WhsStatus;

fl::CalendarDate Day(int y, int m, int d) { return {y, m, d}; }

// The date n days after 2024-01-01.
fl::CalendarDate DaysOn(int n)
{
    fl::CalendarDate date{2024, 1, 1};
    constexpr int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    while (n-- > 0) {
        const bool leap = date.Year % 4 == 0 && (date.Year % 100 != 0 || date.Year % 400 == 0);
        const int last = monthDays[date.Month - 1] + (date.Month == 2 && leap ? 1 : 0);
        if (++date.Day > last) {
            date.Day = 1;
            if (++date.Month > 12) {
                date.Month = 1;
                ++date.Year;
            }
        }
    }
    return date;
}

// A card of totals only: gross as typed, rating in hundredths.
TWhsScore Card(fl::CalendarDate date, int gross, int rating, int slope, int pcc = 0)
{
    TWhsScore s;
    s.Date = date;
    s.Total = gross;
    s.Rating = rating;
    s.Slope = slope;
    s.Pcc = pcc;
    return s;
}

// A card whose differential is the given tenths: 100 at slope 113 on a
// rating that leaves it.
TWhsScore Differential(fl::CalendarDate date, int tenths) { return Card(date, 100, 10000 - 10 * tenths, 113); }

TWhsScore Nine(fl::CalendarDate date, WhsKind kind, int gross, int rating, int slope, int pcc = 0)
{
    TWhsScore s = Card(date, gross, rating, slope, pcc);
    s.Kind = kind;
    return s;
}

// One score a day from 2024-01-01 with these differentials.
std::vector<TWhsScore> Daily(const std::vector<int> &tenths, int firstDay = 0)
{
    std::vector<TWhsScore> scores;
    for (std::size_t j = 0; j < tenths.size(); ++j)
        scores.push_back(Differential(DaysOn(firstDay + static_cast<int>(j)), tenths[j]));
    return scores;
}

std::string Tenths(const std::optional<int> &tenths) { return tenths ? fl::WhsTenthsText(*tenths) : "none"; }

std::string IndexAfter(const fl::TWhsRecord &record, std::size_t line)
{
    const auto &after = record.Lines.at(line).After;
    return after ? fl::WhsTenthsText(after->Index) : "none";
}

std::string LastIndex(const std::vector<TWhsScore> &scores) { return IndexAfter(fl::WhsRecord(scores), scores.size() - 1); }

std::string CapText(WhsCap cap)
{
    switch (cap) {
    case WhsCap::Soft:
        return "soft";
    case WhsCap::Hard:
        return "hard";
    case WhsCap::None:
        break;
    }
    return "none";
}

std::string Capped(int a, int low)
{
    const fl::TWhsCapped c = fl::WhsCapped(a, low);
    return fl::WhsTenthsText(c.Index) + " " + CapText(c.Cap);
}

std::optional<int> SingleDifferential(const TWhsScore &s)
{
    const TWhsScore one[] = {s};
    return fl::WhsRecord(one).Lines[0].Differential;
}

// Three scores of a differential that leaves index (tenths) in effect from
// the day after, then score on 2024-02-01.
fl::TWhsRecord WithIndex(int index, TWhsScore score)
{
    std::vector<TWhsScore> scores = Daily({index + 20, index + 20, index + 20});
    score.Date = Day(2024, 2, 1);
    scores.push_back(score);
    return fl::WhsRecord(scores);
}

// 19 scores: the first -1.3, then 18 of 12.3, the first eight in 2017, the
// rest on the last days of February 2019. The 20th of 12.3 on first, the
// 21st on second: indexes 10.6 and then 12.3 (the -1.3 leaves the 20).
std::vector<TWhsScore> LowThenHigher(fl::CalendarDate first, fl::CalendarDate second)
{
    std::vector<TWhsScore> scores;
    scores.push_back(Differential(Day(2017, 1, 1), -13));
    for (int j = 2; j <= 8; ++j)
        scores.push_back(Differential(Day(2017, 1, j), 123));
    for (int j = 9; j <= 19; ++j)
        scores.push_back(Differential(Day(2019, 2, j), 123));
    scores.push_back(Differential(first, 123));
    scores.push_back(Differential(second, 123));
    return scores;
}

// The exceptional score of row 12: 20 scores ending with index 14.8, then a
// differential of 6.8, then (row X8) one of 20.0.
std::vector<TWhsScore> ExceptionalRecord(bool withLaterScore)
{
    // Score 1 and 2 high; seven of 14.4 and 14.8 summing 101.2, one 17.2, the rest 18.0.
    std::vector<int> tenths{300, 300, 144, 144, 144, 144, 144, 144, 148, 172};
    while (tenths.size() < 20)
        tenths.push_back(180);
    tenths.push_back(68);
    if (withLaterScore)
        tenths.push_back(200);
    return Daily(tenths);
}

struct WorkedExample {
    const char *id;
    const char *rule;
    std::function<std::string()> result;
    const char *expected;
};

void PrintTo(const WorkedExample &e, std::ostream *os) { *os << e.id << " (" << e.rule << ")"; }

class WhsWorkedExamples : public ::testing::TestWithParam<WorkedExample> {};

TEST_P(WhsWorkedExamples, GiveTheSheetsResult) { EXPECT_EQ(GetParam().result(), GetParam().expected); }

// The rule sheet's worked examples, one row each.
INSTANTIATE_TEST_SUITE_P(
    Sheet, WhsWorkedExamples,
    ::testing::Values(
        WorkedExample{"1", "5.1a", [] { return Tenths(SingleDifferential(Card(Day(2024, 5, 1), 94, 7300, 125))); },
                      "19.0"},
        WorkedExample{"2", "5.1c",
                      [] { return fl::WhsTenthsText(int(fl::WhsRound(-154, 10))) + " / " + fl::WhsTenthsText(int(fl::WhsRound(-155, 10))); },
                      "-1.5 / -1.5"},
        WorkedExample{"3", "5.2a", [] { return LastIndex(Daily({153, 152, 166})); }, "13.2"},
        WorkedExample{"4", "5.2a",
                      [] {
                          const auto scores = Daily({407, 424, 361, 459, 436, 450});
                          const auto record = fl::WhsRecord(scores);
                          return IndexAfter(record, 2) + ", then " + IndexAfter(record, 5);
                      },
                      "34.1, then 37.4"},
        WorkedExample{"5", "5.2a", [] { return LastIndex(Daily({253, 264, 232, 209, 278, 305})); }, "21.1"},
        WorkedExample{"6", "5.2a",
                      [] { return LastIndex(Daily({253, 264, 232, 209, 278, 305, 253, 204, 223, 198, 201, 263})); },
                      "20.3"},
        WorkedExample{"7", "5.8", [] { return Capped(116, 65); }, "10.6 soft"},
        WorkedExample{"8", "5.8", [] { return Capped(182, 102); }, "15.2 hard"},
        WorkedExample{"9", "5.8", [] { return Capped(134, 100) + " / " + Capped(171, 131); }, "13.2 soft / 16.6 soft"},
        WorkedExample{"10", "5.7",
                      [] {
                          auto scores = LowThenHigher(Day(2020, 3, 1), Day(2021, 1, 1));
                          scores.push_back(Differential(Day(2021, 4, 1), 123));
                          scores.push_back(Differential(Day(2021, 4, 2), 123));
                          const auto record = fl::WhsRecord(scores);
                          return IndexAfter(record, 19) + " " + IndexAfter(record, 20) + "; LHI "
                                 + Tenths(record.Lines[21].After->LowIndex) + ", then "
                                 + Tenths(record.Lines[22].After->LowIndex);
                      },
                      "10.6 12.3; LHI 10.6, then 12.3"},
        WorkedExample{"11", "5.7",
                      [] {
                          auto scores = LowThenHigher(Day(2021, 4, 1), Day(2022, 7, 1));
                          scores.push_back(Differential(Day(2022, 8, 1), 123));
                          const auto record = fl::WhsRecord(scores);
                          return IndexAfter(record, 19) + " " + IndexAfter(record, 20) + "; LHI "
                                 + Tenths(record.Lines[21].After->LowIndex);
                      },
                      "10.6 12.3; LHI 12.3"},
        WorkedExample{"12", "5.9",
                      [] {
                          const auto record = fl::WhsRecord(ExceptionalRecord(false));
                          const auto &line = record.Lines[20];
                          return IndexAfter(record, 19) + "; " + Tenths(line.Differential) + " reduces "
                                 + fl::WhsTenthsText(line.Reduction) + "; " + IndexAfter(record, 20);
                      },
                      "14.8; 6.8 reduces -1.0; 12.5"},
        WorkedExample{"13", "3.1b", [] { return std::to_string(fl::WhsHoleMaximum(15, 4, 10, 18)); }, "7"},
        WorkedExample{"14", "3.1b", [] { return std::to_string(fl::WhsHoleMaximum(24, 4, 2, 18)); }, "8"},
        WorkedExample{"15", "3.1a", [] { return std::to_string(fl::WhsHoleMaximum(std::nullopt, 4, 1, 18)); }, "9"},
        WorkedExample{"16", "6.2",
                      [] {
                          const auto ch = [](int hi) { return fl::WhsCourseHandicap(hi, WhsKind::Eighteen, 7100, 125, 71); };
                          const auto ph = [](int hi) { return fl::WhsPlayingHandicap(hi, WhsKind::Eighteen, 7100, 125, 71, 85); };
                          return std::to_string(ch(86)) + " / " + std::to_string(ch(103)) + "; " + std::to_string(ph(86))
                                 + " / " + std::to_string(ph(103));
                      },
                      "10 / 11; 8 / 10"},
        WorkedExample{"17", "6.1, 6.2",
                      [] {
                          const auto ch = [](int hi) { return fl::WhsCourseHandicap(hi, WhsKind::Eighteen, 7110, 129, 72); };
                          const auto ph = [](int hi) { return fl::WhsPlayingHandicap(hi, WhsKind::Eighteen, 7110, 129, 72, 85); };
                          return std::to_string(ch(277)) + " / " + std::to_string(ch(79)) + "; " + std::to_string(ph(277))
                                 + " / " + std::to_string(ph(79));
                      },
                      "31 / 8; 26 / 7"},
        WorkedExample{"18", "6.1b", [] { return std::to_string(fl::WhsCourseHandicap(87, WhsKind::Front, 3530, 121, 36)); }, "4"},
        WorkedExample{"19", "5.1b",
                      [] { return Tenths(WithIndex(140, Nine({}, WhsKind::Front, 44, 3680, 113)).Lines[3].Differential); },
                      "15.7"},
        WorkedExample{"X1", "5.1", [] { return Tenths(SingleDifferential(Card(Day(2024, 5, 1), 80, 7350, 130))); }, "5.7"},
        WorkedExample{"X2", "5.1c", [] { return Tenths(SingleDifferential(Card(Day(2024, 5, 1), 65, 7000, 100))); }, "-5.6"},
        WorkedExample{"X3", "5.9",
                      [] {
                          const auto record = WithIndex(150, Card({}, 80, 7290, 100));
                          const auto &line = record.Lines[3];
                          return Tenths(line.Differential) + " " + fl::WhsTenthsText(line.Reduction);
                      },
                      "8.0 0.0"},
        WorkedExample{"X4", "6.1b", [] { return std::to_string(fl::WhsCourseHandicap(91, WhsKind::Back, 3590, 113, 36)); }, "4"},
        WorkedExample{"X5", "6.2",
                      [] { return std::to_string(fl::WhsPlayingHandicap(103, WhsKind::Eighteen, 7100, 125, 71, 95)); }, "11"},
        WorkedExample{"X6", "5.8", [] { return Capped(170, 100) + " / " + Capped(171, 100) + " / " + Capped(131, 100); },
                      "15.0 soft / 15.0 hard / 13.1 soft"},
        WorkedExample{"X7", "5.7",
                      [] {
                          // Index 9.0 after the 20th score on 2024-01-10, 11.0 after the 21st on 2024-06-01.
                          std::vector<TWhsScore> scores;
                          // (-5.0 + 7 x 11.0) / 8 = 9.0; the -5.0 leaves the 20 with the 21st. The
                          // first eleven a year earlier, so that the low indexes they give
                          // stay out of the 20th score's year.
                          scores.push_back(Differential(Day(2021, 1, 1), -50));
                          for (int j = 2; j <= 11; ++j)
                              scores.push_back(Differential(Day(2021, 1, j), 110));
                          for (int j = 12; j <= 19; ++j)
                              scores.push_back(Differential(Day(2022, 1, j), 110));
                          scores.push_back(Differential(Day(2024, 1, 10), 110));
                          scores.push_back(Differential(Day(2024, 6, 1), 110));
                          auto atP = [&](fl::CalendarDate p) {
                              auto s = scores;
                              s.push_back(Differential(p, 110));
                              s.push_back(Differential(Day(2025, 2, 1), 110));
                              return Tenths(fl::WhsRecord(s).Lines[22].After->LowIndex);
                          };
                          return IndexAfter(fl::WhsRecord(scores), 19) + " " + IndexAfter(fl::WhsRecord(scores), 20)
                                 + "; " + atP(Day(2025, 1, 9)) + " / " + atP(Day(2025, 1, 10));
                      },
                      "9.0 11.0; 9.0 / 11.0"},
        WorkedExample{"X8", "5.9",
                      [] {
                          const auto record = fl::WhsRecord(ExceptionalRecord(true));
                          const auto &line = record.Lines[21];
                          return IndexAfter(record, 21) + "; " + Tenths(line.Differential) + " carries "
                                 + fl::WhsTenthsText(line.Carried);
                      },
                      "12.5; 20.0 carries 0.0"},
        WorkedExample{"X9", "3.1b",
                      [] { return std::to_string(fl::WhsHoleMaximum(-2, 4, 18, 18)) + " / " + std::to_string(fl::WhsHoleMaximum(-2, 4, 16, 18)); },
                      "5 / 6"},
        WorkedExample{"X10", "5.1",
                      [] {
                          return Tenths(SingleDifferential(Card(Day(2024, 5, 1), 90, 7100, 113, 2))) + " / "
                                 + Tenths(WithIndex(100, Nine({}, WhsKind::Back, 45, 3550, 113, 1)).Lines[3].Differential);
                      },
                      "17.0 / 15.4"}),
    [](const ::testing::TestParamInfo<WorkedExample> &info) { return std::string("Row") + info.param.id; });

// ---- Hand-made records at the edges.

TEST(WhsIndex, NeedsThreeCountedScoresAndUsesTheTableOfTheSheet)
{
    struct {
        std::vector<int> tenths;
        const char *index;
        int used;
    } const cases[] = {
        {{}, "none", 0},
        {{100}, "none", 0},
        {{100, 80}, "none", 0},
        {{100, 80, 120}, "6.0", 1},                   // lowest 8.0 - 2.0
        {{100, 80, 120, 90}, "7.0", 1},               // - 1.0
        {{100, 80, 120, 90, 95}, "8.0", 1},           // lowest alone
        {{100, 80, 120, 90, 95, 85}, "7.3", 2},       // (8.0 + 8.5) / 2 - 1.0 = 7.25, up
        {{100, 80, 120, 90, 95, 85, 99, 98}, "8.3", 2}, // 8.25 up
    };
    for (const auto &c : cases) {
        const auto record = fl::WhsRecord(Daily(c.tenths));
        EXPECT_EQ(record.Today ? fl::WhsTenthsText(record.Today->Index) : "none", c.index) << c.tenths.size() << " scores";
        EXPECT_EQ(static_cast<int>(record.Used.size()), c.used);
        for (const auto &line : record.Lines)
            EXPECT_EQ(line.Status, WhsStatus::Counted);
    }
}

TEST(WhsIndex, TwentyScoresAverageTheLowestEightAndMarkThem)
{
    std::vector<int> tenths;
    for (int j = 0; j < 25; ++j)
        tenths.push_back(100 + 10 * (j % 10)); // 10.0 ... 19.0, repeated
    const auto record = fl::WhsRecord(Daily(tenths));
    ASSERT_TRUE(record.Today);
    EXPECT_EQ(record.Today->Counted, 20);
    EXPECT_EQ(record.Today->Used, 8);
    // Scores 5..24 hold 10.0 .. 13.0 twice each: lowest eight 10,10,11,11,12,12,13,13 = 11.5.
    EXPECT_EQ(record.Today->Average, 115);
    EXPECT_EQ(record.Used.size(), 8u);
    for (const int line : record.Used)
        EXPECT_GE(line, 5) << "a score that left the 20 is marked";
    int marked = 0;
    for (const auto &line : record.Lines)
        marked += line.Used ? 1 : 0;
    EXPECT_EQ(marked, 8);
}

TEST(WhsIndex, AmongEqualValuesTheMoreRecentScoreIsUsed)
{
    const auto record = fl::WhsRecord(Daily({100, 100, 100}));
    ASSERT_EQ(record.Used.size(), 1u);
    EXPECT_EQ(record.Used[0], 2);
}

TEST(WhsIndex, NeverAboveFiftyFourAndPlusIndexesGoBelowZero)
{
    EXPECT_EQ(LastIndex(Daily({900, 900, 900, 900, 900})), "54.0");
    const auto high = fl::WhsRecord(Daily({900, 900, 900, 900, 900}));
    EXPECT_TRUE(high.Today->Limited);
    EXPECT_EQ(LastIndex(Daily({-12, -5, 3})), "-3.2"); // -1.2 - 2.0: no lower limit
    EXPECT_EQ(LastIndex(Daily({-12, -5, 3, 10, 20})), "-1.2");
}

TEST(WhsIndex, ScoresOfOneDayShareTheIndexFromBeforeThatDay)
{
    std::vector<TWhsScore> scores = Daily({150, 150, 150}); // 13.0 from 2024-01-04
    scores.push_back(Differential(DaysOn(5), 100));
    scores.push_back(Differential(DaysOn(5), 100));
    const auto record = fl::WhsRecord(scores);
    EXPECT_EQ(Tenths(record.Lines[3].InEffect), "13.0");
    EXPECT_EQ(Tenths(record.Lines[4].InEffect), "13.0") << "the same day's earlier score must not change it";
    EXPECT_EQ(Tenths(record.Lines[2].InEffect), "none"); // no index before the third score's day
}

TEST(WhsLowIndex, TheWindowReachesBack365DaysIncludingBothEnds)
{
    // Index 10.0 after the 20th score on 2023-03-01 ((-4.0 + 7 x 12.0) / 8),
    // 12.0 after the 21st on 2023-06-01 once the -4.0 has gone; 2024 is a
    // leap year. The first eleven scores lie a year before the others, so
    // that the low indexes they give stay out of the 20th score's year.
    std::vector<TWhsScore> base;
    base.push_back(Differential(Day(2020, 1, 1), -40));
    for (int j = 2; j <= 11; ++j)
        base.push_back(Differential(Day(2020, 1, j), 120));
    for (int j = 12; j <= 19; ++j)
        base.push_back(Differential(Day(2021, 1, j), 120));
    base.push_back(Differential(Day(2023, 3, 1), 120));
    base.push_back(Differential(Day(2023, 6, 1), 120));
    struct {
        fl::CalendarDate previous;
        const char *low;
    } const cases[] = {
        {Day(2024, 2, 28), "10.0"}, // 365 days after 2023-02-28: window from 2023-02-28
        {Day(2024, 2, 29), "10.0"}, // from 2023-03-01: the first end included
        {Day(2024, 3, 1), "12.0"},  // from 2023-03-02
    };
    for (const auto &c : cases) {
        auto scores = base;
        scores.push_back(Differential(c.previous, 120));
        scores.push_back(Differential(Day(2024, 6, 1), 120));
        const auto record = fl::WhsRecord(scores);
        ASSERT_EQ(IndexAfter(record, 19), "10.0");
        ASSERT_EQ(IndexAfter(record, 20), "12.0");
        EXPECT_EQ(Tenths(record.Lines[22].After->LowIndex), c.low) << c.previous.Year << "-" << c.previous.Month << "-" << c.previous.Day;
    }
}

TEST(WhsCaps, ARiseOverThreeIsHalvedAndOverFiveStopped)
{
    // Twenty scores of 10.0 (index 10.0, the lowest 8.0 after three) then
    // twenty of 20.0 in the same year: the rise goes through soft then hard.
    std::vector<int> tenths(20, 100);
    for (int j = 0; j < 20; ++j)
        tenths.push_back(200);
    const auto record = fl::WhsRecord(Daily(tenths));
    bool soft = false, hard = false;
    for (std::size_t j = 20; j < record.Lines.size(); ++j) {
        const auto &c = *record.Lines[j].After;
        ASSERT_TRUE(c.LowIndex);
        EXPECT_LE(c.Index, c.Average) << "a cap never raises";
        EXPECT_LE(c.Index, *c.LowIndex + 50) << "never more than 5.0 above the lowest";
        soft = soft || c.Cap == WhsCap::Soft;
        hard = hard || c.Cap == WhsCap::Hard;
    }
    EXPECT_TRUE(soft);
    EXPECT_TRUE(hard);
    // The lowest index of the year is the 8.0 after three scores: today 13.0, hard.
    EXPECT_EQ(fl::WhsTenthsText(*record.Today->LowIndex), "8.0");
    EXPECT_EQ(fl::WhsTenthsText(record.Today->Average), "20.0");
    EXPECT_EQ(fl::WhsTenthsText(record.Today->Index), "13.0");
    EXPECT_EQ(record.Today->Cap, WhsCap::Hard);
}

TEST(WhsReduction, MinusOneAndMinusTwoFadeAsLaterScoresPushThemOut)
{
    // Index 20.0 held by 20 scores of 20.0; then a 9.0 (x = 11.0: -2.0) and
    // 20 more of 20.0, each of which pushes one reduced score out.
    struct {
        int exceptional;
        int reduction;
    } const cases[] = {{100, -20}, {130, -10}, {131, 0}, {100 + 1, -10}};
    for (const auto &c : cases) {
        std::vector<int> tenths(20, 200);
        tenths.push_back(c.exceptional);
        for (int j = 0; j < 20; ++j)
            tenths.push_back(200);
        const auto record = fl::WhsRecord(Daily(tenths));
        const auto &line = record.Lines[20];
        EXPECT_EQ(line.Reduction, c.reduction) << c.exceptional;
        EXPECT_EQ(line.Carried, c.reduction);
        for (std::size_t j = 0; j < 20; ++j)
            EXPECT_EQ(record.Lines[j].Carried, j >= 1 ? c.reduction : 0) << "score " << j;
        for (std::size_t j = 21; j < record.Lines.size(); ++j)
            EXPECT_EQ(record.Lines[j].Carried, 0) << "a later score got an earlier reduction";
        // While reduced scores are among the lowest 8 the average is lower;
        // once the last of them has left (20 scores later) it is back at
        // 20.0 (the soft cap may still hold the index back from it).
        EXPECT_EQ(record.Lines[40].After->Average, 200);
        if (c.reduction != 0) {
            EXPECT_LT(record.Lines[33].After->Average, 200);
        }
    }
}

TEST(WhsReduction, NoneWithoutAnIndexInEffect)
{
    const auto record = fl::WhsRecord(Daily({300, 300, -100}));
    EXPECT_EQ(record.Lines[2].Reduction, 0);
}

// ---- Cards of holes.

std::array<int, 18> Pars() { return {4, 4, 3, 5, 4, 4, 3, 4, 5, 4, 3, 4, 5, 4, 4, 3, 4, 5}; } // 36 + 36

std::array<int, 18> StrokeIndexes() { return {1, 3, 5, 7, 9, 11, 13, 15, 17, 2, 4, 6, 8, 10, 12, 14, 16, 18}; }

TWhsScore HoleCard(fl::CalendarDate date, const std::array<int, 18> &holes, WhsKind kind = WhsKind::Eighteen)
{
    TWhsScore s;
    s.Date = date;
    s.Kind = kind;
    s.Holes = holes;
    s.Rating = kind == WhsKind::Eighteen ? 7200 : 3600;
    s.Slope = 113;
    s.Par = Pars();
    s.StrokeIndex = StrokeIndexes();
    return s;
}

std::array<int, 18> ParsPlus(int over)
{
    auto holes = Pars();
    for (int &h : holes)
        h += over;
    return holes;
}

TEST(WhsAdjustedScore, WithoutAnIndexEveryHoleCountsAtMostParPlusFive)
{
    auto holes = ParsPlus(0);
    holes[0] = 12; // par 4: counts 9
    holes[2] = 8;  // par 3: counts 8
    const TWhsScore one[] = {HoleCard(Day(2024, 1, 1), holes)};
    const auto line = fl::WhsRecord(one).Lines[0];
    EXPECT_EQ(line.Status, WhsStatus::Counted);
    EXPECT_EQ(line.Adjusted, 72 + 5 + 5);
    EXPECT_FALSE(line.CourseHandicap);
}

TEST(WhsAdjustedScore, NetDoubleBogeyWithTheIndexInEffectAndNetParOnHolesNotPlayed)
{
    // Index 18.0 in effect at par 72, rating 72.0, slope 113: CH 18, one stroke a hole.
    auto holes = ParsPlus(1);
    holes[0] = 10; // par 4 + 2 + 1 = 7
    auto record = WithIndex(180, HoleCard({}, holes));
    EXPECT_EQ(record.Lines[3].CourseHandicap, 18);
    EXPECT_EQ(record.Lines[3].Adjusted, 72 + 18 + 2); // the bogey on hole 1 becomes 7 of 10

    // Ten holes played: the other eight count net par (par + 1 stroke).
    auto ten = ParsPlus(0);
    for (int h = 10; h < 18; ++h)
        ten[static_cast<std::size_t>(h)] = 0;
    record = WithIndex(180, HoleCard({}, ten));
    EXPECT_EQ(record.Lines[3].Status, WhsStatus::Counted);
    EXPECT_EQ(record.Lines[3].Adjusted, 72 + 8);
}

TEST(WhsAdjustedScore, APlusHandicapGivesStrokesBackOnTheEasiestHoles)
{
    // Index -2.0: CH -2 gives back a stroke on the holes of stroke index 17 and 18.
    auto holes = ParsPlus(3);
    const auto line = WithIndex(-20, HoleCard({}, holes)).Lines[3];
    EXPECT_EQ(line.CourseHandicap, -2);
    EXPECT_EQ(line.Adjusted, 72 + 2 * 18 - 2);
}

TEST(WhsAdjustedScore, ShortAndUnusableCards)
{
    auto nine = ParsPlus(0);
    for (int h = 9; h < 18; ++h)
        nine[static_cast<std::size_t>(h)] = 0;
    auto seventeen = ParsPlus(0);
    seventeen[17] = 0;

    // With an index in effect ten holes are enough; without one all 18.
    EXPECT_EQ(WithIndex(100, HoleCard({}, nine)).Lines[3].Status, WhsStatus::Short);
    const TWhsScore noIndex[] = {HoleCard(Day(2024, 1, 1), seventeen)};
    EXPECT_EQ(fl::WhsRecord(noIndex).Lines[0].Status, WhsStatus::Short);

    // Stroke indexes that are no permutation are none. Without them a card
    // is adjusted only where the allocation cannot matter: index 10.0 gives
    // CH 10, at least par + 2 on every hole.
    auto noStrokeIndex = HoleCard({}, ParsPlus(2));
    noStrokeIndex.StrokeIndex = std::array<int, 18>{1, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    EXPECT_EQ(WithIndex(100, noStrokeIndex).Lines[3].Status, WhsStatus::Counted);
    EXPECT_EQ(WithIndex(100, noStrokeIndex).Lines[3].Adjusted, 72 + 36);
    noStrokeIndex.Holes[4] = 7; // par 4 + 3: a stroke received or not decides
    EXPECT_EQ(WithIndex(100, noStrokeIndex).Lines[3].Status, WhsStatus::Unusable);
    noStrokeIndex.Holes[4] = 0; // net par on a hole not played needs its strokes
    EXPECT_EQ(WithIndex(100, noStrokeIndex).Lines[3].Status, WhsStatus::Unusable);
    noStrokeIndex.StrokeIndex.reset();
    noStrokeIndex.Holes[4] = 6;
    EXPECT_EQ(WithIndex(100, noStrokeIndex).Lines[3].Status, WhsStatus::Counted);
    auto noPar = HoleCard({}, ParsPlus(0));
    noPar.Par.reset();
    EXPECT_EQ(WithIndex(100, noPar).Lines[3].Status, WhsStatus::Unusable);
    auto noSlope = Card({}, 90, 7200, 0);
    EXPECT_EQ(WithIndex(100, noSlope).Lines[3].Status, WhsStatus::Unusable);
    auto noDate = Card({2024, 2, 30}, 90, 7200, 113);
    const TWhsScore undated[] = {noDate};
    EXPECT_EQ(fl::WhsRecord(undated).Lines[0].Status, WhsStatus::Unusable);
}

TEST(WhsNine, PendingWithoutAnIndexCountedAsEighteenWithOne)
{
    // Without an index the nine gets no differential and does not count.
    std::vector<TWhsScore> scores = {Nine(Day(2024, 1, 1), WhsKind::Front, 44, 3600, 113)};
    auto record = fl::WhsRecord(scores);
    EXPECT_EQ(record.Lines[0].Status, WhsStatus::Pending);
    EXPECT_FALSE(record.Lines[0].Differential);
    EXPECT_EQ(record.Lines[0].Adjusted, 44);

    // With one the holes of the nine are adjusted with the nine's course
    // handicap (index 18.0 / 2 = 9 strokes over nine holes: one each) and the
    // other nine's cells are ignored.
    auto holes = ParsPlus(0);
    holes[9] = 10; // back nine: counts 4 + 2 + 1 = 7
    for (int h = 0; h < 9; ++h)
        holes[static_cast<std::size_t>(h)] = 9;
    const auto line = WithIndex(180, HoleCard({}, holes, WhsKind::Back)).Lines[3];
    EXPECT_EQ(line.Status, WhsStatus::Counted);
    EXPECT_EQ(line.CourseHandicap, 9);
    EXPECT_EQ(line.Adjusted, 36 + 3);
    // (39 - 36.0) + 0.52 x 18.0 + 1.2 = 13.56: 13.6
    EXPECT_EQ(Tenths(line.Differential), "13.6");
}

// ---- Properties over generated records.

std::vector<TWhsScore> GeneratedRecord(std::mt19937 &rng, int count)
{
    std::vector<TWhsScore> scores;
    int day = 0;
    for (int j = 0; j < count; ++j) {
        day += static_cast<int>(rng() % 30);
        const int rating = 6500 + static_cast<int>(rng() % 1000);
        const int slope = 90 + static_cast<int>(rng() % 60);
        const int kind = static_cast<int>(rng() % 8);
        // Mostly steady, now and then exceptional, now and then very high.
        int gross = 70 + static_cast<int>(rng() % 30);
        if (rng() % 15 == 0)
            gross -= 15;
        if (rng() % 25 == 0)
            gross += 80;
        TWhsScore s = kind == 0 ? Nine(DaysOn(day), rng() % 2 ? WhsKind::Front : WhsKind::Back, gross / 2, rating / 2, slope)
                                : Card(DaysOn(day), gross, rating, slope, static_cast<int>(rng() % 5) - 1);
        scores.push_back(s);
    }
    return scores;
}

TEST(WhsProperties, HoldOverGeneratedRecords)
{
    std::mt19937 rng(18);
    for (int trial = 0; trial < 60; ++trial) {
        const auto scores = GeneratedRecord(rng, 20 + trial * 3);
        const auto record = fl::WhsRecord(scores);
        std::vector<std::size_t> countedLines;
        for (std::size_t j = 0; j < record.Lines.size(); ++j) {
            const auto &line = record.Lines[j];
            if (line.Status == WhsStatus::Counted)
                countedLines.push_back(j);
            if (!line.After)
                continue;
            const auto &c = *line.After;
            EXPECT_LE(c.Index, fl::WhsHighestIndex);
            EXPECT_LE(c.Index, c.Average) << "a cap raised an index";
            // Only a rise of more than 3.0 over the lowest index of the year is capped.
            if (!c.LowIndex || c.Average <= *c.LowIndex + 30) {
                EXPECT_EQ(c.Cap, WhsCap::None);
                EXPECT_EQ(c.Index, std::min(c.Average, fl::WhsHighestIndex)) << "a decrease was limited";
            }
        }
        // A score carries only the reductions of itself and of the scores
        // after it while it was among their 20 most recent.
        for (std::size_t o = 0; o < countedLines.size(); ++o) {
            int expected = 0;
            for (std::size_t k = o; k < countedLines.size() && k < o + 20; ++k)
                expected += record.Lines[countedLines[k]].Reduction;
            EXPECT_EQ(record.Lines[countedLines[o]].Carried, expected);
        }
        // The walk never looks ahead: a prefix of the record gives the same
        // lines up to its end.
        const std::size_t cut = scores.size() / 2;
        const auto prefix = fl::WhsRecord(std::span<const TWhsScore>(scores.data(), cut));
        for (std::size_t j = 0; j < cut; ++j) {
            EXPECT_EQ(prefix.Lines[j].Differential, record.Lines[j].Differential);
            EXPECT_EQ(prefix.Lines[j].InEffect, record.Lines[j].InEffect);
            EXPECT_EQ(prefix.Lines[j].After.has_value(), record.Lines[j].After.has_value());
            if (prefix.Lines[j].After) {
                EXPECT_EQ(prefix.Lines[j].After->Index, record.Lines[j].After->Index);
            }
        }
    }
}

// The walk keeps its window, its index in effect and its Low Handicap Index
// as it goes; here they are worked out afresh for every score from the lines
// the walk gave, over records whose days keep their order and over records
// where some go back.
TEST(WhsProperties, WindowIndexInEffectAndLowIndexAsWorkedOutAfresh)
{
    std::mt19937 rng(2025);
    for (int trial = 0; trial < 40; ++trial) {
        auto scores = GeneratedRecord(rng, 30 + trial * 7);
        if (trial % 2 == 1) {
            for (int swaps = 0; swaps < 3; ++swaps)
                std::swap(scores[rng() % scores.size()].Date, scores[rng() % scores.size()].Date);
        }
        const auto record = fl::WhsRecord(scores);
        std::vector<std::size_t> counted; // lines
        std::vector<int> lastUsed;        // the lines the last calculation used
        for (std::size_t j = 0; j < record.Lines.size(); ++j) {
            const auto &line = record.Lines[j];
            const int day = *fl::WhsDayNumber(scores[j].Date);
            std::optional<int> inEffect;
            for (auto c = counted.rbegin(); c != counted.rend(); ++c) {
                if (*fl::WhsDayNumber(scores[*c].Date) < day) {
                    inEffect = record.Lines[*c].After ? std::optional<int>(record.Lines[*c].After->Index) : std::nullopt;
                    break;
                }
            }
            ASSERT_EQ(line.InEffect, inEffect) << "trial " << trial << ", line " << j;
            if (line.Status != WhsStatus::Counted)
                continue;
            counted.push_back(j);
            if (!line.After)
                continue;
            const auto &c = *line.After;
            const std::size_t k = counted.size();
            std::optional<int> low;
            if (k >= 20) {
                const int p = *fl::WhsDayNumber(scores[counted[k - 2]].Date);
                for (std::size_t o = 0; o + 1 < k; ++o) {
                    const auto &before = record.Lines[counted[o]];
                    const int d = *fl::WhsDayNumber(scores[counted[o]].Date);
                    if (before.After && d >= p - 365 && d <= p && (!low || before.After->Index < *low))
                        low = before.After->Index;
                }
            }
            ASSERT_EQ(c.LowIndex, low) << "trial " << trial << ", line " << j;
            // The lowest values of the 20 most recent, each with the
            // reductions posted into a window it was in up to now.
            std::vector<std::pair<int, std::size_t>> values;
            for (std::size_t o = k > 20 ? k - 20 : 0; o < k; ++o) {
                int value = *record.Lines[counted[o]].Differential;
                for (std::size_t m = o; m < k && m < o + 20; ++m)
                    value += record.Lines[counted[m]].Reduction;
                values.emplace_back(value, o);
            }
            std::sort(values.begin(), values.end(), [](const auto &a, const auto &b) {
                return a.first != b.first ? a.first < b.first : a.second > b.second;
            });
            std::int64_t sum = 0;
            for (int u = 0; u < c.Used; ++u)
                sum += values[static_cast<std::size_t>(u)].first;
            ASSERT_EQ(c.Sum, sum) << "trial " << trial << ", line " << j;
            lastUsed.clear();
            for (int u = 0; u < c.Used; ++u)
                lastUsed.push_back(static_cast<int>(counted[values[static_cast<std::size_t>(u)].second]));
        }
        EXPECT_EQ(record.Used, lastUsed) << "trial " << trial;
    }
}

// One more score taken on from the record's final state gets the line the
// whole walk gives it.
TEST(WhsProperties, TheNextLineIsTheLastOfTheRecordWithIt)
{
    std::mt19937 rng(7);
    for (int trial = 0; trial < 40; ++trial) {
        auto scores = GeneratedRecord(rng, 1 + trial * 2);
        if (trial % 3 == 2)
            std::swap(scores.front().Date, scores.back().Date); // days that go back
        const auto record = fl::WhsRecord(scores);
        const fl::TWhsNextLine next(scores, record);
        int last = 0;
        for (const auto &s : scores)
            last = std::max(last, *fl::WhsDayNumber(s.Date));
        for (int tenths : {-80, 0, 95, 160, 240, 400}) {
            auto withIt = scores;
            withIt.push_back(Differential(fl::DateOfDay(last + 1 + trial % 2), tenths));
            if (tenths == 95)
                withIt.back() = Nine(withIt.back().Date, WhsKind::Front, 45, 3550, 120);
            const auto whole = fl::WhsRecord(withIt).Lines.back();
            const auto line = next.LineOf(withIt.back());
            const std::string where = "trial " + std::to_string(trial) + ", " + std::to_string(tenths);
            EXPECT_EQ(line.Status, whole.Status) << where;
            EXPECT_EQ(line.InEffect, whole.InEffect) << where;
            EXPECT_EQ(line.Differential, whole.Differential) << where;
            EXPECT_EQ(line.Reduction, whole.Reduction) << where;
            EXPECT_EQ(line.Carried, whole.Carried) << where;
            EXPECT_EQ(line.Used, whole.Used) << where;
            ASSERT_EQ(line.After.has_value(), whole.After.has_value()) << where;
            if (whole.After) {
                EXPECT_EQ(line.After->Index, whole.After->Index) << where;
                EXPECT_EQ(line.After->Sum, whole.After->Sum) << where;
                EXPECT_EQ(line.After->LowIndex, whole.After->LowIndex) << where;
                EXPECT_EQ(line.After->Cap, whole.After->Cap) << where;
            }
        }
    }
}

// Today's figures by the walk that keeps no line are the record's, and so is
// where it ends: over records of every length, with nines, cards of holes,
// scores that cannot be used and days that go back.
TEST(WhsProperties, TheStandingIsTheRecordsToday)
{
    std::mt19937 rng(24);
    const auto same = [](const std::optional<fl::TWhsCalculation> &a, const std::optional<fl::TWhsCalculation> &b) {
        return a.has_value() == b.has_value()
               && (!a || (a->Counted == b->Counted && a->Used == b->Used && a->Sum == b->Sum
                          && a->Adjustment == b->Adjustment && a->Average == b->Average && a->LowIndex == b->LowIndex
                          && a->Cap == b->Cap && a->Limited == b->Limited && a->Index == b->Index));
    };
    for (int trial = 0; trial < 48; ++trial) {
        auto scores = GeneratedRecord(rng, trial < 8 ? trial : 10 + trial * 4);
        for (std::size_t j = 0; j < scores.size(); ++j) {
            switch (rng() % 12) {
            case 0: // no such day
                scores[j].Date = Day(2023, 2, 29);
                break;
            case 1:
                scores[j].Fault = "kind '9' is not 18, F or B";
                break;
            case 2:
                scores[j].Rating.reset();
                break;
            case 3: { // by holes, some not played
                const fl::CalendarDate date = scores[j].Date;
                std::array<int, 18> holes = ParsPlus(static_cast<int>(rng() % 3));
                holes[rng() % 18] = 0;
                scores[j] = HoleCard(date, holes, rng() % 4 == 0 ? WhsKind::Back : WhsKind::Eighteen);
                break;
            }
            default:
                break;
            }
        }
        if (trial % 4 == 3 && scores.size() > 2) // days that go back
            std::swap(scores[scores.size() / 3].Date, scores[scores.size() - 1].Date);
        const std::string where = "trial " + std::to_string(trial);
        const fl::TWhsRecord record = fl::WhsRecord(scores);
        const fl::TWhsStanding standing = fl::WhsStanding(scores);
        EXPECT_TRUE(same(standing.Today, record.Today)) << where;
        EXPECT_EQ(standing.Used, record.Used) << where;
        ASSERT_TRUE(record.End) << where;
        const fl::TWhsWalkEnd &end = *record.End;
        EXPECT_EQ(standing.End.Counted, end.Counted) << where;
        EXPECT_EQ(standing.End.LowIndex, end.LowIndex) << where;
        EXPECT_EQ(standing.End.Recent, end.Recent) << where;

        // The end as the lines show it.
        std::vector<int> counted;
        std::optional<int> lastDay;
        for (std::size_t j = 0; j < scores.size(); ++j) {
            if (record.Lines[j].Status == WhsStatus::Counted)
                counted.push_back(static_cast<int>(j));
            if (const auto day = fl::WhsDayNumber(scores[j].Date); day && (!lastDay || *day > *lastDay))
                lastDay = day;
        }
        EXPECT_EQ(end.Counted, counted.size()) << where;
        EXPECT_EQ(end.LastDay, lastDay) << where;
        EXPECT_EQ(end.Recent, std::vector<int>(counted.size() > 20 ? counted.end() - 20 : counted.begin(), counted.end()))
            << where;
        EXPECT_EQ(end.InEffect, counted.empty() || !record.Lines[static_cast<std::size_t>(counted.back())].After
                                    ? std::nullopt
                                    : std::optional<int>(record.Lines[static_cast<std::size_t>(counted.back())].After->Index))
            << where;
        ASSERT_EQ(end.Window.size(), std::min<std::size_t>(counted.size(), 20)) << where;
        for (const fl::TWhsWindowValue &v : end.Window) {
            const fl::TWhsLine &line = record.Lines[static_cast<std::size_t>(counted[v.Order])];
            EXPECT_EQ(v.Value, *line.Differential + line.Carried) << where;
        }

        // A record that does not say where its walk ended is walked again.
        if (lastDay) {
            fl::TWhsRecord bare = record;
            bare.End.reset();
            const TWhsScore next = Differential(fl::DateOfDay(*lastDay + 1), static_cast<int>(rng() % 300));
            const fl::TWhsLine a = fl::TWhsNextLine(scores, record).LineOf(next);
            const fl::TWhsLine b = fl::TWhsNextLine(scores, bare).LineOf(next);
            EXPECT_EQ(a.Differential, b.Differential) << where;
            EXPECT_EQ(a.Used, b.Used) << where;
            EXPECT_TRUE(same(a.After, b.After)) << where;
        }
    }
}

TEST(WhsRounding, HalvesGoUpTowardsPlusInfinity)
{
    struct {
        std::int64_t n, d, expected;
    } const cases[] = {{565, 100, 6}, {-154, 100, -2}, {25, 10, 3}, {-25, 10, -2}, {-26, 10, -3}, {-24, 10, -2}, {0, 7, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(fl::WhsRound(c.n, c.d), c.expected) << c.n << "/" << c.d;
    EXPECT_EQ(fl::WhsTenthsText(-5), "-0.5");
    EXPECT_EQ(fl::WhsTenthsText(0), "0.0");
    EXPECT_EQ(fl::WhsTenthsText(540), "54.0");
}

} // namespace

// ---- The record of the classic tables.

#include "engine/whsexplain.h"
#include "engine/whsscores.h"
#include "data/errors.h"

namespace {

TEST(WhsHundredths, ReadsRatingsExactly)
{
    struct {
        std::string_view text;
        std::optional<int> hundredths;
    } const cases[] = {{"71.2", 7120}, {" 70.5 ", 7050}, {"35.25", 3525}, {"72", 7200}, {"72.", 7200},
                       {"-1.5", -150}, {"", std::nullopt}, {"0", std::nullopt}, {"XXX", std::nullopt},
                       {"0.0", 0}, {"00", 0}, {".5", 50}, {"113", 11300}, {"999999", 99999900},
                       {"12345.6", 1234560}, {"1234567", 123456700}, {std::string_view("71.2\0", 5), 7120}};
    for (const auto &c : cases)
        EXPECT_EQ(fl::WhsHundredths(c.text), c.hundredths) << c.text;
    struct {
        const char *text, *message;
    } const bad[] = {{"XXXX", "'XXXX' is not a valid floating point value"},
                     {"7,1", "'7,1' is not a valid floating point value"},
                     {"71.234", "'71.234' is not a rating of at most two decimals"},
                     {"1.2.3", "'1.2.3' is not a valid floating point value"},
                     {"7.1E1", "'7.1E1' is not a rating of at most two decimals"}};
    for (const auto &c : bad) {
        try {
            (void)fl::WhsHundredths(c.text);
            ADD_FAILURE() << c.text;
        } catch (const fl::EConvertError &e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(WholeOf, ReadsTotalsAsTheClassicProgramDoes)
{
    struct {
        std::string_view text;
        std::optional<int> value;
    } const cases[] = {{"91", 91}, {"007", 7}, {"999999", 999999}, {"1234567", 1234567}, {" 90", 90},
                       {"", std::nullopt}, {"0", std::nullopt}, {"XXX", std::nullopt}, {"00", 0},
                       {std::string_view("88\0", 3), 88}};
    for (const auto &c : cases)
        EXPECT_EQ(fl::WholeOf(c.text), c.value) << c.text;
    EXPECT_THROW((void)fl::WholeOf("9.5"), fl::EConvertError);
}

// MEADOW CREEK in the catalogue, par 4 on every hole, and in "courses.whs"
// with stroke indexes 1 to 18 in order.
struct MeadowCreek {
    fl::TCourseTable courses;
    fl::TWhsCourseTable whsCourses;
    MeadowCreek()
    {
        fl::TCourseRec &course = courses[courses.Add()];
        course.CourseName = "MEADOW CREEK";
        for (std::size_t h = 0; h < 18; ++h)
            course.Par[h] = "4";
        fl::TWhsCourseRec &whs = whsCourses[whsCourses.Add()];
        whs.CourseName = "MEADOW CREEK";
        for (std::size_t h = 0; h < 18; ++h)
            whs.StrokeIndex[h] = std::to_string(h + 1);
    }
};

TEST(WhsScoresOf, ReadsTheTableOldestFirstWithTheCoursesTerms)
{
    MeadowCreek meadow;
    const fl::TCourseTable &courses = meadow.courses;
    const fl::TWhsCourseTable &whsCourses = meadow.whsCourses;
    fl::TWhsCourseRec &whs = meadow.whsCourses[1];
    whs.BackRating = "36.4";
    whs.BackSlope = "125";

    fl::TScoreTable table;
    const auto add = [&](const char *date, const char *courseName, const char *rating, const char *slope) -> fl::TScoreRec & {
        fl::TScoreRec &rec = table[table.Add()];
        rec.Date = date;
        rec.CourseName = courseName;
        rec.Score = "45";
        rec.Rating = rating;
        rec.Slope = slope;
        return rec;
    };
    add("20240603", "MEADOW CREEK", "70.5", "121");  // back nine: its own rating
    add("20240602", "MEADOW CREEK", "70.5", "121");  // front nine: half the rating
    add("20240601", "ALDER BROOK", "71.1", "130").HoleScore[0] = "5";
    fl::TWhsScoreTermsList terms(3);
    terms[0] = {"B", "1"};
    terms[1] = {"F", ""};

    const std::vector<TWhsScore> record = fl::WhsScoresOf(table, terms, courses, whsCourses);
    ASSERT_EQ(record.size(), 3u);
    EXPECT_EQ(record[0].Date.Day, 1);
    EXPECT_EQ(record[0].Kind, WhsKind::Eighteen);
    EXPECT_EQ(record[0].Rating, 7110);
    EXPECT_EQ(record[0].Holes[0], 5);
    EXPECT_FALSE(record[0].Par) << "a course not in the catalogue has no pars";
    EXPECT_FALSE(record[0].StrokeIndex);
    EXPECT_EQ(record[1].Kind, WhsKind::Front);
    EXPECT_EQ(record[1].Rating, 3525);
    EXPECT_EQ(record[1].Slope, 121);
    EXPECT_EQ(record[1].Pcc, 0);
    EXPECT_EQ(record[2].Kind, WhsKind::Back);
    EXPECT_EQ(record[2].Rating, 3640);
    EXPECT_EQ(record[2].Slope, 125);
    EXPECT_EQ(record[2].Pcc, 1);
    ASSERT_TRUE(record[2].Par && record[2].StrokeIndex);
    EXPECT_EQ((*record[2].StrokeIndex)[17], 18);
    EXPECT_EQ(fl::WhsTablePosition(3, 0), 3);
}

// The list's walk reads each score into the one it read before: what one
// score had (its course's pars, a kind, a fault, a date) must not stay for
// the next.
TEST(WhsStandingOf, ComesToTheStandingOfTheRecordItWouldRead)
{
    const MeadowCreek meadow;
    const fl::TCourseTable &courses = meadow.courses;
    const fl::TWhsCourseTable &whsCourses = meadow.whsCourses;

    fl::TScoreTable table;
    fl::TWhsScoreTermsList terms;
    for (int n = 0; n < 30; ++n) {
        fl::TScoreRec &rec = table[table.Add()];
        // Newest first; one score of a day the calendar lacks.
        rec.Date = n == 11 ? "20240230" : "202406" + std::string(n < 20 ? "2" : "0") + std::to_string(9 - n % 10);
        rec.Rating = "70.5";
        rec.Slope = "121";
        // Cards of holes at the catalogued course, which need its pars,
        // between cards of totals at one that is not in it.
        if (n % 3 == 2) {
            rec.CourseName = "ALDER BROOK";
            rec.Score = std::to_string(80 + n % 7);
        } else {
            rec.CourseName = "MEADOW CREEK";
            for (std::size_t h = 0; h < 18; ++h)
                rec.HoleScore[h] = std::to_string(4 + (h + static_cast<std::size_t>(n)) % 4);
        }
        terms.push_back(n % 7 == 2 ? fl::TWhsScoreTerms{"18", "9"} : n % 5 == 1 ? fl::TWhsScoreTerms{"F", "1"}
                                                                                : fl::TWhsScoreTerms{"", ""});
    }
    const std::vector<TWhsScore> scores = fl::WhsScoresOf(table, terms, courses, whsCourses);
    const fl::TWhsRecord record = fl::WhsRecord(scores);
    ASSERT_TRUE(record.Today);
    ASSERT_GE(record.End->Counted, 20u) << "the fixture reaches the Low Handicap Index";
    const fl::TWhsStanding standing = fl::WhsStandingOf(table, terms, courses, whsCourses);
    ASSERT_TRUE(standing.Today);
    EXPECT_EQ(standing.Today->Index, record.Today->Index);
    EXPECT_EQ(standing.Today->LowIndex, record.Today->LowIndex);
    EXPECT_EQ(standing.Used, record.Used);
    EXPECT_EQ(standing.End.Counted, record.End->Counted);
    EXPECT_EQ(standing.End.Recent, record.End->Recent);
    EXPECT_EQ(standing.End.LastDay, record.End->LastDay);
}

// Terms the system does not know make the score unusable with the reason,
// never a differential: a PCC of 18 would take 18 strokes off it.
TEST(WhsScoresOf, APccOrKindItDoesNotKnowMakesTheScoreUnusableWithTheReason)
{
    struct {
        const char *kind, *pcc, *reason; // empty reason: counted
    } cases[] = {
        {"18", "-1", ""},
        {"18", "+3", ""},
        {"", "", ""},
        {"18", "18", "PCC 18 is outside \u2212" "1 to +3"},
        {"18", "-2", "PCC -2 is outside \u2212" "1 to +3"},
        {"18", "99999999999999999999", "PCC 99999999999999999999 is outside \u2212" "1 to +3"},
        {"18", "x", "PCC 'x' is not a whole number"},
        {"18", "+", "PCC '+' is not a whole number"},
        {"18", "1.5", "PCC '1.5' is not a whole number"},
        {"9", "0", "kind '9' is not 18, F or B"},
        {"f", "0", "kind 'f' is not 18, F or B"},
    };
    const fl::TCourseTable courses;
    const fl::TWhsCourseTable whsCourses;
    for (const auto &c : cases) {
        fl::TScoreTable table;
        fl::TScoreRec &rec = table[table.Add()];
        rec.Date = "20240105";
        rec.CourseName = "MEADOW CREEK";
        rec.Score = "85";
        rec.AdjScore = "85";
        rec.Rating = "70.3";
        rec.Slope = "113";
        const std::vector<TWhsScore> scores = fl::WhsScoresOf(table, {{c.kind, c.pcc}}, courses, whsCourses);
        ASSERT_EQ(scores.size(), 1u);
        EXPECT_EQ(scores[0].Fault, c.reason) << c.kind << " " << c.pcc;
        const fl::TWhsRecord record = fl::WhsRecord(scores);
        const fl::TWhsLine &line = record.Lines[0];
        if (*c.reason == '\0') {
            EXPECT_EQ(line.Status, fl::WhsStatus::Counted) << c.pcc;
            continue;
        }
        EXPECT_EQ(line.Status, fl::WhsStatus::Unusable) << c.pcc;
        EXPECT_FALSE(line.Differential) << c.pcc;
        EXPECT_EQ(fl::WhsDifferentialText(line), std::string("unusable: ") + c.reason);
    }
}

} // namespace

// ---- What the next round can do.

#include "engine/whsnextround.h"

namespace {

// The score table behind Daily(tenths): newest first, dated as Daily dates them.
fl::TScoreTable DailyTable(std::size_t count)
{
    fl::TScoreTable table;
    for (std::size_t j = count; j-- > 0;) {
        const fl::CalendarDate d = DaysOn(static_cast<int>(j));
        fl::TScoreRec &rec = table[table.Add()];
        char date[9];
        std::snprintf(date, sizeof date, "%04d%02d%02d", d.Year, d.Month, d.Day);
        rec.Date = date;
    }
    return table;
}

TEST(WhsNextRound, TheScoreThatLeavesAndTheHighestDifferentialThatLowers)
{
    struct {
        std::vector<int> tenths;
        const char *line;
    } const cases[] = {
        {{150}, "Next round: 2 more scores with a differential give a WHS Index."},
        // Three: 15.0 less 2.0; with a fourth the lowest less 1.0, below 13.0 for 13.9 or less.
        {{150, 150, 150}, "Next round: a differential of 13.9 or less lowers the WHS Index."},
        // Twenty of 15.0: the oldest leaves (not used: among equals the more
        // recent are); (7 x 15.0 + d) / 8 rounds below 15.0 for d up to 14.5.
        {std::vector<int>(20, 150),
         "Next round: the 01/01/2024 score (diff 15.0) leaves the 20; a differential of 14.5 or less lowers "
         "the WHS Index."},
    };
    for (const auto &c : cases) {
        const auto scores = Daily(c.tenths);
        const auto record = fl::WhsRecord(scores);
        EXPECT_EQ(fl::WhsNextRoundLine(DailyTable(scores.size()), record, fl::WhsNextRound(scores, record)), c.line);
    }
}

} // namespace
