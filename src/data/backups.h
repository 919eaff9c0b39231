#pragma once

// Backups of the data folder: a copy of its data files (the roster, the
// catalogue, the score files, the side files of the World Handicap System and
// "fairlark.ini") made once a day into "backups/yyyy-mm-dd/" inside the
// folder, a ZIP file of the same files wherever the user chooses, and the
// restore of either. A backup folder is written whole: its files go into a
// temporary folder that is renamed to the day's name only once every file is
// on disk, so a killed or failed backup never leaves a half one, and older
// backups are removed only after a new one is complete. The backups folder
// holds no data file of its own: nothing in it counts when a folder is
// looked at for data files.

#include "dateentry.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace fl {

inline constexpr std::string_view BackupFolderName = "backups";
inline constexpr int KeptDailyBackups = 30;

// The files of a backup by name, with their bytes.
using TBackupFiles = std::map<std::string, std::string>;

// Whether name is one a backup holds: "golfers.hkc", "courses.hkc",
// "fairlark.ini", a score file or a ".whs" file, in any letter case.
bool IsBackupFileName(std::string_view name);

// The data files of the folder now.
TBackupFiles CurrentDataFiles();

// "yyyy-mm-dd".
std::string DailyBackupName(const CalendarDate &day);

// Today's backup, unless there is one: the folder's data files copied into
// "backups/<day>/", and then of the daily backups only the newest keep kept.
// False when the day had its backup already. Folders that a killed backup
// left half written are removed first. A failure (a full disk) throws as
// the file layer does, and leaves the backups as they were.
bool MakeDailyBackup(const CalendarDate &today, int keep = KeptDailyBackups);

// The folder's data files into "backups/<name>/" whole, as MakeDailyBackup
// writes them; a folder of that name already there stays as it is and the
// name gets "-2", "-3" ... Returns the name used.
std::string MakeBackupFolder(const std::string &name);

// The backups of the folder ("2027-01-02", "2027-01-02-before-restore"),
// newest name first.
std::vector<std::string> BackupFolders();
TBackupFiles ReadBackupFolder(const std::string &name);

// The folder's data files as a ZIP file at path, written whole through a
// temporary file beside it.
void WriteBackupZip(std::string_view path);

// What a ZIP file holds: the files a backup holds, and the names of its
// entries that do not name a data file of the folder (a path such as
// "../x" or "/etc/x", a folder, another file), which no restore writes.
struct TBackupZip {
    TBackupFiles Files;
    std::vector<std::string> Refused;
};
TBackupZip ReadBackupZip(std::string_view path);

// What a restore of backup would change in the folder now.
struct TBackupChanges {
    std::vector<std::string> Added;   // in the backup only
    std::vector<std::string> Removed; // in the folder only
    std::vector<std::string> Changed; // in both, with other bytes
    bool None() const { return Added.empty() && Removed.empty() && Changed.empty(); }
};
TBackupChanges BackupChanges(const TBackupFiles &backup, const TBackupFiles &now);

// The folder made to hold exactly the files of backup, under the folder's
// lock: first the folder as it is goes into a backup of its own
// ("<today>-before-restore"), whose name is returned; then each file of the
// backup is written whole and each data file it lacks is removed.
std::string RestoreBackup(const TBackupFiles &backup, const CalendarDate &today);

} // namespace fl
