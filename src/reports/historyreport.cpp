#include "historyreport.h"

#include "reports/columns.h"

#include "engine/differential.h"
#include "engine/number.h"
#include "engine/whsexplain.h"

#include "data/convert.h"
#include "data/dates.h"
#include "data/text.h"


namespace fl {
namespace {

constexpr std::string_view HistoryExtension = ".hko";
constexpr std::size_t NumberWidth = 3;
constexpr std::size_t CourseWidth = 22;
constexpr std::size_t ScoreWidth = 3;

} // namespace

// The report's own lines; the explanation lines of the index come with their
// own limit.
void Put(TLineSink &sink, std::string_view line) { sink.WriteLine(CutChars(line, ReportLineLimit)); }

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

void WriteScoreHistory(TLineSink &sink, const TGolferRec &golfer, const TScoreTable &scores, TUsedScores &used)
{
    const std::string_view name = TrueText(golfer.LongName);
    Put(sink, "FAIRLARK PERSONAL GOLF HISTORY FOR:  " + std::string(name));
    Put(sink, "");
    HandicapIndex(scores, ScoreSource::AdjustedFirst, 1, IndexOutput::Lines(sink), name, used);
    if (!PutListHead(sink, scores))
        return;
    for (int n = 1; n <= scores.Count(); ++n)
        Put(sink, ScoreHistoryLine(n, scores[n], used));
    Put(sink, "");
    Put(sink, "* = score used in index calculation.");
}

void WriteWhsScoreHistory(TLineSink &sink, const TGolferRec &golfer, const TScoreTable &scores,
                          const TWhsRecord &record)
{
    const std::string_view name = TrueText(golfer.LongName);
    Put(sink, "FAIRLARK PERSONAL GOLF HISTORY (WORLD HANDICAP SYSTEM) FOR:  " + std::string(name));
    Put(sink, "");
    for (const std::string &line : WhsExplanation(scores, record, name))
        sink.WriteLine(line);
    if (!PutListHead(sink, scores))
        return;
    for (int n = 1; n <= scores.Count(); ++n) {
        const TWhsLine &line = record.Lines[static_cast<std::size_t>(scores.Count() - n)];
        const std::string differential =
            line.Differential ? PadLeft(WhsTenthsText(*line.Differential), TenthsWidth) : "  --  " + WhsDifferentialText(line);
        Put(sink, HistoryLine(n, scores[n], line.Used, differential));
    }
    Put(sink, "");
    Put(sink, "* = score used in WHS Index calculation.");
}

} // namespace fl
