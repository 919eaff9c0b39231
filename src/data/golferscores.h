#pragma once

#include "filemark.h"
#include "scoreedits.h"
#include "scores.h"
#include "whsfiles.h"

#include <string>
#include <string_view>

namespace fl {

// A posted score with what the World Handicap System needs of it beside the
// card.
struct TScoreEntry {
    TScoreRec Card;
    TWhsScoreTerms Terms;

    friend bool operator==(const TScoreEntry &, const TScoreEntry &) = default;
};

// A golfer's scores with their terms: the one place that pairs the golfer's
// score file with the golfer's ".whs" file.
//
// Both files are read as one: the ".whs" file is read before the score file
// and kept open, and the reading is made again if its name no longer leads
// to the file read once the score file is read (every save puts a new ".whs"
// file in place before the score file it goes with), so that the two always
// come from one save. Under the folder's lock (a handicap list's
// TDataFolderReadHold) no save can come between, and nothing is checked. Every save holds the folder's lock from
// the reading of what the files hold then through the last rename, and writes
// in an order that leaves both files reading as one table whenever it is
// killed or a step fails: first the ".whs" file with the terms of the scores
// of the old score file and of the new (see whsfiles.h), then the score file,
// then, only when a score's terms changed while the score stayed, the ".whs"
// file for the new table alone. A golfer whose scores all have the default
// terms and who has no ".whs" file gets none: the score file is written as
// the classic program writes it and nothing else is.
class TGolferScores {
public:
    TGolferScores() = default;
    explicit TGolferScores(std::string shortName) : shortName_(std::move(shortName)) {}

    const std::string &ShortName() const { return shortName_; }

    // Both files, the scores newest first; what the files held is kept for
    // FilesUnchanged and SaveOver. A file that cannot be read throws as
    // LoadScores does and leaves the scores empty and nothing marked.
    void Load();

    int Count() const { return cards_.Count(); }
    const TScoreTable &Cards() const { return cards_; }
    const TWhsScoreTermsList &Terms() const { return terms_; }
    TScoreEntry Entry(int p) const;

    // Adds the entry at the end and sorts newest first, as a posting does.
    void Add(const TScoreEntry &entry);
    // The entries at the end, then sorted once (as one import).
    void AddAll(const std::vector<TScoreEntry> &entries);
    // The entry at position p replaced, then sorted again.
    void Change(int p, const TScoreEntry &entry);
    void Remove(int p);
    // The scores replaced whole, terms by table position (missing ones are
    // the default).
    void Assign(const TScoreTable &cards, const TWhsScoreTermsList &terms);

    // Whether both files hold what they held when read (or last saved here).
    bool FilesUnchanged() const;
    // Writes the scores into both files unless one of them has changed since
    // it was read: then nothing is written and false is returned. Once
    // written, the files as saved are the new reading.
    bool SaveOver();
    // Another program has written the files since they were read: the
    // additions, changes and deletions made here since go onto the scores
    // of the files as they are now (as TScoreEdits::ApplyOnto does, and
    // returning the scores it returns), each score given here keeps the
    // terms given it here and every other one those of the file; the files
    // as they are now become the reading. Nothing is written. A result of
    // more than MaxScores scores throws ECapacityError(ScoreFileFullText)
    // and changes nothing.
    std::vector<TScoreRec> MergeOntoFiles();
    // Writes the scores over whatever the files hold now.
    void Save();
    // Files one more score: both files read afresh (a score another program
    // filed meanwhile is kept, with its terms), the entry added and both
    // written, all under one hold of the folder's lock. A file that holds
    // MaxScores scores already throws ECapacityError(ScoreFileFullText) and
    // is left as it was.
    void Append(const TScoreEntry &entry);

private:
    void ReadFiles();
    void WriteFiles();
    void SortEntries();
    void Insert(const TScoreEntry &entry);
    void KeepAsRead();
    void ForgetChanges();

    std::string shortName_;
    TScoreTable cards_;
    TWhsScoreTermsList terms_;
    TFileMark scoreMark_;
    TFileMark termsMark_;
    // What was read, copied just before the first change, and the changes
    // made since, for MergeOntoFiles: the scores' changes, and each score
    // given terms here with them, the latest last.
    TScoreTable asRead_;
    bool asReadKept_ = false;
    TScoreEdits edits_;
    std::vector<TScoreEntry> termsGiven_;
};

// The golfer's 18-hole scores as summaries, newest first, for the classic
// figures: the nines the ".whs" file names left out. Both files are read as
// one, as TGolferScores::Load reads them; only the scores of the dates and
// courses of nines are read whole. Throws as LoadScores does.
void LoadEighteenHoleSummaries(TScoreSummaryTable &table, std::string_view shortName);

// A posting of one score with its terms for the golfer: TGolferScores::Append;
// table receives the golfer's scores as filed, newest first.
void AppendScoreWithTerms(TScoreTable &table, std::string_view shortName, const TScoreRec &score,
                          const TWhsScoreTerms &terms);
// TGolferScores::Save of the table (sorted as it is kept) with those terms.
void SaveScoresWithTerms(const TScoreTable &table, std::string_view shortName, const TWhsScoreTermsList &terms);

} // namespace fl
