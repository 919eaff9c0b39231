// The number format checked against exact arithmetic. Every step of the
// differential, the index and the course handicap is redone here on exact
// rationals, rounded by hand: to 64 bits with ties to even for a working step,
// to 40 bits with halves away from zero for a kept value. A step rounded in
// the wrong place or the wrong way shows as a difference on some of the many
// generated cases, most of all on the ones built to land on a half.

#include "engine/coursehcp.h"
#include "engine/index.h"

#include "engine/posted.h"

#include <boost/multiprecision/cpp_int.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using boost::multiprecision::cpp_int;
using boost::multiprecision::cpp_rational;
using fl::Extended;
using fl::Real48;
using fl::ScoreSource;

// Each test seeds its own generator from this, with offsets 0 to 5, so changing the draws in one
// leaves the cases of the others alone. Nearly all draws are plain remainders of the generator's
// output, so a failing case comes back on the next run.
constexpr std::uint32_t Seed = 20240615;

// ---- Exact model -----------------------------------------------------------

enum class Tie { ToEven, AwayFromZero };

// Exact for either sign of e: a negative power goes into the denominator, because a cpp_int can't
// be shifted by a negative count.
cpp_rational TimesPowerOfTwo(const cpp_int &m, long e)
{
    if (e >= 0)
        return cpp_rational(cpp_int(m << e));
    return cpp_rational(m, cpp_int(1) << -e);
}

// Finds the power e at which |r| / 2^e has exactly the wanted number of bits before its point,
// then rounds that quotient by its remainder. Working on the magnitude makes both tie rules
// symmetric in sign. The exponent has no limits here, so overflow and underflow are not modelled.
cpp_rational RoundToBits(const cpp_rational &r, int bits, Tie tie)
{
    // Zero has no leading bit for msb to find, so it must leave first.
    if (r == 0)
        return r;
    const bool negative = r < 0;
    const cpp_int p = abs(numerator(r));
    const cpp_int q = denominator(r);
    // An estimate from the leading bits, right or one too high. For 1/3 to 64 bits it gives -64,
    // the quotient 2^64 / 3 falls below 2^63, and the loop settles on -65.
    long e = static_cast<long>(msb(p)) - static_cast<long>(msb(q)) - (bits - 1);
    const cpp_int low = cpp_int(1) << (bits - 1);
    const cpp_int high = cpp_int(1) << bits;
    for (;;) {
        cpp_int num = p;
        cpp_int den = q;
        if (e < 0)
            num <<= -e;
        else
            den <<= e;
        cpp_int quo;
        cpp_int rem;
        divide_qr(num, den, quo, rem);
        if (quo >= high) {
            ++e;
            continue;
        }
        if (quo < low) {
            --e;
            continue;
        }
        // Comparing twice the remainder with the divisor recognizes an exact half without any
        // rounding of its own.
        const cpp_int twice = rem * 2;
        const bool up = twice > den || (twice == den && (tie == Tie::AwayFromZero || bit_test(quo, 0)));
        if (up)
            ++quo;
        // If rounding up carried quo to 2^bits, the value is still right: it is a power of two,
        // which needs one bit only.
        const cpp_rational v = TimesPowerOfTwo(quo, e);
        return negative ? cpp_rational(-v) : v;
    }
}

cpp_rational W(const cpp_rational &r) { return RoundToBits(r, 64, Tie::ToEven); }
// Kept values are formed as K(W(x)), and the inner step can't be dropped: a value just under a
// 40-bit half may first round to that half at 64 bits and then go up, where a single rounding
// would go down.
cpp_rational K(const cpp_rational &r) { return RoundToBits(r, 40, Tie::AwayFromZero); }

// Takes the floor, so that the fraction lies from 0 up to 1 for either sign, and goes up past a
// half or on a half from an odd floor. For -2.5 the division gives -2, the floor is -3, the
// fraction is 1/2, and the odd -3 goes up to -2.
cpp_rational RoundToWholeHalfEven(const cpp_rational &r)
{
    const cpp_int p = numerator(r);
    const cpp_int q = denominator(r);
    cpp_int f = p / q; // toward zero
    if (f * q > p)
        --f; // floor for negatives
    const cpp_rational fraction = r - cpp_rational(f);
    const cpp_rational half(1, 2);
    if (fraction > half || (fraction == half && bit_test(abs(f), 0)))
        ++f;
    return cpp_rational(f);
}

