#pragma once

// The World Handicap System beside the classic index: a golfer's scoring
// record walked once, oldest score first, each score adjusted with the index
// in effect on its date (net double bogey), its differential, the exceptional
// score reduction, the index after it with the Low Handicap Index and the soft
// and hard caps. Exact arithmetic throughout: every value that is rounded is
// held as whole numbers (tenths of a stroke, hundredths of a rating) or as a
// quotient of two, so an exact half is seen as a half and goes up.

#include "data/dateentry.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace fl {

constexpr int WhsHoles = 18;

// The playing conditions calculation moves a day's differentials by whole
// strokes within these.
constexpr int WhsLowestPcc = -1;
constexpr int WhsHighestPcc = 3;

// An index above this many tenths is 54.0.
constexpr int WhsHighestIndex = 540;

// What a score was played over: 18 holes, or the front (holes 1 to 9) or back
// (10 to 18) nine. A nine keeps its hole values in their own places.
enum class WhsKind { Eighteen, Front, Back };

// One score of the record.
struct TWhsScore {
    CalendarDate Date{};              // the day played; a day the calendar lacks makes it unusable
    WhsKind Kind = WhsKind::Eighteen;
    std::array<int, WhsHoles> Holes{}; // strokes per hole; 0 = not played
    std::optional<int> Total;          // the gross score as typed
    std::optional<int> Adjusted;       // the adjusted score as typed, taken by a card of totals only
    // Course rating (hundredths of a stroke: 71.2 is 7120, a nine's 35.25 is
    // 3525) and slope of what was played: the 18 holes or the nine.
    std::optional<int> Rating;
    std::optional<int> Slope;
    // The course's pars and 18-hole stroke indexes; needed only by a card of
    // holes. Stroke indexes that are not each of 1 to 18 once are taken as
    // none; without them a card is adjusted only when the allocation cannot
    // matter (every hole played, none above the maximum of the hole that
    // receives the fewest strokes), and is unusable otherwise.
    std::optional<std::array<int, WhsHoles>> Par;
    std::optional<std::array<int, WhsHoles>> StrokeIndex;
    int Pcc = 0; // playing conditions, -1 to +3
    // Why the score cannot be used whatever its figures (a PCC or kind that
    // the system does not know); empty when there is nothing against it.
    std::string Fault;
};

enum class WhsStatus {
    Counted,  // has a differential and makes the record
    Short,    // too few holes played for an acceptable score
    Pending,  // a nine with no index in effect on its date
    Unusable, // no rating, slope, score, par or stroke index where one is needed, no calendar date, or a fault
};

enum class WhsCap { None, Soft, Hard };

// One calculation of the index, after a counted score.
struct TWhsCalculation {
    int Counted = 0;        // scores in the window: the 20 most recent counted, or all if fewer
    int Used = 0;           // lowest values averaged
    std::int64_t Sum = 0;   // of those values, in tenths (differentials with their reductions)
    int Adjustment = 0;     // tenths added to the average with fewer than 6 scores: -20, -10 or 0
    int Average = 0;        // the rounded average plus the adjustment: the index before the caps
    std::optional<int> LowIndex; // the Low Handicap Index, from 20 counted scores on
    WhsCap Cap = WhsCap::None;
    bool Limited = false;   // brought down to 54.0
    int Index = 0;          // tenths: the result
};

// What one score comes to.
struct TWhsLine {
    WhsStatus Status = WhsStatus::Unusable;
    std::optional<int> InEffect;       // tenths: the index in effect on the round's date
    std::optional<int> CourseHandicap; // from that index, for what was played, when holes were adjusted
    std::optional<int> Adjusted;       // the adjusted gross score (of the nine, for a nine)
    std::optional<int> Differential;   // tenths; counted scores only
    int Reduction = 0;                 // tenths, 0, -10 or -20: the exceptional score reduction it brought
    int Carried = 0;                   // tenths: the reductions its differential carries today
    std::optional<TWhsCalculation> After; // the index calculated after it, from 3 counted scores on
    bool Used = false;                 // one of the values today's index is made of
    std::string Reason;                // an unusable score's fault, when it has one
};

// A value of the window of the 20 most recent counted scores: the
// differential with the reductions it carries, in tenths, and the score's
// place among the counted ones.
struct TWhsWindowValue {
    int Value;
    std::size_t Order;
};

