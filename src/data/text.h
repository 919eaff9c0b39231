#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace fl {

// Texts are held as UTF-8. Limits and widths count characters, never bytes,
// and a cut never splits a character.

// The true text: what stands before the first NUL character.
std::string_view TrueText(std::string_view text);

std::size_t CharCount(std::string_view utf8);

// The first n characters.
std::string_view CutChars(std::string_view utf8, std::size_t n);

bool IsValidUtf8(std::string_view bytes);

// A line as read from a file: kept when it is valid UTF-8, otherwise read as
// Windows-1252 (files of older installations) and turned into UTF-8.
std::string DecodeLine(std::string_view bytes);

// Splits a file's bytes into decoded lines: CR LF or LF ends a line, and a last
// line without a line end is read as well. A UTF-8 byte order mark is skipped.
std::vector<std::string> SplitLines(std::string_view bytes);

// The record separator of every data file.
constexpr char FieldEnd = '~';

// The result of reading one line against a field list.
struct FieldScan {
    int closed = 0;        // fields given a value (at most the list's length)
    std::string_view tail; // characters after the last "~", when fewer fields were closed
};

// Reads a line against a list of nFields fields: each "~" closes the next field
// and hands its text to store(index, text), index from 0. A "~" beyond the last
// field and all that follows it are ignored; characters after the last "~" are
// not stored (they are returned as the tail).
template <class Store>
FieldScan ScanFields(std::string_view line, int nFields, Store &&store)
{
    FieldScan scan;
    std::size_t start = 0;
    while (scan.closed < nFields) {
        const std::size_t pos = line.find(FieldEnd, start);
        if (pos == std::string_view::npos) {
            scan.tail = line.substr(start);
            return scan;
        }
        store(scan.closed, line.substr(start, pos - start));
        ++scan.closed;
        start = pos + 1;
    }
    return scan;
}

// Keeps "~" out of a text that will be stored in a field.
std::string WithoutFieldEnds(std::string_view text);

} // namespace fl
