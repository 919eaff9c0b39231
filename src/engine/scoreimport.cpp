/*
 * Reads a CSV file of scores into a plan that says of each row whether it would be taken and, if
 * not, why; the scores on file are only read. The header picks a format, and the places of its
 * columns become a layout by which every row is checked field by field into a card. Each card is
 * then compared with the rounds already known, and at the end the ready rows are cut to the room
 * left. A bad field throws a fault that is caught for its own row, so the rows after it are still
 * read. The texts of dates and of what was played are written and read here, and both directions
 * must stay in step.
 */
#include "scoreimport.h"

#include "engine/differential.h"

#include "data/convert.h"
#include "data/csv.h"
#include "data/dateentry.h"
#include "data/errors.h"
#include "data/text.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <map>
#include <tuple>

namespace fl {
namespace {

// Empty text is refused, and so is a sign or a blank. Text of a few characters that passes can
// therefore go to std::stoi without making it throw.
bool AllDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Meant for 0 to 99: 7 gives "07" and 12 stays "12".
std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::string Stored(int year, int month, int day)
{
    // Short years are padded to four digits, so that year 987, month 3, day 5 gives "09870305" and
    // the text keeps its eight places. The std::min keeps the unsigned subtraction from wrapping
    // for a year of more than four digits.
    std::string year4 = std::to_string(year);
    year4.insert(0, 4 - std::min<std::size_t>(4, year4.size()), '0');
    return year4 + TwoDigits(month) + TwoDigits(day);
}

// The row's fault, as the preview says it.
class TRowFault {
public:
    // The text carries no row number; PlanScoreImport puts "row N: " in front of it when it
    // catches the fault.
    explicit TRowFault(std::string text) : text_(std::move(text)) {}
    const std::string &Text() const { return text_; }

private:
    std::string text_;
};

// Where the columns a format reads stand in a file, by what they fill; -1
// where the file has none.
struct TColumns {
    int Date = -1, Course = -1, Score = -1, Rating = -1, Slope = -1, Comment = -1, Adjusted = -1, Played = -1,
        Pcc = -1;
    std::array<int, HolesPerRound> Holes{}, Putts{};
    TColumns()
    {
        // The braces above leave zeros, and 0 is a real place, the file's first column. Without
        // the fill, a missing hole column would be read from there.
        Holes.fill(-1);
        Putts.fill(-1);
    }

