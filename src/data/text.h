#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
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

// The places of CR and LF in bytes, one after another: the bytes are searched
// 64 at a time for both, which costs far less than a search of each line for
// each of them.
// The tests hold it to the line ends read byte by byte.
class LineEndSearch {
public:
    explicit LineEndSearch(std::string_view bytes) : bytes_(bytes) {}

    // The first CR or LF at or after from, or the end of bytes. From never
    // goes back.
    std::size_t From(std::size_t from)
    {
        if (from >= bytes_.size())
            return bytes_.size();
        const std::size_t block = from - from % Block;
        if (block != base_ || !loaded_) {
            base_ = block;
            ends_ = EndsIn(block);
            loaded_ = true;
        }
        std::uint64_t ends = ends_ & (~std::uint64_t(0) << (from - base_));
        while (ends == 0) {
            base_ += Block;
            if (base_ >= bytes_.size())
                return bytes_.size();
            ends = ends_ = EndsIn(base_);
        }
        return base_ + static_cast<std::size_t>(std::countr_zero(ends));
    }

private:
    static constexpr std::size_t Block = 64;

    // A bit for each CR or LF among the bytes of the block at base.
    std::uint64_t EndsIn(std::size_t base) const;

    std::string_view bytes_;
    std::size_t base_ = 0;
    std::uint64_t ends_ = 0;
    bool loaded_ = false;
};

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

// The record separator of every data file.
constexpr char FieldEnd = '~';

// Appends a field as it goes into a file: its true text without the "~", CR
// and LF it may hold (typed into a long name, pasted with a course name), which
// would split the line on the next reading, then the closing "~". The roster,
// course and score files all write their fields through it.
void AppendField(std::string &line, std::string_view text);

// The result of reading one line against a field list.
struct FieldScan {
    int closed = 0;        // fields given a value (at most the list's length)
    std::string_view tail; // characters after the last "~", when fewer fields were closed
};

// Up to eight bytes from p, first byte lowest, with the top bit set in each
// byte that equals c and every other bit clear (no carry crosses a byte, so
// there are no false matches). Searching eight characters at a time pays on
// the short fields of the data files, where a branch per character or a
// library search per field costs more than all the rest of reading them.
inline std::uint64_t MatchingBytes(const char *p, std::size_t n, char c)
{
    std::uint64_t word = 0;
    if (n >= 8 && std::endian::native == std::endian::little) {
        std::memcpy(&word, p, sizeof word);
        n = 8;
    } else {
        n = std::min<std::size_t>(n, 8);
        for (std::size_t k = 0; k < n; ++k)
            word |= std::uint64_t(static_cast<unsigned char>(p[k])) << (8 * k);
    }
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7Full;
    const std::uint64_t x = word ^ (0x0101010101010101ull * static_cast<unsigned char>(c));
    std::uint64_t matches = ~(((x & low7) + low7) | x | low7);
    if (n < 8)
        matches &= (std::uint64_t(1) << (8 * n)) - 1;
    return matches;
}

// Walks the fields of a line in the reading scheme: each Next gives the text
// before the next "~"; Rest gives what follows the last "~" taken. The "~"
// are found eight characters at a time (MatchingBytes); the tests hold it to
// the scheme read character by character.
class FieldCursor {
public:
    explicit FieldCursor(std::string_view line) : line_(line) { Load(); }

    bool Next(std::string_view &field)
    {
        while (ends_ == 0) {
            base_ += 8;
            if (base_ >= line_.size())
                return false;
            Load();
        }
        const std::size_t pos = base_ + static_cast<std::size_t>(std::countr_zero(ends_)) / 8;
        field = std::string_view(line_.data() + start_, pos - start_);
        start_ = pos + 1;
        ends_ &= ends_ - 1;
        return true;
    }

    std::string_view Rest() const { return line_.substr(start_); }

private:
    void Load() { ends_ = MatchingBytes(line_.data() + base_, line_.size() - base_, FieldEnd); }

    std::string_view line_;
    std::size_t base_ = 0;
    std::size_t start_ = 0;
    std::uint64_t ends_ = 0;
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
