#include "scores.h"

#include "dates.h"
#include "errors.h"
#include "files.h"
#include "roster.h"
#include "text.h"
#include "whsfiles.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <forward_list>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace fl {
namespace {

// The readers below are inlined into the building of a record, whatever the
// compiler makes of their size, so that the reader's place in the line stays
// in registers: the stores of the texts' bytes could otherwise change it, for
// all the compiler knows, and it would be stored and loaded again around each
// of them.

constexpr std::size_t SummaryFieldCount = 5;
constexpr std::size_t CommentField = 5;
constexpr std::size_t FirstHoleField = 6;
constexpr std::size_t FirstPuttsField = FirstHoleField + HolesPerRound;
constexpr std::size_t AdjScoreField = FirstPuttsField + HolesPerRound;

// Calls visit(k, text) for each text of a record, in file order, k from 0.
template <class Visit>
void ForEachField(const TScoreRec &rec, Visit &&visit)
{
    visit(0, rec.Date);
    visit(1, rec.CourseName);
    visit(2, rec.Score);
    visit(3, rec.Rating);
    visit(4, rec.Slope);
    visit(CommentField, rec.Comment);
    for (std::size_t h = 0; h < HolesPerRound; ++h)
        visit(FirstHoleField + h, rec.HoleScore[h]);
    for (std::size_t h = 0; h < HolesPerRound; ++h)
        visit(FirstPuttsField + h, rec.Putts[h]);
    visit(AdjScoreField, rec.AdjScore);
}

template <class Visit>
void ForEachField(const TScoreSummaryRec &rec, Visit &&visit)
{
    visit(0, rec.Date);
    visit(1, rec.CourseName);
    visit(2, rec.Score);
    visit(3, rec.Rating);
    visit(4, rec.Slope);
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

FL_ALWAYS_INLINE std::uint64_t ByteSwapped(std::uint64_t word)
{
    std::uint64_t swapped = 0;
    for (int k = 0; k < 8; ++k)
        swapped |= ((word >> (8 * k)) & 0xFF) << (56 - 8 * k);
    return swapped;
}

// The eight bytes from p on, the first one lowest.
FL_ALWAYS_INLINE std::uint64_t Word(const char *p)
{
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    if constexpr (std::endian::native == std::endian::big)
        word = ByteSwapped(word);
    return word;
}

// Bytes that are followed by CopySlack more, as the records' texts are taken
// from: a view of all but the padding.
class PaddedText {
public:
    std::string_view Hold(std::string_view text)
    {
        bytes_.assign(text);
        bytes_.append(CopySlack, '\0');
        return std::string_view(bytes_).substr(0, text.size());
    }

private:
    std::string bytes_;
};

template <std::size_t N>
using RecOf = std::conditional_t<N == ScoreFieldCount, TScoreRec, TScoreSummaryRec>;

// The placeholders of a blank record, each followed by CopySlack zero bytes.
template <std::size_t N>
const std::array<std::string_view, N> &Placeholders()
{
    static const RecOf<N> blank{};
    static const std::string pool = [] {
        std::string bytes;
        ForEachField(blank, [&bytes](std::size_t, std::string_view text) {
            bytes += text;
            bytes.append(CopySlack, '\0');
        });
        return bytes;
    }();
    static const std::array<std::string_view, N> texts = [] {
        std::array<std::string_view, N> views;
        std::size_t at = 0;
        ForEachField(blank, [&](std::size_t k, std::string_view text) {
            views[k] = std::string_view(pool).substr(at, text.size());
            at += text.size() + CopySlack;
        });
        return views;
    }();
    return texts;
}

// The "~" of a line from a place on, one bit (or one byte's top bit) for each
// character of a block. Where the processor compares sixteen characters at
// once, a block is 64 of them: the search is the greater part of reading a
// line of short fields, and what costs in it is the end of each block's loop,
// which the processor cannot foresee; with 64 there are two or three in a line.
// The lines read are followed by CopySlack readable bytes, so a block is read
// whole and the bits past the line's end are cleared.
#if defined(__SSE2__)
constexpr std::size_t FieldSearchBlock = 64;
constexpr int BitsPerChar = 1;

FL_ALWAYS_INLINE std::uint64_t FieldEndsIn16(const char *p)
{
    const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chars, _mm_set1_epi8(FieldEnd))));
}

