#pragma once

#include "reports/printlines.h"

#include <QString>

namespace fl {

class TForm;

// A report looked at before it goes to paper, or kept as a PDF file: the
// same lines through the same page layout and device as printing (see
// PrintLines), so what is seen is the page.

// Print Preview…: Qt's preview of the pages over opener, modal; its Print
// prints them through the print dialog. A failure while the pages are made
// shows the stop box and leaves the pages made so far.
void PreviewReport(TForm *opener, float firstLineY, const TReportWriter &write);

// Save as PDF…: the file asked for in the save dialog (proposedName, such as
// "PAT.pdf", in the folder a PDF was last saved to, at first the data
// folder), written whole, and the user told where it is. Cancel stops
// without a word; a failure goes to the caller's guard and any earlier file
// of that name stays as it was.
void SaveReportAsPdf(TForm *opener, float firstLineY, const QString &proposedName, const TReportWriter &write);

} // namespace fl
