/*
 * Drives the printing path from the print dialog down to the finished PDF and checks what comes
 * out at each level. A QPrinter is set up by hand or through ChoosePrinter, a TQtPrintDevice wraps
 * it, and a TPrintObject lays a report out on that device between BeginReport and EndDocument.
 * Whole-report tests read the PDF back as lines of text per page, while device tests compare
 * fonts, sizes and offsets in printer pixels. Each printer writes into a temporary folder, and the
 * tests share only the helpers at the top.
 */
#include "reports/printing.h"
#include "reports/printobject.h"
#include "reports/qtprintdevice.h"
#include "support/printing.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>

#include <cmath>
#include <string>
#include <vector>

using namespace fltest;
using fl::TFontStyle;
using fl::TPrintObject;

namespace {

// The folder belongs to dir, so dir has to stay alive as long as the file is written or read.
QString PathIn(const TempWorkDir &dir, const char *name)
{
    return QString::fromStdString((dir.Path() / name).string());
}

// A PDF printer on a letter sheet with quarter-inch unprintable strips.
void SetUpPdf(QPrinter &printer, const QString &file)
{
    // The margins come last, so they are set against the letter sheet, leaving 8 by 10.5 inches
    // printable. The pixel counts expected further down rest on this size and these strips.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageMargins(QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
}

// Lines of a score history report, with blanks in them that must stay.
std::vector<std::string> ReportLines(int scores)
{
    // Three heading lines, one line per score and two closing lines: 70 scores give 75 lines.
    std::vector<std::string> lines{"FAIRLARK PERSONAL GOLF HISTORY FOR:  Pat Doe", "",
                                   "       DATE        COURSE                  SCORE  RATING  SLOPE   DIFF"};
    for (int n = 1; n <= scores; ++n) {
        std::string number = std::to_string(n);
        // Right-aligns the number in three columns, 7 becoming two blanks and a 7. It holds up to
        // 999 scores; with a fourth digit the unsigned subtraction would wrap round.
        number.insert(0, 3 - number.size(), ' ');
        lines.push_back((n % 3 == 0 ? "*" : " ") + number + " - 06/14/2024  Pine Valley & Co.       "
                        + (n % 2 ? "88 " : "105") + "    71.2    130     13.9");
    }
    lines.push_back("");
    lines.push_back("* = score used in index calculation.");
    return lines;
}

} // namespace

// A report printed to a PDF file through the print dialog: its pages carry
// the lines written, character for character, broken where the body ends.
TEST(PrintToPdf, ThePagesCarryTheLinesWritten)
{
    TempWorkDir dir;
    const QString file = PathIn(dir, "report.pdf");
    // The answerer has to be in place before ChoosePrinter asks; the count below shows that the
    // printer was set through the dialog, exactly once.
    auto dialog = PrintDialogAnswerer::ToPdf(file);
    QPrinter printer(QPrinter::HighResolution);
    ASSERT_TRUE(fl::ChoosePrinter(nullptr, printer));
    EXPECT_EQ(dialog.Asked(), 1);

    // 75 lines fill two pages as long as a line is more than about 0.122 and at most about 0.243
    // inch high, which the page count below relies on.
    const std::vector<std::string> lines = ReportLines(70);
    float lineHeight = 0;
    {
        fl::TQtPrintDevice device(printer);
        TPrintObject print(device);
        fl::BeginReport(print);
        lineHeight = print.LineHeight();
        // The first line is placed at 1 inch and the others follow from there, so the loop starts
        // at index 1.
        print.WriteText(TPrintObject::AtLeftMargin, 1.0f, lines[0]);
        for (std::size_t n = 1; n < lines.size(); ++n)
            print.WriteLine(lines[n]);
        print.EndDocument();
    }

    const std::vector<QStringList> pages = PdfPages(file);
    ASSERT_EQ(pages.size(), 2u);
    // The body from 1 to 10 inches takes the lines whose top is not below 10.
    const auto perPage = static_cast<qsizetype>(std::floor(9.0 / lineHeight)) + 1;
    // Tops lie at 1 inch plus whole line heights, and the one at 1 inch itself adds the extra
    // line. At 0.17 inch, 9.0 / 0.17 is 52.9, so 53 lines would fit. Blank lines count too.
    EXPECT_EQ(pages[0].size(), perPage);
    QStringList printed = pages[0] + pages[1];
    QStringList written;
    for (const std::string &line : lines)
        written << QString::fromStdString(line);
    // Joining the pages before comparing catches a line lost, doubled or moved at the page break.
    EXPECT_EQ(printed, written);
}

