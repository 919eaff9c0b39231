#include "whsscores.h"

#include "engine/differential.h"

#include "data/errors.h"
#include "data/text.h"

#include <algorithm>
#include <deque>
#include <utility>

namespace fl {

int HoleStrokes(std::string_view text)
{
    // Nearly every hole: one digit, "0" for one not played.
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '9')
        return text[0] - '0';
    const std::string_view t = TrueText(text);
    if (t.empty() || t == "0")
        return 0; // not played: most holes of a card of totals
    if (t.size() == 1 && t[0] > '0' && t[0] <= '9')
        return t[0] - '0';
    return StrToInt(t);
}

namespace {

// Up to six digits, as nearly every score and slope is typed: their value;
// -1 for any other text ("", "0", a NUL, a blank, a sign, a point ...), which
// the general reading takes.
int PlainWhole(std::string_view text)
{
    if (text.empty() || text.size() > 6 || text == "0")
        return -1;
    int value = 0;
    for (const char c : text) {
        if (!IsDigit(c))
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// A slope is a whole number; "113.0" is 113 too.
std::optional<int> SlopeOf(std::string_view text)
{
    if (const int value = PlainWhole(text); value >= 0)
        return value;
    const std::optional<int> hundredths = WhsHundredths(text);
    if (!hundredths)
        return std::nullopt;
    if (*hundredths % 100 != 0)
        throw EConvertError("'" + std::string(TrueText(text)) + "' is not a valid integer value");
    return *hundredths / 100;
}

const TCourseRec *FindCourse(const TCourseTable &courses, std::string_view name)
{
    for (const TCourseRec &rec : courses.Entries()) {
        if (TrueText(rec.CourseName) == name)
            return &rec;
    }
    return nullptr;
}

// A hole without a par becomes 0 and the other pars are kept, whereas StrokeIndexesOf gives up the
// whole set for one missing hole.
std::optional<std::array<int, WhsHoles>> ParsOf(const TCourseRec *course)
{
    if (!course)
        return std::nullopt;
    std::array<int, WhsHoles> pars{};
    for (std::size_t h = 0; h < pars.size(); ++h)
        pars[h] = WholeOf(course->Par[h]).value_or(0);
    return pars;
}

std::optional<std::array<int, WhsHoles>> StrokeIndexesOf(const TWhsCourseRec *course)
{
    if (!course)
        return std::nullopt;
    std::array<int, WhsHoles> si{};
    for (std::size_t h = 0; h < si.size(); ++h) {
        const std::optional<int> value = WholeOf(course->StrokeIndex[h]);
        if (!value)
            return std::nullopt;
        si[h] = *value;
    }
    return si;
}

// What a course gives its scores, converted once for all its scores: a
// golfer plays a few courses many times.
struct CourseTerms {
    std::string_view stored; // the name as the scores hold it
    std::optional<std::array<int, WhsHoles>> par;
    std::optional<std::array<int, WhsHoles>> strokeIndex;
    const TWhsCourseRec *whs;
};

class CourseCache {
public:
    CourseCache(const TCourseTable &courses, const TWhsCourseTable &whsCourses)
        : courses_(courses), whsCourses_(whsCourses)
    {
    }

    // The course of a score's name as it is stored (its true text is the
    // name), the one of the score before it first.
    const CourseTerms &Of(std::string_view stored)
    {
        if (last_ < seen_.size() && Same(seen_[last_].stored, stored))
            return seen_[last_];
        for (last_ = 0; last_ < seen_.size(); ++last_) {
            if (Same(seen_[last_].stored, stored))
                return seen_[last_];
        }
        const std::string_view name = TrueText(stored);
        const TWhsCourseRec *whs = FindWhsCourse(whsCourses_, name);
        seen_.push_back({stored, ParsOf(FindCourse(courses_, name)), StrokeIndexesOf(whs), whs});
        return seen_.back();
    }

private:
    // Names of one club often differ only at their end, looked at first.
    static bool Same(std::string_view a, std::string_view b)
    {
        return a.size() == b.size() && (a.empty() || a.back() == b.back()) && a == b;
    }

    const TCourseTable &courses_;
    const TWhsCourseTable &whsCourses_;
    std::deque<CourseTerms> seen_; // which stay where they are as more come
    std::size_t last_ = 0;
};

// The PCC of a score's terms: a whole number from -1 to +3, empty for 0.
// Anything else gives the reason the score cannot be used, never a
// differential: a stray number would shift it by whole strokes.
std::optional<int> PccOf(std::string_view text, std::string &fault)
{
    if (text.empty())
        return 0;
    std::size_t i = text[0] == '-' || text[0] == '+' ? 1 : 0;
    const bool negative = text[0] == '-';
    if (i == text.size()) {
        fault = "PCC '" + std::string(text) + "' is not a whole number";
        return std::nullopt;
    }
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            fault = "PCC '" + std::string(text) + "' is not a whole number";
            return std::nullopt;
        }
        value = std::min(value * 10 + (text[i] - '0'), 1000000LL);
    }
    if (negative)
        value = -value;
    if (value < WhsLowestPcc || value > WhsHighestPcc) {
        fault = "PCC " + std::string(text) + " is outside \u2212" "1 to +3";
        return std::nullopt;
    }
    return static_cast<int>(value);
}

std::optional<WhsKind> KindOf(std::string_view text, std::string &fault)
{
    if (text.empty() || text == WhsEighteenText)
        return WhsKind::Eighteen;
    if (text == WhsFrontText)
        return WhsKind::Front;
    if (text == WhsBackText)
        return WhsKind::Back;
    fault = "kind '" + std::string(text) + "' is not 18, F or B";
    return std::nullopt;
}

} // namespace

