#pragma once

#include "engine/columns.h"

#include "data/lines.h"
#include "data/scores.h"
#include "data/whsfiles.h"
#include "engine/handicapmethod.h"
#include "engine/whs.h"

namespace fl {

// A score as a row of the scores' CSV: the score as stored and the figures
// the method gives it (empty fields where it gives none).
struct TScoresCsvRow {
    const TScoreRec *Score = nullptr;
    std::optional<std::string> Adjusted;
    std::optional<std::string> Differential;
    bool Used = false;
    const TWhsScoreTerms *Terms = nullptr; // what was played and the PCC; none: empty fields
};

// The CSV's columns under each method: the stored fields, then the method's
// figures and its mark.
const TColumns<TScoresCsvRow> &ClassicScoresCsvColumns();
const TColumns<TScoresCsvRow> &WhsScoresCsvColumns();

// A golfer's scores for a spreadsheet (CSV records, see data/csv.h): a header
// row, then one row per score in table order (newest first) with its fields
// as stored, but the date written yyyy-mm-dd (ExportedDate): date, course,
// gross score, rating, slope, comment, the 18 hole scores, the 18 putts and
// the adjusted score, what was played and the PCC (empty for an 18-hole
// score of PCC 0, which the classic index takes as every score), then the
// differential of the score list (empty for a score that is not usable) and
// "*" on the scores today's index is made of. A present rating, slope or
// score that is not a number throws EConvertError before any row is written.
void WriteScoresCsv(TLineSink &sink, const TScoreTable &scores);
// The same with the scores' terms (by table position) where only eighteens
// (of scores) count: a nine has no differential, and what was played and the
// PCC of a score whose terms are not the default are written, so that an
// import of the file gives the scores back with their terms.
void WriteScoresCsv(TLineSink &sink, const TScoreTable &scores, const TWhsScoreTermsList &terms,
                    const TEighteenHoleScores &eighteens);

// The same with the World Handicap System's figures of record (made of
// scores with their terms, which fill Played and PCC): the last columns, named for the method, hold the WHS adjusted
// gross score, the WHS differential (empty without one) and "*" on the
// scores today's WHS Index is made of.
void WriteWhsScoresCsv(TLineSink &sink, const TScoreTable &scores, const TWhsScoreTermsList &terms,
                       const TWhsRecord &record);

} // namespace fl
