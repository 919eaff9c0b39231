#include "printing.h"

#include "ui/filechoice.h"
#include "ui/remembered.h"

#include <QPrintDialog>
#include <QPrinter>

#include <utility>

namespace fl {
namespace {

std::function<bool(QPrinter &)> &DialogAnswer()
{
    static std::function<bool(QPrinter &)> answer;
    return answer;
}

const QString PrintFileKey = QStringLiteral("print/file");
const QString PrinterKey = QStringLiteral("print/printer");

} // namespace

bool ChoosePrinter(QWidget *parent, QPrinter &printer)
{
    // The dialog offers what was chosen last, the printer or the file,
    // unless the caller set the printer up already.
    const QString file = RememberedChoice(PrintFileKey);
    const QString printerName = RememberedChoice(PrinterKey);
    if (printer.outputFileName().isEmpty()) {
        if (!file.isEmpty())
            printer.setOutputFileName(file);
        else if (!printerName.isEmpty())
            printer.setPrinterName(printerName);
    }
    bool chosen = false;
    if (const auto &answer = DialogAnswer()) {
        chosen = answer(printer);
    } else {
        QPrintDialog dialog(&printer, parent);
        // Reports print whole: no page range, selection or current page to pick.
        dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintCollateCopies
                          | QAbstractPrintDialog::PrintShowPageSize);
        chosen = dialog.exec() == QDialog::Accepted;
    }
    if (chosen) {
        const bool toFile = printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
        RememberChoice(PrintFileKey, toFile ? printer.outputFileName() : QString());
        if (!toFile)
            RememberChoice(PrinterKey, printer.printerName());
    }
    return chosen;
}

void SetPrintDialogAnswer(std::function<bool(QPrinter &)> answer) { DialogAnswer() = std::move(answer); }

} // namespace fl
