#include "whsfiles.h"

#include "convert.h"
#include "encoding.h"
#include "files.h"
#include "roster.h"
#include "text.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstring>
#include <map>
#include <tuple>

namespace fl {
namespace {

// Name, 18 stroke indexes, two ratings and slopes.
constexpr int WhsCourseFieldCount = 1 + HolesPerRound + 4;
// Date, course, the score's name, kind, PCC; a sixth field names the score
// file a line holds for alone.
constexpr int WhsScoreFieldCount = 5;

} // namespace

namespace {

std::string WhsCourseLine(const TWhsCourseRec &rec)
{
    std::string line;
    AppendField(line, rec.CourseName);
    for (const std::string &si : rec.StrokeIndex)
        AppendField(line, si);
    AppendField(line, rec.FrontRating);
    AppendField(line, rec.FrontSlope);
    AppendField(line, rec.BackRating);
    AppendField(line, rec.BackSlope);
    return line;
}

TWhsCourseRec WhsCourseOfLine(std::string_view line)
{
    TWhsCourseRec rec;
    ScanFields(line, WhsCourseFieldCount, [&](int field, std::string_view text) {
        if (field == 0)
            rec.CourseName = CutChars(text, CourseNameLimit);
        else if (field <= HolesPerRound)
            rec.StrokeIndex[static_cast<std::size_t>(field - 1)] = CutChars(text, ParLimit);
        else if (field == HolesPerRound + 1)
            rec.FrontRating = CutChars(text, RatingLimit);
        else if (field == HolesPerRound + 2)
            rec.FrontSlope = CutChars(text, SlopeLimit);
        else if (field == HolesPerRound + 3)
            rec.BackRating = CutChars(text, RatingLimit);
        else
            rec.BackSlope = CutChars(text, SlopeLimit);
    });
    return rec;
}

// The file's bytes for the table; none written (and an empty text returned)
// for an empty table where there is no file.
std::string WriteWhsCourses(const TWhsCourseTable &table)
{
    if (table.Count() == 0 && !OwnDataFileExists(WhsCourseFileName))
        return {};
    std::string bytes;
    for (const TWhsCourseRec &rec : table.Entries()) {
        bytes += WhsCourseLine(rec);
        bytes += "\r\n";
    }
    WriteDataFile(WhsCourseFileName, bytes);
    return bytes;
}

} // namespace

std::optional<std::string> ReadWhsFile(std::string_view name)
{
    std::optional<std::string> bytes = ReadOwnDataFileIfAny(name);
    if (bytes)
        RefuseWideEncoding(name, *bytes);
    return bytes;
}

void LoadWhsCourses(TWhsCourseTable &table)
{
    table.Clear();
    const std::optional<std::string> bytes = ReadWhsFile(WhsCourseFileName);
    if (!bytes)
        return;
    for (const std::string &line : SplitLines(*bytes))
        table[table.Add()] = WhsCourseOfLine(line);
}

void LoadWhsCoursesIfChanged(TWhsCourseTable &table, TFileSeen &seen)
{
    if (seen.Unchanged(WhsCourseFileName))
        return;
    // Until the table is made again, it is of no file read.
    seen.Forget();
    table.Clear();
    TFileSeen read;
    const std::optional<std::string> now = ReadOwnDataFileSeen(WhsCourseFileName, read);
    if (now) {
        RefuseWideEncoding(WhsCourseFileName, *now);
        for (const std::string &line : SplitLines(*now))
            table[table.Add()] = WhsCourseOfLine(line);
    }
    seen = std::move(read);
}

void SaveWhsCourses(const TWhsCourseTable &table) { static_cast<void>(WriteWhsCourses(table)); }

void LoadWhsCoursesMarked(TWhsCourseTable &table, TTableMark &mark)
{
    // The file and the table read from the same bytes.
    const TDataFolderLock lock;
    const std::string name(WhsCourseFileName);
    table.Clear();
    std::optional<std::string> bytes = ReadWhsFile(name);
    if (!bytes) {
        mark = TTableMark{TFileMark::NoFile(name), {}};
        return;
    }
    for (const std::string &line : SplitLines(*bytes))
        table[table.Add()] = WhsCourseOfLine(line);
    mark = TTableMark{TFileMark(name, std::move(*bytes)), TableLines(table, WhsCourseLine)};
}

bool SaveWhsCoursesOver(TWhsCourseTable &table, TTableMark &mark)
{
    return SaveTableOver(
        table, mark, WhsCourseLine, [](TWhsCourseTable &theirs) { LoadWhsCourses(theirs); },
        [](TWhsCourseRec &rec, const std::string &line) { rec = WhsCourseOfLine(line); },
        [](TWhsCourseTable &merged) {
            // A course that both changed is there twice, theirs first: this
            // window's entry, the later, stays.
            for (int n = merged.Count(); n >= 1; --n) {
                for (int m = n - 1; m >= 1; --m) {
                    if (TrueText(merged[m].CourseName) == TrueText(merged[n].CourseName)) {
                        merged.Remove(m);
                        --n;
                    }
                }
            }
        },
        WriteWhsCourses, "The course list is full: the stroke indexes and nines of both saves do not fit.");
}

// The pointer goes into the table, so it holds only until the table changes. With duplicate names
// the first entry wins.
const TWhsCourseRec *FindWhsCourse(const TWhsCourseTable &table, std::string_view courseName)
{
    for (const TWhsCourseRec &rec : table.Entries()) {
        if (TrueText(rec.CourseName) == TrueText(courseName))
            return &rec;
    }
    return nullptr;
}

bool TWhsCourseRec::HoldsNothing() const
{
    for (const std::string &si : StrokeIndex) {
        if (!TrueText(si).empty())
            return false;
    }
    for (const std::string *text : {&FrontRating, &FrontSlope, &BackRating, &BackSlope}) {
        if (!TrueText(*text).empty())
            return false;
    }
    return true;
}

void RemoveWhsCourse(TWhsCourseTable &table, std::string_view courseName)
{
    // Counting down keeps the positions still to be visited right after a removal, so duplicates
    // of the name all go.
    for (int n = table.Count(); n >= 1; --n) {
        if (TrueText(table[n].CourseName) == TrueText(courseName))
            table.Remove(n);
    }
}

// Neither oldName nor rec may refer into table, because entries are removed before rec is copied.
// Removing first also frees a place, so a course can be replaced in a full table.
void PutWhsCourse(TWhsCourseTable &table, std::string_view oldName, const TWhsCourseRec &rec)
{
    RemoveWhsCourse(table, oldName);
    RemoveWhsCourse(table, rec.CourseName);
    if (!rec.HoldsNothing() && !table.Full())
        table[table.Add()] = rec;
}

void StoreWhsCourse(const TWhsCourseRec &rec)
{
    // No other save comes between the read and the write.
    const TDataFolderLock lock;
    TWhsCourseTable table;
    LoadWhsCourses(table);
    PutWhsCourse(table, rec.CourseName, rec);
    SaveWhsCourses(table);
}

std::string WhsScoreFileName(std::string_view shortName)
{
    std::string name = ScoreFileName(shortName);
    // The last four characters, taken as the ending with its dot, are swapped for ".whs"; a
    // shorter name would make the subtraction wrap.
    assert(name.size() > 4);
    return name.substr(0, name.size() - 4) + ".whs";
}

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";

std::string HexText(std::uint64_t value)
{
    std::string text(16, '0');
    for (int k = 15; k >= 0; --k) {
        text[static_cast<std::size_t>(k)] = HexDigits[value & 0xF];
        value >>= 4;
    }
    return text;
}

// Each byte's value as a hexadecimal digit (either case), 16 for none.
constexpr std::array<std::uint8_t, 256> HexDigitValues = [] {
    std::array<std::uint8_t, 256> values{};
    values.fill(16);
    for (int d = 0; d < 10; ++d)
        values[static_cast<std::size_t>('0' + d)] = static_cast<std::uint8_t>(d);
    for (int d = 0; d < 6; ++d) {
        values[static_cast<std::size_t>('A' + d)] = static_cast<std::uint8_t>(10 + d);
        values[static_cast<std::size_t>('a' + d)] = static_cast<std::uint8_t>(10 + d);
    }
    return values;
}();

// Sixteen hexadecimal digits (either case), or none.
std::optional<std::uint64_t> HexValue(std::string_view text)
{
    if (text.size() != 16)
        return std::nullopt;
    std::uint64_t value = 0;
    unsigned none = 0;
    for (const char c : text) {
        const unsigned digit = HexDigitValues[static_cast<unsigned char>(c)];
        none |= digit & 16;
        value = value << 4 | (digit & 15);
    }
    if (none)
        return std::nullopt;
    return value;
}

// A whole number of at most four digits, or 0.
int SmallNumber(std::string_view text)
{
    if (text.empty() || text.size() > 4)
        return 0;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The third field: "fingerprint.copy" in the form of today, a bare position
// in that of earlier versions. A field that is neither matches no score.
void ReadScoreName(std::string_view text, TWhsTermsLine &entry)
{
    const std::size_t dot = text.find('.');
    if (dot == std::string_view::npos) {
        entry.Position = SmallNumber(text);
        return;
    }
    const std::optional<std::uint64_t> fingerprint = HexValue(text.substr(0, dot));
    const int copy = SmallNumber(text.substr(dot + 1));
    if (fingerprint && copy > 0) {
        entry.Fingerprint = *fingerprint;
        entry.Copy = copy;
    }
}

} // namespace

namespace {

// FNV-1a, 64 bits, taken on by bytes.
constexpr std::uint64_t FingerprintStart = 0xCBF29CE484222325ull;

constexpr std::uint64_t FingerprintPrime = 0x100000001B3ull;

std::uint64_t Folded(std::uint64_t hash, std::string_view bytes)
{
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= FingerprintPrime;
    }
    return hash;
}

// The fingerprints of four lines, which are folded side by side: along one
// line each multiplication waits for the one before, while those of four
// lines go on together.
std::array<std::uint64_t, 4> FoldedTogether(const std::array<std::string_view, 4> &lines)
{
    std::size_t common = lines[0].size();
    for (const std::string_view line : lines)
        common = std::min(common, line.size());
    const auto *const a = reinterpret_cast<const unsigned char *>(lines[0].data());
    const auto *const b = reinterpret_cast<const unsigned char *>(lines[1].data());
    const auto *const c = reinterpret_cast<const unsigned char *>(lines[2].data());
    const auto *const d = reinterpret_cast<const unsigned char *>(lines[3].data());
    std::uint64_t ha = FingerprintStart, hb = FingerprintStart, hc = FingerprintStart, hd = FingerprintStart;
    for (std::size_t i = 0; i < common; ++i) {
        ha = (ha ^ a[i]) * FingerprintPrime;
        hb = (hb ^ b[i]) * FingerprintPrime;
        hc = (hc ^ c[i]) * FingerprintPrime;
        hd = (hd ^ d[i]) * FingerprintPrime;
    }
    return {Folded(ha, lines[0].substr(common)), Folded(hb, lines[1].substr(common)),
            Folded(hc, lines[2].substr(common)), Folded(hd, lines[3].substr(common))};
}

// The score's line as the score file stores it, made in buffer.
std::string_view StoredLine(const TScoreRec &stored, std::string &buffer)
{
    const std::array<std::string_view, ScoreLineFieldCount> fields = ScoreLineFields(stored);
    std::size_t room = 0;
    for (const std::string_view text : fields)
        room += FieldRoom(text);
    buffer.resize(room);
    char *end = buffer.data();
    for (const std::string_view text : fields)
        end = PutField(end, text);
    return {buffer.data(), static_cast<std::size_t>(end - buffer.data())};
}

// StoredScoreFingerprint of each of the records, four at a time. A record
// read from a line of bytes (lines, where given, parallel to records) that
// it reads back to is fingerprinted on those bytes, without making its line
// again. named(fingerprint) tells whether a line of the ".whs" file names a
// score by that fingerprint: a line of bytes whose fingerprint it is was
// written from a score as stored, which reads back to it, so it needs no
// asking.
template <class Named>
std::vector<std::uint64_t> StoredScoreFingerprints(const std::vector<const TScoreRec *> &records,
                                                   const std::vector<TStoredLine> *lines, std::string_view bytes,
                                                   Named &&named)
{
    std::vector<std::uint64_t> fingerprints(records.size());
    std::array<std::string, 4> made;
    // The line as it lies in bytes, if it is there; made otherwise.
    std::vector<bool> asRead(records.size(), false);
    const auto lineOf = [&](std::size_t r, std::string &buffer) {
        if (lines) {
            const TStoredLine &at = (*lines)[r];
            if (at.Size > 0 && at.At + at.Size <= bytes.size()) {
                asRead[r] = true;
                return bytes.substr(at.At, at.Size);
            }
        }
        return StoredLine(*records[r], buffer);
    };
    std::size_t r = 0;
    for (; r + made.size() <= records.size(); r += made.size()) {
        std::array<std::string_view, 4> views;
        for (std::size_t k = 0; k < made.size(); ++k)
            views[k] = lineOf(r + k, made[k]);
        const std::array<std::uint64_t, 4> hashes = FoldedTogether(views);
        std::copy(hashes.begin(), hashes.end(), fingerprints.begin() + static_cast<std::ptrdiff_t>(r));
    }
    for (; r < records.size(); ++r)
        fingerprints[r] = Folded(FingerprintStart, lineOf(r, made[0]));
    for (r = 0; r < records.size(); ++r) {
        if (!asRead[r] || named(fingerprints[r]))
            continue;
        const TStoredLine &at = (*lines)[r];
        if (!LineReadsBack(*records[r], bytes.substr(at.At, at.Size)))
            fingerprints[r] = Folded(FingerprintStart, StoredLine(*records[r], made[0]));
    }
    return fingerprints;
}

} // namespace

