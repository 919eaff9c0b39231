#include "engine/number.h"

#include "data/errors.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using fl::Extended;
using fl::Real48;

// m * 2^e, exactly.
Extended Bits(std::uint64_t m, int e) { return ldexp(Extended(m), e); }

struct KeptCase {
    const char *what;
    Extended working;
    Extended kept;
};

void PrintTo(const KeptCase &c, std::ostream *os) { *os << c.what; }

class KeptPrecision : public ::testing::TestWithParam<KeptCase> {};

TEST_P(KeptPrecision, KeepsFortyBitsRoundingHalvesAwayFromZero)
{
    const KeptCase &c = GetParam();
    EXPECT_EQ(Real48(c.working).Value(), c.kept) << c.what;
    EXPECT_EQ(Real48(-c.working).Value(), -c.kept) << c.what << ", negated";
}

// A 64-bit mantissa: the top 40 bits are kept, bit 41 decides.
constexpr std::uint64_t Top40 = 0x8000000001ull; // 40 bits, odd
constexpr int Drop = 24;

INSTANTIATE_TEST_SUITE_P(
    Cases, KeptPrecision,
    ::testing::Values(
        KeptCase{"Exact", Bits(Top40, 0), Bits(Top40, 0)},
        KeptCase{"BelowHalfDropped", Bits((Top40 << Drop) | 0x7FFFFF, -Drop), Bits(Top40, 0)},
        // An exact half goes away from zero even from an odd last bit; no tie to even here.
        KeptCase{"HalfGoesUp", Bits((Top40 << Drop) | 0x800000, -Drop), Bits(Top40 + 1, 0)},
        KeptCase{"HalfGoesUpFromEven", Bits(((Top40 - 1) << Drop) | 0x800000, -Drop), Bits(Top40, 0)},
        KeptCase{"AboveHalfUp", Bits((Top40 << Drop) | 0xFFFFFF, -Drop), Bits(Top40 + 1, 0)},
        // All 40 bits set and rounding up: the carry moves into the exponent.
        KeptCase{"CarryIntoExponent", Bits(0xFFFFFFFFFF800000ull, -64), Extended(1)},
        KeptCase{"TenthIsNotExact", Extended(1) / 10, Bits(0xCCCCCCCCCDull, -43)},
        KeptCase{"Zero", Extended(0), Extended(0)},
        // The smallest 6-byte real is 2^-128; anything below becomes 0.
        KeptCase{"SmallestKept", Bits(1, -128), Bits(1, -128)},
        KeptCase{"BelowSmallestIsZero", Bits(0xFFFFFFFFFF000000ull, -64 - 128), Extended(0)},
        KeptCase{"RoundsUpIntoSmallest", Bits(0xFFFFFFFFFF800000ull, -64 - 128), Bits(1, -128)},
        // The largest is 40 ones times 2^87.
        KeptCase{"LargestKept", Bits(0xFFFFFFFFFF7FFFFFull, 63), Bits(0xFFFFFFFFFFull, 87)}),
    [](const auto &info) { return std::string(info.param.what); });

TEST(KeptPrecision, BeyondTheLargestIsAnOverflow)
{
    for (const Extended &x : {Bits(1, 127), Bits(0xFFFFFFFFFF800000ull, 63), Extended(1e39)}) {
        try {
            Real48{x};
            FAIL() << "no overflow";
        } catch (const fl::EFailure &e) {
            EXPECT_STREQ(e.what(), "Floating point overflow");
        }
    }
}

// A kept value's key is the value itself as a double: keys order and match
// as the values do, across the whole range of the 6-byte real.
TEST(KeptPrecision, KeysOrderAndMatchAsTheValues)
{
    std::mt19937_64 rng(48);
    std::vector<Real48> values{Real48(), Real48(Bits(1, -128)), Real48(Bits(0xFFFFFFFFFFull, 87))};
    for (int k = 0; k < 400; ++k) {
        const Extended x = Bits(rng() | std::uint64_t(1) << 63, static_cast<int>(rng() % 250) - 190);
        values.push_back(Real48(k % 3 == 0 ? Extended(-x) : x));
        values.push_back(values.back()); // an equal one
    }
    for (const Real48 &a : values) {
        EXPECT_EQ(Extended(a.Key()), a.Value());
        for (const Real48 &b : {values[7], values[8], values[100], values[401]}) {
            EXPECT_EQ(a.Key() < b.Key(), a < b);
            EXPECT_EQ(a.Key() == b.Key(), a == b);
        }
    }
}

struct RoundCase {
    Extended x;
    Extended whole;
};

class RoundingToWhole : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundingToWhole, GoesToNearestAndExactHalvesToEven)
{
    const RoundCase &c = GetParam();
    const Extended r = fl::RoundHalfEven(c.x);
    EXPECT_EQ(r, c.whole) << c.x.str(20);
    EXPECT_FALSE(signbit(r) && r == 0) << "a zero with a minus sign from " << c.x.str(20);
}

INSTANTIATE_TEST_SUITE_P(Cases, RoundingToWhole,
                         ::testing::Values(RoundCase{Extended(56.5), Extended(56)}, RoundCase{Extended(57.5), Extended(58)},
                                           RoundCase{Extended(-2.5), Extended(-2)}, RoundCase{Extended(-3.5), Extended(-4)},
                                           RoundCase{Extended(0.5), Extended(0)}, RoundCase{Extended(-0.5), Extended(0)},
                                           RoundCase{Extended(-0.4), Extended(0)},
                                           RoundCase{Bits(0x8000000000000040ull, -64) + 56, Extended(57)},
                                           RoundCase{Extended(56.5) - Bits(1, -50), Extended(56)},
                                           RoundCase{Extended(-10.51), Extended(-11)},
                                           RoundCase{Bits(0xFFFFFFFFFFFFFFFFull, 0), Bits(0xFFFFFFFFFFFFFFFFull, 0)}));

struct TextCase {
    Extended x;
    int width;
    std::string text;
};

class TenthsTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(TenthsTexts, RightAlignedWithOneDecimal)
{
    const TextCase &c = GetParam();
    EXPECT_EQ(fl::TenthsText(c.x, c.width), c.text) << c.x.str(20);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TenthsTexts,
    ::testing::Values(TextCase{Extended(0), 4, " 0.0"}, TextCase{Real48(Extended(97) / 10).Value(), 4, " 9.7"},
                      TextCase{Real48(Extended(161) / 10).Value(), 4, "16.1"}, TextCase{Extended(-2), 4, "-2.0"},
                      TextCase{Real48(Extended(-105) / 10).Value(), 4, "-10.5"},
                      // The kept 5.7 lies below 5.7 and still shows as 5.7.
                      TextCase{Real48(Extended(57) / 10).Value(), 4, " 5.7"},
                      TextCase{Real48(Extended(96) / 10).Value(), 5, "  9.6"}, TextCase{Extended(-2), 5, " -2.0"},
                      TextCase{Extended(123456), 4, "123456.0"},
                      // Exact halves of a tenth go to even; a value that shows as 0.0 has no sign.
                      TextCase{Extended(0.25), 4, " 0.2"}, TextCase{Extended(0.75), 4, " 0.8"},
                      TextCase{Extended(-0.04), 4, " 0.0"}, TextCase{Extended(9.96), 4, "10.0"}));

} // namespace
