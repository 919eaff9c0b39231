#include "differential.h"

#include "keptvalues.h"

#include "data/text.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace fl {
namespace {

// A course of standard difficulty has a slope rating of 113.
constexpr int StandardSlope = 113;

Extended PowerOfTen(int places)
{
    Extended scale(1);
    for (int k = 0; k < places; ++k)
        scale *= 10;
    return scale;
}

template <class Rec>
bool UsableFor(const Rec &rec, ScoreSource source)
{
    return IsPresent(rec.Rating) && IsPresent(rec.Slope) && IsPresent(ScoreValueText(rec, source));
}

// The room of the texts a differential is taken from, read a word at a time.
static_assert(TScoreText::capacity >= 8 && TAdjScoreText::capacity >= 8 && TRatingText::capacity >= 8
              && TSlopeText::capacity >= 8);

// The kept values of the three texts of a usable record, looked up in this
// order, so that the first text that is no number is the one a failure
// names.
template <class Rec>
std::array<Real48, 3> ValuesOf(const Rec &rec, ScoreSource source)
{
    TKeptValues &kept = TKeptValues::OfThisThread();
    const Real48 score = kept.Of(ScoreValueText(rec, source));
    const Real48 rating = kept.Of(TrueText(rec.Rating));
    const Real48 slope = kept.Of(TrueText(rec.Slope));
    return {score, rating, slope};
}

// The values of a usable record, or none. A rating or slope written "00" or
// "0.0" is as missing as "0": a slope of nothing would give a differential of
// 0.0, a best score never played.
template <class Rec>
std::optional<std::array<Real48, 3>> UsableValuesOf(const Rec &rec, ScoreSource source)
{
    if (!UsableFor(rec, source))
        return std::nullopt;
    const std::array<Real48, 3> values = ValuesOf(rec, source);
    if (values[1].Value() == 0 || values[2].Value() == 0)
        return std::nullopt;
    return values;
}

template <class Rec>
std::optional<Real48> ComputedDifferentialOf(const Rec &rec, ScoreSource source, int places)
{
    const auto values = UsableValuesOf(rec, source);
    if (!values)
        return std::nullopt;
    const auto &[score, rating, slope] = *values;
    return ScoreDifferential(score, rating, slope, places);
}

// The differential is a matter of the three true texts and the places alone:
// texts met before are looked up, others computed and kept.
template <class Rec>
std::optional<Real48> DifferentialOf(const Rec &rec, ScoreSource source, int places)
{
    const TKeptDifferentials::Key key{KeptTextKey(ScoreValueText(rec, source)), KeptTextKey(TrueText(rec.Rating)),
                                      KeptTextKey(TrueText(rec.Slope)), places};
    if (key.Score == 0 || key.Rating == 0 || key.Slope == 0)
        return ComputedDifferentialOf(rec, source, places);
    TKeptDifferentials &kept = TKeptDifferentials::OfThisThread();
    if (const std::optional<Real48> *found = kept.Find(key))
        return *found;
    const std::optional<Real48> differential = ComputedDifferentialOf(rec, source, places);
    kept.Keep(key, differential);
    return differential;
}

// Scores and ratings below 2^100 and slopes of 0 or from 2^-10 on give
// quotients below 2^118, which a 6-byte real holds (up to about 2^127), rounded
// to any number of places: such a differential cannot fail.
bool CertainToCompute(const std::array<Real48, 3> &values)
{
    static const Extended top = ldexp(Extended(1), 100);
    static const Extended least = ldexp(Extended(1), -10);
    const auto &[score, rating, slope] = values;
    return abs(score.Value()) < top && abs(rating.Value()) < top
           && (slope.Value() == 0 || abs(slope.Value()) >= least);
}

// Digits, with a point between two of them where point allows, as nearly
// every score, rating and slope is typed: a number the conversion takes, and
// with at most 18 characters far below 2^100. A slope of whole digits is 0
// or at least 1.
bool PlainNumber(std::string_view text, bool point)
{
    if (text.empty() || text.size() > 18 || !IsDigit(text.front()) || !IsDigit(text.back()))
        return false;
    for (const char c : text) {
        if (c == '.' && point)
            point = false;
        else if (!IsDigit(c))
            return false;
    }
    return true;
}

template <class Rec>
void CheckDifferentialOf(const Rec &rec, ScoreSource source, int places)
{
    if (!UsableFor(rec, source))
        return;
    // Plain texts are certain to compute without their values looked up.
    if (PlainNumber(ScoreValueText(rec, source), true) && PlainNumber(TrueText(rec.Rating), true)
        && PlainNumber(TrueText(rec.Slope), false))
        return;
    if (!CertainToCompute(ValuesOf(rec, source)))
        static_cast<void>(ComputedDifferentialOf(rec, source, places));
}

template <class Holes>
std::int64_t AdjustedTotal(std::int64_t total, const Holes &holes, const Extended &index)
{
    const int maximum = EscMaximum(index);
    std::int64_t excess = 0;
    for (const std::string_view hole : holes) {
        const std::string_view text = TrueText(hole);
        if (text.empty())
            continue;
        excess += std::max<std::int64_t>(0, std::int64_t(StrToInt(text)) - maximum);
    }
    return total - excess;
}

} // namespace

