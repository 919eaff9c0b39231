#include "whsfiles.h"

#include "convert.h"
#include "files.h"
#include "roster.h"
#include "text.h"

#include <cassert>
#include <functional>
#include <string_view>
#include <unordered_map>

namespace fl {
namespace {

// Name, 18 stroke indexes, two ratings and slopes.
constexpr int WhsCourseFieldCount = 1 + HolesPerRound + 4;
// Date, course, position, kind, PCC.
constexpr int WhsScoreFieldCount = 5;

// What names a score in the ".whs" file: its date, its course and its
// position among the scores of that date and course, from 1.
struct TScoreKey {
    std::string_view Date, CourseName;
    int Position = 1;
    friend bool operator==(const TScoreKey &, const TScoreKey &) = default;
};

struct TScoreKeyHash {
    std::size_t operator()(const TScoreKey &key) const
    {
        const std::hash<std::string_view> hash;
        return (hash(key.Date) * 31 + hash(key.CourseName)) * 31 + static_cast<std::size_t>(key.Position);
    }
};

// The position of each score among the scores of its date and course, table
// order, from 1.
std::vector<int> PositionsAmongEqual(const TScoreTable &table)
{
    std::vector<int> positions(static_cast<std::size_t>(table.Count()));
    std::unordered_map<TScoreKey, int, TScoreKeyHash> seen;
    seen.reserve(static_cast<std::size_t>(table.Count()));
    for (int n = 1; n <= table.Count(); ++n)
        positions[static_cast<std::size_t>(n - 1)] = ++seen[{TrueText(table[n].Date), TrueText(table[n].CourseName)}];
    return positions;
}

} // namespace

void LoadWhsCourses(TWhsCourseTable &table)
{
    table.Clear();
    if (!OwnDataFileExists(WhsCourseFileName))
        return;
    for (const std::string &line : ReadDataLines(WhsCourseFileName)) {
        TWhsCourseRec &rec = table[table.Add()];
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
    }
}

void SaveWhsCourses(const TWhsCourseTable &table)
{
    if (table.Count() == 0 && !OwnDataFileExists(WhsCourseFileName))
        return;
    TextFileWriter file{std::string(WhsCourseFileName)};
    for (const TWhsCourseRec &rec : table.Entries()) {
        std::string line;
        AppendField(line, rec.CourseName);
        for (const std::string &si : rec.StrokeIndex)
            AppendField(line, si);
        AppendField(line, rec.FrontRating);
        AppendField(line, rec.FrontSlope);
        AppendField(line, rec.BackRating);
        AppendField(line, rec.BackSlope);
        file.WriteLine(line);
    }
    file.Commit();
}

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
    for (int n = table.Count(); n >= 1; --n) {
        if (TrueText(table[n].CourseName) == TrueText(courseName))
            table.Remove(n);
    }
}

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
    assert(name.size() > 4);
    return name.substr(0, name.size() - 4) + ".whs";
}

std::vector<TWhsScoreEntry> LoadWhsScoreEntries(std::string_view shortName)
{
    std::vector<TWhsScoreEntry> entries;
    const std::string name = WhsScoreFileName(shortName);
    if (!OwnDataFileExists(name))
        return entries;
    for (const std::string &line : ReadDataLines(name)) {
        TWhsScoreEntry entry;
        bool positionRead = true;
        ScanFields(line, WhsScoreFieldCount, [&](int field, std::string_view text) {
            switch (field) {
            case 0: entry.Date = CutChars(text, DateLimit); break;
            case 1: entry.CourseName = CutChars(text, CourseNameLimit); break;
            case 2: {
                // A position that is no number matches no score.
                int position = 0;
                for (const char c : text) {
                    if (c < '0' || c > '9' || position > 1000) {
                        positionRead = false;
                        break;
                    }
                    position = position * 10 + (c - '0');
                }
                entry.Position = positionRead && !text.empty() ? position : 0;
                break;
            }
            case 3: entry.Kind = text; break;
            default: entry.Pcc = text; break;
            }
        });
        entries.push_back(std::move(entry));
    }
    return entries;
}

TWhsScoreTermsList WhsScoreTerms(const TScoreTable &table, const std::vector<TWhsScoreEntry> &entries)
{
    TWhsScoreTermsList terms(static_cast<std::size_t>(table.Count()));
    if (entries.empty())
        return terms;
    // The entries by what names a score, the first of equal ones kept: each
    // score then finds its own in one look.
    std::unordered_map<TScoreKey, const TWhsScoreEntry *, TScoreKeyHash> byScore;
    byScore.reserve(entries.size());
    for (const TWhsScoreEntry &entry : entries)
        byScore.try_emplace(TScoreKey{entry.Date, entry.CourseName, entry.Position}, &entry);
    const std::vector<int> positions = PositionsAmongEqual(table);
    for (int n = 1; n <= table.Count(); ++n) {
        const TScoreRec &rec = table[n];
        const auto found = byScore.find(
            TScoreKey{TrueText(rec.Date), TrueText(rec.CourseName), positions[static_cast<std::size_t>(n - 1)]});
        if (found != byScore.end())
            terms[static_cast<std::size_t>(n - 1)] = {found->second->Kind, found->second->Pcc};
    }
    return terms;
}