FL_ALWAYS_INLINE std::uint64_t FieldEndsFrom(std::string_view line, std::size_t from)
{
    const char *p = line.data() + from;
    const std::uint64_t ends = FieldEndsIn16(p) | FieldEndsIn16(p + 16) << 16 | FieldEndsIn16(p + 32) << 32
                               | FieldEndsIn16(p + 48) << 48;
    const std::size_t left = line.size() - from;
    return left >= FieldSearchBlock ? ends : ends & ((std::uint64_t(1) << left) - 1);
}
#else
constexpr std::size_t FieldSearchBlock = 8;
constexpr int BitsPerChar = 8;

FL_ALWAYS_INLINE std::uint64_t FieldEndsFrom(std::string_view line, std::size_t from)
{
    return MatchingBytes(line.data() + from, line.size() - from, FieldEnd);
}
#endif

// CutChars, inlined: a call among the fields (even std::string_view::substr,
// which the compiler may keep out of line) would make it keep the reader's
// place and the field's text in memory rather than in registers.
template <std::size_t N>
FL_ALWAYS_INLINE std::string_view FirstChars(std::string_view text)
{
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && chars++ == N)
            return std::string_view(text.data(), i);
    }
    return text;
}

// The end of the line's first field (its first "~"), or none.
FL_ALWAYS_INLINE bool FirstFieldEnd(std::string_view line, std::size_t &end)
{
    for (std::size_t base = 0; base < line.size(); base += FieldSearchBlock) {
        if (const std::uint64_t ends = FieldEndsFrom(line, base)) {
            end = base + static_cast<std::size_t>(std::countr_zero(ends) / BitsPerChar);
            return true;
        }
    }
    return false;
}

// A record's date from the text of its first field, cut to its width: a date
// of six characters is a legacy one, widened by the century rule.
FL_ALWAYS_INLINE std::string_view DateOf(std::string_view text, PaddedText &widened)
{
    // Eight bytes of ASCII, as the program writes a date, are no legacy one.
    if (text.size() == 8 && (Word(text.data()) & 0x8080808080808080u) == 0)
        return text;
    return HasSixChars(text) ? widened.Hold(WidenLegacyDate(text)) : text;
}

// The fields of one score line in file order, as a record's initializers ask
// for them: each is the text before its "~", cut to its width kept on
// reading, or the field's placeholder once the line has no "~" left. The line
// is followed by CopySlack readable bytes, and so is every text.
template <std::size_t N>
class LineReader {
    static_assert(CopySlack >= FieldSearchBlock);

public:
    LineReader(std::string_view line, PaddedText &widened, const std::array<std::string_view, N> &placeholders)
        : line_(line), widened_(widened), placeholders_(placeholders), ends_(FieldEndsFrom(line, 0))
    {
    }

    // Field K, asked for in order: fields cannot be skipped.
    template <std::size_t K, std::size_t Width>
    FL_ALWAYS_INLINE std::string_view Field()
    {
        std::string_view text;
        if (!Next(text)) [[unlikely]]
            return placeholders_[K];
        // No more bytes than the width: no more characters either.
        if (text.size() <= Width) [[likely]]
            return text;
        return FirstChars<Width>(text);
    }

    FL_ALWAYS_INLINE std::string_view Date() { return DateOf(Field<0, DateLimit>(), widened_); }

    // Older files end a line with the comment, not closed by "~".
    FL_ALWAYS_INLINE std::string_view Comment()
    {
        static_assert(N > CommentField);
        if (!open_)
            return placeholders_[CommentField];
        std::string_view text;
        if (!Next(text))
            return FirstChars<CommentLimit>(std::string_view(line_.data() + start_, line_.size() - start_));
        return text.size() <= CommentLimit ? text : FirstChars<CommentLimit>(text);
    }

private:
    // The text before the next "~"; false once there is none. Once the line
    // is used up, every later block lies past its end.
    FL_ALWAYS_INLINE bool Next(std::string_view &text)
    {
        while (ends_ == 0) [[unlikely]] {
            base_ += FieldSearchBlock;
            if (base_ >= line_.size()) {
                open_ = false;
                return false;
            }
            ends_ = FieldEndsFrom(line_, base_);
        }
        const std::size_t end = base_ + static_cast<unsigned>(std::countr_zero(ends_) / BitsPerChar);
        ends_ &= ends_ - 1;
        text = std::string_view(line_.data() + start_, end - start_);
        start_ = end + 1;
        return true;
    }