    // Gives the slot itself, so that the caller can write a place into it. Holes count from 1: the
    // column for the putts of hole 3 is Putts[2].
    int &Of(const TScoreColumn &column)
    {
        const auto hole = [&](std::array<int, HolesPerRound> &row) -> int & {
            assert(column.Hole >= 1 && column.Hole <= static_cast<int>(HolesPerRound));
            return row[static_cast<std::size_t>(column.Hole - 1)];
        };
        switch (column.Field) {
        case ScoreField::Date: return Date;
        case ScoreField::Course: return Course;
        case ScoreField::Score: return Score;
        case ScoreField::Rating: return Rating;
        case ScoreField::Slope: return Slope;
        case ScoreField::Comment: return Comment;
        case ScoreField::Hole: return hole(Holes);
        case ScoreField::Putts: return hole(Putts);
        case ScoreField::Adjusted: return Adjusted;
        case ScoreField::Played: return Played;
        case ScoreField::Pcc: return Pcc;
        }
        assert(false);
        return Date;
    }
};

// How the rows of a file are read: where the columns of its format stand,
// the forms of its dates, and whether a number may have a decimal comma.
struct TLayout {
    TColumns Columns;
    std::vector<DateForm> Dates;
    bool DecimalComma = false;
};

// A text taken into a field of a score: at most limit characters, and none
// that would split the line of the score file or end its true text early (a
// NUL, after which nothing of the field would be read).
void CheckText(const std::string &name, const std::string &text, int limit)
{
    // Looked for first, as the other messages quote the whole text; this one quotes only the part
    // before the NUL.
    if (text.find('\0') != std::string::npos)
        throw TRowFault(name + " '" + std::string(TrueText(text)) + "' holds a NUL character");
    if (text.find_first_of("~\r\n") != std::string::npos)
        throw TRowFault(name + " '" + text + "' holds a \"~\" or a line break");
    // The limit is held against CharCount, not against the size in bytes.
    if (CharCount(text) > static_cast<std::size_t>(limit))
        throw TRowFault(name + " '" + text + "' is longer than " + std::to_string(limit) + " characters");
}

// A value that convert takes (whole numbers, numbers), or one of the
// placeholders of a missing value; what says what it must be.
template <class Convert>
void CheckValue(const std::string &name, const std::string &text, int limit, Convert convert, const char *what)
{
    CheckText(name, text, limit);
    // A missing value passes without conversion, so an empty rating alone does not make a row bad
    // here.
    if (!IsPresent(text))
        return;
    // Only whether the conversion succeeds matters. The number is dropped, since the card keeps
    // the text as it was written.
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

// What was played and the PCC of a row; 18 holes and 0 where the columns
// are missing or empty.
TWhsScoreTerms TermsOf(const std::vector<std::string> &fields, const TColumns &columns)
{
    TWhsScoreTerms terms;
    if (columns.Played >= 0) {
        const std::string &text = fields[static_cast<std::size_t>(columns.Played)];
        // An empty field gives the 18-hole kind; only a text that names no kind makes the row bad.
        const std::optional<std::string> kind = PlayedKind(text);
        if (!kind)
            throw TRowFault("played '" + text + "' is not 18 Holes, Front Nine or Back Nine");
        terms.Kind = *kind;
    }
    if (columns.Pcc >= 0) {
        std::string text = fields[static_cast<std::size_t>(columns.Pcc)];
        // Kept for the message, which should quote what the file says and not the shortened text.
        const std::string shown = text;
        // A plus sign is dropped from a two-character text, so "+2" is stored as "2". An empty
        // field becomes "0", "-1" stays, and "+5" becomes "5" and is refused below.
        if (text.size() == 2 && text[0] == '+')
            text.erase(0, 1);
        if (text.empty())
            text = "0";
        if (text != "-1" && (text.size() != 1 || text[0] < '0' || text[0] > '3'))
            throw TRowFault("PCC '" + shown + "' is not one of -1 to +3");
        terms.Pcc = text;
    }
    return terms;
}

// A number as a spreadsheet writes it where the decimal point is a comma
// ("71,2"), with a point; any other text as it is, for the check to judge.
std::string WithDecimalPoint(const std::string &text)
{
    // Only a single comma with no point on either side is changed: "71,2" becomes "71.2", while
    // "1,234.5", "1.234,5" and "1,2,3" stay as they are. Without any point, find gives npos, which
    // is never less than comma.
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos || text.find_first_of(",.", comma + 1) != std::string::npos
        || text.find('.') < comma)
        return text;
    std::string pointed = text;
    pointed[comma] = '.';
    return pointed;
}

// The card and the terms of a row, each field checked as it is taken.
TScoreEntry EntryOf(const std::vector<std::string> &fields, const TLayout &layout)
{
    const TColumns &columns = layout.Columns;
    // Indexes without a check, so the record must be as wide as the header; PlanScoreImport makes
    // sure of that before the call. Date, course, score, rating and slope are read without a test
    // for -1 and must have a place in the layout.
    const auto at = [&](int column) -> const std::string & { return fields[static_cast<std::size_t>(column)]; };
    TScoreRec rec;
    const std::string &date = at(columns.Date);
    const std::optional<std::string> stored = ImportedDate(date, layout.Dates);
    if (!stored)
        throw TRowFault("date '" + date + "' is not a date");
    rec.Date = *stored;

    const std::string &course = at(columns.Course);
    if (course.empty())
        throw TRowFault("course is empty");
    CheckText("course", course, CourseNameLimit);
    rec.CourseName = course;

    CheckWhole("score", at(columns.Score), ScoreReadWidth);
    rec.Score = at(columns.Score);
    // Used for rating and slope only, the two fields that may have decimals. The whole numbers are
    // checked and stored just as the file has them.
    const auto number = [&](int column) { return layout.DecimalComma ? WithDecimalPoint(at(column)) : at(column); };
    const std::string rating = number(columns.Rating), slope = number(columns.Slope);
    CheckNumber("rating", rating, RatingLimit);
    rec.Rating = rating;
    CheckNumber("slope", slope, SlopeLimit);
    rec.Slope = slope;
    if (columns.Comment >= 0) {
        CheckText("comment", at(columns.Comment), CommentLimit);
        rec.Comment = at(columns.Comment);
    }
    // A hole whose column is missing keeps the value a new TScoreRec has.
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
    return {rec, TermsOf(fields, columns)};
}

// The columns of the export by the names of its header: Date, Course,
// Score, Rating and Slope needed, and the others where all are.
std::vector<TImportColumn<TScoreColumn>> ExportColumns(bool allNeeded)
{
    // These titles match the ones StoredColumns in scorecsv.cpp writes. Were one changed there
    // alone, the program's own file would no longer meet the first format, and under the second an
    // optional column of that name would go unread. The figures that follow PCC in the export are
    // not listed, as the plan works out the differential from the card.
    std::vector<TImportColumn<TScoreColumn>> columns = {{{"Date"}, {ScoreField::Date}},
                                      {{"Course"}, {ScoreField::Course}},
                                      {{"Score"}, {ScoreField::Score}},
                                      {{"Rating"}, {ScoreField::Rating}},
                                      {{"Slope"}, {ScoreField::Slope}},
                                      {{"Comment"}, {ScoreField::Comment}, allNeeded}};
    for (int h = 1; h <= static_cast<int>(HolesPerRound); ++h)
        columns.push_back({{"Hole " + std::to_string(h)}, {ScoreField::Hole, h}, allNeeded});
    for (int h = 1; h <= static_cast<int>(HolesPerRound); ++h)
        columns.push_back({{"Putts " + std::to_string(h)}, {ScoreField::Putts, h}, allNeeded});
    columns.push_back({{"Adjusted Score"}, {ScoreField::Adjusted}, allNeeded});
    columns.push_back({{"Played"}, {ScoreField::Played}, allNeeded});
    columns.push_back({{"PCC"}, {ScoreField::Pcc}, allNeeded});
    return columns;
}

// A course name without its outer blanks, in capitals of A - Z: the key the
// catalogue is matched by.
std::string_view Trimmed(std::string_view name)
{
    // Only blanks and tabs are cut, and a name made of nothing else gives an empty view. The
    // result points into name, so it must not outlive that text.
    const std::size_t first = name.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return name.substr(first, name.find_last_not_of(" \t") - first + 1);
}

std::string CourseKey(std::string_view name)
{
    std::string key(Trimmed(name));
    // " Pine Hill" and "pine hill" share the key "PINE HILL". Other bytes stay as they are, so
    // accented letters that differ in case give different keys.
    for (char &c : key) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return key;
}

// Stored dates sort as their texts; a row without a date is older than any.
std::string DateKey(const TScoreRec &rec)
{
    // The empty text sorts below every other, which puts undated rounds last when the newest come
    // first.
    const std::string date(TrueText(rec.Date));
    return date == NoDate ? std::string() : date;
}

} // namespace

// The second format reads the same columns as the first but needs only five of them. In the
// opposite order, a complete export would already match the shorter list and be reported under its
// name.
const std::vector<TScoreImportFormat> &ScoreImportFormats()
{
    // The export first: a file of all its columns is the program's own, read
    // as what it wrote.
    static const std::vector<TScoreImportFormat> formats = {
        {.Name = "Fairlark's scores export",
         .Needs = "the columns of the header row Fairlark writes",
         .Columns = ExportColumns(true),
         .Dates = {DateForm::YearMonthDay, DateForm::MonthDayYear, DateForm::Stored}},
        {.Name = "Date, Course, Score, Rating and Slope columns",
         .Needs = "the columns Date, Course, Score, Rating and Slope",
         .Columns = ExportColumns(false),
         .Dates = {DateForm::YearMonthDay, DateForm::MonthDayYear, DateForm::Stored}},
    };
    return formats;
}

std::optional<std::string> ImportedDate(std::string_view text, const std::vector<DateForm> &forms)
{
    if (text == NoDate)
        return std::string(NoDate);
    // Called only on pieces of at most four characters that AllDigits has passed, so std::stoi can
    // neither fail nor overflow.
    const auto number = [](std::string_view digits) { return std::stoi(std::string(digits)); };
    // The year, month and day of text in form; none when it is not written so.
    const auto read = [&](DateForm form) -> std::optional<std::array<int, 3>> {
        switch (form) {
        case DateForm::Stored:
            if (text.size() != 8 || !AllDigits(text))
                return std::nullopt;
            // "20240703" is split into 2024, 7 and 3. Whether such a day exists is not asked here
            // but after the form has been found.
            return std::array{number(text.substr(0, 4)), number(text.substr(4, 2)), number(text.substr(6, 2))};
        case DateForm::YearMonthDay:
            if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !AllDigits(text.substr(0, 4))
                || !AllDigits(text.substr(5, 2)) || !AllDigits(text.substr(8, 2)))
                return std::nullopt;
            return std::array{number(text.substr(0, 4)), number(text.substr(5, 2)), number(text.substr(8, 2))};
        case DateForm::MonthDayYear: {
            const std::size_t first = text.find('/');
            // When there is no first slash, npos is carried over, so that one test covers both a
            // missing first and a missing second slash.
            const std::size_t second = first == std::string_view::npos ? first : text.find('/', first + 1);
            if (second == std::string_view::npos)
                return std::nullopt;
            // In "7/3/2024" the slashes stand at 1 and 3, which gives month 7, day 3 and year
            // 2024. A third slash would fall into the year and fail its digit test.
            const std::string_view m = text.substr(0, first), d = text.substr(first + 1, second - first - 1),
                                   y = text.substr(second + 1);
            if (m.size() < 1 || m.size() > 2 || d.size() < 1 || d.size() > 2 || y.size() != 4 || !AllDigits(m)
                || !AllDigits(d) || !AllDigits(y))
                return std::nullopt;
            return std::array{number(y), number(m), number(d)};
        }
        }
        return std::nullopt;
    };
    // No text fits two forms: one is eight digits, one has dashes at fixed places, one has
    // slashes. The order of forms therefore does not change the result, and the first that fits
    // decides. "2024-02-30" has the right form but is no calendar date, so it is refused without
    // trying the rest.
    for (const DateForm form : forms) {
        if (const std::optional<std::array<int, 3>> date = read(form)) {
            const std::string stored = Stored((*date)[0], (*date)[1], (*date)[2]);
            if (!StoredCalendarDate(stored))
                return std::nullopt;
            return stored;
        }
    }
    return std::nullopt;
}

