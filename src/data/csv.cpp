/*
 * Turns fields into comma-separated records and turns such text back into records. Writing always
 * uses the comma, while reading takes the separator as an argument. An import enters through
 * ReadCsvToImport, which settles the encoding first and the separator second, then hands the text
 * to the strict ReadCsv and turns its exception into a message. The functions share no state: what
 * an import found goes back through the form and problem arguments.
 */
#include "csv.h"

#include "text.h"

namespace fl {

std::string CsvField(std::string_view text)
{
    // A semicolon or tab alone brings no quotes, since records are written with commas only.
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        // This quote and the one added below make the pair: a"b becomes "a""b".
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

namespace {

[[noreturn]] void Fault(int line, const std::string &what)
{
    throw ECsvError("line " + std::to_string(line) + ": " + what);
}

// The line of the first byte of bytes that is not UTF-8, or 0. No UTF-8
// character holds an LF, so each line is UTF-8 on its own.
int FirstLineNotUtf8(std::string_view bytes)
{
    if (IsValidUtf8(bytes))
        return 0;
    int line = 1;
    for (std::size_t from = 0;; ++line) {
        const std::size_t to = bytes.find('\n', from);
        if (!IsValidUtf8(bytes.substr(from, to == std::string_view::npos ? std::string_view::npos : to - from)))
            return line;
        if (to == std::string_view::npos)
            return line;
        from = to + 1;
    }
}

} // namespace

std::vector<TCsvRecord> ReadCsv(std::string_view bytes, char separator)
{
    if (bytes.starts_with(ByteOrderMark))
        bytes.remove_prefix(ByteOrderMark.size());
    if (const int line = FirstLineNotUtf8(bytes))
        Fault(line, "the text is not UTF-8");

    std::vector<TCsvRecord> records;
    int line = 1;
    std::size_t at = 0;
    const std::size_t end = bytes.size();
    // A line break at at: its length (CR LF or LF), or 0.
    const auto lineBreak = [&](std::size_t k) -> std::size_t {
        if (k < end && bytes[k] == '\n')
            return 1;
        if (k + 1 < end && bytes[k] == '\r' && bytes[k + 1] == '\n')
            return 2;
        if (k < end && bytes[k] == '\r')
            Fault(line, "a CR that no LF follows");
        return 0;
    };
    while (at < end) {
        if (const std::size_t n = lineBreak(at)) {
            // An empty line.
            at += n;
            ++line;
            continue;
        }
        TCsvRecord record;
        // Taken before the fields are read, because a line break inside quotes moves line on.
        record.Line = line;
        record.Row = static_cast<int>(records.size()) + 1;
        for (;;) {
            std::string field;
            if (at < end && bytes[at] == '"') {
                // A missing closing quote shows only at the end of the bytes, so the line where
                // the field opened is kept for the message.
                const int opened = line;
                ++at;
                for (;;) {
                    if (at >= end)
                        Fault(opened, "a quoted field that has no closing double quote");
                    const char c = bytes[at];
                    if (c == '"') {
                        if (at + 1 < end && bytes[at + 1] == '"') {
                            field += '"';
                            at += 2;
                            continue;
                        }
                        ++at;
                        break;
                    }
                    // Inside quotes a CR is kept like any other character; counting the LF alone
                    // makes CR LF one line.
                    if (c == '\n')
                        ++line;
                    field += c;
                    ++at;
                }
                if (at < end && bytes[at] != separator && bytes[at] != '\r' && bytes[at] != '\n')
                    Fault(line, "text after the closing double quote of a field");
            } else {
                while (at < end && bytes[at] != separator && bytes[at] != '\r' && bytes[at] != '\n') {
                    // Only a field's first character can open quotes, so a blank before the
                    // opening quote ends up here as a fault.
                    if (bytes[at] == '"')
                        Fault(line, "a double quote inside a field that does not start with one");
                    field += bytes[at];
                    ++at;
                }
            }
            record.Fields.push_back(std::move(field));
            if (at < end && bytes[at] == separator) {
                // After a separator another field always follows, even at the end of the bytes:
                // "a," gives "a" and an empty field.
                ++at;
                continue;
            }
            break;
        }
        // Gives 0 at the end of the bytes, so the last record may lack its line break.
        if (const std::size_t n = lineBreak(at)) {
            at += n;
            ++line;
        }
        records.push_back(std::move(record));
    }
    return records;
}

char CsvSeparatorOf(std::string_view headerLine)
{
    int commas = 0, semicolons = 0, tabs = 0;
    bool quoted = false;
    for (const char c : headerLine) {
        // A doubled quote flips this twice and leaves it as it was. The scan stops at the first LF
        // outside quotes, so the caller may pass the whole rest of the file.
        if (c == '"')
            quoted = !quoted;
        else if (c == '\n' && !quoted)
            break;
        else if (!quoted) {
            commas += c == ',';
            semicolons += c == ';';
            tabs += c == '\t';
        }
    }
    // A comma wins its ties, and a semicolon wins over an equal number of tabs: two semicolons,
    // two tabs and one comma give the semicolon.
    if (semicolons > commas && semicolons >= tabs)
        return ';';
    if (tabs > commas && tabs > semicolons)
        return '\t';
    return ',';
}

std::string_view CsvSeparatorName(char separator)
{
    return separator == ';' ? "semicolons" : separator == '\t' ? "tabs" : "commas";
}

std::string CsvFormText(const TCsvForm &form)
{
    std::string text = "Columns separated by " + std::string(CsvSeparatorName(form.Separator)) + ".";
    if (form.Windows1252)
        text += " The file is not UTF-8: its text was read as Windows-1252.";
    return text;
}

std::vector<TCsvRecord> ReadCsvToImport(std::string_view bytes, std::string &problem, TCsvForm &form)
{
    if (bytes.starts_with(ByteOrderMark))
        bytes.remove_prefix(ByteOrderMark.size());
    // Declared out here because bytes may view it until ReadCsv has copied the fields.
    std::string decoded;
    form.Windows1252 = !IsValidUtf8(bytes);
    if (form.Windows1252) {
        decoded = DecodeLine(bytes);
        bytes = decoded;
    }
    // The header line: the first that is not empty.
    const std::size_t header = bytes.find_first_not_of("\r\n");
    // The test comes first because substr throws when given npos; a file of nothing but line
    // breaks falls back to the comma and ends as empty below.
    form.Separator = header == std::string_view::npos ? ',' : CsvSeparatorOf(bytes.substr(header));
    std::vector<TCsvRecord> records;
    try {
        records = ReadCsv(bytes, form.Separator);
    } catch (const ECsvError &e) {
        problem = std::string("The file cannot be read as CSV: ") + e.what() + ".";
        return {};
    }
    // On success problem is left as the caller passed it.
    if (records.empty())
        problem = "The file is empty.";
    return records;
}

std::string CsvHeaderKey(std::string_view name)
{
    std::string key;
    for (const char c : name) {
        // Only A to Z are changed, so bytes of characters beyond ASCII pass through whole: "Course
        // Name" becomes "coursename".
        if (c != ' ' && c != '\t')
            key += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return key;
}

} // namespace fl
