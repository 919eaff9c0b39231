#include "scores.h"

#include "dates.h"
#include "errors.h"
#include "files.h"
#include "roster.h"
#include "text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// A record read again in place mostly gets texts of the length of those it
// held (dates follow dates, one-digit hole values one-digit ones), so the
// characters are put in place without the library's general assignment,
// which costs more than the rest of reading a field.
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

// The texts of one score line in file order, each cut to its width kept on
// reading, and the placeholders of the fields the line does not reach. They
// point into the line, into `widened` (a legacy date) or at the placeholders.
template <std::size_t N>
struct LineTexts {
    std::array<std::string_view, N> text;
    std::string widened;
};

template <std::size_t N>
using RecOf = std::conditional_t<N == ScoreFieldCount, TScoreRec, TScoreSummaryRec>;

template <std::size_t N>
const std::array<std::string_view, N> &Placeholders()
{
    static RecOf<N> blank;
    static const std::array<std::string_view, N> texts = [] {
        std::array<std::string_view, N> views;
        const auto fields = FieldsOf(blank);
        for (std::size_t k = 0; k < N; ++k)
            views[k] = *fields[k];
        return views;
    }();
    return texts;
}

// The "~" of a line from a place on, one bit (or one byte's top bit) for each
// character of a block. Where the processor compares sixteen characters at
// once, a block is 64 of them: the search is the greater part of reading a
// line of short fields, and what costs in it is the end of each block's loop,
// which the processor cannot foresee; with 64 there are two or three in a line.
#if defined(__SSE2__)
constexpr std::size_t FieldSearchBlock = 64;
constexpr int BitsPerChar = 1;

inline std::uint64_t FieldEndsIn16(const char *p)
{
    const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chars, _mm_set1_epi8(FieldEnd))));
}

inline std::uint64_t FieldEndsFrom(std::string_view line, std::size_t from)
{
    std::uint64_t ends = 0;
    for (std::size_t k = 0; k < FieldSearchBlock; k += 16) {
        const std::size_t at = from + k;
        if (at + 16 <= line.size()) {
            ends |= FieldEndsIn16(line.data() + at) << k;
            continue;
        }
        if (at >= line.size())
            break;
        // The last characters: the sixteen that end the line, so that nothing
        // beyond it is read, without those already looked at.
        if (line.size() >= 16) {
            ends |= (FieldEndsIn16(line.data() + line.size() - 16) >> (at + 16 - line.size())) << k;
        } else {
            char last[16] = {};
            std::memcpy(last, line.data() + at, line.size() - at);
            ends |= FieldEndsIn16(last) << k;
        }
        break;
    }
    return ends;
}
#else
constexpr std::size_t FieldSearchBlock = 8;
constexpr int BitsPerChar = 8;

inline std::uint64_t FieldEndsFrom(std::string_view line, std::size_t from)
{
    return MatchingBytes(line.data() + from, line.size() - from, FieldEnd);
}
#endif

// Takes the texts of the fields the line closes, cut to their widths, and the
// placeholders of the rest.
template <std::size_t N>
void SplitLine(std::string_view line, LineTexts<N> &texts)
{
    static constexpr auto widths = WidthsOf<N>();
    std::size_t closed = 0;
    std::size_t start = 0;
    for (std::size_t base = 0; base < line.size() && closed < N; base += FieldSearchBlock) {
        for (std::uint64_t ends = FieldEndsFrom(line, base); ends != 0 && closed < N; ends &= ends - 1) {
            const std::size_t end = base + static_cast<std::size_t>(std::countr_zero(ends) / BitsPerChar);
            const std::string_view text(line.data() + start, end - start);
            start = end + 1;
            // No more bytes than the width: no more characters either.
            const std::size_t width = widths[closed];
            texts.text[closed++] = text.size() <= width ? text : CutChars(text, width);
        }
    }
    if (closed > 0 && HasSixChars(texts.text[0])) {
        texts.widened = WidenLegacyDate(texts.text[0]);
        texts.text[0] = texts.widened;
    }
    if (closed == N)
        return;
    std::size_t from = closed;
    if constexpr (N > CommentField) {
        // Older files end a line with the comment, not closed by "~".
        if (closed == CommentField) {
            texts.text[CommentField] = CutChars(line.substr(start), CommentLimit);
            from = CommentField + 1;
        }
    }
    const auto &placeholders = Placeholders<N>();
    for (std::size_t field = from; field < N; ++field)
        texts.text[field] = placeholders[field];
}

