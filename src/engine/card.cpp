/*
 * Turns the texts of a score card into numbers and works out its sum, adjusted score and
 * differential. Conversions mostly run through Whole and Real, which rethrow a failure as
 * ECardFieldError with the field, and for holes the entry index, so the caller can point at the
 * bad input. DifferentialScoreOf picks the score that CardDifferentialText then converts; the
 * formulas themselves are called from elsewhere.
 */
#include "card.h"

#include "data/convert.h"
#include "engine/differential.h"
#include "engine/number.h"

#include <algorithm>

namespace fl {
namespace {

// Converts text, naming the field when it is no number.
template <class Convert>
auto Read(Convert convert, const std::string &text, TCardField field, std::size_t entry = 0)
{
    try {
        return convert(text);
    } catch (const EConvertError &error) {
        throw ECardFieldError(error, field, entry);
    }
}

std::int32_t Whole(const std::string &text, TCardField field, std::size_t entry = 0)
{
    return Read([](const std::string &t) { return StrToInt(t); }, text, field, entry);
}

Extended Real(const std::string &text, TCardField field)
{
    return Read([](const std::string &t) { return StrToFloat(t); }, text, field);
}

} // namespace

std::int32_t CardSum(std::span<const std::string> entries)
{
    // Adding unsigned makes an overflow wrap instead of being undefined: 2147483647 plus 1 comes
    // back as -2147483648.
    std::uint32_t total = 0;
    for (std::size_t i = 0; i < entries.size(); ++i)
        total += static_cast<std::uint32_t>(Whole(entries[i], TCardField::Entry, i));
    return static_cast<std::int32_t>(total);
}

bool IsNoTotal(std::string_view total) { return total.empty() || total == "0" || total == "00"; }

std::optional<std::int64_t> CardAdjustedScore(const std::string &total, const THoleRow &holes,
                                              const std::string &index)
{
    if (IsNoTotal(total))
        return std::nullopt;
    const std::int32_t gross = Whole(total, TCardField::Total);
    // Stroke control goes by the golfer's handicap index, not by a course
    // handicap.
    const Extended handicapIndex = Real(index, TCardField::Index);
    // The values are thrown away; the conversion only serves to report a bad hole by its index
    // before the texts go on. Total and index are converted earlier, so their errors come first.
    // Empty holes are allowed.
    for (std::size_t h = 0; h < holes.size(); ++h) {
        if (!holes[h].empty())
            static_cast<void>(Whole(holes[h], TCardField::Entry, h));
    }
    return AdjustedGrossScore(gross, holes, handicapIndex);
}

TDifferentialScore DifferentialScoreOf(std::string_view adjusted, std::string_view total)
{
    // An adjusted score of "XXX" counts as not given, so the total is used instead and the text
    // never reaches the conversion.
    if (!adjusted.empty() && adjusted != "0" && adjusted != "XXX")
        return TDifferentialScore::Adjusted;
    if (!total.empty() && total != "0")
        return TDifferentialScore::Total;
    return TDifferentialScore::None;
}

std::string CardDifferentialText(const std::string &adjusted, const std::string &total, const std::string &rating,
                                 const std::string &slope)
{
    const TDifferentialScore chosen = DifferentialScoreOf(adjusted, total);
    Real48 differential;
    // Without a score, rating or slope nothing is converted, and the default-constructed
    // differential is formatted.
    if (chosen != TDifferentialScore::None && !rating.empty() && !slope.empty()) {
        // The score is kept; rating and slope go in as converted, in working
        // precision, which can decide a borderline tenth.
        const Real48 score(chosen == TDifferentialScore::Adjusted ? Real(adjusted, TCardField::Adjusted)
                                                                  : Real(total, TCardField::Total));
        const Extended r = Real(rating, TCardField::Rating);
        const Extended s = Real(slope, TCardField::Slope);
        differential = ScoreDifferential(score, r, s, 1);
    }
    return TenthsText(differential);
}

bool CardHasNoScore(const std::string &total, const THoleRow &holes)
{
    // An empty total settles it before any conversion. A total of "0" with one hole at "4" does
    // count as a score. StrToInt is called directly here, so its errors carry no field name.
    return total.empty()
           || (StrToInt(total) == 0 && std::ranges::all_of(holes, [](const std::string &h) { return StrToInt(h) == 0; }));
}

} // namespace fl
