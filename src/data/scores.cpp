#include "scores.h"

#include "dates.h"
#include "files.h"
#include "roster.h"
#include "text.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace fl {
namespace {

constexpr int SummaryFieldCount = 5;
constexpr int CommentField = 5;
constexpr int FirstHoleField = 6;
constexpr int FirstPuttsField = FirstHoleField + HolesPerRound;
constexpr int AdjScoreField = FirstPuttsField + HolesPerRound;

// The five fields that the full and the summary record share, file fields 1 to 5.
template <class Rec>
void StoreLeadingField(Rec &rec, int field, std::string_view text)
{
    switch (field) {
    case 0: rec.Date = WidenLegacyDate(CutChars(text, DateLimit)); break;
    case 1: rec.CourseName = CutChars(text, CourseNameLimit); break;
    case 2: rec.Score = CutChars(text, ScoreReadWidth); break;
    case 3: rec.Rating = CutChars(text, RatingLimit); break;
    case 4: rec.Slope = CutChars(text, SlopeLimit); break;
    default: break;
    }
}

void StoreField(TScoreRec &rec, int field, std::string_view text)
{
    if (field < CommentField)
        StoreLeadingField(rec, field, text);
    else if (field == CommentField)
        rec.Comment = CutChars(text, CommentLimit);
    else if (field < FirstPuttsField)
        rec.HoleScore[static_cast<std::size_t>(field - FirstHoleField)] = CutChars(text, HoleValueReadWidth);
    else if (field < AdjScoreField)
        rec.Putts[static_cast<std::size_t>(field - FirstPuttsField)] = CutChars(text, HoleValueReadWidth);
    else
        rec.AdjScore = CutChars(text, AdjScoreReadWidth);
}

// Reads every line of the golfer's file into a fresh entry; read(rec, line)
// fills it. The table is emptied first, so a failure to open leaves it empty.
template <class Rec, class Read>
void LoadLines(Table<Rec, MaxScores> &table, std::string_view shortName, Read &&read)
{
    table.Clear();
    const std::vector<std::string> lines = ReadDataLines(ScoreFileName(shortName));
    table.Reserve(std::max(static_cast<int>(lines.size()), MaxScores));
    for (const std::string &line : lines)
        read(table[table.Add()], line);
}

// The exchange sort newest first: for i from 1 to count - 1, for j from i + 1
// to count, exchange entries i and j when date i < date j. It is not stable,
// and the order it leaves among equal dates is what the score list shows, so
// the procedure itself is kept, run on keys and positions. Returns for each
// place the 0-based index of the entry that ends there.
template <class Key>
std::vector<int> ExchangeOrder(std::vector<Key> keys)
{
    const int n = static_cast<int>(keys.size());
    std::vector<int> order(keys.size());
    for (int k = 0; k < n; ++k)
        order[static_cast<std::size_t>(k)] = k;
    // A table in order (every file the program writes) makes no exchange at all.
    if (std::is_sorted(keys.begin(), keys.end(), std::greater<>{}))
        return order;
    for (int i = 0; i + 1 < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            const auto a = static_cast<std::size_t>(i);
            const auto b = static_cast<std::size_t>(j);
            if (keys[a] < keys[b]) {
                std::swap(keys[a], keys[b]);
                std::swap(order[a], order[b]);
            }
        }
    }
    return order;
}

// Dates of up to eight bytes, packed big-endian and padded with zero bytes,
// compare as integers exactly as the texts compare by character code: a true
// text holds no NUL, so a shorter text that is a prefix still comes first.
constexpr std::size_t PackedDateBytes = 8;

std::uint64_t PackedDate(std::string_view date)
{
    std::uint64_t key = 0;
    for (std::size_t k = 0; k < PackedDateBytes; ++k)
        key = (key << 8) | (k < date.size() ? static_cast<unsigned char>(date[k]) : 0u);
    return key;
}

template <class Rec>
void SortNewestFirst(Table<Rec, MaxScores> &table)
{
    const int n = table.Count();
    if (n < 2)
        return;
    std::vector<Rec> &entries = table.Entries();
    std::vector<std::string_view> dates;
    dates.reserve(entries.size());
    for (const Rec &rec : entries)
        dates.push_back(TrueText(rec.Date));

    std::vector<int> order;
    const bool packable = std::all_of(dates.begin(), dates.end(),
                                      [](std::string_view d) { return d.size() <= PackedDateBytes; });
    if (packable) {
        std::vector<std::uint64_t> keys;
        keys.reserve(dates.size());
        for (const std::string_view d : dates)
            keys.push_back(PackedDate(d));
        order = ExchangeOrder(std::move(keys));
    } else {
        order = ExchangeOrder(std::move(dates));
    }

    std::vector<Rec> sorted;
    sorted.reserve(entries.capacity());
    for (const int from : order)
        sorted.push_back(std::move(entries[static_cast<std::size_t>(from)]));
    entries = std::move(sorted);
}

// A field as it goes into the file: its true text, without the characters that
// would end the field or the line early. The windows keep them out already; a
// stray one here would shift every later field of the score on the next reading.
void AppendField(std::string &line, std::string_view text)
{
    for (const char c : TrueText(text)) {
        if (c != FieldEnd && c != '\r' && c != '\n')
            line += c;
    }
    line += FieldEnd;
}

} // namespace

void ClearScoreRec(TScoreTable &table, int n) { table[n] = TScoreRec{}; }

void LoadScores(TScoreTable &table, std::string_view shortName)
{
    LoadLines(table, shortName, [](TScoreRec &rec, std::string_view line) {
        const FieldScan scan = ScanFields(line, ScoreFieldCount, [&rec](int field, std::string_view text) {
            StoreField(rec, field, text);
        });
        // Older files end a line with the comment, not closed by "~".
        if (scan.closed == CommentField)
            rec.Comment = CutChars(scan.tail, CommentLimit);
    });
}

void LoadScoreSummaries(TScoreSummaryTable &table, std::string_view shortName)
{
    LoadLines(table, shortName, [](TScoreSummaryRec &rec, std::string_view line) {
        ScanFields(line, SummaryFieldCount, [&rec](int field, std::string_view text) {
            StoreLeadingField(rec, field, text);
        });
    });
}

void SortScores(TScoreTable &table) { SortNewestFirst(table); }
void SortScores(TScoreSummaryTable &table) { SortNewestFirst(table); }

void SaveScores(const TScoreTable &table, std::string_view shortName)
{
    TextFileWriter file(ScoreFileName(shortName));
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
        file.WriteLine(line);
    }
    file.Commit();
}

} // namespace fl
