#include "number.h"

#include "data/errors.h"
#include "data/multiprecision.h"

#include <cstdint>
#include <optional>

namespace fl {
namespace {

using boost::multiprecision::cpp_int;

// A 6-byte real is 1.f times 2 to the power (E - 129) with the exponent byte E
// from 1 to 255; E = 0 is the value 0. With frexp's m in [0.5, 1) and
// |x| = m * 2^e, the exponent byte is e + 128.
constexpr int ExponentBias = 128;
constexpr int LowestExponentByte = 1;
constexpr int HighestExponentByte = 255;

constexpr int WorkingBits = 64;
constexpr int DroppedBits = WorkingBits - Real48::MantissaBits;

// |x| = mantissa * 2^exponent with the mantissa a whole number of 64 bits
// (the top bit set), for x not 0.
struct Binary {
    std::uint64_t mantissa;
    int exponent;
};

// The working precision holds a finite value not 0 as its 64-bit mantissa
// (the top bit set), the power of two of that bit and a sign. Where the
// mantissa is one word of the processor it is read and written as it stands;
// frexp and ldexp, which find the same, cost many times more, and every kept
// value passes through here.
constexpr bool MantissaIsOneWord = sizeof(*Extended().backend().bits().limbs()) == sizeof(std::uint64_t);

Binary Decompose(const Extended &x)
{
    if constexpr (MantissaIsOneWord) {
        const auto &parts = x.backend();
        return {parts.bits().limbs()[0], parts.exponent() - (WorkingBits - 1)};
    } else {
        int e = 0;
        const Extended m = frexp(abs(x), &e);
        return {ldexp(m, WorkingBits).convert_to<std::uint64_t>(), e - WorkingBits};
    }
}

// mantissa * 2^exponent, negated when negative, for a mantissa of 64 bits
// with the top bit set and a result within the range.
Extended Composed(std::uint64_t mantissa, int exponent, bool negative)
{
    if constexpr (MantissaIsOneWord) {
        Extended x;
        auto &parts = x.backend();
        parts.bits() = mantissa;
        parts.exponent() = static_cast<std::int16_t>(exponent + (WorkingBits - 1));
        parts.sign() = negative;
        return x;
    } else {
        const Extended x = ldexp(Extended(mantissa), exponent);
        return negative ? Extended(-x) : x;
    }
}

} // namespace

Real48::Real48(const Extended &working)
{
    if (working == 0)
        return;
    const Binary b = Decompose(working);
    std::uint64_t kept = b.mantissa >> DroppedBits;
    int exponent = b.exponent + DroppedBits;
    if ((b.mantissa >> (DroppedBits - 1)) & 1u) {
        ++kept;
        if (kept >> MantissaBits) {
            kept >>= 1;
            ++exponent;
        }
    }
    const int exponentByte = exponent + MantissaBits + ExponentBias;
    if (exponentByte < LowestExponentByte)
        return;
    if (exponentByte > HighestExponentByte)
        throw EFailure("Floating point overflow");
    // The kept bits at the top of the mantissa.
    value_ = Composed(kept << DroppedBits, exponent - DroppedBits, working < 0);
}

Extended RoundHalfEven(const Extended &x)
{
    if (x == 0)
        return Extended(0);
    if (!isfinite(x))
        return x;
    const Binary b = Decompose(x);
    if (b.exponent >= 0)
        return x; // already whole
    if (b.exponent < -WorkingBits)
        return Extended(0); // below one half
    // The whole part and the fraction of the 64-bit mantissa, exactly.
    const unsigned shift = static_cast<unsigned>(-b.exponent);
    std::uint64_t whole = shift == WorkingBits ? 0 : b.mantissa >> shift;
    const std::uint64_t fraction = shift == WorkingBits ? b.mantissa : b.mantissa & ((std::uint64_t(1) << shift) - 1);
    const std::uint64_t half = std::uint64_t(1) << (shift - 1);
    if (fraction > half || (fraction == half && (whole & 1u)))
        ++whole;
    if (whole == 0)
        return Extended(0);
    const Extended rounded(whole);
    return x < 0 ? Extended(-rounded) : rounded;
}

namespace {

// The tenths of m * 2^exponent, the exact value rounded, an exact half to
// even; none when they do not fit in 128 bits.
std::optional<unsigned __int128> TenthsOf(const Binary &b)
{
    using U128 = unsigned __int128;
    const U128 tenths = U128(b.mantissa) * 10; // below 2^68
    if (b.exponent >= 0)
        return b.exponent <= 59 ? std::optional<U128>(tenths << b.exponent) : std::nullopt;
    const unsigned shift = static_cast<unsigned>(-b.exponent);
    // Below 2^-5: less than half a tenth.
    if (shift > 68)
        return U128(0);
    const U128 whole = tenths >> shift;
    const U128 rest = tenths - (whole << shift);
    const U128 half = U128(1) << (shift - 1);
    return rest > half || (rest == half && (whole & 1u)) ? whole + 1 : whole;
}

std::string Decimal(unsigned __int128 n)
{
    // Every tenths count a window shows fits in 64 bits, whose division by 10
    // the processor does itself.
    if (n >> 64 == 0)
        return std::to_string(static_cast<std::uint64_t>(n));
    char digits[40];
    char *end = digits + sizeof digits;
    char *p = end;
    do {
        *--p = static_cast<char>('0' + static_cast<int>(n % 10));
        n /= 10;
    } while (n != 0);
    return std::string(p, end);
}

// The same for any size, through a whole number of any length.
cpp_int TenthsOfAnySize(const Binary &b)
{
    cpp_int tenths = cpp_int(b.mantissa) * 10;
    if (b.exponent >= 0) {
        tenths <<= b.exponent;
    } else {
        const unsigned shift = static_cast<unsigned>(-b.exponent);
        const cpp_int whole = tenths >> shift;
        const cpp_int rest = tenths - (whole << shift);
        const cpp_int half = cpp_int(1) << (shift - 1);
        tenths = whole;
        if (rest > half || (rest == half && bit_test(whole, 0)))
            ++tenths;
    }
    return tenths;
}

} // namespace

std::string TenthsText(const Extended &x, int width)
{
    std::string text;
    if (x != 0) {
        // Tenths of the exact value, an exact half to even. Differentials and
        // indexes fit in 128 bits many times over; every list line shows one.
        const Binary b = Decompose(x);
        std::string digits;
        if (const auto small = TenthsOf(b)) {
            if (*small != 0)
                digits = Decimal(*small / 10) + "." + Decimal(*small % 10);
        } else {
            const cpp_int tenths = TenthsOfAnySize(b);
            digits = cpp_int(tenths / 10).str() + "." + cpp_int(tenths % 10).str();
        }
        if (!digits.empty())
            text = x < 0 ? "-" + digits : digits;
    }
    if (text.empty())
        text = "0.0";
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

} // namespace fl
