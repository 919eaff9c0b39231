#include "scores.h"

#include "dates.h"
#include "errors.h"
#include "exchangeorder.h"
#include "files.h"
#include "roster.h"
#include "scorescan.h"
#include "text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// The score file: one line per score, 43 fields, each followed by "~", CR LF
// after each line. The lines and their "~" are found by the scanner
// (scorescan.h); what stands here is what the fields are, the widths they
// are read with, and the two forms of older files read as well: six-digit
// dates, and a comment left unclosed at the end of the line.

namespace fl {
namespace {

// The fields in file order, from 0: date, course, score, rating, slope,
// comment, the hole scores of holes 1 to 18, their putts, adjusted score.
constexpr std::size_t SummaryFieldCount = 5;
constexpr std::size_t CommentField = 5;
constexpr std::size_t FirstHoleField = 6;
constexpr std::size_t FirstPuttsField = FirstHoleField + HolesPerRound;
constexpr std::size_t AdjScoreField = FirstPuttsField + HolesPerRound;
static_assert(AdjScoreField + 1 == ScoreFieldCount);

// A record's texts in file order.
std::array<std::string_view, ScoreFieldCount> FieldTexts(const TScoreRec &rec)
{
    std::array<std::string_view, ScoreFieldCount> texts{rec.Date, rec.CourseName, rec.Score,
                                                         rec.Rating, rec.Slope, rec.Comment};
    for (std::size_t h = 0; h < HolesPerRound; ++h) {
        texts[FirstHoleField + h] = rec.HoleScore[h];
        texts[FirstPuttsField + h] = rec.Putts[h];
    }
    texts[AdjScoreField] = rec.AdjScore;
    return texts;
}

std::array<std::string_view, SummaryFieldCount> FieldTexts(const TScoreSummaryRec &rec)
{
    return {rec.Date, rec.CourseName, rec.Score, rec.Rating, rec.Slope};
}

template <std::size_t N>
using RecOf = std::conditional_t<N == ScoreFieldCount, TScoreRec, TScoreSummaryRec>;

// What a field that a line does not supply keeps: the texts of a blank record.
template <std::size_t N>
const std::array<std::string_view, N> &Placeholders()
{
    static const RecOf<N> blank{};
    static const scan::PaddedTexts<N> texts(FieldTexts(blank));
    return texts.Views();
}

// ---- Reading ---------------------------------------------------------------

// Field 1, the date: a text of six characters is a legacy date yymmdd,
// widened to eight by the century rule.
FL_ALWAYS_INLINE std::string_view DateOf(std::string_view text, scan::PaddedText &widened)
{
    return scan::HasSixChars(text) ? widened.Hold(WidenLegacyDate(text)) : text;
}

template <std::size_t First, std::size_t... Hole>
FL_ALWAYS_INLINE THoleTexts HoleTexts(scan::LineFields<ScoreFieldCount> &line, std::index_sequence<Hole...>)
{
    return {THoleText(FromPadded, line.Field<First + Hole, HoleValueReadWidth>())...};
}

// A new record made of the line's fields, each cut to its width kept on
// reading and put in place once as the initializers take them in order.
// Field 6, the comment, is the last field of older files and not closed by
// "~": when the line ends after the fifth "~", what follows it is the comment.
FL_ALWAYS_INLINE TScoreRec RecordOf(scan::LineFields<ScoreFieldCount> &line, scan::PaddedText &widened)
{
    const auto holes = std::make_index_sequence<HolesPerRound>();
    return TScoreRec{.Date = TDateText(FromPadded, DateOf(line.Field<0, DateLimit>(), widened)),
                     .CourseName = TScoreCourseText(FromPadded, line.Field<1, CourseNameLimit>()),
                     .Score = TScoreText(FromPadded, line.Field<2, ScoreReadWidth>()),
                     .Rating = TRatingText(FromPadded, line.Field<3, RatingLimit>()),
                     .Slope = TSlopeText(FromPadded, line.Field<4, SlopeLimit>()),
                     .Comment = TCommentText(FromPadded, line.FieldOrRest<CommentField, CommentLimit>()),
                     .HoleScore = HoleTexts<FirstHoleField>(line, holes),
                     .Putts = HoleTexts<FirstPuttsField>(line, holes),
                     .AdjScore = TAdjScoreText(FromPadded, line.Field<AdjScoreField, AdjScoreReadWidth>())};
}

// The summary reader has no comment rule: it stops at the slope.
FL_ALWAYS_INLINE TScoreSummaryRec RecordOf(scan::LineFields<SummaryFieldCount> &line, scan::PaddedText &widened)
{
    return TScoreSummaryRec{.Date = TDateText(FromPadded, DateOf(line.Field<0, DateLimit>(), widened)),
                            .CourseName = TScoreCourseText(FromPadded, line.Field<1, CourseNameLimit>()),
                            .Score = TScoreText(FromPadded, line.Field<2, ScoreReadWidth>()),
                            .Rating = TRatingText(FromPadded, line.Field<3, RatingLimit>()),
                            .Slope = TSlopeText(FromPadded, line.Field<4, SlopeLimit>())};
}

// Hands the record to emplace_back, which builds it in place from RecordOf's
// result: an entry made by the table would first be cleared and given its
// placeholders, and one made elsewhere copied in.
template <std::size_t N>
struct Built {
    std::string_view line;
    scan::PaddedText &widened;
    const std::array<std::string_view, N> &placeholders;
    operator RecOf<N>() const
    {
        scan::LineFields<N> fields(line, placeholders);
        return RecordOf(fields, widened);
    }
};

// ---- Sorting, newest first -------------------------------------------------

// The greatest-first exchange procedure on the dates' true texts; on dates
// packed into numbers where they all fit. Returns the order made (for each
// place the entry's place before), or nothing when the entries stayed.
template <class Rec>
std::vector<int> SortNewestFirst(Table<Rec, MaxScores> &table)
{
    std::vector<Rec> &entries = table.Entries();
    if (entries.size() < 2)
        return {};
    std::vector<std::uint64_t> keys(entries.size());
    bool packable = true;
    for (std::size_t k = 0; k < entries.size() && packable; ++k)
        packable = scan::PackDate(entries[k].Date, keys[k]);
    std::vector<int> order;
    if (packable) {
        order = scan::NewestFirstOrder(keys);
    } else {
        std::vector<std::string_view> dates;
        dates.reserve(entries.size());
        for (const Rec &rec : entries)
            dates.push_back(TrueText(rec.Date));
        if (!std::is_sorted(dates.begin(), dates.end(), std::greater<>{}))
            order = GreatestFirstExchangeOrder(dates);
    }
    if (!order.empty())
        MoveIntoOrder(entries, order);
    return order;
}

// ---- Loading ---------------------------------------------------------------

// About what a line of hole-by-hole scores takes.
constexpr std::size_t TypicalLineBytes = 120;

enum class LineOrder { AsInFile, NewestFirst };

// Where a summaries' load puts the whole records of the scores of some days.
struct TPicking {
    const TScoreDays &Days;
    TPickedScores &Picked;
};

// The golfer's file read, each line handed to visit as it is read; a
// failure to read leaves the table empty.
template <class Rec, class Visit>
scan::PaddedFileLines ReadLines(Table<Rec, MaxScores> &table, std::string_view shortName, Visit &&visit)
{
    try {
        return scan::PaddedFileLines(ScoreFileName(shortName), MaxScores, TypicalLineBytes, visit);
    } catch (...) {
        table.Clear();
        throw;
    }
}

// The records hold their own texts; the bytes go to the mark.
void MarkFile(TFileMark *mark, scan::PaddedFileLines &file, std::string_view shortName)
{
    if (mark)
        *mark = file.Exists() ? TFileMark(ScoreFileName(shortName), std::move(file).TakeBytes())
                              : TFileMark::NoFile(ScoreFileName(shortName));
}

// Reads every line of the golfer's file into a whole record, in place of what
// the table held, in the file's order or sorted as SortNewestFirst sorts.
// Sorted, the records are built in their places from the lines' dates, rather
// than built and then moved.
void LoadRecords(TScoreTable &table, std::string_view shortName, LineOrder order, TFileMark *mark = nullptr,
                 std::vector<TStoredLine> *stored = nullptr)
{
    constexpr std::size_t N = ScoreFieldCount;
    scan::PaddedText widened;
    const auto &placeholders = Placeholders<N>();
    // The dates are taken as the lines are read, while each is at hand.
    std::vector<std::uint64_t> keys;
    bool packable = order == LineOrder::NewestFirst;
    if (packable)
        keys.reserve(MaxScores);
    scan::PaddedFileLines file = ReadLines(table, shortName, [&](std::string_view line) {
        if (!packable)
            return;
        const std::string_view date = DateOf(scan::FirstField<DateLimit>(line, placeholders[0]), widened);
        packable = scan::PackPaddedDate(date, keys.emplace_back());
    });
    const std::vector<std::string_view> &lines = file.Lines();
    std::vector<TScoreRec> &entries = table.Entries();
    entries.clear();
    entries.reserve(std::max<std::size_t>(MaxScores, lines.size()));
    const std::string_view fileBytes = file.Bytes();
    if (stored) {
        stored->clear();
        stored->reserve(lines.size());
    }
    const auto build = [&](std::string_view line) {
        if (stored) {
            const bool inFile = std::less_equal<>{}(fileBytes.data(), line.data())
                                && std::less_equal<>{}(line.data() + line.size(), fileBytes.data() + fileBytes.size());
            stored->push_back(inFile ? TStoredLine{static_cast<std::size_t>(line.data() - fileBytes.data()), line.size()}
                                     : TStoredLine{});
        }
        entries.emplace_back(Built<N>{line, widened, placeholders});
    };
    if (order == LineOrder::NewestFirst && lines.size() > 1 && !packable) {
        std::for_each(lines.begin(), lines.end(), build);
        const std::vector<int> placed = SortNewestFirst(table);
        if (stored && !placed.empty())
            MoveIntoOrder(*stored, placed);
    } else {
        std::vector<int> placed;
        if (order == LineOrder::NewestFirst && lines.size() > 1)
            placed = scan::NewestFirstOrder(keys);
        if (!placed.empty()) {
            for (const int from : placed)
                build(lines[static_cast<std::size_t>(from)]);
        } else {
            std::for_each(lines.begin(), lines.end(), build);
        }
    }
    MarkFile(mark, file, shortName);
}

// Reads every line of the golfer's file into a summary, in place of what the
// table held, in the file's order or sorted as SortNewestFirst sorts. A
// summary is small: each is built while its line is at hand, as the file is
// read, and the summaries are moved into order afterwards where they are not
// in it (a file the program wrote is). With picking, the scores it picks are
// read whole as well.
void LoadSummaries(TScoreSummaryTable &table, std::string_view shortName, LineOrder order, TFileMark *mark = nullptr,
                   const TPicking *picking = nullptr)
{
    constexpr std::size_t N = SummaryFieldCount;
    scan::PaddedText widened;
    const auto &placeholders = Placeholders<N>();
    std::vector<TScoreSummaryRec> &entries = table.Entries();
    entries.clear();
    entries.reserve(MaxScores);
    scan::PaddedFileLines file = ReadLines(
        table, shortName, [&](std::string_view line) { entries.emplace_back(Built<N>{line, widened, placeholders}); });
    const std::vector<std::string_view> &lines = file.Lines();
    // The line of each place; none when the places are the lines'.
    std::vector<int> placed;
    // The dates packed, where they all were.
    std::vector<std::uint64_t> keys;
    bool keyed = false;
    if (order == LineOrder::NewestFirst && entries.size() > 1) {
        // The record's date has the room of eight characters of four bytes:
        // its first eight bytes are read at once.
        keys.resize(entries.size());
        keyed = true;
        for (std::size_t k = 0; k < entries.size() && keyed; ++k)
            keyed = scan::PackPaddedDate(entries[k].Date, keys[k]);
        if (keyed) {
            placed = scan::NewestFirstOrder(keys);
            if (!placed.empty())
                MoveIntoOrder(entries, placed);
        } else {
            placed = SortNewestFirst(table);
        }
    }
    if (picking) {
        TPickedScores &picked = picking->Picked;
        picked.Records.Clear();
        picked.Positions.clear();
        for (std::size_t k = 0; k < entries.size(); ++k) {
            const std::size_t from = placed.empty() ? k : static_cast<std::size_t>(placed[k]);
            if (keyed ? picking->Days.Holds(keys[from], entries[k].Date, entries[k].CourseName)
                      : picking->Days.Holds(entries[k]))
                picked.Positions.push_back(static_cast<int>(k + 1));
        }
        // The whole records, of a thousand bytes each, made in room made once.
        picked.Records.Reserve(static_cast<int>(picked.Positions.size()));
        for (const int p : picked.Positions) {
            const auto k = static_cast<std::size_t>(p - 1);
            const std::size_t from = placed.empty() ? k : static_cast<std::size_t>(placed[k]);
            picked.Records.Entries().emplace_back(
                Built<ScoreFieldCount>{lines[from], widened, Placeholders<ScoreFieldCount>()});
        }
    }
    MarkFile(mark, file, shortName);
}

} // namespace

// ---- Writing ---------------------------------------------------------------

void AppendScoreLine(std::string &line, const TScoreRec &rec)
{
    for (const std::string_view text : FieldTexts(rec))
        AppendField(line, text);
}

bool LineReadsBack(const TScoreRec &rec, std::string_view line)
{
    // Each field of the record is its line's field, cut to its width, a
    // placeholder where the line has none, or the date widened. With every
    // field closed by its own "~", no date widened and no NUL, the record's
    // texts can only be as long as the line's fields all together when none
    // was cut.
    if (line.empty() || line.back() != FieldEnd
        || std::count(line.begin(), line.end(), FieldEnd) != static_cast<std::ptrdiff_t>(ScoreFieldCount)
        || line.find('\0') != std::string_view::npos)
        return false;
    const std::array<std::string_view, ScoreFieldCount> texts = FieldTexts(rec);
    if (texts[0].size() != line.find(FieldEnd))
        return false;
    std::size_t size = 0;
    for (const std::string_view text : texts)
        size += text.size() + 1;
    return size == line.size();
}

std::array<std::string_view, ScoreLineFieldCount> ScoreLineFields(const TScoreRec &rec)
{
    static_assert(ScoreLineFieldCount == static_cast<std::size_t>(ScoreFieldCount));
    return FieldTexts(rec);
}

std::string ScoreFileBytes(const TScoreTable &table)
{
    std::string bytes;
    std::string line;
    for (int n = 1; n <= table.Count(); ++n) {
        line.clear();
        AppendScoreLine(line, table[n]);
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

TScoreRec ScoreAsStored(const TScoreRec &rec)
{
    std::string line;
    AppendScoreLine(line, rec);
    scan::PaddedText padded;
    scan::PaddedText widened;
    return Built<ScoreFieldCount>{padded.Hold(line), widened, Placeholders<ScoreFieldCount>()};
}

TScoreSummaryRec SummaryOf(const TScoreRec &rec)
{
    return {.Date = rec.Date, .CourseName = rec.CourseName, .Score = rec.Score, .Rating = rec.Rating, .Slope = rec.Slope};
}

void ClearScoreRec(TScoreTable &table, int n) { table[n] = TScoreRec{}; }

void LoadScores(TScoreTable &table, std::string_view shortName) { LoadRecords(table, shortName, LineOrder::AsInFile); }

TFileMark LoadScoresMarked(TScoreTable &table, std::string_view shortName)
{
    TFileMark mark;
    LoadRecords(table, shortName, LineOrder::NewestFirst, &mark);
    return mark;
}

TFileMark LoadScoresMarked(TScoreTable &table, std::string_view shortName, std::vector<TStoredLine> &lines)
{
    TFileMark mark;
    LoadRecords(table, shortName, LineOrder::NewestFirst, &mark, &lines);
    return mark;
}

void LoadScoreSummaries(TScoreSummaryTable &table, std::string_view shortName)
{
    LoadSummaries(table, shortName, LineOrder::AsInFile);
}

void LoadScoresNewestFirst(TScoreTable &table, std::string_view shortName)
{
    LoadRecords(table, shortName, LineOrder::NewestFirst);
}

void LoadScoreSummariesNewestFirst(TScoreSummaryTable &table, std::string_view shortName)
{
    LoadSummaries(table, shortName, LineOrder::NewestFirst);
}

TScoreDays::TScoreDays(const std::vector<std::pair<std::string_view, std::string_view>> &days)
{
    for (const auto &[date, courseName] : days) {
        Day day{0, TrueText(date), TrueText(courseName)};
        if (!scan::PackDate(day.Date, day.Key)) {
            longer_.push_back(day);
            continue;
        }
        days_.push_back(day);
        bits_[BitOf(day.Key) / 64] |= std::uint64_t(1) << (BitOf(day.Key) % 64);
    }
    std::sort(days_.begin(), days_.end(), [](const Day &a, const Day &b) { return a.Key < b.Key; });
}

bool TScoreDays::Holds(std::string_view date, std::string_view courseName) const
{
    std::uint64_t key = 0;
    if (scan::PackDate(date, key))
        return Holds(key, date, courseName);
    return std::any_of(longer_.begin(), longer_.end(), [&](const Day &day) { return Matches(day, date, courseName); });
}

bool TScoreDays::Holds(std::uint64_t key, std::string_view date, std::string_view courseName) const
{
    if ((bits_[BitOf(key) / 64] >> (BitOf(key) % 64) & 1) == 0)
        return false;
    auto at = std::lower_bound(days_.begin(), days_.end(), key, [](const Day &day, std::uint64_t k) { return day.Key < k; });
    for (; at != days_.end() && at->Key == key; ++at) {
        if (Matches(*at, date, courseName))
            return true;
    }
    return false;
}

void LoadScoreSummariesPicking(TScoreSummaryTable &table, std::string_view shortName, const TScoreDays &days,
                               TPickedScores &picked, TFileMark &mark)
{
    const TPicking picking{days, picked};
    LoadSummaries(table, shortName, LineOrder::NewestFirst, &mark, &picking);
}

void SortScores(TScoreTable &table) { SortNewestFirst(table); }
void SortScores(TScoreSummaryTable &table) { SortNewestFirst(table); }

void SaveScores(const TScoreTable &table, std::string_view shortName)
{
    WriteDataFile(ScoreFileName(shortName), ScoreFileBytes(table));
}

bool SaveScoresOver(const TScoreTable &table, TFileMark &mark)
{
    // No other save comes between the check and the write.
    const TDataFolderLock lock;
    if (!mark.FileUnchanged())
        return false;
    std::string bytes = ScoreFileBytes(table);
    WriteDataFile(mark.Name(), bytes);
    mark = TFileMark(mark.Name(), std::move(bytes));
    return true;
}

void AppendScore(TScoreTable &table, std::string_view shortName, const TScoreRec &score)
{
    // No other save comes between the read and the write.
    const TDataFolderLock lock;
    LoadScores(table, shortName);
    if (table.Full())
        throw ECapacityError(std::string(ScoreFileFullText));
    table[table.Add()] = score;
    SortScores(table);
    SaveScores(table, shortName);
}

} // namespace fl