// The reports' columns rely on every character being as wide as any other,
// and every page on being as wide whatever else the desktop has installed
// (a sans-serif monospace such as Noto Sans Mono answers to "Courier New" on
// some): Courier prints in Liberation Mono, which the scripts install and
// the package depends on.
TEST(QtPrintDevice, CourierPrintsInAFaceOfCouriersWidths)
{
    TempWorkDir dir;
    QPrinter printer(QPrinter::HighResolution);
    SetUpPdf(printer, PathIn(dir, "font.pdf"));
    fl::TQtPrintDevice device(printer);
    ASSERT_EQ(fl::CourierFaces().front(), "Liberation Mono");
    // Ten characters in each string, so equal widths mean equal advances. The blanks matter as
    // much as the letters, since the reports pad their columns with them.
    const QStringList strings = {QStringLiteral("iiiiiiiiii"), QStringLiteral("MMMMMMMMMM"),
                                 QStringLiteral("          "), QStringLiteral("0123456789"),
                                 QStringLiteral(".........."), QStringLiteral("WWWWWWWWWW")};
    for (const char *name : {"Courier", "Courier New", "COURIER"}) {
        for (const std::uint8_t flags :
             {std::uint8_t{0}, std::uint8_t{TFontStyle::Bold}, std::uint8_t{TFontStyle::Italic}}) {
            SCOPED_TRACE(std::string(name) + " style " + std::to_string(flags));
            device.SetFont(name, 12, TFontStyle{flags});
            EXPECT_EQ(QFontInfo(device.Font()).family(), "Liberation Mono");
            EXPECT_EQ(device.Font().pointSize(), 12);
            // Measured against the printer, so the widths are those of the printed page and not of
            // the screen.
            const QFontMetrics metrics(device.Font(), &printer);
            for (const QString &text : strings)
                EXPECT_EQ(metrics.horizontalAdvance(text), metrics.horizontalAdvance(strings.front()))
                    << text.toStdString();
        }
    }
    // Courier New's advance: 0.6 of the em, 7.2 points at 12 points.
    device.SetFont("Courier", 12, TFontStyle{});
    // Fractional metrics, taken after the font is set back to plain, because the loop left it
    // italic.
    const QFontMetricsF metrics(device.Font(), &printer);
    // Pixels divided by the resolution are inches, times 72 points: ten characters of 7.2 points
    // make 72. The tolerance is for all ten together, 0.05 point each.
    EXPECT_NEAR(metrics.horizontalAdvance(QStringLiteral("MMMMMMMMMM")) / printer.resolution() * 72, 72.0, 0.5);
}

// Each flag is tried alone to show that it sets its own property and no other, then all four
// together. One device serves every case, so a style left over from the case before would show up.
TEST(QtPrintDevice, TheStyleFlagsMakeTheFont)
{
    struct Case {
        std::uint8_t flags;
        bool bold, italic, underline, strikeOut;
    };
    const Case cases[] = {
        {0, false, false, false, false},
        {TFontStyle::Bold, true, false, false, false},
        {TFontStyle::Italic, false, true, false, false},
        {TFontStyle::Underline, false, false, true, false},
        {TFontStyle::StrikeOut, false, false, false, true},
        {TFontStyle::Bold | TFontStyle::Italic | TFontStyle::Underline | TFontStyle::StrikeOut, true, true, true,
         true},
    };
    TempWorkDir dir;
    QPrinter printer(QPrinter::HighResolution);
    SetUpPdf(printer, PathIn(dir, "style.pdf"));
    fl::TQtPrintDevice device(printer);
    for (const Case &c : cases) {
        // Cast because a std::uint8_t would be streamed as a character.
        SCOPED_TRACE(static_cast<int>(c.flags));
        device.SetFont("Courier", 10, TFontStyle{c.flags});
        EXPECT_EQ(device.Font().bold(), c.bold);
        EXPECT_EQ(device.Font().italic(), c.italic);
        EXPECT_EQ(device.Font().underline(), c.underline);
        EXPECT_EQ(device.Font().strikeOut(), c.strikeOut);
        EXPECT_EQ(device.Font().pointSize(), 10);
    }
}

