#pragma once

// The trend chart of the World Handicap System's index.

#include "engine/trend.h"
#include "engine/whs.h"

#include "data/scores.h"

namespace fl {

// The trend window's chart with the World Handicap System: the WHS
// differentials as dots by date, filled for those today's WHS Index is made
// of, and the WHS Index after each score as a line of steps; the window says
// why instead when there is no WHS Index to show.
TTrendChart WhsTrendChart(const TScoreTable &scores, const TWhsRecord &record);

} // namespace fl
