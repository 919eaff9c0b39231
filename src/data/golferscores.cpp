#include "golferscores.h"

#include "errors.h"
#include "files.h"
#include "roster.h"

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace fl {
namespace {

// What the golfer's ".whs" file holds; none when there is no file.
std::optional<std::string> ReadTermsFile(const std::string &name)
{
    if (!OwnDataFileExists(name))
        return std::nullopt;
    return ReadDataFile(name);
}

TFileMark TermsMark(const std::string &name, const std::optional<std::string> &bytes)
{
    return bytes ? TFileMark(name, *bytes) : TFileMark::NoFile(name);
}

// Each score's name in the ".whs" file (fingerprint and number among equal
// scores) with its terms, table order. stored holds the records as stored.
using TNamedTerms = std::vector<std::pair<std::pair<std::uint64_t, int>, TWhsScoreTerms>>;
TNamedTerms NamedTerms(const TScoreTable &stored, const TWhsScoreTermsList &terms)
{
    TNamedTerms named;
    std::map<std::uint64_t, int> seen;
    for (int n = 1; n <= stored.Count(); ++n) {
        const std::uint64_t fingerprint = StoredScoreFingerprint(stored[n]);
        const auto at = static_cast<std::size_t>(n - 1);
        named.push_back({{fingerprint, ++seen[fingerprint]}, at < terms.size() ? terms[at] : TWhsScoreTerms{}});
    }
    return named;
}

TWhsScoreEntry EntryOf(const TScoreRec &rec, std::pair<std::uint64_t, int> name, const TWhsScoreTerms &terms,
                       std::optional<std::uint64_t> forScoreFile = std::nullopt)
{
    TWhsScoreEntry entry;
    entry.Date = TrueText(rec.Date);
    entry.CourseName = TrueText(rec.CourseName);
    entry.Fingerprint = name.first;
    entry.Copy = name.second;
    entry.Terms = terms;
    entry.ForScoreFile = forScoreFile;
    return entry;
}

} // namespace

TScoreEntry TGolferScores::Entry(int p) const { return {cards_[p], terms_[static_cast<std::size_t>(p - 1)]}; }

void TGolferScores::Load()
{
    scoreMark_ = {};
    termsMark_ = {};
    terms_.clear();
    ReadFiles();
}

void TGolferScores::ReadFiles()
{
    const std::string termsName = WhsScoreFileName(shortName_);
    // A save of another program between the reading of the two files shows
    // as a ".whs" file changed over the reading of the score file; read
    // again then. A save never leaves the pair disagreeing, so what one
    // moment of the folder holds reads right.
    std::optional<std::string> termsBytes;
    for (int attempt = 0;; ++attempt) {
        std::optional<TDataFolderLock> lock;
        if (attempt >= 3)
            lock.emplace(); // many saves meanwhile: wait for a quiet moment
        termsBytes = ReadTermsFile(termsName);
        scoreMark_ = {};
        TFileMark mark = LoadScoresMarked(cards_, shortName_);
        if (lock || ReadTermsFile(termsName) == termsBytes) {
            scoreMark_ = std::move(mark);
            break;
        }
    }
    termsMark_ = TermsMark(termsName, termsBytes);
    terms_ = termsBytes ? WhsScoreTerms(cards_, ReadWhsScoreEntries(*termsBytes), scoreMark_.Bytes())
                        : TWhsScoreTermsList(static_cast<std::size_t>(cards_.Count()));
}

void TGolferScores::SortEntries()
{
    // Equal lines are equal scores, interchangeable with their terms.
    std::map<std::string, std::vector<TWhsScoreTerms>> termsOf;
    std::string line;
    for (int n = 1; n <= cards_.Count(); ++n) {
        line.clear();
        AppendScoreLine(line, cards_[n]);
        termsOf[line].push_back(terms_[static_cast<std::size_t>(n - 1)]);
    }
    SortScores(cards_);
    std::map<std::string, std::size_t> taken;
    for (int n = 1; n <= cards_.Count(); ++n) {
        line.clear();
        AppendScoreLine(line, cards_[n]);
        terms_[static_cast<std::size_t>(n - 1)] = termsOf[line][taken[line]++];
    }
}

void TGolferScores::Add(const TScoreEntry &entry)
{
    cards_[cards_.Add()] = entry.Card;
    terms_.push_back(entry.Terms);
    SortEntries();
}

void TGolferScores::Change(int p, const TScoreEntry &entry)
{
    cards_[p] = entry.Card;
    terms_[static_cast<std::size_t>(p - 1)] = entry.Terms;
    SortEntries();
}

void TGolferScores::Remove(int p)
{
    cards_.Remove(p);
    terms_.erase(terms_.begin() + (p - 1));
}

void TGolferScores::Assign(const TScoreTable &cards, const TWhsScoreTermsList &terms)
{
    cards_ = cards;
    terms_ = terms;
    terms_.resize(static_cast<std::size_t>(cards_.Count()));
}

bool TGolferScores::FilesUnchanged() const { return scoreMark_.FileUnchanged() && termsMark_.FileUnchanged(); }

bool TGolferScores::SaveOver()
{
    // No other save comes between the check and the writes.
    const TDataFolderLock lock;
    if (!FilesUnchanged())
        return false;
    WriteFiles();
    return true;
}

void TGolferScores::Save()
{
    const TDataFolderLock lock;
    WriteFiles();
}

void TGolferScores::Append(const TScoreEntry &entry)
{
    // No other save comes between the reading and the writes.
    const TDataFolderLock lock;
    Load();
    if (cards_.Full())
        throw ECapacityError(std::string(ScoreFileFullText));
    Add(entry);
    WriteFiles();
}

void TGolferScores::WriteFiles()
{
    // Called under the folder's lock: what the files hold now is what the
    // writes replace.
    const std::string scoreName = ScoreFileName(shortName_);
    const std::string termsName = WhsScoreFileName(shortName_);
    TScoreTable old;
    const TFileMark oldMark = LoadScoresMarked(old, shortName_);
    const std::optional<std::string> oldTermsBytes = ReadTermsFile(termsName);

    // The new table as it will read back, and the terms that name it.
    TScoreTable stored;
    stored.Reserve(cards_.Count());
    for (const TScoreRec &rec : cards_.Entries())
        stored[stored.Add()] = ScoreAsStored(rec);
    const TNamedTerms named = NamedTerms(stored, terms_);
    std::vector<TWhsScoreEntry> final;
    for (int n = 1; n <= stored.Count(); ++n) {
        const auto &[name, terms] = named[static_cast<std::size_t>(n - 1)];
        if (!terms.IsDefault())
            final.push_back(EntryOf(stored[n], name, terms));
    }
    std::string bytes = ScoreFileBytes(cards_);
    if (!oldTermsBytes && final.empty()) {
        // The classic save, alone.
        WriteDataFile(scoreName, bytes);
        scoreMark_ = TFileMark(scoreName, std::move(bytes));
        termsMark_ = TFileMark::NoFile(termsName);
        return;
    }
    const std::string finalBytes = WhsScoreFileBytes(final);

    // The ".whs" file for both tables: each score of the old file with its
    // terms, each of the new with its own; a score in both whose terms
    // change gets a line for each score file.
    std::vector<TWhsScoreEntry> between;
    bool forOneFile = false;
    const bool scoresChange = !(oldMark.FileExisted() && oldMark.Matches(bytes));
    if (scoresChange) {
        const TWhsScoreTermsList oldTerms =
            oldTermsBytes ? WhsScoreTerms(old, ReadWhsScoreEntries(*oldTermsBytes), oldMark.Bytes())
                          : TWhsScoreTermsList(static_cast<std::size_t>(old.Count()));
        const TNamedTerms oldNamed = NamedTerms(old, oldTerms);
        std::map<std::pair<std::uint64_t, int>, std::size_t> oldAt;
        for (std::size_t k = 0; k < oldNamed.size(); ++k)
            oldAt[oldNamed[k].first] = k;
        const std::uint64_t oldFile = WhsFingerprint(oldMark.Bytes());
        const std::uint64_t newFile = WhsFingerprint(bytes);
        std::vector<bool> inNew(oldNamed.size(), false);
        for (int n = 1; n <= stored.Count(); ++n) {
            const auto &[name, terms] = named[static_cast<std::size_t>(n - 1)];
            const auto found = oldAt.find(name);
            if (found == oldAt.end() || oldNamed[found->second].second == terms) {
                if (found != oldAt.end())
                    inNew[found->second] = true;
                if (!terms.IsDefault())
                    between.push_back(EntryOf(stored[n], name, terms));
                continue;
            }
            inNew[found->second] = true;
            forOneFile = true;
            const TWhsScoreTerms &before = oldNamed[found->second].second;
            if (!before.IsDefault())
                between.push_back(EntryOf(stored[n], name, before, oldFile));
            if (!terms.IsDefault())
                between.push_back(EntryOf(stored[n], name, terms, newFile));
        }
        for (std::size_t k = 0; k < oldNamed.size(); ++k) {
            const auto &[name, terms] = oldNamed[k];
            if (!inNew[k] && !terms.IsDefault())
                between.push_back(EntryOf(old[static_cast<int>(k) + 1], name, terms));
        }
    } else {
        between = final;
    }
    const std::string betweenBytes = WhsScoreFileBytes(between);
    std::optional<std::string> termsNow = oldTermsBytes;
    if (termsNow != betweenBytes) {
        WriteDataFile(termsName, betweenBytes);
        termsNow = betweenBytes;
    }
    WriteDataFile(scoreName, bytes);
    scoreMark_ = TFileMark(scoreName, std::move(bytes));
    termsMark_ = TermsMark(termsName, termsNow);
    if (forOneFile) {
        // The files read as the new table already; a failure here leaves
        // the lines for both score files, which read right, and the save
        // is done.
        try {
            WriteDataFile(termsName, finalBytes);
            termsMark_ = TFileMark(termsName, finalBytes);
        } catch (const EInOutError &) {
        }
    }
}

void AppendScoreWithTerms(TScoreTable &table, std::string_view shortName, const TScoreRec &score,
                          const TWhsScoreTerms &terms)
{
    TGolferScores golfer{std::string(shortName)};
    try {
        golfer.Append({score, terms});
    } catch (...) {
        table = golfer.Cards();
        throw;
    }
    table = golfer.Cards();
}

void SaveScoresWithTerms(const TScoreTable &table, std::string_view shortName, const TWhsScoreTermsList &terms)
{
    TGolferScores golfer{std::string(shortName)};
    golfer.Assign(table, terms);
    golfer.Save();
}

} // namespace fl
