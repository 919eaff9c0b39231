#pragma once

// What the World Handicap System needs beyond the classic files, kept in
// files of its own beside them, so that the classic files stay as they are and
// a folder that never uses the system never gets these files:
//
// "courses.whs", beside the catalogue: one line per course, its name, the
// 18-hole stroke indexes of holes 1 to 18, then the rating and slope of the
// front nine and of the back nine (empty when the nine has none), each field
// followed by "~":
//   MEADOW CREEK~7~15~11~1~...~35.1~119~35.4~123~
//
// "<SHORT>.whs", beside the golfer's score file: one line for each score that
// is not an 18-hole score with PCC 0. A line names its score by the score
// itself, so that no sort, insertion or deletion of other scores can hand its
// terms to another: its date and course (for a reader's eye), then the
// fingerprint of the score's line as the score file stores it (64-bit FNV-1a
// of its 43 fields, each followed by "~", 16 hexadecimal digits), a dot and
// its number among the scores equal to it in every field (1 for the first:
// equal scores are interchangeable), then kind ("18", "F" front nine, "B"
// back nine) and PCC:
//   20240601~MEADOW CREEK~9C0F3A51D2E47B68.1~F~1~
// A sixth field, the fingerprint of the whole score file (its bytes, 16
// hexadecimal digits), makes the line hold only while the score file holds
// exactly those bytes. A save writes such lines only for a moment: when it
// changes a score's terms and the score file together, the ".whs" file first
// gives that score its old terms for the old score file and its new ones for
// the new, so that a save killed between the two files leaves both reading
// as one table; the plain line follows once the score file is in place.
// A line whose score is in neither file is passed over, and dropped at the
// next save.
//
// Files of earlier versions name the score by its position among the scores
// of that date and course in the table sorted newest first (a number in the
// third field):
//   20240601~MEADOW CREEK~1~F~1~
// They are read so, and written in the form above at the next save.

#include "courses.h"
#include "scores.h"
#include "tablemark.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fl {

inline constexpr std::string_view WhsCourseFileName = "courses.whs";

// The bytes of the ".whs" file name (courses.whs or a golfer's), or none when
// there is none. One that a Windows editor saved as "Unicode" is refused
// with a message naming it (RefuseWideEncoding), so that nothing misread is
// saved over it.
std::optional<std::string> ReadWhsFile(std::string_view name);

struct TWhsCourseRec {
    std::string CourseName;
    std::array<std::string, HolesPerRound> StrokeIndex; // empty texts when not given
    std::string FrontRating, FrontSlope, BackRating, BackSlope;

    // Nothing but the name: no line in the file.
    bool HoldsNothing() const;
    friend bool operator==(const TWhsCourseRec &, const TWhsCourseRec &) = default;
};

using TWhsCourseTable = Table<TWhsCourseRec, MaxCourses>;

// Empty when there is no file.
void LoadWhsCourses(TWhsCourseTable &table);
// The same for a reader that keeps the table between readings: made again
// only when the file (or its absence) is no longer the one seen, what it was
// made of, which then becomes the one read now.
void LoadWhsCoursesIfChanged(TWhsCourseTable &table, TFileSeen &seen);
// The same, with what the file held, for SaveWhsCoursesOver.
void LoadWhsCoursesMarked(TWhsCourseTable &table, TTableMark &mark);
// For course maintenance: saves table over the file that mark was taken of,
// as SaveTableOver does, so that a course's stroke indexes and nines that
// another program stored meanwhile stay; the window's own additions,
// changes and deletions go onto the file as it is now (a course that both
// changed keeps this window's entry). True when the file had changed.
bool SaveWhsCoursesOver(TWhsCourseTable &table, TTableMark &mark);
// Replaces "courses.whs" whole. An empty table where there is no file writes
// nothing.
void SaveWhsCourses(const TWhsCourseTable &table);
// The entry of that course name, or none.
const TWhsCourseRec *FindWhsCourse(const TWhsCourseTable &table, std::string_view courseName);
// Removes the entry of the course name, if there is one.
void RemoveWhsCourse(TWhsCourseTable &table, std::string_view courseName);
// The course's entry replaced by rec, which may carry a new name (the course
// renamed): the entries of both names go first; rec is added unless it
// holds nothing.
void PutWhsCourse(TWhsCourseTable &table, std::string_view oldName, const TWhsCourseRec &rec);
// PutWhsCourse of a course new to the catalogue straight into the file.
void StoreWhsCourse(const TWhsCourseRec &rec);

// The kinds of score.
inline constexpr std::string_view WhsEighteenText = "18";
inline constexpr std::string_view WhsFrontText = "F";
inline constexpr std::string_view WhsBackText = "B";

// What the system needs of a score beside its card: its kind and PCC texts.
struct TWhsScoreTerms {
    std::string Kind = std::string(WhsEighteenText);
    std::string Pcc = "0";

    bool IsDefault() const { return Kind == WhsEighteenText && (Pcc == "0" || Pcc.empty()); }
    friend bool operator==(const TWhsScoreTerms &, const TWhsScoreTerms &) = default;
};
using TWhsScoreTermsList = std::vector<TWhsScoreTerms>; // entry p - 1 for table position p

// One line of a golfer's ".whs" file.
struct TWhsScoreEntry {
    std::string Date;
    std::string CourseName;
    // The score's fingerprint and its number among equal scores (from 1); a
    // line of the old form has none (Copy 0) and its Position instead.
    std::uint64_t Fingerprint = 0;
    int Copy = 0;
    int Position = 0;
    TWhsScoreTerms Terms;
    // The fingerprint of the score file the line holds for alone, if any.
    std::optional<std::uint64_t> ForScoreFile;

