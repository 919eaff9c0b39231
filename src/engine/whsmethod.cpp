// The World Handicap System: the golfer's record walked with the scores'
// kinds and PCC, the courses' pars, stroke indexes and nines.

#include "handicapmethod.h"

#include "data/convert.h"
#include "data/errors.h"
#include "data/golferscores.h"
#include "data/text.h"
#include "engine/columns.h"
#include "engine/competition.h"
#include "engine/coursehcp.h"
#include "engine/coursesentences.h"
#include "engine/number.h"
#include "engine/scorecsv.h"
#include "engine/whschart.h"
#include "engine/whsexplain.h"
#include "engine/whsnextround.h"
#include "engine/whsrecord.h"
#include "engine/whsscores.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace fl {
namespace {

// Kept for the whole run, as Labels() of the method hands out a reference to it.
constexpr TMethodLabels Labels{
    .IndexName = "WHS Index",
    .IndexCaption = "WHS Index:",
    .ListTitle = "FAIRLARK COURSE HANDICAPS (WORLD HANDICAP SYSTEM) AS OF:  ",
    .NoIndexLine = "no WHS Index",
    .CardIndexHeading = "WHS INDEX",
    .SheetTitle = "FAIRLARK COURSE HANDICAP (WORLD HANDICAP SYSTEM) AS OF:  ",
    .HistoryTitle = "FAIRLARK PERSONAL GOLF HISTORY (WORLD HANDICAP SYSTEM) FOR:  ",
    .HistoryLegend = "* = score used in WHS Index calculation.",
    .EntryIndexCaption = "WHS Index:",
    .EntryAdjustedCaption = "WHS Adjusted Gross Score:",
    .EntryDifferentialCaption = "WHS Score Differential:",
    .AsksTerms = true,
};

// The same width as the "   --" printed for a golfer without an index, so the column on the cards
// stays aligned.
constexpr std::size_t CardIndexWidth = 5;


// In tenths, as the record keeps it: 123 stands for 12.3. None when the record gives no index
// today.
std::optional<int> TodaysIndex(const TWhsRecord &record)
{
    return record.Today ? std::optional<int>(record.Today->Index) : std::nullopt;
}

// Holds its own copies of the index and the next round, so it can outlive the figures, scores and
// terms it was made from. CourseFiguresOnFile depends on this: what it loads is gone when it
// returns.
class TWhsCourse final : public TCourseFigures {
public:
    TWhsCourse(std::optional<int> index, std::optional<TWhsNextRound> next) : index_(index), next_(std::move(next)) {}

    std::string IndexText(std::string_view) const override { return index_ ? WhsTenthsText(*index_) : std::string(); }

    TCourseSentences AtCourse(std::string_view golferName, std::string_view,
                              const TCourseSummaryRec &course) const override
    {
        TCourseSentences sentences;
        // The sentences stand whatever this line meets: a course rating that
        // is no number only leaves it empty.
        if (next_) {
            try {
                sentences.ScoreToBeat = WhsScoreToBeatLine(*next_, course);
            } catch (const EConvertError &) {
            }
        }
        // Comes before the course's slope and par are converted: without an index they are not
        // needed. The score to beat is already filled in and goes back with this sentence.
        if (!index_) {
            sentences.Handicap = NoWhsIndexSentence(golferName);
            sentences.Picked = true;
            return sentences;
        }
        const std::optional<int> rating = WhsHundredths(course.Rating);
        const int slope = StrToInt(TrueText(course.Slope));
        const int par = StrToInt(TrueText(course.ParTotal));
        // Stops before the handicap formula, which needs a rating and a slope above 0. Picked is
        // not set on this path, unlike the two others.
        if (!rating || slope <= 0) {
            sentences.Handicap = "The course needs its rating and slope for a WHS course handicap.";
            return sentences;
        }
        // Both sentences use one calculation and differ only in the percentage. The second also
        // receives the 100 percent figure, to set the playing handicap against the course
        // handicap.
        const auto at = [&](int percent) {
            return WhsPlayingHandicap(*index_, WhsKind::Eighteen, *rating, slope, par, percent);
        };
        sentences.Handicap = WhsHandicapSentence(golferName, at(100));
        sentences.Second = WhsPlayingSentence(golferName, at(95), at(100));
        sentences.Picked = true;
        return sentences;
    }

private:
    std::optional<int> index_;
    std::optional<TWhsNextRound> next_;
};

class TWhsFigures final : public TGolferFigures {
public:
    TWhsFigures(const TScoreTable &scores, const TWhsScoreTermsList &terms)
        : table_(scores), terms_(terms), scores_(WhsScoresWithTerms(scores, terms)), record_(WhsRecord(scores_))
    {
    }

