#pragma once

// The explanation of the World Handicap System's index, line by line in the
// manner of the classic one, as the explanation window and the reports show it.

#include "engine/index.h"
#include "engine/whs.h"

#include "data/courses.h"
#include "data/lines.h"
#include "data/scores.h"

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

} // namespace fl
