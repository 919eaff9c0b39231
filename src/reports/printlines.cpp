#include "printlines.h"

#include "reports/printobject.h"
#include "reports/qtprintdevice.h"
#include "ui/progress.h"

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

void PrintLines(QPrinter &printer, float firstLineY, const TReportWriter &write)
{
    TQtPrintDevice device(printer);
    TPrintObject print(device);
    BeginReport(print);
    TPrintedLines lines(print, firstLineY);
    try {
        write(lines);
    } catch (const ECancelled &) {
        // Stopped by the user: nothing comes out.
        device.Abort();
        throw;
    }
    print.EndDocument();
}

} // namespace fl