std::string PlayedText(std::string_view kind)
{
    if (kind == WhsFrontText)
        return "Front Nine";
    if (kind == WhsBackText)
        return "Back Nine";
    // Every kind other than the two nines reads as 18 holes, so this never gives an empty text.
    return "18 Holes";
}

std::optional<std::string> PlayedKind(std::string_view text)
{
    // Both the exported wording and the stored kind are accepted. Each side goes through
    // CsvHeaderKey, so they are compared on equal terms.
    const std::string key = CsvHeaderKey(text);
    for (const std::string_view kind : {WhsEighteenText, WhsFrontText, WhsBackText}) {
        if (key == CsvHeaderKey(PlayedText(kind)) || key == CsvHeaderKey(kind))
            return std::string(kind);
    }
    // The classic export leaves this field empty for a score with default terms, and such a file
    // must read back as 18 holes.
    if (key.empty())
        return std::string(WhsEighteenText);
    return std::nullopt;
}

std::string ExportedDate(std::string_view stored)
{
    // "20240703" becomes "2024-07-03". A text that is no calendar date goes out unchanged, so
    // nothing stored is lost.
    const std::optional<CalendarDate> date = StoredCalendarDate(stored);
    if (!date)
        return std::string(stored);
    std::string year = std::to_string(date->Year);
    // ImportedDate takes this form only at exactly ten characters, so a short year needs its
    // leading zeros.
    year.insert(0, 4 - std::min<std::size_t>(4, year.size()), '0');
    return year + "-" + TwoDigits(date->Month) + "-" + TwoDigits(date->Day);
}

