#pragma once

#include "engine/index.h"
#include "engine/number.h"

#include "data/courses.h"
#include "data/scores.h"

#include <optional>
#include <string>
#include <string_view>

namespace fl {

// What the golfer's next round can do to the index (AdjustedFirst, places 1,
// as the score history window and the golfer list compute it): which score
// leaves the 20 counted when it is posted, and which differentials lower the
// index, keep it or raise it.

// The score that leaves the 20 counted when one more is posted.
struct TLeavingScore {
    int Position = 0; // in the score table, from 1
    Real48 Differential;
    bool Used = false; // one of the differentials today's index is made of
};

struct TNextRound {
    Real48 Index;     // today's, as HandicapIndex gives it; 0.0 without one
    int Counted = 0;  // usable scores counted today, 0 to 20
    // None while fewer than 20 are counted: the next score joins them.
    std::optional<TLeavingScore> Leaving;
    // Differentials to the tenth, with an index today (5 usable scores or
    // more): any up to HighestLowering lowers the index, any above it up to
    // HighestKeeping keeps it, any above that raises it. HighestLowering is
    // none when no differential lowers it, HighestKeeping none when none
    // raises it (the 20 are full and the one to leave is not used).
    std::optional<Real48> HighestLowering;
    std::optional<Real48> HighestKeeping;

    bool HasIndex() const;
    // How many more usable scores give an index: 0 with one.
    int ScoresToAnIndex() const;
};

// For a golfer's scores sorted newest first. The differentials are searched
// from -999.9 to 999.9. A present rating, slope or score among those counted
// that is not a number throws EConvertError.
TNextRound NextRound(const TScoreTable &scores);
TNextRound NextRound(const TScoreRefs &scores);

// The highest whole score at a course (rating and slope as typed) whose
// differential is at most differential: the score the next round must not
// exceed. Scores run from 1 to 999, what a score file keeps; none when even 1
// is above it, or when the slope is not above 0. A rating or slope that is
// not a number throws EConvertError.
std::optional<int> HighestScoreFor(const Real48 &differential, std::string_view rating, std::string_view slope);

// The line under the score history list: "Next round: the 03/02/2024 score
// (diff 12.3, used) leaves the 20; a differential under 14.1 lowers the
// index.", or how many more usable scores give an index. scores is the table
// next was computed from.
std::string NextRoundLine(const TScoreTable &scores, const TNextRound &next);
std::string NextRoundLine(const TScoreRefs &scores, const TNextRound &next);

// The line of the course handicap window once a course is picked: "Shoot 84
// or better at ALDER BROOK to lower the index.", or how many more usable
// scores give an index.
std::string ScoreToBeatLine(const TNextRound &next, const TCourseSummaryRec &course);

} // namespace fl
