/*
 * Pads and cuts report texts by characters rather than bytes, so UTF-8 names keep their columns.
 */
#include "columns.h"

#include "data/text.h"

namespace fl {

std::string PadRight(std::string_view text, std::size_t width)
{
    std::string padded(text);
    const std::size_t chars = CharCount(text);
    if (chars < width)
        padded.append(width - chars, ' ');
    return padded;
}

std::string PadLeft(std::string_view text, std::size_t width)
{
    const std::size_t chars = CharCount(text);
    // Compared before subtracting: the difference is unsigned and would wrap for a longer text.
    std::string padded(chars < width ? width - chars : 0, ' ');
    padded += text;
    return padded;
}

std::string FitRight(std::string_view text, std::size_t width) { return PadRight(CutChars(text, width), width); }

} // namespace fl
