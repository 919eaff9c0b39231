#pragma once

#include "data/scores.h"
#include "data/whsfiles.h"
#include "engine/index.h"

#include <string_view>

namespace fl {

// The lines of the index explanation window by the data folder's method,
// from scores (sorted newest first) with the terms of the golfer's file or
// those given.
TScreenLines IndexExplanationLines(const TScoreTable &scores, std::string_view shortName, std::string_view golferName);
TScreenLines IndexExplanationLines(const TScoreTable &scores, const TWhsScoreTermsList &terms,
                                   std::string_view golferName);

} // namespace fl
