/*
 * Pads, cuts and joins texts into the fixed-width lines of a report, measuring through CharCount
 * and CutChars so that a letter of several bytes does not shift a column. Cell fits one value to
 * its column; FixedLineOf strings a row's leads and cells together, and FixedHeaderOf sets titles
 * over them from the same leads and widths. Header and lines therefore agree only when both are
 * given the same columns in the same order.
 */
#include "columns.h"

#include "data/text.h"

#include <algorithm>
#include <stdexcept>

namespace fl {

std::string PadRight(std::string_view text, std::size_t width)
{
    std::string padded(text);
    const std::size_t chars = CharCount(text);
    // Compared before subtracting: both numbers are unsigned, so a longer text would wrap to a
    // huge count of blanks.
    if (chars < width)
        padded.append(width - chars, ' ');
    return padded;
}

std::string PadLeft(std::string_view text, std::size_t width)
{
    const std::size_t chars = CharCount(text);
    std::string padded(chars < width ? width - chars : 0, ' ');
    padded += text;
    return padded;
}

std::string FitRight(std::string_view text, std::size_t width) { return PadRight(CutChars(text, width), width); }

std::string TColumnLayout::Cell(std::string_view value) const
{
    switch (Fit) {
    case ColumnFit::AsIs: return std::string(value);
    case ColumnFit::Exact:
        // A number too wide keeps its first characters, as a name does.
        return Align == ColumnAlign::Left ? FitRight(value, Width) : std::string(CutChars(PadLeft(value, Width), Width));
    case ColumnFit::Pad: break;
    }
    return Align == ColumnAlign::Left ? PadRight(value, Width) : PadLeft(value, Width);
}

std::size_t TColumnLayout::Span() const
{
    return CharCount(Lead) + (Fit == ColumnFit::Exact ? Width : std::max(Width, Most));
}

std::vector<std::string> FixedHeaderOf(const std::vector<const TColumnLayout *> &columns)
{
    std::size_t lines = 0;
    for (const TColumnLayout *column : columns)
        lines = std::max(lines, column->Titles.size());
    std::vector<std::string> header(lines);
    for (std::size_t h = 0; h < lines; ++h) {
        std::string &line = header[h];
        std::size_t lineChars = 0;
        std::size_t start = 0;
        for (const TColumnLayout *column : columns) {
            start += CharCount(column->Lead);
            // A column with fewer titles starts lower: with 3 header lines and 1 title, above is 2
            // and the title lands on the last line.
            const std::size_t above = lines - column->Titles.size();
            if (h >= above) {
                const std::string &title = column->Titles[h - above];
                const std::size_t chars = CharCount(title);
                const std::size_t end = start + column->Width;
                // A right-aligned title ends with its column and may reach out to the left: 5
                // characters over a column from 10 to 13 start at 8. One too long for that starts
                // at 0.
                const std::size_t at =
                    column->Align == ColumnAlign::Left ? start : (chars < end ? end - chars : 0);
                // Two titles need a blank between them; only the first on a line may start at 0.
                if (at < lineChars || (lineChars > 0 && at == lineChars))
                    throw std::logic_error("column titles run into each other: " + title);
                line.append(at - lineChars, ' ');
                line += title;
                lineChars = at + chars;
            }
            start += column->Width;
        }
    }
    return header;
}

std::string FixedLineOf(const std::vector<const TColumnLayout *> &columns,
                        const std::vector<std::optional<std::string>> &values)
{
    // Up to the last column that shows something.
    std::size_t shown = 0;
    // values must hold an entry for each column, at the same place. A value that is present but
    // empty still counts as shown.
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (values[c] || !columns[c]->Absent.empty())
            shown = c + 1;
    std::string line;
    for (std::size_t c = 0; c < shown; ++c) {
        line += columns[c]->Lead;
        line += columns[c]->Cell(values[c] ? *values[c] : columns[c]->Absent);
    }
    return line;
}

std::size_t WidestLineOf(const std::vector<const TColumnLayout *> &columns)
{
    std::size_t chars = 0;
    for (const TColumnLayout *column : columns)
        chars += column->Span();
    return chars;
}

} // namespace fl