    std::string_view line_;
    PaddedText &widened_;
    const std::array<std::string_view, N> &placeholders_;
    std::size_t base_ = 0;  // the block searched
    std::size_t start_ = 0; // of the next field
    std::uint64_t ends_;    // the "~" of the block not yet taken
    bool open_ = true;      // a "~" may follow
};

template <std::size_t First, std::size_t... Hole>
FL_ALWAYS_INLINE THoleTexts HoleTexts(LineReader<ScoreFieldCount> &line, std::index_sequence<Hole...>)
{
    return {THoleText(FromPadded, line.Field<First + Hole, HoleValueReadWidth>())...};
}

// A new record made of the line's texts, each put in place once as the
// initializers take them in order: they are cut to their reading widths,
// which are within the limits.
FL_ALWAYS_INLINE TScoreRec RecordOf(LineReader<ScoreFieldCount> &line)
{
    const auto holes = std::make_index_sequence<HolesPerRound>();
    return TScoreRec{.Date = TDateText(FromPadded, line.Date()),
                     .CourseName = TScoreCourseText(FromPadded, line.Field<1, CourseNameLimit>()),
                     .Score = TScoreText(FromPadded, line.Field<2, ScoreReadWidth>()),
                     .Rating = TRatingText(FromPadded, line.Field<3, RatingLimit>()),
                     .Slope = TSlopeText(FromPadded, line.Field<4, SlopeLimit>()),
                     .Comment = TCommentText(FromPadded, line.Comment()),
                     .HoleScore = HoleTexts<FirstHoleField>(line, holes),
                     .Putts = HoleTexts<FirstPuttsField>(line, holes),
                     .AdjScore = TAdjScoreText(FromPadded, line.Field<AdjScoreField, AdjScoreReadWidth>())};
}

FL_ALWAYS_INLINE TScoreSummaryRec RecordOf(LineReader<SummaryFieldCount> &line)
{
    return TScoreSummaryRec{.Date = TDateText(FromPadded, line.Date()),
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
    PaddedText &widened;
    const std::array<std::string_view, N> &placeholders;
    operator RecOf<N>() const
    {
        LineReader<N> reader(line, widened, placeholders);
        return RecordOf(reader);
    }
};

template <class Rec>
constexpr std::size_t FieldCountOf = std::is_same_v<Rec, TScoreRec> ? ScoreFieldCount : SummaryFieldCount;

// A date's true text of up to eight bytes, packed big-endian and padded with
// zero bytes, compares as an integer exactly as the text compares by
// character code: a true text holds no NUL, so a prefix still comes first.
// False for a longer text.
constexpr std::size_t PackedDateBytes = 8;

bool PackDate(std::string_view date, std::uint64_t &key)
{
    date = TrueText(date);
    if (date.size() > PackedDateBytes)
        return false;
    key = 0;
    for (std::size_t k = 0; k < PackedDateBytes; ++k)
        key = key << 8 | (k < date.size() ? static_cast<unsigned char>(date[k]) : 0u);
    return true;
}

// PackDate of a date followed by CopySlack readable bytes, as in a padded
// line: its eight bytes read at once.
FL_ALWAYS_INLINE bool PackPaddedDate(std::string_view date, std::uint64_t &key)
{
    if (date.size() > PackedDateBytes)
        return PackDate(date, key);
    const std::uint64_t word = Word(date.data());
    // The first NUL, the lowest zero byte of the word, ends the true text.
    const std::uint64_t zeros = (word - 0x0101010101010101u) & ~word & 0x8080808080808080u;
    const std::size_t length = std::min(date.size(), static_cast<std::size_t>(std::countr_zero(zeros) / 8));
    key = length == 0 ? 0 : ByteSwapped(word) & ~std::uint64_t(0) << (64 - 8 * length);
    return true;
}

// A packed date of eight digits, as every date the program writes, as the
// number it spells: the same order in half the room, and the dates of a
// golfer's years lie close together, which sorts faster.
bool DigitsOnly(std::uint64_t packed, std::uint32_t &key)
{
    constexpr std::uint64_t high = 0xF0F0F0F0F0F0F0F0u, low = 0x0F0F0F0F0F0F0F0Fu;
    std::uint64_t digits = packed & low;
    if ((packed & high) != 0x3030303030303030u || ((digits + 0x0606060606060606u) & high) != 0)
        return false;
    // Pairs of digits, then fours, then all eight, the first digit highest.
    digits = (digits >> 8 & 0x00FF00FF00FF00FFu) * 10 + (digits & 0x00FF00FF00FF00FFu);
    digits = (digits >> 16 & 0x0000FFFF0000FFFFu) * 100 + (digits & 0x0000FFFF0000FFFFu);
    key = static_cast<std::uint32_t>((digits >> 32) * 10000 + (digits & 0xFFFFFFFFu));
    return true;
}

// The order SortGreatestFirst gives dates packed by PackDate, or nothing when
// they are in order already.
std::vector<int> NewestFirstOrder(const std::vector<std::uint64_t> &packed)
{
    if (std::is_sorted(packed.begin(), packed.end(), std::greater<>{}))
        return {};
    std::vector<std::uint32_t> digits(packed.size());
    bool short_ = true;
    for (std::size_t k = 0; k < packed.size() && short_; ++k)
        short_ = DigitsOnly(packed[k], digits[k]);
    return short_ ? GreatestFirstExchangeOrder(digits) : GreatestFirstExchangeOrder(packed);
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
        const std::vector<int> order = NewestFirstOrder(keys);
        if (!order.empty())
            MoveIntoOrder(entries, order);
        return;
    }
    std::vector<std::string_view> dates;
    dates.reserve(entries.size());
    for (const Rec &rec : entries)
        dates.push_back(TrueText(rec.Date));
    SortGreatestFirst(entries, dates);
}

