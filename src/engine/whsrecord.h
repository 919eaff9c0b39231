#pragma once

#include "data/courses.h"
#include "data/scores.h"
#include "data/whsfiles.h"
#include "engine/index.h"
#include "engine/whs.h"

#include <optional>
#include <string_view>
#include <vector>

namespace fl {

// What the record takes from the catalogue: the courses' pars from
// "courses.hkc", their stroke indexes and nines from "courses.whs". A run over
// many golfers reads it once.
struct TWhsCatalogue {
    TCourseTable Courses;
    TWhsCourseTable WhsCourses;
};
TWhsCatalogue LoadWhsCatalogue();
// The catalogue of the folder in use as its files hold it now, kept between
// calls (made again only when a file has changed) and good until the next.
const TWhsCatalogue &FolderWhsCatalogue();

// The World Handicap System's record of a golfer's scores (sorted newest
// first, saved or not), with the courses' pars from the catalogue, their
// stroke indexes and nines from "courses.whs" and the scores' kinds and PCC
// from the golfer's ".whs" file, all read afresh.
TWhsRecord GolferWhsRecord(const TScoreTable &scores, std::string_view shortName);
// The same with the scores' kinds and PCC given (a window's own, saved or not).
TWhsRecord WhsRecordWithTerms(const TScoreTable &scores, const TWhsScoreTermsList &terms);
// The record's scores themselves, oldest first.
std::vector<TWhsScore> WhsScoresWithTerms(const TScoreTable &scores, const TWhsScoreTermsList &terms);

// The WHS Index of the golfer's score file; none below 3 counted scores, or
// when the file cannot be read or a score computed.
std::optional<int> WhsIndexOnFile(std::string_view shortName);

} // namespace fl
