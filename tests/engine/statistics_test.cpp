/*
 * Checks the golfer statistics against figures that can be worked out by hand. Card turns a gross
 * score and optional holes into a score record, and Golfer collects five such records with their
 * terms and one course's pars. Each test builds its own Golfer and passes its three tables, with a
 * range, to GolferStatistics. The order in which cards are added matters, because the tables are
 * read newest first and the terms are matched to them by place.
 */
#include "engine/statistics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Holes = std::vector<int>;

const Holes CardA{5, 5, 4, 6, 5, 5, 3, 5, 6, 5, 4, 6, 5, 5, 4, 3, 6, 5}; // 87
const Holes CardB{6, 5, 4, 7, 5, 6, 4, 5, 6, 5, 4, 7, 6, 5, 5, 4, 6, 5}; // 95
const Holes CardC{4, 4, 3, 4, 4, 4, 2, 4, 5, 4, 3, 5, 4, 4, 4, 3, 5, 4}; // 70

// The gross is stored as given and is not summed from the holes, so a caller must keep the two in
// step. Without holes the hole and putt cells stay untouched, which makes a card of totals.
fl::TScoreRec Card(const std::string &date, const std::string &course, int gross, const Holes &holes = {},
                   int putts = 0)
{
    fl::TScoreRec rec;
    rec.Date = date;
    rec.CourseName = course;
    rec.Score = std::to_string(gross);
    for (std::size_t h = 0; h < holes.size(); ++h) {
        rec.HoleScore[h] = std::to_string(holes[h]);
        // A hole with 0 strokes was not played and gets 0 putts whatever the caller passed.
        rec.Putts[h] = std::to_string(holes[h] ? putts : 0);
    }
    return rec;
}

struct Golfer {
    fl::TScoreTable scores;
    fl::TWhsScoreTermsList terms;
    fl::TCourseTable courses;

    Golfer()
    {
        // Newest first: two cards of holes, a card of totals elsewhere, a
        // front nine, and a card of the year before.
        Holes front(CardB.begin(), CardB.begin() + 9);
        // Zeros fill the back nine, so the card has 18 cells of which only nine count as played.
        front.resize(18, 0);
        for (const fl::TScoreRec &rec :
             {Card("20240620", "MEADOW CREEK", 70, CardC, 2), Card("20240615", "MEADOW CREEK", 87, CardA),
              Card("20240610", "OAK", 90), Card("20240601", "MEADOW CREEK", 48, front),
              Card("20230501", "MEADOW CREEK", 95, CardB)})
            scores[scores.Add()] = rec;
        // One entry per score. This list counts from 0, so entry 3 belongs to the fourth card
        // added, the front nine of 48.
        terms.resize(5);
        terms[3].Kind = "F";
        fl::TCourseRec course;
        course.CourseName = "MEADOW CREEK";
        const int par[] = {4, 4, 3, 5, 4, 4, 3, 4, 5, 4, 3, 5, 4, 4, 4, 3, 5, 4};
        for (std::size_t h = 0; h < 18; ++h)
            course.Par[h] = std::to_string(par[h]);
        courses[courses.Add()] = course;
    }
};

std::vector<int> HoleNumbers(const std::vector<fl::THomeHole> &holes)
{
    std::vector<int> numbers;
    for (const fl::THomeHole &h : holes)
        numbers.push_back(h.Hole);
    return numbers;
}

