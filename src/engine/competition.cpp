/*
 * Works out the results of a competition among golfers who played the same course on the same day.
 * TCompetitionDays gathers the days that qualify, CompetitionEntryOf takes one golfer's card and
 * index for such a day, and CompetitionResults turns the entries into rows in order of place. The
 * two methods of handicapping stand behind TCompetitionMethod, which supplies the index on the day
 * and the handicaps made from it; the scoring and the countback are the same for both. Golfers who
 * cannot be placed follow the others, with the reason in the tie-break column.
 */
#include "competition.h"

#include "engine/coursehcp.h"
#include "engine/differential.h"
#include "engine/number.h"
#include "engine/trend.h"
#include "engine/whsscores.h"

#include "data/convert.h"
#include "data/text.h"

#include <algorithm>
#include <numeric>
#include <tuple>

namespace fl {
namespace {

// Holes of the countback levels: the first hole (from 0) of each, and how
// many eighteenths of the playing handicap each takes off in net.
constexpr std::array<int, CountbackLevels> LevelFirstHole{9, 12, 15, 17};
// Hole by hole the shares match the holes counted: 9 of 18 holes take 9/18 of the playing
// handicap. Whole eighteenths keep the comparison exact, with no rounding to make or break a tie.
constexpr std::array<int, CountbackLevels> LevelEighteenths{9, 6, 3, 1};
constexpr std::array<std::string_view, CountbackLevels> LevelNames{"last 9", "last 6", "last 3", "last hole"};

// Reads the index from the trend of the scores and leaves the score terms unused. Its playing
// handicap is a percentage of the course handicap already rounded to whole strokes.
class ClassicMethod final : public TCompetitionMethod {
public:
    std::string_view MethodName() const override { return "Classic"; }
    int DefaultAllowance() const override { return 100; }

    std::optional<TIndexOnDate> IndexOnDate(const TScoreTable &scores, const TWhsScoreTermsList &,
                                            std::string_view date) const override
    {
        // The table is newest first: the first score dated before the day
        // and those after it are what was on file that morning.
        int first = 1;
        // The dates are compared as texts, so their text order must be their order in time. Scores
        // of the day itself are passed over too, which keeps the competition round out of its own
        // index.
        while (first <= scores.Count() && TrueText(scores[first].Date) >= date)
            ++first;
        if (first > scores.Count())
            return std::nullopt;
        // The trend is read in parallel with the table: entry first - 1 belongs to the score at
        // position first, as positions count from 1. No index at that score means none on the day.
        const std::vector<TTrendPoint> trend = IndexTrend(scores);
        const std::optional<Real48> &index = trend[static_cast<std::size_t>(first - 1)].Index;
        if (!index)
            return std::nullopt;
        TIndexOnDate result;
        result.Text = TenthsText(*index, 0);
        // Taken from the text and not from the Real48, so the number and the text shown cannot
        // differ: "11.3" is 1130 hundredths, which gives 113 tenths.
        result.Tenths = *WhsHundredths(result.Text) / 10;
        return result;
    }

    std::optional<TPlayingHandicaps> Handicaps(const TIndexOnDate &index, const TCompetitionCourse &course,
                                               int percent) const override
    {
        if (!IsPresent(course.Slope))
            return std::nullopt;
        // Uses the index as its text shows it, to the tenth. Rating and par play no part here, so
        // a course needs only a slope.
        const int handicap = CourseHandicap(index.Text, TrueText(course.Slope));
        return TPlayingHandicaps{handicap, AllowanceOf(handicap, percent)};
    }
};

// Keeps references to both course tables, which must outlive the method object. They are read anew
// on each call of IndexOnDate.
class WhsMethod final : public TCompetitionMethod {
public:
    WhsMethod(const TCourseTable &courses, const TWhsCourseTable &whsCourses)
        : courses_(courses), whsCourses_(whsCourses)
    {
    }

