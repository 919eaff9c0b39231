/*
 * Finds what one more round would do to the WHS Index and words it for the score history and the
 * course window. WhsNextRound tries made-up rounds on the end of the record and searches for the
 * highest differential that still lowers the index. WhsNextRoundLine prints that limit with the
 * score about to leave; WhsScoreToBeatLine turns it into a score at a given course.
 */
#include "whsnextround.h"

#include "engine/whsscores.h"

#include "data/convert.h"
#include "data/dates.h"
#include "data/text.h"

namespace fl {

namespace {

// In tenths, so the search runs from -99.9 to 99.9.
constexpr int SearchedDifferential = 999;

} // namespace

TWhsNextRound WhsNextRound(std::span<const TWhsScore> scores, const TWhsRecord &record)
{
    TWhsNextRound next;
    const TWhsNextLine following(scores, record);
    const TWhsWalkEnd &end = following.End();
    next.Counted = static_cast<int>(end.Counted);
    if (end.Counted >= 20)
        next.Leaving = end.Recent.front();
    const std::optional<int> lastDay = end.LastDay;
    if (!record.Today || !lastDay)
        return next;

    // One more round whose differential is exactly d: a total of 100 at
    // slope 113 on a rating that leaves d, the walk taken on from where the
    // record ends.
    TWhsScore round;
    round.Date = DateOfDay(*lastDay + 1);
    round.Total = 100;
    round.Slope = 113;
    const auto lowers = [&](int d) {
        // In hundredths. At slope 113 the differential is the total less the rating: d = 123 gives
        // 10000 - 1230 = 8770, and 100 - 87.70 is 12.3.
        round.Rating = 10000 - 10 * d;
        const TWhsLine line = following.LineOf(round);
        return line.After && line.After->Index < record.Today->Index;
    };
    // The two ends are tried first. If the lowest differential does not lower the index, none
    // does; if the highest does, it is the answer. Past both tests, the limit lies between them.
    if (!lowers(-SearchedDifferential))
        return next;
    if (lowers(SearchedDifferential)) {
        next.HighestLowering = SearchedDifferential;
        return next;
    }
    int low = -SearchedDifferential, high = SearchedDifferential; // lowers at low, not at high
    // Halves the gap while keeping one end that lowers and one that does not. When they are
    // neighbours, low is the highest that lowers, after about 11 tries instead of nearly 2000.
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
    // Used with fewer than 3 counted scores: 1 counted gives "2 more scores", 2 give "1 more
    // score".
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
        // The line number counts from the oldest score and serves the record directly; the score
        // table needs it converted.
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
    // Asked before the course's texts are converted, so a golfer without enough scores gets this
    // sentence whatever the course holds.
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
