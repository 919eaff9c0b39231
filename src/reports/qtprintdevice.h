#pragma once

#include "reports/printdevice.h"

#include <QFont>
#include <QStringList>
#include <QPainter>

class QPrinter;

namespace fl {

// The faces that print Courier's widths, in order of choice: Liberation Mono
// (fonts-liberation2, metric-compatible with Courier New), which the package
// depends on, and Nimbus Mono PS (fonts-urw-base35, Courier's metrics).
QStringList CourierFaces();

// The page layout on a Qt printer: a printer chosen in the print dialog, or
// a PDF file. The painter's origin is the top-left corner of the printable
// area, as the layout expects.
class TQtPrintDevice final : public TPrintDevice {
public:
    // Above this resolution the sheet would not fit the layout's 16-bit
    // device units; a finer printer prints at this one.
    static constexpr int MaxResolution = 1200;

    explicit TQtPrintDevice(QPrinter &printer);
    // A document still open (a report that failed half-way) is ended, so the
    // pages written so far come out.
    ~TQtPrintDevice() override;
    TQtPrintDevice(const TQtPrintDevice &) = delete;
    TQtPrintDevice &operator=(const TQtPrintDevice &) = delete;

    void BeginDoc() override;
    void EndDoc() override;
    void NewPage() override;
    // Stops the document where it is, so that nothing is printed: the job
    // is aborted, and a PDF file it was writing is removed.
    void Abort();

    int PixelsPerInchX() const override;
    int PixelsPerInchY() const override;
    TDeviceSize PhysicalPageSize() const override;
    TDevicePoint PrintingOffset() const override;
    TDeviceSize PrintableSize() const override;

    // "Courier" (and "Courier New") prints in the first of CourierFaces
    // installed, so the columns of the reports stay in line and every page is
    // as wide whatever else the desktop has: where none is, the platform's
    // fixed font stands in.
    void SetFont(std::string_view name, int size, TFontStyle style) override;
    TTextMetrics TextMetrics() const override;
    void TextOut(int x, int y, std::string_view text) override;

    const QFont &Font() const { return font_; }

private:
    QPrinter &printer_;
    QPainter painter_;
    QFont font_;
};

} // namespace fl
