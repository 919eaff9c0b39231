/*
 * Sends one report to a printer, a text file or a preview. The caller's write callback produces
 * the lines and is passed on unchanged whichever way is chosen, so the content does not depend on
 * the choice. Printing and filing show their message as the last step, so an exception on the way
 * skips it.
 */
#include "reportout.h"

#include "reports/preview.h"
#include "reports/printing.h"
#include "reports/printlines.h"
#include "reports/sheetlines.h"
#include "ui/form.h"
#include "ui/messages.h"
#include "ui/progress.h"
#include "ui/twochoice.h"

#include "data/dateentry.h"
#include "data/files.h"

#include <QDate>
#include <QLocale>
#include <QPrinter>

namespace fl {
void PrintReport(TForm *opener, float firstLineY, const TReportWriter &write)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!ChoosePrinter(opener, printer))
        return;
    PrintOnChosen(printer, [&] { PrintLines(printer, firstLineY, write); });
    ShowMessage(opener, QStringLiteral("Printing completed."));
}

void WriteReportFile(TForm *opener, const std::string &fileName, const QString &createdText,
                     const TReportWriter &write)
{
    TextFileWriter file(fileName);
    write(file);
    // Comes after write has returned: if write throws, control leaves before the commit.
    file.Commit();
    ShowMessage(opener, createdText);
}

void PrintOrWriteReport(TForm *opener, const QString &question, const std::string &fileName,
                        const QString &createdText, const TReportWriter &write)
{
    switch (TTwoChoiceDlg::Ask(opener, QStringLiteral("Printer or File"), question, QStringLiteral("Printer"),
                               QStringLiteral("File"), QStringLiteral("Print Preview…"))) {
    case TTwoChoiceDlg::FirstChoice:
        PrintReport(opener, 1.0f, write);
        break;
    case TTwoChoiceDlg::SecondChoice:
        WriteReportFile(opener, fileName, createdText, write);
        break;
    case TTwoChoiceDlg::ThirdChoice:
        PreviewReport(opener, 1.0f, write);
        break;
    default:
        break;
    }
}

std::string ReportDate()
{
    const QDate today = QDate::currentDate();
    // Only the mark comes from the system, not the order: under "dd.MM.yyyy" 9 March 2024 goes
    // from 03/09/2024 to 03.09.2024, month still first. A pattern with the month as a word keeps
    // "/".
    const std::string separator = DateSeparatorOf(QLocale::system().dateFormat(QLocale::ShortFormat).toStdString());
    std::string date;
    for (const char c : DisplayDate({today.year(), today.month(), today.day()}))
        date += c == '/' ? separator : std::string(1, c);
    return date;
}

} // namespace fl