// A decimal text (sign, digits, ".", exponent) as its exact value.
cpp_rational Decimal(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (text[i] == '-' || text[i] == '+')
        negative = text[i++] == '-';
    cpp_int digits = 0;
    long exponent = 0;
    bool fraction = false;
    // Reads all digits as one whole number and lowers the exponent for each one after the point:
    // 70.3 becomes 703 with exponent -1. Nothing is validated, so the text must be a well-formed
    // number.
    for (; i < text.size() && text[i] != 'E' && text[i] != 'e' && text[i] != ' '; ++i) {
        if (text[i] == '.') {
            fraction = true;
            continue;
        }
        digits = digits * 10 + (text[i] - '0');
        if (fraction)
            --exponent;
    }
    // A written exponent adds to the one counted from the decimals: -0.000123E4 has 123 with -6 +
    // 4 = -2, which is -1.23. stol stops by itself at a trailing blank.
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e'))
        exponent += std::stol(std::string(text.substr(i + 1)));
    cpp_rational v(digits);
    const cpp_int power = boost::multiprecision::pow(cpp_int(10), static_cast<unsigned>(std::abs(exponent)));
    if (exponent >= 0)
        v *= power;
    else
        v /= power;
    return negative ? cpp_rational(-v) : v;
}

// frexp gives a fraction from 1/2 up to 1; times 2^64 it is a whole number that fills 64 bits, and
// e - 64 undoes the scaling. This is exact only while Extended carries no more than 64 bits.
cpp_rational Exact(const Extended &x)
{
    if (x == 0)
        return 0;
    int e = 0;
    const Extended m = frexp(abs(x), &e);
    const cpp_rational v = TimesPowerOfTwo(cpp_int(ldexp(m, 64).convert_to<std::uint64_t>()), e - 64);
    return x < 0 ? cpp_rational(-v) : v;
}

std::string Show(const cpp_rational &r) { return r.str() + " (" + std::to_string(static_cast<double>(r)) + ")"; }

// The score is kept at 40 bits in both forms; with entryWindow the rating and slope stay at 64
// bits. That alone can put the quotient on the other side of a decimal half.
cpp_rational ModelDifferential(const std::string &score, const std::string &rating, const std::string &slope, int places,
                               bool entryWindow)
{
    const cpp_rational s = K(W(Decimal(score)));
    const cpp_rational r = entryWindow ? W(Decimal(rating)) : K(W(Decimal(rating)));
    const cpp_rational sl = entryWindow ? W(Decimal(slope)) : K(W(Decimal(slope)));
    if (sl == 0)
        return 0;
    // The order matters, as every operation rounds: subtract, multiply by 113, then divide by the
    // slope. The quotient is cut to 40 bits before it is scaled to decimals, so 85 at 70.1 / 125
    // is rounded to 13.5 from the kept form of 13.4696.
    const cpp_rational q = K(W(W(W(s - r) * 113) / sl));
    const cpp_rational scale(boost::multiprecision::pow(cpp_int(10), static_cast<unsigned>(places)));
    return K(W(RoundToWholeHalfEven(W(q * scale)) / scale));
}

struct ModelIndex {
    cpp_rational index;
    fl::TUsedScores used;
};

