#include "dates.h"

#include "text.h"

#include <algorithm>
#include <vector>

namespace fl {
namespace {

// The characters of a text, each as its own slice, so that nothing is split.
std::vector<std::string_view> Chars(std::string_view utf8)
{
    std::vector<std::string_view> chars;
    std::size_t start = 0;
    for (std::size_t i = 1; i <= utf8.size(); ++i) {
        if (i == utf8.size() || (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
            chars.push_back(utf8.substr(start, i - start));
            start = i;
        }
    }
    return chars;
}

// Characters from (1-based) first to last, as far as the text reaches.
std::string Span(const std::vector<std::string_view> &chars, std::size_t first, std::size_t last)
{
    std::string out;
    for (std::size_t i = first; i <= last && i <= chars.size(); ++i)
        out += chars[i - 1];
    return out;
}

} // namespace

std::string_view CenturyFor(std::string_view twoDigitYear)
{
    return !twoDigitYear.empty() && static_cast<unsigned char>(twoDigitYear[0]) < '7' ? "20" : "19";
}

std::string WidenLegacyDate(std::string_view stored)
{
    if (CharCount(stored) != 6)
        return std::string(stored);
    return std::string(CenturyFor(stored)) + std::string(stored);
}

std::string StoredToDisplayDate(std::string_view stored)
{
    // The date of every score the windows list: eight bytes, each a character.
    if (stored.size() == 8 && std::none_of(stored.begin(), stored.end(), [](char ch) { return ch & 0x80; }))
        return {stored[4], stored[5], '/', stored[6], stored[7], '/', stored[0], stored[1], stored[2], stored[3]};
    const auto c = Chars(stored);
    if (c.size() == 6)
        return Span(c, 3, 4) + "/" + Span(c, 5, 6) + "/" + std::string(CenturyFor(c[0])) + Span(c, 1, 2);
    if (c.size() == 8)
        return Span(c, 5, 6) + "/" + Span(c, 7, 8) + "/" + Span(c, 1, 4);
    return std::string(stored);
}

std::string DisplayToStoredDate(std::string_view display)
{
    const auto c = Chars(display);
    return Span(c, 7, 10) + Span(c, 1, 2) + Span(c, 4, 5);
}

} // namespace fl
