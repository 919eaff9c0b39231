/*
 * Turns a golfer's scores into CSV records: first a header, then one record for each score of the
 * table. Both column lists begin with the same stored fields and end with the figures of one
 * method, so the two files differ in their last columns. A writer first builds its rows, which
 * point at the scores and terms and hold the figures as text, and then passes them with its
 * columns to one common loop. Because the rows only point at scores and terms, both must stay
 * unchanged until the last record is written.
 */
#include "scorecsv.h"

#include "engine/columns.h"
#include "engine/number.h"
#include "engine/scoreimport.h"
#include "engine/trend.h"

#include "data/convert.h"
#include "data/csv.h"
#include "data/text.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fl {
namespace {

using Row = TScoresCsvRow;

// The fields of the score as stored, the date as spreadsheets read one.
TColumns<Row> StoredColumns()
{
    TColumns<Row> columns;
    // The getter is moved into the column, as the columns live on after this function returns.
    // What it gives is a view into the row's score, cut by TrueText and copied into a string at
    // once.
    const auto add = [&columns](std::string title, std::function<std::string_view(const TScoreRec &)> field) {
        columns.push_back(TColumn<Row>([field = std::move(field)](const Row &row) {
                              return std::optional<std::string>(TrueText(field(*row.Score)));
                          })
                              .Titled({std::move(title)})
                              .CsvOnly());
    };
    columns.push_back(
        TColumn<Row>([](const Row &row) { return std::optional<std::string>(ExportedDate(TrueText(row.Score->Date))); })
            .Titled({"Date"})
            .CsvOnly());
    add("Course", [](const TScoreRec &s) { return std::string_view(s.CourseName); });
    add("Score", [](const TScoreRec &s) { return std::string_view(s.Score); });
    add("Rating", [](const TScoreRec &s) { return std::string_view(s.Rating); });
    add("Slope", [](const TScoreRec &s) { return std::string_view(s.Slope); });
    add("Comment", [](const TScoreRec &s) { return std::string_view(s.Comment); });
    // The title counts from 1 and the array from 0: "Hole 1" reads HoleScore[0]. The getter holds
    // h by value, since it runs long after the loop has ended.
    for (std::size_t h = 0; h < HolesPerRound; ++h)
        add("Hole " + IntToStr(static_cast<long long>(h + 1)),
            [h](const TScoreRec &s) { return std::string_view(s.HoleScore[h]); });
    for (std::size_t h = 0; h < HolesPerRound; ++h)
        add("Putts " + IntToStr(static_cast<long long>(h + 1)),
            [h](const TScoreRec &s) { return std::string_view(s.Putts[h]); });
    add("Adjusted Score", [](const TScoreRec &s) { return std::string_view(s.AdjScore); });
    // This reference is done with before the next column is added, because a growing list may move
    // the columns it holds.
    TColumn<Row> &played = columns.emplace_back();
    played.Titles = {"Played"};
    played.OnPaper = false;
    // A row without terms gives an empty field, not "18 Holes"; PlayedKind reads an empty field
    // back as 18 holes.
    played.Value = [](const Row &row) {
        return std::optional<std::string>(row.Terms ? PlayedText(row.Terms->Kind) : std::string());
    };
    TColumn<Row> &pcc = columns.emplace_back();
    pcc.Titles = {"PCC"};
    pcc.OnPaper = false;
    pcc.Value = [](const Row &row) { return std::optional<std::string>(row.Terms ? row.Terms->Pcc : std::string()); };
    return columns;
}

// The figures a method gives each score under its titles, and the mark of
// the scores its index is made of.
TColumns<Row> WithFigures(std::vector<std::pair<std::string, std::optional<std::string> Row::*>> figures,
                          std::string usedTitle)
{
    TColumns<Row> columns = StoredColumns();
    // Each getter copies the member pointer, because figures is gone once this function returns.
    // An empty optional in the row passes through as it is.
    for (auto &[title, member] : figures) {
        columns.push_back(
            TColumn<Row>([member = member](const Row &row) { return row.*member; }).Titled({std::move(title)}).CsvOnly());
    }
    columns.push_back(TColumn<Row>([](const Row &row) { return std::optional<std::string>(row.Used ? "*" : ""); })
                          .Titled({std::move(usedTitle)})
                          .CsvOnly());
    return columns;
}

// Header and fields come from the same column list, which keeps each value under its title.
void WriteRows(TLineSink &sink, const TColumns<Row> &columns, const std::vector<Row> &rows)
{
    WriteCsvRecord(sink, CsvHeader(columns));
    for (const Row &row : rows)
        WriteCsvRecord(sink, CsvFields(columns, row));
}

} // namespace

