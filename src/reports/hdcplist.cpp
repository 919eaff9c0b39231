#include "hdcplist.h"

#include "reports/columns.h"
#include "reports/historyreport.h"

#include "engine/coursehcp.h"
#include "engine/differential.h"

#include "data/convert.h"
#include "data/csv.h"
#include "data/errors.h"
#include "data/text.h"

#include <algorithm>
#include <unordered_map>

namespace fl {
namespace {

constexpr std::size_t ListNameWidth = 20;
constexpr std::size_t IndexWidth = 5;
constexpr std::size_t WholeNumberWidth = 3;
constexpr std::size_t CellWidth = 4;
constexpr int CardRows = 4;
constexpr int CellsPerRow = 5;

void Put(TLineSink &sink, std::string_view line) { sink.WriteLine(CutChars(line, ReportLineLimit)); }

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

void Done(const THandicapRun &run, int done)
{
    if (run.Progress)
        run.Progress(done);
}

// A golfer's figures at the run's course, the golfer's scores loaded into
// the run's table and its used scores marked in the run's Used.
TListFigures FiguresOf(const THandicapRun &run, const TGolferRec &golfer)
{
    return run.Method->ListFigures(golfer, run.Course, run.Scores, run.Used);
}

// Calls row(golfer, figures) for each golfer of the list at the run's
// course, in the order named.
template <class Row>
void ForEachListedGolfer(const THandicapRun &run, const std::vector<std::string> &golfers, Row &&row)
{
    const RosterByName golferNamed(run.Roster);
    int done = 0;
    for (const std::string &name : golfers) {
        Done(run, done++);
        const TGolferRec &golfer = golferNamed(name);
        row(golfer, FiguresOf(run, golfer));
    }
}

std::string ListLineOf(std::string_view longName, const TListFigures &f, std::string_view noIndex)
{
    if (!f.Handicap)
        return FitRight(TrueText(longName), ListNameWidth) + "   "
               + (f.Index.empty() ? std::string(noIndex) : PadLeft(f.Index, IndexWidth));
    std::string line = FitRight(TrueText(longName), ListNameWidth);
    line += "   ";
    line += PadLeft(f.Index, IndexWidth);
    line += "        ";
    line += WholeNumberColumn(*f.Handicap);
    line += "         ";
    line += WholeNumberColumn(*f.Predicted);
    return line;
}

bool IsUsed(int n, const TUsedScores &used) { return std::find(used.begin(), used.end(), n) != used.end(); }

} // namespace

std::string HandicapListLine(std::string_view longName, const Real48 &index, int courseHandicap, int predictedScore)
{
    return ListLineOf(longName, {TenthsText(index, 0), courseHandicap, predictedScore}, {});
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
    const TMethodLabels &labels = run.Method->Labels();
    Put(sink, std::string(labels.ListTitle) + std::string(run.Today));
    Put(sink, "");
    Put(sink, "Course: " + std::string(TrueText(course.CourseName)));
    Put(sink, "Rating: " + std::string(TrueText(course.Rating)) + "  Slope: " + std::string(TrueText(course.Slope))
                  + "  Par: " + std::string(TrueText(course.ParTotal)));
    Put(sink, "");
    Put(sink, "                                 Course   Predicted");
    Put(sink, labels.ListHeading);
    Put(sink, "");
    ForEachListedGolfer(run, golfers, [&](const TGolferRec &golfer, const TListFigures &figures) {
        Put(sink, ListLineOf(golfer.LongName, figures, labels.NoIndexLine));
    });
}

void WriteHandicapListCsv(TLineSink &sink, const THandicapRun &run, const std::vector<std::string> &golfers)
{
    const std::string at = " at " + std::string(TrueText(run.Course.CourseName));
    WriteCsvRecord(sink, {"Golfer", std::string(run.Method->Labels().IndexName), "Course Handicap" + at,
                          "Predicted Score" + at});
    ForEachListedGolfer(run, golfers, [&](const TGolferRec &golfer, const TListFigures &f) {
        WriteCsvRecord(sink, {std::string(TrueText(golfer.LongName)), f.Index, f.Handicap ? IntToStr(*f.Handicap) : "",
                              f.Predicted ? IntToStr(*f.Predicted) : ""});
    });
}

void WriteHandicapCards(TLineSink &sink, const THandicapRun &run, const std::vector<std::string> &golfers)
{
    sink.WriteLine("");
    const RosterByName golferNamed(run.Roster);
    int done = 0;
    for (const std::string &name : golfers) {
        Done(run, done++);
        const TGolferRec &golfer = golferNamed(name);
        sink.WriteLine("");
        sink.WriteLine("");
        sink.WriteLine("Name:   " + std::string(TrueText(golfer.LongName)));
        const std::string index = run.Method->CardIndex(golfer, run.Scores, run.Used);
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
