#pragma once

// A golfer's statistics from the cards on file: how the rounds were scored,
// how each kind of hole was played against its par, the putts, and the holes
// of the course played most. Cards of totals only count only in the scoring
// average; nines only in what is worked out hole by hole.

#include "data/courses.h"
#include "data/dateentry.h"
#include "data/scores.h"
#include "data/whsfiles.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace fl {

// Which of the golfer's cards count.
struct TStatisticsRange {
    enum class Kind { All, Last20, Year } Which = Kind::All;
    int Year = 0; // for Year
};

// How a played hole went against its par.
enum class THoleResult { EagleOrBetter, Birdie, Par, Bogey, DoubleBogey, Worse };
inline constexpr int HoleResults = 6;

struct TParStatistics {
    int Holes = 0;  // played with a known par of this value
    int Strokes = 0;
    std::optional<double> Average() const;
    std::optional<double> AgainstPar(int par) const;
};

struct THomeHole {
    int Hole = 0; // 1 to 18
    int Par = 0;
    int Played = 0;
    double AgainstPar = 0; // average strokes over par
};

struct TStatisticsPoint {
    CalendarDate Date{};
    double Average = 0; // the scoring average of the 18-hole rounds up to this one
};

struct TGolferStatistics {
    int Rounds = 0;       // 18-hole cards of holes
    int TotalsOnly = 0;   // 18-hole cards of totals, in the scoring average only
    int Nines = 0;        // nine-hole cards, in the figures of holes only
    int UnknownPar = 0;   // cards of holes whose course has no pars in the catalogue
    std::optional<double> ScoringAverage; // of the 18-hole rounds, holes or totals
    std::array<TParStatistics, 3> ByPar;  // par 3, 4, 5
    std::array<int, HoleResults> Results{}; // holes played, by result against par
    int HolesJudged = 0;                  // their sum
    int PuttRounds = 0;                   // 18-hole rounds with putts entered
    int Putts = 0;                        // in those rounds
    int PuttHoles = 0;                    // holes of those rounds with a putt count
    std::optional<double> PuttsPerRound() const;
    std::optional<double> PuttsPerHole() const;
    std::string HomeCourse;               // the course of the most cards of holes
    std::vector<THomeHole> BestHoles;     // the home course's holes, best first (at most 3)
    std::vector<THomeHole> WorstHoles;    // worst first (at most 3)
    std::vector<TStatisticsPoint> Averages; // oldest first, 18-hole rounds with a calendar date
    double Share(THoleResult result) const;
};

// The statistics of the golfer's scores (sorted newest first) in range; terms
// say which are nines, the catalogue gives the pars. A score that is no
// number throws EConvertError.
TGolferStatistics GolferStatistics(const TScoreTable &scores, const TWhsScoreTermsList &terms,
                                   const TCourseTable &courses, const TStatisticsRange &range);

// The years of the golfer's dated scores, newest first.
std::vector<int> StatisticsYears(const TScoreTable &scores);

} // namespace fl
