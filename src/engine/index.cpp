#include "index.h"

#include "data/dates.h"
#include "data/text.h"

#include <algorithm>
#include <cassert>
#include <vector>

namespace fl {
namespace {

// The handicap system's bonus for excellence: the average is taken at 96%.
// The constant is the 64-bit binary value nearest to 0.96.
const Extended &BonusForExcellence()
{
    static const Extended value = StrToFloat("0.96");
    return value;
}

constexpr int DateTextLimit = 11;
constexpr int CourseTextLimit = 31;

struct BestEntry {
    Real48 differential;
    int position; // in the score table, from 1
    double key;   // differential.Key(), compared in its place
};

// The lowest differentials, ascending. A differential equal to one already
// there goes after it, so among equals the more recent score is used first.
class BestTable {
public:
    void Offer(const Real48 &differential, int position)
    {
        const double key = differential.Key();
        int j = 0;
        while (j < filled_ && !(entries_[static_cast<std::size_t>(j)].key > key))
            ++j;
        if (j == BestCount)
            return;
        for (int k = std::min(filled_, BestCount - 1); k > j; --k)
            entries_[static_cast<std::size_t>(k)] = entries_[static_cast<std::size_t>(k - 1)];
        entries_[static_cast<std::size_t>(j)] = {differential, position, key};
        filled_ = std::min(filled_ + 1, BestCount);
    }

    // Entry j from 1.
    const BestEntry &operator[](int j) const { return entries_[static_cast<std::size_t>(j - 1)]; }

private:
    std::array<BestEntry, BestCount> entries_{};
    int filled_ = 0;
};

// The fields of the explanation window, emptied first and then filled one
// after another: the lines come in the order of the fields.
class ScreenFields final : public TLineSink {
public:
    explicit ScreenFields(TScreenLines &fields) : fields_(fields) { fields_.fill(std::string()); }

    void WriteLine(std::string_view line) override
    {
        assert(next_ < fields_.size()); // at most 10 differential lines and 4 others
        fields_[next_++] = line;
    }

private:
    TScreenLines &fields_;
    std::size_t next_ = 0;
};

// Only the explanation window puts one more blank before a differential below
// 10.0; the report's lines, in its file and on paper, do without it.
enum class Layout { Screen, Report };

template <class Scores>
void WriteExplanation(const Scores &scores, const BestTable &best, int counted, int used,
                      const Real48 &index, TLineSink &sink, Layout layout, std::string_view golferName)
{
    const std::string name(TrueText(golferName));
    const auto put = [&sink](std::string line) { sink.WriteLine(CutChars(line, ExplanationLineLimit)); };

    put(IntToStr(scores.Count()) + " scores on file for " + name + ".");
    put(counted >= FewestScoresForAnIndex
            ? "Calculated index using best " + IntToStr(used) + " out of " + IntToStr(counted) + " differentials."
            : std::string("A golfer needs 5 valid scores to receive an index."));
    for (int j = 1; j <= used; ++j) {
        const auto &rec = scores[best[j].position];
        const Real48 &d = best[j].differential;
        std::string line = "Differential " + IntToStr(j) + (j < 10 ? "   = " : "  = ");
        if (layout == Layout::Screen && d.Value() < 10)
            line += ' ';
        line += TenthsText(d) + "  " + std::string(CutChars(StoredToDisplayDate(TrueText(rec.Date)), DateTextLimit))
                + "  " + std::string(CutChars(TrueText(rec.CourseName), CourseTextLimit));
        put(std::move(line));
    }
    put(std::string());
    put("The current index for " + name + " is " + TenthsText(index));
}

template <class Scores>
Real48 IndexOf(const Scores &scores, ScoreSource source, int places, const IndexOutput &out,
               std::string_view golferName, TUsedScores &used)
{
    BestTable best;
    int counted = 0;
    const int limit = std::min(scores.Count(), RecentScores);
    for (int position = 1; position <= scores.Count() && counted < limit; ++position) {
        const std::optional<Real48> d = PostedDifferential(scores[position], source, places);
        if (!d)
            continue;
        ++counted;
        best.Offer(*d, position);
    }

    const int n = DifferentialsUsed(counted);
    used.fill(NotUsed);
    std::array<Real48, BestCount> lowest;
    for (int j = 1; j <= n; ++j) {
        used[static_cast<std::size_t>(j - 1)] = best[j].position;
        lowest[static_cast<std::size_t>(j - 1)] = best[j].differential;
    }
    const Real48 index = IndexOfLowest(std::span<const Real48>(lowest.data(), static_cast<std::size_t>(n)));

    if (TScreenLines *fields = out.screen()) {
        ScreenFields screen(*fields);
        WriteExplanation(scores, best, counted, n, index, screen, Layout::Screen, golferName);
    } else if (TLineSink *lines = out.lines()) {
        WriteExplanation(scores, best, counted, n, index, *lines, Layout::Report, golferName);
    }
    return index;
}

} // namespace

Real48 IndexOfLowest(std::span<const Real48> lowest)
{
    if (lowest.empty())
        return Real48();
    Real48 sum;
    for (const Real48 &d : lowest)
        sum = Real48(sum.Value() + d.Value());
    const Real48 average(sum.Value() / static_cast<int>(lowest.size()) * BonusForExcellence());
    // Rounded to the tenth, not cut: 10.56 is 10.6.
    return Real48(RoundHalfEven(average.Value() * 10) / 10);
}

int DifferentialsUsed(int counted)
{
    // By the number of usable scores counted, 0 to 20: none below 5, then one
    // more for every two scores up to 16, and one more for each score above.
    constexpr std::array<int, RecentScores + 1> used{0, 0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 8, 9, 10};
    return used[static_cast<std::size_t>(std::clamp(counted, 0, RecentScores))];
}

Real48 HandicapIndex(const TScoreTable &scores, ScoreSource source, int places, const IndexOutput &out,
                     std::string_view golferName, TUsedScores &used)
{
    return IndexOf(scores, source, places, out, golferName, used);
}

Real48 HandicapIndex(const TScoreRefs &scores, ScoreSource source, int places, const IndexOutput &out,
                     std::string_view golferName, TUsedScores &used)
{
    return IndexOf(scores, source, places, out, golferName, used);
}

Real48 HandicapIndex(const TScoreSummaryTable &scores, ScoreSource source, int places, const IndexOutput &out,
                     std::string_view golferName, TUsedScores &used)
{
    return IndexOf(scores, source, places, out, golferName, used);
}

} // namespace fl
