#include "engine/nextround.h"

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

std::string Text(const std::optional<Real48> &x) { return x ? fl::TenthsText(*x, 0) : "none"; }

std::vector<fl::TScoreRec> Times(int n, int tenths) { return std::vector<fl::TScoreRec>(static_cast<std::size_t>(n), WithDifferential(tenths)); }

std::vector<fl::TScoreRec> Concat(std::vector<std::vector<fl::TScoreRec>> parts)
{
    std::vector<fl::TScoreRec> all;
    for (auto &p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The scores with the one to leave dated apart, so the line can name it.
std::vector<fl::TScoreRec> WithOldest(std::vector<fl::TScoreRec> newer, fl::TScoreRec oldest,
                                      std::vector<fl::TScoreRec> beyond = {})
{
    oldest.Date = "20240302";
    newer.push_back(oldest);
    newer.insert(newer.end(), beyond.begin(), beyond.end());
    return newer;
}

// ---- Worked out by hand ------------------------------------------------------
//
// With nine of 10.0 and ten of 20.0 staying, ten are used after the next
// round: (90 + x) / 10 * 0.96 with x the new differential while it is below
// 20.0. Under 95.5 the index is 9.5 or less: x up to 9.4 (95.424; 9.5 gives
// 95.52). Up to 96.5 it stays 9.6: x up to 10.5 (96.48; 10.6 gives 96.576).

struct NextCase {
    const char *what;
    std::vector<fl::TScoreRec> scores; // newest first
    const char *index;
    int counted;
    int leavingPosition; // 0: none leaves
    const char *leavingDifferential;
    bool leavingUsed;
    const char *highestLowering;
    const char *highestKeeping;
    const char *line;
};

void PrintTo(const NextCase &c, std::ostream *os) { *os << c.what; }

class NextRound : public ::testing::TestWithParam<NextCase> {};

TEST_P(NextRound, WhatTheNextDifferentialDoesToTheIndex)
{
    const NextCase &c = GetParam();
    const fl::TScoreTable table = TableOf(c.scores);
    const fl::TNextRound next = fl::NextRound(table);
    EXPECT_EQ(fl::TenthsText(next.Index, 0), c.index);
    EXPECT_EQ(next.Counted, c.counted);
    ASSERT_EQ(next.Leaving.has_value(), c.leavingPosition != 0);
    if (next.Leaving) {
        EXPECT_EQ(next.Leaving->Position, c.leavingPosition);
        EXPECT_EQ(fl::TenthsText(next.Leaving->Differential, 0), c.leavingDifferential);
        EXPECT_EQ(next.Leaving->Used, c.leavingUsed);
    }
    EXPECT_EQ(Text(next.HighestLowering), c.highestLowering);
    EXPECT_EQ(Text(next.HighestKeeping), c.highestKeeping);
    EXPECT_EQ(fl::NextRoundLine(table, next), c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NextRound,
    ::testing::Values(
        NextCase{"NoScores", {}, "0.0", 0, 0, "", false, "none", "none",
                 "Next round: 5 more usable scores give an index."},
        NextCase{"FourUsable", Concat({Times(2, 100), {Unusable()}, Times(2, 120)}), "0.0", 4, 0, "", false, "none",
                 "none", "Next round: 1 more usable score gives an index."},
        // Five to six counted keeps one used: only a differential under the
        // lowest, 10.0, moves the index, and nothing raises it (9.9 * 0.96 =
        // 9.504 is 9.5).
        NextCase{"FiveUsable", Concat({Times(1, 120), Times(1, 100), Times(3, 160)}), "9.6", 5, 0, "", false, "9.9",
                 "none", "Next round: it joins the 5 counted; a differential under 10.0 lowers the index."},
        // 19 to 20 counted: nine used become ten, and none leaves.
        NextCase{"NineteenUsable", Concat({Times(10, 200), Times(9, 100)}), "9.6", 19, 0, "", false, "9.4", "10.5",
                 "Next round: it joins the 19 counted; a differential under 9.5 lowers the index."},
        // The oldest of 20, a used 10.0, leaves: the same nine and ten stay.
        NextCase{"TwentyTheOldestUsed", WithOldest(Concat({Times(10, 200), Times(9, 100)}), WithDifferential(100)), "9.6",
                 20, 20, "10.0", true, "9.4", "10.5",
                 "Next round: the 03/02/2024 score (diff 10.0, used) leaves the 20; a differential under 9.5 lowers the "
                 "index."},
        // The oldest, 25.0, is not used: ten of 10.0 stay, and no higher
        // differential than theirs comes in among the ten lowest.
        NextCase{"TwentyTheOldestNotUsed", WithOldest(Concat({Times(10, 100), Times(9, 200)}), WithDifferential(250)),
                 "9.6", 20, 20, "25.0", false, "9.4", "none",
                 "Next round: the 03/02/2024 score (diff 25.0, not used) leaves the 20; a differential under 9.5 lowers "
                 "the index."},
        // Two of 15.0 for the last used place: the more recent, position 5, is
        // used; the oldest is not, and leaves. (90 + 15) / 10 * 0.96 = 10.08.
        // Lower is under 100.5: x up to 14.6 (100.416; 14.7 gives 100.512).
        NextCase{"TieOnTheLastUsedPlace",
                 WithOldest(Concat({Times(4, 200), Times(1, 150), Times(9, 100), Times(5, 200)}), WithDifferential(150)),
                 "10.1", 20, 20, "15.0", false, "14.6", "none",
                 "Next round: the 03/02/2024 score (diff 15.0, not used) leaves the 20; a differential under 14.7 lowers "
                 "the index."},
        // Three unusable among the 23 most recent: the 20th usable is at 23,
        // the lowest, 5.0, and used: (5 + 90) / 10 * 0.96 = 9.12. After it
        // leaves, lower is under 90.5: up to 4.2 (90.432; 4.3 gives 90.528);
        // 9.1 stays up to 91.5: up to 5.3 (91.488; 5.4 gives 91.584). The
        // 0.0 beyond the 20 is never counted.
        NextCase{"UnusableAmongTheTwenty",
                 WithOldest(Concat({Times(1, 200), {Unusable()}, Times(4, 200), {Unusable()}, Times(3, 100),
                                    {Unusable()}, Times(5, 200), Times(6, 100)}),
                            WithDifferential(50), {WithDifferential(0)}),
                 "9.1", 20, 23, "5.0", true, "4.2", "5.3",
                 "Next round: the 03/02/2024 score (diff 5.0, used) leaves the 20; a differential under 4.3 lowers the "
                 "index."}),
    [](const auto &info) { return std::string(info.param.what); });

// ---- Against the real thing ------------------------------------------------

// The table once a score of tenths tenths is posted: it goes first.
fl::TScoreTable Posting(const fl::TScoreTable &table, const fl::TScoreRec &score)
{
    fl::TScoreTable after;
    after[after.Add()] = score;
    for (const fl::TScoreRec &rec : table.Entries())
        after[after.Add()] = rec;
    return after;
}

Real48 IndexOf(const fl::TScoreTable &table)
{
    fl::TUsedScores used;
    return fl::HandicapIndex(table, ScoreSource::AdjustedFirst, 1, fl::IndexOutput::Silent(), {}, used);
}

int TenthsOf(const Real48 &x) { return static_cast<int>(fl::RoundHalfEven(x.Value() * 10).convert_to<int>()); }

TEST(NextRound, TheBoundsAreWhereThePostedScoreMovesTheIndex)
{
    int checked = 0;
    int leaving = 0;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        std::mt19937 rng(seed);
        const fl::TScoreTable table = fltest::RandomScores(rng, 3 + static_cast<int>(rng() % 40));
        const fl::TNextRound next = fl::NextRound(table);
        fl::TUsedScores used;
        ASSERT_EQ(next.Index, fl::HandicapIndex(table, ScoreSource::AdjustedFirst, 1, fl::IndexOutput::Silent(), {}, used));
        if (next.Leaving) {
            ++leaving;
            EXPECT_EQ(next.Leaving->Used, std::find(used.begin(), used.end(), next.Leaving->Position) != used.end())
                << seed;
        }
        if (!next.HasIndex())
            continue;
        ++checked;
        const Real48 now = next.Index;
        const auto after = [&](int tenths) { return IndexOf(Posting(table, WithDifferential(tenths))); };
        ASSERT_TRUE(next.HighestLowering) << seed;
        const int lower = TenthsOf(*next.HighestLowering);
        EXPECT_LT(after(lower), now) << seed;
        EXPECT_FALSE(after(lower + 1) < now) << seed;
        if (next.HighestKeeping) {
            const int keep = TenthsOf(*next.HighestKeeping);
            EXPECT_EQ(after(keep), now) << seed;
            EXPECT_GT(after(keep + 1), now) << seed;
        } else {
            EXPECT_EQ(after(9999), now) << seed;
        }

        // The score to beat at a course, posted there.
        const char *rating = "71.3", *slope = "131";
        const auto score = fl::HighestScoreFor(*next.HighestLowering, rating, slope);
        if (!score)
            continue;
        EXPECT_LT(IndexOf(Posting(table, Posted(std::to_string(*score), rating, slope))), now) << seed;
        EXPECT_FALSE(IndexOf(Posting(table, Posted(std::to_string(*score + 1), rating, slope))) < now) << seed;
    }
    EXPECT_GT(checked, 30);
    EXPECT_GT(leaving, 10);
}

// ---- The score to beat -------------------------------------------------------

TEST(NextRound, TheHighestScoreForADifferential)
{
    struct {
        const char *differential, *rating, *slope;
        std::optional<int> score;
    } const cases[] = {
        // (85 - 70.1) * 113 / 125 = 13.47 is 13.5; 86 gives 14.37, 14.4.
        {"14.0", "70.1", "125", 85},
        {"13.5", "70.1", "125", 85},
        {"13.4", "70.1", "125", 84},
        {"0.0", "72.0", "113", 72},
        {"-3.0", "72.0", "113", 69},
        // Even 1 stroke is above it; a slope of 0 gives no differential to speak of.
        {"-99.9", "72.0", "113", std::nullopt},
        {"10.0", "72.0", "0", std::nullopt},
        // Beyond what a score file keeps: 999 at most.
        {"999.9", "72.0", "113", 999},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fl::HighestScoreFor(Real48(fl::StrToFloat(c.differential)), c.rating, c.slope), c.score)
            << c.differential << " at " << c.rating << " / " << c.slope;
    EXPECT_THROW(fl::HighestScoreFor(Real48(), "7O.1", "125"), fl::EConvertError);
}

TEST(NextRound, TheLineOfTheCourseHandicapWindow)
{
    fl::TCourseSummaryRec course{"ALDER BROOK", "70.1", "125", "72"};
    fl::TNextRound next;
    next.Counted = 12;
    next.HighestLowering = Real48(fl::StrToFloat("14.0"));
    EXPECT_EQ(fl::ScoreToBeatLine(next, course), "Shoot 85 or better at ALDER BROOK to lower the index.");
    next.HighestLowering = Real48(fl::StrToFloat("-99.0"));
    EXPECT_EQ(fl::ScoreToBeatLine(next, course), "No score at ALDER BROOK lowers the index.");
    next.Counted = 3;
    EXPECT_EQ(fl::ScoreToBeatLine(next, course), "2 more usable scores give an index.");
}

} // namespace
