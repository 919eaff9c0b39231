#pragma once

#include "textscan.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace fl {

// Texts are held as UTF-8. Limits and widths count characters, never bytes,
// and a cut never splits a character.

// A decimal digit, 0 to 9.
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The true text: what stands before the first NUL character. Inline and a
// plain loop: it is asked of every short field the engine looks at.
inline std::string_view TrueText(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\0')
            return text.substr(0, i);
    }
    return text;
}

std::size_t CharCount(std::string_view utf8);

// The first n characters.
std::string_view CutChars(std::string_view utf8, std::size_t n);

bool IsValidUtf8(std::string_view bytes);

// A line as read from a file: kept when it is valid UTF-8. Otherwise it comes
// from an older installation (Windows-1252) or was edited by one: its valid
// UTF-8 characters stay as they are and every other byte is read as
// Windows-1252, so one stray byte does not turn the rest of the line into
// mojibake.
std::string DecodeLine(std::string_view bytes);

// UTF-8's byte order mark. Files joined from copies carry one at the start of
// each copy, so it is dropped wherever a line starts with it.
inline constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// Splits a file's bytes into decoded lines: CR LF, LF and a lone CR (files of
// older systems) each end a line, and a last line without a line end is read
// as well. A byte order mark at the start of a line is dropped.
std::vector<std::string> SplitLines(std::string_view bytes);

// The lines of SplitLines one by one, without copying them when the file is
// UTF-8 throughout: visit(line) sees each line only for the time of the call.
template <class Visit>
void ForEachLine(std::string_view bytes, Visit &&visit)
{
    // CR and LF never lie inside a UTF-8 character, so every line of a valid
    // file is valid on its own and needs no decoding.
    const bool utf8 = IsValidUtf8(bytes);
    const std::size_t size = bytes.size();
    LineEndSearch ends(bytes);
    std::size_t start = 0;
    while (start < size) {
        while (bytes.substr(start, ByteOrderMark.size()) == ByteOrderMark)
            start += ByteOrderMark.size();
        // A mark with nothing after it (an empty copy at the end) is no line.
        if (start == size)
            break;
        const std::size_t stop = ends.From(start);
        const std::string_view line = bytes.substr(start, stop - start);
        if (utf8) {
            visit(line);
        } else {
            const std::string decoded = DecodeLine(line);
            visit(std::string_view(decoded));
        }
        // CR LF is one line end.
        start = stop + 1 < size && bytes[stop] == '\r' && bytes[stop + 1] == '\n' ? stop + 2 : stop + 1;
    }
}

// Appends a field as it goes into a file: its true text without the "~", CR
// and LF it may hold (typed into a long name, pasted with a course name), which
// would split the line on the next reading, then the closing "~". The roster,
// course and score files all write their fields through it.
void AppendField(std::string &line, std::string_view text);
// The same into a buffer with room for FieldRoom(text) characters at to;
// returns the end of what it wrote.
inline std::size_t FieldRoom(std::string_view text) { return text.size() + 1; }
inline char *PutField(char *to, std::string_view text)
{
    // Nearly every text is plain: copied as it is checked, and copied again
    // without its "~", CR and LF, up to a NUL, only when it is not.
    char *const from = to;
    bool plain = true;
    for (const char c : text) {
        plain &= (c != '\0') & (c != FieldEnd) & (c != '\r') & (c != '\n');
        *to++ = c;
    }
    if (!plain) {
        to = from;
        for (const char c : TrueText(text)) {
            if (c != FieldEnd && c != '\r' && c != '\n')
                *to++ = c;
        }
    }
    *to++ = FieldEnd;
    return to;
}

// Hands put the pieces of text that AppendField appends, in order, without
// the closing "~": for a reader of the bytes that needs no line made.
template <class Put>
void ForEachFieldPiece(std::string_view text, Put &&put)
{
    text = TrueText(text);
    std::size_t from = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == FieldEnd || c == '\r' || c == '\n') {
            put(text.substr(from, i - from));
            from = i + 1;
        }
    }
    put(text.substr(from));
}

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
    FieldCursor cursor(line);
    std::string_view text;
    while (scan.closed < nFields && cursor.Next(text)) {
        store(scan.closed, text);
        ++scan.closed;
    }
    if (scan.closed < nFields)
        scan.tail = cursor.Rest();
    return scan;
}

} // namespace fl
