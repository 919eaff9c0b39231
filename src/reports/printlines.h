#pragma once

#include "data/lines.h"

#include <functional>

class QPrinter;

namespace fl {

// Writes the report's lines, one after another.
using TReportWriter = std::function<void(TLineSink &)>;

// A report's lines on printer, without a word to the user: the first at
// the left margin firstLineY inches from the top of the sheet and each
// further one on the next line, with new pages as the body fills. A report
// that the user cancels (ECancelled) prints nothing.
void PrintLines(QPrinter &printer, float firstLineY, const TReportWriter &write);

} // namespace fl