// Where a walk of the record ends: all that one more score, dated after
// every score of it, takes on from.
struct TWhsWalkEnd {
    std::size_t Counted = 0;           // counted scores
    std::optional<int> InEffect;       // tenths: the index after the last counted score
    std::optional<int> LowIndex;       // the lowest index after a counted score within 365 days up to the last one's date
    std::optional<int> LastDay;        // the latest day of a score with a calendar date
    std::vector<TWhsWindowValue> Window; // lowest first, the more recent first among equal values
    std::vector<int> Recent;           // positions (from 0) of the 20 most recent counted scores, oldest first
};

struct TWhsRecord {
    std::vector<TWhsLine> Lines;       // one per score, in the order given
    std::vector<int> Used;             // positions (from 0) of today's used scores, lowest value first
    std::optional<TWhsCalculation> Today; // the last calculation: today's index; none below 3 counted
    std::optional<TWhsWalkEnd> End;    // where the walk ended; none in a record not made by WhsRecord
};

// Today's figures of a record without its lines: Today and Used as
// WhsRecord(scores) has them, and where the walk ends, by the same walk.
struct TWhsStanding {
    std::vector<int> Used;
    std::optional<TWhsCalculation> Today;
    TWhsWalkEnd End;
};

// The whole record, scores oldest first (the score table read from its last
// entry to its first; scores of one date keep their order). One walk: each
// score is adjusted with the index in effect on its date, the index after the
// last counted score dated before it, so all scores of one day share the
// index from before that day.
TWhsRecord WhsRecord(std::span<const TWhsScore> scores);
// The same walk keeping no line: for what shows only today's figures.
TWhsStanding WhsStanding(std::span<const TWhsScore> scores);
// The same of count scores handed one at a time, oldest first: score(s) is
// score s of the record, good until the next call. No score is kept, so a
// caller may make each one as it is asked for, in the same place.
TWhsStanding WhsStanding(std::size_t count, const std::function<const TWhsScore &(std::size_t)> &score);

// The walk's next step from the final state of a record: the line that one
// more score, dated after every score of the record, would get as the last
// of WhsRecord(scores and it), its index after it and its mark of use
// included, in steps that do not grow with the record. Made once from the
// scores and their record.
class TWhsNextLine {
public:
    TWhsNextLine(std::span<const TWhsScore> scores, const TWhsRecord &record);
    TWhsLine LineOf(const TWhsScore &score) const;
    // Where the record's walk ended.
    const TWhsWalkEnd &End() const { return end_; }

private:
    TWhsWalkEnd end_;
};

// What one score comes to with the index (tenths) given as the one in effect
// on its date, or none: its status, course handicap, adjusted gross score and
// differential, as the walk finds them; no reduction, no index after it.
TWhsLine WhsLineOf(const TWhsScore &score, std::optional<int> inEffect);

// The pieces, as the walk uses them.

// Nearest whole number of n / d (d > 0), an exact half up towards +infinity.
std::int64_t WhsRound(std::int64_t n, std::int64_t d);

// The course handicap of index (tenths) over what was played, unrounded:
// numerator over WhsCourseHandicapDenominator. 18 holes: index * slope / 113 +
// (rating - par); a nine: index / 2 * slope / 113 + (rating - par), the half
// index not rounded first. rating in hundredths.
constexpr std::int64_t WhsCourseHandicapDenominator = 22600;
std::int64_t WhsCourseHandicapExact(int index, WhsKind kind, int rating, int slope, int par);
int WhsCourseHandicap(int index, WhsKind kind, int rating, int slope, int par);
// The unrounded course handicap at allowance percent, rounded: 95 for
// individual stroke play; 100 gives the course handicap.
int WhsPlayingHandicap(int index, WhsKind kind, int rating, int slope, int par, int percent);

// Strokes received (negative: given back) on the hole of the given rank among
// the holes played (1 = hardest, by 18-hole stroke index), of holes played.
int WhsStrokesOnRank(int courseHandicap, int rank, int holes);

// The most a played hole counts for: par + 2 + strokes with an index in
// effect (net double bogey), par + 5 without one.
int WhsHoleMaximum(std::optional<int> courseHandicap, int par, int rank, int holes);

// The index (tenths) of A against the Low Handicap Index after the soft and
// hard caps, and which applied. Decreases are never limited.
struct TWhsCapped {
    int Index;
    WhsCap Cap;
};
TWhsCapped WhsCapped(int average, int lowIndex);

// Tenths as a text with one decimal, no padding: "13.2", "-2.3", "0.0". A
// plus index is shown with its minus sign.
std::string WhsTenthsText(int tenths);

// Day number of a calendar date, or none for a day the calendar lacks.
std::optional<int> WhsDayNumber(const CalendarDate &date);

} // namespace fl
