#pragma once

// The World Handicap System's figures as the windows and reports show them:
// the explanation of the index, line by line in the manner of the classic
// one, and both methods' indexes after each score.

#include "engine/index.h"
#include "engine/trend.h"
#include "engine/whs.h"

#include "data/courses.h"
#include "data/lines.h"
#include "data/scores.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fl {

// The explanation of record, made of scores (sorted newest first): the
// count line, the method line, one line per differential used (lowest
// first, with the exceptional score reduction it carries), the average, the
// adjustment or the cap (or the limit of 54.0), an empty line and the
// result: 14 lines at most, as the index explanation window holds.
std::vector<std::string> WhsExplanation(const TScoreTable &scores, const TWhsRecord &record, std::string_view golferName);
// The same lines in the 14 fields of the explanation window.
TScreenLines WhsScreenLines(const TScoreTable &scores, const TWhsRecord &record, std::string_view golferName);

// "12.3", or what the score has instead of a differential: "short",
// "pending", "unusable", or "unusable: " and the score's fault ("unusable:
// PCC 18 is outside −1 to +3").
std::string WhsDifferentialText(const TWhsLine &line);

// Both indexes after each score of scores, oldest first; an index stays as
// it was after a score that changed nothing. None while a method gives none.
struct TMethodsPoint {
    int Position = 0; // in the score table, from 1
    std::optional<Real48> Classic;
    std::optional<int> Whs; // tenths
};
std::vector<TMethodsPoint> CompareMethods(const TScoreTable &scores, const TWhsRecord &record);

// The trend window's chart with the World Handicap System: the WHS
// differentials as dots by date, filled for those today's WHS Index is made
// of, and the WHS Index after each score as a line of steps; the window says
// why instead when there is no WHS Index to show.
TTrendChart WhsTrendChart(const TScoreTable &scores, const TWhsRecord &record);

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