// Counts the usable scores from the most recent, at most 20, and averages the
// lowest of them; a stable sort keeps the more recent of equal differentials first.
ModelIndex IndexModel(const fl::TScoreTable &table, ScoreSource source, int places)
{
    struct Counted {
        cpp_rational d;
        int position;
    };
    std::vector<Counted> counted;
    for (int n = 1; n <= table.Count() && counted.size() < 20; ++n) {
        const fl::TScoreRec &rec = table[n];
        // Usability and the choice of score text come from the engine itself, so the model checks
        // the selection and arithmetic that follow, not those two rules. A skipped score takes
        // none of the 20 places, so a position may exceed 20.
        if (!fl::IsUsable(rec, source))
            continue;
        counted.push_back({ModelDifferential(std::string(fl::ScoreValueText(rec, source)), rec.Rating.str(), rec.Slope.str(), places,
                                             false),
                           n});
    }
    std::stable_sort(counted.begin(), counted.end(), [](const Counted &a, const Counted &b) { return a.d < b.d; });
    const int m = static_cast<int>(counted.size());
    // How many of the lowest count: none below 5 scores, 1 for 5 or 6, 2 for 7, up to 6 for 16,
    // then 7 for 17 and 10 for 20.
    const int n = m >= 17 ? m - 10 : m >= 5 ? (m - 3) / 2 : 0;
    ModelIndex result{0, {}};
    // Places without a score hold NotUsed, so comparing the whole array also catches a position
    // marked in excess.
    result.used.fill(fl::NotUsed);
    cpp_rational sum = 0;
    for (int j = 0; j < n; ++j) {
        // The running sum is cut to 40 bits after each addition, so the scores must be added from
        // the lowest up; another order could end on a different sum.
        sum = K(W(sum + counted[static_cast<std::size_t>(j)].d));
        result.used[static_cast<std::size_t>(j)] = counted[static_cast<std::size_t>(j)].position;
    }
    if (n > 0) {
        // 0.96 has no finite binary form and enters as its 64-bit rounding. The index is then
        // rounded to a tenth, whatever number of places the differentials have.
        const cpp_rational average = K(W(W(sum / n) * W(cpp_rational(96, 100))));
        result.index = K(W(RoundToWholeHalfEven(W(average * 10)) / 10));
    }
    return result;
}

// ---- Generated cases -------------------------------------------------------

std::string Tenths(int tenths)
{
    // The sign is written apart because whole-number division loses it: -5 must give -0.5, yet -5
    // / 10 is 0.
    const int a = std::abs(tenths);
    return (tenths < 0 ? "-" : "") + std::to_string(a / 10) + "." + std::to_string(a % 10);
}

struct Round {
    std::string score, rating, slope;
};

// Half the rounds are chosen so that the exact quotient lies on a half of the
// last decimal place, where only the binary side of the kept value decides.
Round GenerateRound(std::mt19937 &rng, int places)
{
    const int score = 55 + static_cast<int>(rng() % 86);
    const int slope = 55 + static_cast<int>(rng() % 101);
    const int base = 580 + static_cast<int>(rng() % 220);
    if (rng() % 2) {
        // With the rating in tenths, the differential in last-place units is (10 * score - rating)
        // * 113 / slope, or 11300 for three places. It lies on a half when twice that is an odd
        // whole number, hence the doubled factor. For 85 at 80.0 / 100, 50 * 226 leaves 100 modulo
        // 200, and the differential is 5.65.
        const long long scale = places == 1 ? 226 : 22600;
        std::vector<int> ties;
        for (int rating = 550; rating <= 800; ++rating) {
            if (((10LL * score - rating) * scale) % (2LL * slope) == slope)
                ties.push_back(rating);
        }
        // An odd slope never has a tie, since the doubled product is even; such rounds fall
        // through to an ordinary rating.
        if (!ties.empty())
            return {std::to_string(score), Tenths(ties[rng() % ties.size()]), std::to_string(slope)};
    }
    return {std::to_string(score), rng() % 10 ? Tenths(base) : std::to_string(base / 10), std::to_string(slope)};
}

