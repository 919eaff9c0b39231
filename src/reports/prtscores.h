#pragma once

#include "engine/index.h"

#include "data/roster.h"
#include "data/scores.h"

namespace fl {

class TForm;

// The score history report of the golfer list's Print Scores, for golfer
// whose scores the list has loaded and sorted newest first: asked "Printer
// or File", printed or written to "<short name>.hko", and the user told, with
// the figures of the folder's method. used receives the positions of the
// scores the report marks as used (left as it was when the user cancels).
// Failures throw, for the caller's guard.
void PrintScoreHistory(TForm *opener, const TGolferRec &golfer, const TScoreTable &scores, TUsedScores &used);
// The same report in the print preview, and saved as a PDF ("<short name>.pdf"
// proposed).
void PreviewScoreHistory(TForm *opener, const TGolferRec &golfer, const TScoreTable &scores, TUsedScores &used);
void SaveScoreHistoryPdf(TForm *opener, const TGolferRec &golfer, const TScoreTable &scores, TUsedScores &used);

} // namespace fl
