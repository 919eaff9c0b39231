#include "differential.h"

#include "data/text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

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

// The kept values of the texts converted last. A club's scores repeat the
// same few ratings and slopes (one pair a course) and gross scores in a narrow
// band, and the conversion of the three texts is most of what a differential
// costs, so each is looked up before it is converted. An entry holds what the
// conversion of its text gave, so a lookup gives what a conversion would; a
// text that is no number is never kept and throws each time.
class KeptValues {
public:
    const Real48 &Of(std::string_view text)
    {
        if (text.size() > TextRoom)
            return other_ = Real48(StrToFloat(text));
        Entry &entry = entries_[SlotOf(text)];
        if (entry.size != text.size() || std::memcmp(entry.text, text.data(), text.size()) != 0) {
            entry.value = Real48(StrToFloat(text));
            entry.size = static_cast<std::uint8_t>(text.size());
            std::memcpy(entry.text, text.data(), text.size());
        }
        return entry.value;
    }

private:
    // The true texts of scores, ratings and slopes hold at most four
    // characters.
    static constexpr std::size_t TextRoom = 16;
    static constexpr std::size_t Slots = 256;

    struct Entry {
        std::uint8_t size = TextRoom + 1; // none
        char text[TextRoom];
        Real48 value;
    };

    static std::size_t SlotOf(std::string_view text)
    {
        std::size_t hash = text.size();
        for (const char c : text)
            hash = hash * 31 + static_cast<unsigned char>(c);
        return (hash ^ hash >> 8) % Slots;
    }

    std::array<Entry, Slots> entries_;
    Real48 other_;
};

template <class Rec>
std::optional<Real48> DifferentialOf(const Rec &rec, ScoreSource source, int places)
{
    if (!UsableFor(rec, source))
        return std::nullopt;
    thread_local KeptValues kept;
    // Each value is copied before the next lookup, which may take its entry.
    const Real48 score = kept.Of(ScoreValueText(rec, source));
    const Real48 rating = kept.Of(TrueText(rec.Rating));
    const Real48 slope = kept.Of(TrueText(rec.Slope));
    return ScoreDifferential(score, rating, slope, places);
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

bool IsUsable(const TScoreRec &rec, ScoreSource source) { return UsableFor(rec, source); }
bool IsUsable(const TScoreSummaryRec &rec, ScoreSource source) { return UsableFor(rec, source); }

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