bool IsPresent(std::string_view text)
{
    const std::string_view t = TrueText(text);
    return !t.empty() && t != "0" && t != "XXX";
}

std::string_view ScoreValueText(const TScoreRec &rec, ScoreSource source)
{
    if (source == ScoreSource::AdjustedFirst && IsPresent(rec.AdjScore))
        return TrueText(rec.AdjScore);
    return TrueText(rec.Score);
}

std::string_view ScoreValueText(const TScoreSummaryRec &rec, ScoreSource) { return TrueText(rec.Score); }

bool IsUsable(const TScoreRec &rec, ScoreSource source) { return UsableValuesOf(rec, source).has_value(); }
bool IsUsable(const TScoreSummaryRec &rec, ScoreSource source) { return UsableValuesOf(rec, source).has_value(); }

Real48 ScoreDifferential(const Real48 &score, const Real48 &rating, const Real48 &slope, int places)
{
    return ScoreDifferential(score, rating.Value(), slope.Value(), places);
}

Real48 ScoreDifferential(const Real48 &score, const Extended &rating, const Extended &slope, int places)
{
    if (slope == 0)
        return Real48();
    // The quotient is kept before it is scaled: a quotient such as 5.65 lies
    // a little above or below its decimal value once kept, and that side
    // decides the tenth.
    const Real48 quotient((score.Value() - rating) * StandardSlope / slope);
    const Extended scale = PowerOfTen(places);
    return Real48(RoundHalfEven(quotient.Value() * scale) / scale);
}

std::optional<Real48> PostedDifferential(const TScoreRec &rec, ScoreSource source, int places)
{
    return DifferentialOf(rec, source, places);
}

std::optional<Real48> PostedDifferential(const TScoreSummaryRec &rec, ScoreSource source, int places)
{
    return DifferentialOf(rec, source, places);
}

void CheckPostedDifferential(const TScoreRec &rec, ScoreSource source, int places)
{
    CheckDifferentialOf(rec, source, places);
}

int EscMaximum(const Extended &index)
{
    // The bands by handicap index, from the top; below 10.0 (and without an
    // index) a hole counts for at most 6.
    constexpr struct {
        int from;
        int maximum;
    } bands[] = {{50, 11}, {40, 10}, {30, 9}, {20, 8}, {10, 7}};
    for (const auto &band : bands) {
        if (index >= band.from)
            return band.maximum;
    }
    return 6;
}

std::int64_t AdjustedGrossScore(std::int64_t total, const std::array<std::string, HolesPerRound> &holes,
                                const Extended &index)
{
    return AdjustedTotal(total, holes, index);
}

std::int64_t AdjustedGrossScore(std::int64_t total, const THoleTexts &holes, const Extended &index)
{
    return AdjustedTotal(total, holes, index);
}

} // namespace fl
