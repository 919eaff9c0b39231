#include "number.h"

#include "data/errors.h"

#include <boost/multiprecision/cpp_int.hpp>

#include <cstdint>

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

Binary Decompose(const Extended &x)
{
    int e = 0;
    const Extended m = frexp(abs(x), &e);
    return {ldexp(m, WorkingBits).convert_to<std::uint64_t>(), e - WorkingBits};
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
    value_ = ldexp(Extended(kept), exponent);
    if (working < 0)
        value_ = -value_;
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

std::string TenthsText(const Extended &x, int width)
{
    std::string text;
    if (x != 0) {
        // Tenths of the exact value, an exact half to even.
        const Binary b = Decompose(x);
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
        if (tenths != 0) {
            const std::string digits = cpp_int(tenths / 10).str() + "." + cpp_int(tenths % 10).str();
            text = x < 0 ? "-" + digits : digits;
        }
    }
    if (text.empty())
        text = "0.0";
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

} // namespace fl
