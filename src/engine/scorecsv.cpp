#include "scorecsv.h"

#include "engine/number.h"
#include "engine/scoreimport.h"
#include "engine/trend.h"

#include "data/convert.h"
#include "data/csv.h"
#include "data/text.h"

#include <string>
#include <vector>

namespace fl {
namespace {

std::vector<std::string> HeaderRow(std::initializer_list<std::string> figures)
{
    std::vector<std::string> row{"Date", "Course", "Score", "Rating", "Slope", "Comment"};
    for (int hole = 1; hole <= HolesPerRound; ++hole)
        row.push_back("Hole " + IntToStr(hole));
    for (int hole = 1; hole <= HolesPerRound; ++hole)
        row.push_back("Putts " + IntToStr(hole));
    row.push_back("Adjusted Score");
    row.push_back("Played");
    row.push_back("PCC");
    row.insert(row.end(), figures);
    return row;
}

// The fields of the score as stored, then what was played and the PCC
// (empty where the method has no terms).
std::vector<std::string> StoredRow(const TScoreRec &score, const TWhsScoreTerms *terms)
{
    std::vector<std::string> row;
    row.reserve(ScoreFieldCount + 2);
    // The date as spreadsheets read one.
    row.push_back(ExportedDate(TrueText(score.Date)));
    for (const std::string_view field : {std::string_view(score.CourseName), std::string_view(score.Score),
                                         std::string_view(score.Rating), std::string_view(score.Slope),
                                         std::string_view(score.Comment)})
        row.emplace_back(TrueText(field));
    for (const auto &hole : score.HoleScore)
        row.emplace_back(TrueText(hole));
    for (const auto &putts : score.Putts)
        row.emplace_back(TrueText(putts));
    row.emplace_back(TrueText(score.AdjScore));
    row.push_back(terms ? PlayedText(terms->Kind) : std::string());
    row.push_back(terms ? terms->Pcc : std::string());
    return row;
}

std::vector<std::string> ScoreRow(const TScoreRec &score, const std::optional<Real48> &differential, bool used)
{
    std::vector<std::string> row = StoredRow(score, nullptr);
    row.push_back(differential ? TenthsText(*differential, 0) : std::string());
    row.push_back(used ? "*" : "");
    return row;
}

} // namespace

void WriteScoresCsv(TLineSink &sink, const TScoreTable &scores)
{
    WriteScoresCsv(sink, scores, EighteenHoleScores(scores, {}));
}

void WriteScoresCsv(TLineSink &sink, const TScoreTable &scores, const TEighteenHoleScores &eighteens)
{
    // The trend has each counted score's differential and mark, all of them
    // worked out before the first row goes.
    const std::vector<TTrendPoint> points = IndexTrend(eighteens.Scores);
    WriteCsvRecord(sink, HeaderRow({"Differential", "Used"}));
    for (int p = 1; p <= scores.Count(); ++p) {
        if (eighteens.IsNine(p)) {
            WriteCsvRecord(sink, ScoreRow(scores[p], std::nullopt, false));
            continue;
        }
        const TTrendPoint &point = points[static_cast<std::size_t>(eighteens.Position[static_cast<std::size_t>(p - 1)] - 1)];
        WriteCsvRecord(sink, ScoreRow(scores[p], point.Differential, point.Used));
    }
}

void WriteWhsScoresCsv(TLineSink &sink, const TScoreTable &scores, const TWhsScoreTermsList &terms,
                       const TWhsRecord &record)
{
    const TWhsScoreTerms eighteen;
    WriteCsvRecord(sink, HeaderRow({"WHS Adjusted Score", "WHS Differential", "WHS Used"}));
    for (int position = 1; position <= scores.Count(); ++position) {
        // The record runs oldest first.
        const TWhsLine &line = record.Lines[static_cast<std::size_t>(scores.Count() - position)];
        const auto k = static_cast<std::size_t>(position - 1);
        std::vector<std::string> row = StoredRow(scores[position], k < terms.size() ? &terms[k] : &eighteen);
        row.push_back(line.Adjusted ? IntToStr(*line.Adjusted) : std::string());
        row.push_back(line.Differential ? WhsTenthsText(*line.Differential) : std::string());
        row.push_back(line.Used ? "*" : "");
        WriteCsvRecord(sink, row);
    }
}

} // namespace fl
