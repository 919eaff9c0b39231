#pragma once

#include "data/convert.h"

#include <cstdint>
#include <string_view>

namespace fl {

// The strokes a golfer receives at a course: index * slope / 113 in working
// precision throughout (nothing kept), rounded to the whole number, an exact
// half to even (12.5 at slope 113 gives 12, 13.5 gives 14). The texts are
// converted with StrToFloat, blanks around them allowed; an empty or
// non-numeric text throws EConvertError. A result beyond the 16-bit range,
// a product beyond even the working range included, throws EFailure
// "Range check error" rather than wrapping round.
std::int16_t CourseHandicap(std::string_view index, std::string_view slope);
// The same for an index already computed (the handicap list and cards).
std::int16_t CourseHandicap(const Extended &index, std::string_view slope);

// Par plus the course handicap.
int PredictedScore(int par, int handicap);

} // namespace fl