std::uint64_t WhsFingerprint(std::string_view bytes) { return Folded(FingerprintStart, bytes); }

std::uint64_t StoredScoreFingerprint(const TScoreRec &stored)
{
    // The fingerprint of the score's line, taken field by field as the line
    // would be written, without making it.
    std::uint64_t hash = FingerprintStart;
    for (const std::string_view text : ScoreLineFields(stored)) {
        ForEachFieldPiece(text, [&hash](std::string_view piece) { hash = Folded(hash, piece); });
        hash = Folded(hash, std::string_view(&FieldEnd, 1));
    }
    return hash;
}

std::vector<TWhsScoreName> WhsScoreNames(const TScoreTable &table)
{
    std::vector<TWhsScoreName> names;
    names.reserve(static_cast<std::size_t>(table.Count()));
    std::map<std::uint64_t, int> seen;
    for (const TScoreRec &rec : table.Entries()) {
        const std::uint64_t fingerprint = StoredScoreFingerprint(rec);
        names.emplace_back(fingerprint, ++seen[fingerprint]);
    }
    return names;
}

namespace {

// The fields of a line of a ".whs" file into entry, its texts views into
// line; false for a line that holds for no score file, or that pick leaves.
bool ScanWhsLine(std::string_view line, TWhsTermsLines::TPick pick, TWhsTermsLine &entry)
{
    std::array<std::string_view, WhsScoreFieldCount + 1> fields;
    const int closed = ScanFields(line, WhsScoreFieldCount + 1, [&fields](int field, std::string_view text) {
                           fields[static_cast<std::size_t>(field)] = text;
                       }).closed;
    // A line without a kind is an 18-hole score's.
    if (closed > 3)
        entry.Kind = fields[3];
    if (pick == TWhsTermsLines::TPick::Nines && entry.Kind == WhsEighteenText)
        return false;
    if (closed > 0)
        entry.Date = CutChars(fields[0], DateLimit);
    if (closed > 1)
        entry.CourseName = CutChars(fields[1], CourseNameLimit);
    if (closed > 2)
        ReadScoreName(fields[2], entry);
    if (closed > 4)
        entry.Pcc = fields[4];
    if (closed > 5) {
        // A line for a score file that cannot be named holds for none.
        entry.ForScoreFile = HexValue(fields[5]);
        if (!entry.ForScoreFile)
            return false;
    }
    return true;
}

// Each field of a ".whs" line as an entry holds it beside the same field as
// the matching reads it.
template <class Entry, class Line, class Visit>
void PairFields(Entry &entry, Line &line, Visit &&visit)
{
    visit(entry.Date, line.Date);
    visit(entry.CourseName, line.CourseName);
    visit(entry.Fingerprint, line.Fingerprint);
    visit(entry.Copy, line.Copy);
    visit(entry.Position, line.Position);
    visit(entry.Terms.Kind, line.Kind);
    visit(entry.Terms.Pcc, line.Pcc);
    visit(entry.ForScoreFile, line.ForScoreFile);
}

std::vector<TWhsScoreEntry> ReadEntries(std::string_view bytes, TWhsTermsLines::TPick pick)
{
    const TWhsTermsLines lines(bytes, pick);
    std::vector<TWhsScoreEntry> entries(lines.Lines().size());
    for (std::size_t k = 0; k < entries.size(); ++k)
        PairFields(entries[k], lines.Lines()[k], [](auto &to, const auto &from) { to = from; });
    return entries;
}

} // namespace