// The lines of a golfer's score file, each followed by CopySlack readable
// bytes: the file's own, or a copy of a line decoded from Windows-1252.
class ScoreFileLines {
    // About what a line of hole-by-hole scores takes.
    static constexpr std::size_t TypicalLineBytes = 120;

public:
    // Hands each line to visit as it is read.
    template <class Visit>
    ScoreFileLines(std::string_view shortName, Visit &&visit)
        : padded_(ReadScoreFile(shortName, exists_))
    {
        const std::string_view bytes = std::string_view(padded_).substr(0, padded_.size() - CopySlack);
        lines_.reserve(std::max<std::size_t>(MaxScores, bytes.size() / TypicalLineBytes));
        ForEachLine(bytes, [&](std::string_view line) {
            const bool inFile = std::less_equal<>{}(bytes.data(), line.data())
                                && std::less_equal<>{}(line.data() + line.size(), bytes.data() + bytes.size());
            visit(lines_.emplace_back(inFile ? line : decoded_.emplace_front().Hold(line)));
        });
    }

    const std::vector<std::string_view> &Lines() const { return lines_; }
    // Whether there was a file; a golfer without one has no scores.
    bool Exists() const { return exists_; }
    // The file's bytes as read, taken away: the lines are gone with them.
    std::string TakeBytes() &&
    {
        lines_.clear();
        decoded_.clear();
        padded_.resize(padded_.size() - CopySlack);
        return std::move(padded_);
    }

private:
    // The file's bytes and CopySlack zero bytes; those alone when there is none.
    static std::string ReadScoreFile(std::string_view shortName, bool &exists)
    {
        std::optional<std::string> bytes = ReadDataFilePaddedIfAny(ScoreFileName(shortName), CopySlack);
        exists = bytes.has_value();
        return bytes ? std::move(*bytes) : std::string(CopySlack, '\0');
    }

    bool exists_ = false;
    std::string padded_;
    std::forward_list<PaddedText> decoded_; // allocates nothing until a line needs it
    std::vector<std::string_view> lines_;
};

enum class LineOrder { AsInFile, NewestFirst };

