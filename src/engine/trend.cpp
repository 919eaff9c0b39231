#include "trend.h"

#include "engine/differential.h"
#include "engine/index.h"

#include "data/dates.h"
#include "data/text.h"

#include <array>
#include <cassert>

namespace fl {
namespace {

// The 20 most recent usable scores as of a point of the walk, ordered by
// differential and, among equals, the more recent first, as HandicapIndex
// ranks them. The walk goes from the oldest score to the newest, so each new
// score is the most recent one, and the oldest one leaves once 20 are in.
class CountedScores {
public:
    struct Entry {
        Real48 differential;
        double key; // the differential's, to compare by
        int position;
    };

    void AddNewest(const Real48 &differential, int position)
    {
        if (filled_ == RecentScores)
            RemoveOldest();
        const double key = differential.Key();
        int j = 0;
        while (j < filled_ && entries_[At(j)].key < key)
            ++j;
        for (int k = filled_; k > j; --k)
            entries_[At(k)] = entries_[At(k - 1)];
        entries_[At(j)] = {differential, key, position};
        ++filled_;
    }

    int Count() const { return filled_; }
    const Entry &operator[](int j) const { return entries_[At(j)]; }

private:
    static std::size_t At(int j) { return static_cast<std::size_t>(j); }

    // The oldest is the one furthest down the table.
    void RemoveOldest()
    {
        int oldest = 0;
        for (int j = 1; j < filled_; ++j) {
            if (entries_[At(j)].position > entries_[At(oldest)].position)
                oldest = j;
        }
        for (int k = oldest; k + 1 < filled_; ++k)
            entries_[At(k)] = entries_[At(k + 1)];
        --filled_;
    }

    std::array<Entry, RecentScores> entries_{};
    int filled_ = 0;
};

// The index of the lowest differentials counted, worked out again only when
// they are not the ones of the last point: most scores posted leave them as
// they were.
class IndexOfCounted {
public:
    const Real48 &Of(const CountedScores &counted)
    {
        const int n = DifferentialsUsed(counted.Count());
        bool same = n == used_;
        for (int j = 0; same && j < n; ++j)
            same = keys_[At(j)] == counted[j].key;
        if (!same) {
            for (int j = 0; j < n; ++j) {
                lowest_[At(j)] = counted[j].differential;
                keys_[At(j)] = counted[j].key;
            }
            used_ = n;
            index_ = IndexOfLowest(std::span<const Real48>(lowest_.data(), At(n)));
        }
        return index_;
    }

private:
    static std::size_t At(int j) { return static_cast<std::size_t>(j); }

    std::array<Real48, BestCount> lowest_{};
    std::array<double, BestCount> keys_{};
    int used_ = -1;
    Real48 index_;
};

} // namespace

std::vector<TTrendPoint> IndexTrend(const TScoreTable &scores)
{
    const int count = scores.Count();
    std::vector<TTrendPoint> points(static_cast<std::size_t>(count));
    CountedScores counted;
    IndexOfCounted index;
    for (int position = count; position >= 1; --position) {
        TTrendPoint &point = points[static_cast<std::size_t>(position - 1)];
        point.Position = position;
        point.Differential = PostedDifferential(scores[position], ScoreSource::AdjustedFirst, 1);
        if (point.Differential)
            counted.AddNewest(*point.Differential, position);
        if (counted.Count() >= FewestScoresForAnIndex)
            point.Index = index.Of(counted);
    }
    // What is counted once the walk reaches the newest score is today's.
    for (int j = 0; j < DifferentialsUsed(counted.Count()); ++j)
        points[static_cast<std::size_t>(counted[j].position - 1)].Used = true;
    return points;
}

TTrendChart TrendChart(const TScoreTable &scores)
{
    TTrendChart chart;
    const std::vector<TTrendPoint> points = IndexTrend(scores);
    int usable = 0;
    const TTrendPoint *last = nullptr; // the last point drawn with an index
    for (auto point = points.rbegin(); point != points.rend(); ++point) {
        if (!point->Differential)
            continue;
        ++usable;
        const TScoreRec &score = scores[point->Position];
        const std::optional<CalendarDate> date = StoredCalendarDate(TrueText(score.Date));
        if (!date) {
            ++chart.Undated;
            continue;
        }
        chart.Dots.push_back({*date, *point->Differential, point->Used, TrendPointText(score, *point)});
        if (!point->Index)
            continue;
        if (last)
            chart.Steps.push_back({*date, *last->Index});
        chart.Steps.push_back({*date, *point->Index});
        last = &*point;
    }
    if (points.empty())
        chart.Shortfall = "No scores on file.";
    else if (usable < FewestScoresForAnIndex)
        chart.Shortfall = IntToStr(usable) + (usable == 1 ? " usable score" : " usable scores")
                          + " on file: the chart starts with 5, the fewest that give an index.";
    else if (chart.Steps.empty())
        chart.Shortfall = "No usable score on file has a date of the calendar.";
    return chart;
}

std::string TrendPointText(const TScoreRec &score, const TTrendPoint &point)
{
    std::string text = StoredToDisplayDate(TrueText(score.Date)) + "  " + std::string(TrueText(score.CourseName));
    const std::string_view gross = TrueText(score.Score);
    const std::string_view counted = ScoreValueText(score, ScoreSource::AdjustedFirst);
    text += "\nScore " + std::string(gross);
    if (counted != gross)
        text += " (adjusted " + std::string(counted) + ")";
    text += point.Differential ? ", differential " + PlainTenths(*point.Differential) : ", no differential";
    if (point.Used)
        text += ", used";
    return text;
}

} // namespace fl