const TColumns<TScoresCsvRow> &ClassicScoresCsvColumns()
{
    // Built on the first call and kept, so the reference handed out stays valid for later callers.
    static const TColumns<Row> columns = WithFigures({{"Differential", &Row::Differential}}, "Used");
    return columns;
}

const TColumns<TScoresCsvRow> &WhsScoresCsvColumns()
{
    static const TColumns<Row> columns =
        WithFigures({{"WHS Adjusted Score", &Row::Adjusted}, {"WHS Differential", &Row::Differential}}, "WHS Used");
    return columns;
}

void WriteScoresCsv(TLineSink &sink, const TScoreTable &scores)
{
    WriteScoresCsv(sink, scores, {}, EighteenHoleScores(scores, {}));
}

void WriteScoresCsv(TLineSink &sink, const TScoreTable &scores, const TWhsScoreTermsList &terms,
                    const TEighteenHoleScores &eighteens)
{
    // Position 1 is terms[0]. The list may be shorter than the table: with 3 terms, position 4
    // gives k = 3 and so no terms. Default terms count as none too, which leaves Played and PCC
    // empty.
    const auto termsOf = [&terms](int p) -> const TWhsScoreTerms * {
        const auto k = static_cast<std::size_t>(p - 1);
        return k < terms.size() && !terms[k].IsDefault() ? &terms[k] : nullptr;
    };
    // The trend has each counted score's differential and mark, all of them
    // worked out before the first row goes; a nine has neither.
    const std::vector<TTrendPoint> points = IndexTrend(eighteens.Scores());
    std::vector<Row> rows;
    rows.reserve(static_cast<std::size_t>(scores.Count()));
    for (int p = 1; p <= scores.Count(); ++p) {
        // A nine has no point in the trend, so it must be dealt with before Position is asked for
        // below.
        if (eighteens.IsNine(p)) {
            rows.push_back({&scores[p], std::nullopt, std::nullopt, false, termsOf(p)});
            continue;
        }
        // The points are numbered by place among the counted scores, not by table position, so p
        // itself must not be used as the index here.
        const TTrendPoint &point = points[static_cast<std::size_t>(eighteens.Position(p) - 1)];
        rows.push_back({&scores[p], std::nullopt,
                        point.Differential ? std::optional<std::string>(TenthsText(*point.Differential, 0)) : std::nullopt,
                        point.Used, termsOf(p)});
    }
    WriteRows(sink, ClassicScoresCsvColumns(), rows);
}

void WriteWhsScoresCsv(TLineSink &sink, const TScoreTable &scores, const TWhsScoreTermsList &terms,
                       const TWhsRecord &record)
{
    // Stands in for the terms of scores beyond the end of the list. It is static because rows keep
    // its address. Unlike the classic file, this one fills Played for default terms as well.
    static const TWhsScoreTerms eighteen;
    std::vector<Row> rows;
    rows.reserve(static_cast<std::size_t>(scores.Count()));
    // The table runs the other way from the record: of 5 scores, position 1 takes Lines[4] and
    // position 5 takes Lines[0]. The record must have a line for every score of the table.
    for (int position = 1; position <= scores.Count(); ++position) {
        // The record runs oldest first.
        const TWhsLine &line = record.Lines[static_cast<std::size_t>(scores.Count() - position)];
        const auto k = static_cast<std::size_t>(position - 1);
        rows.push_back({&scores[position], line.Adjusted ? std::optional<std::string>(IntToStr(*line.Adjusted)) : std::nullopt,
                        line.Differential ? std::optional<std::string>(WhsTenthsText(*line.Differential)) : std::nullopt,
                        line.Used, k < terms.size() ? &terms[k] : &eighteen});
    }
    WriteRows(sink, WhsScoresCsvColumns(), rows);
}

} // namespace fl
