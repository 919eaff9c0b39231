#include "hdcplist.h"

#include "engine/columns.h"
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

THandicapListRow FiguresOf(const THandicapRun &run, const TGolferRec &golfer, const std::optional<TWhsCatalogue> &catalogue)
{
    if (!catalogue) {
        const Real48 index = LoadAndIndex(run, golfer);
        // From the index as the list prints it, its tenths, as the course
        // handicap window does: where index * slope / 113 is an exact half,
        // the kept value of 11.3 and the number 11.3 round apart.
        const int handicap = CourseHandicap(TenthsText(index), run.Course.Slope);
        return {golfer.LongName, TenthsText(index, 0), handicap, PredictedScore(StrToInt(run.Course.ParTotal), handicap)};
    }
    const std::optional<int> index = LoadAndWhsIndex(run, golfer, *catalogue);
    const int par = StrToInt(run.Course.ParTotal);
    const std::optional<int> rating = WhsHundredths(run.Course.Rating);
    const int slope = StrToInt(TrueText(run.Course.Slope));
    if (!index || !rating || slope <= 0)
        return {golfer.LongName, index ? WhsTenthsText(*index) : std::string(), std::nullopt, std::nullopt};
    const int handicap = WhsCourseHandicap(*index, WhsKind::Eighteen, *rating, slope, par);
    return {golfer.LongName, WhsTenthsText(*index), handicap, PredictedScore(par, handicap)};
}

// Calls row(figures) for each golfer of the list at the run's course, in
// the order named.
template <class Row>
void ForEachListedGolfer(const THandicapRun &run, const std::vector<std::string> &golfers, Row &&row)
{
    const RosterByName golferNamed(run.Roster);
    const std::optional<TWhsCatalogue> catalogue = CatalogueOf(run);
    int done = 0;
    for (const std::string &name : golfers) {
        Done(run, done++);
        row(FiguresOf(run, golferNamed(name), catalogue));
    }
}

// The list's columns at the run's course: golfer, index, course handicap
// and predicted score, the two last named for the course in a CSV header.
TColumns<THandicapListRow> ListColumns(bool whs, std::string_view courseName)
{
    using Row = THandicapListRow;
    const std::string at = " at " + std::string(TrueText(courseName));
    const auto whole = [](std::optional<int> Row::*member) {
        return [member](const Row &row) {
            const std::optional<int> &value = row.*member;
            return value ? std::optional<std::string>(IntToStr(*value)) : std::nullopt;
        };
    };
    using Column = TColumn<Row>;
    const std::string absent = whs ? "no WHS Index" : "";
    return {
        // The long name cut to 20 in a line, whole in a CSV field.
        Column([](const Row &row) { return std::optional<std::string>(TrueText(row.LongName)); })
            .Titled({"Golfer"})
            .Wide(ListNameWidth)
            .Exactly(),
        Column([](const Row &row) { return row.Index.empty() ? std::nullopt : std::optional<std::string>(row.Index); })
            .Titled({whs ? "WHS Index" : "Index"})
            .After("   ")
            .Wide(IndexWidth, CharCount(absent))
            .AtRight()
            .ShowingWhenAbsent(absent),
        // Whole numbers cut to three characters in a line.
        Column(whole(&Row::Handicap))
            .Titled({"Course", "Handicap"}, "Course Handicap" + at)
            .After("        ")
            .Wide(WholeNumberWidth)
            .AtRight()
            .Exactly(),
        Column(whole(&Row::Predicted))
            .Titled({"Predicted", "Score"}, "Predicted Score" + at)
            .After("         ")
            .Wide(WholeNumberWidth)
            .AtRight()
            .Exactly(),
    };
}

} // namespace

const TColumns<THandicapListRow> &ClassicHandicapListColumns()
{
    static const TColumns<THandicapListRow> columns = ListColumns(false, "");
    return columns;
}

const TColumns<THandicapListRow> &WhsHandicapListColumns()
{
    static const TColumns<THandicapListRow> columns = ListColumns(true, "");
    return columns;
}

std::string HandicapListLine(std::string_view longName, const Real48 &index, int courseHandicap, int predictedScore)
{
    return FixedLine(ClassicHandicapListColumns(),
                     {std::string(longName), TenthsText(index, 0), courseHandicap, predictedScore});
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
    std::vector<std::string> head{
        std::string(run.Whs ? "FAIRLARK COURSE HANDICAPS (WORLD HANDICAP SYSTEM) AS OF:  "
                            : "FAIRLARK COURSE HANDICAPS AS OF:  ")
            + std::string(run.Today),
        "",
        "Course: " + std::string(TrueText(course.CourseName)),
        "Rating: " + std::string(TrueText(course.Rating)) + "  Slope: " + std::string(TrueText(course.Slope))
            + "  Par: " + std::string(TrueText(course.ParTotal)),
        "",
    };
    const TColumns<THandicapListRow> columns = ListColumns(run.Whs, course.CourseName);
    for (std::string &line : FixedHeader(columns))
        head.push_back(std::move(line));
    head.emplace_back();
    for (std::string &line : head) {
        line = std::string(CutChars(line, ReportLineLimit));
        sink.WriteLine(line);
    }
    // Every page of the list names the course and heads its columns.
    sink.SetPageHeading(std::move(head));
    ForEachListedGolfer(run, golfers, [&](const THandicapListRow &row) { sink.WriteLine(FixedLine(columns, row)); });
}

void WriteHandicapListCsv(TLineSink &sink, const THandicapRun &run, const std::vector<std::string> &golfers)
{
    const TColumns<THandicapListRow> columns = ListColumns(run.Whs, run.Course.CourseName);
    WriteCsvRecord(sink, CsvHeader(columns));
    ForEachListedGolfer(run, golfers, [&](const THandicapListRow &row) { WriteCsvRecord(sink, CsvFields(columns, row)); });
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
