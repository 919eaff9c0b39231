#pragma once

#include "errors.h"
#include "filemark.h"
#include "files.h"

#include <string>
#include <string_view>
#include <vector>

namespace fl {

// What a roster or a course catalogue was when a window read it: the mark of
// its file, and the table's lines as the table gave them then. A save tells
// from the mark whether another program (or another window) has written the
// file since, and from the lines what this window changed, so that it can
// bring those changes onto what the file holds now instead of writing over it.
struct TTableMark {
    TFileMark File;
    std::vector<std::string> Lines;
};

// The lines of theirs, with the changes from base to mine made on them: a
// line that mine holds more often than base is added (after theirs' lines,
// in mine's order), one that base holds more often than mine is taken out of
// theirs (as often as theirs has it). A changed entry is one line gone and
// one come; a change that theirs made too, or undid, is not made twice.
std::vector<std::string> MergeLines(const std::vector<std::string> &base, const std::vector<std::string> &mine,
                                    const std::vector<std::string> &theirs);

// The lines that lineOf gives for each entry of table, in table order.
template <class Table, class LineOf>
std::vector<std::string> TableLines(const Table &table, LineOf &&lineOf)
{
    std::vector<std::string> lines;
    lines.reserve(table.Entries().size());
    for (const auto &rec : table.Entries())
        lines.push_back(lineOf(rec));
    return lines;
}

// Saves table into the file mark was taken of, under the folder's lock. While
// the file is as it was read, or is gone, the table is written as it is.
// When another save has changed it, what it holds now is read (reload), this window's changes are
// merged onto it and the table becomes the result (each line read back with
// fromLine, then put in order with sort), which is written; true is returned
// then, so that the window shows the table again. A result beyond the table's capacity throws
// ECapacityError(fullText) and writes nothing. write writes the table whole
// and returns the bytes written; mark then notes them.
template <class Table, class LineOf, class Reload, class FromLine, class Sort, class Write>
bool SaveTableOver(Table &table, TTableMark &mark, LineOf &&lineOf, Reload &&reload, FromLine &&fromLine,
                   Sort &&sort, Write &&write, std::string_view fullText)
{
    const TDataFolderLock lock;
    bool merged = false;
    // A file that is gone was not saved over by anyone (a save replaces a
    // file, never removes it): there is nothing to bring the table onto.
    if (!mark.File.FileUnchanged() && DataFileExists(mark.File.Name())) {
        Table theirs;
        reload(theirs);
        const std::vector<std::string> lines =
            MergeLines(mark.Lines, TableLines(table, lineOf), TableLines(theirs, lineOf));
        if (lines.size() > static_cast<std::size_t>(Table::capacity))
            throw ECapacityError(std::string(fullText));
        table.Clear();
        for (const std::string &line : lines)
            fromLine(table[table.Add()], line);
        sort(table);
        merged = true;
    }
    std::string bytes = write(table);
    mark = TTableMark{TFileMark(mark.File.Name(), std::move(bytes)), TableLines(table, lineOf)};
    return merged;
}

} // namespace fl
