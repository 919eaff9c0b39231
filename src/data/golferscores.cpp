#include "golferscores.h"

#include "encoding.h"
#include "errors.h"
#include "files.h"
#include "roster.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace fl {
namespace {

// The golfer's ".whs" file into termsBytes, and what read(termsBytes) reads
// of the score file with it, as one: a save of another program between the
// reading of the two files shows as a ".whs" file replaced over the reading
// of the score file; both are read again then. A save never leaves the pair
// disagreeing, so what one moment of the folder holds reads right. Every
// save that changes the terms of a score file writes the ".whs" file first,
// and every write of it puts a new file in its place, so the name still
// leading to the file read (TFileSeen) is enough: its bytes need no second
// reading. Under the folder's lock no save comes between at all.
template <class Read>
void ReadWithTerms(const std::string &termsName, std::optional<std::string> &termsBytes, Read &&read)
{
    for (int attempt = 0;; ++attempt) {
        std::optional<TDataFolderLock> lock;
        if (attempt >= 3)
            lock.emplace(); // many saves meanwhile: wait for a quiet moment
        TFileSeen seen;
        termsBytes = ReadOwnDataFileSeen(termsName, seen);
        if (termsBytes)
            RefuseWideEncoding(termsName, *termsBytes);
        read(termsBytes);
        if (lock || DataFolderLockHeld() || seen.Unchanged(termsName))
            return;
    }
}

TFileMark TermsMark(const std::string &name, const std::optional<std::string> &bytes)
{
    return bytes ? TFileMark(name, *bytes) : TFileMark::NoFile(name);
}

// Each score's name in the ".whs" file with its terms, table order. stored
// holds the records as stored.
using TNamedTerms = std::vector<std::pair<TWhsScoreName, TWhsScoreTerms>>;
TNamedTerms NamedTerms(const TScoreTable &stored, const TWhsScoreTermsList &terms)
{
    TNamedTerms named;
    const std::vector<TWhsScoreName> names = WhsScoreNames(stored);
    for (std::size_t k = 0; k < names.size(); ++k)
        named.push_back({names[k], k < terms.size() ? terms[k] : TWhsScoreTerms{}});
    return named;
}

TWhsScoreEntry EntryOf(const TScoreRec &rec, TWhsScoreName name, const TWhsScoreTerms &terms,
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
    ForgetChanges();
    ReadFiles();
}

void TGolferScores::ForgetChanges()
{
    asReadKept_ = false;
    edits_.Clear();
    termsGiven_.clear();
}

void TGolferScores::KeepAsRead()
{
    if (asReadKept_)
        return;
    asRead_ = cards_;
    asReadKept_ = true;
}

void TGolferScores::ReadFiles()
{
    const std::string termsName = WhsScoreFileName(shortName_);
    scoreMark_ = {};
    TFileMark mark;
    std::vector<TStoredLine> lines;
    // The lines' places are needed only to name the scores for the terms.
    std::optional<std::string> termsBytes;
    ReadWithTerms(termsName, termsBytes, [&](const std::optional<std::string> &terms) {
        lines.clear();
        mark = terms ? LoadScoresMarked(cards_, shortName_, lines) : LoadScoresMarked(cards_, shortName_);
    });
    scoreMark_ = std::move(mark);
    terms_ = termsBytes ? WhsScoreTerms(cards_, TWhsTermsLines(*termsBytes), scoreMark_.Bytes(), lines)
                        : TWhsScoreTermsList(static_cast<std::size_t>(cards_.Count()));
    termsMark_ = TermsMark(termsName, termsBytes);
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

void TGolferScores::Insert(const TScoreEntry &entry)
{
    cards_[cards_.Add()] = entry.Card;
    terms_.push_back(entry.Terms);
}

void TGolferScores::Add(const TScoreEntry &entry) { AddAll({entry}); }

void TGolferScores::AddAll(const std::vector<TScoreEntry> &entries)
{
    KeepAsRead();
    for (const TScoreEntry &entry : entries) {
        Insert(entry);
        edits_.Added(entry.Card);
        termsGiven_.push_back(entry);
    }
    SortEntries();
}

void TGolferScores::Change(int p, const TScoreEntry &entry)
{
    KeepAsRead();
    edits_.Changed(cards_[p], entry.Card);
    termsGiven_.push_back(entry);
    cards_[p] = entry.Card;
    terms_[static_cast<std::size_t>(p - 1)] = entry.Terms;
    SortEntries();
}

void TGolferScores::Remove(int p)
{
    KeepAsRead();
    edits_.Deleted(cards_[p]);
    cards_.Remove(p);
    terms_.erase(terms_.begin() + (p - 1));
}

std::vector<TScoreRec> TGolferScores::MergeOntoFiles()
{
    KeepAsRead();
    TGolferScores now(shortName_);
    now.Load();
    TScoreTable merged = now.cards_;
    std::vector<TScoreRec> contested = edits_.ApplyOnto(merged, asRead_);
    // Equal scores are interchangeable: each kept terms goes to one of them.
    std::vector<bool> givenTaken(termsGiven_.size(), false);
    std::vector<bool> fileTaken(now.terms_.size(), false);
    TWhsScoreTermsList terms(static_cast<std::size_t>(merged.Count()));
    for (int n = 1; n <= merged.Count(); ++n) {
        TWhsScoreTerms &t = terms[static_cast<std::size_t>(n - 1)];
        bool found = false;
        for (std::size_t k = termsGiven_.size(); k-- > 0 && !found;) {
            if (!givenTaken[k] && termsGiven_[k].Card == merged[n]) {
                givenTaken[k] = found = true;
                t = termsGiven_[k].Terms;
            }
        }
        for (int m = 1; m <= now.cards_.Count() && !found; ++m) {
            const auto at = static_cast<std::size_t>(m - 1);
            if (!fileTaken[at] && now.cards_[m] == merged[n]) {
                fileTaken[at] = found = true;
                t = now.terms_[at];
            }
        }
    }
    cards_ = std::move(merged);
    terms_ = std::move(terms);
    asRead_ = now.cards_;
    asReadKept_ = true;
    scoreMark_ = std::move(now.scoreMark_);
    termsMark_ = std::move(now.termsMark_);
    return contested;
}

void TGolferScores::Assign(const TScoreTable &cards, const TWhsScoreTermsList &terms)
{
    cards_ = cards;
    terms_ = terms;
    terms_.resize(static_cast<std::size_t>(cards_.Count()));
    ForgetChanges();
}

bool TGolferScores::FilesUnchanged() const { return scoreMark_.FileUnchanged() && termsMark_.FileUnchanged(); }

bool TGolferScores::SaveOver()
{
    // No other save comes between the check and the writes.
    const TDataFolderLock lock;
    if (!FilesUnchanged())
        return false;
    WriteFiles();
    ForgetChanges();
    return true;
}

void TGolferScores::Save()
{
    const TDataFolderLock lock;
    WriteFiles();
    ForgetChanges();
}

void TGolferScores::Append(const TScoreEntry &entry)
{
    // No other save comes between the reading and the writes.
    const TDataFolderLock lock;
    Load();
    if (cards_.Full())
        throw ECapacityError(std::string(ScoreFileFullText));
    Insert(entry);
    SortEntries();
    WriteFiles();
}

void TGolferScores::WriteFiles()
{
    // Called under the folder's lock: what the files hold now is what the
    // writes replace.
    const std::string scoreName = ScoreFileName(shortName_);
    const std::string termsName = WhsScoreFileName(shortName_);
    const std::optional<std::string> oldTermsBytes = ReadWhsFile(termsName);
    if (!oldTermsBytes
        && std::all_of(terms_.begin(), terms_.end(), [](const TWhsScoreTerms &t) { return t.IsDefault(); })) {
        // The classic save, alone.
        std::string bytes = ScoreFileBytes(cards_);
        WriteDataFile(scoreName, bytes);
        scoreMark_ = TFileMark(scoreName, std::move(bytes));
        termsMark_ = TFileMark::NoFile(termsName);
        return;
    }
    TScoreTable old;
    const TFileMark oldMark = LoadScoresMarked(old, shortName_);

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
        std::map<TWhsScoreName, std::size_t> oldAt;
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

void LoadEighteenHoleSummaries(TScoreSummaryTable &table, std::string_view shortName)
{
    // Only the scores of the nines' dates and courses are read whole, to be
    // matched to the lines; the others are 18-hole scores, which stay.
    // The lines' texts are views into termsBytes, which stays in place
    // while they live.
    std::optional<std::string> termsBytes;
    TWhsTermsLines nines;
    TPickedScores picked;
    TFileMark mark;
    ReadWithTerms(WhsScoreFileName(shortName), termsBytes, [&](const std::optional<std::string> &terms) {
        nines.Read(terms ? std::string_view(*terms) : std::string_view(), TWhsTermsLines::TPick::Nines);
        if (nines.Empty()) {
            LoadScoreSummariesNewestFirst(table, shortName);
            return;
        }
        LoadScoreSummariesPicking(table, shortName, TScoreDays(nines.Days()), picked, mark);
    });
    if (nines.Empty())
        return;
    std::vector<bool> nine(static_cast<std::size_t>(table.Count()));
    if (const std::optional<TWhsScoreTermsList> terms = WhsScoreTermsOfNamed(picked.Records, nines, mark.Bytes())) {
        for (std::size_t k = 0; k < terms->size(); ++k)
            nine[static_cast<std::size_t>(picked.Positions[k] - 1)] = (*terms)[k].Kind != WhsEighteenText;
    } else {
        // A line that names its score by another date or course: the whole
        // scores searched, both files read again as one.
        TGolferScores whole{std::string(shortName)};
        whole.Load();
        table.Clear();
        table.Reserve(whole.Count());
        nine.clear();
        for (int p = 1; p <= whole.Count(); ++p) {
            table[table.Add()] = SummaryOf(whole.Cards()[p]);
            nine.push_back(whole.Terms()[static_cast<std::size_t>(p - 1)].Kind != WhsEighteenText);
        }
    }
    std::vector<TScoreSummaryRec> &entries = table.Entries();
    std::size_t kept = 0;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        if (!nine[k])
            entries[kept++] = entries[k];
    }
    entries.resize(kept);
}

} // namespace fl
