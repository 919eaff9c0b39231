#include "scores.h"

#include "dates.h"
#include "files.h"
#include "roster.h"
#include "text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

namespace fl {
namespace {

constexpr std::size_t SummaryFieldCount = 5;
constexpr std::size_t CommentField = 5;
constexpr std::size_t FirstHoleField = 6;
constexpr std::size_t FirstPuttsField = FirstHoleField + HolesPerRound;
constexpr std::size_t AdjScoreField = FirstPuttsField + HolesPerRound;

// The texts of a record in file order, and the width kept on reading each.
std::array<std::string *, ScoreFieldCount> FieldsOf(TScoreRec &rec)
{
    std::array<std::string *, ScoreFieldCount> fields; // every entry is set below
    fields[0] = &rec.Date;
    fields[1] = &rec.CourseName;
    fields[2] = &rec.Score;
    fields[3] = &rec.Rating;
    fields[4] = &rec.Slope;
    fields[CommentField] = &rec.Comment;
    for (std::size_t h = 0; h < HolesPerRound; ++h) {
        fields[FirstHoleField + h] = &rec.HoleScore[h];
        fields[FirstPuttsField + h] = &rec.Putts[h];
    }
    fields[AdjScoreField] = &rec.AdjScore;
    return fields;
}

std::array<std::string *, SummaryFieldCount> FieldsOf(TScoreSummaryRec &rec)
{
    return {&rec.Date, &rec.CourseName, &rec.Score, &rec.Rating, &rec.Slope};
}

template <std::size_t N>
constexpr std::array<std::size_t, N> WidthsOf()
{
    std::array<std::size_t, N> widths{};
    widths[0] = DateLimit;
    widths[1] = CourseNameLimit;
    widths[2] = ScoreReadWidth;
    widths[3] = RatingLimit;
    widths[4] = SlopeLimit;
    if constexpr (N == ScoreFieldCount) {
        widths[CommentField] = CommentLimit;
        for (std::size_t h = 0; h < HolesPerRound; ++h) {
            widths[FirstHoleField + h] = HoleValueReadWidth;
            widths[FirstPuttsField + h] = HoleValueReadWidth;
        }
        widths[AdjScoreField] = AdjScoreReadWidth;
    }
    return widths;
}

#if defined(__GNUC__)
#define FL_NOINLINE __attribute__((noinline))
#elif defined(_MSC_VER)
#define FL_NOINLINE __declspec(noinline)
#else
#define FL_NOINLINE
#endif

// Kept out of line, so that the common case below stays small enough to be
// inlined into the reading loop.
FL_NOINLINE void AssignOtherLength(std::string &to, std::string_view text) { to.assign(text); }

// Most texts of a score have the length of the text they replace (a record
// starts at its placeholders, and one-digit hole values follow one-digit
// ones), so the characters are put in place without the library's general
// assignment, which costs more than the rest of reading a field.
inline void AssignText(std::string &to, std::string_view text)
{
    if (to.size() != text.size()) {
        AssignOtherLength(to, text);
        return;
    }
    // A hole value or a count of putts: one character.
    if (text.size() == 1) {
        to[0] = text[0];
        return;
    }
    std::memcpy(to.data(), text.data(), text.size());
}

// Six characters make a legacy date; a text of more bytes has six characters
// only when some of them take more than one byte.
inline bool HasSixChars(std::string_view text)
{
    if (text.size() == 6)
        return true;
    if (text.size() < 6)
        return false;
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })
           && CharCount(text) == 6;
}

