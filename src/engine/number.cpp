#include "number.h"

#include "data/errors.h"

#include <boost/multiprecision/cpp_int.hpp>

#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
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

Binary Decompose(const Extended &x)
{
    int e = 0;
    const Extended m = frexp(abs(x), &e);
    return {ldexp(m, WorkingBits).convert_to<std::uint64_t>(), e - WorkingBits};
}

// The 40 bits a 6-byte real keeps of a 64-bit mantissa, and their exponent:
// the 41st bit rounds half away from zero. None below the smallest exponent;
// beyond the largest, "Floating point overflow".
std::optional<Binary> Kept(const Binary &b)
{
    std::uint64_t kept = b.mantissa >> DroppedBits;
    int exponent = b.exponent + DroppedBits;
    if ((b.mantissa >> (DroppedBits - 1)) & 1u) {
        ++kept;
        if (kept >> Real48::MantissaBits) {
            kept >>= 1;
            ++exponent;
        }
    }
    const int exponentByte = exponent + Real48::MantissaBits + ExponentBias;
    if (exponentByte < LowestExponentByte)
        return std::nullopt;
    if (exponentByte > HighestExponentByte)
        throw EFailure("Floating point overflow");
    return Binary{kept, exponent};
}

// The x87 extended format: a 64-bit mantissa with its leading bit, then 15
// bits of exponent (bias 16383) and the sign, least significant byte first.
constexpr bool LongDoubleMayBeWorking = std::numeric_limits<long double>::radix == 2
                                        && std::numeric_limits<long double>::digits == WorkingBits
                                        && std::numeric_limits<long double>::max_exponent == 16384
                                        && std::numeric_limits<long double>::min_exponent == -16381
                                        && std::endian::native == std::endian::little
                                        && sizeof(long double) >= 10;
constexpr int NativeBias = 16383 + WorkingBits - 1;
// Room for the ten bytes (used only where they are the format).
constexpr std::size_t NativeRoom = sizeof(long double) < 10 ? 10 : sizeof(long double);

// A normal long double not 0 as its mantissa and exponent, read from its bytes
// (the library's frexp and ldexp of long double are many times slower).
Binary DecomposeNative(long double x)
{
    unsigned char bytes[NativeRoom] = {};
    std::memcpy(bytes, &x, sizeof x);
    Binary b{};
    std::memcpy(&b.mantissa, bytes, sizeof b.mantissa);
    const int signAndExponent = bytes[8] | bytes[9] << 8;
    b.exponent = (signAndExponent & 0x7fff) - NativeBias;
    return b;
}

// mantissa * 2^exponent, negated when negative; the mantissa not 0, the
// value within the normal range.
long double ComposeNative(Binary b, bool negative)
{
    const int shift = std::countl_zero(b.mantissa);
    b.mantissa <<= shift;
    b.exponent -= shift;
    unsigned char bytes[NativeRoom] = {};
    std::memcpy(bytes, &b.mantissa, sizeof b.mantissa);
    const int signAndExponent = (b.exponent + NativeBias) | (negative ? 0x8000 : 0);
    bytes[8] = static_cast<unsigned char>(signAndExponent & 0xff);
    bytes[9] = static_cast<unsigned char>(signAndExponent >> 8);
    long double x;
    std::memcpy(&x, bytes, sizeof x);
    return x;
}

// The whole number nearest to mantissa * 2^exponent, an exact half to the
// even one, for exponents from -64 to -1.
std::uint64_t WholeHalfEven(const Binary &b)
{
    const unsigned shift = static_cast<unsigned>(-b.exponent);
    std::uint64_t whole = shift == WorkingBits ? 0 : b.mantissa >> shift;
    const std::uint64_t fraction = shift == WorkingBits ? b.mantissa : b.mantissa & ((std::uint64_t(1) << shift) - 1);
    const std::uint64_t half = std::uint64_t(1) << (shift - 1);
    if (fraction > half || (fraction == half && (whole & 1u)))
        ++whole;
    return whole;
}

} // namespace

Real48::Real48(const Extended &working)
{
    if (working == 0)
        return;
    const std::optional<Binary> kept = Kept(Decompose(working));
    if (!kept)
        return;
    value_ = ldexp(Extended(kept->mantissa), kept->exponent);
    if (working < 0)
        value_ = -value_;
}

long double Real48::KeepNative(long double x)
{
    if (x == 0)
        return 0;
    const std::optional<Binary> kept = Kept(DecomposeNative(x));
    return kept ? ComposeNative(*kept, x < 0) : 0;
}

Real48 Real48::FromKeptNative(long double kept)
{
    Real48 r;
    if (kept == 0)
        return r;
    const Binary b = DecomposeNative(kept);
    r.value_ = ldexp(Extended(b.mantissa), b.exponent);
    if (kept < 0)
        r.value_ = -r.value_;
    return r;
}

namespace {
std::atomic<int> softwareOnly{0};
} // namespace

TSoftwareArithmeticOnly::TSoftwareArithmeticOnly() { ++softwareOnly; }
TSoftwareArithmeticOnly::~TSoftwareArithmeticOnly() { --softwareOnly; }

bool NativeIsWorking()
{
    if constexpr (!LongDoubleMayBeWorking) {
        return false;
    } else {
        // The format is right; the processor must also be set to round to
        // 64 bits (not to 53, as some systems set the x87 unit), and to the
        // nearest.
        static const bool working = [] {
            volatile long double one = 1;
            volatile long double last = ComposeNative({1, -(WorkingBits - 1)}, false);
            volatile long double half = last / 2;
            const bool sixtyFourBits = (one + last) - one == last;
            const bool tiesToEven = one + half == one && (one + last) + half == one + 2 * last;
            return sixtyFourBits && tiesToEven;
        }();
        return working && softwareOnly.load(std::memory_order_relaxed) == 0;
    }
}

long double ToNative(const Extended &x)
{
    if (x == 0)
        return 0;
    return ComposeNative(Decompose(x), x < 0);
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
    const std::uint64_t whole = WholeHalfEven(b);
    if (whole == 0)
        return Extended(0);
    const Extended rounded(whole);
    return x < 0 ? Extended(-rounded) : rounded;
}

long double RoundHalfEvenNative(long double x)
{
    if (x == 0)
        return 0;
    const Binary b = DecomposeNative(x);
    if (b.exponent >= 0)
        return x;
    if (b.exponent < -WorkingBits)
        return 0;
    const std::uint64_t whole = WholeHalfEven(b);
    return whole == 0 ? 0 : ComposeNative({whole, 0}, x < 0);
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
