#pragma once

#include <functional>

class QPrinter;
class QWidget;

namespace fl {

// Shows the platform's print dialog for printer (made with
// QPrinter::HighResolution), over parent. False when the user cancelled it;
// then nothing is to be printed. Printing to a PDF file is one of the
// dialog's printers. The dialog offers what was chosen in it last time, the
// printer or the file, in this run or an earlier one, unless printer names
// an output file already.
bool ChoosePrinter(QWidget *parent, QPrinter &printer);

// For tests: answer stands in for the dialog. It sets the printer up (a PDF
// file, say) and returns whether to print; an empty function brings the
// dialog back.
void SetPrintDialogAnswer(std::function<bool(QPrinter &)> answer);

} // namespace fl
