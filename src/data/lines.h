#pragma once

#include <string_view>

namespace fl {

// Somewhere lines of text go one after another: a text file, or a printed
// page where each line lands at the left margin below the one before it (a
// full page followed by a new one).
class TLineSink {
public:
    virtual ~TLineSink() = default;
    virtual void WriteLine(std::string_view line) = 0;
};

} // namespace fl
