#include "coursehcp.h"

#include "engine/number.h"

#include "data/errors.h"

#include <limits>

namespace fl {

std::int16_t CourseHandicap(std::string_view index, std::string_view slope)
{
    return CourseHandicap(StrToFloat(index), slope);
}

std::int16_t CourseHandicap(const Extended &index, std::string_view slope)
{
    // Index times slope may leave even the working range (an infinity); the
    // test is written so that it refuses that as well as a NaN.
    const Extended strokes = RoundHalfEven(index * StrToFloat(slope) / 113);
    if (!(strokes >= std::numeric_limits<std::int16_t>::min() && strokes <= std::numeric_limits<std::int16_t>::max()))
        throw EFailure("Range check error");
    return strokes.convert_to<std::int16_t>();
}

int PredictedScore(int par, int handicap) { return par + handicap; }

} // namespace fl
