#pragma once

#include "engine/importformat.h"

#include "data/csv.h"
#include "data/roster.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fl {

// Golfers brought in from a CSV file, read by the first of the golfer
// import's formats (see importformat.h) whose columns its header names: a
// column of long names ("Long Name", or "Name") and, if the file has one, a
// column of short names ("Short Name"); or the program's handicap list (its
// column "Golfer"). Every row is looked at before anything is taken.

// What a column of a file of golfers fills.
enum class GolferField { LongName, ShortName };
using TGolferImportFormat = TImportFormat<GolferField>;

// The formats the golfer import knows, in the order they are tried.
const std::vector<TGolferImportFormat> &GolferImportFormats();

enum class GolferImportStatus {
    Ready,    // taken on Import
    Proposed, // the file gives no short name: one is proposed, taken once the user accepts it
    Bad,      // skipped, with the reason
};

struct TGolferImportRow {
    int Row = 0; // the record's number in the file, the header row being 1
    GolferImportStatus Status = GolferImportStatus::Bad;
    std::string LongName;
    std::string ShortName; // as it will be stored; the proposal for Proposed
    std::string Reason;    // Bad: "row 4: short name 'PAT S' ..."; Proposed: what was proposed
};

struct TGolferImportPlan {
    std::vector<TGolferImportRow> Rows;
    int Room = 0; // golfers the roster had room for
    // Not empty when the file as a whole cannot be read; there are no rows then.
    std::string Problem;
    TCsvForm Form;      // how the file was read
    std::string Format; // the name of the format it was read by
};

// The plan for bytes against roster; fileExists tells whether a score file
// of a short name is in the data folder already (a short name whose file
// exists is taken: the golfer would share another's scores). Letters of a
// short name are taken as capitals, as the name dialog types them.
TGolferImportPlan PlanGolferImport(std::string_view bytes, const TRoster &roster,
                                   const std::function<bool(std::string_view shortName)> &fileExists);

// A short name for longName that none of taken is (capitals) and that can
// name a file (no device's name): the capitals and digits of its family name
// (the last word, or the last before a comma: "Öberg, Åsa"), accented letters
// as their base letters, cut to eight, then with the initial of the first
// given name or a number added until it is free.
std::string ProposedShortName(std::string_view longName, const std::function<bool(const std::string &)> &taken);

} // namespace fl
