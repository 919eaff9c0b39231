#pragma once

// Both handicap methods side by side, score after score.

#include "engine/index.h"
#include "engine/whs.h"

#include "data/scores.h"

#include <optional>
#include <vector>

namespace fl {

// Both indexes after each score of scores, oldest first; an index stays as
// it was after a score that changed nothing. None while a method gives none.
struct TMethodsPoint {
    int Position = 0; // in the score table, from 1
    std::optional<Real48> Classic;
    std::optional<int> Whs; // tenths
};
std::vector<TMethodsPoint> CompareMethods(const TScoreTable &scores, const TWhsRecord &record);

} // namespace fl