// Reads every line of the golfer's file into an entry; read(rec, line) fills
// it. Entries the table already holds are filled again in place rather than
// made anew, so a window or a report that loads golfer after golfer into one
// table keeps the space of the texts. A failure to read leaves the table empty.
// When mark is given it notes what the file held.
template <class Rec, class Read>
void LoadLines(Table<Rec, MaxScores> &table, std::string_view shortName, Read &&read, TFileMark *mark = nullptr)
{
    std::string bytes;
    try {
        std::string name = ScoreFileName(shortName);
        bytes = ReadDataFile(name);
        if (mark)
            *mark = TFileMark(std::move(name), bytes);
    } catch (...) {
        table.Clear();
        throw;
    }
    std::vector<Rec> &entries = table.Entries();
    entries.reserve(MaxScores);
    std::size_t n = 0;
    ForEachLine(bytes, [&](std::string_view line) {
        if (n == entries.size())
            entries.emplace_back();
        read(entries[n++], line);
    });
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(n), entries.end());
}

// Fills a record from one line: the fields the line closes, cut to their
// widths, then the placeholders of the rest.
template <class Rec>
void ReadLine(Rec &rec, std::string_view line)
{
    const auto fields = FieldsOf(rec);
    constexpr std::size_t N = std::tuple_size_v<decltype(fields)>;
    static constexpr auto widths = WidthsOf<N>();
    FieldCursor cursor(line);
    std::string_view text;
    std::size_t closed = 0;
    if (cursor.Next(text)) {
        const std::string_view kept = CutChars(text, DateLimit);
        if (HasSixChars(kept))
            rec.Date = WidenLegacyDate(kept);
        else
            AssignText(rec.Date, kept);
        for (closed = 1; closed < N && cursor.Next(text); ++closed) {
            // No more bytes than the width: no more characters either.
            const std::size_t width = widths[closed];
            AssignText(*fields[closed], text.size() <= width ? text : CutChars(text, width));
        }
    }
    if (closed == N)
        return;
    std::size_t from = closed;
    if constexpr (N > CommentField) {
        // Older files end a line with the comment, not closed by "~".
        if (closed == CommentField) {
            AssignText(rec.Comment, CutChars(cursor.Rest(), CommentLimit));
            from = CommentField + 1;
        }
    }
    static Rec blank;
    static const auto placeholders = FieldsOf(blank);
    for (std::size_t field = from; field < N; ++field)
        AssignText(*fields[field], *placeholders[field]);
}

// The exchange sort newest first: for i from 1 to count - 1, for j from i + 1
// to count, exchange entries i and j when date i < date j. It is not stable,
// and the order it leaves among equal dates is what the score list shows, so
// the procedure itself is kept, run on keys and positions. Returns for each
// place the 0-based index of the entry that ends there.
template <class Key>
std::vector<int> ExchangeOrder(std::vector<Key> keys)
{
    const std::size_t n = keys.size();
    std::vector<int> order(n);
    for (std::size_t k = 0; k < n; ++k)
        order[k] = static_cast<int>(k);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        // Entry i as the pass leaves it after each exchange, held aside; the
        // exchanges are made without branches, since whether an older date
        // comes up is as good as random in a table out of order.
        Key top = keys[i];
        int topOrder = order[i];
        for (std::size_t j = i + 1; j < n; ++j) {
            const Key key = keys[j];
            const int at = order[j];
            const bool exchange = top < key;
            keys[j] = exchange ? top : key;
            order[j] = exchange ? topOrder : at;
            top = exchange ? key : top;
            topOrder = exchange ? at : topOrder;
        }
        keys[i] = top;
        order[i] = topOrder;
    }
    return order;
}

// A date's true text of up to eight bytes, packed big-endian and padded with
// zero bytes, compares as an integer exactly as the text compares by
// character code: a true text holds no NUL, so a prefix still comes first.
// False for a longer text.
constexpr std::size_t PackedDateBytes = 8;

bool PackDate(const std::string &date, std::uint64_t &key)
{
    key = 0;
    std::size_t k = 0;
    for (; k < date.size() && date[k] != '\0'; ++k) {
        if (k == PackedDateBytes)
            return false;
        key = (key << 8) | static_cast<unsigned char>(date[k]);
    }
    for (; k < PackedDateBytes; ++k)
        key <<= 8;
    return true;
}

