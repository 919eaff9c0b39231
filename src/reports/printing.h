#pragma once

#include <functional>
#include <string>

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

// Runs print, which prints on printer as ChoosePrinter (or the print dialog
// of a print preview) set it up. A PDF file chosen in the print dialog is
// written as Save as PDF… writes one: the
// pages are drawn in memory and reach the file whole through the file layer,
// so that a disk without room says so and names the file ("Disk full:
// /home/pat/list.pdf was not saved.") and the earlier file stays. A print
// that fails half-way writes the pages drawn before the failure, as a
// printer prints them, then goes on with the failure.
void PrintOnChosen(QPrinter &printer, const std::function<void()> &print);

// The bytes of the PDF file that print draws on printer, a printer set up
// for PDF output: drawn in memory, whatever output file printer names. A
// failure of print goes on.
std::string PdfDrawnInMemory(QPrinter &printer, const std::function<void()> &print);

// For tests: answer stands in for the dialog. It sets the printer up (a PDF
// file, say) and returns whether to print; an empty function brings the
// dialog back.
void SetPrintDialogAnswer(std::function<bool(QPrinter &)> answer);

} // namespace fl
