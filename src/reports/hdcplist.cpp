#include "hdcplist.h"

#include "engine/whsrecord.h"

#include "engine/columns.h"
#include "reports/historyreport.h"

#include "engine/coursehcp.h"
#include "engine/differential.h"

#include "data/convert.h"
#include "data/csv.h"
#include "data/errors.h"
#include "data/files.h"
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

void Done(const THandicapRun &run, int done)
{
    if (run.Progress)
        run.Progress(done);
}

// The catalogue once for the run, where its method reads it.
TWhsCatalogue RunCatalogue(const THandicapRun &run)
{
    return run.Method->ListsReadCatalogue() ? LoadWhsCatalogue() : TWhsCatalogue{};
}

// A golfer's row at the run's course by the run's method, the golfer's
// scores loaded into the run's table and its used scores marked in Used.
THandicapListRow FiguresOf(const THandicapRun &run, const TGolferRec &golfer, const TWhsCatalogue &catalogue)
{
    TListFigures figures = run.Method->ListFigures(golfer, run.Course, catalogue, run.Scores, run.Used);
    return {golfer.LongName, std::move(figures.Index), figures.Handicap, figures.Predicted};
}

// Calls row(figures) for each golfer of the list at the run's course, in
// the order named.
template <class Row>
void ForEachListedGolfer(const THandicapRun &run, const std::vector<std::string> &golfers, Row &&row)
{
    const RosterByName golferNamed(run.Roster);
    const TWhsCatalogue catalogue = RunCatalogue(run);
    int done = 0;
    // Each golfer's files read as one without a second look.
    TDataFolderReadHold hold;
    for (const std::string &name : golfers) {
        Done(run, done++);
        hold.Breathe();
        row(FiguresOf(run, golferNamed(name), catalogue));
    }
}

// The list's columns at the run's course: golfer, index, course handicap
// and predicted score, the two last named for the course in a CSV header.
TColumns<THandicapListRow> ListColumns(const TMethodLabels &labels, std::string_view courseName)
{
    using Row = THandicapListRow;
    const std::string at = " at " + std::string(TrueText(courseName));
    const auto whole = [](std::optional<int> Row::*member) {
        return [member](const Row &row) {
            const std::optional<int> &value = row.*member;
            return value ? std::optional<std::string>(IntToStr(*value)) : std::nullopt;
        };
    };
    TColumns<Row> columns(4);
    // The long name cut to 20 in a line, whole in a CSV field.
    columns[0].Titles = {"Golfer"};
    columns[0].Width = ListNameWidth;
    columns[0].Fit = ColumnFit::Exact;
    columns[0].Value = [](const Row &row) { return std::optional<std::string>(TrueText(row.LongName)); };
    columns[1].Titles = {std::string(labels.IndexName)};
    columns[1].Lead = "   ";
    columns[1].Width = IndexWidth;
    columns[1].Align = ColumnAlign::Right;
    columns[1].Value = [](const Row &row) {
        return row.Index.empty() ? std::nullopt : std::optional<std::string>(row.Index);
    };
    if (!labels.NoIndexLine.empty()) {
        columns[1].Absent = std::string(labels.NoIndexLine);
        columns[1].Most = CharCount(columns[1].Absent);
    }
    // Whole numbers cut to three characters in a line.
    columns[2].Titles = {"Course", "Handicap"};
    columns[2].CsvTitle = "Course Handicap" + at;
    columns[2].Lead = "        ";
    columns[2].Width = WholeNumberWidth;
    columns[2].Align = ColumnAlign::Right;
    columns[2].Fit = ColumnFit::Exact;
    columns[2].Value = whole(&Row::Handicap);
    columns[3].Titles = {"Predicted", "Score"};
    columns[3].CsvTitle = "Predicted Score" + at;
    columns[3].Lead = "         ";
    columns[3].Width = WholeNumberWidth;
    columns[3].Align = ColumnAlign::Right;
    columns[3].Fit = ColumnFit::Exact;
    columns[3].Value = whole(&Row::Predicted);
    return columns;
}

} // namespace

const TColumns<THandicapListRow> &ClassicHandicapListColumns()
{
    static const TColumns<THandicapListRow> columns = ListColumns(ClassicMethod().Labels(), "");
    return columns;
}

const TColumns<THandicapListRow> &WhsHandicapListColumns()
{
    static const TColumns<THandicapListRow> columns = ListColumns(WhsMethod().Labels(), "");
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
        std::string(run.Method->Labels().ListTitle) + std::string(run.Today),
        "",
        "Course: " + std::string(TrueText(course.CourseName)),
        "Rating: " + std::string(TrueText(course.Rating)) + "  Slope: " + std::string(TrueText(course.Slope))
            + "  Par: " + std::string(TrueText(course.ParTotal)),
        "",
    };
    const TColumns<THandicapListRow> columns = ListColumns(run.Method->Labels(), course.CourseName);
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
    const TColumns<THandicapListRow> columns = ListColumns(run.Method->Labels(), run.Course.CourseName);
    WriteCsvRecord(sink, CsvHeader(columns));
    ForEachListedGolfer(run, golfers, [&](const THandicapListRow &row) { WriteCsvRecord(sink, CsvFields(columns, row)); });
}

void WriteHandicapCards(TLineSink &sink, const THandicapRun &run, const std::vector<std::string> &golfers)
{
    // The cards run on from page to page under no heading, their pages
    // numbered below the body.
    sink.SetPageHeading({});
    sink.WriteLine("");
    const RosterByName golferNamed(run.Roster);
    const TWhsCatalogue catalogue = RunCatalogue(run);
    int done = 0;
    for (const std::string &name : golfers) {
        Done(run, done++);
        const TGolferRec &golfer = golferNamed(name);
        sink.WriteLine("");
        sink.WriteLine("");
        sink.WriteLine("Name:   " + std::string(TrueText(golfer.LongName)));
        const std::string index = run.Method->CardIndex(golfer, catalogue, run.Scores, run.Used);
        sink.WriteLine("Course: " + std::string(TrueText(run.Course.CourseName)));
        sink.WriteLine("Effective Date: " + std::string(run.Today));
        sink.WriteLine("Scores Posted:  " + PadLeft(IntToStr(run.Scores.Count()), WholeNumberWidth)
                       + "         " + std::string(run.Method->Labels().CardIndexHeading));
        sink.WriteLine(std::string(29, ' ') + index);
        sink.WriteLine("");
        sink.WriteLine("SCORE HISTORY - MOST RECENT 1ST  *IF USED");
        for (int r = 0; r < CardRows; ++r)
            sink.WriteLine(CardScoreRow(r, run.Scores, run.Used));
    }
}

} // namespace fl
