/*
 * Draws report text on a QPrinter through a QPainter, in device units. BeginDoc must come before
 * NewPage and TextOut, and EndDoc or Abort closes the document. SetFont works at any time, since
 * font_ keeps the choice for the painter and for measuring. Calls that need a running document
 * throw EPrinterError without one.
 */
#include "qtprintdevice.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPrinter>

namespace fl {
namespace {

const char *const PrinterUnusable = "The printer cannot be used.";

bool IsCourier(const QString &family) { return family.startsWith(QLatin1String("Courier"), Qt::CaseInsensitive); }

// A face that prints Courier's widths, chosen by name: what the desktop's
// font matching gives for "Courier" depends on what else is installed (a
// sans-serif monospace of other widths, say).
QFont CourierFont()
{
    // The first installed face wins, so the order of CourierFaces is an order of preference. With
    // none installed, the system's fixed font stands in, and its widths may differ.
    for (const QString &face : CourierFaces()) {
        if (QFontDatabase::hasFamily(face)) {
            QFont font(face);
            font.setStyleHint(QFont::TypeWriter);
            font.setFixedPitch(true);
            return font;
        }
    }
    return QFontDatabase::systemFont(QFontDatabase::FixedFont);
}

} // namespace

QStringList CourierFaces()
{
    return {QStringLiteral("Liberation Mono"), QStringLiteral("Nimbus Mono PS"), QStringLiteral("Courier New")};
}

TQtPrintDevice::TQtPrintDevice(QPrinter &printer) : printer_(printer) {}

TQtPrintDevice::~TQtPrintDevice()
{
    // The painter has to end while the printer it draws on still exists.
    if (painter_.isActive())
        painter_.end();
}

void TQtPrintDevice::BeginDoc()
{
    if (painter_.isActive())
        throw EPrinterError("Printing in progress");
    // Must precede begin, as the resolution cannot change while painting. TPrintObject keeps
    // device units in 16 bits: at 2400 to the inch, 14 inches would be 33600, above the limit of
    // 32767.
    if (printer_.resolution() > MaxResolution)
        printer_.setResolution(MaxResolution);
    if (!painter_.begin(&printer_))
        throw EPrinterError(PrinterUnusable);
    // Brings in a font selected before the painter was active, when SetFont could only store it.
    painter_.setFont(font_);
}

void TQtPrintDevice::EndDoc()
{
    if (!painter_.isActive() || !painter_.end())
        throw EPrinterError(PrinterUnusable);
}

void TQtPrintDevice::NewPage()
{
    if (!painter_.isActive() || !printer_.newPage())
        throw EPrinterError(PrinterUnusable);
}

void TQtPrintDevice::Abort()
{
    // The unfinished PDF is deleted last, after the painter has let go of it. For a real printer
    // the name stays empty and nothing is removed.
    const QString file = printer_.outputFormat() == QPrinter::PdfFormat ? printer_.outputFileName() : QString();
    printer_.abort();
    if (painter_.isActive())
        painter_.end();
    if (!file.isEmpty())
        QFile::remove(file);
}

int TQtPrintDevice::PixelsPerInchX() const { return printer_.logicalDpiX(); }
int TQtPrintDevice::PixelsPerInchY() const { return printer_.logicalDpiY(); }

TDeviceSize TQtPrintDevice::PhysicalPageSize() const
{
    // The whole sheet, margins included, at the same resolution as the printable area below, so
    // the two can be subtracted. Letter paper at 600 to the inch gives 5100 by 6600.
    const QRect sheet = printer_.pageLayout().fullRectPixels(printer_.resolution());
    return {sheet.width(), sheet.height()};
}

TDevicePoint TQtPrintDevice::PrintingOffset() const
{
    const QRect printable = printer_.pageLayout().paintRectPixels(printer_.resolution());
    return {printable.left(), printable.top()};
}

TDeviceSize TQtPrintDevice::PrintableSize() const
{
    const QRect printable = printer_.pageLayout().paintRectPixels(printer_.resolution());
    return {printable.width(), printable.height()};
}

void TQtPrintDevice::SetFont(std::string_view name, int size, TFontStyle style)
{
    const QString family = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    QFont font = IsCourier(family) ? CourierFont() : QFont(family);
    font.setPointSize(size);
    font.setBold(style.Has(TFontStyle::Bold));
    font.setItalic(style.Has(TFontStyle::Italic));
    font.setUnderline(style.Has(TFontStyle::Underline));
    font.setStrikeOut(style.Has(TFontStyle::StrikeOut));
    font_ = font;
    if (painter_.isActive())
        painter_.setFont(font_);
}

TTextMetrics TQtPrintDevice::TextMetrics() const
{
    // Measured for the printer, as a font's size in pixels depends on the device's resolution.
    const QFontMetrics metrics(font_, &printer_);
    return {metrics.height(), metrics.leading(), metrics.horizontalAdvance(QLatin1Char('0'))};
}

void TQtPrintDevice::TextOut(int x, int y, std::string_view text)
{
    if (!painter_.isActive())
        throw EPrinterError(PrinterUnusable);
    const QFontMetrics metrics(font_, &printer_);
    // drawText takes the baseline, while y is the top of the line: with y 300 and an ascent of 40
    // the text is drawn at 340.
    painter_.drawText(x, y + metrics.ascent(),
                      QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

} // namespace fl
