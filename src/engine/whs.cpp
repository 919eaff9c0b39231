#include "whs.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <numeric>

namespace fl {
namespace {

constexpr int StandardSlope = 113;
constexpr int RecentCounted = 20;
constexpr int CountedForAnIndex = 3;
constexpr int DaysBack = 365;

// Floor division for any sign of the numerator (d > 0): C++ division cuts
// towards zero, which would send -56.5 to -56 by the wrong road.
std::int64_t FloorDiv(std::int64_t n, std::int64_t d)
{
    assert(d > 0);
    // A differential's quotient fits 32 bits, whose division is the quicker.
    if (n == static_cast<std::int32_t>(n) && d == static_cast<std::int32_t>(d)) {
        const auto n32 = static_cast<std::int32_t>(n);
        const auto d32 = static_cast<std::int32_t>(d);
        const std::int32_t q = n32 / d32;
        return (n32 % d32 != 0 && n32 < 0) ? q - 1 : q;
    }
    const std::int64_t q = n / d;
    return (n % d != 0 && n < 0) ? q - 1 : q;
}

struct HoleRange {
    int first; // from 0
    int count;
};

HoleRange RangeOf(WhsKind kind)
{
    switch (kind) {
    case WhsKind::Front:
        return {0, 9};
    case WhsKind::Back:
        return {9, 9};
    case WhsKind::Eighteen:
        break;
    }
    return {0, WhsHoles};
}

bool IsPermutation(const std::array<int, WhsHoles> &strokeIndex)
{
    // Eighteen values, each from 1 to 18, that leave none of 1 to 18 out.
    bool outside = false;
    std::uint32_t seen = 0;
    for (const int si : strokeIndex) {
        outside |= static_cast<unsigned>(si - 1) >= unsigned(WhsHoles);
        seen |= std::uint32_t(1) << (static_cast<unsigned>(si) & 31u);
    }
    return !outside && seen == (std::uint32_t(1) << (WhsHoles + 1)) - 2;
}

// The rank of each hole played among the holes of a nine, 1 for the lowest
// 18-hole stroke index.
std::array<int, WhsHoles> RanksOf(const std::array<int, WhsHoles> &strokeIndex, HoleRange range)
{
    std::array<int, WhsHoles> rank{};
    for (int h = range.first; h < range.first + range.count; ++h) {
        int r = 1;
        for (int o = range.first; o < range.first + range.count; ++o)
            r += strokeIndex[static_cast<std::size_t>(o)] < strokeIndex[static_cast<std::size_t>(h)] ? 1 : 0;
        rank[static_cast<std::size_t>(h)] = r;
    }
    return rank;
}

// A score differential in tenths as the quotient N / Dn, before it is rounded:
// the exceptional score reduction compares the unrounded value.
struct Quotient {
    std::int64_t n;
    std::int64_t d;
};

// 18 holes: SD x 10 = 113 (100 AGS - rating - 100 PCC) / (10 slope), rating
// in hundredths.
Quotient EighteenHoleDifferential(int adjusted, int rating, int slope, int pcc)
{
    return {std::int64_t(StandardSlope) * (100 * std::int64_t(adjusted) - rating - 100 * std::int64_t(pcc)),
            10 * std::int64_t(slope)};
}

// A nine with index h in effect counts as 18 holes: its own differential,
// (113 / slope9) (AGS9 - rating9 - PCC / 2), plus the expected differential
// of the nine not played, 0.52 h + 1.2; neither rounded before the sum. Over
// Dn = 100 slope9 (tenths): 565 (200 AGS9 - 2 rating9 - 100 PCC) + slope9 (52 h + 1200).
Quotient NineHoleDifferential(int adjusted, int rating, int slope, int pcc, int index)
{
    return {5 * std::int64_t(StandardSlope) * (200 * std::int64_t(adjusted) - 2 * std::int64_t(rating) - 100 * std::int64_t(pcc))
                + std::int64_t(slope) * (52 * std::int64_t(index) + 1200),
            100 * std::int64_t(slope)};
}

// x = h - SD, unrounded: 7.0 or more gives -1.0, 10.0 or more -2.0.
int ReductionOf(int index, const Quotient &sd)
{
    const std::int64_t x = std::int64_t(index) * sd.d - sd.n; // tenths times Dn
    if (x >= 100 * sd.d)
        return -20;
    if (x >= 70 * sd.d)
        return -10;
    return 0;
}

// WhsStrokesOnRank of one course handicap over a number of holes.
class Allocation {
public:
    Allocation(int courseHandicap, int holes)
        : plus_(courseHandicap < 0), each_((plus_ ? -courseHandicap : courseHandicap) / holes),
          rest_((plus_ ? -courseHandicap : courseHandicap) % holes), holes_(holes)
    {
    }
    int On(int rank) const
    {
        // A plus handicap gives strokes back, from the easiest holes first.
        return plus_ ? -(each_ + (rank > holes_ - rest_ ? 1 : 0)) : each_ + (rank <= rest_ ? 1 : 0);
    }

private:
    bool plus_;
    int each_;
    int rest_;
    int holes_;
};

// The adjusted gross score of one card (section: net double bogey, net par on
// holes not played; par + 5 on every hole without an index in effect), with
// line.InEffect as the index in effect, into the line's status, course
// handicap and adjusted score, which are none before. Only plain numbers are
// handed about: the line's optionals are written once each. Made for the
// Count holes from first, so that its loops and divisions are of a known
// number of holes.
template <int Count>
void AdjustCard(const TWhsScore &score, TWhsLine &line, int first)
{
    line.Status = WhsStatus::Unusable;
    const auto hole = [first](int i) { return static_cast<std::size_t>(first + i); };
    // The holes played, and the par of the holes of a card of holes, in one pass.
    int played = 0;
    int par = 0;
    bool unknown = !score.Par;
    const std::array<int, WhsHoles> &pars = score.Par ? *score.Par : score.Holes;
    for (int i = 0; i < Count; ++i) {
        played += score.Holes[hole(i)] > 0 ? 1 : 0;
        const int p = pars[hole(i)];
        unknown |= p <= 0;
        par += p;
    }

    if (played == 0) {
        // A card of totals only: the adjusted score as typed, else the gross.
        const std::optional<int> &typed = score.Adjusted ? score.Adjusted : score.Total;
        if (typed && *typed > 0) {
            line.Adjusted = *typed;
            line.Status = WhsStatus::Counted;
        }
        return;
    }

    const bool indexed = line.InEffect.has_value();
    const int needed = Count < WhsHoles || !indexed ? Count : 10;
    if (played < needed) {
        line.Status = WhsStatus::Short;
        return;
    }
    if (unknown)
        return; // the course's pars are not known

    // The rank of each hole played: over 18 holes its stroke index.
    std::array<int, WhsHoles> nineRanks{};
    const std::array<int, WhsHoles> *rank = &nineRanks;
    int courseHandicap = 0;
    if (indexed) {
        if (!score.Rating || !score.Slope || *score.Slope <= 0)
            return;
        courseHandicap = WhsCourseHandicap(*line.InEffect, score.Kind, *score.Rating, *score.Slope, par);
        line.CourseHandicap = courseHandicap;
        if (!score.StrokeIndex || !IsPermutation(*score.StrokeIndex)) {
            // Without the stroke indexes a card is adjusted only when it
            // needs none: every hole played and none above the maximum of
            // the hole that receives the fewest strokes.
            if (played < Count)
                return;
            int gross = 0;
            for (int i = 0; i < Count; ++i) {
                if (score.Holes[hole(i)] > WhsHoleMaximum(courseHandicap, pars[hole(i)], Count, Count))
                    return;
                gross += score.Holes[hole(i)];
            }
            line.Adjusted = gross;
            line.Status = WhsStatus::Counted;
            return;
        }
        if constexpr (Count == WhsHoles)
            rank = &*score.StrokeIndex;
        else
            nineRanks = RanksOf(*score.StrokeIndex, {first, Count});
    }
    // The strokes on each rank, the divisions made once for the card; the
    // most a hole counts for is net double bogey, par + 5 without an index.
    const Allocation strokes(courseHandicap, Count);
    const int overNet = indexed ? 2 : 5;
    int adjusted = 0;
    for (int i = 0; i < Count; ++i) {
        const std::size_t at = hole(i);
        const int net = pars[at] + (indexed ? strokes.On((*rank)[at]) : 0);
        const int gross = score.Holes[at];
        // Net par on a hole not played: only with an index in effect does
        // a hole go unplayed.
        adjusted += gross > 0 ? std::min(gross, net + overNet) : net;
    }
    line.Adjusted = adjusted;
    line.Status = WhsStatus::Counted;
}

void AdjustScore(const TWhsScore &score, TWhsLine &line)
{
    const HoleRange range = RangeOf(score.Kind);
    if (range.count == WhsHoles)
        AdjustCard<WhsHoles>(score, line, range.first);
    else
        AdjustCard<WhsHoles / 2>(score, line, range.first);
}

// The adjusted score and differential of one score with line.InEffect as
// the index in effect; the unrounded differential of a counted score.
std::optional<Quotient> Figure(const TWhsScore &score, TWhsLine &line)
{
    if (!score.Fault.empty()) {
        line.Status = WhsStatus::Unusable;
        line.Reason = score.Fault;
        return std::nullopt;
    }
    AdjustScore(score, line);
    if (line.Status != WhsStatus::Counted)
        return std::nullopt;
    if (!score.Rating || !score.Slope || *score.Slope <= 0) {
        line.Status = WhsStatus::Unusable;
        return std::nullopt;
    }
    const bool nine = score.Kind != WhsKind::Eighteen;
    if (nine && !line.InEffect) {
        line.Status = WhsStatus::Pending;
        return std::nullopt;
    }
    const Quotient sd = nine ? NineHoleDifferential(*line.Adjusted, *score.Rating, *score.Slope, score.Pcc, *line.InEffect)
                             : EighteenHoleDifferential(*line.Adjusted, *score.Rating, *score.Slope, score.Pcc);
    line.Differential = static_cast<int>(WhsRound(sd.n, sd.d));
    return sd;
}

// The counted scores so far, oldest first, with what the walk needs of them.
// The walk keeps its days and indexes as plain numbers, this one for none:
// the optionals of the lines are made from them as each line is written.
constexpr int NoValue = std::numeric_limits<int>::min();

std::optional<int> Optional(int value) { return value == NoValue ? std::nullopt : std::optional<int>(value); }

struct CountedScore {
    int line;         // position in the record
    int day;
    int differential; // tenths
    int index;        // after it, or NoValue
};

// The values of the window, kept lowest first as the window moves on; among
// equal values the more recent score first.
using WindowValue = TWhsWindowValue;

class SortedWindow {
public:
    SortedWindow() = default;
    explicit SortedWindow(std::span<const WindowValue> values) : size_(values.size())
    {
        assert(values.size() <= RecentCounted);
        std::copy(values.begin(), values.end(), values_.begin());
    }