    bool Used(int p) const override { return Line(p).Used; }
    std::string ListDifferential(int p) const override { return WhsListDifferential(Line(p)); }
    std::string ListNotes(int p) const override
    {
        // What was played and the PCC first, where they are not 18 holes and 0.
        std::string marks;
        const auto k = static_cast<std::size_t>(p - 1);
        // The terms stand in the order of the score table. The list may be shorter than the table,
        // and a score beyond its end gets no marks.
        if (k < terms_.size()) {
            const TWhsScoreTerms &terms = terms_[k];
            if (terms.Kind == WhsFrontText)
                marks = "front nine";
            else if (terms.Kind == WhsBackText)
                marks = "back nine";
            // A PCC outside its range has the line say why instead.
            static const std::array<std::string_view, 7> marked = {"-1", "1", "2", "3", "+1", "+2", "+3"};
            // Only these spellings are marked, so a PCC of 0 adds nothing. A sign is put in where
            // there is none: "2" after a back nine gives "back nine, PCC +2", and "-1" alone gives
            // "PCC -1".
            if (std::find(marked.begin(), marked.end(), terms.Pcc) != marked.end())
                marks += (marks.empty() ? "PCC " : ", PCC ") + std::string(terms.Pcc[0] == '-' || terms.Pcc[0] == '+' ? "" : "+") + terms.Pcc;
        }
        const std::string notes = WhsListNotes(Line(p));
        if (marks.empty())
            return notes;
        // The notes open with two spaces of their own, which are cut off so that the joined text
        // has them only once, in front of the marks.
        return "  " + marks + (notes.empty() ? std::string() : ", " + notes.substr(2));
    }
    std::string ReportDifferential(int p) const override
    {
        // A differential is set right in its column; a score without one shows dashes and then
        // what it has instead, such as "short" or "pending".
        const TWhsLine &line = Line(p);
        return line.Differential ? PadLeft(WhsTenthsText(*line.Differential), static_cast<std::size_t>(TenthsWidth))
                                 : "  --  " + WhsDifferentialText(line);
    }

    std::optional<TShownIndex> OwnIndex() const override
    {
        // Without an index the result is still a value, with empty texts, and not none. The low
        // index is shown only when today's calculation has one.
        const std::optional<int> index = TodaysIndex(record_);
        return TShownIndex{index ? WhsTenthsText(*index) : std::string(),
                           record_.Today && record_.Today->LowIndex ? "Low: " + WhsTenthsText(*record_.Today->LowIndex)
                                                                    : std::string()};
    }

    std::string NextRoundLine() const override { return WhsNextRoundLine(table_, record_, Next()); }
    TScreenLines ScreenLines(std::string_view golferName) const override
    {
        return WhsScreenLines(table_, record_, golferName);
    }
    void WriteExplanation(TLineSink &sink, std::string_view golferName) const override
    {
        for (const std::string &line : WhsExplanation(table_, record_, golferName))
            sink.WriteLine(line);
    }
    TTrendChart Trend() const override { return WhsTrendChart(table_, record_); }
    void WriteCsv(TLineSink &sink) const override { WriteWhsScoresCsv(sink, table_, terms_, record_); }
    std::unique_ptr<TCourseFigures> CourseFigures() const override
    {
        return std::make_unique<TWhsCourse>(TodaysIndex(record_), Next());
    }

private:
    // The record runs oldest first.
    const TWhsLine &Line(int p) const { return record_.Lines[static_cast<std::size_t>(table_.Count() - p)]; }
    // The search for the next round walks the record many times, so it runs at the first call and
    // its result is kept. It never goes stale, because the scores and record held here do not
    // change after construction.
    TWhsNextRound Next() const
    {
        if (!next_)
            next_ = WhsNextRound(scores_, record_);
        return *next_;
    }

