#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fl {

// Somewhere lines of text go one after another: a text file, or a printed
// page where each line lands at the left margin below the one before it (a
// full page followed by a new one).
class TLineSink {
public:
    virtual ~TLineSink() = default;
    virtual void WriteLine(std::string_view line) = 0;
    // The lines that head every further page of a printed list from here on:
    // its title and the headings of its columns, which a page of figures
    // without them would leave the reader to guess. Such a list also
    // numbers its pages once it runs to more than one; an empty heading
    // numbers them alone. A file has no pages and keeps no heading.
    virtual void SetPageHeading(std::vector<std::string> lines) { (void)lines; }
};

} // namespace fl
