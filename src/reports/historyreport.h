#pragma once

#include "engine/columns.h"
#include "engine/index.h"
#include "engine/whs.h"

#include "data/lines.h"
#include "data/roster.h"
#include "data/scores.h"

#include <string>
#include <string_view>

namespace fl {

// The score history report: every score on file for one golfer, newest
// first, with the explanation of the index above the list and "*" at the
// scores the index uses. The same lines go to the printer and to the file
// "<short name>.hko".

// Longer lines of the report's own are cut to this many characters.
constexpr int ReportLineLimit = 121;

// Writes a line of a report, cut at ReportLineLimit characters.
void Put(TLineSink &sink, std::string_view line);

// The file the report is written to: the golfer's short name and ".hko". A
// short name that cannot name a file throws EFileNameError.
std::string ScoreHistoryFileName(std::string_view shortName);

// A score as a line of the report: its position n (1 = newest), the score,
// whether the index uses it and its differential as the list shows it.
struct TScoreHistoryRow {
    int N = 0;
    const TScoreRec *Score = nullptr;
    bool Used = false;
    std::string Differential;
};

// The report's columns: mark, number, date, course in 22, gross score,
// rating, slope and differential, with the header over them; the WHS
// differential column holds the word of a round without one.
const TColumns<TScoreHistoryRow> &ClassicScoreHistoryColumns();
const TColumns<TScoreHistoryRow> &WhsScoreHistoryColumns();

// The line of the score at position n (1 = newest): the mark, n in three
// characters, the date, the course in 22, the gross score in at least three,
// rating, slope and the differential from the adjusted score first (0.0 for
// a score the index cannot use), each under its column of the header.
std::string ScoreHistoryLine(int n, const TScoreRec &score, const TUsedScores &used);

// Writes the whole report into sink: the title, the explanation lines of the
// index, the column header and the score lines with the footnote (or the
// line that there are none). scores are the golfer's, sorted newest first;
// used receives the scores the index uses. A rating, slope or score that is
// not a number stops the report there with EConvertError.
void WriteScoreHistory(TLineSink &sink, const TGolferRec &golfer, const TScoreTable &scores, TUsedScores &used);

// The report with the World Handicap System's figures of record (made of
// scores): the title names the method, the WHS explanation stands above the
// list, each line has the WHS differential ("--" and why without one) and
// "*" on the scores today's WHS Index is made of.
void WriteWhsScoreHistory(TLineSink &sink, const TGolferRec &golfer, const TScoreTable &scores,
                          const TWhsRecord &record);

} // namespace fl