TEST(ExactModel, DifferentialsOfPostedScoresAndOfTheEntryWindow)
{
    std::mt19937 rng(Seed);
    int ties = 0;
    for (int k = 0; k < 3000; ++k) {
        const int places = k % 3 == 2 ? 3 : 1;
        const Round r = GenerateRound(rng, places);
        const std::string what = r.score + "/" + r.rating + "/" + r.slope + " to " + std::to_string(places);

        const cpp_rational posted = ModelDifferential(r.score, r.rating, r.slope, places, false);
        const auto got = fl::PostedDifferential(fltest::Posted(r.score, r.rating, r.slope), ScoreSource::GrossOnly, places);
        ASSERT_TRUE(got.has_value()) << what;
        ASSERT_EQ(Exact(got->Value()), posted) << what << ": " << Show(Exact(got->Value())) << " vs " << Show(posted);

        const cpp_rational entry = ModelDifferential(r.score, r.rating, r.slope, places, true);
        // Only the score is passed as a Real48; rating and slope go in at working precision, which
        // is what entryWindow stands for in the model.
        const Real48 window = fl::ScoreDifferential(Real48(fl::StrToFloat(r.score)), fl::StrToFloat(r.rating),
                                                    fl::StrToFloat(r.slope), places);
        ASSERT_EQ(Exact(window.Value()), entry) << what << " in the entry window";
        ties += posted != entry;
    }
    // The generated halves do reach the cases where the two forms part.
    EXPECT_GT(ties, 0);
}

TEST(ExactModel, IndexAndScoresUsed)
{
    std::mt19937 rng(Seed + 1);
    for (int k = 0; k < 400; ++k) {
        const int places = k % 4 == 3 ? 3 : 1;
        // From 0 to 31 scores, so that tables too short for an index and tables with more than 20
        // scores both occur.
        const int count = static_cast<int>(rng() % 32);
        fl::TScoreTable table;
        // Few distinct rounds, so that equal differentials compete for places.
        std::vector<Round> pool;
        for (int p = 0; p < 6; ++p)
            pool.push_back(GenerateRound(rng, places));
        for (int n = 0; n < count; ++n) {
            const Round &r = pool[rng() % pool.size()];
            fl::TScoreRec rec = fltest::Posted(r.score, r.rating, r.slope);
            switch (rng() % 8) {
            case 0: rec.Rating = "0"; break;
            // An adjusted score up to 4 strokes lower lets the two score sources below lead to
            // different indexes.
            case 1: rec.AdjScore = std::to_string(std::stoi(r.score) - static_cast<int>(rng() % 5)); break;
            default: break;
            }
            table[table.Add()] = rec;
        }
        for (const ScoreSource source : {ScoreSource::AdjustedFirst, ScoreSource::GrossOnly}) {
            const ModelIndex expected = IndexModel(table, source, places);
            fl::TUsedScores used;
            const Real48 index = fl::HandicapIndex(table, source, places, fl::IndexOutput::Silent(), "", used);
            ASSERT_EQ(Exact(index.Value()), expected.index) << "table " << k << ": " << Show(Exact(index.Value()))
                                                            << " vs " << Show(expected.index);
            ASSERT_EQ(used, expected.used) << "table " << k;
        }
    }
}

