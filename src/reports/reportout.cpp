#include "reportout.h"

#include "reports/pages.h"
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

#include <exception>

namespace fl {
namespace {

// The printer as far as laying out pages goes, drawing nothing: it counts
// the pages a report takes before they are printed with their numbers.
class TPageCounter final : public TPrintDevice {
public:
    explicit TPageCounter(TPrintDevice &device) : device_(device) {}

    void BeginDoc() override {}
    void EndDoc() override {}
    void NewPage() override {}
    int PixelsPerInchX() const override { return device_.PixelsPerInchX(); }
    int PixelsPerInchY() const override { return device_.PixelsPerInchY(); }
    TDeviceSize PhysicalPageSize() const override { return device_.PhysicalPageSize(); }
    TDevicePoint PrintingOffset() const override { return device_.PrintingOffset(); }
    TDeviceSize PrintableSize() const override { return device_.PrintableSize(); }
    void SetFont(std::string_view name, int size, TFontStyle style) override { device_.SetFont(name, size, style); }
    TTextMetrics TextMetrics() const override { return device_.TextMetrics(); }
    void TextOut(int, int, std::string_view) override {}

private:
    TPrintDevice &device_;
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
    // The whole report first: its pages are numbered "of" how many there
    // are. A report that the user cancels prints nothing; one that fails
    // prints what it wrote before the failure, which then goes on.
    TReportPages pages;
    std::exception_ptr failure;
    try {
        write(pages);
    } catch (const ECancelled &) {
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    TQtPrintDevice device(printer);
    TPrintObject print(device);
    BeginReport(print);
    TPageCounter counter(device);
    TPrintObject counted(counter);
    BeginReport(counted);
    pages.LayOut(print, firstLineY, pages.LayOut(counted, firstLineY, 0));
    print.EndDocument();
    if (failure)
        std::rethrow_exception(failure);
}

void WriteReportFile(TForm *opener, const std::string &fileName, const QString &createdText,
                     const TReportWriter &write)
{
    TextFileWriter file(fileName);
    write(file);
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
    const std::string separator = DateSeparatorOf(QLocale::system().dateFormat(QLocale::ShortFormat).toStdString());
    std::string date;
    for (const char c : DisplayDate({today.year(), today.month(), today.day()}))
        date += c == '/' ? separator : std::string(1, c);
    return date;
}

} // namespace fl
