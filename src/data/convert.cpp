/*
 * Turns text into 32-bit integers and 64-bit-mantissa floating point values, and integers into
 * text, with EConvertError for text that does not fit. StrToFloat reduces its input to a digit
 * string and a power of ten; short numbers are then finished with one floating point operation,
 * the others with big integers in RoundQuotient. Both ways round the exact decimal value once, so
 * the result does not depend on which was taken.
 */
#include "convert.h"

#include "errors.h"
#include "text.h"


#include <cstdint>
#include <limits>

namespace fl {
namespace {

using boost::multiprecision::cpp_int;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

[[noreturn]] void NotInteger(std::string_view text)
{
    throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

[[noreturn]] void NotFloat(std::string_view text)
{
    throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

// The nearest 64-bit binary value to p / q (p, q > 0), ties to even.
Extended RoundQuotient(const cpp_int &p, const cpp_int &q, std::string_view text)
{
    // With these bit counts the shifted quotient has 67 or 68 bits, so extra below is 3 or 4 and
    // the shift by extra - 1 is in range. For 1 / 10 the counts are 1 and 4, shift is 70 and the
    // quotient has 67 bits.
    const long pBits = static_cast<long>(msb(p)) + 1;
    const long qBits = static_cast<long>(msb(q)) + 1;
    // Shift so that the integer quotient has at least 66 bits: 64 to keep,
    // one to decide the rounding, and one spare; the remainder is the sticky part.
    const long shift = 67 - (pBits - qBits);
    cpp_int num = p;
    cpp_int den = q;
    if (shift > 0)
        num <<= shift;
    else if (shift < 0)
        den <<= -shift;
    cpp_int rem;
    cpp_int quo;
    divide_qr(num, den, quo, rem);

    long extra = static_cast<long>(msb(quo)) + 1 - 64;
    cpp_int mant = quo >> extra;
    const cpp_int dropped = quo - (mant << extra);
    const cpp_int half = cpp_int(1) << (extra - 1);
    // Exactly half is a tie only if the division left no remainder; a true tie goes up when the
    // last kept bit is 1, which makes it even.
    const bool up = dropped > half || (dropped == half && (rem != 0 || bit_test(mant, 0)));
    if (up) {
        ++mant;
        // Rounding up 64 one bits gives 2^64, one bit too long; halving it is exact and the
        // exponent makes up for it.
        if (msb(mant) == 64) {
            mant >>= 1;
            ++extra;
        }
    }
    // Undoes both shifts. For 1 / 10 this is 3 - 70 = -67, and the binary exponent is -4: 0.1 is
    // 1.6 times 2^-4.
    const long exponent = extra - shift;
    // The value is 1.f times 2^(exponent + 63), and the working range takes
    // powers of two from 2^-16382 to 2^16383.
    const long binaryExponent = exponent + 63;
    if (binaryExponent > 16383)
        NotFloat(text);
    // Too small a value becomes zero, while too large a one is an error.
    if (binaryExponent < -16382)
        return Extended(0);
    const Extended m(static_cast<std::uint64_t>(mant));
    return ldexp(m, static_cast<int>(exponent));
}

} // namespace

std::int32_t StrToInt(std::string_view text)
{
    text = TrueText(text);
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Catches empty text, blanks alone and a sign without digits.
    if (i == text.size())
        NotInteger(text);
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (!IsDigit(text[i]))
            NotInteger(text);
        value = value * 10 + (text[i] - '0');
        // Tested at each digit, so value cannot overflow 64 bits however long the text is. The
        // limit is one above the maximum to let "-2147483648" through; without the minus sign the
        // test after the loop rejects that number.
        if (value > std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1)
            NotInteger(text);
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<std::int32_t>::max())
        NotInteger(text);
    return static_cast<std::int32_t>(value);
}

Extended StrToFloat(std::string_view text)
{
    text = TrueText(text);
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    const std::string_view s = text.substr(begin, end - begin);

    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    std::string digits;
    long decimalExponent = 0;
    bool anyDigit = false;
    for (; i < s.size() && IsDigit(s[i]); ++i) {
        anyDigit = true;
        // Leading zeros are dropped, but each place after the point still lowers the exponent:
        // "0.00125" gives the digits "125" and the exponent -5.
        if (!digits.empty() || s[i] != '0')
            digits += s[i];
    }
    if (i < s.size() && s[i] == '.') {
        for (++i; i < s.size() && IsDigit(s[i]); ++i) {
            anyDigit = true;
            if (!digits.empty() || s[i] != '0')
                digits += s[i];
            --decimalExponent;
        }
    }
    // Asked separately from digits being empty: "0.0" is a number with no digits kept, "." is no
    // number. "5." and ".5" both pass.
    if (!anyDigit)
        NotFloat(text);
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        ++i;
        bool expNegative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            expNegative = s[i] == '-';
            ++i;
        }
        if (i == s.size() || !IsDigit(s[i]))
            NotFloat(text);
        long e = 0;
        for (; i < s.size() && IsDigit(s[i]); ++i) {
            // The value stops growing at six digits, which prevents overflow; the remaining digits
            // are still read, so that the check for leftover text holds.
            if (e < 100000)
                e = e * 10 + (s[i] - '0');
        }
        decimalExponent += expNegative ? -e : e;
    }
    if (i != s.size())
        NotFloat(text);
    // Zero is settled here, without a sign, because RoundQuotient needs a positive numerator.
    if (digits.empty())
        return Extended(0);

