#include "historyreport.h"

#include "reports/columns.h"

#include "engine/differential.h"
#include "engine/number.h"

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

std::string ScoreHistoryLine(int n, const TScoreRec &score, const TUsedScores &used)
{
    // The score column shows the gross score, even where the differential
    // comes from the adjusted one.
    const std::optional<Real48> differential = PostedDifferential(score, ScoreSource::AdjustedFirst);
    std::string line = IsUsed(n, used) ? "*" : " ";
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
    line += TenthsText(differential.value_or(Real48()));
    return line;
}

void WriteScoreHistory(TLineSink &sink, const TGolferRec &golfer, const TScoreTable &scores, TUsedScores &used)
{
    const std::string_view name = TrueText(golfer.LongName);
    Put(sink, "FAIRLARK PERSONAL GOLF HISTORY FOR:  " + std::string(name));
    Put(sink, "");
    HandicapIndex(scores, ScoreSource::AdjustedFirst, 1, IndexOutput::Lines(sink), name, used);
    Put(sink, "");
    Put(sink, "       DATE        COURSE                  SCORE  RATING  SLOPE   DIFF");
    if (scores.Count() == 0) {
        Put(sink, "");
        Put(sink, "    NO SCORES ON FILE FOR THIS GOLFER");
        return;
    }
    for (int n = 1; n <= scores.Count(); ++n)
        Put(sink, ScoreHistoryLine(n, scores[n], used));
    Put(sink, "");
    Put(sink, "* = score used in index calculation.");
}

} // namespace fl