void TWhsTermsLines::Read(std::string_view bytes, TPick pick)
{
    lines_.clear();
    decoded_.clear();
    const char *const begin = bytes.data();
    const char *const end = begin + bytes.size();
    ForEachLine(bytes, [&](std::string_view text) {
        if (!(text.data() >= begin && text.data() <= end)) {
            // Decoded for this call alone: kept for the views.
            decoded_.push_back(std::make_unique<std::string>(text));
            text = *decoded_.back();
        }
        TWhsTermsLine line;
        if (ScanWhsLine(text, pick, line))
            lines_.push_back(line);
    });
}

TWhsTermsLines::TWhsTermsLines(const std::vector<TWhsScoreEntry> &entries)
{
    lines_.resize(entries.size());
    for (std::size_t k = 0; k < entries.size(); ++k)
        PairFields(entries[k], lines_[k], [](const auto &from, auto &to) { to = from; });
}

std::vector<std::pair<std::string_view, std::string_view>> TWhsTermsLines::Days() const
{
    std::vector<std::pair<std::string_view, std::string_view>> days;
    days.reserve(lines_.size());
    for (const TWhsTermsLine &line : lines_)
        days.emplace_back(line.Date, line.CourseName);
    return days;
}

std::vector<TWhsScoreEntry> ReadWhsScoreEntries(std::string_view bytes)
{
    return ReadEntries(bytes, TWhsTermsLines::TPick::Every);
}

