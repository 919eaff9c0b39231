#include "csv.h"

namespace fl {

std::string CsvField(std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string CsvRecord(const std::vector<std::string> &fields)
{
    // An empty line is no record to a reader: a lone empty field is quoted.
    if (fields.size() == 1 && fields.front().empty())
        return "\"\"";
    std::string record;
    for (std::size_t k = 0; k < fields.size(); ++k) {
        if (k > 0)
            record += ',';
        record += CsvField(fields[k]);
    }
    return record;
}

} // namespace fl
