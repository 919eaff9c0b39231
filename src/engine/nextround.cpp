#include "nextround.h"

#include "engine/differential.h"
#include "engine/index.h"

#include "data/convert.h"
#include "data/dates.h"
#include "data/text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

namespace fl {
namespace {

// The differentials searched, in tenths: far beyond any a round can give.
constexpr int LowestTenths = -9999;
constexpr int HighestTenths = 9999;
constexpr int LowestScore = 1;
constexpr int HighestScore = 999;

// A differential of so many tenths, kept exactly as a posted score's is.
Real48 Tenths(int tenths) { return Real48(Extended(tenths) / 10); }

// The tenths of a differential kept to the tenth.
int TenthsOf(const Real48 &x) { return RoundHalfEven(x.Value() * 10).convert_to<int>(); }

// A score counted today: its differential and its place in the table.
struct CountedScore {
    Real48 differential;
    int position;
};

// What stays of the differentials counted today once the next round is
// posted, lowest first, and the index with the next one among them. The
// exact index is what HandicapIndex would give; the rough one, in double
// precision, only finds where to look for a bound.
class StayingScores {
public:
    explicit StayingScores(const std::vector<CountedScore> &lowestFirst)
    {
        for (const CountedScore &score : lowestFirst) {
            exact_.push_back(score.differential);
            rough_.push_back(score.differential.Value().convert_to<double>());
        }
        used_ = static_cast<std::size_t>(DifferentialsUsed(static_cast<int>(exact_.size()) + 1));
    }

    Real48 IndexWith(const Real48 &next) const
    {
        std::array<Real48, BestCount> lowest;
        Merge(exact_, next, lowest);
        return IndexOfLowest(std::span<const Real48>(lowest.data(), used_));
    }

    // In tenths.
    int RoughIndexWith(int nextTenths) const
    {
        std::array<double, BestCount> lowest;
        Merge(rough_, nextTenths / 10.0, lowest);
        double sum = 0;
        for (std::size_t j = 0; j < used_; ++j)
            sum += lowest[j];
        return static_cast<int>(std::nearbyint(sum / static_cast<double>(used_) * 0.96 * 10));
    }

private:
    // The lowest used_ of values and next, lowest first.
    template <class T>
    void Merge(const std::vector<T> &values, const T &next, std::array<T, BestCount> &lowest) const
    {
        std::size_t from = 0;
        bool placed = false;
        for (std::size_t j = 0; j < used_; ++j) {
            if (!placed && (from == values.size() || next < values[from])) {
                lowest[j] = next;
                placed = true;
            } else {
                lowest[j] = values[from++];
            }
        }
    }