    // The counted score at order joins the window, and the one at leaving,
    // if any, has left it: the new value takes the leaving one's place (or
    // one past the end) and moves to its own, before the values equal to it,
    // the most recent of all.
    void Move(int differential, std::size_t order, std::optional<std::size_t> leaving)
    {
        std::size_t at = size_;
        if (leaving) {
            at = 0;
            while (values_[at].Order != *leaving)
                ++at;
        } else {
            ++size_;
        }
        while (at > 0 && values_[at - 1].Value >= differential) {
            values_[at] = values_[at - 1];
            --at;
        }
        while (at + 1 < size_ && values_[at + 1].Value < differential) {
            values_[at] = values_[at + 1];
            ++at;
        }
        values_[at] = {differential, order};
    }
    // A reduction posted into the window goes to every score in it: their
    // order stays.
    void Reduce(int reduction)
    {
        for (std::size_t j = 0; j < size_; ++j)
            values_[j].Value += reduction;
    }
    std::span<const WindowValue> Values() const { return {values_.data(), size_}; }

private:
    std::array<WindowValue, RecentCounted + 1> values_{};
    std::size_t size_ = 0;
};

// The lowest index calculated after the counted scores dated within the 365
// days up to a day, for days that never go back: each counted score enters
// once, when its index is known, and leaves once, when it falls out of the
// 365 days or a lower index comes after it. Kept are the scores whose index
// is below that of every later one, so the front holds the lowest.
class LowestInDays {
public:
    // The counted scores before the one at to enter, those with an index.
    void Enter(std::span<const CountedScore> counted, std::size_t to)
    {
        for (; entered_ < to; ++entered_) {
            const CountedScore &c = counted[entered_];
            if (c.index == NoValue)
                continue;
            while (kept_.size() > front_ && counted[kept_.back()].index >= c.index)
                kept_.pop_back();
            kept_.push_back(entered_);
        }
    }
    // The lowest among the scores entered, dated from first on, or NoValue.
    int From(std::span<const CountedScore> counted, int first)
    {
        while (front_ < kept_.size() && counted[kept_[front_]].day < first)
            ++front_;
        return front_ == kept_.size() ? NoValue : counted[kept_[front_]].index;
    }

private:
    std::size_t entered_ = 0;
    std::vector<std::size_t> kept_; // positions in counted; those from front_ on are live
    std::size_t front_ = 0;
};

} // namespace

std::int64_t WhsRound(std::int64_t n, std::int64_t d) { return FloorDiv(2 * n + d, 2 * d); }

std::int64_t WhsCourseHandicapExact(int index, WhsKind kind, int rating, int slope, int par)
{
    // Over 22600: index (tenths) * slope / 1130 is 20 index slope / 22600 for
    // 18 holes and half that for a nine; (rating - 100 par) / 100 is 226 (...) / 22600.
    const std::int64_t scale = kind == WhsKind::Eighteen ? 20 : 10;
    return scale * std::int64_t(index) * slope + 226 * (std::int64_t(rating) - 100 * std::int64_t(par));
}

int WhsCourseHandicap(int index, WhsKind kind, int rating, int slope, int par)
{
    return static_cast<int>(WhsRound(WhsCourseHandicapExact(index, kind, rating, slope, par), WhsCourseHandicapDenominator));
}

int WhsPlayingHandicap(int index, WhsKind kind, int rating, int slope, int par, int percent)
{
    return static_cast<int>(WhsRound(WhsCourseHandicapExact(index, kind, rating, slope, par) * percent,
                                     WhsCourseHandicapDenominator * 100));
}

int WhsStrokesOnRank(int courseHandicap, int rank, int holes) { return Allocation(courseHandicap, holes).On(rank); }

int WhsHoleMaximum(std::optional<int> courseHandicap, int par, int rank, int holes)
{
    if (!courseHandicap)
        return par + 5;
    return par + 2 + WhsStrokesOnRank(*courseHandicap, rank, holes);
}

TWhsCapped WhsCapped(int average, int lowIndex)
{
    const int rise = average - lowIndex;
    if (rise <= 30)
        return {average, WhsCap::None};
    // round(A - (d - 3.0) / 2) in tenths: floor((2A - d + 31) / 2).
    const int soft = static_cast<int>(FloorDiv(2 * std::int64_t(average) - rise + 31, 2));
    if (soft > lowIndex + 50)
        return {lowIndex + 50, WhsCap::Hard};
    return {soft, WhsCap::Soft};
}

std::string WhsTenthsText(int tenths)
{
    const int whole = (tenths < 0 ? -tenths : tenths) / 10;
    const int tenth = (tenths < 0 ? -tenths : tenths) % 10;
    return (tenths < 0 ? "-" : "") + std::to_string(whole) + "." + std::to_string(tenth);
}

std::optional<int> WhsDayNumber(const CalendarDate &date)
{
    if (!IsCalendarDay(date))
        return std::nullopt;
    return static_cast<int>(DayNumber(date));
}

namespace {

// The index from the window of the 20 most recent counted scores (all, if
// fewer), its values lowest first, with the Low Handicap Index or NoValue:
// made in place, as the line's calculation.
void Calculate(std::span<const WindowValue> values, int lowIndex, TWhsCalculation &c)
{
    static constexpr int usedBy[RecentCounted + 1] = {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 6, 6, 7, 8};
    static constexpr int adjustmentBy[RecentCounted + 1] = {0, 0, 0, -20, -10, 0, -10};
    c.Counted = static_cast<int>(values.size());
    c.Used = usedBy[c.Counted];
    c.Adjustment = c.Counted <= 6 ? adjustmentBy[c.Counted] : 0;
    for (int j = 0; j < c.Used; ++j)
        c.Sum += values[static_cast<std::size_t>(j)].Value;
    c.Average = static_cast<int>(WhsRound(c.Sum + std::int64_t(c.Adjustment) * c.Used, c.Used));
    c.Index = c.Average;
    if (c.Counted == RecentCounted && lowIndex != NoValue) {
        c.LowIndex = lowIndex;
        const TWhsCapped capped = WhsCapped(c.Average, lowIndex);
        c.Index = capped.Index;
        c.Cap = capped.Cap;
    }
    if (c.Index > WhsHighestIndex) {
        c.Index = WhsHighestIndex;
        c.Limited = true;
    }
}

// The walk of the record, oldest score first: the rules that make the index
// of each counted score, in one place for the record with its lines and for
// today's figures alone.
class Walk {
public:
    // A walk of count scores; carry: keeping the reductions each counted
    // score carries, which only its line shows.
    Walk(std::size_t count, bool carry) : carry_(carry)
    {
        counted_.reserve(count);
        if (carry)
            carried_.reserve(count);
    }