// Tables whose lowest differentials, to the thousandth, average to an index
// that lies on a half of the tenth (four of 40.625 give 9.75): only the binary
// errors of the kept differentials, the kept sum and the kept average decide
// which way it goes.
TEST(ExactModel, IndexesOnAHalfOfTheTenth)
{
    std::mt19937 rng(Seed + 5);
    // Rounds by their differential in thousandths, in ascending order; emplace keeps the first
    // round found for each value.
    std::map<long, Round> byThousandths;
    for (int k = 0; k < 6000; ++k) {
        const Round r = GenerateRound(rng, 3);
        const cpp_rational d = ModelDifferential(r.score, r.rating, r.slope, 3, false);
        byThousandths.emplace(static_cast<long>(RoundToWholeHalfEven(d * 1000).convert_to<double>()), r);
    }
    std::vector<long> keys;
    for (const auto &entry : byThousandths)
        keys.push_back(entry.first);

    int tables = 0;
    for (int attempt = 0; attempt < 200000 && tables < 200; ++attempt) {
        const int n = 1 + static_cast<int>(rng() % 10);
        // The inverse of the count in IndexModel: the fewest scores of which exactly n are used, 5
        // for one, 15 for six, 17 for seven, 20 for ten.
        const int counted = n >= 7 ? n + 10 : 2 * n + 3;
        std::vector<long> lowest;
        long sum = 0;
        for (int j = 0; j + 1 < n; ++j) {
            lowest.push_back(keys[rng() % (keys.size() / 2)]);
            sum += lowest.back();
        }
        // The average times 9.6 must be a whole number and a half:
        // 0.96 * T / (1000 n) * 10 = k + 1/2, that is 12 T = 625 n (2k + 1).
        long target = 0;
        for (long t = sum + keys.front(); t <= sum + keys[keys.size() / 2]; ++t) {
            // T is the sum in thousandths. For n = 4 and T = 40625, 12 T is 487500, which is 195
            // times 2500; 195 is odd, so the index lies on a half, 9.75. The last differential, t
            // - sum, must also be one that a generated round has.
            if ((12 * t) % (625L * n) == 0 && ((12 * t) / (625L * n)) % 2 == 1 && byThousandths.count(t - sum)) {
                target = t;
                // Later hits replace earlier ones unless this stops the search, so the last
                // differential isn't always the smallest that fits.
                if (rng() % 4 == 0)
                    break;
            }
        }
        if (target == 0)
            continue;
        lowest.push_back(target - sum);
        const long highest = *std::max_element(lowest.begin(), lowest.end());
        std::vector<Round> rounds;
        for (const long d : lowest)
            rounds.push_back(byThousandths.at(d));
        // The remaining scores come from strictly above the highest chosen one, so none can tie
        // with or displace the n lowest.
        const auto above = byThousandths.upper_bound(highest);
        if (std::distance(above, byThousandths.end()) < 1)
            continue;
        while (static_cast<int>(rounds.size()) < counted) {
            auto it = above;
            std::advance(it, static_cast<long>(rng() % static_cast<unsigned long>(std::distance(above, byThousandths.end()))));
            rounds.push_back(it->second);
        }
        std::shuffle(rounds.begin(), rounds.end(), rng);
        fl::TScoreTable table;
        for (const Round &r : rounds)
            table[table.Add()] = fltest::Posted(r.score, r.rating, r.slope);

        const ModelIndex expected = IndexModel(table, ScoreSource::GrossOnly, 3);
        fl::TUsedScores used;
        const Real48 index = fl::HandicapIndex(table, ScoreSource::GrossOnly, 3, fl::IndexOutput::Silent(), "", used);
        ASSERT_EQ(Exact(index.Value()), expected.index) << "table " << tables << ": " << Show(Exact(index.Value()))
                                                        << " vs " << Show(expected.index);
        ASSERT_EQ(used, expected.used) << "table " << tables;
        ++tables;
    }
    // The attempt limit ends the search even if halves are rare; this makes sure that enough
    // tables were really compared.
    EXPECT_GE(tables, 200);
}

TEST(ExactModel, CourseHandicapInWorkingPrecision)
{
    std::mt19937 rng(Seed + 2);
    for (int k = 0; k < 5000; ++k) {
        const std::string index = Tenths(static_cast<int>(rng() % 600) - 100);
        const std::string slope = std::to_string(55 + rng() % 101);
        // Nothing is cut to 40 bits here: index times slope, then the division by 113, stay at 64
        // bits until the rounding to a whole number. An index of 10.0 at 125 gives 1250 / 113 =
        // 11.06, so 11.
        const cpp_rational h = RoundToWholeHalfEven(W(W(W(Decimal(index)) * W(Decimal(slope))) / 113));
        ASSERT_EQ(cpp_rational(fl::CourseHandicap(index, slope)), h) << index << " at " << slope;
    }
}

// ---- The steps the model rests on ------------------------------------------

Extended RandomWorking(std::mt19937_64 &rng)
{
    // Setting the top bit makes every mantissa a full 64 bits and rules out zero, so the test can
    // divide by the result. Magnitudes run from 2^-21 to just under 2^19.
    const std::uint64_t m = rng() | (std::uint64_t(1) << 63);
    const int e = static_cast<int>(rng() % 40) - 20 - 64;
    const Extended x = ldexp(Extended(m), e);
    return rng() % 2 ? x : Extended(-x);
}

