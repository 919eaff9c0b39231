/*
 * Builds the explanation's lines by the folder's handicap method: the first overload finds the
 * terms, the second picks the calculation.
 */
#include "indexexplanation.h"

#include "engine/whsexplain.h"
#include "engine/whsrecord.h"
#include "ui/method.h"

namespace fl {

TScreenLines IndexExplanationLines(const TScoreTable &scores, std::string_view shortName, std::string_view golferName)
{
    // Only the WHS branch below reads the terms, so for Classic nothing is loaded and an empty
    // list is passed.
    if (CurrentHandicapMethod() != HandicapMethod::Whs)
        return IndexExplanationLines(scores, TWhsScoreTermsList{}, golferName);
    return IndexExplanationLines(scores, LoadWhsScoreTerms(scores, shortName), golferName);
}

TScreenLines IndexExplanationLines(const TScoreTable &scores, const TWhsScoreTermsList &terms,
                                   std::string_view golferName)
{
    if (CurrentHandicapMethod() == HandicapMethod::Whs)
        return WhsScreenLines(scores, WhsRecordWithTerms(scores, terms), golferName);
    TScreenLines lines;
    TUsedScores used;
    // Run for the lines it writes through the screen output; used is filled only because the call
    // needs it.
    HandicapIndex(scores, ScoreSource::AdjustedFirst, 1, IndexOutput::Screen(lines), golferName, used);
    return lines;
}

} // namespace fl