// Each record moves once, cycle by cycle, into the place order gives it.
template <class Rec>
void Permute(std::vector<Rec> &entries, const std::vector<int> &order)
{
    std::vector<bool> placed(order.size());
    for (std::size_t start = 0; start < order.size(); ++start) {
        if (placed[start] || order[start] == static_cast<int>(start))
            continue;
        Rec held = std::move(entries[start]);
        std::size_t to = start;
        for (;;) {
            placed[to] = true;
            const auto from = static_cast<std::size_t>(order[to]);
            if (from == start) {
                entries[to] = std::move(held);
                break;
            }
            entries[to] = std::move(entries[from]);
            to = from;
        }
    }
}

template <class Rec>
void SortNewestFirst(Table<Rec, MaxScores> &table)
{
    std::vector<Rec> &entries = table.Entries();
    if (entries.size() < 2)
        return;
    std::vector<std::uint64_t> keys(entries.size());
    bool packable = true;
    for (std::size_t k = 0; k < entries.size() && packable; ++k)
        packable = PackDate(entries[k].Date, keys[k]);
    if (packable) {
        // A table in order, as every file the program writes, makes no
        // exchange at all.
        if (std::is_sorted(keys.begin(), keys.end(), std::greater<>{}))
            return;
        Permute(entries, ExchangeOrder(std::move(keys)));
        return;
    }
    std::vector<std::string_view> dates;
    dates.reserve(entries.size());
    for (const Rec &rec : entries)
        dates.push_back(TrueText(rec.Date));
    Permute(entries, ExchangeOrder(std::move(dates)));
}

// The file's bytes for the table: one line per score, CR LF after each.
std::string ScoreFileBytes(const TScoreTable &table)
{
    std::string bytes;
    std::string line;
    for (int n = 1; n <= table.Count(); ++n) {
        const TScoreRec &rec = table[n];
        line.clear();
        AppendField(line, rec.Date);
        AppendField(line, rec.CourseName);
        AppendField(line, rec.Score);
        AppendField(line, rec.Rating);
        AppendField(line, rec.Slope);
        AppendField(line, rec.Comment);
        for (const std::string &hole : rec.HoleScore)
            AppendField(line, hole);
        for (const std::string &putts : rec.Putts)
            AppendField(line, putts);
        AppendField(line, rec.AdjScore);
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

} // namespace

void ClearScoreRec(TScoreTable &table, int n) { table[n] = TScoreRec{}; }

void LoadScores(TScoreTable &table, std::string_view shortName)
{
    LoadLines(table, shortName, [](TScoreRec &rec, std::string_view line) { ReadLine(rec, line); });
}

TFileMark LoadScoresMarked(TScoreTable &table, std::string_view shortName)
{
    TFileMark mark;
    LoadLines(table, shortName, [](TScoreRec &rec, std::string_view line) { ReadLine(rec, line); }, &mark);
    return mark;
}

void LoadScoreSummaries(TScoreSummaryTable &table, std::string_view shortName)
{
    LoadLines(table, shortName,
              [](TScoreSummaryRec &rec, std::string_view line) { ReadLine(rec, line); });
}

void SortScores(TScoreTable &table) { SortNewestFirst(table); }
void SortScores(TScoreSummaryTable &table) { SortNewestFirst(table); }

void SaveScores(const TScoreTable &table, std::string_view shortName)
{
    WriteDataFile(ScoreFileName(shortName), ScoreFileBytes(table));
}

bool SaveScoresOver(const TScoreTable &table, TFileMark &mark)
{
    if (!mark.FileUnchanged())
        return false;
    std::string bytes = ScoreFileBytes(table);
    WriteDataFile(mark.Name(), bytes);
    mark = TFileMark(mark.Name(), bytes);
    return true;
}

} // namespace fl