TEST(ExactModel, EveryWorkingStepIsRoundedToNearestEven)
{
    std::mt19937_64 rng(Seed + 3);
    for (int k = 0; k < 6000; ++k) {
        const Extended a = RandomWorking(rng);
        // Near neighbours too, where a difference cancels most bits.
        const Extended b = k % 4 ? RandomWorking(rng) : Extended(a * (1 + ldexp(Extended(rng() % 1000), -60)));
        const cpp_rational x = Exact(a);
        const cpp_rational y = Exact(b);
        ASSERT_EQ(Exact(a + b), W(x + y)) << a.str(25) << " + " << b.str(25);
        ASSERT_EQ(Exact(a - b), W(x - y)) << a.str(25) << " - " << b.str(25);
        ASSERT_EQ(Exact(a * b), W(x * y)) << a.str(25) << " * " << b.str(25);
        ASSERT_EQ(Exact(a / b), W(x / y)) << a.str(25) << " / " << b.str(25);
        ASSERT_EQ(Exact(Real48(a).Value()), K(x)) << a.str(25) << " kept";
    }
}

// Exact ties for 64 bits: an odd 65-bit whole number over a power of two,
// written out in full decimals, and its neighbours one last decimal away.
std::string ExactDecimalText(const cpp_int &m, unsigned twoPower)
{
    // m / 2^k equals m * 5^k / 10^k, so the digits are those of m * 5^k with the point k places
    // from the end. For m = 1 and k = 3 that is 125, padded to 0125 and written 0.125.
    std::string digits = cpp_int(m * boost::multiprecision::pow(cpp_int(5), twoPower)).str();
    if (digits.size() <= twoPower)
        digits.insert(0, twoPower + 1 - digits.size(), '0');
    return digits.substr(0, digits.size() - twoPower) + "." + digits.substr(digits.size() - twoPower);
}

TEST(ExactModel, TextsConvertCorrectlyRounded)
{
    std::mt19937_64 rng(Seed + 4);
    std::vector<std::string> texts = {"0.1", "70.3", "73.5", "0.96", "113", "1E-10", "9.999999999999999999999",
                                      "18446744073709551617", "18446744073709551615.5", "  -0.000123E4 "};
    for (int k = 0; k < 300; ++k) {
        // The lowest of the 65 bits is set, so the value lies exactly midway between two 64-bit
        // numbers.
        const cpp_int odd = (cpp_int(rng() | (std::uint64_t(1) << 63)) << 1) | 1;
        const unsigned shift = static_cast<unsigned>(rng() % 70);
        const std::string tie = ExactDecimalText(odd, shift);
        texts.push_back(tie);
        // ExactDecimalText always writes a point, so the added digits are decimals even for a
        // shift of 0 and lift the value barely above the tie.
        texts.push_back(tie + "0000000000000000000001");
        // One less in the last place of the exact tie.
        std::string below = tie;
        std::size_t last = below.find_last_not_of('.');
        // Subtraction by hand: trailing zeros borrow and the point is passed over. With the 9
        // added at the end, 1.25 becomes 1.249, just under the tie.
        while (below[last] == '0' || below[last] == '.') {
            if (below[last] == '0')
                below[last] = '9';
            --last;
        }
        --below[last];
        texts.push_back(below + "9");
    }
    for (int k = 0; k < 2000; ++k) {
        std::string text = rng() % 2 ? "-" : "";
        const int digits = 1 + static_cast<int>(rng() % 25);
        // The point may come before the first digit, or, when this equals the digit count, not at
        // all. Up to 25 digits is more than 64 bits can hold, so many of these texts have to be
        // rounded.
        const int point = static_cast<int>(rng() % (digits + 1));
        for (int d = 0; d < digits; ++d) {
            if (d == point)
                text += '.';
            text += static_cast<char>('0' + rng() % 10);
        }
        if (rng() % 3 == 0)
            text += "E" + std::to_string(static_cast<int>(rng() % 61) - 30);
        texts.push_back(text);
    }
    for (const std::string &text : texts)
        ASSERT_EQ(Exact(fl::StrToFloat(text)), W(Decimal(text))) << "'" << text << "'";
}

} // namespace