template <std::size_t N>
void AssignTexts(RecOf<N> &rec, const LineTexts<N> &texts)
{
    const auto fields = FieldsOf(rec);
    for (std::size_t k = 0; k < N; ++k)
        AssignText(*fields[k], texts.text[k]);
}

template <std::size_t First, std::size_t... Hole>
std::array<std::string, HolesPerRound> HoleTexts(const LineTexts<ScoreFieldCount> &texts,
                                                 std::index_sequence<Hole...>)
{
    return {std::string(texts.text[First + Hole])...};
}

// A new record made of the texts, each string built once at its length. (A
// record made of its placeholders and then given the texts costs as much
// again, most of it in the 36 hole texts.)
TScoreRec RecordOf(const LineTexts<ScoreFieldCount> &texts)
{
    const auto &t = texts.text;
    const auto holes = std::make_index_sequence<HolesPerRound>();
    return TScoreRec{.Date = std::string(t[0]),
                     .CourseName = std::string(t[1]),
                     .Score = std::string(t[2]),
                     .Rating = std::string(t[3]),
                     .Slope = std::string(t[4]),
                     .Comment = std::string(t[CommentField]),
                     .HoleScore = HoleTexts<FirstHoleField>(texts, holes),
                     .Putts = HoleTexts<FirstPuttsField>(texts, holes),
                     .AdjScore = std::string(t[AdjScoreField])};
}

TScoreSummaryRec RecordOf(const LineTexts<SummaryFieldCount> &texts)
{
    const auto &t = texts.text;
    return TScoreSummaryRec{.Date = std::string(t[0]),
                            .CourseName = std::string(t[1]),
                            .Score = std::string(t[2]),
                            .Rating = std::string(t[3]),
                            .Slope = std::string(t[4])};
}

// Hands the record to emplace_back, which builds it in place from RecordOf's
// result rather than moving a finished one in.
template <std::size_t N>
struct Built {
    const LineTexts<N> &texts;
    operator RecOf<N>() const { return RecordOf(texts); }
};

// Reads every line of the golfer's file into an entry. Entries the table
// already holds are filled again in place, so a window that loads golfer
// after golfer into one table keeps the space of the texts; new ones are built
// from the line's texts. A failure to read leaves the table empty. When mark
// is given it notes what the file held.
template <class Rec>
void LoadLines(Table<Rec, MaxScores> &table, std::string_view shortName, TFileMark *mark = nullptr)
{
    constexpr std::size_t N = std::tuple_size_v<decltype(FieldsOf(std::declval<Rec &>()))>;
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
    LineTexts<N> texts;
    ForEachLine(bytes, [&](std::string_view line) {
        SplitLine(line, texts);
        if (n < entries.size())
            AssignTexts(entries[n], texts);
        else
            entries.emplace_back(Built<N>{texts});
        ++n;
    });
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(n), entries.end());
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
        SortGreatestFirst(entries, keys);
        return;
    }
    std::vector<std::string_view> dates;
    dates.reserve(entries.size());
    for (const Rec &rec : entries)
        dates.push_back(TrueText(rec.Date));
    SortGreatestFirst(entries, dates);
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

void LoadScores(TScoreTable &table, std::string_view shortName) { LoadLines(table, shortName); }

TFileMark LoadScoresMarked(TScoreTable &table, std::string_view shortName)
{
    TFileMark mark;
    LoadLines(table, shortName, &mark);
    return mark;
}

void LoadScoreSummaries(TScoreSummaryTable &table, std::string_view shortName) { LoadLines(table, shortName); }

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

void AppendScore(TScoreTable &table, std::string_view shortName, const TScoreRec &score)
{
    LoadScores(table, shortName);
    if (table.Full())
        throw ECapacityError(std::string(ScoreFileFullText));
    table[table.Add()] = score;
    SortScores(table);
    SaveScores(table, shortName);
}

} // namespace fl
