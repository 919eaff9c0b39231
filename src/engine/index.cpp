#include "index.h"

#include "data/dates.h"
#include "data/text.h"

#include <algorithm>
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

constexpr int FewestScoresForAnIndex = 5;
constexpr int DateTextLimit = 11;
constexpr int CourseTextLimit = 31;

struct BestEntry {
    Real48 differential;
    int position; // in the score table, from 1
};

// The lowest differentials, ascending. A differential equal to one already
// there goes after it, so among equals the more recent score is used first.
class BestTable {
public:
    void Offer(const Real48 &differential, int position)
    {
        int j = 0;
        while (j < filled_ && !(entries_[static_cast<std::size_t>(j)].differential > differential))
            ++j;
        if (j == BestCount)
            return;
        for (int k = std::min(filled_, BestCount - 1); k > j; --k)
            entries_[static_cast<std::size_t>(k)] = entries_[static_cast<std::size_t>(k - 1)];
        entries_[static_cast<std::size_t>(j)] = {differential, position};
        filled_ = std::min(filled_ + 1, BestCount);
    }

    // Entry j from 1.
    const BestEntry &operator[](int j) const { return entries_[static_cast<std::size_t>(j - 1)]; }

private:
    std::array<BestEntry, BestCount> entries_{};
    int filled_ = 0;
};

std::string Cut(std::string line) { return std::string(CutChars(line, ExplanationLineLimit)); }

// Sends the explanation lines to their destination in order; on the screen
// they are placed in their fields.
class LineSink {
public:
    explicit LineSink(const IndexOutput &out) : out_(out)
    {
        if (TScreenLines *fields = out_.screen())
            fields->fill(std::string());
    }

    void Put(int field, const std::string &line)
    {
        switch (out_.kind()) {
        case IndexOutput::Kind::Screen: (*out_.screen())[static_cast<std::size_t>(field - 1)] = line; break;
        case IndexOutput::Kind::File: out_.file()->WriteLine(line); break;
        case IndexOutput::Kind::Printer: out_.printer()->WriteLineAtLeftMargin(line); break;
        case IndexOutput::Kind::Silent: break;
        }
    }

private:
    const IndexOutput &out_;
};

template <class Rec>
void WriteExplanation(const Table<Rec, MaxScores> &scores, const BestTable &best, int counted, int used,
                      const Real48 &index, const IndexOutput &out, std::string_view golferName)
{
    const std::string name(TrueText(golferName));
    const bool screen = out.kind() == IndexOutput::Kind::Screen;
    LineSink sink(out);

    sink.Put(1, Cut(IntToStr(scores.Count()) + " scores on file for " + name + "."));
    sink.Put(2, Cut(counted >= FewestScoresForAnIndex
                        ? "Calculated index using best " + IntToStr(used) + " out of " + IntToStr(counted)
                              + " differentials."
                        : std::string("A golfer needs 5 valid scores to receive an index.")));
    for (int j = 1; j <= used; ++j) {
        const Rec &rec = scores[best[j].position];
        const Real48 &d = best[j].differential;
        // Only the explanation window puts one more blank before a
        // differential below 10.0; the report's lines do without it.
        std::string line = "Differential " + IntToStr(j) + (j < 10 ? "   = " : "  = ");
        if (screen && d.Value() < 10)
            line += ' ';
        line += TenthsText(d) + "  " + std::string(CutChars(StoredToDisplayDate(TrueText(rec.Date)), DateTextLimit))
                + "  " + std::string(CutChars(TrueText(rec.CourseName), CourseTextLimit));
        sink.Put(2 + j, Cut(std::move(line)));
    }
    sink.Put(used + 3, std::string());
    sink.Put(used + 4, Cut("The current index for " + name + " is " + TenthsText(index)));
}

template <class Rec>
Real48 IndexOf(const Table<Rec, MaxScores> &scores, ScoreSource source, int places, const IndexOutput &out,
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
    Real48 sum;
    for (int j = 1; j <= n; ++j) {
        used[static_cast<std::size_t>(j - 1)] = best[j].position;
        sum = Real48(sum.Value() + best[j].differential.Value());
    }
    Real48 index;
    if (n > 0) {
        const Real48 average(sum.Value() / n * BonusForExcellence());
        // Rounded to the tenth, not cut: 10.56 is 10.6.
        index = Real48(RoundHalfEven(average.Value() * 10) / 10);
    }

    if (out.kind() != IndexOutput::Kind::Silent)
        WriteExplanation(scores, best, counted, n, index, out, golferName);
    return index;
}

} // namespace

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

Real48 HandicapIndex(const TScoreSummaryTable &scores, ScoreSource source, int places, const IndexOutput &out,
                     std::string_view golferName, TUsedScores &used)
{
    return IndexOf(scores, source, places, out, golferName, used);
}

} // namespace fl
