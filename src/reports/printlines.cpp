#include "printlines.h"

#include "reports/pages.h"
#include "reports/printobject.h"
#include "reports/qtprintdevice.h"
#include "ui/progress.h"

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

} // namespace fl