namespace {

// Up to six plain characters, digits with at most one point and at most
// two digits after it, as nearly every rating, slope and total is typed: the
// value in hundredths, read in one pass; -1 for any other text (a NUL, a
// blank, a sign, "0", "XXX" ...), which the general reading takes.
int PlainHundredths(std::string_view text)
{
    if (text.empty() || text.size() > 6 || text == "0")
        return -1;
    int value = 0;
    int digits = 0;
    int places = -1; // digits after the point; -1 before it
    for (const char c : text) {
        if (c == '.' && places < 0) {
            places = 0;
            continue;
        }
        if (!IsDigit(c) || places == 2)
            return -1;
        value = value * 10 + (c - '0');
        ++digits;
        if (places >= 0)
            ++places;
    }
    if (digits == 0)
        return -1;
    for (int p = std::max(places, 0); p < 2; ++p)
        value *= 10;
    return value;
}

} // namespace

std::optional<int> WholeOf(std::string_view text)
{
    if (const int value = PlainWhole(text); value >= 0)
        return value;
    if (!IsPresent(text))
        return std::nullopt;
    return StrToInt(TrueText(text));
}

std::optional<int> WhsHundredths(std::string_view text)
{
    if (const int hundredths = PlainHundredths(text); hundredths >= 0)
        return hundredths;
    if (!IsPresent(text))
        return std::nullopt;
    const std::string_view t = TrueText(text);
    std::size_t i = 0;
    while (i < t.size() && t[i] == ' ')
        ++i;
    bool negative = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+'))
        negative = t[i++] == '-';
    long long value = 0;
    int digits = 0;
    int places = -1; // digits after the point; -1 before it
    for (; i < t.size() && t[i] != ' '; ++i) {
        const char c = t[i];
        if (c == '.' && places < 0) {
            places = 0;
            continue;
        }
        if (c < '0' || c > '9' || places == 2 || value > 100000000)
            break;
        value = value * 10 + (c - '0');
        ++digits;
        if (places >= 0)
            ++places;
    }
    while (i < t.size() && t[i] == ' ')
        ++i;
    if (i != t.size() || digits == 0) {
        // Not a plain decimal: the classic message when it is no number at
        // all, else that it has more places than a rating takes.
        static_cast<void>(StrToFloat(t));
        throw EConvertError("'" + std::string(t) + "' is not a rating of at most two decimals");
    }
    for (int p = std::max(places, 0); p < 2; ++p)
        value *= 10;
    return static_cast<int>(negative ? -value : value);
}

namespace {

// The value of a gross or adjusted score as WholeOf reads it, of the two or
// three digits of nearly every one read here; -1 for any other text.
int PlainTotal(std::string_view text)
{
    const auto digit = [](char c) { return static_cast<unsigned>(c - '0'); };
    if (text.size() == 2 && digit(text[0]) <= 9 && digit(text[1]) <= 9)
        return static_cast<int>(10 * digit(text[0]) + digit(text[1]));
    if (text.size() == 3 && digit(text[0]) <= 9 && digit(text[1]) <= 9 && digit(text[2]) <= 9)
        return static_cast<int>(100 * digit(text[0]) + 10 * digit(text[1]) + digit(text[2]));
    return -1;
}

// A plain value into to, or the general reading's of the text. Written in
// place: an optional made apart and copied is stored in two pieces and read
// back in one, which stalls.
template <class Reading>
void ReadInto(std::optional<int> &to, int plain, std::string_view text, Reading reading)
{
    if (plain >= 0)
        to = plain;
    else
        to = reading(text);
}

// The scores of a table read one at a time, oldest first, each into a score
// that may be the one read before: the course's pars and stroke indexes are
// written into it only when its course is another.
class ScoreReader {
public:
    ScoreReader(const TScoreTable &scores, const TWhsScoreTermsList &terms, const TCourseTable &courses,
                const TWhsCourseTable &whsCourses)
        : scores_(scores), terms_(terms), cache_(courses, whsCourses)
    {
    }

