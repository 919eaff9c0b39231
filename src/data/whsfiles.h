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
// is not an 18-hole score with PCC 0: its date, course, position among the
// scores of that date and course in the score table (1 for the first), kind
// ("18", "F" front nine, "B" back nine) and PCC:
//   20240601~MEADOW CREEK~1~F~1~

#include "courses.h"
#include "scores.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace fl {

inline constexpr std::string_view WhsCourseFileName = "courses.whs";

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

// One line of a golfer's ".whs" file.
struct TWhsScoreEntry {
    std::string Date;
    std::string CourseName;
    int Position = 1;
    std::string Kind = std::string(WhsEighteenText);
    std::string Pcc = "0";

    friend bool operator==(const TWhsScoreEntry &, const TWhsScoreEntry &) = default;
};

// What the system needs of each score of a table, by table position (from
// 1): its kind and PCC texts.
struct TWhsScoreTerms {
    std::string Kind = std::string(WhsEighteenText);
    std::string Pcc = "0";

    bool IsDefault() const { return Kind == WhsEighteenText && (Pcc == "0" || Pcc.empty()); }
    friend bool operator==(const TWhsScoreTerms &, const TWhsScoreTerms &) = default;
};
using TWhsScoreTermsList = std::vector<TWhsScoreTerms>; // entry p - 1 for table position p

// The short name and ".whs"; throws as ScoreFileName does.
std::string WhsScoreFileName(std::string_view shortName);

// The lines of the golfer's ".whs" file; none when there is no file.
std::vector<TWhsScoreEntry> LoadWhsScoreEntries(std::string_view shortName);

// The terms of every score of table (sorted as it is kept), from the entries:
// a score without an entry is an 18-hole score with PCC 0.
TWhsScoreTermsList WhsScoreTerms(const TScoreTable &table, const std::vector<TWhsScoreEntry> &entries);
TWhsScoreTermsList WhsScoreTerms(const TScoreSummaryTable &table, const std::vector<TWhsScoreEntry> &entries);
// The entries that give table those terms, in table order; default terms
// give none.
std::vector<TWhsScoreEntry> WhsScoreEntries(const TScoreTable &table, const TWhsScoreTermsList &terms);

// Saves the golfer's scores with their terms in one step: the score file as
// SaveScores writes it, then the ".whs" file (only when a score has other
// terms than the default, or the file exists already), so both describe the
// same table.
void SaveScoresWithTerms(const TScoreTable &table, std::string_view shortName, const TWhsScoreTermsList &terms);

// The golfer's ".whs" file follows the score file when the golfer's short
// name changes (the score file renamed first), and goes with it when the
// golfer is deleted. A ".whs" file left under the new name by no score file
// is replaced. Nothing happens without one; a rename the system refuses
// leaves the file where it was.
void RenameWhsScoreFile(std::string_view oldShortName, std::string_view newShortName);
void DeleteWhsScoreFile(std::string_view shortName);

// The ".whs" part of SaveScoresWithTerms alone, for a score file saved
// another way just before.
void WriteWhsTerms(const TScoreTable &table, std::string_view shortName, const TWhsScoreTermsList &terms);

// AppendScore, the new score with terms.
void AppendScoreWithTerms(TScoreTable &table, std::string_view shortName, const TScoreRec &score,
                          const TWhsScoreTerms &terms);

// What every save of a golfer's score file does first, whichever window
// saves it: when the golfer has a ".whs" file, it is written again for table,
// each score keeping the terms of an equal score of the file about to be
// replaced (a score changed or new gets the default terms), so that the two
// files never disagree. Nothing happens without a ".whs" file.
void CarryWhsTerms(const TScoreTable &table, std::string_view shortName);

} // namespace fl
