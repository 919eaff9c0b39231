// The classic index: the lowest 10 of the 20 most recent differentials, at 96%.

#include "handicapmethod.h"

#include "data/convert.h"
#include "data/errors.h"
#include "data/golferscores.h"
#include "data/text.h"
#include "engine/competition.h"
#include "engine/coursehcp.h"
#include "engine/coursesentences.h"
#include "engine/differential.h"
#include "engine/nextround.h"
#include "engine/number.h"
#include "engine/scorecsv.h"
#include "engine/whsrecord.h"

#include <algorithm>

namespace fl {
namespace {

constexpr TMethodLabels Labels{
    .IndexName = "Index",
    .IndexCaption = "Index:",
    .ListTitle = "FAIRLARK COURSE HANDICAPS AS OF:  ",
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

constexpr std::string_view NineNote = "9 holes";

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
    // f of the most recent 18-hole scores: all of them without nines. Defined
    // first, for the constructor.
    template <class F>
    auto WithCounted(F &&f) const -> decltype(f(std::declval<const TScoreRefs &>()))
    {
        return recent_ ? f(*recent_) : f(eighteens_.Scores());
    }

public:
    TClassicFigures(const TScoreTable &scores, const TWhsScoreTermsList &terms)
        : all_(scores), terms_(terms), eighteens_(EighteenHoleScores(scores, terms))
    {
        for (int p = 1; p <= all_.Count(); ++p) {
            if (!eighteens_.IsNine(p))
                CheckPostedDifferential(all_[p], ScoreSource::AdjustedFirst);
        }
        // With nines among them, only the most recent 18-hole scores are
        // taken for the index and the next round, which look no further.
        if (eighteens_.HasNines())
            recent_ = eighteens_.Recent();
        index_ = WithCounted([&](const auto &counted) {
            return HandicapIndex(counted, ScoreSource::AdjustedFirst, 1, IndexOutput::Silent(), {}, used_);
        });
    }

    Real48 HandedIndex(const TScoreTable &, const TWhsScoreTermsList &) const override { return index_; }

    bool Used(int p) const override { return !eighteens_.IsNine(p) && IsUsed(used_, CountedPosition(p)); }
    std::string ListDifferential(int p) const override
    {
        if (eighteens_.IsNine(p))
            return "  --";
        return TenthsText(PostedDifferential(all_[p], ScoreSource::AdjustedFirst).value_or(Real48()));
    }
    std::string ListNotes(int p) const override
    {
        return eighteens_.IsNine(p) ? "  " + std::string(NineNote) : std::string();
    }
    std::string ReportDifferential(int p) const override
    {
        return eighteens_.IsNine(p) ? "  --  " + std::string(NineNote) : ListDifferential(p);
    }
    std::optional<TShownIndex> OwnIndex() const override { return std::nullopt; }
    std::string NextRoundLine() const override
    {
        return WithCounted([&](const auto &counted) { return fl::NextRoundLine(counted, Next()); });
    }

    TScreenLines ScreenLines(std::string_view golferName) const override
    {
        TScreenLines lines;
        TUsedScores used;
        HandicapIndex(eighteens_.Scores(), ScoreSource::AdjustedFirst, 1, IndexOutput::Screen(lines), golferName, used);
        return lines;
    }

    void WriteExplanation(TLineSink &sink, std::string_view golferName) const override
    {
        TUsedScores used;
        HandicapIndex(eighteens_.Scores(), ScoreSource::AdjustedFirst, 1, IndexOutput::Lines(sink), golferName, used);
    }

    TTrendChart Trend() const override { return TrendChart(eighteens_.Scores()); }
    void WriteCsv(TLineSink &sink) const override { WriteScoresCsv(sink, all_, terms_, eighteens_); }
    std::unique_ptr<TCourseFigures> CourseFigures() const override
    {
        return std::make_unique<TClassicCourse>(Next());
    }

private:
    int CountedPosition(int p) const { return eighteens_.Position(p); }
    const TNextRound &Next() const
    {
        if (!next_)
            next_ = WithCounted([](const auto &counted) { return NextRound(counted); });
        return *next_;
    }

    const TScoreTable &all_;
    TWhsScoreTermsList terms_; // for the CSV: the figures may outlive the list handed in
    TEighteenHoleScores eighteens_;
    std::optional<TScoreRefs> recent_;
    TUsedScores used_{};
    Real48 index_;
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
    // The nines are not on the card or the list.
    LoadEighteenHoleSummaries(scores, golfer.ShortName);
    return HandicapIndex(scores, ScoreSource::GrossOnly, 1, IndexOutput::Silent(), {}, used);
}

class TClassicMethod final : public THandicapMethod {
public:
    std::string_view Key() const override { return "Classic"; }
    const TMethodLabels &Labels() const override { return fl::Labels; }

