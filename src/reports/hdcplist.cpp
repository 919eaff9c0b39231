#include "hdcplist.h"

#include "reports/columns.h"
#include "reports/historyreport.h"

#include "engine/coursehcp.h"
#include "engine/differential.h"
#include "engine/whsrecord.h"
#include "engine/whsscores.h"

#include "data/convert.h"
#include "data/csv.h"
#include "data/errors.h"
#include "data/text.h"

#include <unordered_map>

namespace fl {
namespace {

constexpr std::size_t ListNameWidth = 20;
constexpr std::size_t IndexWidth = 5;
constexpr std::size_t WholeNumberWidth = 3;
constexpr std::size_t CellWidth = 4;
constexpr int CardRows = 4;
constexpr int CellsPerRow = 5;

// A whole number in its three columns: right-aligned, and cut to three
// characters when it has more.
std::string WholeNumberColumn(int value)
{
    return std::string(CutChars(PadLeft(IntToStr(value), WholeNumberWidth), WholeNumberWidth));
}

// The golfer behind a long name of the print list: the first roster entry
// of that name. Made once for a run, which looks every golfer up.
class RosterByName {
public:
    explicit RosterByName(const TRoster &roster)
    {
        byName_.reserve(roster.Entries().size());
        // emplace keeps the first of equal names.
        for (const TGolferRec &golfer : roster.Entries())
            byName_.emplace(TrueText(golfer.LongName), &golfer);
    }

