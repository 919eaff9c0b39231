#pragma once

#include "engine/number.h"

#include "data/csv.h"
#include "data/scores.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fl {

// Scores brought in from a CSV file: the program's own export (the header
// row it writes), or a minimal layout of date, course, score, rating and
// slope. Columns are found by their header names, letter case and blanks
// aside; columns of other names are passed over. Dates are read as
// yyyy-mm-dd, mm/dd/yyyy or the stored yyyymmdd. Every row is looked at
// before anything is taken: the ones that can be taken, the ones already on
// file (same date, course and score) or repeating an earlier row, and the
// ones that cannot, with why. A course is the catalogue's course of that name
// without regard to letter case and outer blanks; a name the catalogue does
// not hold is taken without its outer blanks, and said. When the golfer has
// not room for all, the most recent rounds are taken.

enum class ImportStatus {
    Ready,     // taken on Import
    Duplicate, // already on file: skipped
    Repeated,  // the same round as an earlier row of the file: skipped
    Bad,       // a field that cannot be stored: skipped
    NoRoom,    // older than the rounds the golfer has room for: skipped
};

struct TScoreImportRow {
    int Row = 0; // the record's number in the file, the header row being 1
    ImportStatus Status = ImportStatus::Bad;
    TScoreRec Score;                    // as it will be stored (all but Bad)
    std::optional<Real48> Differential; // none for a score the index cannot use
    std::string Reason;                 // all but Ready: "row 14: slope 'x' is not a number"
};

struct TScoreImportPlan {
    std::vector<TScoreImportRow> Rows;
    int Ready = 0; // rows taken on Import
    int Room = 0;  // scores the golfer had room for
    // The course names of rows to take that the catalogue does not hold,
    // each once, in the order of the file.
    std::vector<std::string> UnknownCourses;
    // Not empty when the file as a whole cannot be read: not CSV, no
    // header, a column missing. There are no rows then.
    std::string Problem;
    TCsvForm Form; // how the file was read
};

// The plan for bytes (a CSV file) against the scores onFile and the course
// names of the catalogue.
TScoreImportPlan PlanScoreImport(std::string_view bytes, const TScoreTable &onFile,
                                 const std::vector<std::string> &catalogue = {});

// A date as a CSV file has it, yyyy-mm-dd, mm/dd/yyyy or yyyymmdd, as stored
// (yyyymmdd); none for a text that is no date of the calendar. The stored
// "no date" 99999999 stays itself.
std::optional<std::string> ImportedDate(std::string_view text);

// A stored date as the exports write it, yyyy-mm-dd, which spreadsheets take
// for a date; a stored text that is no calendar date goes as it is.
std::string ExportedDate(std::string_view stored);

} // namespace fl