std::vector<TWhsScoreEntry> WhsScoreEntries(const TScoreTable &table, const TWhsScoreTermsList &terms)
{
    std::vector<TWhsScoreEntry> entries;
    const std::vector<int> positions = PositionsAmongEqual(table);
    for (int n = 1; n <= table.Count() && static_cast<std::size_t>(n) <= terms.size(); ++n) {
        const TWhsScoreTerms &t = terms[static_cast<std::size_t>(n - 1)];
        if (t.IsDefault())
            continue;
        entries.push_back({std::string(TrueText(table[n].Date)), std::string(TrueText(table[n].CourseName)),
                           positions[static_cast<std::size_t>(n - 1)], t.Kind, t.Pcc});
    }
    return entries;
}

namespace {

void WriteWhsScoreFile(const std::string &name, const std::vector<TWhsScoreEntry> &entries)
{
    TextFileWriter file(name);
    for (const TWhsScoreEntry &entry : entries) {
        std::string line;
        AppendField(line, entry.Date);
        AppendField(line, entry.CourseName);
        AppendField(line, IntToStr(entry.Position));
        AppendField(line, entry.Kind);
        AppendField(line, entry.Pcc);
        file.WriteLine(line);
    }
    file.Commit();
}

} // namespace

void SaveScoresWithTerms(const TScoreTable &table, std::string_view shortName, const TWhsScoreTermsList &terms)
{
    const TDataFolderLock lock;
    SaveScores(table, shortName);
    WriteWhsTerms(table, shortName, terms);
}

void WriteWhsTerms(const TScoreTable &table, std::string_view shortName, const TWhsScoreTermsList &terms)
{
    const std::vector<TWhsScoreEntry> entries = WhsScoreEntries(table, terms);
    const std::string name = WhsScoreFileName(shortName);
    if (!entries.empty() || OwnDataFileExists(name))
        WriteWhsScoreFile(name, entries);
}

void RenameWhsScoreFile(std::string_view oldShortName, std::string_view newShortName)
{
    const std::string from = WhsScoreFileName(oldShortName);
    if (!OwnDataFileExists(from))
        return;
    const std::string to = WhsScoreFileName(newShortName);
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

void AppendScoreWithTerms(TScoreTable &table, std::string_view shortName, const TScoreRec &score,
                          const TWhsScoreTerms &terms)
{
    // No other save comes between the read of the scores and the write of
    // the new one's terms. The scores on file keep theirs as the save
    // carries them; the new one is the equal score without terms of its own.
    const TDataFolderLock lock;
    AppendScore(table, shortName, score);
    if (terms.IsDefault())
        return;
    TWhsScoreTermsList list = WhsScoreTerms(table, LoadWhsScoreEntries(shortName));
    for (int n = table.Count(); n >= 1; --n) {
        if (table[n] == score && list[static_cast<std::size_t>(n - 1)].IsDefault()) {
            list[static_cast<std::size_t>(n - 1)] = terms;
            break;
        }
    }
    SaveScoresWithTerms(table, shortName, list);
}

void CarryWhsTerms(const TScoreTable &table, std::string_view shortName)
{
    const std::string name = WhsScoreFileName(shortName);
    if (!OwnDataFileExists(name))
        return;
    TScoreTable old;
    if (DataFileExists(ScoreFileName(shortName)))
        LoadScores(old, shortName);
    const TWhsScoreTermsList oldTerms = WhsScoreTerms(old, LoadWhsScoreEntries(shortName));
    TWhsScoreTermsList terms(static_cast<std::size_t>(table.Count()));
    std::vector<bool> taken(oldTerms.size(), false);
    for (int n = 1; n <= table.Count(); ++n) {
        for (int m = 1; m <= old.Count(); ++m) {
            const auto at = static_cast<std::size_t>(m - 1);
            if (!taken[at] && old[m] == table[n]) {
                taken[at] = true;
                terms[static_cast<std::size_t>(n - 1)] = oldTerms[at];
                break;
            }
        }
    }
    WriteWhsScoreFile(name, WhsScoreEntries(table, terms));
}

} // namespace fl