    std::unique_ptr<TGolferFigures> Figures(const TScoreTable &scores, const TWhsScoreTermsList &terms) const override
    {
        return std::make_unique<TClassicFigures>(scores, terms);
    }

    std::unique_ptr<TCourseFigures> CourseFiguresOnFile(std::string_view shortName) const override
    {
        // None when the file cannot be read or a score is no number: the
        // window then shows its sentences alone.
        std::optional<TNextRound> next;
        try {
            TScoreTable scores;
            LoadScoresNewestFirst(scores, shortName);
            next = NextRound(EighteenHoleScores(scores, LoadWhsScoreTerms(scores, shortName)).Scores());
        } catch (const EFailure &) {
        }
        return std::make_unique<TClassicCourse>(std::move(next));
    }

    TListFigures ListFigures(const TGolferRec &golfer, const TCourseSummaryRec &course, const TWhsCatalogue &,
                             TScoreSummaryTable &scores, TUsedScores &used) const override
    {
        const Real48 index = LoadAndIndex(golfer, scores, used);
        // From the index as the list prints it, its tenths, as the course
        // handicap window does: where index * slope / 113 is an exact half,
        // the kept value of 11.3 and the number 11.3 round apart.
        const int handicap = CourseHandicap(TenthsText(index), course.Slope);
        return {TenthsText(index, 0), handicap, PredictedScore(StrToInt(course.ParTotal), handicap)};
    }

    bool ListsReadCatalogue() const override { return false; }

    std::string CardIndex(const TGolferRec &golfer, const TWhsCatalogue &, TScoreSummaryTable &scores,
                          TUsedScores &used) const override
    {
        return TenthsText(LoadAndIndex(golfer, scores, used), WideTenthsWidth);
    }

    std::unique_ptr<TCompetitionMethod> CompetitionMethod(const TCourseTable &, const TWhsCourseTable &) const override
    {
        return ClassicCompetitionMethod();
    }

    std::unique_ptr<TEntryFigures> EntryFigures(const TScoreTable &, const TWhsScoreTermsList &) const override
    {
        return std::make_unique<TClassicEntry>();
    }
};

} // namespace

TEighteenHoleScores::TEighteenHoleScores(const TScoreTable &scores, const TWhsScoreTermsList &terms) : all_(&scores)
{
    const auto nine = [&](int p) {
        const auto k = static_cast<std::size_t>(p - 1);
        return k < terms.size() && terms[k].Kind != WhsEighteenText;
    };
    int p = 1;
    while (p <= scores.Count() && !nine(p))
        ++p;
    if (p > scores.Count())
        return;
    position_.assign(static_cast<std::size_t>(scores.Count()), 0);
    int counted = 0;
    for (p = 1; p <= scores.Count(); ++p) {
        if (!nine(p))
            position_[static_cast<std::size_t>(p - 1)] = ++counted;
    }
}

const TScoreTable &TEighteenHoleScores::Scores() const
{
    if (position_.empty())
        return *all_;
    if (!own_) {
        own_.emplace();
        own_->Reserve(all_->Count());
        for (int p = 1; p <= all_->Count(); ++p) {
            if (!IsNine(p))
                own_->Entries().push_back((*all_)[p]);
        }
    }
    return *own_;
}

TScoreRefs TEighteenHoleScores::Recent() const
{
    TScoreRefs recent;
    recent.Reserve(RecentScores);
    int usable = 0;
    for (int p = 1; p <= all_->Count() && usable < RecentScores; ++p) {
        if (IsNine(p))
            continue;
        const TScoreRec &rec = (*all_)[p];
        recent.Add(rec);
        if (IsUsable(rec, ScoreSource::AdjustedFirst))
            ++usable;
    }
    return recent;
}

TEighteenHoleScores EighteenHoleScores(const TScoreTable &scores, const TWhsScoreTermsList &terms)
{
    return TEighteenHoleScores(scores, terms);
}

Real48 ClassicIndex(const TScoreTable &scores, const TWhsScoreTermsList &terms, ScoreSource source, int places)
{
    TUsedScores used;
    return HandicapIndex(EighteenHoleScores(scores, terms).Scores(), source, places, IndexOutput::Silent(), {}, used);
}

Real48 TGolferFigures::HandedIndex(const TScoreTable &scores, const TWhsScoreTermsList &terms) const
{
    return ClassicIndex(scores, terms, ScoreSource::AdjustedFirst, 1);
}

const THandicapMethod &ClassicMethod()
{
    static const TClassicMethod method;
    return method;
}

} // namespace fl