    // Score s of the record into line, as made by default; whether it was
    // followed by a calculation of the index. The line of the last one is
    // kept for today's figures.
    bool Take(const TWhsScore &score, std::size_t s, TWhsLine &line)
    {
        if (!IsCalendarDay(score.Date)) {
            line.Reason = score.Fault;
            return false; // unusable
        }
        const int day = static_cast<int>(DayNumber(score.Date));
        latestDay_ = std::max(latestDay_, day);

        // The index in effect: the one after the last counted score dated
        // before this day. While the days never go back, that is the last
        // counted score when the day began.
        if (ordered_ && day >= lastDay_) {
            if (day > lastDay_) {
                dayInEffect_ = counted_.empty() ? NoValue : counted_.back().index;
                lastDay_ = day;
            }
            line.InEffect = Optional(dayInEffect_);
        } else {
            ordered_ = false;
            for (auto c = counted_.rbegin(); c != counted_.rend(); ++c) {
                if (c->day < day) {
                    line.InEffect = Optional(c->index);
                    break;
                }
            }
        }

        const std::optional<Quotient> sd = Figure(score, line);
        if (!sd)
            return false;

        const int previousDay = counted_.empty() ? day : counted_.back().day;
        counted_.push_back({static_cast<int>(s), day, *line.Differential, NoValue});
        if (carry_)
            carried_.push_back(0);
        const std::size_t k = counted_.size();
        const std::size_t first = k > RecentCounted ? k - RecentCounted : 0;

        window_.Move(*line.Differential, k - 1, first > 0 ? std::optional<std::size_t>(first - 1) : std::nullopt);

        if (line.InEffect) {
            line.Reduction = ReductionOf(*line.InEffect, *sd);
            // The reduction goes to the window it is posted into, and stays
            // with those scores; the scores after it never get it.
            if (line.Reduction != 0) {
                if (carry_) {
                    for (std::size_t j = first; j < k; ++j)
                        carried_[j] += line.Reduction;
                }
                window_.Reduce(line.Reduction);
            }
        }
        if (k < CountedForAnIndex)
            return false;

        // The Low Handicap Index: the lowest index calculated after counted
        // scores dated within 365 days up to the previous counted score's date.
        const int lowIndex = k >= RecentCounted ? LowestUpTo(k - 1, previousDay) : NoValue;
        Calculate(window_.Values(), lowIndex, line.After.emplace());
        counted_.back().index = line.After->Index;
        today_ = &line;
        return true;
    }