    // The scores and their terms are the caller's, read where they are: the
    // window that keeps these figures keeps both, and makes the figures again
    // whenever either changes.
    const TScoreTable &table_;
    const TWhsScoreTermsList &terms_;
    // Must stay declared before record_: members are initialised in the order of declaration, and
    // the record is made from these scores.
    std::vector<TWhsScore> scores_;
    TWhsRecord record_;
    mutable std::optional<TWhsNextRound> next_;
};

// Compares year, then month, then day, so 31 December 2023 is before 1 January 2024. The same day
// is not before itself.
bool Before(const CalendarDate &a, const CalendarDate &b)
{
    return std::tie(a.Year, a.Month, a.Day) < std::tie(b.Year, b.Month, b.Day);
}

// A card worked out as the record would: adjusted with the index in effect
// on its date, the index after the last counted score dated before it.
class TWhsEntry final : public TEntryFigures {
public:
    explicit TWhsEntry(std::vector<TWhsScore> scores) : scores_(std::move(scores)), record_(WhsRecord(scores_)) {}

    std::optional<std::string> IndexFor(const TScoreRec &card) const override
    {
        // Only the date of the card matters here, so empty terms will do. No index in effect gives
        // an empty text.
        const std::optional<int> index = InEffect(ScoreOf(card, {}).Date);
        return index ? WhsTenthsText(*index) : std::string();
    }

    std::optional<TCardFigures> Card(const TScoreRec &card, const TWhsScoreTerms &terms) const override
    {
        const TWhsScore score = ScoreOf(card, terms);
        const TWhsLine line = WhsLineOf(score, InEffect(score.Date));
        return TCardFigures{line.Adjusted, WhsDifferentialText(line)};
    }

private:
    // Puts the card into a table of its own, with a list of one set of terms, so that it goes
    // through the same conversion as the scores on file.
    static TWhsScore ScoreOf(const TScoreRec &card, const TWhsScoreTerms &terms)
    {
        TScoreTable table;
        table[table.Add()] = card;
        return WhsScoresWithTerms(table, {terms}).front();
    }

    // Runs through all scores oldest first, and the last one that qualifies wins. With scores of 1
    // May and 5 May, a card of 5 May gets the index after 1 May, since scores of its own day do
    // not count. Line i of the record belongs to score i.
    std::optional<int> InEffect(const CalendarDate &date) const
    {
        std::optional<int> index;
        for (std::size_t i = 0; i < scores_.size(); ++i) {
            if (Before(scores_[i].Date, date) && record_.Lines[i].After)
                index = record_.Lines[i].After->Index;
        }
        return index;
    }

