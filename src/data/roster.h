#pragma once

#include "table.h"

#include <string>
#include <string_view>

namespace fl {

// One golfer of the roster. The short name names the golfer's score file.
struct TGolferRec {
    std::string LongName = std::string(40, 'X');
    std::string ShortName = "XXXXXXXX";
};

constexpr int MaxGolfers = 300;
constexpr int LongNameLimit = 40;
constexpr int ShortNameLimit = 8;

using TRoster = Table<TGolferRec, MaxGolfers>;

inline constexpr std::string_view RosterFileName = "golfers.hkc";
inline constexpr std::string_view ScoreFileExtension = ".hkp";

// The score file of a golfer: the true text of the short name and ".hkp".
// A short name that is empty, holds a path separator, "..", a control
// character or a NUL throws EFileNameError: it never becomes a path.
std::string ScoreFileName(std::string_view shortName);

void ClearGolferRec(TRoster &roster, int n);

// From "golfers.hkc", or, when there is none, from the "*.hkp" files found.
void LoadRoster(TRoster &roster);

// In order of LongName by character code.
void SortRoster(TRoster &roster);

// Writes "golfers.hkc" and creates an empty score file for every golfer who has
// none. A golfer whose short name cannot name a file gets no score file; the
// roster is written all the same and the failure reported afterwards.
void SaveRoster(const TRoster &roster);

} // namespace fl
