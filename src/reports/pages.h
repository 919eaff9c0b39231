#pragma once

#include "reports/printobject.h"

#include "data/lines.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fl {

// A report laid out on printed pages: the lines a report wrote, each with
// the page heading that stood when it was written, put on pages that start
// with that heading, wrapped where a line is wider than the page, and
// numbered "Page N of M" once a list with a heading runs to more than one
// page.
class TReportPages final : public TLineSink {
public:
    void WriteLine(std::string_view line) override;
    void SetPageHeading(std::vector<std::string> lines) override;

    // Puts the lines on print's pages, the first at the left margin
    // firstLineY inches from the top of the sheet. pageCount is the number
    // the pages are numbered "of" (0: not known yet, no numbers); returns
    // the number of pages the lines took.
    int LayOut(TPrintObject &print, float firstLineY, int pageCount) const;

private:
    using THeading = std::shared_ptr<const std::vector<std::string>>;
    struct TLine {
        std::string Text;
        THeading Heading; // empty before the report set one
    };

    std::vector<TLine> lines_;
    THeading heading_;
};

// line in pieces of at most chars characters, broken after the last blank
// that leaves a piece within them (a word longer than that is cut). Each
// further piece starts where the line's text started, under its first
// character. chars 0 keeps the line whole.
std::vector<std::string> WrapToChars(std::string_view line, std::size_t chars);

// "Page N of M", right-aligned in chars characters.
std::string PageNumberLine(int page, int pageCount, std::size_t chars);

} // namespace fl