// The sheet, its printable area and the resolution, as the layout reads them;
// a resolution finer than the layout's units can carry is brought down.
TEST(QtPrintDevice, ReadsTheSheetAndThePrintableAreaInPrinterPixels)
{
    // Both runs expect the same figures, because 2400 comes down to 1200; left at 2400, the sheet
    // would be 20400 pixels wide.
    for (const int asked : {1200, 2400}) {
        SCOPED_TRACE(asked);
        TempWorkDir dir;
        QPrinter printer(QPrinter::HighResolution);
        SetUpPdf(printer, PathIn(dir, "sheet.pdf"));
        printer.setResolution(asked);
        fl::TQtPrintDevice device(printer);
        device.BeginDoc();
        EXPECT_EQ(device.PixelsPerInchX(), 1200);
        EXPECT_EQ(device.PixelsPerInchY(), 1200);
        // Letter at 1200 per inch: 8.5 by 11 inches are 10200 by 13200 pixels. A quarter-inch
        // strip is 300, and two of them off each side leave 9600 by 12600.
        EXPECT_EQ(device.PhysicalPageSize().Width, 10200);
        EXPECT_EQ(device.PhysicalPageSize().Height, 13200);
        EXPECT_EQ(device.PrintingOffset().X, 300);
        EXPECT_EQ(device.PrintingOffset().Y, 300);
        EXPECT_EQ(device.PrintableSize().Width, 9600);
        EXPECT_EQ(device.PrintableSize().Height, 12600);
        device.EndDoc();
    }
}

// The strips of the sheet become the layout's least margins.
TEST(QtPrintDevice, TheLayoutKeepsOutOfThePrintersStrips)
{
    TempWorkDir dir;
    QPrinter printer(QPrinter::HighResolution);
    SetUpPdf(printer, PathIn(dir, "strips.pdf"));
    // Replaces the left strip with one wider than the report's own margin. At 1200 per inch it
    // gives 900, while the other margins stay at half an inch, 600, since their strips are only
    // 300 deep.
    printer.setPageMargins(QMarginsF(0.75, 0.25, 0.25, 0.25), QPageLayout::Inch);
    fl::TQtPrintDevice device(printer);
    TPrintObject print(device);
    fl::BeginReport(print);
    EXPECT_EQ(print.LeftMargin(), 900);
    EXPECT_EQ(print.RightMargin(), 600);
    EXPECT_EQ(print.TopMargin(), 600);
    EXPECT_EQ(print.BottomMargin(), 600);
    print.EndDocument();
}

TEST(QtPrintDevice, APrinterInUseOrUnusableFailsWithItsMessage)
{
    TempWorkDir dir;
    {
        QPrinter printer(QPrinter::HighResolution);
        SetUpPdf(printer, PathIn(dir, "busy.pdf"));
        fl::TQtPrintDevice device(printer);
        device.BeginDoc();
        // Only EPrinterError is caught, so another exception type fails the test as well.
        try {
            device.BeginDoc();
            ADD_FAILURE() << "a second document began";
        } catch (const fl::EPrinterError &e) {
            EXPECT_STREQ(e.what(), "Printing in progress");
        }
    }
    QPrinter printer(QPrinter::HighResolution);
    // The folder is never made, so the output file can't be opened and beginning the document has
    // to throw. Here just the type is checked, not the message.
    SetUpPdf(printer, PathIn(dir, "no such folder/out.pdf"));
    fl::TQtPrintDevice device(printer);
    EXPECT_THROW(device.BeginDoc(), fl::EPrinterError);
}

// The platform's own dialog: confirmed, it prints to the PDF file it shows;
// cancelled, it prints nothing.
TEST(PrintToPdf, ThePrintDialogConfirmsOrCancels)
{
    for (const bool confirm : {true, false}) {
        SCOPED_TRACE(confirm ? "confirmed" : "cancelled");
        TempWorkDir dir;
        const QString file = PathIn(dir, "dialog.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        bool seen = false;
        // ChoosePrinter doesn't return while the modal dialog is open, so a timer running in the
        // dialog's own event loop has to close it. Ticks that come before the dialog is visible do
        // nothing and leave it to the next.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            // Tells a dialog that was really cancelled from a ChoosePrinter that returned false
            // without showing one.
            seen = true;
            if (confirm)
                dialog->accept();
            else
                dialog->reject();
        });
        poll.start(5);
        EXPECT_EQ(fl::ChoosePrinter(nullptr, printer), confirm);
        EXPECT_TRUE(seen);
        if (!confirm)
            continue;
        // Confirming must leave the format and file as they were set before, or the report would
        // go elsewhere than the file read back below.
        EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
        EXPECT_EQ(printer.outputFileName(), file);
        fl::TQtPrintDevice device(printer);
        TPrintObject print(device);
        fl::BeginReport(print);
        print.WriteText(TPrintObject::AtLeftMargin, 1.0f, "Printing completed.");
        print.EndDocument();
        const std::vector<QStringList> pages = PdfPages(file);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0], QStringList{"Printing completed."});
    }
}