    // The last calculation, in the line it was made in, which must still be there.
    std::optional<TWhsCalculation> Today() const { return today_ ? today_->After : std::nullopt; }

    // What today's index is made of: the values of the last calculation. The
    // window moves only with a counted score, and from the third on every
    // one is followed by a calculation, so it is still that calculation's.
    std::vector<int> Used() const
    {
        std::vector<int> used;
        if (today_) {
            for (int j = 0; j < today_->After->Used; ++j)
                used.push_back(counted_[window_.Values()[static_cast<std::size_t>(j)].Order].line);
        }
        return used;
    }

    // The reductions each counted score carries, into its line.
    void Carry(std::span<TWhsLine> lines) const
    {
        assert(carry_);
        for (std::size_t j = 0; j < counted_.size(); ++j)
            lines[static_cast<std::size_t>(counted_[j].line)].Carried = carried_[j];
    }

    // Where the walk ends: one more score comes after every other, so the
    // index in effect is the one after the last counted score, and the Low
    // Handicap Index reaches back 365 days from that score's date.
    TWhsWalkEnd End()
    {
        TWhsWalkEnd end;
        end.Counted = counted_.size();
        end.LastDay = Optional(latestDay_);
        const auto window = window_.Values();
        end.Window.assign(window.begin(), window.end());
        for (std::size_t o = counted_.size() > RecentCounted ? counted_.size() - RecentCounted : 0; o < counted_.size(); ++o)
            end.Recent.push_back(counted_[o].line);
        if (!counted_.empty()) {
            end.InEffect = Optional(counted_.back().index);
            end.LowIndex = Optional(LowestUpTo(counted_.size(), counted_.back().day));
        }
        return end;
    }

private:
    // The lowest index after the first k counted scores dated within the 365
    // days up to day, which never goes back while the days do not; or NoValue.
    int LowestUpTo(std::size_t k, int day)
    {
        if (ordered_) {
            lowest_.Enter(counted_, k);
            return lowest_.From(counted_, day - DaysBack);
        }
        int low = NoValue;
        for (std::size_t j = 0; j < k; ++j) {
            const CountedScore &c = counted_[j];
            if (c.index != NoValue && c.day >= day - DaysBack && c.day <= day && (low == NoValue || c.index < low))
                low = c.index;
        }
        return low;
    }

