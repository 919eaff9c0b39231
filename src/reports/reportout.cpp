/*
 * Takes a report's lines from a writer function to paper or to a text file. The writer sees only a
 * TLineSink, so the same one serves the printer, the file and the preview. Failures pass through
 * as exceptions, and the completion message comes last, so it is shown only after the output has
 * succeeded.
 */
#include "reportout.h"

#include "reports/preview.h"
#include "reports/printing.h"
#include "reports/printobject.h"
#include "reports/qtprintdevice.h"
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
namespace {

// The lines of a printed report: the first at an explicit height, the
// others each on the next line.
class TPrintedLines final : public TLineSink {
public:
    TPrintedLines(TPrintObject &print, float firstLineY) : print_(print), firstLineY_(firstLineY) {}

    void WriteLine(std::string_view line) override
    {
        // Only the first call places its line by height, even when that line is empty. The flag is
        // never reset, so each report needs a new object.
        if (started_) {
            print_.WriteLine(line);
            return;
        }
        started_ = true;
        print_.WriteText(TPrintObject::AtLeftMargin, firstLineY_, line);
    }

private:
    TPrintObject &print_;
    float firstLineY_;
    bool started_ = false;
};

} // namespace

void PrintReport(TForm *opener, float firstLineY, const TReportWriter &write)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!ChoosePrinter(opener, printer))
        return;
    PrintLines(printer, firstLineY, write);
    ShowMessage(opener, QStringLiteral("Printing completed."));
}

void PrintLines(QPrinter &printer, float firstLineY, const TReportWriter &write)
{
    // The device is declared before the print object that uses it, so it is destroyed after it.
    TQtPrintDevice device(printer);
    TPrintObject print(device);
    BeginReport(print);
    TPrintedLines lines(print, firstLineY);
    // Only a cancel aborts the device. With another exception the device's destructor ends the
    // open document, and the pages already written come out. The rethrow keeps PrintReport from
    // announcing completion.
    try {
        write(lines);
    } catch (const ECancelled &) {
        // Stopped by the user: nothing comes out.
        device.Abort();
        throw;
    }
    print.EndDocument();
}

void WriteReportFile(TForm *opener, const std::string &fileName, const QString &createdText,
                     const TReportWriter &write)
{
    TextFileWriter file(fileName);
    write(file);
    // Reached only when every line has been written; an exception from the writer skips it, and
    // the old file stays.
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
    // Any other answer, such as a cancel, does nothing.
    default:
        break;
    }
}

std::string ReportDate()
{
    const QDate today = QDate::currentDate();
    // Only the mark follows the system, not the order: a short format of "dd.MM.yy" gives ".", so
    // the date reads mm.dd.yyyy. A format that writes the month as a word gives "/".
    const std::string separator = DateSeparatorOf(QLocale::system().dateFormat(QLocale::ShortFormat).toStdString());
    std::string date;
    for (const char c : DisplayDate({today.year(), today.month(), today.day()}))
        date += c == '/' ? separator : std::string(1, c);
    return date;
}

} // namespace fl
