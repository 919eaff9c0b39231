#pragma once

#include "multiprecision.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace fl {

// The working precision of every computation: 64 significant binary digits,
// each operation rounded to nearest, ties to even, the same on every compiler
// and processor (long double is not: it is 53 bits with MSVC and on ARM).
using Extended = boost::multiprecision::number<
    boost::multiprecision::backends::cpp_bin_float<
        64, boost::multiprecision::backends::digit_base_2, void, std::int16_t, -16382, 16383>,
    boost::multiprecision::et_off>;

// Both conversions read a text's true text, what stands before its first NUL;
// the message of a failure shows that text.

// Text to whole number, as a classic desktop toolkit reads it: blanks before
// the number, an optional sign, decimal digits, nothing after; the value must
// fit in 32 bits. Anything else throws EConvertError
// "'<text>' is not a valid integer value".
std::int32_t StrToInt(std::string_view text);

// Text to real in working precision, correctly rounded (nearest, ties to even):
// blanks around the number, an optional sign, digits with an optional "." and
// an optional exponent ("E" or "e", optional sign, digits). The separator is
// always ".". Every finite value of the working range is converted, up to
// about 1.19E4932; a text beyond it, or anything else, throws EConvertError
// "'<text>' is not a valid floating point value". Values below the range's
// smallest, 2^-16382, become 0.
Extended StrToFloat(std::string_view text);

// Whole numbers are written without leading zeros or fill characters.
std::string IntToStr(long long value);

} // namespace fl
