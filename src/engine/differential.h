#pragma once

#include "engine/number.h"

#include "data/courses.h"
#include "data/scores.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fl {

// Which score of a posted round a differential is taken from.
enum class ScoreSource {
    AdjustedFirst, // the adjusted gross score when present, else the gross score
    GrossOnly,     // the gross score
};

// A text stands for a value unless, cut at its first NUL, it is empty, "0" or
// "XXX" (the placeholders of a missing value). A present text may still fail
// to convert, which stops the computation that needs it.
bool IsPresent(std::string_view text);

// The score text a differential of this record is taken from (its true text).
std::string_view ScoreValueText(const TScoreRec &rec, ScoreSource source);
std::string_view ScoreValueText(const TScoreSummaryRec &rec, ScoreSource source); // gross score only

// Rating, slope and the score for the source all present, and neither the
// rating nor the slope a number that is zero ("00", "0.0"). A present text
// that is no number throws EConvertError, as PostedDifferential does.
bool IsUsable(const TScoreRec &rec, ScoreSource source);
bool IsUsable(const TScoreSummaryRec &rec, ScoreSource source);

// (score - rating) * 113 / slope, kept, then rounded to places decimals (an
// exact half to even) and kept again; 0.0 for a slope of 0. Posted scores take
// all three values in kept precision: Real48(StrToFloat(text)) each.
Real48 ScoreDifferential(const Real48 &score, const Real48 &rating, const Real48 &slope, int places);
// The score entry window's differential: the score kept, rating and slope as
// converted, in working precision.
Real48 ScoreDifferential(const Real48 &score, const Extended &rating, const Extended &slope, int places);

// The differential of a posted score from its texts, or none when it is not
// usable for the source or its rating or slope converts to zero. A present text that is not a number throws
// EConvertError with the conversion's message.
std::optional<Real48> PostedDifferential(const TScoreRec &rec, ScoreSource source, int places = 1);
std::optional<Real48> PostedDifferential(const TScoreSummaryRec &rec, ScoreSource source, int places = 1);
// Throws what PostedDifferential(rec, source, places) would throw, converting
// the texts but computing the differential only when its values are extreme
// enough that it might overflow: a list makes sure of every score it holds
// at once and computes the differentials of the lines it shows.
void CheckPostedDifferential(const TScoreRec &rec, ScoreSource source, int places = 1);

// Equitable Stroke Control: the most a hole counts for, 6 to 11, by the
// golfer's handicap index (not a course handicap).
int EscMaximum(const Extended &index);

// The entered total less what the holes exceed the maximum by. An empty hole
// text is a hole not entered and adds nothing; the others are converted with
// StrToInt (EConvertError "'<text>' is not a valid integer value").
// The window passes the texts of its hole cells, a posted score its own.
std::int64_t AdjustedGrossScore(std::int64_t total, const std::array<std::string, HolesPerRound> &holes,
                                const Extended &index);
std::int64_t AdjustedGrossScore(std::int64_t total, const THoleTexts &holes, const Extended &index);

} // namespace fl