    friend bool operator==(const TWhsScoreEntry &, const TWhsScoreEntry &) = default;
};

// The short name and ".whs"; throws as ScoreFileName does.
std::string WhsScoreFileName(std::string_view shortName);

// The fingerprint of a score as the score file stores it (rec as read from
// the file, or ScoreAsStored of one that is not); and of a file's bytes.
std::uint64_t StoredScoreFingerprint(const TScoreRec &stored);
std::uint64_t WhsFingerprint(std::string_view bytes);
// Each score's name in a ".whs" file, table order: its fingerprint and its
// number among the scores of the table equal to it. The records are taken
// as stored.
using TWhsScoreName = std::pair<std::uint64_t, int>;
std::vector<TWhsScoreName> WhsScoreNames(const TScoreTable &stored);

// The lines of a ".whs" file's bytes, and the bytes of lines.
std::vector<TWhsScoreEntry> ReadWhsScoreEntries(std::string_view bytes);
std::string WhsScoreFileBytes(const std::vector<TWhsScoreEntry> &entries);
// The lines of the nines alone (a kind other than "18").
std::vector<TWhsScoreEntry> ReadWhsNineEntries(std::string_view bytes);
// The lines of the golfer's ".whs" file; none when there is no file.
std::vector<TWhsScoreEntry> LoadWhsScoreEntries(std::string_view shortName);

// The lines of a ".whs" file's bytes as the terms are matched to scores
// from them, without a string made for each of their texts: those are views
// into the bytes, which must outlive the lines (or, for the lines read from
// entries, into the entries). A line decoded from Windows-1252 is kept here.
struct TWhsTermsLine {
    std::string_view Date, CourseName;
    // As TWhsScoreEntry has them.
    std::uint64_t Fingerprint = 0;
    int Copy = 0;
    int Position = 0;
    std::string_view Kind = WhsEighteenText, Pcc = "0";
    std::optional<std::uint64_t> ForScoreFile;
};
class TWhsTermsLines {
public:
    // Every line (as ReadWhsScoreEntries), or those of the nines alone (as
    // ReadWhsNineEntries).
    enum class TPick { Every, Nines };
    TWhsTermsLines() = default;
    explicit TWhsTermsLines(std::string_view bytes, TPick pick = TPick::Every) { Read(bytes, pick); }
    explicit TWhsTermsLines(const std::vector<TWhsScoreEntry> &entries);
    // The lines of bytes in place of those held.
    void Read(std::string_view bytes, TPick pick = TPick::Every);
    TWhsTermsLines(const TWhsTermsLines &) = delete;
    TWhsTermsLines &operator=(const TWhsTermsLines &) = delete;

    const std::vector<TWhsTermsLine> &Lines() const { return lines_; }
    bool Empty() const { return lines_.empty(); }
    // Each line's date and course name, in the file's order.
    std::vector<std::pair<std::string_view, std::string_view>> Days() const;

private:
    std::vector<TWhsTermsLine> lines_;
    std::vector<std::unique_ptr<std::string>> decoded_;
};

// The terms of every score of table, read from scoreFileBytes and sorted
// newest first, from the entries: a score without an entry is an 18-hole
// score with PCC 0. The score file's bytes are looked at only for a line that
// holds for one score file alone.
TWhsScoreTermsList WhsScoreTerms(const TScoreTable &table, const std::vector<TWhsScoreEntry> &entries,
                                 std::string_view scoreFileBytes = {});
// The same of a table just read from scoreFileBytes by LoadScoresMarked with
// its lines: the scores are named from the lines' bytes where they read back
// to them.
TWhsScoreTermsList WhsScoreTerms(const TScoreTable &table, const std::vector<TWhsScoreEntry> &entries,
                                 std::string_view scoreFileBytes, const std::vector<TStoredLine> &lines);
// The same from the lines of a ".whs" file.
TWhsScoreTermsList WhsScoreTerms(const TScoreTable &table, const TWhsTermsLines &lines, std::string_view scoreFileBytes,
                                 const std::vector<TStoredLine> &stored);
// WhsScoreTerms of some of a table's scores: named holds, in table order,
// every score of the table whose date and course an entry names (equal
// scores share both, so they number among themselves as in the whole table).
// None when a line of today's form names no score among them, its date or
// course not the score's: only the whole table tells then.
std::optional<TWhsScoreTermsList> WhsScoreTermsOfNamed(const TScoreTable &named,
                                                       const std::vector<TWhsScoreEntry> &entries,
                                                       std::string_view scoreFileBytes = {});
std::optional<TWhsScoreTermsList> WhsScoreTermsOfNamed(const TScoreTable &named, const TWhsTermsLines &lines,
                                                       std::string_view scoreFileBytes = {});
// The terms of the golfer's scores in table, just read newest first from the
// golfer's score file, from the golfer's ".whs" file (all default without
// one). For the readers that only show them; a window that saves them reads
// both files through TGolferScores.
TWhsScoreTermsList LoadWhsScoreTerms(const TScoreTable &table, std::string_view shortName);

// The golfer's ".whs" file follows the score file when the golfer's short
// name changes (the score file renamed first), and goes with it when the
// golfer is deleted. A ".whs" file left under the new name by no score file
// is replaced. Nothing happens without one; a rename the system refuses
// leaves the file where it was.
void RenameWhsScoreFile(std::string_view oldShortName, std::string_view newShortName);
void DeleteWhsScoreFile(std::string_view shortName);

} // namespace fl
