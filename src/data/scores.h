#pragma once

#include "courses.h"
#include "filemark.h"
#include "limitedtext.h"
#include "table.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace fl {

// Limits of the table: what a window may store in a score.
constexpr int DateLimit = 8;
constexpr int ScoreLimit = 4;
constexpr int CommentLimit = 80;
constexpr int HoleValueLimit = 3;
constexpr int AdjScoreLimit = 4;

// Widths kept on reading. Gross score, hole values, putts and adjusted score
// are read shorter than a window may store them: a hole value of 101 is
// written whole and comes back as 10.
constexpr int ScoreReadWidth = 3;
constexpr int HoleValueReadWidth = 2;
constexpr int AdjScoreReadWidth = 3;

// Date, course, score, rating, slope, comment, 18 hole scores, 18 putts, adjusted score.
constexpr int ScoreFieldCount = 6 + 2 * HolesPerRound + 1;

inline constexpr std::string_view NoDate = "99999999";
inline constexpr std::string_view NoScoreCourse = "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX";
static_assert(NoScoreCourse.size() == CourseNameLimit);

// The texts of a score's fields, each held in the record up to its limit.
using TDateText = TLimitedText<DateLimit>;
using TScoreCourseText = TLimitedText<CourseNameLimit>;
using TScoreText = TLimitedText<ScoreLimit>;
using TRatingText = TLimitedText<RatingLimit>;
using TSlopeText = TLimitedText<SlopeLimit>;
using TCommentText = TLimitedText<CommentLimit>;
using THoleText = TLimitedText<HoleValueLimit>;
using TAdjScoreText = TLimitedText<AdjScoreLimit>;
using THoleTexts = std::array<THoleText, HolesPerRound>;

// One posted score. Numbers stay the texts typed; the engine converts them
// where a calculation needs them. Its texts live in the record, so that a
// record is copied and destroyed as plain bytes.
struct TScoreRec {
    TDateText Date = NoDate;
    TScoreCourseText CourseName = NoScoreCourse;
    TScoreText Score = "XXX";
    TRatingText Rating = "XXXX";
    TSlopeText Slope = "XXX";
    TCommentText Comment;
    THoleTexts HoleScore = NoHoles();
    THoleTexts Putts = NoHoles();
    TAdjScoreText AdjScore = "XXX";

    static THoleTexts NoHoles()
    {
        THoleTexts holes;
        holes.fill("0");
        return holes;
    }

    friend bool operator==(const TScoreRec &, const TScoreRec &) = default;
};

// The first five fields of a score line, for the handicap list and cards.
struct TScoreSummaryRec {
    TDateText Date = NoDate;
    TScoreCourseText CourseName = NoScoreCourse;
    TScoreText Score = "XXX";
    TRatingText Rating = "XXXX";
    TSlopeText Slope = "XXX";

    friend bool operator==(const TScoreSummaryRec &, const TScoreSummaryRec &) = default;
};

// The score's first five fields.
TScoreSummaryRec SummaryOf(const TScoreRec &rec);

static_assert(std::is_trivially_copyable_v<TScoreRec> && std::is_trivially_destructible_v<TScoreRec>);
static_assert(std::is_trivially_copyable_v<TScoreSummaryRec> && std::is_trivially_destructible_v<TScoreSummaryRec>);

constexpr int MaxScores = 200;

using TScoreTable = Table<TScoreRec, MaxScores>;
using TScoreSummaryTable = Table<TScoreSummaryRec, MaxScores>;

void ClearScoreRec(TScoreTable &table, int n);

// The golfer is given by short name; the file is ScoreFileName(shortName), found
// in any letter case. A golfer without a file has no scores yet (a roster
// names golfers whose files were lost or not yet made): the table is empty,
// as for an empty file. A file of more than MaxScores lines is read whole. Six-digit dates are widened by the century rule as they are read.
void LoadScores(TScoreTable &table, std::string_view shortName);
void LoadScoreSummaries(TScoreSummaryTable &table, std::string_view shortName);

// As LoadScoresNewestFirst; returns what the file held (or that there was
// none), for SaveScoresOver.
TFileMark LoadScoresMarked(TScoreTable &table, std::string_view shortName);

// Where a score's line lies in the file's bytes; Size 0 for a line that is
// not there as it was read (one decoded from Windows-1252).
struct TStoredLine {
    std::size_t At = 0;
    std::size_t Size = 0;
};
// LoadScoresMarked, with the line of each entry in table order, as it lies
// in the mark's bytes.
TFileMark LoadScoresMarked(TScoreTable &table, std::string_view shortName, std::vector<TStoredLine> &lines);
// Whether the record read from line, written again as a line of the score
// file, is exactly line: every field closed and within the width it is read
// with, the date not widened, no NUL. Not for a record changed since.
bool LineReadsBack(const TScoreRec &rec, std::string_view line);

