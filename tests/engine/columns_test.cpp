#include "engine/columns.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Golfer {
    std::string name;
    std::optional<int> strokes;
};

fl::TColumn<Golfer> Column(std::vector<std::string> titles, std::string lead, std::size_t width, fl::ColumnAlign align,
                           fl::ColumnFit fit, std::function<std::optional<std::string>(const Golfer &)> value)
{
    fl::TColumn<Golfer> column;
    column.Titles = std::move(titles);
    column.Lead = std::move(lead);
    column.Width = width;
    column.Align = align;
    column.Fit = fit;
    column.Value = std::move(value);
    return column;
}

fl::TColumns<Golfer> Columns()
{
    using fl::ColumnAlign;
    using fl::ColumnFit;
    fl::TColumns<Golfer> columns;
    columns.push_back(Column({"Golfer"}, "", 8, ColumnAlign::Left, ColumnFit::Exact,
                             [](const Golfer &g) { return std::optional<std::string>(g.name); }));
    columns.push_back(Column({"Course", "Handicap"}, "     ", 3, ColumnAlign::Right, ColumnFit::Exact,
                             [](const Golfer &g) {
                                 return g.strokes ? std::optional<std::string>(std::to_string(*g.strokes)) : std::nullopt;
                             }));
    columns.back().CsvTitle = "Course Handicap at PINE";
    columns.push_back(Column({"Note"}, " - ", 4, ColumnAlign::Left, ColumnFit::Pad,
                             [](const Golfer &g) { return g.strokes ? std::optional<std::string>("ok") : std::nullopt; }));
    return columns;
}

} // namespace

// One description, two writers: the header lines stand over their columns
// at the columns' sides, a line fits each value to its column and ends
// before the columns a row has nothing in; the CSV has every value whole.
TEST(ReportColumns, OneDescriptionMakesTheLinesAndTheCsv)
{
    const fl::TColumns<Golfer> columns = Columns();
    EXPECT_EQ(fl::FixedHeader(columns), (std::vector<std::string>{"          Course", "Golfer  Handicap   Note"}));
    EXPECT_EQ(fl::FixedLine(columns, {"Pat Doe", 12}), std::string("Pat Doe ") + "     " + " 12" + " - " + "ok  ");
    EXPECT_EQ(fl::FixedLine(columns, {"Alexandra Montgomery", -1234}),
              std::string("Alexandr") + "     " + "-12" + " - " + "ok  ");
    EXPECT_EQ(fl::FixedLine(columns, {"Sam New", std::nullopt}), "Sam New ");
    EXPECT_EQ(fl::WidestLine(columns), 8u + 5 + 3 + 3 + 4);

    EXPECT_EQ(fl::CsvHeader(columns), (std::vector<std::string>{"Golfer", "Course Handicap at PINE", "Note"}));
    EXPECT_EQ(fl::CsvFields(columns, {"Alexandra Montgomery", -1234}),
              (std::vector<std::string>{"Alexandra Montgomery", "-1234", "ok"}));
    EXPECT_EQ(fl::CsvFields(columns, {"Sam New", std::nullopt}), (std::vector<std::string>{"Sam New", "", ""}));

    // A column shown where a row has none, and one for the CSV alone.
    fl::TColumns<Golfer> more = columns;
    more[1].Absent = "--";
    more[2].OnPaper = false;
    EXPECT_EQ(fl::FixedLine(more, {"Sam New", std::nullopt}), std::string("Sam New ") + "     " + " --");
    EXPECT_EQ(fl::FixedHeader(more).back(), "Golfer  Handicap");
    EXPECT_EQ(fl::CsvHeader(more).size(), 3u);
}

// Titles that would run into each other make no header.
TEST(ReportColumns, TitlesThatMeetAreRefused)
{
    fl::TColumns<Golfer> columns = Columns();
    columns[0].Titles = {"Golfer name"};
    EXPECT_THROW(fl::FixedHeader(columns), std::logic_error);
}
