#pragma once

#include "engine/importformat.h"
#include "engine/number.h"

#include "data/csv.h"
#include "data/golferscores.h"
#include "data/scores.h"
#include "data/whsfiles.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fl {

// Scores brought in from a CSV file, read by the first of the score
// import's formats (see importformat.h) whose columns its header names: the
// program's own export (the header row it writes), or a minimal layout of
// date, course, score, rating and slope that may also have any of the
// export's other columns (what was played and the PCC among them). Every row
// is looked at before anything is taken: the ones that can be taken, the
// ones already on file (same date, course and score) or repeating an earlier
// row, and the ones that cannot, with why. A course is the catalogue's course
// of that name without regard to letter case and outer blanks; a name the
// catalogue does not hold is taken without its outer blanks, and said. When
// the golfer has not room for all, the most recent rounds are taken. In a
// file whose columns are apart by semicolons or tabs, what a spreadsheet
// writes where the decimal point is a comma, a rating or slope may have a
// decimal comma ("71,2"); it is stored with a point.

// What a column of a file of scores fills: a field of the card (the hole
// scores and putts with the hole, 1 to 18) or a term of the score.
enum class ScoreField { Date, Course, Score, Rating, Slope, Comment, Hole, Putts, Adjusted, Played, Pcc };
struct TScoreColumn {
    ScoreField Field = ScoreField::Date;
    int Hole = 0;
};
using TScoreImportFormat = TImportFormat<TScoreColumn>;

// The formats the score import knows, in the order they are tried.
const std::vector<TScoreImportFormat> &ScoreImportFormats();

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
    TScoreEntry Entry;                  // the card as it will be stored and its terms (all but Bad)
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
    // header, a header of no format known. There are no rows then.
    std::string Problem;
    TCsvForm Form;      // how the file was read
    std::string Format; // the name of the format it was read by
};

// The plan for bytes (a CSV file) against the scores onFile and the course
// names of the catalogue, read by the first of formats that fits.
TScoreImportPlan PlanScoreImport(std::string_view bytes, const TScoreTable &onFile,
                                 const std::vector<std::string> &catalogue = {},
                                 const std::vector<TScoreImportFormat> &formats = ScoreImportFormats());

// A date as a CSV file has it in one of forms (at first all three), as stored
// (yyyymmdd); none for a text that is no date of the calendar. The stored
// "no date" 99999999 stays itself.
std::optional<std::string> ImportedDate(std::string_view text,
                                        const std::vector<DateForm> &forms = {DateForm::YearMonthDay,
                                                                              DateForm::MonthDayYear,
                                                                              DateForm::Stored});

// What was played as the exports write it ("18 Holes", "Front Nine", "Back
// Nine"), and the kind a text of the column means (those, or the stored
// "18", "F", "B", letter case aside; empty is 18 holes); none for another.
std::string PlayedText(std::string_view kind);
std::optional<std::string> PlayedKind(std::string_view text);

// A stored date as the exports write it, yyyy-mm-dd, which spreadsheets take
// for a date; a stored text that is no calendar date goes as it is.
std::string ExportedDate(std::string_view stored);

} // namespace fl
