#include "scoreimport.h"

#include "engine/differential.h"

#include "data/convert.h"
#include "data/csv.h"
#include "data/dateentry.h"
#include "data/errors.h"
#include "data/text.h"

#include <algorithm>
#include <array>
#include <map>

namespace fl {
namespace {

// A header name without blanks, in small letters.
bool AllDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::string Stored(int year, int month, int day)
{
    std::string year4 = std::to_string(year);
    year4.insert(0, 4 - std::min<std::size_t>(4, year4.size()), '0');
    return year4 + TwoDigits(month) + TwoDigits(day);
}

// The row's fault, as the preview says it.
class TRowFault {
public:
    explicit TRowFault(std::string text) : text_(std::move(text)) {}
    const std::string &Text() const { return text_; }

private:
    std::string text_;
};

// The columns the import knows, by their keys.
struct TColumns {
    int Date = -1, Course = -1, Score = -1, Rating = -1, Slope = -1, Comment = -1, Adjusted = -1;
    std::array<int, HolesPerRound> Holes{}, Putts{};
    TColumns()
    {
        Holes.fill(-1);
        Putts.fill(-1);
    }
};

// A text taken into a field of a score: at most limit characters, and none
// that would split the line of the score file or end its true text early (a
// NUL, after which nothing of the field would be read).
void CheckText(const std::string &name, const std::string &text, int limit)
{
    if (text.find('\0') != std::string::npos)
        throw TRowFault(name + " '" + std::string(TrueText(text)) + "' holds a NUL character");
    if (text.find_first_of("~\r\n") != std::string::npos)
        throw TRowFault(name + " '" + text + "' holds a \"~\" or a line break");
    if (CharCount(text) > static_cast<std::size_t>(limit))
        throw TRowFault(name + " '" + text + "' is longer than " + std::to_string(limit) + " characters");
}

// A value that convert takes (whole numbers, numbers), or one of the
// placeholders of a missing value; what says what it must be.
template <class Convert>
void CheckValue(const std::string &name, const std::string &text, int limit, Convert convert, const char *what)
{
    CheckText(name, text, limit);
    if (!IsPresent(text))
        return;
    try {
        (void)convert(text);
    } catch (const EConvertError &) {
        throw TRowFault(name + " '" + text + "' is not " + what);
    }
}

void CheckWhole(const std::string &name, const std::string &text, int limit)
{
    CheckValue(name, text, limit, [](const std::string &t) { return StrToInt(t); }, "a whole number");
}

void CheckNumber(const std::string &name, const std::string &text, int limit)
{
    CheckValue(name, text, limit, [](const std::string &t) { return StrToFloat(t); }, "a number");
}

TScoreRec ScoreOf(const std::vector<std::string> &fields, const TColumns &columns)
{
    TScoreRec rec;
    const std::string &date = fields[static_cast<std::size_t>(columns.Date)];
    const std::optional<std::string> stored = ImportedDate(date);
    if (!stored)
        throw TRowFault("date '" + date + "' is not a date");
    rec.Date = *stored;

    const std::string &course = fields[static_cast<std::size_t>(columns.Course)];
    if (course.empty())
        throw TRowFault("course is empty");
    CheckText("course", course, CourseNameLimit);
    rec.CourseName = course;

    const auto at = [&](int column) -> const std::string & { return fields[static_cast<std::size_t>(column)]; };
    CheckWhole("score", at(columns.Score), ScoreReadWidth);
    rec.Score = at(columns.Score);
    CheckNumber("rating", at(columns.Rating), RatingLimit);
    rec.Rating = at(columns.Rating);
    CheckNumber("slope", at(columns.Slope), SlopeLimit);
    rec.Slope = at(columns.Slope);
    if (columns.Comment >= 0) {
        CheckText("comment", at(columns.Comment), CommentLimit);
        rec.Comment = at(columns.Comment);
    }
    for (std::size_t h = 0; h < HolesPerRound; ++h) {
        const std::string hole = std::to_string(h + 1);
        if (columns.Holes[h] >= 0) {
            CheckWhole("hole " + hole, at(columns.Holes[h]), HoleValueReadWidth);
            rec.HoleScore[h] = at(columns.Holes[h]);
        }
        if (columns.Putts[h] >= 0) {
            CheckWhole("putts " + hole, at(columns.Putts[h]), HoleValueReadWidth);
            rec.Putts[h] = at(columns.Putts[h]);
        }
    }
    if (columns.Adjusted >= 0) {
        CheckWhole("adjusted score", at(columns.Adjusted), AdjScoreReadWidth);
        rec.AdjScore = at(columns.Adjusted);
    }
    return rec;
}

// Which columns the header names; the missing ones that must be there.
TColumns ColumnsOf(const std::vector<std::string> &header, std::string &missing)
{
    std::map<std::string, int> keys;
    for (std::size_t k = 0; k < header.size(); ++k)
        keys.emplace(CsvHeaderKey(header[k]), static_cast<int>(k));
    const auto find = [&](const std::string &key) {
        const auto it = keys.find(key);
        return it == keys.end() ? -1 : it->second;
    };
    TColumns columns;
    columns.Date = find("date");
    columns.Course = find("course");
    columns.Score = find("score");
    columns.Rating = find("rating");
    columns.Slope = find("slope");
    columns.Comment = find("comment");
    columns.Adjusted = find("adjustedscore");
    for (std::size_t h = 0; h < HolesPerRound; ++h) {
        columns.Holes[h] = find("hole" + std::to_string(h + 1));
        columns.Putts[h] = find("putts" + std::to_string(h + 1));
    }
    const std::pair<int, const char *> required[] = {{columns.Date, "Date"},
                                                     {columns.Course, "Course"},
                                                     {columns.Score, "Score"},
                                                     {columns.Rating, "Rating"},
                                                     {columns.Slope, "Slope"}};
    for (const auto &[column, name] : required) {
        if (column < 0)
            missing += std::string(missing.empty() ? "" : ", ") + name;
    }
    return columns;
}

// A course name without its outer blanks, in capitals of A - Z: the key the
// catalogue is matched by.
std::string_view Trimmed(std::string_view name)
{
    const std::size_t first = name.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return name.substr(first, name.find_last_not_of(" \t") - first + 1);
}

std::string CourseKey(std::string_view name)
{
    std::string key(Trimmed(name));
    for (char &c : key) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return key;
}

// Stored dates sort as their texts; a row without a date is older than any.
std::string DateKey(const TScoreRec &rec)
{
    const std::string date(TrueText(rec.Date));
    return date == NoDate ? std::string() : date;
}

bool SameRound(const TScoreRec &a, const TScoreRec &b)
{
    return TrueText(a.Date) == TrueText(b.Date) && TrueText(a.CourseName) == TrueText(b.CourseName)
           && TrueText(a.Score) == TrueText(b.Score);
}

} // namespace

std::optional<std::string> ImportedDate(std::string_view text)
{
    if (text == NoDate)
        return std::string(NoDate);
    int year = 0, month = 0, day = 0;
    const auto number = [](std::string_view digits) { return std::stoi(std::string(digits)); };
    if (text.size() == 8 && AllDigits(text)) {
        year = number(text.substr(0, 4)), month = number(text.substr(4, 2)), day = number(text.substr(6, 2));
    } else if (text.size() == 10 && text[4] == '-' && text[7] == '-' && AllDigits(text.substr(0, 4))
               && AllDigits(text.substr(5, 2)) && AllDigits(text.substr(8, 2))) {
        year = number(text.substr(0, 4)), month = number(text.substr(5, 2)), day = number(text.substr(8, 2));
    } else {
        const std::size_t first = text.find('/');
        const std::size_t second = first == std::string_view::npos ? first : text.find('/', first + 1);
        if (second == std::string_view::npos)
            return std::nullopt;
        const std::string_view m = text.substr(0, first), d = text.substr(first + 1, second - first - 1),
                               y = text.substr(second + 1);
        if (m.size() < 1 || m.size() > 2 || d.size() < 1 || d.size() > 2 || y.size() != 4 || !AllDigits(m)
            || !AllDigits(d) || !AllDigits(y))
            return std::nullopt;
        year = number(y), month = number(m), day = number(d);
    }
    const std::string stored = Stored(year, month, day);
    if (!StoredCalendarDate(stored))
        return std::nullopt;
    return stored;
}

std::string ExportedDate(std::string_view stored)
{
    const std::optional<CalendarDate> date = StoredCalendarDate(stored);
    if (!date)
        return std::string(stored);
    std::string year = std::to_string(date->Year);
    year.insert(0, 4 - std::min<std::size_t>(4, year.size()), '0');
    return year + "-" + TwoDigits(date->Month) + "-" + TwoDigits(date->Day);
}

TScoreImportPlan PlanScoreImport(std::string_view bytes, const TScoreTable &onFile,
                                 const std::vector<std::string> &catalogue)
{
    std::map<std::string, std::string> courses;
    for (const std::string &name : catalogue)
        courses.emplace(CourseKey(name), name);
    TScoreImportPlan plan;
    plan.Room = MaxScores - onFile.Count();
    const std::vector<TCsvRecord> records = ReadCsvToImport(bytes, plan.Problem, plan.Form);
    if (records.empty())
        return plan;
    std::string missing;
    const TColumns columns = ColumnsOf(records.front().Fields, missing);
    if (!missing.empty()) {
        plan.Problem = "The first row names no column " + missing
                       + ": a file to import needs the columns Date, Course, Score, Rating and Slope.";
        return plan;
    }
    const std::size_t width = records.front().Fields.size();
    for (std::size_t r = 1; r < records.size(); ++r) {
        const TCsvRecord &record = records[r];
        TScoreImportRow row;
        row.Row = record.Row;
        const std::string label = "row " + std::to_string(record.Row) + ": ";
        try {
            if (record.Fields.size() != width)
                throw TRowFault(std::to_string(record.Fields.size()) + " fields where the first row has "
                                + std::to_string(width));
            row.Score = ScoreOf(record.Fields, columns);
            const std::string key = CourseKey(TrueText(row.Score.CourseName));
            if (key.empty())
                throw TRowFault("course is empty");
            const auto course = courses.find(key);
            row.Score.CourseName =
                course != courses.end() ? course->second : std::string(Trimmed(TrueText(row.Score.CourseName)));
            row.Differential = PostedDifferential(row.Score, ScoreSource::AdjustedFirst);
        } catch (const TRowFault &fault) {
            row.Status = ImportStatus::Bad;
            row.Reason = label + fault.Text();
            plan.Rows.push_back(std::move(row));
            continue;
        } catch (const EFailure &failure) {
            row.Status = ImportStatus::Bad;
            row.Reason = label + failure.what();
            plan.Rows.push_back(std::move(row));
            continue;
        }
        bool onFileAlready = false;
        for (int n = 1; n <= onFile.Count() && !onFileAlready; ++n)
            onFileAlready = SameRound(onFile[n], row.Score);
        int sameAs = 0;
        for (const TScoreImportRow &earlier : plan.Rows) {
            if (earlier.Status != ImportStatus::Bad && SameRound(earlier.Score, row.Score)) {
                sameAs = earlier.Row;
                break;
            }
        }
        if (onFileAlready) {
            row.Status = ImportStatus::Duplicate;
            row.Reason = label + "already on file (same date, course and score)";
        } else if (sameAs > 0) {
            row.Status = ImportStatus::Repeated;
            row.Reason = label + "the same round as row " + std::to_string(sameAs);
        } else {
            row.Status = ImportStatus::Ready;
        }
        plan.Rows.push_back(std::move(row));
    }

    // Without room for all, the most recent rounds are taken: they make the
    // index. Among rounds of one date the earlier rows go first.
    std::vector<std::size_t> ready;
    for (std::size_t k = 0; k < plan.Rows.size(); ++k) {
        if (plan.Rows[k].Status == ImportStatus::Ready)
            ready.push_back(k);
    }
    std::stable_sort(ready.begin(), ready.end(), [&](std::size_t a, std::size_t b) {
        return DateKey(plan.Rows[a].Score) > DateKey(plan.Rows[b].Score);
    });
    const std::size_t room = static_cast<std::size_t>(std::max(plan.Room, 0));
    for (std::size_t k = room; k < ready.size(); ++k) {
        TScoreImportRow &row = plan.Rows[ready[k]];
        row.Status = ImportStatus::NoRoom;
        row.Reason = "row " + std::to_string(row.Row) + ": no room: a golfer holds at most "
                     + std::to_string(MaxScores) + " scores, the " + std::to_string(room)
                     + " most recent rounds are taken";
    }
    plan.Ready = static_cast<int>(std::min(room, ready.size()));

    for (const TScoreImportRow &row : plan.Rows) {
        const std::string name(TrueText(row.Score.CourseName));
        if (row.Status == ImportStatus::Ready && !courses.count(CourseKey(name))
            && std::find(plan.UnknownCourses.begin(), plan.UnknownCourses.end(), name) == plan.UnknownCourses.end())
            plan.UnknownCourses.push_back(name);
    }
    return plan;
}

} // namespace fl