    bool carry_;
    std::vector<CountedScore> counted_;
    std::vector<int> carried_; // parallel to counted_, when carried
    SortedWindow window_;
    // Whether the days have never gone back so far: the walk then finds the
    // index in effect and the Low Handicap Index without looking back.
    bool ordered_ = true;
    int lastDay_ = NoValue;   // of the scores so far while ordered
    int latestDay_ = NoValue; // of all the scores so far
    int dayInEffect_ = NoValue;
    LowestInDays lowest_;
    const TWhsLine *today_ = nullptr; // the line of the last calculation
};

} // namespace

TWhsLine WhsLineOf(const TWhsScore &score, std::optional<int> inEffect)
{
    TWhsLine line;
    line.InEffect = inEffect;
    static_cast<void>(Figure(score, line));
    return line;
}

TWhsRecord WhsRecord(std::span<const TWhsScore> scores)
{
    TWhsRecord record;
    // Each line made as its score is taken; the walk keeps the line of its
    // last calculation, which no later one moves.
    record.Lines.reserve(scores.size());
    Walk walk(scores.size(), true);
    for (std::size_t s = 0; s < scores.size(); ++s)
        walk.Take(scores[s], s, record.Lines.emplace_back());
    record.Today = walk.Today();
    record.Used = walk.Used();
    walk.Carry(record.Lines);
    for (const int line : record.Used)
        record.Lines[static_cast<std::size_t>(line)].Used = true;
    record.End = walk.End();
    return record;
}

namespace {

// A line as made by default again, its text's storage kept.
void Clear(TWhsLine &line)
{
    line.Status = WhsStatus::Unusable;
    line.InEffect.reset();
    line.CourseHandicap.reset();
    line.Adjusted.reset();
    line.Differential.reset();
    line.Reduction = 0;
    line.Carried = 0;
    line.After.reset();
    line.Used = false;
    line.Reason.clear();
}

// Today's figures of count scores, score(s) giving score s.
template <class ScoreAt>
TWhsStanding StandingOf(std::size_t count, ScoreAt &&score)
{
    Walk walk(count, false);
    // Two lines in turn: the one of the last calculation stays as it is
    // while the scores after it go into the other.
    std::array<TWhsLine, 2> lines;
    std::size_t at = 0;
    for (std::size_t s = 0; s < count; ++s) {
        Clear(lines[at]);
        if (walk.Take(score(s), s, lines[at]))
            at = 1 - at;
    }
    return {walk.Used(), walk.Today(), walk.End()};
}

} // namespace

TWhsStanding WhsStanding(std::span<const TWhsScore> scores)
{
    return StandingOf(scores.size(), [scores](std::size_t s) -> const TWhsScore & { return scores[s]; });
}

TWhsStanding WhsStanding(std::size_t count, const std::function<const TWhsScore &(std::size_t)> &score)
{
    return StandingOf(count, score);
}

TWhsNextLine::TWhsNextLine(std::span<const TWhsScore> scores, const TWhsRecord &record)
    : end_(record.End ? *record.End : WhsStanding(scores).End)
{
    assert(record.Lines.size() == scores.size());
}

TWhsLine TWhsNextLine::LineOf(const TWhsScore &score) const
{
    TWhsLine line;
    line.InEffect = end_.InEffect;
    const std::optional<Quotient> sd = Figure(score, line);
    if (!sd)
        return line;
    const std::size_t k = end_.Counted + 1;
    SortedWindow window(end_.Window);
    window.Move(*line.Differential, k - 1, k > RecentCounted ? std::optional<std::size_t>(k - RecentCounted - 1) : std::nullopt);
    if (line.InEffect) {
        line.Reduction = ReductionOf(*line.InEffect, *sd);
        window.Reduce(line.Reduction);
    }
    line.Carried = line.Reduction;
    if (k < CountedForAnIndex)
        return line;
    Calculate(window.Values(), k >= RecentCounted ? end_.LowIndex.value_or(NoValue) : NoValue, line.After.emplace());
    const auto used = window.Values().first(static_cast<std::size_t>(line.After->Used));
    line.Used = std::any_of(used.begin(), used.end(), [k](const WindowValue &v) { return v.Order == k - 1; });
    return line;
}

} // namespace fl
