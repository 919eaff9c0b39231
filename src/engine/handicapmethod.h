#pragma once

// A handicap method: what the program makes of a golfer's scores under it.
// The windows and reports ask the data folder's method for figures, labels
// and lines and lay them out; they never ask which method it is. The classic
// index and the World Handicap System are the two built in; another method is
// one more implementation of these classes, registered with the folder's
// setting.

#include "data/courses.h"
#include "data/lines.h"
#include "data/roster.h"
#include "data/scores.h"
#include "data/whsfiles.h"
#include "engine/index.h"
#include "engine/trend.h"
#include "engine/whsrecord.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fl {

// The texts a method gives its figures in the windows and reports.
struct TMethodLabels {
    std::string_view IndexName;        // "Index": a CSV column, the trend chart's line
    std::string_view IndexCaption;     // "Index:": the course handicap window and sheet
    std::string_view ListTitle;        // the handicap list's first line, before the date
    std::string_view NoIndexLine;      // after the name, in the list, of a golfer without an index
    std::string_view CardIndexHeading; // "HCP INDEX": beside Scores Posted on a card
    std::string_view SheetTitle;       // the course handicap sheet's first line, before the date
    std::string_view HistoryTitle;     // the score history report's first line, before the name
    std::string_view HistoryLegend;    // under the report's scores
    // The score entry window's captions of the index, the adjusted gross
    // score and the differential, and whether it asks what was played and
    // the PCC.
    std::string_view EntryIndexCaption;
    std::string_view EntryAdjustedCaption;
    std::string_view EntryDifferentialCaption;
    bool AsksTerms = false;
};

// The sentences of the course handicap window at one course.
struct TCourseSentences {
    std::string Handicap;    // the course handicap, or what it still needs
    std::string Second;      // the predicted score, or the playing handicaps
    std::string ScoreToBeat; // what the next round can do there; may be empty
    bool Picked = false;     // the figures stand: the sheet may be printed
};

// What a method gives the course handicap window of one golfer: a value of
// its own, which outlives the table it was worked out from.
class TCourseFigures {
public:
    virtual ~TCourseFigures() = default;
    // The index the window shows, given the one handed over.
    virtual std::string IndexText(std::string_view handed) const = 0;
    // The sentences at course for golferName with indexText as the window
    // shows it. A number that is not one throws EConvertError before any is made.
    virtual TCourseSentences AtCourse(std::string_view golferName, std::string_view indexText,
                                      const TCourseSummaryRec &course) const = 0;
};

// The index a window shows over a golfer's list in place of the classic one.
struct TShownIndex {
    std::string Text; // empty without one
    std::string Low;  // a note beside it ("Low: 9.1"); may be empty
};

// A method's figures of one golfer's scores: a table sorted newest first
// with the scores' terms, which must outlive the figures. Worked out when
// made; a score that cannot be computed throws then.
class TGolferFigures {
public:
    virtual ~TGolferFigures() = default;
    // Of the score at table position p (from 1): whether it makes today's
    // index; the differential column and the notes after the course of the
    // history list; the differential column of the history report.
    virtual bool Used(int p) const = 0;
    virtual std::string ListDifferential(int p) const = 0;
    virtual std::string ListNotes(int p) const = 0;
    virtual std::string ReportDifferential(int p) const = 0;
    // The history window's index when the method shows one of its own.
    virtual std::optional<TShownIndex> OwnIndex() const = 0;
    // The line under the history list: what the next round can do.
    virtual std::string NextRoundLine() const = 0;
    // The explanation of the index: the window's lines, and the report's.
    virtual TScreenLines ScreenLines(std::string_view golferName) const = 0;
    virtual void WriteExplanation(TLineSink &sink, std::string_view golferName) const = 0;
    virtual TTrendChart Trend() const = 0;
    // The scores' CSV (see data/csv.h): a header, then a row a score.
    virtual void WriteCsv(TLineSink &sink) const = 0;
    virtual std::unique_ptr<TCourseFigures> CourseFigures() const = 0;
    // The classic index of the scores (their adjusted scores first, to the
    // tenth), which the history window hands over whichever method it shows.
    // A method that works it out on its way overrides this.
    virtual Real48 HandedIndex(const TScoreTable &scores, const TWhsScoreTermsList &terms) const;
};

// A card's figures by a method that has its own.
struct TCardFigures {
    std::optional<int> Adjusted; // the adjusted gross score; none when it cannot be made
    std::string Differential;    // as the window shows it
};