// Newest first by Date, compared by character code, with the tie order of the
// classic exchange sort (see table.h).
void SortScores(TScoreTable &table);
void SortScores(TScoreSummaryTable &table);

// Load and then SortScores in one, for the windows that always show the
// scores newest first: the same table, with each record built in its sorted
// place rather than moved there.
void LoadScoresNewestFirst(TScoreTable &table, std::string_view shortName);
void LoadScoreSummariesNewestFirst(TScoreSummaryTable &table, std::string_view shortName);

// Dates and courses of scores, asked of each score as it is read. The texts
// given are looked at, not copied: they must outlive it.
class TScoreDays {
public:
    // Each a date and a course name.
    explicit TScoreDays(const std::vector<std::pair<std::string_view, std::string_view>> &days);
    // Whether a score's date and course (their true texts) are among them.
    bool Holds(std::string_view date, std::string_view courseName) const;
    bool Holds(const TScoreSummaryRec &rec) const { return Holds(rec.Date, rec.CourseName); }
    // The same for a score whose date is packed into key (see scorescan.h).
    bool Holds(std::uint64_t key, std::string_view date, std::string_view courseName) const;

private:
    struct Day {
        std::uint64_t Key; // the date packed, so that other dates are passed over quickly
        std::string_view Date, CourseName;
    };
    static bool Matches(const Day &day, std::string_view date, std::string_view courseName)
    {
        return day.Date == TrueText(date) && day.CourseName == TrueText(courseName);
    }
    // One bit of 256 for each key held: most other dates find theirs clear.
    static std::size_t BitOf(std::uint64_t key) { return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15u) >> 56); }
    std::array<std::uint64_t, 4> bits_{};
    std::vector<Day> days_;   // by key
    std::vector<Day> longer_; // dates too long to pack
};

// Some of the scores read whole beside their summaries: each record, newest
// first, with its position in the summaries' table (from 1).
struct TPickedScores {
    TScoreTable Records;
    std::vector<int> Positions;
};
// LoadScoreSummariesNewestFirst, with the whole records of the scores of the
// days given in picked, and what the file held (or that there was none) in
// mark. Only the lines of those scores are read past their slope.
void LoadScoreSummariesPicking(TScoreSummaryTable &table, std::string_view shortName, const TScoreDays &days,
                               TPickedScores &picked, TFileMark &mark);

// The score file's bytes for the table: one line per score, each field
// followed by "~", CR LF after each line.
std::string ScoreFileBytes(const TScoreTable &table);
// Appends the score's line, without its line end.
void AppendScoreLine(std::string &line, const TScoreRec &rec);
// The texts of the score's fields in the order its line writes them, each
// before it goes through AppendField.
inline constexpr std::size_t ScoreLineFieldCount = 6 + 2 * HolesPerRound + 1;
std::array<std::string_view, ScoreLineFieldCount> ScoreLineFields(const TScoreRec &rec);
// The score as it comes back from the file once written: each field cut to
// its reading width, a six-digit date widened, "~", CR and LF taken out.
TScoreRec ScoreAsStored(const TScoreRec &rec);

// Replaces the golfer's score file whole with the table, one line per score.
void SaveScores(const TScoreTable &table, std::string_view shortName);

// For a window that edits its own copy of a golfer's scores: writes table
// whole into the file that mark was taken of, unless the file has changed
// since (another window filed a score there, say). Then nothing is written and
// false is returned. After the write mark notes what the file holds now. The
// table can only go back to the file it was read from. The check and the
// write are made under the folder's lock, so no other save comes between.
bool SaveScoresOver(const TScoreTable &table, TFileMark &mark);

// What a golfer's file that holds MaxScores scores or more says when one more
// is offered; nothing is ever cut from a file to make room.
inline constexpr std::string_view ScoreFileFullText = "The score file is full: it holds at most 200 scores.";

// Files one more score for the golfer at once: the golfer's file is read
// afresh into table (so a score another window filed meanwhile is kept),
// score goes at the end, the table is sorted newest first and the file
// written whole, all under the folder's lock. A file that already holds MaxScores scores throws
// ECapacityError(ScoreFileFullText) and is left as it was; a file that cannot
// be read or written throws as LoadScores and SaveScores do.
void AppendScore(TScoreTable &table, std::string_view shortName, const TScoreRec &score);

} // namespace fl
