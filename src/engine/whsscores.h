#pragma once

// A golfer's score table as the World Handicap System reads it: the record of
// whs.h, oldest score first, from the texts of the classic files and the
// system's own (whsfiles.h).

#include "engine/whs.h"

#include "data/courses.h"
#include "data/scores.h"
#include "data/whsfiles.h"

#include <optional>
#include <string_view>
#include <vector>

namespace fl {

// The record of scores (sorted newest first, as kept): entry j is the score
// at table position Count() - j. terms are WhsScoreTerms of the table. Par
// comes from the catalogue, stroke indexes and the ratings and slopes of the
// nines from the system's course file, by course name; each score keeps its
// own 18-hole rating and slope. A kind other than 18, F or B or a PCC other
// than a whole number from -1 to +3 makes the score unusable, its Fault
// saying why. A nine played where the course has no rating
// of that nine takes the score's 18-hole rating / 2 and its slope. A present
// text that is no number throws EConvertError as the classic computations do.
std::vector<TWhsScore> WhsScoresOf(const TScoreTable &scores, const TWhsScoreTermsList &terms,
                                   const TCourseTable &courses, const TWhsCourseTable &whsCourses);

// WhsStanding(WhsScoresOf(scores, terms, courses, whsCourses)), each score
// read as the walk takes it: the record itself is never made.
TWhsStanding WhsStandingOf(const TScoreTable &scores, const TWhsScoreTermsList &terms, const TCourseTable &courses,
                           const TWhsCourseTable &whsCourses);

// A rating text in hundredths of a stroke ("71.2" is 7120), exactly; none
// when it is not present (empty, "0", "XXX"). A present text that is not a
// plain decimal of at most two places throws EConvertError.
std::optional<int> WhsHundredths(std::string_view text);

// A whole number text as a score or a par holds it; none when it is not
// present (empty, "0", "XXX"). A present text that is no number throws
// EConvertError.
std::optional<int> WholeOf(std::string_view text);

// The table position of line j of the record made of a table of count scores.
inline int WhsTablePosition(int count, int line) { return count - line; }

// A hole's strokes as a score holds them: 0 for a hole not played (empty or
// "0"); a text that is no number throws EConvertError.
int HoleStrokes(std::string_view text);

} // namespace fl
