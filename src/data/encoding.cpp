#include "encoding.h"

#include "errors.h"

#include <cerrno>
#include <cstddef>
#include <string>

namespace fl {
namespace {

constexpr std::string_view Utf16Le = "UTF-16 (little-endian)";
constexpr std::string_view Utf16Be = "UTF-16 (big-endian)";
constexpr std::string_view Utf32Le = "UTF-32 (little-endian)";
constexpr std::string_view Utf32Be = "UTF-32 (big-endian)";

// The first characters tell: a file of names and numbers is mostly ASCII,
// which these encodings pad with NULs.
constexpr std::size_t SampleBytes = 256;

// Whether at least three in four units of width bytes at the start of sample
// have their one non-NUL byte at place (0 = the first byte of the unit).
bool MostUnitsAre(std::string_view sample, std::size_t width, std::size_t place)
{
    const std::size_t units = sample.size() / width;
    if (units < 2)
        return false;
    std::size_t matching = 0;
    for (std::size_t u = 0; u < units; ++u) {
        bool match = true;
        for (std::size_t b = 0; b < width && match; ++b)
            match = (sample[u * width + b] != '\0') == (b == place);
        matching += match ? 1 : 0;
    }
    return matching * 4 >= units * 3;
}

} // namespace

std::optional<std::string_view> WideEncodingOf(std::string_view bytes)
{
    using namespace std::string_view_literals;
    if (bytes.starts_with("\xFF\xFE\0\0"sv))
        return Utf32Le;
    if (bytes.starts_with("\0\0\xFE\xFF"sv))
        return Utf32Be;
    if (bytes.starts_with("\xFF\xFE"sv))
        return Utf16Le;
    if (bytes.starts_with("\xFE\xFF"sv))
        return Utf16Be;
    const std::string_view sample = bytes.substr(0, SampleBytes);
    // Each of the patterns below needs NULs in most units of the sample: a
    // sample without one, as every file the program writes, has none of them.
    if (sample.find('\0') == std::string_view::npos)
        return std::nullopt;
    if (MostUnitsAre(sample, 4, 0))
        return Utf32Le;
    if (MostUnitsAre(sample, 4, 3))
        return Utf32Be;
    if (MostUnitsAre(sample, 2, 0))
        return Utf16Le;
    if (MostUnitsAre(sample, 2, 1))
        return Utf16Be;
    return std::nullopt;
}

void RefuseWideEncoding(std::string_view name, std::string_view bytes)
{
    const std::optional<std::string_view> encoding = WideEncodingOf(bytes);
    if (!encoding)
        return;
    throw EInOutError(EILSEQ, "The file " + std::string(name) + " is in " + std::string(*encoding)
                                  + ", which the program cannot read; it was left as it is. Save it as UTF-8 "
                                    "or ANSI and try again.");
}

} // namespace fl