std::vector<TWhsScoreEntry> ReadWhsNineEntries(std::string_view bytes)
{
    return ReadEntries(bytes, TWhsTermsLines::TPick::Nines);
}

std::string WhsScoreFileBytes(const std::vector<TWhsScoreEntry> &entries)
{
    std::string bytes;
    for (const TWhsScoreEntry &entry : entries) {
        std::string line;
        AppendField(line, entry.Date);
        AppendField(line, entry.CourseName);
        AppendField(line, entry.Copy > 0 ? HexText(entry.Fingerprint) + "." + IntToStr(entry.Copy)
                                         : IntToStr(entry.Position));
        AppendField(line, entry.Terms.Kind);
        AppendField(line, entry.Terms.Pcc);
        if (entry.ForScoreFile)
            AppendField(line, HexText(*entry.ForScoreFile));
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

std::vector<TWhsScoreEntry> LoadWhsScoreEntries(std::string_view shortName)
{
    const std::optional<std::string> bytes = ReadWhsFile(WhsScoreFileName(shortName));
    return bytes ? ReadWhsScoreEntries(*bytes) : std::vector<TWhsScoreEntry>{};
}

namespace {

// Terms by the name of their score, the last line of a name taken.
class TTermsByName {
public:
    void Reserve(std::size_t n) { items_.reserve(n); }
    void Put(TWhsScoreName name, const TWhsTermsLine *line) { items_.emplace_back(name, line); }
    // Once every line is put.
    void Seal()
    {
        std::stable_sort(items_.begin(), items_.end(), [](const Item &a, const Item &b) { return a.first < b.first; });
        std::size_t kept = 0;
        for (std::size_t k = 0; k < items_.size(); ++k) {
            if (k + 1 == items_.size() || items_[k + 1].first != items_[k].first)
                items_[kept++] = items_[k];
        }
        items_.resize(kept);
    }
    bool Empty() const { return items_.empty(); }
    std::size_t Size() const { return items_.size(); }
    // Whether a line names a score by that fingerprint.
    bool Names(std::uint64_t fingerprint) const
    {
        const auto at = std::lower_bound(items_.begin(), items_.end(), fingerprint,
                                         [](const Item &item, std::uint64_t f) { return item.first.first < f; });
        return at != items_.end() && at->first.first == fingerprint;
    }
    const TWhsTermsLine *Find(TWhsScoreName name) const
    {
        const auto at = std::lower_bound(items_.begin(), items_.end(), name,
                                         [](const Item &item, const TWhsScoreName &n) { return item.first < n; });
        return at != items_.end() && at->first == name ? at->second : nullptr;
    }

private:
    using Item = std::pair<TWhsScoreName, const TWhsTermsLine *>;
    std::vector<Item> items_;
};

// The names of the scores at the positions given (in table order): each
// fingerprint and its number among the equal scores of those positions.
// lines, where given, are those of the whole table as they lie in bytes.
template <class Named>
std::vector<TWhsScoreName> NamesAt(const TScoreTable &table, const std::vector<int> &positions,
                                   const std::vector<TStoredLine> *lines, std::string_view bytes, Named &&named)
{
    std::vector<const TScoreRec *> records;
    records.reserve(positions.size());
    std::vector<TStoredLine> linesAt;
    if (lines)
        linesAt.reserve(positions.size());
    for (const int n : positions) {
        records.push_back(&table[n]);
        if (lines)
            linesAt.push_back((*lines)[static_cast<std::size_t>(n - 1)]);
    }
    const std::vector<std::uint64_t> fingerprints =
        StoredScoreFingerprints(records, lines ? &linesAt : nullptr, bytes, named);
    std::vector<TWhsScoreName> names(positions.size());
    std::vector<std::size_t> order(positions.size());
    for (std::size_t k = 0; k < positions.size(); ++k) {
        names[k].first = fingerprints[k];
        order[k] = k;
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return names[a].first < names[b].first; });
    for (std::size_t k = 0; k < order.size(); ++k) {
        const bool sameAsBefore = k > 0 && names[order[k - 1]].first == names[order[k]].first;
        names[order[k]].second = sameAsBefore ? names[order[k - 1]].second + 1 : 1;
    }
    return names;
}

// The dates and course names of lines, for the scores they may name: a
// score's date and course (their true texts) found among them by the date
// packed into a number, by halves.
class TNamedDays {
public:
    explicit TNamedDays(const std::vector<TWhsTermsLine> &lines)
    {
        days_.reserve(lines.size());
        for (const TWhsTermsLine &line : lines) {
            if (line.Copy > 0) {
                const std::string_view date = TrueText(line.Date);
                const std::uint64_t key = Key(date);
                days_.push_back({key, date, TrueText(line.CourseName)});
                bits_[BitOf(key) / 64] |= std::uint64_t(1) << (BitOf(key) % 64);
            }
        }
        std::sort(days_.begin(), days_.end(), [](const Day &a, const Day &b) { return a.Key < b.Key; });
    }
    bool Holds(std::string_view date, std::string_view courseName) const
    {
        date = TrueText(date);
        const std::uint64_t key = Key(date);
        if ((bits_[BitOf(key) / 64] >> (BitOf(key) % 64) & 1) == 0)
            return false;
        auto at = std::lower_bound(days_.begin(), days_.end(), key,
                                   [](const Day &day, std::uint64_t k) { return day.Key < k; });
        for (; at != days_.end() && at->Key == key; ++at) {
            if (at->Date == date && at->CourseName == TrueText(courseName))
                return true;
        }
        return false;
    }

private:
    struct Day {
        std::uint64_t Key;
        std::string_view Date, CourseName;
    };
    // The first eight bytes: equal dates, equal keys.
    static std::uint64_t Key(std::string_view date)
    {
        std::uint64_t key = 0;
        if (!date.empty())
            std::memcpy(&key, date.data(), std::min(date.size(), sizeof key));
        return key;
    }
    // One bit of 256 for each key held: most other dates find theirs clear.
    static std::size_t BitOf(std::uint64_t key) { return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15u) >> 56); }
    std::array<std::uint64_t, 4> bits_{};
    std::vector<Day> days_;
};

