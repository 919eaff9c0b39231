#pragma once

#include "engine/index.h"

#include "data/golferscores.h"
#include "data/roster.h"

namespace fl {

class TForm;

// The score history report of the golfer list's Print Scores, for golfer
// whose scores (newest first, with their terms) the list has loaded: asked "Printer
// or File", printed or written to "<short name>.hko", and the user told, with
// the figures of the folder's method. used receives the positions of the
// scores the report marks as used (left as it was when the user cancels).
// Failures throw, for the caller's guard.
void PrintScoreHistory(TForm *opener, const TGolferRec &golfer, const TGolferScores &scores, TUsedScores &used);
// The same report in the print preview, and saved as a PDF ("<short name>.pdf"
// proposed).
void PreviewScoreHistory(TForm *opener, const TGolferRec &golfer, const TGolferScores &scores, TUsedScores &used);
void SaveScoreHistoryPdf(TForm *opener, const TGolferRec &golfer, const TGolferScores &scores, TUsedScores &used);

} // namespace fl