// Reads every line of the golfer's file into an entry, in place of what the
// table held, in the file's order or sorted as SortNewestFirst sorts. Sorted,
// the records are built in their places from the lines' dates, rather than
// built and then moved. A failure to read leaves the table empty.
template <class Rec>
void LoadLines(Table<Rec, MaxScores> &table, std::string_view shortName, LineOrder order, TFileMark *mark = nullptr)
{
    constexpr std::size_t N = FieldCountOf<Rec>;
    PaddedText widened;
    const auto &placeholders = Placeholders<N>();
    // The dates are taken as the lines are read, while each is at hand.
    std::vector<std::uint64_t> keys;
    bool packable = order == LineOrder::NewestFirst;
    if (packable)
        keys.reserve(MaxScores);
    std::optional<ScoreFileLines> file;
    try {
        file.emplace(shortName, [&](std::string_view line) {
            if (!packable)
                return;
            std::size_t end = 0;
            const std::string_view field = FirstFieldEnd(line, end) ? line.substr(0, end) : placeholders[0];
            const std::string_view text = field.size() <= DateLimit ? field : FirstChars<DateLimit>(field);
            packable = PackPaddedDate(DateOf(text, widened), keys.emplace_back());
        });
    } catch (...) {
        table.Clear();
        throw;
    }
    const std::vector<std::string_view> &lines = file->Lines();
    std::vector<Rec> &entries = table.Entries();
    entries.clear();
    entries.reserve(std::max<std::size_t>(MaxScores, lines.size()));
    const auto build = [&](std::string_view line) { entries.emplace_back(Built<N>{line, widened, placeholders}); };
    if (order == LineOrder::NewestFirst && lines.size() > 1 && !packable) {
        std::for_each(lines.begin(), lines.end(), build);
        SortNewestFirst(table);
    } else {
        const std::vector<int> sorted =
            order == LineOrder::NewestFirst && lines.size() > 1 ? NewestFirstOrder(keys) : std::vector<int>{};
        if (!sorted.empty()) {
            for (const int from : sorted)
                build(lines[static_cast<std::size_t>(from)]);
        } else {
            std::for_each(lines.begin(), lines.end(), build);
        }
    }
    // The records hold their own texts; the bytes go to the mark.
    if (mark)
        *mark = file->Exists() ? TFileMark(ScoreFileName(shortName), std::move(*file).TakeBytes())
                               : TFileMark::NoFile(ScoreFileName(shortName));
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
        for (const THoleText &hole : rec.HoleScore)
            AppendField(line, hole);
        for (const THoleText &putts : rec.Putts)
            AppendField(line, putts);
        AppendField(line, rec.AdjScore);
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

} // namespace

void ClearScoreRec(TScoreTable &table, int n) { table[n] = TScoreRec{}; }

void LoadScores(TScoreTable &table, std::string_view shortName) { LoadLines(table, shortName, LineOrder::AsInFile); }

TFileMark LoadScoresMarked(TScoreTable &table, std::string_view shortName)
{
    TFileMark mark;
    LoadLines(table, shortName, LineOrder::NewestFirst, &mark);
    return mark;
}

void LoadScoreSummaries(TScoreSummaryTable &table, std::string_view shortName)
{
    LoadLines(table, shortName, LineOrder::AsInFile);
}

void LoadScoresNewestFirst(TScoreTable &table, std::string_view shortName)
{
    LoadLines(table, shortName, LineOrder::NewestFirst);
}

void LoadScoreSummariesNewestFirst(TScoreSummaryTable &table, std::string_view shortName)
{
    LoadLines(table, shortName, LineOrder::NewestFirst);
}

void SortScores(TScoreTable &table) { SortNewestFirst(table); }
void SortScores(TScoreSummaryTable &table) { SortNewestFirst(table); }

void SaveScores(const TScoreTable &table, std::string_view shortName)
{
    CarryWhsTerms(table, shortName);
    WriteDataFile(ScoreFileName(shortName), ScoreFileBytes(table));
}

bool SaveScoresOver(const TScoreTable &table, TFileMark &mark)
{
    // No other save comes between the check and the write.
    const TDataFolderLock lock;
    if (!mark.FileUnchanged())
        return false;
    CarryWhsTerms(table, std::string_view(mark.Name()).substr(0, mark.Name().size() - 4)); // less ".hkp"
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