TWhsScoreTerms TermsOf(const TWhsTermsLine &line) { return {std::string(line.Kind), std::string(line.Pcc)}; }

// WhsScoreTerms; with wholeTable false, the table holds only scores of the
// dates and courses the lines name, and there are none where a line of
// today's form names no score among them.
std::optional<TWhsScoreTermsList> MatchedTerms(const TScoreTable &table, const std::vector<TWhsTermsLine> &entries,
                                               std::string_view scoreFileBytes, bool wholeTable,
                                               const std::vector<TStoredLine> *lines = nullptr)
{
    if (lines && lines->size() != static_cast<std::size_t>(table.Count()))
        lines = nullptr;
    TWhsScoreTermsList terms(static_cast<std::size_t>(table.Count()));
    if (entries.empty())
        return terms;
    // Lines of the old form by date, course and position; those of today's
    // by the score's name, a line for this score file alone over one for any.
    std::map<std::tuple<std::string_view, std::string_view, int>, const TWhsTermsLine *> byPosition;
    TTermsByName byName;
    byName.Reserve(entries.size());
    TTermsByName forThisFile;
    std::optional<std::uint64_t> fileFingerprint;
    for (const TWhsTermsLine &entry : entries) {
        if (entry.Copy == 0) {
            byPosition.emplace(std::tuple<std::string_view, std::string_view, int>{entry.Date, entry.CourseName,
                                                                                   entry.Position},
                               &entry);
        } else if (!entry.ForScoreFile) {
            byName.Put({entry.Fingerprint, entry.Copy}, &entry);
        } else {
            if (!fileFingerprint)
                fileFingerprint = WhsFingerprint(scoreFileBytes);
            if (*entry.ForScoreFile == *fileFingerprint)
                forThisFile.Put({entry.Fingerprint, entry.Copy}, &entry);
        }
    }
    byName.Seal();
    forThisFile.Seal();
    if (!byName.Empty() || !forThisFile.Empty()) {
        // Equal lines share date and course, so the scores of the dates and
        // courses the lines name hold every copy of what the lines name:
        // only they need fingerprinting, and number among themselves as in
        // the whole table. A line naming none of them (its date or course
        // edited, or stale) sends the search over the whole table.
        const TNamedDays named(wholeTable ? entries : std::vector<TWhsTermsLine>{});
        std::vector<int> positions;
        positions.reserve(static_cast<std::size_t>(table.Count()));
        const auto match = [&](bool everyScore) {
            positions.clear();
            for (int n = 1; n <= table.Count(); ++n) {
                if (everyScore || named.Holds(table[n].Date, table[n].CourseName))
                    positions.push_back(n);
            }
            const std::vector<TWhsScoreName> names =
                NamesAt(table, positions, lines, scoreFileBytes, [&](std::uint64_t fingerprint) {
                    return byName.Names(fingerprint) || forThisFile.Names(fingerprint);
                });
            std::size_t found = 0;
            for (std::size_t j = 0; j < positions.size(); ++j) {
                const TWhsTermsLine *own = forThisFile.Find(names[j]);
                const TWhsTermsLine *any = byName.Find(names[j]);
                found += (own ? 1u : 0u) + (any ? 1u : 0u);
                if (own || any)
                    terms[static_cast<std::size_t>(positions[j] - 1)] = TermsOf(own ? *own : *any);
            }
            return found == forThisFile.Size() + byName.Size();
        };
        if (!match(!wholeTable)) {
            if (!wholeTable)
                return std::nullopt;
            match(true);
        }
    }
    if (!byPosition.empty()) {
        std::map<std::pair<std::string_view, std::string_view>, int> seen;
        for (int n = 1; n <= table.Count(); ++n) {
            const std::string_view date = TrueText(table[n].Date);
            const std::string_view course = TrueText(table[n].CourseName);
            const int position = ++seen[{date, course}];
            if (const auto found = byPosition.find({date, course, position}); found != byPosition.end())
                terms[static_cast<std::size_t>(n - 1)] = TermsOf(*found->second);
        }
    }
    return terms;
}

} // namespace

