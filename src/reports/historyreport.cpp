#include "historyreport.h"

#include "reports/columns.h"

#include "engine/differential.h"
#include "engine/number.h"
#include "engine/whsexplain.h"

#include "data/convert.h"
#include "data/dates.h"
#include "data/text.h"

#include <algorithm>

namespace fl {
namespace {

constexpr std::string_view HistoryExtension = ".hko";
constexpr std::size_t NumberWidth = 3;
constexpr std::size_t CourseWidth = 22;
constexpr std::size_t ScoreWidth = 3;

bool IsUsed(int n, const TUsedScores &used) { return std::find(used.begin(), used.end(), n) != used.end(); }

// The report's own lines; the explanation lines of the index come with their
// own limit.
void Put(TLineSink &sink, std::string_view line) { sink.WriteLine(CutChars(line, ReportLineLimit)); }

} // namespace

std::string ScoreHistoryFileName(std::string_view shortName)
{
    // The same names as the score files, so the same check.
    std::string name = ScoreFileName(shortName);
    name.replace(name.size() - ScoreFileExtension.size(), ScoreFileExtension.size(), HistoryExtension);
    return name;
}

namespace {

std::string HistoryLine(int n, const TScoreRec &score, bool used, std::string_view differential)
{
    std::string line = used ? "*" : " ";
    line += PadLeft(IntToStr(n), NumberWidth);
    line += " - ";
    line += StoredToDisplayDate(TrueText(score.Date));
    line += "  ";
    line += FitRight(TrueText(score.CourseName), CourseWidth);
    line += "  ";
    line += PadRight(TrueText(score.Score), ScoreWidth);
    line += "    ";
    line += TrueText(score.Rating);
    line += "    ";
    line += TrueText(score.Slope);
    line += "     ";
    line += differential;
    return line;
}

// The column header under the explanation, or the line that there are no
// scores (false then).
bool PutListHead(TLineSink &sink, const TScoreTable &scores)
{
    Put(sink, "");
    Put(sink, "       DATE        COURSE                  SCORE  RATING  SLOPE   DIFF");
    if (scores.Count() != 0)
        return true;
    Put(sink, "");
    Put(sink, "    NO SCORES ON FILE FOR THIS GOLFER");
    return false;
}

} // namespace

std::string ScoreHistoryLine(int n, const TScoreRec &score, const TUsedScores &used)
{
    // The score column shows the gross score, even where the differential
    // comes from the adjusted one.
    const std::optional<Real48> differential = PostedDifferential(score, ScoreSource::AdjustedFirst);
    return HistoryLine(n, score, IsUsed(n, used), TenthsText(differential.value_or(Real48())));
}

void WriteScoreHistory(TLineSink &sink, const TGolferRec &golfer, const TScoreTable &scores,
                       const THandicapMethod &method, const TGolferFigures &figures)
{
    const std::string_view name = TrueText(golfer.LongName);
    const TMethodLabels &labels = method.Labels();
    Put(sink, std::string(labels.HistoryTitle) + std::string(name));
    Put(sink, "");
    figures.WriteExplanation(sink, name);
    if (!PutListHead(sink, scores))
        return;
    for (int n = 1; n <= scores.Count(); ++n)
        Put(sink, HistoryLine(n, scores[n], figures.Used(n), figures.ReportDifferential(n)));
    Put(sink, "");
    Put(sink, labels.HistoryLegend);
}

} // namespace fl
