#include "printing.h"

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

} // namespace

bool ChoosePrinter(QWidget *parent, QPrinter &printer)
{
    if (const auto &answer = DialogAnswer())
        return answer(printer);
    QPrintDialog dialog(&printer, parent);
    // Reports print whole: no page range, selection or current page to pick.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintCollateCopies
                      | QAbstractPrintDialog::PrintShowPageSize);
    return dialog.exec() == QDialog::Accepted;
}

void SetPrintDialogAnswer(std::function<bool(QPrinter &)> answer) { DialogAnswer() = std::move(answer); }

} // namespace fl