TEST(Statistics, AGolferWorkedByHand)
{
    const Golfer g;
    const fl::TGolferStatistics s = fl::GolferStatistics(g.scores, g.terms, g.courses, {});
    EXPECT_EQ(s.Rounds, 3);
    EXPECT_EQ(s.TotalsOnly, 1);
    EXPECT_EQ(s.Nines, 1);
    // 70 + 87 + 90 + 95 over four 18-hole rounds, the card of totals too.
    ASSERT_TRUE(s.ScoringAverage);
    EXPECT_DOUBLE_EQ(*s.ScoringAverage, 85.5);
    // Par 3s: 3 2 3 3 | 4 3 4 3 | 4 4 4 4 | the nine's 4 4: 49 strokes on 14 holes.
    EXPECT_EQ(s.ByPar[0].Holes, 14);
    EXPECT_EQ(s.ByPar[0].Strokes, 49);
    EXPECT_DOUBLE_EQ(*s.ByPar[0].AgainstPar(3), 0.5);
    // Ten par 4s on each of three full cards and five on the nine: 3 x 10 + 5.
    EXPECT_EQ(s.ByPar[1].Holes, 35);
    EXPECT_EQ(s.ByPar[1].Strokes, 169);
    EXPECT_EQ(s.ByPar[2].Holes, 14);
    EXPECT_EQ(s.ByPar[2].Strokes, 82);
    // 63 holes: Cy's two birdies, 19 pars, 34 bogeys, 8 doubles.
    EXPECT_EQ(s.HolesJudged, 63);
    EXPECT_EQ(s.Results, (std::array<int, fl::HoleResults>{0, 2, 19, 34, 8, 0}));
    EXPECT_DOUBLE_EQ(s.Share(fl::THoleResult::Par), 19.0 / 63);
    // Putts only on the newest card: 2 a hole.
    EXPECT_EQ(s.PuttRounds, 1);
    EXPECT_DOUBLE_EQ(*s.PuttsPerRound(), 36);
    EXPECT_DOUBLE_EQ(*s.PuttsPerHole(), 2);
    // Hole 7 (+1 over 4 cards) is the best; holes 1 and 6 (+5 over 4) the worst.
    EXPECT_EQ(s.HomeCourse, "MEADOW CREEK");
    // Holes 15 and 16 are both +1 over 3 cards; the tie goes to the lower number.
    EXPECT_EQ(HoleNumbers(s.BestHoles), (std::vector<int>{7, 15, 16}));
    EXPECT_DOUBLE_EQ(s.BestHoles[0].AgainstPar, 0.25);
    // Holes 4, 12 and 13 all average +1.0, and the lowest number takes the third place.
    EXPECT_EQ(HoleNumbers(s.WorstHoles), (std::vector<int>{1, 6, 4}));
    EXPECT_DOUBLE_EQ(s.WorstHoles[0].AgainstPar, 1.25);
    // The running average, oldest first: 95, 92.5, 90 2/3, 85.5.
    ASSERT_EQ(s.Averages.size(), 4u);
    EXPECT_DOUBLE_EQ(s.Averages[1].Average, 92.5);
    EXPECT_DOUBLE_EQ(s.Averages[3].Average, 85.5);
    EXPECT_EQ(s.Averages[3].Date.Day, 20);
}

TEST(Statistics, AYearOrTheLastRounds)
{
    const Golfer g;
    const fl::TGolferStatistics year = fl::GolferStatistics(g.scores, g.terms, g.courses, {fl::TStatisticsRange::Kind::Year, 2023});
    EXPECT_EQ(year.Rounds, 1);
    EXPECT_DOUBLE_EQ(*year.ScoringAverage, 95);
    // The 2023 card was built with 0 putts, so there is no putting average rather than one of 0.
    EXPECT_FALSE(year.PuttsPerRound());
    EXPECT_EQ(fl::StatisticsYears(g.scores), (std::vector<int>{2024, 2023}));

    fl::TScoreTable many;
    // All 25 share one date, so only table order tells which are newest: the first 20 added, 80 to
    // 99.
    for (int k = 0; k < 25; ++k)
        many[many.Add()] = Card("20240101", "MEADOW CREEK", 80 + k, CardA);
    const fl::TGolferStatistics last = fl::GolferStatistics(many, {}, g.courses, {fl::TStatisticsRange::Kind::Last20});
    EXPECT_EQ(last.Rounds, 20);
    EXPECT_DOUBLE_EQ(*last.ScoringAverage, 89.5) << "80 to 99, the newest 20";
    const fl::TGolferStatistics none = fl::GolferStatistics({}, {}, g.courses, {});
    EXPECT_FALSE(none.ScoringAverage);
    EXPECT_TRUE(none.HomeCourse.empty());
}

} // namespace
