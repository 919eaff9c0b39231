/*
 * Checks, measures and decodes text as UTF-8, and builds the fields of data lines. IsValidUtf8 and
 * DecodeLine both step through the bytes with CharLength, so they agree on what a character is;
 * DecodeLine reads each byte that CharLength refuses as Windows-1252 and writes it back through
 * AppendUtf8. CharCount and CutChars look only for bytes that start a character and do not check
 * validity. SplitLines and AppendField put the header's ForEachLine and PutField to work on owned
 * strings.
 */
#include "text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace fl {
namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Windows-1252 for 0x80..0x9F; the five unassigned codes map to the C1 controls
// of the same number, as the Windows conversion does.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Writes at most three bytes, so cp must be below 0x10000; DecodeLine passes nothing above 0x2122.
void AppendUtf8(std::string &out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The number of bytes of the UTF-8 character that starts at p (2 to 4, p
// holding a byte of 0x80 or above), or 0 when the bytes there are none.
int CharLength(const unsigned char *p, const unsigned char *end)
{
    const unsigned char c = *p;
    int len = 0;
    char32_t cp = 0;
    // 0x80 to 0xBF can only continue a character, and 0xC0 and 0xC1 could only begin overlong
    // forms, so two-byte characters need no overlong check below.
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    if (end - p < len)
        return 0;
    for (int k = 1; k < len; ++k) {
        if (!IsContinuation(p[k]))
            return 0;
        // E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        cp = (cp << 6) | (p[k] & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

} // namespace

std::size_t CharCount(std::string_view utf8)
{
    std::size_t n = 0;
    for (const char c : utf8)
        n += !IsContinuation(static_cast<unsigned char>(c));
    return n;
}

std::string_view CutChars(std::string_view utf8, std::size_t n)
{
    // A character takes at least one byte, so n bytes never hold more than n characters.
    if (utf8.size() <= n)
        return utf8;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (!IsContinuation(static_cast<unsigned char>(utf8[i]))) {
            // Stopping where character n + 1 starts keeps all bytes of character n: C3 A9 31 cut
            // to 1 gives C3 A9.
            if (chars == n)
                return utf8.substr(0, i);
            ++chars;
        }
    }
    return utf8;
}

bool IsValidUtf8(std::string_view bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *end = p + bytes.size();
    while (p < end) {
        p = AsciiEnd(p, end);
        if (p == end)
            break;
        const int len = CharLength(p, end);
        if (len == 0)
            return false;
        p += len;
    }
    return true;
}

std::string DecodeLine(std::string_view bytes)
{
    if (IsValidUtf8(bytes))
        return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *end = p + bytes.size();
    while (p < end) {
        const int len = *p < 0x80 ? 1 : CharLength(p, end);
        if (len > 0) {
            out.append(reinterpret_cast<const char *>(p), static_cast<std::size_t>(len));
            p += len;
            continue;
        }
        // ASCII was taken above, so c is at least 0x80 and the table index is never negative. From
        // 0xA0 on, the byte's value is the code point: 0xE9 before a plain letter becomes U+00E9.
        const unsigned char c = *p++;
        if (c < 0xA0)
            AppendUtf8(out, Cp1252High[c - 0x80]);
        else
            AppendUtf8(out, c);
    }
    return out;
}

std::vector<std::string> SplitLines(std::string_view bytes)
{
    std::vector<std::string> lines;
    ForEachLine(bytes, [&lines](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

void AppendField(std::string &line, std::string_view text)
{
    const std::size_t start = line.size();
    // Grows line to the most PutField can write, then trims it to what was written: "a~b" gets
    // room for 4 and leaves "ab~". Text must not view line itself, whose buffer this may move.
    line.resize(start + FieldRoom(text));
    char *const first = line.data() + start;
    line.resize(start + static_cast<std::size_t>(PutField(first, text) - first));
}

} // namespace fl
