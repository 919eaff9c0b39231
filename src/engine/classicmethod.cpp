// The classic index: the lowest 10 of the 20 most recent differentials, at 96%.

#include "handicapmethod.h"

#include "data/convert.h"
#include "data/errors.h"
#include "data/text.h"
#include "engine/coursehcp.h"
#include "engine/coursesentences.h"
#include "engine/differential.h"
#include "engine/nextround.h"
#include "engine/number.h"
#include "engine/scorecsv.h"

#include <algorithm>

namespace fl {
namespace {

constexpr TMethodLabels Labels{
    .IndexName = "Index",
    .IndexCaption = "Index:",
    .ListTitle = "FAIRLARK COURSE HANDICAPS AS OF:  ",
    .ListHeading = "Golfer                 Index   Handicap       Score",
    .NoIndexLine = "",
    .CardIndexHeading = "HCP INDEX",
    .SheetTitle = "FAIRLARK COURSE HANDICAP AS OF:  ",
    .HistoryTitle = "FAIRLARK PERSONAL GOLF HISTORY FOR:  ",
    .HistoryLegend = "* = score used in index calculation.",
    .EntryIndexCaption = "Golfer's Index:",
    .EntryAdjustedCaption = "Adjusted Gross Score:",
    .EntryDifferentialCaption = "Score Differential:",
    .AsksTerms = false,
};

bool IsUsed(const TUsedScores &used, int p) { return std::find(used.begin(), used.end(), p) != used.end(); }

class TClassicCourse final : public TCourseFigures {
public:
    explicit TClassicCourse(std::optional<TNextRound> next) : next_(std::move(next)) {}

    std::string IndexText(std::string_view handed) const override { return std::string(handed); }

    TCourseSentences AtCourse(std::string_view golferName, std::string_view indexText,
                              const TCourseSummaryRec &course) const override
    {
        // Both numbers first: a text that is no number leaves the sentences as they were.
        const int handicap = CourseHandicap(indexText, TrueText(course.Slope));
        const int predicted = PredictedScore(StrToInt(TrueText(course.ParTotal)), handicap);
        TCourseSentences sentences{HandicapSentence(golferName, handicap),
                                   PredictedScoreSentence(golferName, predicted), {}, true};
        // The sentences stand whatever this line meets: a course rating that
        // is no number only leaves it empty.
        if (next_) {
            try {
                sentences.ScoreToBeat = ScoreToBeatLine(*next_, course);
            } catch (const EConvertError &) {
            }
        }
        return sentences;
    }

private:
    std::optional<TNextRound> next_;
};

class TClassicFigures final : public TGolferFigures {
public:
    explicit TClassicFigures(const TScoreTable &scores) : scores_(scores)
    {
        for (int p = 1; p <= scores.Count(); ++p)
            CheckPostedDifferential(scores[p], ScoreSource::AdjustedFirst);
        HandicapIndex(scores, ScoreSource::AdjustedFirst, 1, IndexOutput::Silent(), {}, used_);
    }

    bool Used(int p) const override { return IsUsed(used_, p); }
    std::string ListDifferential(int p) const override
    {
        return TenthsText(PostedDifferential(scores_[p], ScoreSource::AdjustedFirst).value_or(Real48()));
    }
    std::string ListNotes(int) const override { return {}; }
    std::string ReportDifferential(int p) const override { return ListDifferential(p); }
    std::optional<TShownIndex> OwnIndex() const override { return std::nullopt; }
    std::string NextRoundLine() const override { return fl::NextRoundLine(scores_, Next()); }

    TScreenLines ScreenLines(std::string_view golferName) const override
    {
        TScreenLines lines;
        TUsedScores used;
        HandicapIndex(scores_, ScoreSource::AdjustedFirst, 1, IndexOutput::Screen(lines), golferName, used);
        return lines;
    }

    void WriteExplanation(TLineSink &sink, std::string_view golferName) const override
    {
        TUsedScores used;
        HandicapIndex(scores_, ScoreSource::AdjustedFirst, 1, IndexOutput::Lines(sink), golferName, used);
    }

    TTrendChart Trend() const override { return TrendChart(scores_); }
    void WriteCsv(TLineSink &sink) const override { WriteScoresCsv(sink, scores_); }
    std::unique_ptr<TCourseFigures> CourseFigures() const override
    {
        return std::make_unique<TClassicCourse>(Next());
    }

private:
    const TNextRound &Next() const
    {
        if (!next_)
            next_ = NextRound(scores_);
        return *next_;
    }

    const TScoreTable &scores_;
    TUsedScores used_{};
    mutable std::optional<TNextRound> next_;
};

// The card's figures are the classic ones the window works out, with the
// index handed over.
class TClassicEntry final : public TEntryFigures {
public:
    std::optional<std::string> IndexFor(const TScoreRec &) const override { return std::nullopt; }
    std::optional<TCardFigures> Card(const TScoreRec &, const TWhsScoreTerms &) const override { return std::nullopt; }
};

// The golfer's scores newest first in scores, and the index from their
// gross scores, differentials to the tenth, which leaves used behind.
Real48 LoadAndIndex(const TGolferRec &golfer, TScoreSummaryTable &scores, TUsedScores &used)
{
    LoadScoreSummariesNewestFirst(scores, golfer.ShortName);
    return HandicapIndex(scores, ScoreSource::GrossOnly, 1, IndexOutput::Silent(), {}, used);
}

class TClassicMethod final : public THandicapMethod {
public:
    std::string_view Key() const override { return "Classic"; }
    const TMethodLabels &Labels() const override { return fl::Labels; }

    std::unique_ptr<TGolferFigures> Figures(const TScoreTable &scores, const TWhsScoreTermsList &) const override
    {
        return std::make_unique<TClassicFigures>(scores);
    }

    std::unique_ptr<TCourseFigures> CourseFiguresOnFile(std::string_view shortName) const override
    {
        // None when the file cannot be read or a score is no number: the
        // window then shows its sentences alone.
        std::optional<TNextRound> next;
        try {
            TScoreTable scores;
            LoadScoresNewestFirst(scores, shortName);
            next = NextRound(scores);
        } catch (const EFailure &) {
        }
        return std::make_unique<TClassicCourse>(std::move(next));
    }

    TListFigures ListFigures(const TGolferRec &golfer, const TCourseSummaryRec &course, TScoreSummaryTable &scores,
                             TUsedScores &used) const override
    {
        const Real48 index = LoadAndIndex(golfer, scores, used);
        // From the index as the list prints it, its tenths, as the course
        // handicap window does: where index * slope / 113 is an exact half,
        // the kept value of 11.3 and the number 11.3 round apart.
        const int handicap = CourseHandicap(TenthsText(index), course.Slope);
        return {TenthsText(index, 0), handicap, PredictedScore(StrToInt(course.ParTotal), handicap)};
    }

    std::string CardIndex(const TGolferRec &golfer, TScoreSummaryTable &scores, TUsedScores &used) const override
    {
        return TenthsText(LoadAndIndex(golfer, scores, used), WideTenthsWidth);
    }

    std::unique_ptr<TEntryFigures> EntryFigures(const TScoreTable &, const TWhsScoreTermsList &) const override
    {
        return std::make_unique<TClassicEntry>();
    }
};

} // namespace

const THandicapMethod &ClassicMethod()
{
    static const TClassicMethod method;
    return method;
}

} // namespace fl