    // The score at table position position into s.
    void Read(int position, TWhsScore &s)
    {
        const TScoreRec &rec = scores_[position];
        const std::optional<CalendarDate> date = StoredCalendarDate(TrueText(rec.Date));
        s.Date = date ? *date : CalendarDate{};
        s.Kind = WhsKind::Eighteen;
        s.Pcc = 0;
        s.Fault.clear();
        // Most scores are of 18 holes with PCC 0, as made by default.
        if (static_cast<std::size_t>(position) <= terms_.size()) {
            const TWhsScoreTerms &t = terms_[static_cast<std::size_t>(position - 1)];
            if ((!t.Kind.empty() && t.Kind != WhsEighteenText) || (!t.Pcc.empty() && t.Pcc != "0")) {
                s.Kind = KindOf(TrueText(t.Kind), s.Fault).value_or(WhsKind::Eighteen);
                s.Pcc = PccOf(TrueText(t.Pcc), s.Fault).value_or(0);
            }
        }
        for (std::size_t h = 0; h < s.Holes.size(); ++h) {
            // Nearly every hole: one digit, "0" for one not played.
            const std::string_view text = rec.HoleScore[h];
            s.Holes[h] = text.size() == 1 && IsDigit(text[0]) ? text[0] - '0' : HoleStrokes(text);
        }
        ReadInto(s.Total, PlainTotal(rec.Score), rec.Score, WholeOf);
        ReadInto(s.Adjusted, PlainTotal(rec.AdjScore), rec.AdjScore, WholeOf);

        const CourseTerms &course = cache_.Of(rec.CourseName);
        const TWhsCourseRec *whsCourse = course.whs;
        ReadInto(s.Rating, PlainHundredths(rec.Rating), rec.Rating, WhsHundredths);
        ReadInto(s.Slope, PlainWhole(rec.Slope), rec.Slope, SlopeOf);
        if (s.Kind != WhsKind::Eighteen) {
            const bool front = s.Kind == WhsKind::Front;
            std::string_view nineRating, nineSlope;
            if (whsCourse) {
                nineRating = front ? whsCourse->FrontRating : whsCourse->BackRating;
                nineSlope = front ? whsCourse->FrontSlope : whsCourse->BackSlope;
            }
            if (IsPresent(nineRating) && IsPresent(nineSlope)) {
                s.Rating = WhsHundredths(nineRating);
                s.Slope = SlopeOf(nineSlope);
            } else if (s.Rating) {
                // Half the 18-hole rating, exact for a rating of tenths.
                s.Rating = static_cast<int>(WhsRound(*s.Rating, 2));
            }
        }
        if (&s != last_ || &course != lastCourse_) {
            s.Par = course.par;
            s.StrokeIndex = course.strokeIndex;
            last_ = &s;
            lastCourse_ = &course;
        }
    }

private:
    const TScoreTable &scores_;
    const TWhsScoreTermsList &terms_;
    CourseCache cache_;
    // The score last read into and the course whose arrays it holds.
    const TWhsScore *last_ = nullptr;
    const CourseTerms *lastCourse_ = nullptr;
};

} // namespace

std::vector<TWhsScore> WhsScoresOf(const TScoreTable &scores, const TWhsScoreTermsList &terms,
                                   const TCourseTable &courses, const TWhsCourseTable &whsCourses)
{
    std::vector<TWhsScore> record;
    // Each score made where it goes and read at once, while it is at hand.
    record.reserve(static_cast<std::size_t>(scores.Count()));
    ScoreReader reader(scores, terms, courses, whsCourses);
    for (int j = 0; j < scores.Count(); ++j)
        reader.Read(WhsTablePosition(scores.Count(), j), record.emplace_back());
    return record;
}

TWhsStanding WhsStandingOf(const TScoreTable &scores, const TWhsScoreTermsList &terms, const TCourseTable &courses,
                           const TWhsCourseTable &whsCourses)
{
    ScoreReader reader(scores, terms, courses, whsCourses);
    TWhsScore score;
    return WhsStanding(static_cast<std::size_t>(scores.Count()), [&](std::size_t j) -> const TWhsScore & {
        reader.Read(WhsTablePosition(scores.Count(), static_cast<int>(j)), score);
        return score;
    });
}

} // namespace fl
