#include "whsexplain.h"

#include "engine/trend.h"
#include "engine/whsscores.h"

#include "data/dates.h"
#include "data/text.h"

#include <cassert>

namespace fl {
namespace {

std::string Hundredths(std::int64_t hundredths)
{
    const std::int64_t a = hundredths < 0 ? -hundredths : hundredths;
    std::string digits = std::to_string(a % 100);
    if (digits.size() < 2)
        digits.insert(0, "0");
    return (hundredths < 0 ? "-" : "") + std::to_string(a / 100) + "." + digits;
}

std::string CapLine(const TWhsCalculation &c)
{
    std::string line;
    if (c.LowIndex) {
        line = "Low Handicap Index " + WhsTenthsText(*c.LowIndex) + ": ";
        switch (c.Cap) {
        case WhsCap::Soft: line += "soft cap, " + WhsTenthsText(c.Average) + " becomes " + WhsTenthsText(c.Index); break;
        case WhsCap::Hard: line += "hard cap, " + WhsTenthsText(c.Average) + " becomes " + WhsTenthsText(c.Index); break;
        case WhsCap::None: line += "no cap"; break;
        }
    } else if (c.Adjustment != 0) {
        line = "Adjustment for " + IntToStr(c.Counted) + " scores = " + WhsTenthsText(c.Adjustment);
    }
    if (c.Limited)
        line += std::string(line.empty() ? "" : "; ") + "limited to 54.0";
    return line;
}

} // namespace

std::vector<std::string> WhsExplanation(const TScoreTable &scores, const TWhsRecord &record, std::string_view golferName)
{
    const std::string name(TrueText(golferName));
    std::vector<std::string> lines;
    const auto put = [&lines](std::string line) { lines.emplace_back(CutChars(line, ExplanationLineLimit)); };
    put(IntToStr(scores.Count()) + " scores on file for " + name + ".");
    if (!record.Today) {
        put("A golfer needs 3 scores with a differential to receive a WHS Index.");
        put(std::string());
        put("The current WHS Index for " + name + " is none");
        return lines;
    }
    const TWhsCalculation &c = *record.Today;
    put("WHS Index using the lowest " + IntToStr(c.Used) + " of " + IntToStr(c.Counted) + " differentials.");
    for (std::size_t j = 0; j < record.Used.size(); ++j) {
        const int line = record.Used[j];
        const TWhsLine &l = record.Lines[static_cast<std::size_t>(line)];
        const TScoreRec &rec = scores[WhsTablePosition(scores.Count(), line)];
        std::string text = "Differential " + IntToStr(static_cast<long long>(j + 1)) + "   = "
                           + WhsTenthsText(*l.Differential + l.Carried) + "  "
                           + StoredToDisplayDate(TrueText(rec.Date)) + "  " + std::string(TrueText(rec.CourseName));
        if (l.Carried != 0)
            text += "  ESR " + WhsTenthsText(l.Carried);
        put(std::move(text));
    }
    put("Average of the lowest " + IntToStr(c.Used) + " = " + Hundredths(WhsRound(c.Sum * 10, c.Used)));
    if (std::string cap = CapLine(c); !cap.empty())
        put(std::move(cap));
    put(std::string());
    put("The current WHS Index for " + name + " is " + WhsTenthsText(c.Index));
    assert(lines.size() <= static_cast<std::size_t>(ScreenLineCount));
    return lines;
}

TScreenLines WhsScreenLines(const TScoreTable &scores, const TWhsRecord &record, std::string_view golferName)
{
    TScreenLines fields;
    const std::vector<std::string> lines = WhsExplanation(scores, record, golferName);
    for (std::size_t j = 0; j < lines.size() && j < fields.size(); ++j)
        fields[j] = lines[j];
    return fields;
}

std::string WhsDifferentialText(const TWhsLine &line)
{
    switch (line.Status) {
    case WhsStatus::Counted: return WhsTenthsText(*line.Differential);
    case WhsStatus::Short: return "short";
    case WhsStatus::Pending: return "pending";
    case WhsStatus::Unusable: break;
    }
    return line.Reason.empty() ? "unusable" : "unusable: " + line.Reason;
}

std::vector<TMethodsPoint> CompareMethods(const TScoreTable &scores, const TWhsRecord &record)
{
    assert(record.Lines.size() == static_cast<std::size_t>(scores.Count()));
    const std::vector<TTrendPoint> classic = IndexTrend(scores);
    std::vector<TMethodsPoint> points;
    std::optional<int> whs;
    for (std::size_t j = 0; j < record.Lines.size(); ++j) {
        const int position = WhsTablePosition(scores.Count(), static_cast<int>(j));
        if (record.Lines[j].After)
            whs = record.Lines[j].After->Index;
        points.push_back({position, classic[static_cast<std::size_t>(position - 1)].Index, whs});
    }
    return points;
}

TTrendChart WhsTrendChart(const TScoreTable &scores, const TWhsRecord &record)
{
    TTrendChart chart;
    int counted = 0;
    std::optional<Real48> last; // the index of the last corner drawn
    for (std::size_t j = 0; j < record.Lines.size(); ++j) {
        const TWhsLine &line = record.Lines[j];
        if (!line.Differential)
            continue;
        ++counted;
        const TScoreRec &rec = scores[WhsTablePosition(scores.Count(), static_cast<int>(j))];
        const std::optional<CalendarDate> date = StoredCalendarDate(TrueText(rec.Date));
        if (!date) {
            ++chart.Undated;
            continue;
        }
        // Tenths for the chart to place: its points need no exact value.
        const Real48 differential(Extended(*line.Differential) / 10);
        std::string text = StoredToDisplayDate(TrueText(rec.Date)) + "  " + std::string(TrueText(rec.CourseName))
                           + "\nScore " + std::string(TrueText(rec.Score)) + ", WHS differential "
                           + WhsTenthsText(*line.Differential) + (line.Used ? ", used" : "");
        chart.Dots.push_back({*date, differential, line.Used, std::move(text)});
        if (!line.After)
            continue;
        const Real48 index(Extended(line.After->Index) / 10);
        if (last)
            chart.Steps.push_back({*date, *last});
        chart.Steps.push_back({*date, index});
        last = index;
    }
    if (record.Lines.empty())
        chart.Shortfall = "No scores on file.";
    else if (!record.Today)
        chart.Shortfall = IntToStr(counted) + (counted == 1 ? " score" : " scores")
                          + " with a differential on file: the chart starts with 3, the fewest that give a WHS Index.";
    else if (chart.Steps.empty())
        chart.Shortfall = "No score with a differential on file has a date of the calendar.";
    return chart;
}

namespace {

constexpr int SearchedDifferential = 999;

} // namespace

TWhsNextRound WhsNextRound(std::span<const TWhsScore> scores, const TWhsRecord &record)
{
    TWhsNextRound next;
    std::vector<int> counted;
    std::optional<int> lastDay;
    for (std::size_t j = 0; j < record.Lines.size(); ++j) {
        if (record.Lines[j].Status == WhsStatus::Counted)
            counted.push_back(static_cast<int>(j));
        if (const std::optional<int> day = WhsDayNumber(scores[j].Date); day && (!lastDay || *day > *lastDay))
            lastDay = day;
    }
    next.Counted = static_cast<int>(counted.size());
    if (counted.size() >= 20)
        next.Leaving = counted[counted.size() - 20];
    if (!record.Today || !lastDay)
        return next;

    // The record with one more round whose differential is exactly d: a
    // total of 100 at slope 113 on a rating that leaves d.
    std::vector<TWhsScore> withRound(scores.begin(), scores.end());
    withRound.emplace_back();
    TWhsScore &round = withRound.back();
    round.Date = DateOfDay(*lastDay + 1);
    round.Total = 100;
    round.Slope = 113;
    const auto lowers = [&](int d) {
        round.Rating = 10000 - 10 * d;
        const TWhsRecord after = WhsRecord(withRound);
        return after.Today && after.Today->Index < record.Today->Index;
    };
    if (!lowers(-SearchedDifferential))
        return next;
    if (lowers(SearchedDifferential)) {
        next.HighestLowering = SearchedDifferential;
        return next;
    }
    int low = -SearchedDifferential, high = SearchedDifferential; // lowers at low, not at high
    while (high - low > 1) {
        const int mid = low + (high - low) / 2;
        (lowers(mid) ? low : high) = mid;
    }
    next.HighestLowering = low;
    return next;
}

namespace {

// "2 more scores with a differential give a WHS Index."
std::string MoreWhsScoresText(const TWhsNextRound &next)
{
    const int more = 3 - next.Counted;
    return IntToStr(more) + (more == 1 ? " more score" : " more scores") + " with a differential give a WHS Index.";
}

// Adjusted gross scores searched for the one to beat.
constexpr int HighestSearchedScore = 400;

} // namespace

std::string WhsNextRoundLine(const TScoreTable &scores, const TWhsRecord &record, const TWhsNextRound &next)
{
    if (!record.Today)
        return "Next round: " + MoreWhsScoresText(next);
    std::string line = "Next round: ";
    if (next.Leaving) {
        const TWhsLine &leaving = record.Lines[static_cast<std::size_t>(*next.Leaving)];
        const TScoreRec &rec = scores[WhsTablePosition(scores.Count(), *next.Leaving)];
        line += "the " + StoredToDisplayDate(TrueText(rec.Date)) + " score (diff "
                + WhsTenthsText(*leaving.Differential + leaving.Carried) + (leaving.Used ? ", used" : "")
                + ") leaves the 20; ";
    }
    line += next.HighestLowering ? "a differential of " + WhsTenthsText(*next.HighestLowering) + " or less lowers the WHS Index."
                                 : "no differential lowers the WHS Index.";
    return line;
}

std::string WhsScoreToBeatLine(const TWhsNextRound &next, const TCourseSummaryRec &course)
{
    if (next.Counted < 3)
        return MoreWhsScoresText(next);
    const std::string name(TrueText(course.CourseName));
    TWhsScore round;
    round.Rating = WhsHundredths(TrueText(course.Rating));
    round.Slope = StrToInt(TrueText(course.Slope));
    std::optional<int> best;
    if (next.HighestLowering && round.Rating && *round.Slope > 0) {
        // The differential rises with the score: the highest one that holds.
        for (int score = HighestSearchedScore; score >= 1 && !best; --score) {
            round.Total = score;
            const TWhsLine line = WhsLineOf(round, std::nullopt);
            if (line.Differential && *line.Differential <= *next.HighestLowering)
                best = score;
        }
    }
    if (!best)
        return "No score at " + name + " lowers the WHS Index.";
    return "Shoot " + IntToStr(*best) + " or better at " + name + " to lower the WHS Index.";
}

} // namespace fl
