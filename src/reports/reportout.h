#pragma once

#include "reports/printlines.h"

#include <QString>

#include <string>

namespace fl {

class TForm;

// The way every report goes out: asked "Printer or File", printed through
// the print dialog with the standard page set-up, or written whole to its
// text file, and the user told when it is done. A failure on the way (a
// number that is not one, a file that cannot be written, the printer) ends
// the report where it is and goes to the caller's guard: no completion
// message then, and a file keeps what it held before.

// The print dialog, then the lines, the first at the left margin firstLineY
// inches from the top of the sheet and each further one on the next line,
// with new pages as the body fills; "Printing completed." at the end.
// Nothing happens when the print dialog is cancelled.
// (PrintLines is the same once the printer is chosen.)
void PrintReport(TForm *opener, float firstLineY, const TReportWriter &write);

// The lines into fileName in the data folder, replacing it whole;
// then createdText is shown.
void WriteReportFile(TForm *opener, const std::string &fileName, const QString &createdText,
                     const TReportWriter &write);

// Asks with question whether to print or to write fileName, or to look at
// the pages first (Print Preview…); Cancel stops without a word. Printed,
// the first line stands 1 inch from the top.
void PrintOrWriteReport(TForm *opener, const QString &question, const std::string &fileName,
                        const QString &createdText, const TReportWriter &write);

// The date a report bears: today as mm/dd/yyyy, each "/" the system's date
// separator.
std::string ReportDate();

} // namespace fl