// What a method gives the score entry window of one golfer: a value of its
// own, made from the golfer's scores as the opener has them.
class TEntryFigures {
public:
    virtual ~TEntryFigures() = default;
    // The index the window shows for card (by its date) in place of the
    // classic one handed over; none where that one stands.
    virtual std::optional<std::string> IndexFor(const TScoreRec &card) const = 0;
    // The card's figures, with the index in effect on its date, from its
    // adjusted score as the card has it; none where the classic ones stand.
    virtual std::optional<TCardFigures> Card(const TScoreRec &card, const TWhsScoreTerms &terms) const = 0;
};

// A golfer's line of the handicap list and card at one course.
struct TListFigures {
    std::string Index; // as the list writes it; empty without one
    std::optional<int> Handicap, Predicted; // none without an index
};

class TCompetitionMethod;

class THandicapMethod {
public:
    virtual ~THandicapMethod() = default;
    // What "fairlark.ini" holds for the method.
    virtual std::string_view Key() const = 0;
    virtual const TMethodLabels &Labels() const = 0;
    // A golfer's figures from the scores (sorted newest first) and their
    // terms, which may be read where they lie: both must outlive the figures
    // and stay as they are while the figures are used.
    virtual std::unique_ptr<TGolferFigures> Figures(const TScoreTable &scores,
                                                    const TWhsScoreTermsList &terms) const = 0;
    // The course handicap window's figures from the golfer's files; what a
    // file that cannot be read leaves.
    virtual std::unique_ptr<TCourseFigures> CourseFiguresOnFile(std::string_view shortName) const = 0;
    // The golfer's figures at course for the list and the cards: the
    // golfer's scores are loaded into scores (newest first, for the card's
    // history) and used receives the positions of those that make the index.
    // A file that cannot be read or a course figure that is no number throws.
    // The catalogue is read once for a run of many golfers.
    virtual TListFigures ListFigures(const TGolferRec &golfer, const TCourseSummaryRec &course,
                                     const TWhsCatalogue &catalogue, TScoreSummaryTable &scores,
                                     TUsedScores &used) const = 0;
    // Whether ListFigures and CardIndex look at the catalogue handed them: a
    // run reads it only for a method that does.
    virtual bool ListsReadCatalogue() const { return true; }
    // The same for a card, which needs no course figure: the index as the
    // card writes it, in five characters.
    virtual std::string CardIndex(const TGolferRec &golfer, const TWhsCatalogue &catalogue, TScoreSummaryTable &scores,
                                  TUsedScores &used) const = 0;
    // The score entry window's figures from a golfer's scores (sorted newest
    // first) with their terms.
    // The steps of a competition by the method, with the catalogue and
    // "courses.whs", which must outlive them.
    virtual std::unique_ptr<TCompetitionMethod> CompetitionMethod(const TCourseTable &courses,
                                                                  const TWhsCourseTable &whsCourses) const = 0;
    virtual std::unique_ptr<TEntryFigures> EntryFigures(const TScoreTable &scores,
                                                        const TWhsScoreTermsList &terms) const = 0;
};

// The classic index has no nine-hole scores: a nine, known from its terms,
// never counts. The scores of 18 holes of a table (sorted newest first) with
// their terms, in table order, and for each position of the table (from 1)
// its position among them, 0 for a nine.
class TEighteenHoleScores {
public:
    TEighteenHoleScores(const TScoreTable &scores, const TWhsScoreTermsList &terms);
    // The table of the 18-hole scores: scores itself (which must outlive
    // this) when it holds no nine, else made when first asked for.
    const TScoreTable &Scores() const;
    // The most recent of them, up to and including the 20th that has a
    // differential: all that an index and the next round are made of. They
    // are those of the table handed in, which must outlive them.
    TScoreRefs Recent() const;
    bool HasNines() const { return !position_.empty(); }
    bool IsNine(int p) const { return !position_.empty() && position_[static_cast<std::size_t>(p - 1)] == 0; }
    int Position(int p) const { return position_.empty() ? p : position_[static_cast<std::size_t>(p - 1)]; }

private:
    const TScoreTable *all_;
    mutable std::optional<TScoreTable> own_;
    std::vector<int> position_; // entry p - 1 for table position p; empty without nines
};
TEighteenHoleScores EighteenHoleScores(const TScoreTable &scores, const TWhsScoreTermsList &terms);
// The classic index of those scores, as a window hands it over.
Real48 ClassicIndex(const TScoreTable &scores, const TWhsScoreTermsList &terms, ScoreSource source, int places);

// The two built in.
const THandicapMethod &ClassicMethod();
const THandicapMethod &WhsMethod();

} // namespace fl