    std::vector<TWhsScore> scores_; // oldest first
    TWhsRecord record_;
};

// The golfer's scores in summaries as the classic run has them (for the
// cards), the WHS Index (none below 3 counted scores) and the positions of
// its scores in used.
std::optional<int> LoadAndIndex(const TGolferRec &golfer, const TWhsCatalogue &catalogue, TScoreSummaryTable &summaries,
                                TUsedScores &used)
{
    // The golfer's files read once, as one: the summaries are its scores'.
    TGolferScores golferScores{std::string(TrueText(golfer.ShortName))};
    golferScores.Load();
    const TScoreTable &scores = golferScores.Cards();
    // Each summary made once, in its place: no entry of placeholders first.
    std::vector<TScoreSummaryRec> &made = summaries.Entries();
    // Drops whatever the caller's table held. The summaries are then added in the order of the
    // cards, so the positions put in used fit both.
    made.clear();
    made.reserve(scores.Entries().size());
    for (const TScoreRec &rec : scores.Entries())
        made.push_back(SummaryOf(rec));
    // Today's figures alone: the list and the cards show no line.
    const TWhsStanding standing =
        WhsStandingOf(scores, golferScores.Terms(), catalogue.Courses, catalogue.WhsCourses);
    // Every slot is reset first, as fewer scores may be used than there are slots. The loop stops
    // at the shorter of the two, and record lines become table positions on the way.
    used.fill(NotUsed);
    for (std::size_t j = 0; j < standing.Used.size() && j < used.size(); ++j)
        used[j] = WhsTablePosition(scores.Count(), standing.Used[j]);
    return standing.Today ? std::optional<int>(standing.Today->Index) : std::nullopt;
}

// Has no fields: each call makes its figures from what it is given, so one constant object serves
// all callers.
class TWhsMethod final : public THandicapMethod {
public:
    std::string_view Key() const override { return "WHS"; }
    const TMethodLabels &Labels() const override { return fl::Labels; }

    std::unique_ptr<TGolferFigures> Figures(const TScoreTable &scores, const TWhsScoreTermsList &terms) const override
    {
        return std::make_unique<TWhsFigures>(scores, terms);
    }

    std::unique_ptr<TCourseFigures> CourseFiguresOnFile(std::string_view shortName) const override
    {
        try {
            TScoreTable scores;
            LoadScoresNewestFirst(scores, shortName);
            // The figures refer to the scores and to a temporary list of terms. Both last until
            // this statement has made the course figures, which keep copies only.
            return TWhsFigures(scores, LoadWhsScoreTerms(scores, shortName)).CourseFigures();
        } catch (const EFailure &) {
            // The file cannot be read or a score computed: the sentences alone.
            return std::make_unique<TWhsCourse>(std::nullopt, std::nullopt);
        }
    }

    TListFigures ListFigures(const TGolferRec &golfer, const TCourseSummaryRec &course, const TWhsCatalogue &catalogue,
                             TScoreSummaryTable &summaries, TUsedScores &used) const override
    {
        const std::optional<int> index = LoadAndIndex(golfer, catalogue, summaries, used);
        const int par = StrToInt(course.ParTotal);
        const std::optional<int> rating = WhsHundredths(course.Rating);
        const int slope = StrToInt(TrueText(course.Slope));
        // The index is still listed when the course lacks a usable rating or slope; just the
        // handicap and the predicted score stay empty.
        if (!index || !rating || slope <= 0)
            return {index ? WhsTenthsText(*index) : std::string(), std::nullopt, std::nullopt};
        const int handicap = WhsCourseHandicap(*index, WhsKind::Eighteen, *rating, slope, par);
        return {WhsTenthsText(*index), handicap, PredictedScore(par, handicap)};
    }

    std::string CardIndex(const TGolferRec &golfer, const TWhsCatalogue &catalogue, TScoreSummaryTable &summaries,
                          TUsedScores &used) const override
    {
        const std::optional<int> index = LoadAndIndex(golfer, catalogue, summaries, used);
        return index ? PadLeft(WhsTenthsText(*index), CardIndexWidth) : "   --";
    }

    std::unique_ptr<TCompetitionMethod> CompetitionMethod(const TCourseTable &courses,
                                                          const TWhsCourseTable &whsCourses) const override
    {
        return WhsCompetitionMethod(courses, whsCourses);
    }

    std::unique_ptr<TEntryFigures> EntryFigures(const TScoreTable &scores,
                                                const TWhsScoreTermsList &terms) const override
    {
        // The entry figures own the converted scores and keep no reference to the caller's table
        // or terms, unlike TWhsFigures.
        return std::make_unique<TWhsEntry>(WhsScoresWithTerms(scores, terms));
    }
};

} // namespace

const THandicapMethod &WhsMethod()
{
    // Made at the first call and kept to the end of the program, so the reference stays valid.
    static const TWhsMethod method;
    return method;
}

} // namespace fl