TWhsScoreTermsList WhsScoreTerms(const TScoreTable &table, const std::vector<TWhsScoreEntry> &entries,
                                 std::string_view scoreFileBytes)
{
    return *MatchedTerms(table, TWhsTermsLines(entries).Lines(), scoreFileBytes, true);
}

TWhsScoreTermsList WhsScoreTerms(const TScoreTable &table, const std::vector<TWhsScoreEntry> &entries,
                                 std::string_view scoreFileBytes, const std::vector<TStoredLine> &lines)
{
    return *MatchedTerms(table, TWhsTermsLines(entries).Lines(), scoreFileBytes, true, &lines);
}

TWhsScoreTermsList WhsScoreTerms(const TScoreTable &table, const TWhsTermsLines &lines, std::string_view scoreFileBytes,
                                 const std::vector<TStoredLine> &stored)
{
    return *MatchedTerms(table, lines.Lines(), scoreFileBytes, true, &stored);
}

std::optional<TWhsScoreTermsList> WhsScoreTermsOfNamed(const TScoreTable &named,
                                                       const std::vector<TWhsScoreEntry> &entries,
                                                       std::string_view scoreFileBytes)
{
    return MatchedTerms(named, TWhsTermsLines(entries).Lines(), scoreFileBytes, false);
}

