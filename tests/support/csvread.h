#pragma once

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace fltest {

using CsvRows = std::vector<std::vector<std::string>>;

// The records of a CSV file as Python's csv module reads them (the reader a
// spreadsheet's import stands for): the file opened as UTF-8 with the line
// ends left to the reader, as the module asks. Each field comes back
// hex-encoded, so that any byte survives the trip. Throws when python3 fails
// or the file is no UTF-8.
inline CsvRows ReadCsvWithPython(const std::string &path)
{
    const std::string command =
        "python3 -c 'import csv, sys\n"
        "with open(sys.argv[1], newline=\"\", encoding=\"utf-8\", errors=\"strict\") as f:\n"
        "    for row in csv.reader(f, strict=True):\n"
        "        print(\" \".join(\"x\" + field.encode(\"utf-8\").hex() for field in row))\n"
        "' '"
        + path + "'";
    FILE *pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        throw std::runtime_error("cannot start python3");
    std::string out;
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        out.append(buffer, n);
    if (::pclose(pipe) != 0)
        throw std::runtime_error("python3 could not read " + path + " as CSV");

    CsvRows rows;
    std::size_t start = 0;
    while (start < out.size()) {
        const std::size_t end = out.find('\n', start);
        const std::string line = out.substr(start, end - start);
        start = end == std::string::npos ? out.size() : end + 1;
        std::vector<std::string> row;
        std::size_t at = 0;
        while (at < line.size()) {
            std::size_t stop = line.find(' ', at);
            if (stop == std::string::npos)
                stop = line.size();
            std::string field;
            for (std::size_t k = at + 1; k + 1 < stop; k += 2)
                field += static_cast<char>(std::stoi(line.substr(k, 2), nullptr, 16));
            row.push_back(field);
            at = stop + 1;
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace fltest
