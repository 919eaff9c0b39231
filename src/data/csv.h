#pragma once

#include "lines.h"

#include <string>
#include <string_view>
#include <vector>

namespace fl {

// Comma-separated values as RFC 4180 has them, for spreadsheets: fields apart
// by ",", each record one line; a field that holds a ",", a double quote, a
// CR or an LF stands in double quotes with every double quote doubled. The
// texts are UTF-8 and go as they are; the sink ends each line (the
// program's text files with CR LF, as the RFC asks).

// One field as it stands in a record.
std::string CsvField(std::string_view text);

// The fields joined into one record.
std::string CsvRecord(const std::vector<std::string> &fields);

inline void WriteCsvRecord(TLineSink &sink, const std::vector<std::string> &fields)
{
    sink.WriteLine(CsvRecord(fields));
}

} // namespace fl
