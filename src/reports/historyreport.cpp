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

// The title and the empty line under it, which head every page; the title
// as written.
std::string PutTitle(TLineSink &sink, std::string_view title)
{
    std::string cut(CutChars(title, ReportLineLimit));
    sink.WriteLine(cut);
    Put(sink, "");
    sink.SetPageHeading({cut, ""});
    return cut;
}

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
// scores (false then). Each further page repeats title and header.
bool PutListHead(TLineSink &sink, const std::string &title, const TScoreTable &scores)
{
    const std::string head = "       DATE        COURSE                  SCORE  RATING  SLOPE   DIFF";
    Put(sink, "");
    Put(sink, head);
    sink.SetPageHeading({title, "", head});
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
    const std::string title = PutTitle(sink, "FAIRLARK PERSONAL GOLF HISTORY FOR:  " + std::string(name));
    HandicapIndex(scores, ScoreSource::AdjustedFirst, 1, IndexOutput::Lines(sink), name, used);
    if (!PutListHead(sink, title, scores))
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
    const std::string title =
        PutTitle(sink, "FAIRLARK PERSONAL GOLF HISTORY (WORLD HANDICAP SYSTEM) FOR:  " + std::string(name));
    for (const std::string &line : WhsExplanation(scores, record, name))
        sink.WriteLine(line);
    if (!PutListHead(sink, title, scores))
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