std::optional<TWhsScoreTermsList> WhsScoreTermsOfNamed(const TScoreTable &named, const TWhsTermsLines &lines,
                                                       std::string_view scoreFileBytes)
{
    return MatchedTerms(named, lines.Lines(), scoreFileBytes, false);
}

TWhsScoreTermsList LoadWhsScoreTerms(const TScoreTable &table, std::string_view shortName)
{
    const std::vector<TWhsScoreEntry> entries = LoadWhsScoreEntries(shortName);
    const bool needsFile =
        std::any_of(entries.begin(), entries.end(), [](const TWhsScoreEntry &e) { return e.ForScoreFile.has_value(); });
    std::string bytes;
    if (needsFile) {
        if (const std::optional<std::string> name = FindDataFile(ScoreFileName(shortName)))
            bytes = ReadDataFile(*name);
    }
    return WhsScoreTerms(table, entries, bytes);
}

void RenameWhsScoreFile(std::string_view oldShortName, std::string_view newShortName)
{
    const std::string from = WhsScoreFileName(oldShortName);
    if (!OwnDataFileExists(from))
        return;
    const std::string to = WhsScoreFileName(newShortName);
    // A file left under the new name is cleared away first, so it can't stand in the way of the
    // rename.
    DeleteWhsScoreFile(newShortName);
    // The score file is renamed already: a refusal here must not stop the
    // roster from following it, so it only leaves the terms behind.
    static_cast<void>(RenameDataFile(from, to));
}

void DeleteWhsScoreFile(std::string_view shortName)
{
    const std::string name = WhsScoreFileName(shortName);
    if (OwnDataFileExists(name))
        DeleteDataFile(name);
}

} // namespace fl