    // Far outside the working range: the magnitude is 10^(digits + exponent).
    const long magnitude = static_cast<long>(digits.size()) + decimalExponent;
    // The value lies between 10^(magnitude - 1) and 10^magnitude. These early exits keep the
    // powers of ten below small; cases near the limits are left to RoundQuotient.
    if (magnitude > 4933)
        NotFloat(text);
    if (magnitude < -4952)
        return Extended(0);
    if (digits.size() > 6000)
        NotFloat(text);

    // Up to 19 digits are a 64-bit whole number and 10^k is exact in 64 bits
    // up to k = 27 (5^27 < 2^63), so one correctly rounded product or
    // quotient of two exact values is the correctly rounded result.
    constexpr std::size_t ExactDigits = 19;
    constexpr long ExactPowerOfTen = 27;
    if (digits.size() <= ExactDigits && decimalExponent >= -ExactPowerOfTen && decimalExponent <= ExactPowerOfTen) {
        std::uint64_t whole = 0;
        for (const char d : digits)
            whole = whole * 10 + static_cast<std::uint64_t>(d - '0');
        const unsigned k = static_cast<unsigned>(decimalExponent < 0 ? -decimalExponent : decimalExponent);
        // 10^k is 5^k times 2^k, and ldexp puts the twos into the exponent. For "12.5" whole is
        // 125 and k is 1, so power is 5 * 2 = 10 and the quotient 12.5.
        std::uint64_t fivePower = 1;
        for (unsigned i = 0; i < k; ++i)
            fivePower *= 5;
        const Extended power = ldexp(Extended(fivePower), static_cast<int>(k));
        const Extended value = decimalExponent < 0 ? Extended(Extended(whole) / power) : Extended(Extended(whole) * power);
        return negative ? Extended(-value) : value;
    }

    // cpp_int reads a leading 0 as the mark of an octal number, so this relies on the leading
    // zeros having been dropped above.
    const cpp_int n(digits);
    cpp_int p = n;
    cpp_int q = 1;
    if (decimalExponent >= 0)
        p *= boost::multiprecision::pow(cpp_int(10), static_cast<unsigned>(decimalExponent));
    else
        q = boost::multiprecision::pow(cpp_int(10), static_cast<unsigned>(-decimalExponent));
    const Extended value = RoundQuotient(p, q, text);
    // The sign is applied after rounding; ties to even treat both signs alike.
    return negative ? Extended(-value) : value;
}

std::string IntToStr(long long value) { return std::to_string(value); }

} // namespace fl
