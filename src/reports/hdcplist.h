#pragma once

#include "engine/columns.h"
#include "engine/index.h"
#include "engine/number.h"

#include "data/courses.h"
#include "data/lines.h"
#include "data/roster.h"
#include "data/scores.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fl {

// The handicap list (one line per golfer with index, course handicap and
// predicted score at one course; printed or written to "hdcplist.hko") and
// the handicap cards (thirteen lines a golfer, printed only). Both take each
// golfer's index from the gross scores, differentials to the tenth.

inline constexpr std::string_view HandicapListFileName = "hdcplist.hko";

// What one run of either report works with. Scores and Used are the
// dialog's own tables: each golfer's scores are loaded into Scores in turn,
// and Used is left as the last golfer's index left it.
struct THandicapRun {
    const TRoster &Roster;
    const TCourseSummaryRec &Course; // the course picked
    std::string_view Today;          // the date the report bears
    TScoreSummaryTable &Scores;
    TUsedScores &Used;
    // Told the number of golfers done before each golfer; what it throws
    // (the user cancelled) stops the report there.
    std::function<void(int done)> Progress = {};
    // The World Handicap System's figures in place of the classic ones: the
    // WHS Index from all that the golfer's files hold, the WHS course
    // handicap at the course; the header says so.
    bool Whs = false;
};

// A golfer as a row of the list: the long name, the index as the list
// writes it (empty: none), the course handicap and the predicted score at
// the run's course (none without an index to make them).
struct THandicapListRow {
    std::string LongName;
    std::string Index;
    std::optional<int> Handicap;
    std::optional<int> Predicted;
};

// The list's columns under each method, for the fixed-width list and its
// CSV (whose last two headers name the course: these name none).
const TColumns<THandicapListRow> &ClassicHandicapListColumns();
const TColumns<THandicapListRow> &WhsHandicapListColumns();

// The golfer line of the list: the long name cut or padded to 20, then the
// index, the course handicap and the predicted score right-aligned under
// "Index", "Handicap" and "Score" (the whole numbers cut to three characters).
std::string HandicapListLine(std::string_view longName, const Real48 &index, int courseHandicap, int predictedScore);

// Row r (0 to 3) of a card's score history: positions 5r + 1 to 5r + 5, each
// cell "*" or a blank before the gross score, four characters in all; four
// blanks beyond the scores on file.
std::string CardScoreRow(int r, const TScoreSummaryTable &scores, const TUsedScores &used);

// The whole list for the golfers named by long name, in that order (each
// the first roster entry of that name): the header, then a line per golfer.
// A course slope or total par that is not a number stops it at the first
// golfer line (EConvertError); a golfer's score file that cannot be read
// stops it at that golfer's line.
void WriteHandicapList(TLineSink &sink, const THandicapRun &run, const std::vector<std::string> &golfers);

// The list's rows for a spreadsheet (CSV records, see data/csv.h): a header
// that names the course, then for each golfer named, in that order, the long
// name whole, the index, the course handicap and the predicted score. Fails
// as WriteHandicapList does.
void WriteHandicapListCsv(TLineSink &sink, const THandicapRun &run, const std::vector<std::string> &golfers);

// One empty line, then the cards of the golfers named, one after another.
void WriteHandicapCards(TLineSink &sink, const THandicapRun &run, const std::vector<std::string> &golfers);

} // namespace fl