    std::vector<Real48> exact_;
    std::vector<double> rough_;
    std::size_t used_ = 0;
};

// The highest value from low to high at which holds(value) is true, for a
// test that is true up to some value and false from there on, found by
// halving the range; none when the test is false at low already.
template <class Holds>
std::optional<int> HighestHolding(int low, int high, const Holds &holds)
{
    if (!holds(low))
        return std::nullopt;
    while (low < high) {
        const int mid = low + (high - low + 1) / 2;
        if (holds(mid))
            low = mid;
        else
            high = mid - 1;
    }
    return low;
}

// The same for the exact test, found with a rough one that all but always
// agrees with it: the rough search gives the place, and the exact test,
// stepped from there, has the last word.
template <class Rough, class Exact>
std::optional<int> HighestHolding(int low, int high, const Rough &rough, const Exact &exact)
{
    int k = HighestHolding(low, high, rough).value_or(low);
    while (k >= low && !exact(k))
        --k;
    if (k < low)
        return std::nullopt;
    while (k < high && exact(k + 1))
        ++k;
    return k;
}

std::string MoreScoresText(int more)
{
    return more == 1 ? "1 more usable score gives an index." : IntToStr(more) + " more usable scores give an index.";
}

template <class Scores>
TNextRound NextRoundOf(const Scores &scores)
{
    // The 20 most recent usable scores, newest first, and the lowest of them
    // today's index: HandicapIndex's count and ranking, among equal
    // differentials the more recent first.
    std::vector<CountedScore> counted;
    for (int position = 1; position <= scores.Count() && counted.size() < RecentScores; ++position) {
        if (const auto d = PostedDifferential(scores[position], ScoreSource::AdjustedFirst, 1))
            counted.push_back({*d, position});
    }
    TNextRound next;
    next.Counted = static_cast<int>(counted.size());
    std::optional<CountedScore> leaving;
    if (next.Counted == RecentScores)
        leaving = counted.back();
    std::stable_sort(counted.begin(), counted.end(),
                     [](const CountedScore &a, const CountedScore &b) { return a.differential < b.differential; });
    const auto used = static_cast<std::size_t>(DifferentialsUsed(next.Counted));
    std::array<Real48, BestCount> lowest;
    for (std::size_t j = 0; j < used; ++j)
        lowest[j] = counted[j].differential;
    next.Index = IndexOfLowest(std::span<const Real48>(lowest.data(), used));
    if (leaving) {
        const auto place = std::find_if(counted.begin(), counted.end(),
                                        [&](const CountedScore &s) { return s.position == leaving->position; });
        const bool usedNow = static_cast<std::size_t>(place - counted.begin()) < used;
        next.Leaving = TLeavingScore{leaving->position, leaving->differential, usedNow};
        counted.erase(place);
    }
    if (!next.HasIndex())
        return next;

    // The index never falls as the next differential rises, so each bound
    // is where a search by halves finds it.
    const StayingScores staying(counted);
    const int today = TenthsOf(next.Index);
    const auto lowers = [&](int tenths) { return staying.IndexWith(Tenths(tenths)) < next.Index; };
    const auto roughlyLowers = [&](int tenths) { return staying.RoughIndexWith(tenths) < today; };
    const auto keeps = [&](int tenths) { return !(staying.IndexWith(Tenths(tenths)) > next.Index); };
    const auto roughlyKeeps = [&](int tenths) { return staying.RoughIndexWith(tenths) <= today; };
    if (const auto k = HighestHolding(LowestTenths, HighestTenths, roughlyLowers, lowers))
        next.HighestLowering = Tenths(*k);
    if (!keeps(HighestTenths)) {
        if (const auto k = HighestHolding(LowestTenths, HighestTenths, roughlyKeeps, keeps))
            next.HighestKeeping = Tenths(*k);
    }
    return next;
}

template <class Scores>
std::string NextRoundLineOf(const Scores &scores, const TNextRound &next)
{
    if (!next.HasIndex())
        return "Next round: " + MoreScoresText(next.ScoresToAnIndex());
    std::string line = "Next round: ";
    if (const auto &leaving = next.Leaving) {
        line += "the " + StoredToDisplayDate(TrueText(scores[leaving->Position].Date)) + " score (diff "
                + PlainTenths(leaving->Differential) + (leaving->Used ? ", used" : ", not used") + ") leaves the 20";
    } else {
        line += "it joins the " + IntToStr(next.Counted) + " counted";
    }
    line += "; ";
    if (next.HighestLowering)
        line += "a differential under " + PlainTenths(Tenths(TenthsOf(*next.HighestLowering) + 1)) + " lowers the index.";
    else
        line += "no differential lowers the index.";
    return line;
}

} // namespace

bool TNextRound::HasIndex() const { return Counted >= FewestScoresForAnIndex; }

int TNextRound::ScoresToAnIndex() const { return std::max(0, FewestScoresForAnIndex - Counted); }

TNextRound NextRound(const TScoreTable &scores) { return NextRoundOf(scores); }

TNextRound NextRound(const TScoreRefs &scores) { return NextRoundOf(scores); }

std::optional<int> HighestScoreFor(const Real48 &differential, std::string_view rating, std::string_view slope)
{
    // Kept as a posted score's texts are.
    const Real48 courseRating(StrToFloat(rating));
    const Real48 slopeRating(StrToFloat(slope));
    if (!(slopeRating.Value() > 0))
        return std::nullopt;
    // The differential rises with the score.
    return HighestHolding(LowestScore, HighestScore, [&](int score) {
        return !(ScoreDifferential(Real48(Extended(score)), courseRating, slopeRating, 1) > differential);
    });
}

std::string NextRoundLine(const TScoreTable &scores, const TNextRound &next) { return NextRoundLineOf(scores, next); }

std::string NextRoundLine(const TScoreRefs &scores, const TNextRound &next) { return NextRoundLineOf(scores, next); }

std::string ScoreToBeatLine(const TNextRound &next, const TCourseSummaryRec &course)
{
    if (!next.HasIndex())
        return MoreScoresText(next.ScoresToAnIndex());
    const std::string name(TrueText(course.CourseName));
    std::optional<int> score;
    if (next.HighestLowering)
        score = HighestScoreFor(*next.HighestLowering, TrueText(course.Rating), TrueText(course.Slope));
    if (!score)
        return "No score at " + name + " lowers the index.";
    return "Shoot " + IntToStr(*score) + " or better at " + name + " to lower the index.";
}

} // namespace fl
