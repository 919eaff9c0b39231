#include "nextround.h"

#include "engine/differential.h"
#include "engine/index.h"

#include "data/convert.h"
#include "data/dates.h"
#include "data/text.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace fl {
namespace {

constexpr int FewestScoresForAnIndex = 5;
// The differentials searched, in tenths: far beyond any a round can give.
constexpr int LowestTenths = -9999;
constexpr int HighestTenths = 9999;
constexpr int LowestScore = 1;
constexpr int HighestScore = 999;

// A differential of so many tenths, kept exactly as a posted score's is.
Real48 Tenths(int tenths) { return Real48(Extended(tenths) / 10); }

// The tenths of a differential kept to the tenth.
int TenthsOf(const Real48 &x) { return RoundHalfEven(x.Value() * 10).convert_to<int>(); }

std::string PlainTenths(const Real48 &x) { return TenthsText(x, 0); }

// The index once a score of differential next joins the others counted,
// which are what stays of today's 20 (or fewer).
Real48 IndexWith(std::vector<Real48> staying, const Real48 &next)
{
    staying.push_back(next);
    std::sort(staying.begin(), staying.end());
    const auto n = static_cast<std::size_t>(DifferentialsUsed(static_cast<int>(staying.size())));
    return IndexOfLowest(std::span<const Real48>(staying.data(), n));
}

// The highest of low to high for which holds is true, when it holds for a
// start of the range and fails from some value on: none when it fails at
// low already.
std::optional<int> HighestHolding(int low, int high, const std::function<bool(int)> &holds)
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

std::string MoreScoresText(int more)
{
    return more == 1 ? "1 more usable score gives an index." : IntToStr(more) + " more usable scores give an index.";
}

} // namespace

bool TNextRound::HasIndex() const { return Counted >= FewestScoresForAnIndex; }

int TNextRound::ScoresToAnIndex() const { return std::max(0, FewestScoresForAnIndex - Counted); }

TNextRound NextRound(const TScoreTable &scores)
{
    TNextRound next;
    TUsedScores used;
    next.Index = HandicapIndex(scores, ScoreSource::AdjustedFirst, 1, IndexOutput::Silent(), {}, used);

    // The 20 most recent usable scores, newest first: those HandicapIndex counts.
    std::vector<Real48> counted;
    int oldestPosition = 0;
    for (int position = 1; position <= scores.Count() && counted.size() < RecentScores; ++position) {
        if (const auto d = PostedDifferential(scores[position], ScoreSource::AdjustedFirst, 1)) {
            counted.push_back(*d);
            oldestPosition = position;
        }
    }
    next.Counted = static_cast<int>(counted.size());
    if (next.Counted == RecentScores) {
        const bool usedNow = std::find(used.begin(), used.end(), oldestPosition) != used.end();
        next.Leaving = TLeavingScore{oldestPosition, counted.back(), usedNow};
        counted.pop_back();
    }
    if (!next.HasIndex())
        return next;

    // The index never falls as the next differential rises, so each bound
    // is where a search by halves finds it.
    const auto lowers = [&](int tenths) { return IndexWith(counted, Tenths(tenths)) < next.Index; };
    const auto keepsOrLowers = [&](int tenths) { return !(IndexWith(counted, Tenths(tenths)) > next.Index); };
    if (const auto k = HighestHolding(LowestTenths, HighestTenths, lowers))
        next.HighestLowering = Tenths(*k);
    if (!keepsOrLowers(HighestTenths)) {
        if (const auto k = HighestHolding(LowestTenths, HighestTenths, keepsOrLowers))
            next.HighestKeeping = Tenths(*k);
    }
    return next;
}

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

std::string NextRoundLine(const TScoreTable &scores, const TNextRound &next)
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
