#pragma once

#include "table.h"
#include "tablemark.h"

#include <string>
#include <string_view>
#include <vector>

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

// A short name the name dialog accepts: one to eight of the capitals A to Z,
// the digits, "-" and "_", and not a name that Windows keeps for a device.
bool IsValidShortName(std::string_view name);

// Whether name is one of the device names CON, PRN, AUX, NUL, COM1 to COM9
// and LPT1 to LPT9 (in capitals): a Windows file server refuses a file of
// that name with any extension, so a club's shared folder could never hold
// such a golfer's score file.
bool IsDeviceName(std::string_view name);

// The score file of a golfer: the short name and ".hkp". Files are found in
// any letter case, so the short name is checked in capitals ("smith" names
// "smith.hkp"); one that is not then a valid short name, or that holds a NUL,
// throws EFileNameError: it never becomes a path.
std::string ScoreFileName(std::string_view shortName);

void ClearGolferRec(TRoster &roster, int n);

// From "golfers.hkc", or, when there is none, from the "*.hkp" files found: a
// file whose name without ".hkp" is, in capitals, a valid short name becomes a
// golfer of that name. Any other file (LONGERTHAN8.hkp) would give a golfer cut
// off from the file, so it becomes none and is left untouched; when skipped is
// given it receives the names of those files, for the window to tell the user.
void LoadRoster(TRoster &roster, std::vector<std::string> *skipped = nullptr);

// What a window says when it shows a roster rebuilt without the score files
// in skipped (not empty).
std::string SkippedScoreFilesText(const std::vector<std::string> &skipped);

// LoadRoster, with what SaveRosterOver needs to know of the roster as read.
TTableMark LoadRosterMarked(TRoster &roster, std::vector<std::string> *skipped = nullptr);

// What SaveRosterOver says when a merged roster would not fit.
inline constexpr std::string_view RosterMergeFullText =
    "The roster was changed by another program meanwhile, and with your changes it would hold more than 300 "
    "golfers: nothing was saved.";

// In order of LongName by character code.
void SortRoster(TRoster &roster);

// Creates an empty score file for every golfer who has none, makes them
// durable, and only then writes "golfers.hkc": a roster never names a golfer
// whose file was not made. A golfer whose short name cannot name a file gets
// no score file; the roster is written all the same and the failure reported
// afterwards. All under the folder's lock.
void SaveRoster(const TRoster &roster);

// SaveRoster into the roster file mark was taken of. When the file changed
// since (another program added or changed golfers), the changes made to the
// table since it was read are brought onto what the file holds now, the
// table becomes the result, sorted, and true is returned, so that the window
// can show it and say so. A merged roster of more than MaxGolfers throws
// ECapacityError(RosterMergeFullText) and nothing is written.
bool SaveRosterOver(TRoster &roster, TTableMark &mark);

} // namespace fl
