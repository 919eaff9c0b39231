/*
 * Checks the CSV that is written from a golfer's scores, in the classic form and in the one with
 * WHS columns. Where the content matters, a test builds a score table, writes it to PAT.csv and
 * reads that file back with a separate CSV reader, so quoting is checked by code other than the
 * writer. The path is relative, so each of these tests makes a TempWorkDir before it writes. One
 * test uses a counting sink instead, to see that a bad score stops the export before a line is
 * out.
 */
#include "engine/scorecsv.h"

#include "data/errors.h"
#include "data/files.h"

#include "engine/posted.h"
#include "support/csvread.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using fltest::Posted;
using fltest::TableOf;
using fltest::WithDifferential;

fltest::CsvRows Exported(const fl::TScoreTable &table)
{
    fl::TextFileWriter file("PAT.csv");
    fl::WriteScoresCsv(file, table);
    // The file is read back by its name, so it has to be committed first.
    file.Commit();
    return fltest::ReadCsvWithPython("PAT.csv");
}

TEST(ScoresCsv, EveryScoreWithItsFieldsDifferentialAndMark)
{
    fltest::TempWorkDir dir;
    fl::TScoreRec holes = Posted("88", "70.1", "125", "86", "20240302", "SMITH'S \"LINKS\", NORTH");
    holes.Comment = "Windy; Zoë kept the card";
    for (std::size_t h = 0; h < fl::HolesPerRound; ++h) {
        holes.HoleScore[h] = std::to_string(4 + h % 3);
        holes.Putts[h] = std::to_string(1 + h % 2);
    }
    // Five more make an index of the lowest, 8.0; the one without a rating has
    // no differential.
    std::vector<fl::TScoreRec> scores{holes, WithDifferential(80, "20240301"), Posted("90", "0", "113", "XXX", "20240229")};
    // Differentials of 15.0 to 15.3, well above 8.0: they raise the number of usable scores to six
    // without becoming the lowest.
    for (int k = 0; k < 4; ++k)
        scores.push_back(WithDifferential(150 + k, "2024020" + std::to_string(k + 1)));
    const fltest::CsvRows rows = Exported(TableOf(scores));

    ASSERT_EQ(rows.size(), 8u);
    std::vector<std::string> header{"Date", "Course", "Score", "Rating", "Slope", "Comment"};
    for (int h = 1; h <= 18; ++h)
        header.push_back("Hole " + std::to_string(h));
    for (int h = 1; h <= 18; ++h)
        header.push_back("Putts " + std::to_string(h));
    header.insert(header.end(), {"Adjusted Score", "Played", "PCC", "Differential", "Used"});
    EXPECT_EQ(rows[0], header);

    std::vector<std::string> first{"2024-03-02", "SMITH'S \"LINKS\", NORTH", "88", "70.1", "125", "Windy; Zoë kept the card"};
    for (std::size_t h = 0; h < fl::HolesPerRound; ++h)
        first.push_back(std::to_string(4 + h % 3));
    for (std::size_t h = 0; h < fl::HolesPerRound; ++h)
        first.push_back(std::to_string(1 + h % 2));
    // Played and PCC empty: the classic index has neither.
    first.insert(first.end(), {"86", "", "", "14.4", ""}); // (86 - 70.1) * 113 / 125 = 14.37
    EXPECT_EQ(rows[1], first);

    const auto tail = [](const std::vector<std::string> &row) {
        return std::vector<std::string>(row.end() - 5, row.end());
    };
    EXPECT_EQ(rows[2][0], "2024-03-01");
    EXPECT_EQ(tail(rows[2]), (std::vector<std::string>{"XXX", "", "", "8.0", "*"}));
    EXPECT_EQ(rows[3][3], "0");
    EXPECT_EQ(tail(rows[3]), (std::vector<std::string>{"XXX", "", "", "", ""}));
    // The last four scores have rising dates, February 1 to 4, so ending on February 4 shows that
    // the rows keep the table's order and are not sorted by date.
    EXPECT_EQ(rows[7][0], "2024-02-04");
    for (const auto &row : rows)
        EXPECT_EQ(row.size(), header.size());
}

TEST(ScoresCsv, NoScoresGiveTheHeaderAlone)
{
    fltest::TempWorkDir dir;
    const fltest::CsvRows rows = Exported(fl::TScoreTable());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].front(), "Date");
}

TEST(ScoresCsv, AScoreThatIsNoNumberStopsItBeforeAnyRow)
{
    struct Lines final : fl::TLineSink {
        void WriteLine(std::string_view) override { ++count; }
        int count = 0;
    } lines;
    // HandicapIndex would not reach the 22nd score; the export needs it.
    std::vector<fl::TScoreRec> scores(21, WithDifferential(80));
    // The rating has the letter O in place of a zero, so it cannot be converted.
    scores.push_back(Posted("88", "7O.1", "113"));
    EXPECT_THROW(fl::WriteScoresCsv(lines, TableOf(scores)), fl::EConvertError);
    // Not even the header is out: the scores are converted before the first line is written.
    EXPECT_EQ(lines.count, 0);
}

} // namespace

namespace {

TEST(ScoresCsv, WithWhsTheLastColumnsAreNamedForTheMethodAndHoldItsFigures)
{
    fltest::TempWorkDir dir;
    const fl::TScoreTable table = TableOf({WithDifferential(80, "20240303"), WithDifferential(120, "20240302"),
                                           Posted("90", "0", "113", "XXX", "20240301")});
    std::vector<fl::TWhsScore> record(3);
    record[0].Date = {2024, 3, 1};
    record[0].Total = 90;
    // No rating is set for this round, as its score in the table has 0, and its differential cell
    // below is empty.
    record[0].Slope = 113;
    record[1].Date = {2024, 3, 2};
    record[2].Date = {2024, 3, 3};
    for (std::size_t j = 1; j < 3; ++j) {
        // The record runs from oldest to newest while the table starts with the newest, so
        // record[j] belongs to table[3 - j]: record[1] is table[2], the round of March 2.
        const fl::TScoreRec &rec = table[static_cast<int>(3 - j)];
        record[j].Total = std::stoi(std::string(rec.Score));
        // Ratings are whole hundredths here: 80.0 becomes 8000. Rounding, not cutting off, keeps a
        // decimal that is inexact in binary from losing a hundredth.
        record[j].Rating = static_cast<int>(std::lround(std::stod(std::string(rec.Rating)) * 100));
        record[j].Slope = 113;
    }
    fl::TextFileWriter file("PAT.csv");
    fl::WriteWhsScoresCsv(file, table, {}, fl::WhsRecord(record));
    file.Commit();
    const fltest::CsvRows rows = fltest::ReadCsvWithPython("PAT.csv");
    ASSERT_EQ(rows.size(), 4u);
    const auto last3 = [](const std::vector<std::string> &row) {
        return std::vector<std::string>(row.end() - 3, row.end());
    };
    EXPECT_EQ(last3(rows[0]), (std::vector<std::string>{"WHS Adjusted Score", "WHS Differential", "WHS Used"}));
    // With only two usable rounds in the record, neither gets a used mark.
    EXPECT_EQ(last3(rows[1]), (std::vector<std::string>{std::string(table[1].Score), "8.0", ""}));
    EXPECT_EQ(last3(rows[2]), (std::vector<std::string>{std::string(table[2].Score), "12.0", ""}));
    EXPECT_EQ(last3(rows[3]), (std::vector<std::string>{"90", "", ""}));
}

} // namespace
