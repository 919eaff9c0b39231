#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fl {

// The fixed columns of the reports, counted in characters (the texts are
// UTF-8): a printed line in a fixed-pitch font and a line of the text file
// line up alike.

// text followed by blanks up to width characters; a longer text stays whole.
std::string PadRight(std::string_view text, std::size_t width);
// Blanks, then text, to width characters; a longer text stays whole.
std::string PadLeft(std::string_view text, std::size_t width);
// Exactly width characters: cut or padded with blanks on the right.
std::string FitRight(std::string_view text, std::size_t width);

// A report's columns as data, written once and read by both writers: the
// fixed-width lines of a printed report or text file, and the records of a
// CSV file for a spreadsheet. A method of handicapping that shows figures of
// its own contributes its columns to a description.

enum class ColumnAlign { Left, Right };

enum class ColumnFit {
    Pad,   // padded to Width away from its side; a longer value stays whole
    Exact, // cut or padded to exactly Width characters, kept at its side
    AsIs,  // as it is; Width is the most it holds
};

// How a column stands in a fixed-width line and in a CSV header.
struct TColumnLayout {
    // The title lines over it in a fixed-width header, the last one on the
    // header's last line; each stands at the column's side and may reach
    // beyond the column on the other.
    std::vector<std::string> Titles;
    // Its CSV header; empty: the title lines joined by blanks.
    std::string CsvTitle;
    // What stands before it in a fixed-width line: blanks, " - ".
    std::string Lead;
    std::size_t Width = 0;
    // The most characters a value may hold where that is more than Width
    // (a Pad or AsIs column): what the widest line is measured with.
    std::size_t Most = 0;
    ColumnAlign Align = ColumnAlign::Left;
    ColumnFit Fit = ColumnFit::Pad;
    // What a fixed-width line shows where the row has no value (a CSV field
    // is empty then). A line ends before a column that shows nothing and
    // has nothing after it.
    std::string Absent;
    // Which of the two writers carry it.
    bool OnPaper = true;
    bool InCsv = true;

    // The column's value as a fixed-width line shows it.
    std::string Cell(std::string_view value) const;
    // The most characters the column and its lead take in a line.
    std::size_t Span() const;
};

// A column and the value of a row in it; none where the row has none. The
// setters let a description read as a table:
// TColumn<Row>(value).Titled({"SLOPE"}).After("    ").Wide(3).AsIs().
template <class Row>
struct TColumn : TColumnLayout {
    using TValue = std::function<std::optional<std::string>(const Row &)>;

    TColumn() = default;
    explicit TColumn(TValue value) : Value(std::move(value)) {}

    TColumn &Titled(std::vector<std::string> titles, std::string csvTitle = {})
    {
        Titles = std::move(titles);
        CsvTitle = std::move(csvTitle);
        return *this;
    }
    TColumn &After(std::string lead)
    {
        Lead = std::move(lead);
        return *this;
    }
    TColumn &Wide(std::size_t width, std::size_t most = 0)
    {
        Width = width;
        Most = most;
        return *this;
    }
    TColumn &AtRight()
    {
        Align = ColumnAlign::Right;
        return *this;
    }
    TColumn &Exactly()
    {
        Fit = ColumnFit::Exact;
        return *this;
    }
    TColumn &AsIs()
    {
        Fit = ColumnFit::AsIs;
        return *this;
    }
    TColumn &ShowingWhenAbsent(std::string absent)
    {
        Absent = std::move(absent);
        return *this;
    }
    TColumn &CsvOnly()
    {
        OnPaper = false;
        return *this;
    }

    TValue Value;
};

template <class Row>
using TColumns = std::vector<TColumn<Row>>;

// The pieces the writers share, over the columns' layouts in order.
std::vector<std::string> FixedHeaderOf(const std::vector<const TColumnLayout *> &columns);
std::string FixedLineOf(const std::vector<const TColumnLayout *> &columns,
                        const std::vector<std::optional<std::string>> &values);
std::size_t WidestLineOf(const std::vector<const TColumnLayout *> &columns);

template <class Row>
std::vector<const TColumnLayout *> PaperColumns(const TColumns<Row> &columns)
{
    std::vector<const TColumnLayout *> layouts;
    for (const TColumn<Row> &column : columns)
        if (column.OnPaper)
            layouts.push_back(&column);
    return layouts;
}

// The header of a fixed-width report: as many lines as the column with
// the most title lines has, blanks at their ends dropped.
template <class Row>
std::vector<std::string> FixedHeader(const TColumns<Row> &columns)
{
    return FixedHeaderOf(PaperColumns(columns));
}

// The row's fixed-width line: each column's lead and its value fitted to it.
template <class Row>
std::string FixedLine(const TColumns<Row> &columns, const Row &row)
{
    std::vector<std::optional<std::string>> values;
    for (const TColumn<Row> &column : columns)
        if (column.OnPaper)
            values.push_back(column.Value(row));
    return FixedLineOf(PaperColumns(columns), values);
}

// The longest fixed-width line the columns can make: what a report that
// must fit its page is measured by.
template <class Row>
std::size_t WidestLine(const TColumns<Row> &columns)
{
    return WidestLineOf(PaperColumns(columns));
}

template <class Row>
std::vector<std::string> CsvHeader(const TColumns<Row> &columns)
{
    std::vector<std::string> header;
    for (const TColumn<Row> &column : columns) {
        if (!column.InCsv)
            continue;
        std::string title = column.CsvTitle;
        if (title.empty())
            for (const std::string &line : column.Titles)
                title += (title.empty() ? "" : " ") + line;
        header.push_back(std::move(title));
    }
    return header;
}

// The row's CSV fields: each value whole, empty where there is none.
template <class Row>
std::vector<std::string> CsvFields(const TColumns<Row> &columns, const Row &row)
{
    std::vector<std::string> fields;
    fields.reserve(columns.size());
    for (const TColumn<Row> &column : columns)
        if (column.InCsv)
            fields.push_back(column.Value(row).value_or(std::string()));
    return fields;
}

} // namespace fl
