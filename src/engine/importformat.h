#pragma once

#include "data/csv.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace fl {

// The layouts of CSV file that an import reads. Each is a description: its
// name, the columns it takes (found by the names its header row gives them,
// letter case and blanks aside; other columns are passed over) and the
// separators its files are written with. An import tries its list of them
// in order, the most particular first, and reads a file by the first whose
// columns the header names; a new layout is one more entry in the list.

// A column of a layout: the names a header may give it, the first being the
// one a message names; what it fills (Field); whether the layout needs it.
template <class Field>
struct TImportColumn {
    std::vector<std::string> Names;
    Field What{};
    bool Needed = true;
};

// The forms a date of a file may be written in.
enum class DateForm {
    YearMonthDay, // yyyy-mm-dd, as spreadsheets and the exports write it
    MonthDayYear, // mm/dd/yyyy, the month and the day of one or two digits
    Stored,       // yyyymmdd, as the score file stores it
};

template <class Field>
struct TImportFormat {
    std::string Name;  // as the preview names it
    std::string Needs; // what a header needs, for a message: "the columns Date, Course, ..."
    std::vector<TImportColumn<Field>> Columns;
    std::string Separators = ",;\t"; // those its files may be written with
    std::vector<DateForm> Dates;      // the forms its dates are read in, for a layout with dates
};

// Which column of header each column of format is (as the format lists
// them), -1 where the header names none; of a column named twice, the first.
template <class Format>
std::vector<int> PlacesInHeader(const Format &format, const std::vector<std::string> &header)
{
    std::vector<int> places;
    places.reserve(format.Columns.size());
    for (const auto &column : format.Columns) {
        int place = -1;
        for (auto name = column.Names.begin(); place < 0 && name != column.Names.end(); ++name) {
            const std::string key = CsvHeaderKey(*name);
            for (std::size_t k = 0; k < header.size() && place < 0; ++k) {
                if (CsvHeaderKey(header[k]) == key)
                    place = static_cast<int>(k);
            }
        }
        places.push_back(place);
    }
    return places;
}

// A file's layout as recognised from its header row: the format (none when
// no format of the list reads it) and where each of its columns stands.
template <class Format>
struct TRecognised {
    const Format *Found = nullptr;
    std::vector<int> Places;
};

// The first of formats that reads a file of header whose separator is
// separator. Without one, problem says what the header misses of the format
// it comes nearest to (the fewest needed columns missing; of two as near,
// the earlier) and which formats are known.
template <class Format>
TRecognised<Format> RecogniseHeader(const std::vector<Format> &formats, const std::vector<std::string> &header,
                                    char separator, std::string &problem)
{
    const Format *nearest = nullptr;
    std::vector<std::string> nearestMissing;
    for (const Format &format : formats) {
        if (format.Separators.find(separator) == std::string::npos)
            continue;
        std::vector<int> places = PlacesInHeader(format, header);
        std::vector<std::string> missing;
        for (std::size_t c = 0; c < places.size(); ++c) {
            if (places[c] < 0 && format.Columns[c].Needed)
                missing.push_back(format.Columns[c].Names.front());
        }
        if (missing.empty())
            return {&format, std::move(places)};
        if (!nearest || missing.size() < nearestMissing.size()) {
            nearest = &format;
            nearestMissing = std::move(missing);
        }
    }
    std::string known;
    for (const Format &format : formats)
        known += (known.empty() ? "" : "; ") + format.Name;
    if (!nearest) {
        problem = "The columns are separated by " + std::string(CsvSeparatorName(separator))
                  + ", which no format known uses. The formats known: " + known + ".";
        return {};
    }
    std::string names;
    for (const std::string &name : nearestMissing)
        names += (names.empty() ? "" : ", ") + name;
    problem = "The first row names no column " + names + ": a file to import needs " + nearest->Needs
              + ". The formats known: " + known + ".";
    return {};
}

} // namespace fl