    std::string_view MethodName() const override { return "World Handicap System"; }
    int DefaultAllowance() const override { return 95; }

    std::optional<TIndexOnDate> IndexOnDate(const TScoreTable &scores, const TWhsScoreTermsList &terms,
                                            std::string_view date) const override
    {
        const TWhsRecord record = WhsRecord(WhsScoresOf(scores, terms, courses_, whsCourses_));
        std::optional<int> index;
        // The record's lines run the other way from the table, oldest first, and WhsTablePosition
        // translates between them. The loop keeps the latest index seen and stops at the first
        // score of the day or later; a line without an index leaves the earlier one standing.
        for (std::size_t j = 0; j < record.Lines.size(); ++j) {
            const int position = WhsTablePosition(scores.Count(), static_cast<int>(j));
            if (TrueText(scores[position].Date) >= date)
                break;
            if (record.Lines[j].After)
                index = record.Lines[j].After->Index;
        }
        if (!index)
            return std::nullopt;
        return TIndexOnDate{*index, WhsTenthsText(*index)};
    }

    std::optional<TPlayingHandicaps> Handicaps(const TIndexOnDate &index, const TCompetitionCourse &course,
                                               int percent) const override
    {
        const std::optional<int> rating = WhsHundredths(course.Rating);
        const std::optional<int> slope = WholeOf(course.Slope);
        // A slope of 0 or less counts as missing, as does a rating that is not there. The golfer
        // then gets no handicap and is listed without a place.
        if (!rating || !slope || *slope <= 0)
            return std::nullopt;
        const int par = course.ParTotal();
        // The playing handicap is made from the index and the percentage, not from the rounded
        // course handicap beside it, so the two may not be related by a plain percentage of the
        // whole number.
        return TPlayingHandicaps{
            WhsCourseHandicap(index.Tenths, WhsKind::Eighteen, *rating, *slope, par),
            WhsPlayingHandicap(index.Tenths, WhsKind::Eighteen, *rating, *slope, par, percent)};
    }

private:
    const TCourseTable &courses_;
    const TWhsCourseTable &whsCourses_;
};

// A golfer with a place to be given, and what orders the places: lower
// first. Net keeps its countback values in eighteenths of a stroke;
// Stableford its points negated.
struct Placed {
    TCompetitionRow row;
    long long main = 0;
    std::array<long long, CountbackLevels> countback{};
    // False for a card of totals only, whose countback values say nothing about the round.
    bool hasCountback = false;
};

std::array<int, HolesPerRound> StrokesOnHoles(int ph, const std::array<int, HolesPerRound> &strokeIndex)
{
    std::array<int, HolesPerRound> strokes{};
    for (std::size_t h = 0; h < strokes.size(); ++h)
        strokes[h] = StrokesReceived(ph, strokeIndex[h]);
    return strokes;
}

// Turns a sort key back into what a reader expects: Stableford points lose their minus sign, and
// net eighteenths become a reduced fraction.
std::string LevelValueText(TCompetitionFormat format, long long value)
{
    if (format == TCompetitionFormat::Stableford)
        return IntToStr(-value);
    return FractionText({value, HolesPerRound});
}

// Places in the order of the sorted golfers: equal keys share one, and the
// next place is skipped.
void GivePlaces(std::vector<Placed> &placed, TCompetitionFormat format)
{
    const auto sameKey = [](const Placed &a, const Placed &b, bool byCountback) {
        return a.main == b.main && (!byCountback || a.countback == b.countback);
    };
    // Needs the golfers sorted by main, since a tie is found as a run of neighbours with equal
    // values, from g up to but not including end. Each run is ordered and numbered by itself.
    std::size_t g = 0;
    while (g < placed.size()) {
        std::size_t end = g + 1;
        while (end < placed.size() && placed[end].main == placed[g].main)
            ++end;
        // A card of totals only has no holes to count back: its tie stays.
        const bool byCountback = std::all_of(placed.begin() + static_cast<std::ptrdiff_t>(g),
                                             placed.begin() + static_cast<std::ptrdiff_t>(end),
                                             [](const Placed &p) { return p.hasCountback; });
        // Only the order within the run changes, so the runs before and after keep their places.
        // Golfers equal on countback as well stay in the order they came in.
        if (byCountback)
            std::stable_sort(placed.begin() + static_cast<std::ptrdiff_t>(g),
                             placed.begin() + static_cast<std::ptrdiff_t>(end),
                             [](const Placed &a, const Placed &b) { return a.countback < b.countback; });
        for (std::size_t i = g; i < end; ++i) {
            std::size_t first = i;
            // Steps back to the first golfer with the same key, whose place is shared. In a run of
            // three at the top where the last two stay equal, the places are 1, 2= and 2=, and the
            // next run starts at 4.
            while (first > g && sameKey(placed[first - 1], placed[i], byCountback))
                --first;
            const bool shared = (i + 1 < end && sameKey(placed[i + 1], placed[i], byCountback)) || first != i;
            TCompetitionRow &row = placed[i].row;
            row.Position = IntToStr(static_cast<long long>(first + 1)) + (shared ? "=" : "");
            if (end - g == 1)
                continue;
            if (!byCountback) {
                row.TieBreak = "tie: no countback on a card of totals only";
                continue;
            }
            if (shared) {
                row.TieBreak = "tie after countback";
                continue;
            }
            // The level that set this golfer apart from the last of the others.
            int level = 0;
            for (std::size_t o = g; o < end; ++o) {
                if (o == i)
                    continue;
                int differs = 0;
                // Ends without a bounds test because some level must differ: the sort puts equal
                // countbacks side by side, and a golfer with an equal neighbour was dealt with
                // above.
                while (placed[o].countback[static_cast<std::size_t>(differs)]
                       == placed[i].countback[static_cast<std::size_t>(differs)])
                    ++differs;
                // The deepest level needed against the others is the one reported: set apart from
                // one golfer on the last 9 (0) and from another only on the last 6 (1), the row
                // names the last 6.
                level = std::max(level, differs);
            }
            row.TieBreak = std::string(LevelNames[static_cast<std::size_t>(level)]) + ": "
                           + LevelValueText(format, placed[i].countback[static_cast<std::size_t>(level)]);
        }
        g = end;
    }
}

TCompetitionRow RowOf(const TCompetitionEntry &entry)
{
    TCompetitionRow row;
    row.LongName = entry.LongName;
    row.ShortName = entry.ShortName;
    row.Gross = entry.Gross;
    if (entry.Index)
        row.IndexText = entry.Index->Text;
    return row;
}

} // namespace

// Meant to be called once for each golfer, as every call adds one to the count of each day found
// in the table. A second call with the same scores would count that golfer twice.
void TCompetitionDays::Add(const TScoreTable &scores)
{
    // These views point into the scores and last only for this call; what goes into seen_ is
    // copied into strings.
    std::vector<std::pair<std::string_view, std::string_view>> days;
    days.reserve(static_cast<std::size_t>(scores.Count()));
    for (const TScoreRec &rec : scores.Entries()) {
        const std::string_view date = TrueText(rec.Date);
        if (date == NoDate)
            continue;
        days.emplace_back(date, TrueText(rec.CourseName));
    }
    std::sort(days.begin(), days.end());
    // Two rounds on one course on one day must count the golfer once. unique removes only
    // neighbours, hence the sort before it.
    days.erase(std::unique(days.begin(), days.end()), days.end());
    for (const auto &[date, course] : days) {
        const auto found = std::find_if(seen_.begin(), seen_.end(), [&](const TCompetitionDay &d) {
            return d.Date == date && d.CourseName == course;
        });
        if (found != seen_.end())
            ++found->Golfers;
        else
            seen_.push_back({std::string(date), std::string(course), 1});
    }
}

std::vector<TCompetitionDay> TCompetitionDays::Days() const
{
    std::vector<TCompetitionDay> days;
    std::copy_if(seen_.begin(), seen_.end(), std::back_inserter(days),
                 [](const TCompetitionDay &d) { return d.Golfers >= 2; });
    std::sort(days.begin(), days.end(), [](const TCompetitionDay &a, const TCompetitionDay &b) {
        // Newest day first, then courses by name: the dates are swapped between the two sides, the
        // names are not.
        return std::tie(b.Date, a.CourseName) < std::tie(a.Date, b.CourseName);
    });
    return days;
}

int TCompetitionCourse::ParTotal() const { return std::accumulate(Par.begin(), Par.end(), 0); }

// Tolerates a course that is only partly filled in: a par that is missing or no number becomes 0,
// while the stroke indexes are taken all together or not at all. A null whsCourse gives a course
// without stroke indexes, which rules out Stableford.
TCompetitionCourse CompetitionCourseOf(const TCourseRec &course, const TWhsCourseRec *whsCourse)
{
    TCompetitionCourse result;
    result.Name = std::string(TrueText(course.CourseName));
    result.Rating = std::string(TrueText(course.Rating));
    result.Slope = std::string(TrueText(course.Slope));
    for (std::size_t h = 0; h < result.Par.size(); ++h) {
        try {
            result.Par[h] = WholeOf(course.Par[h]).value_or(0);
        } catch (const EConvertError &) {
            result.Par[h] = 0;
        }
    }
    if (!whsCourse)
        return result;
    std::array<int, HolesPerRound> si{};
    std::array<bool, HolesPerRound + 1> seen{};
    for (std::size_t h = 0; h < si.size(); ++h) {
        std::optional<int> value;
        try {
            value = WholeOf(whsCourse->StrokeIndex[h]);
        } catch (const EConvertError &) {
            return result;
        }
        // With 18 holes, values from 1 to 18 and no repeats, each index must occur exactly once.
        // That is what makes the strokes given on the holes add up to the playing handicap.
        if (!value || *value < 1 || *value > HolesPerRound || seen[static_cast<std::size_t>(*value)])
            return result;
        seen[static_cast<std::size_t>(*value)] = true;
        si[h] = *value;
    }
    result.StrokeIndex = si;
    return result;
}

std::unique_ptr<TCompetitionMethod> ClassicCompetitionMethod() { return std::make_unique<ClassicMethod>(); }

std::unique_ptr<TCompetitionMethod> WhsCompetitionMethod(const TCourseTable &courses,
                                                         const TWhsCourseTable &whsCourses)
{
    return std::make_unique<WhsMethod>(courses, whsCourses);
}

int AllowanceOf(int courseHandicap, int percent)
{
    // Widened to 64 bits before multiplying. A course handicap of 20 at 95% is 1900 over 100, so
    // 19.
    return static_cast<int>(WhsRound(static_cast<std::int64_t>(courseHandicap) * percent, 100));
}

// Takes the first round in the table that matches both date and course; a further round there on
// the same day is ignored. None when the golfer has no such round.
std::optional<TCompetitionEntry> CompetitionEntryOf(std::string_view longName, std::string_view shortName,
                                                    const TScoreTable &scores, const TWhsScoreTermsList &terms,
                                                    const TCompetitionDay &day, const TCompetitionMethod &method)
{
    int position = 1;
    while (position <= scores.Count()
           && (TrueText(scores[position].Date) != day.Date || TrueText(scores[position].CourseName) != day.CourseName))
        ++position;
    if (position > scores.Count())
        return std::nullopt;
    const TScoreRec &rec = scores[position];
    TCompetitionEntry entry;
    entry.LongName = std::string(TrueText(longName));
    entry.ShortName = std::string(TrueText(shortName));
    for (std::size_t h = 0; h < entry.Holes.size(); ++h) {
        entry.Holes[h] = HoleStrokes(rec.HoleScore[h]);
        entry.HasHoles = entry.HasHoles || entry.Holes[h] > 0;
    }
    const std::optional<int> total = WholeOf(rec.Score);
    // A total on the card wins over the holes, even where they add up to something else; the sum
    // serves only when there is no total.
    entry.Gross = total ? *total : std::accumulate(entry.Holes.begin(), entry.Holes.end(), 0);
    // The terms run parallel to the scores. A score beyond the end of the list counts as 18 holes.
    if (static_cast<std::size_t>(position) <= terms.size())
        entry.Nine = terms[static_cast<std::size_t>(position - 1)].Kind != WhsEighteenText;
    // The whole table is handed over, this round included; the method leaves out what is dated on
    // the day. A nine is not placed, so no index is looked up for it.
    if (!entry.Nine)
        entry.Index = method.IndexOnDate(scores, terms, day.Date);
    return entry;
}

// Spreads the playing handicap over the holes, hardest (1) first: with 20, each hole gets 1 and
// indexes 1 and 2 get a second. A negative handicap gives strokes back from the other end: -2
// takes one at indexes 17 and 18. si must lie between 1 and 18.
int StrokesReceived(int ph, int si)
{
    if (ph >= 0)
        return ph / HolesPerRound + (si <= ph % HolesPerRound ? 1 : 0);
    const int back = -ph;
    return -(back / HolesPerRound + (si > HolesPerRound - back % HolesPerRound ? 1 : 0));
}

int StablefordPoints(int gross, int par, int strokes)
{
    // 0 stands for a hole without a score. Without this test it would earn the most points of all:
    // 2 + 4 + 1 = 7 on a par 4 with one stroke, where a 5 earns 2.
    if (gross == 0)
        return 0;
    return std::max(0, 2 + par + strokes - gross);
}

std::string FractionText(const TStrokeFraction &fraction)
{
    long long n = fraction.Numerator;
    long long d = fraction.Denominator;
    if (d < 0) {
        n = -n;
        d = -d;
    }
    // The sign is moved to the numerator first, so 603/18 prints as 67/2 and -9/18 as -1/2. A
    // numerator of 0 has the denominator itself as divisor and prints as 0.
    const long long g = std::gcd(n < 0 ? -n : n, d);
    if (g > 1) {
        n /= g;
        d /= g;
    }
    return d == 1 ? IntToStr(n) : IntToStr(n) + "/" + IntToStr(d);
}

TCompetitionResults CompetitionResults(std::span<const TCompetitionEntry> entries, const TCompetitionCourse &course,
                                       const TCompetitionMethod &method, TCompetitionFormat format, int percent)
{
    TCompetitionResults results;
    const bool stableford = format == TCompetitionFormat::Stableford;
    if (stableford && !course.StrokeIndex) {
        results.Shortfall = "Stableford needs the stroke indexes of " + course.Name + " (Course maintenance)";
        return results;
    }
    std::vector<Placed> placed;
    std::vector<TCompetitionRow> others;
    for (const TCompetitionEntry &entry : entries) {
        TCompetitionRow row = RowOf(entry);
        std::optional<TPlayingHandicaps> handicaps;
        if (entry.Index)
            handicaps = method.Handicaps(*entry.Index, course, percent);
        if (handicaps) {
            row.CourseHandicap = handicaps->CourseHandicap;
            row.PlayingHandicap = handicaps->PlayingHandicap;
            // Worked out before the standing is known, so a golfer left without a place for a
            // missing hole, or for totals only in Stableford, still shows handicaps and net.
            row.Net = entry.Gross - handicaps->PlayingHandicap;
        }
        // Asked only of cards with holes: a card of totals only has 0 on every hole and still
        // plays for net.
        const bool holeNotPlayed =
            entry.HasHoles && std::find(entry.Holes.begin(), entry.Holes.end(), 0) != entry.Holes.end();
        // The order decides which reason is shown. A nine comes without an index, so testing the
        // index first would report the wrong cause. No branch sets Plays: the row must start out
        // with it.
        if (entry.Nine)
            row.Standing = TCompetitionStanding::NineHoles;
        else if (!entry.Index)
            row.Standing = TCompetitionStanding::NoIndex;
        else if (!handicaps)
            row.Standing = TCompetitionStanding::NoHandicap;
        else if (stableford && !entry.HasHoles)
            row.Standing = TCompetitionStanding::TotalsOnly;
        else if (!stableford && holeNotPlayed)
            row.Standing = TCompetitionStanding::HoleNotPlayed;
        if (row.Standing != TCompetitionStanding::Plays) {
            row.TieBreak = StandingText(row.Standing);
            if (row.Standing == TCompetitionStanding::NineHoles) {
                row.Net.reset();
                row.CourseHandicap.reset();
                row.PlayingHandicap.reset();
            }
            others.push_back(std::move(row));
            continue;
        }
        // handicaps holds a value here, since an entry without one was given another standing and
        // left the loop above.
        const int ph = handicaps->PlayingHandicap;
        Placed p;
        p.hasCountback = entry.HasHoles;
        if (stableford) {
            const std::array<int, HolesPerRound> strokes = StrokesOnHoles(ph, *course.StrokeIndex);
            std::array<int, HolesPerRound> points{};
            for (std::size_t h = 0; h < points.size(); ++h)
                points[h] = StablefordPoints(entry.Holes[h], course.Par[h], strokes[h]);
            const int sum = std::accumulate(points.begin(), points.end(), 0);
            row.Points = sum;
            // Negated so that one ascending sort serves both formats: 36 points become -36 and
            // come before -34. The countback sums below follow the same rule.
            p.main = -sum;
            for (std::size_t l = 0; l < CountbackLevels; ++l)
                p.countback[l] = -std::accumulate(points.begin() + LevelFirstHole[l], points.end(), 0LL);
        } else {
            p.main = *row.Net;
            for (std::size_t l = 0; l < CountbackLevels; ++l) {
                const long long gross = std::accumulate(entry.Holes.begin() + LevelFirstHole[l], entry.Holes.end(), 0LL);
                // Net of the last holes times 18, to stay in whole numbers: 40 strokes on the last
                // 9 with a playing handicap of 13 give 720 - 117 = 603, that is 33.5 strokes.
                p.countback[l] = HolesPerRound * gross - static_cast<long long>(LevelEighteenths[l]) * ph;
            }
        }
        p.row = std::move(row);
        placed.push_back(std::move(p));
    }
    // GivePlaces relies on this order to find its ties.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed &a, const Placed &b) { return a.main < b.main; });
    GivePlaces(placed, format);
    for (Placed &p : placed)
        results.Rows.push_back(std::move(p.row));
    std::stable_sort(others.begin(), others.end(), [](const TCompetitionRow &a, const TCompetitionRow &b) {
        // Ordered by gross score whatever the reason for having no place, so nine-hole rounds tend
        // to come first; equal scores go by name.
        return std::tie(a.Gross, a.LongName) < std::tie(b.Gross, b.LongName);
    });
    for (TCompetitionRow &row : others)
        results.Rows.push_back(std::move(row));
    return results;
}

std::string StandingText(TCompetitionStanding standing)
{
    switch (standing) {
    case TCompetitionStanding::Plays:
        return {};
    case TCompetitionStanding::NineHoles:
        return "nine holes: not in an 18-hole competition";
    case TCompetitionStanding::NoIndex:
        return "no handicap index on the day: gross only";
    case TCompetitionStanding::NoHandicap:
        return "no course handicap: the course has no rating or slope";
    case TCompetitionStanding::TotalsOnly:
        return "card of totals only: no Stableford";
    case TCompetitionStanding::HoleNotPlayed:
        return "a hole without a score: no net return";
    }
    return {};
}

// Describes the result table once for paper and CSV. The format decides only whether net or points
// is printed; the CSV carries both. On paper either format measures 72 characters by its widths
// and leads: 4 + 22 + 6 + 6 + 4 + 4 + 5 + 21.
TColumns<TCompetitionRow> CompetitionColumns(TCompetitionFormat format)
{
    using Row = TCompetitionRow;
    const auto text = [](std::string Row::*member) {
        return [member](const Row &row) {
            const std::string &value = row.*member;
            // An empty text becomes no value, so a row without a tie-break can end before that
            // column instead of trailing blanks.
            return value.empty() ? std::nullopt : std::optional<std::string>(value);
        };
    };
    const auto whole = [](std::optional<int> Row::*member) {
        return [member](const Row &row) {
            const std::optional<int> &value = row.*member;
            return value ? std::optional<std::string>(IntToStr(*value)) : std::nullopt;
        };
    };
    // Leaves Value unset: each column made here needs one before it is used, because calling an
    // empty std::function throws.
    const auto number = [](std::vector<std::string> titles, std::string csv, std::size_t width) {
        TColumn<Row> column;
        column.Titles = std::move(titles);
        column.CsvTitle = std::move(csv);
        column.Lead = " ";
        column.Width = width;
        column.Align = ColumnAlign::Right;
        return column;
    };
    TColumns<Row> columns;
    TColumn<Row> position;
    position.Titles = {"Pos"};
    position.CsvTitle = "Position";
    position.Width = 4;
    position.Value = text(&Row::Position);
    columns.push_back(position);
    TColumn<Row> golfer;
    golfer.Titles = {"Golfer"};
    golfer.Lead = " ";
    golfer.Width = 21;
    // Cut to 21 characters, since a longer name would push the numbers after it out of line.
    golfer.Fit = ColumnFit::Exact;
    golfer.Value = text(&Row::LongName);
    columns.push_back(golfer);
    TColumn<Row> shortName;
    shortName.Titles = {"Short name"};
    shortName.OnPaper = false;
    shortName.Value = text(&Row::ShortName);
    columns.push_back(shortName);
    TColumn<Row> gross = number({"Gross"}, "Gross", 5);
    gross.Value = [](const Row &row) { return std::optional<std::string>(IntToStr(row.Gross)); };
    columns.push_back(gross);
    TColumn<Row> index = number({"Index"}, "Handicap index", 5);
    index.Value = text(&Row::IndexText);
    columns.push_back(index);
    TColumn<Row> course = number({"CH"}, "Course handicap", 3);
    course.Value = whole(&Row::CourseHandicap);
    columns.push_back(course);
    TColumn<Row> playing = number({"PH"}, "Playing handicap", 3);
    playing.Value = whole(&Row::PlayingHandicap);
    columns.push_back(playing);
    TColumn<Row> net = number({"Net"}, "Net", 4);
    net.OnPaper = format == TCompetitionFormat::Net;
    net.Value = whole(&Row::Net);
    columns.push_back(net);
    TColumn<Row> points = number({"Pts"}, "Points", 4);
    points.OnPaper = format == TCompetitionFormat::Stableford;
    points.Value = whole(&Row::Points);
    columns.push_back(points);
    // The countback decided ("tie after countback" the longest); the reasons
    // of a golfer without a place are longer and wrap on paper.
    TColumn<Row> tieBreak;
    tieBreak.Titles = {"Countback"};
    tieBreak.CsvTitle = "Tie-break";
    tieBreak.Lead = "  ";
    tieBreak.Width = 19;
    tieBreak.Fit = ColumnFit::AsIs;
    tieBreak.Value = text(&Row::TieBreak);
    columns.push_back(tieBreak);
    return columns;
}

} // namespace fl