TScoreImportPlan PlanScoreImport(std::string_view bytes, const TScoreTable &onFile,
                                 const std::vector<std::string> &catalogue,
                                 const std::vector<TScoreImportFormat> &formats)
{
    std::map<std::string, std::string> courses;
    // When two catalogue names share a key, emplace keeps the first, and its spelling is the one
    // rows are given.
    for (const std::string &name : catalogue)
        courses.emplace(CourseKey(name), name);
    TScoreImportPlan plan;
    // May be zero or less when the table is full; it is held to at least 0 where the rows are cut.
    plan.Room = MaxScores - onFile.Count();
    const std::vector<TCsvRecord> records = ReadCsvToImport(bytes, plan.Problem, plan.Form);
    if (records.empty())
        return plan;
    const TRecognised<TScoreImportFormat> recognised =
        RecogniseHeader(formats, records.front().Fields, plan.Form.Separator, plan.Problem);
    if (!recognised.Found)
        return plan;
    plan.Format = recognised.Found->Name;
    TLayout layout;
    // Places runs parallel to the columns of the format found, so entry c says where column c
    // stands in the file.
    for (std::size_t c = 0; c < recognised.Places.size(); ++c)
        layout.Columns.Of(recognised.Found->Columns[c].What) = recognised.Places[c];
    layout.Dates = recognised.Found->Dates;
    // With a comma as separator, a comma inside a number is not taken for a decimal point, and
    // "71,2" is left for the number check to judge.
    layout.DecimalComma = plan.Form.Separator != ',';

    // The rounds on file and those of the rows so far, by date, course and
    // score: the row each came from (0 for one on file).
    std::map<std::tuple<std::string, std::string, std::string>, int> rounds;
    // Compares texts exactly, course name included. A card must therefore have its catalogue
    // spelling before it is looked up, or a round on file under that spelling would be missed. The
    // parts are copied into strings, as the map outlives each row.
    const auto roundOf = [](const TScoreRec &rec) {
        return std::tuple(std::string(TrueText(rec.Date)), std::string(TrueText(rec.CourseName)),
                          std::string(TrueText(rec.Score)));
    };
    for (int n = 1; n <= onFile.Count(); ++n)
        rounds.emplace(roundOf(onFile[n]), 0);
    const std::size_t width = records.front().Fields.size();
    for (std::size_t r = 1; r < records.size(); ++r) {
        const TCsvRecord &record = records[r];
        TScoreImportRow row;
        row.Row = record.Row;
        const std::string label = "row " + std::to_string(record.Row) + ": ";
        // Refers to the card inside row, so it shows the new card once row.Entry is assigned. It
        // must not be used after row is moved into the plan.
        TScoreRec &card = row.Entry.Card;
        try {
            // Has to come before EntryOf, which reads fields by the header's places without
            // checking the width.
            if (record.Fields.size() != width)
                throw TRowFault(std::to_string(record.Fields.size()) + " fields where the first row has "
                                + std::to_string(width));
            row.Entry = EntryOf(record.Fields, layout);
            const std::string key = CourseKey(TrueText(card.CourseName));
            // EntryOf refuses an empty course, but one of blanks only gets past it and is caught
            // here, once trimmed.
            if (key.empty())
                throw TRowFault("course is empty");
            const auto course = courses.find(key);
            // A course of the catalogue takes the catalogue's spelling; an unknown one keeps its
            // own, without outer blanks.
            card.CourseName = course != courses.end() ? course->second : std::string(Trimmed(TrueText(card.CourseName)));
            row.Differential = PostedDifferential(card, ScoreSource::AdjustedFirst);
        } catch (const TRowFault &fault) {
            row.Status = ImportStatus::Bad;
            row.Reason = label + fault.Text();
            plan.Rows.push_back(std::move(row));
            // Leaves before the round is entered in rounds, so that a later good row with the same
            // round is not called a repeat of a bad one.
            continue;
        } catch (const EFailure &failure) {
            row.Status = ImportStatus::Bad;
            row.Reason = label + failure.what();
            plan.Rows.push_back(std::move(row));
            continue;
        }
        // When the round is known already, emplace changes nothing and gives the earlier entry. If
        // rows 3, 7 and 9 hold one round, 7 and 9 both name row 3; if it is on file, all three
        // find 0 and are duplicates.
        const auto [same, first] = rounds.emplace(roundOf(card), row.Row);
        if (first) {
            row.Status = ImportStatus::Ready;
        } else if (same->second == 0) {
            row.Status = ImportStatus::Duplicate;
            row.Reason = label + "already on file (same date, course and score)";
        } else {
            row.Status = ImportStatus::Repeated;
            row.Reason = label + "the same round as row " + std::to_string(same->second);
        }
        plan.Rows.push_back(std::move(row));
    }

    // Without room for all, the most recent rounds are taken: they make the
    // index. Among rounds of one date the earlier rows go first.
    std::vector<std::size_t> ready;
    // Places are sorted, not the rows themselves, so the plan keeps the order of the file.
    for (std::size_t k = 0; k < plan.Rows.size(); ++k) {
        if (plan.Rows[k].Status == ImportStatus::Ready)
            ready.push_back(k);
    }
    std::stable_sort(ready.begin(), ready.end(), [&](std::size_t a, std::size_t b) {
        return DateKey(plan.Rows[a].Entry.Card) > DateKey(plan.Rows[b].Entry.Card);
    });
    // A negative room turned into std::size_t would be huge, and no row would be refused.
    const std::size_t room = static_cast<std::size_t>(std::max(plan.Room, 0));
    // With room for 2 and ready rows dated 20240501, 20240703 and 20240610, the sorted order is
    // second, third, first, and the first row gets no room.
    for (std::size_t k = room; k < ready.size(); ++k) {
        TScoreImportRow &row = plan.Rows[ready[k]];
        row.Status = ImportStatus::NoRoom;
        row.Reason = "row " + std::to_string(row.Row) + ": no room: a golfer holds at most "
                     + std::to_string(MaxScores) + " scores, the " + std::to_string(room)
                     + " most recent rounds are taken";
    }
    plan.Ready = static_cast<int>(std::min(room, ready.size()));

    // Runs after the cut, so that only courses of rows that will be taken are listed, each
    // spelling once and in file order.
    for (const TScoreImportRow &row : plan.Rows) {
        const std::string name(TrueText(row.Entry.Card.CourseName));
        if (row.Status == ImportStatus::Ready && !courses.count(CourseKey(name))
            && std::find(plan.UnknownCourses.begin(), plan.UnknownCourses.end(), name) == plan.UnknownCourses.end())
            plan.UnknownCourses.push_back(name);
    }
    return plan;
}

} // namespace fl
