/*
 * Reduces a golfer's score table to one set of figures in a single walk from the oldest card to
 * the newest. Each card in range goes first into the scoring average, then the putts, then the
 * comparison with par, and leaves the walk at the first stage it has nothing for. The par stage
 * also fills a tally for each course, and after the walk the largest tally gives the home course
 * with its best and worst holes. The accessors divide the finished sums only when asked.
 */
#include "statistics.h"

#include "engine/differential.h"
#include "engine/whsscores.h"

#include "data/convert.h"
#include "data/text.h"

#include <algorithm>
#include <map>

namespace fl {
namespace {

// The pars of a course of the catalogue: none unless every hole has one.
std::optional<std::array<int, HolesPerRound>> ParsOf(const TCourseTable &courses, std::string_view name)
{
    // The first entry of that name decides: if one of its holes has no par above 0 the answer is
    // none, and later entries of the same name are not tried.
    for (const TCourseRec &rec : courses.Entries()) {
        if (TrueText(rec.CourseName) != name)
            continue;
        std::array<int, HolesPerRound> par{};
        for (std::size_t h = 0; h < par.size(); ++h) {
            par[h] = IsPresent(rec.Par[h]) ? StrToInt(TrueText(rec.Par[h])) : 0;
            if (par[h] <= 0)
                return std::nullopt;
        }
        return par;
    }
    return std::nullopt;
}

// Between the two open ends the cast relies on the order of the enumerators: -1 gives 1 (Birdie),
// 0 gives 2 (Par), 2 gives 4 (DoubleBogey).
THoleResult ResultOf(int over)
{
    if (over <= -2)
        return THoleResult::EagleOrBetter;
    if (over >= 3)
        return THoleResult::Worse;
    return static_cast<THoleResult>(over + 2);
}

// Position is the place in the whole table, so Last20 takes the 20 newest cards of whatever kind,
// nines and cards of totals included.
bool InRange(std::string_view date, int position, const TStatisticsRange &range)
{
    switch (range.Which) {
    case TStatisticsRange::Kind::All:
        return true;
    case TStatisticsRange::Kind::Last20:
        return position <= 20;
    case TStatisticsRange::Kind::Year:
        return date.size() >= 4 && date.substr(0, 4) == IntToStr(range.Year);
    }
    return false;
}

} // namespace

std::optional<double> TParStatistics::Average() const
{
    if (Holes == 0)
        return std::nullopt;
    return static_cast<double>(Strokes) / Holes;
}

std::optional<double> TParStatistics::AgainstPar(int par) const
{
    const std::optional<double> average = Average();
    if (!average)
        return std::nullopt;
    return *average - par;
}

std::optional<double> TGolferStatistics::PuttsPerRound() const
{
    if (PuttRounds == 0)
        return std::nullopt;
    return static_cast<double>(Putts) / PuttRounds;
}

std::optional<double> TGolferStatistics::PuttsPerHole() const
{
    if (PuttHoles == 0)
        return std::nullopt;
    return static_cast<double>(Putts) / PuttHoles;
}

// Unlike the averages, which are none without data, a share with no hole judged is 0.
double TGolferStatistics::Share(THoleResult result) const
{
    if (HolesJudged == 0)
        return 0;
    return static_cast<double>(Results[static_cast<std::size_t>(result)]) / HolesJudged;
}

TGolferStatistics GolferStatistics(const TScoreTable &scores, const TWhsScoreTermsList &terms,
                                   const TCourseTable &courses, const TStatisticsRange &range)
{
    TGolferStatistics stats;
    struct HomeTally {
        int cards = 0;
        std::array<int, HolesPerRound> played{}, over{};
        std::array<int, HolesPerRound> par{};
    };
    std::map<std::string, HomeTally> byCourse;
    // Keeps a none as well, so the catalogue is searched once for each course name, known or not.
    std::map<std::string, std::optional<std::array<int, HolesPerRound>>> pars;
    long long roundStrokes = 0;
    int averaged = 0;
    // Oldest first, for the line of the average by date.
    for (int position = scores.Count(); position >= 1; --position) {
        const TScoreRec &rec = scores[position];
        const std::string_view date = TrueText(rec.Date);
        if (!InRange(date, position, range))
            continue;
        // The terms run parallel to the table but from 0: position 1 has terms[0]. A score past
        // the end of the list counts as 18 holes.
        const bool eighteen = static_cast<std::size_t>(position) > terms.size()
                              || terms[static_cast<std::size_t>(position - 1)].Kind == WhsEighteenText;
        std::array<int, HolesPerRound> holes{};
        bool hasHoles = false;
        for (std::size_t h = 0; h < holes.size(); ++h) {
            holes[h] = HoleStrokes(rec.HoleScore[h]);
            hasHoles = hasHoles || holes[h] > 0;
        }
        if (eighteen) {
            std::optional<int> gross;
            if (IsPresent(rec.Score))
                gross = StrToInt(TrueText(rec.Score));
            if (gross && *gross > 0) {
                roundStrokes += *gross;
                ++averaged;
                // The running average at this card: rounds of 90 and then 80 give points of 90 and
                // 85. A round without a calendar date gets no point but still moves the later
                // ones.
                if (const std::optional<CalendarDate> day = StoredCalendarDate(date))
                    stats.Averages.push_back({*day, static_cast<double>(roundStrokes) / averaged});
            }
            if (!hasHoles) {
                stats.TotalsOnly += gross ? 1 : 0;
                continue;
            }
            ++stats.Rounds;
        } else {
            if (!hasHoles)
                continue;
            ++stats.Nines;
        }
        if (eighteen) {
            int putts = 0, puttHoles = 0;
            for (std::size_t h = 0; h < holes.size(); ++h) {
                const int p = HoleStrokes(rec.Putts[h]);
                putts += p;
                // A hole with 0 putts counts as not entered, so it does not pull down the putts
                // per hole.
                puttHoles += p > 0 ? 1 : 0;
            }
            if (puttHoles > 0) {
                ++stats.PuttRounds;
                stats.Putts += putts;
                stats.PuttHoles += puttHoles;
            }
        }
        const std::string course(TrueText(rec.CourseName));
        auto known = pars.find(course);
        if (known == pars.end())
            known = pars.emplace(course, ParsOf(courses, course)).first;
        // The card is already in Rounds or Nines and its putts are summed; only the comparison
        // with par is left out.
        if (!known->second) {
            ++stats.UnknownPar;
            continue;
        }
        const std::array<int, HolesPerRound> &par = *known->second;
        HomeTally &tally = byCourse[course];
        ++tally.cards;
        tally.par = par;
        for (std::size_t h = 0; h < holes.size(); ++h) {
            if (holes[h] == 0)
                continue;
            const int over = holes[h] - par[h];
            ++stats.Results[static_cast<std::size_t>(ResultOf(over))];
            ++stats.HolesJudged;
            // A 6 on a par 4 adds one to DoubleBogey, and one hole and 6 strokes to ByPar[1]. A
            // par above 5 or below 3 has no slot here, though its hole is still in Results and
            // HolesJudged.
            if (par[h] >= 3 && par[h] <= 5) {
                TParStatistics &p = stats.ByPar[static_cast<std::size_t>(par[h] - 3)];
                ++p.Holes;
                p.Strokes += holes[h];
            }
            ++tally.played[h];
            tally.over[h] += over;
        }
    }
    if (averaged > 0)
        stats.ScoringAverage = static_cast<double>(roundStrokes) / averaged;

    // The home course: the most cards of holes, of equal counts the first by name.
    const HomeTally *home = nullptr;
    for (const auto &[course, tally] : byCourse) {
        // The map runs in order of name and the comparison is strict, so a later course with an
        // equal count does not displace an earlier one.
        if (!home || tally.cards > home->cards) {
            home = &tally;
            stats.HomeCourse = course;
        }
    }
    if (home) {
        std::vector<THomeHole> holes;
        for (std::size_t h = 0; h < HolesPerRound; ++h) {
            if (home->played[h] > 0)
                holes.push_back({static_cast<int>(h + 1), home->par[h], home->played[h],
                                 static_cast<double>(home->over[h]) / home->played[h]});
        }
        // Both sorts are stable, so holes with equal averages stay in course order in both lists.
        std::stable_sort(holes.begin(), holes.end(),
                         [](const THomeHole &a, const THomeHole &b) { return a.AgainstPar < b.AgainstPar; });
        // With fewer than six holes played the two lists overlap: of four holes, two are in both.
        const std::size_t n = std::min<std::size_t>(3, holes.size());
        stats.BestHoles.assign(holes.begin(), holes.begin() + static_cast<std::ptrdiff_t>(n));
        std::stable_sort(holes.begin(), holes.end(),
                         [](const THomeHole &a, const THomeHole &b) { return a.AgainstPar > b.AgainstPar; });
        stats.WorstHoles.assign(holes.begin(), holes.begin() + static_cast<std::ptrdiff_t>(n));
    }
    return stats;
}

std::vector<int> StatisticsYears(const TScoreTable &scores)
{
    std::vector<int> years;
    for (const TScoreRec &rec : scores.Entries()) {
        if (const std::optional<CalendarDate> day = StoredCalendarDate(TrueText(rec.Date)))
            years.push_back(day->Year);
    }
    // The sort must come first, because unique drops only neighbouring equals: 2023, 2024, 2023
    // becomes 2024, 2023, 2023 and then 2024, 2023.
    std::sort(years.begin(), years.end(), std::greater<>());
    years.erase(std::unique(years.begin(), years.end()), years.end());
    return years;
}

} // namespace fl
