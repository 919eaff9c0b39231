#pragma once

// What the golfer's next round can do to the World Handicap System's index.

#include "engine/whs.h"

#include "data/courses.h"
#include "data/scores.h"

#include <optional>
#include <span>
#include <string>

namespace fl {

// What the golfer's next round can do to the WHS Index: the score that
// leaves the 20 most recent counted when one more is counted, and the
// highest differential that lowers the index (a round played the day after
// the last one on file, 18 holes, PCC 0). Differentials are searched from
// -99.9 to 99.9; the index rises with the differential of the round added.
struct TWhsNextRound {
    int Counted = 0;                 // counted scores today
    std::optional<int> Leaving;      // line of the record (oldest first) that leaves, from 20 counted on
    std::optional<int> HighestLowering; // tenths; none without an index or when none lowers it
};
TWhsNextRound WhsNextRound(std::span<const TWhsScore> scores, const TWhsRecord &record);

// The line under the score history list: "Next round: the 03/02/2024 score
// (diff 12.3, used) leaves the 20; a differential of 14.1 or less lowers the
// WHS Index.", or how many more scores with a differential give one.
std::string WhsNextRoundLine(const TScoreTable &scores, const TWhsRecord &record, const TWhsNextRound &next);

// The line of the course handicap window once a course is picked: "Shoot 84
// or better at ALDER BROOK to lower the WHS Index." (the highest 18-hole
// adjusted score at the course's rating and slope, PCC 0, whose differential
// is next's highest lowering one), or how many more scores with a
// differential give a WHS Index. A rating or slope that is no number throws
// EConvertError.
std::string WhsScoreToBeatLine(const TWhsNextRound &next, const TCourseSummaryRec &course);

} // namespace fl
