#pragma once

// The day's competition results: the cards of one date at one course ranked
// in net stroke play or in the Stableford, each golfer playing off the
// handicap in effect on that date, ties broken by countback. Worked out from
// the golfers' score tables as the files hold them, one golfer at a time, so
// that a club of many golfers never needs all their files at once.

#include "engine/columns.h"
#include "engine/whs.h"

#include "data/courses.h"
#include "data/scores.h"
#include "data/whsfiles.h"

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fl {

// A date and course on which two or more golfers have a score.
struct TCompetitionDay {
    std::string Date;       // stored, yyyymmdd
    std::string CourseName;
    int Golfers = 0;
    friend bool operator==(const TCompetitionDay &, const TCompetitionDay &) = default;
};

// Collects the days of competitions from each golfer's scores in turn.
class TCompetitionDays {
public:
    void Add(const TScoreTable &scores);
    // Newest first; of one date, by course name.
    std::vector<TCompetitionDay> Days() const;

private:
    std::vector<TCompetitionDay> seen_;
};

// The course as a competition needs it: its pars, its stroke indexes (none
// unless each of 1 to 18 stands once) and its rating and slope texts.
struct TCompetitionCourse {
    std::string Name;
    std::array<int, HolesPerRound> Par{};
    std::optional<std::array<int, HolesPerRound>> StrokeIndex;
    std::string Rating;
    std::string Slope;
    int ParTotal() const;
};
// The course of the catalogue with its entry of "courses.whs", if any. A par
// that is no number counts 0; a stroke index that is no number leaves the
// course without stroke indexes.
TCompetitionCourse CompetitionCourseOf(const TCourseRec &course, const TWhsCourseRec *whsCourse);

// A handicap index as one method gives it: tenths, and the text shown.
struct TIndexOnDate {
    int Tenths = 0;
    std::string Text;
};

// The handicaps at the course: the course handicap as shown and the playing
// handicap at the allowance.
struct TPlayingHandicaps {
    int CourseHandicap = 0;
    int PlayingHandicap = 0;
};

// The steps of a competition that depend on the handicap method.
class TCompetitionMethod {
public:
    virtual ~TCompetitionMethod() = default;
    virtual HandicapMethod Method() const = 0;
    // Percent of the course handicap played off by default.
    virtual int DefaultAllowance() const = 0;
    // The index in effect on date (yyyymmdd) from the golfer's scores dated
    // before it; scores sorted newest first, terms as the table has them.
    // None for a golfer without an index on that day.
    virtual std::optional<TIndexOnDate> IndexOnDate(const TScoreTable &scores, const TWhsScoreTermsList &terms,
                                                    std::string_view date) const = 0;
    // The handicaps of that index at the course, at percent of the course
    // handicap; none when the course has no rating or slope to make them.
    virtual std::optional<TPlayingHandicaps> Handicaps(const TIndexOnDate &index, const TCompetitionCourse &course,
                                                       int percent) const = 0;
};

// Classic: the index of the scores before the day (from their adjusted
// scores, as the score history shows it), the classic course handicap, the
// whole-number course handicap at the allowance; 100 % by default.
std::unique_ptr<TCompetitionMethod> ClassicCompetitionMethod();
// The World Handicap System: the index in effect as the record gives it,
// the unrounded course handicap at the allowance; 95 % by default. The
// tables are the catalogue and "courses.whs", which must outlive it.
std::unique_ptr<TCompetitionMethod> WhsCompetitionMethod(const TCourseTable &courses,
                                                         const TWhsCourseTable &whsCourses);

// Nearest whole number of courseHandicap * percent / 100, an exact half up.
int AllowanceOf(int courseHandicap, int percent);

// Why a golfer who played takes no place.
enum class TCompetitionStanding {
    Plays,
    NineHoles,     // a nine-hole score: no part in an 18-hole competition
    NoIndex,       // no index on the day: the gross order only
    NoHandicap,    // the course has no rating or slope to turn the index into a course handicap
    TotalsOnly,    // a card of totals only: no Stableford
    HoleNotPlayed, // a hole without a score: no net stroke play return
};

// A golfer's card of the day, with the index played off.
struct TCompetitionEntry {
    std::string LongName;
    std::string ShortName;
    int Gross = 0;
    std::array<int, HolesPerRound> Holes{}; // 0: not played
    bool HasHoles = false;                  // false: a card of totals only
    bool Nine = false;
    std::optional<TIndexOnDate> Index;
};

// The golfer's first card of the day at the course, or none; one walk of the
// scores for the card and one of the method for the index. A score that is no
// number throws EConvertError.
std::optional<TCompetitionEntry> CompetitionEntryOf(std::string_view longName, std::string_view shortName,
                                                    const TScoreTable &scores, const TWhsScoreTermsList &terms,
                                                    const TCompetitionDay &day, const TCompetitionMethod &method);

enum class TCompetitionFormat { Net, Stableford };

// A fraction of strokes, kept exact.
struct TStrokeFraction {
    long long Numerator = 0;
    long long Denominator = 1;
};
// "36", "70/3", "-1/2".
std::string FractionText(const TStrokeFraction &fraction);

// One line of the results.
struct TCompetitionRow {
    std::string Position; // "1", "2=" (shared); empty for a golfer without a place
    std::string LongName;
    std::string ShortName;
    int Gross = 0;
    std::string IndexText;
    std::optional<int> CourseHandicap;
    std::optional<int> PlayingHandicap;
    std::optional<int> Net;
    std::optional<int> Points;
    std::string TieBreak; // the countback that decided the place, or why there is no place
    TCompetitionStanding Standing = TCompetitionStanding::Plays;
};

struct TCompetitionResults {
    std::vector<TCompetitionRow> Rows; // the places in order, then the golfers without one by gross
    // When not empty no places could be worked out, and this says why.
    std::string Shortfall;
};

// The countback levels, the last of the card first: holes 10-18, 13-18,
// 16-18 and 18, net taking off 1/2, 1/3, 1/6 and 1/18 of the playing handicap.
inline constexpr int CountbackLevels = 4;

// The results of the entries at the course in format at percent of the
// course handicap. Stableford without stroke indexes has no places and says
// "Stableford needs the stroke indexes of <course> (Course maintenance)".
TCompetitionResults CompetitionResults(std::span<const TCompetitionEntry> entries, const TCompetitionCourse &course,
                                       const TCompetitionMethod &method, TCompetitionFormat format, int percent);

// Strokes received on a hole of stroke index si (1 = hardest) with playing
// handicap ph; negative where a plus handicap gives one back.
int StrokesReceived(int ph, int si);

// Stableford points of a hole: 2 + par + strokes - gross, at least 0; a hole
// not played (0) scores 0.
int StablefordPoints(int gross, int par, int strokes);

// The columns of the results, for the printed report and the CSV file: the
// position, the golfer (cut on paper, whole in CSV; the short name in CSV
// only), gross, index, course and playing handicaps, net and points (on
// paper the one of the format) and the tie-break.
TColumns<TCompetitionRow> CompetitionColumns(TCompetitionFormat format);

// What a standing says in the tie-break column.
std::string StandingText(TCompetitionStanding standing);

} // namespace fl