    const TGolferRec &operator()(std::string_view longName) const
    {
        const auto found = byName_.find(longName);
        if (found == byName_.end())
            throw EFailure("The golfer " + std::string(longName) + " is no longer in the roster.");
        return *found->second;
    }

private:
    std::unordered_map<std::string_view, const TGolferRec *> byName_;
};

// The golfer's scores newest first in the run's table, and the index from
// their gross scores, which leaves the run's UsedScores behind.
Real48 LoadAndIndex(const THandicapRun &run, const TGolferRec &golfer)
{
    LoadScoreSummariesNewestFirst(run.Scores, golfer.ShortName);
    return HandicapIndex(run.Scores, ScoreSource::GrossOnly, 1, IndexOutput::Silent(), {}, run.Used);
}

void Done(const THandicapRun &run, int done)
{
    if (run.Progress)
        run.Progress(done);
}

// The same with the World Handicap System: the scores in the run's table as
// the classic run has them (for the cards), the WHS Index (none below 3
// counted scores) and the positions of its scores in the run's Used. The
// golfer's file is read once, the catalogue once for the run.
std::optional<int> LoadAndWhsIndex(const THandicapRun &run, const TGolferRec &golfer, const TWhsCatalogue &catalogue)
{
    TScoreTable scores;
    LoadScoresNewestFirst(scores, golfer.ShortName);
    run.Scores.Clear();
    for (const TScoreRec &rec : scores.Entries()) {
        TScoreSummaryRec &summary = run.Scores[run.Scores.Add()];
        summary.Date = rec.Date;
        summary.CourseName = rec.CourseName;
        summary.Score = rec.Score;
        summary.Rating = rec.Rating;
        summary.Slope = rec.Slope;
    }
    const TWhsRecord record = GolferWhsRecord(scores, golfer.ShortName, catalogue);
    run.Used.fill(NotUsed);
    for (std::size_t j = 0; j < record.Used.size() && j < run.Used.size(); ++j)
        run.Used[j] = WhsTablePosition(scores.Count(), record.Used[j]);
    return record.Today ? std::optional<int>(record.Today->Index) : std::nullopt;
}

// The catalogue a run under the World Handicap System reads once; none for
// a classic run.
std::optional<TWhsCatalogue> CatalogueOf(const THandicapRun &run)
{
    return run.Whs ? std::optional<TWhsCatalogue>(LoadWhsCatalogue()) : std::nullopt;
}

// A golfer's figures at the run's course: the index as the list writes it,
// the course handicap and the predicted score (none without a WHS Index).
struct GolferFigures {
    std::string index;
    std::optional<int> handicap, predicted;
};

GolferFigures FiguresOf(const THandicapRun &run, const TGolferRec &golfer, const std::optional<TWhsCatalogue> &catalogue)
{
    if (!catalogue) {
        const Real48 index = LoadAndIndex(run, golfer);
        // From the index as the list prints it, its tenths, as the course
        // handicap window does: where index * slope / 113 is an exact half,
        // the kept value of 11.3 and the number 11.3 round apart.
        const int handicap = CourseHandicap(TenthsText(index), run.Course.Slope);
        return {TenthsText(index, 0), handicap, PredictedScore(StrToInt(run.Course.ParTotal), handicap)};
    }
    const std::optional<int> index = LoadAndWhsIndex(run, golfer, *catalogue);
    const int par = StrToInt(run.Course.ParTotal);
    const std::optional<int> rating = WhsHundredths(run.Course.Rating);
    const int slope = StrToInt(TrueText(run.Course.Slope));
    if (!index || !rating || slope <= 0)
        return {index ? WhsTenthsText(*index) : std::string(), std::nullopt, std::nullopt};
    const int handicap = WhsCourseHandicap(*index, WhsKind::Eighteen, *rating, slope, par);
    return {WhsTenthsText(*index), handicap, PredictedScore(par, handicap)};
}

// Calls row(golfer, figures) for each golfer of the list at the run's
// course, in the order named.
template <class Row>
void ForEachListedGolfer(const THandicapRun &run, const std::vector<std::string> &golfers, Row &&row)
{
    const RosterByName golferNamed(run.Roster);
    const std::optional<TWhsCatalogue> catalogue = CatalogueOf(run);
    int done = 0;
    for (const std::string &name : golfers) {
        Done(run, done++);
        const TGolferRec &golfer = golferNamed(name);
        row(golfer, FiguresOf(run, golfer, catalogue));
    }
}

std::string ListLineOf(std::string_view longName, const GolferFigures &f)
{
    if (!f.handicap)
        return FitRight(TrueText(longName), ListNameWidth) + (f.index.empty() ? "   no WHS Index" : "   " + PadLeft(f.index, IndexWidth));
    std::string line = FitRight(TrueText(longName), ListNameWidth);
    line += "   ";
    line += PadLeft(f.index, IndexWidth);
    line += "        ";
    line += WholeNumberColumn(*f.handicap);
    line += "         ";
    line += WholeNumberColumn(*f.predicted);
    return line;
}

} // namespace

std::string HandicapListLine(std::string_view longName, const Real48 &index, int courseHandicap, int predictedScore)
{
    return ListLineOf(longName, {TenthsText(index, 0), courseHandicap, predictedScore});
}

std::string CardScoreRow(int r, const TScoreSummaryTable &scores, const TUsedScores &used)
{
    const int first = r * CellsPerRow + 1;
    std::string row = "    " + PadLeft(IntToStr(first), 2);
    for (int n = first; n < first + CellsPerRow; ++n) {
        row += "  ";
        if (n > scores.Count()) {
            row.append(CellWidth, ' ');
            continue;
        }
        std::string cell = IsUsed(n, used) ? "*" : " ";
        cell += TrueText(scores[n].Score);
        row += PadLeft(cell, CellWidth);
    }
    return row;
}

void WriteHandicapList(TLineSink &sink, const THandicapRun &run, const std::vector<std::string> &golfers)
{
    const TCourseSummaryRec &course = run.Course;
    Put(sink, std::string(run.Whs ? "FAIRLARK COURSE HANDICAPS (WORLD HANDICAP SYSTEM) AS OF:  "
                                  : "FAIRLARK COURSE HANDICAPS AS OF:  ")
                  + std::string(run.Today));
    Put(sink, "");
    Put(sink, "Course: " + std::string(TrueText(course.CourseName)));
    Put(sink, "Rating: " + std::string(TrueText(course.Rating)) + "  Slope: " + std::string(TrueText(course.Slope))
                  + "  Par: " + std::string(TrueText(course.ParTotal)));
    Put(sink, "");
    Put(sink, "                                 Course   Predicted");
    Put(sink, run.Whs ? "Golfer             WHS Index   Handicap       Score"
                      : "Golfer                 Index   Handicap       Score");
    Put(sink, "");
    ForEachListedGolfer(run, golfers, [&](const TGolferRec &golfer, const GolferFigures &figures) {
        Put(sink, ListLineOf(golfer.LongName, figures));
    });
}

void WriteHandicapListCsv(TLineSink &sink, const THandicapRun &run, const std::vector<std::string> &golfers)
{
    const std::string at = " at " + std::string(TrueText(run.Course.CourseName));
    WriteCsvRecord(sink, {"Golfer", run.Whs ? "WHS Index" : "Index", "Course Handicap" + at, "Predicted Score" + at});
    ForEachListedGolfer(run, golfers, [&](const TGolferRec &golfer, const GolferFigures &f) {
        WriteCsvRecord(sink, {std::string(TrueText(golfer.LongName)), f.index, f.handicap ? IntToStr(*f.handicap) : "",
                              f.predicted ? IntToStr(*f.predicted) : ""});
    });
}

void WriteHandicapCards(TLineSink &sink, const THandicapRun &run, const std::vector<std::string> &golfers)
{
    sink.WriteLine("");
    const RosterByName golferNamed(run.Roster);
    const std::optional<TWhsCatalogue> catalogue = CatalogueOf(run);
    int done = 0;
    for (const std::string &name : golfers) {
        Done(run, done++);
        const TGolferRec &golfer = golferNamed(name);
        sink.WriteLine("");
        sink.WriteLine("");
        sink.WriteLine("Name:   " + std::string(TrueText(golfer.LongName)));
        std::string index;
        if (catalogue) {
            const std::optional<int> whs = LoadAndWhsIndex(run, golfer, *catalogue);
            index = whs ? PadLeft(WhsTenthsText(*whs), IndexWidth) : "   --";
        } else {
            index = TenthsText(LoadAndIndex(run, golfer), IndexWidth);
        }
        sink.WriteLine("Course: " + std::string(TrueText(run.Course.CourseName)));
        sink.WriteLine("Effective Date: " + std::string(run.Today));
        sink.WriteLine("Scores Posted:  " + PadLeft(IntToStr(run.Scores.Count()), WholeNumberWidth)
                       + (run.Whs ? "         WHS INDEX" : "         HCP INDEX"));
        sink.WriteLine(std::string(29, ' ') + index);
        sink.WriteLine("");
        sink.WriteLine("SCORE HISTORY - MOST RECENT 1ST  *IF USED");
        for (int r = 0; r < CardRows; ++r)
            sink.WriteLine(CardScoreRow(r, run.Scores, run.Used));
    }
}

} // namespace fl
