#pragma once

#include "errors.h"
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

// Reading, strictly: the bytes must be UTF-8 (a byte order mark at the start
// is dropped), records end with CR LF or LF (the last may end without), a
// field that holds a comma, a double quote or a line break stands in double
// quotes with each double quote inside doubled, and a double quote stands
// nowhere else. A line with nothing on it is no record and is passed over.

// One record as read: its fields, and the line of the file it starts on
// (from 1) and its number among the records (from 1), as a spreadsheet
// numbers its rows.
struct TCsvRecord {
    int Line = 0;
    int Row = 0;
    std::vector<std::string> Fields;
};

// A file that is no CSV as the reader wants it; the text names the line.
class ECsvError : public EFailure {
public:
    using EFailure::EFailure;
};

// Every record of bytes, in order, the fields apart by separator (a
// spreadsheet writes ";" where the decimal point is a comma, or a tab).
// Throws ECsvError at the first fault.
std::vector<TCsvRecord> ReadCsv(std::string_view bytes, char separator = ',');

// How a file to import was written, as it was read: the separator found in
// its header line, and whether its text was taken as Windows-1252 because it
// is not UTF-8 (what a spreadsheet saves as "CSV" on many computers).
struct TCsvForm {
    char Separator = ',';
    bool Windows1252 = false;
};

// The separator of a header line: the one of comma, semicolon and tab that
// stands most often outside double quotes; a comma when none does.
char CsvSeparatorOf(std::string_view headerLine);

// A separator as a sentence names it: "commas", "semicolons", "tabs".
std::string_view CsvSeparatorName(char separator);

// What the preview of an import says of form: "Columns separated by
// semicolons." and, when so, "The file is not UTF-8: its text was read as
// Windows-1252."
std::string CsvFormText(const TCsvForm &form);

// The records of a file to import, its header row first; none, with the
// problem said in problem, when it is no CSV or has not even a header. Text
// that is not UTF-8 is read as the program reads its older files (every byte
// that is not part of a UTF-8 character as Windows-1252), and the separator
// is found from the header line; form tells what was found.
std::vector<TCsvRecord> ReadCsvToImport(std::string_view bytes, std::string &problem, TCsvForm &form);

// A header name as the imports match it: without blanks, in small letters.
std::string CsvHeaderKey(std::string_view name);

} // namespace fl
