#pragma once

#include "data/convert.h"

#include <compare>
#include <string>

namespace fl {

// The kept precision of the handicap computations: the 6-byte real of the
// original program, 40 significant bits (the leading 1 and 39 stored), an
// 8-bit exponent and a sign. Every value that a computation keeps between its
// steps passes through this type, and where it does decides borderline
// differentials, so the conversion is exactly the old one: keep the 40 leading
// bits and add one unit in the last place when the 41st bit is 1 (halves away
// from zero); values below the smallest exponent become 0.
class Real48 {
public:
    static constexpr int MantissaBits = 40;

    Real48() = default;
    // Throws EFailure "Floating point overflow" beyond the largest 6-byte real
    // (about 1.7E38); no score, rating or slope the windows accept comes near it.
    explicit Real48(const Extended &working);

    // The kept value, exactly, in working precision.
    const Extended &Value() const { return value_; }
    // The kept value as a double, also exactly: its 40 bits and the 6-byte
    // real's exponents fit in one. Ordered and equal as the values are, and
    // compared many times faster.
    double Key() const { return value_.convert_to<double>(); }

    friend bool operator==(const Real48 &a, const Real48 &b) { return a.value_ == b.value_; }
    friend std::partial_ordering operator<=>(const Real48 &a, const Real48 &b)
    {
        if (a.value_ < b.value_)
            return std::partial_ordering::less;
        if (b.value_ < a.value_)
            return std::partial_ordering::greater;
        return std::partial_ordering::equivalent;
    }

private:
    Extended value_{0};
};

// To the nearest whole number, an exact half to the even one. A zero result
// never carries a minus sign; an infinity or a NaN comes back as it is.
Extended RoundHalfEven(const Extended &x);

// Field widths of the number texts: four characters in lists, lines and the
// score entry window, five in the golfer score history window's index field.
constexpr int TenthsWidth = 4;
constexpr int WideTenthsWidth = 5;

// The value to one decimal, right-aligned in width characters; a wider value
// takes the room it needs: " 0.0", " 9.7", "-2.0", "-10.5". The exact binary
// value is rounded, an exact half to even, so a kept 5.7 (a little below 5.7)
// still shows as 5.7.
std::string TenthsText(const Extended &x, int width = TenthsWidth);
inline std::string TenthsText(const Real48 &x, int width = TenthsWidth) { return TenthsText(x.Value(), width); }
// The same without padding: "12.3", "-0.4".
inline std::string PlainTenths(const Real48 &x) { return TenthsText(x, 0); }

} // namespace fl
