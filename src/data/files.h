#pragma once

#include "lines.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct stat;

namespace fl {

// Data files live in the data folder in use (CurrentDataFolder, folder.h)
// and are named by bare name, found without regard to letter case: "SMITH.HKP" finds "smith.hkp". Every routine here
// refuses a name that is not a bare file name (EFileNameError) and reports
// failures of the system as EInOutError.
//
// A club may keep its folder on a share that the office and the pro shop both
// reach, so more than one program can work on the same files at once. Every
// write of a data file, and every read-modify-write built on them, holds the
// folder's advisory lock (TDataFolderLock); every change of the folder's
// entries (a file written, created, renamed or deleted) is made durable with
// a sync of the folder. A save, rename or deletion that the system has made
// but whose sync then fails counts as done, told through TakeSaveNotices.

// The lock file that stays in the folder: the data files themselves are
// replaced by renames, so a lock on one of them would not outlive its save.
inline constexpr std::string_view FolderLockFileName = ".fairlark-files.lock";

// The data folder's advisory lock (a POSIX record lock on FolderLockFileName,
// which network file systems honour too). While one lives, no other process
// gets it: it waits. Within the program it may be taken again by the holder,
// so a routine that holds it can call others that take it; the lock goes
// with the last one. Hold it from the read of a file (or the check of its
// mark) through the rename of its new content.
class TDataFolderLock {
public:
    TDataFolderLock();
    ~TDataFolderLock();
    TDataFolderLock(const TDataFolderLock &) = delete;
    TDataFolderLock &operator=(const TDataFolderLock &) = delete;
};

// Whether this thread holds the data folder's lock: no save of this
// program or another comes between what it reads meanwhile.
bool DataFolderLockHeld();

// For a reader of many files in a row (a handicap list over the club): the
// folder's lock held while it reads, so that no save comes between the
// files of one golfer and they need no second look (DataFolderLockHeld),
// and let go for a moment now and then, so that a save of another program
// waits some milliseconds at most. Where the folder cannot be locked (one
// the user may only read, a share without locks) nothing is held, and each
// reading makes sure of itself as it would alone.
class TDataFolderReadHold {
public:
    TDataFolderReadHold() { Take(); }
    TDataFolderReadHold(const TDataFolderReadHold &) = delete;
    TDataFolderReadHold &operator=(const TDataFolderReadHold &) = delete;

    // Between two golfers: once the lock has been held a while, a save that
    // waits for it gets it before the reading goes on.
    void Breathe();

private:
    void Take();

    std::optional<TDataFolderLock> lock_;
    std::chrono::steady_clock::time_point since_;
};

// Makes the changes of the data folder's entries durable. A failure
// of the system throws EInOutError.
void SyncDataFolder();

// The steps of the file layer that a test can make fail as the system would,
// whoever runs it (the superuser passes every permission test).
// Lock is the open of the folder's lock file and the lock of a save's
// temporary file.
enum class TFileStep { Read, Create, Write, Sync, Rename, Remove, Lock };
// Called before each step with the path it works on: 0 lets the step go on,
// an error number (EACCES, ENOSPC ...) fails it with that error.
using TFileFault = std::function<int(TFileStep step, std::string_view path)>;
// Sets the fault (an empty one for none) and returns the one it replaces.
TFileFault SetFileFault(TFileFault fault);

// For the file work made outside this file (the folders of a backup): the
// fault a test set for step on path, thrown as the system's error would be;
// the system's error err as the file layer reports it; and the sync of a
// folder other than the data folder.
void CheckFileStep(TFileStep step, std::string_view path);
[[noreturn]] void ThrowFileError(int err);
// Writes the whole of content to the open file fd, again after an
// interruption; the system's error thrown as ThrowFileError does.
void WriteAll(int fd, std::string_view content);
void SyncFolderAt(std::string_view folder);

// Throws EFileNameError unless name is a plain file name of this folder: not
// empty, not "." or "..", no "/" or "\", no control character or NUL.
void CheckBareName(std::string_view name);

// The name as it stands in the folder, when a file of that name in any case exists.
std::optional<std::string> FindDataFile(std::string_view name);
bool DataFileExists(std::string_view name);
// Whether a file of exactly this name is in the folder. For the files only
// this program writes (the WHS files beside the classic ones), always under
// the one spelling it gives them: no folder listing when there is none, so
// a save that looks for one costs the same in a folder of any size.
bool OwnDataFileExists(std::string_view name);

// The whole file of exactly this name (as OwnDataFileExists), or none when
// there is none: one opening where a look first would take two.
std::optional<std::string> ReadOwnDataFileIfAny(std::string_view name);
// The whole file; "File not found" when there is none.
std::string ReadDataFile(std::string_view name);
// The whole file followed by padding zero bytes that are not the file's (the
// string's size counts them): room for a reader that copies short fields in
// blocks of fixed size.
std::string ReadDataFilePadded(std::string_view name, std::size_t padding);
// The same, or none when there is no such file.
std::optional<std::string> ReadDataFilePaddedIfAny(std::string_view name, std::size_t padding);
std::vector<std::string> ReadDataLines(std::string_view name);
// Whether the data file name (in any letter case) holds exactly bytes: false
// when there is none; one that cannot be read throws as reading it does.
bool DataFileHolds(std::string_view name, std::string_view bytes);

// A data file as a reader last read it, to tell at little cost whether its
// name still leads to the same bytes: the file read is held open, so that
// the system gives its identity to no other file meanwhile, and its size and
// times are kept. Every save puts a new file in place by a rename, so the
// name leads to the file held only while no save has been made since; a
// program that writes the file in place changes its times. Asking the system
// about the name syncs with the server on a network folder, as an opening
// does. Moved, never copied; empty (nothing seen) until a read fills it.
class TFileSeen {
public:
    TFileSeen() = default;
    TFileSeen(TFileSeen &&other) noexcept;
    TFileSeen &operator=(TFileSeen &&other) noexcept;
    TFileSeen(const TFileSeen &) = delete;
    TFileSeen &operator=(const TFileSeen &) = delete;
    ~TFileSeen();

    // Whether name (the one read, exactly as it was read) still leads to
    // what was read: the same file, unchanged, or still no file where none
    // was. False when nothing was seen, and whenever the system cannot tell.
    // A read fault a test sets on name fails it as a read would.
    [[nodiscard]] bool Unchanged(std::string_view name) const;
    void Forget();

private:
    friend std::optional<std::string> ReadDataFileSeen(std::string_view name, TFileSeen &seen);
    friend std::optional<std::string> ReadOwnDataFileSeen(std::string_view name, TFileSeen &seen);
    // Reads the open file fd (none for -1) whole and holds it.
    std::optional<std::string> ReadHolding(int fd);
    // Takes fd, the file just read, with its state st taken before the read.
    void Hold(int fd, const struct stat &st);
    void HoldNone();

    enum class TState { Nothing, NoFile, File };
    // What tells the file held from any other: its identity, size and times.
    struct THeld {
        unsigned long long Dev = 0, Ino = 0;
        long long Size = 0, MtimeSec = 0, MtimeNsec = 0, CtimeSec = 0, CtimeNsec = 0;
        friend bool operator==(const THeld &, const THeld &) = default;
    };
    TState state_ = TState::Nothing;
    int fd_ = -1;
    THeld held_;
};

// ReadDataFilePaddedIfAny(name, 0), and seen becomes what was read (nothing
// seen where no file was, or on a failure).
std::optional<std::string> ReadDataFileSeen(std::string_view name, TFileSeen &seen);
// ReadOwnDataFileIfAny, and seen becomes what was read, a file or none.
std::optional<std::string> ReadOwnDataFileSeen(std::string_view name, TFileSeen &seen);

// What saves that happened could not make sure of since the last call,
// oldest first: a save whose new file had taken the old one's place (so every
// reader finds it, and its content was synced) but whose close or sync of the
// folder then failed. Such a save returns as done; the window that saved
// tells these texts ("The file SMITH.hkp was saved, but it may not be on disk
// yet: ..."). A rename or deletion made but not synced is told the same way
// ("The file SMITH.hkp was renamed to JONES.hkp, but the change may not be
// on disk yet: ...").
std::vector<std::string> TakeSaveNotices();

// Replaces the file with content, or creates it, holding the folder's lock.
// The bytes go to a temporary file beside it (".<name>.tmp-" and a slot
// number), which takes the file's place only when it is complete, so a
// failure or a crash in the middle leaves the old file whole. The temporary
// file stays locked until it has been renamed; a slot that another save holds
// locked is passed over for the next. A temporary file that a killed save
// left is taken over by the next save of the same file, and the others of
// its few slots are cleared after each save, so no save lists the folder.
void WriteDataFile(std::string_view name, std::string_view content);

// The same for a file named by a path of the user's choosing, in any folder
// (an export saved through the save dialog): the temporary file goes beside
// it, and the stale ones removed are those of that folder. A path without a
// "/" names a data file. A folder that does not exist is "File not found".
void WriteFileAtPath(std::string_view path, std::string_view content);

// Removes from the data folder the temporary files that killed saves of
// earlier versions of the program left (".<file>.tmp-" and a process id, a
// count and a random number), unless a save still holds one locked. It lists
// the folder: it is for the start on a folder, never for a save.
void RemoveOldTemporaryFiles();

// Creates an empty file unless one of that name exists.
void CreateEmptyDataFile(std::string_view name);
// The same for each name, with one sync of the folder after them all. Files
// made whose sync of the folder fails are made, with a notice
// (TakeSaveNotices).
void CreateEmptyDataFiles(const std::vector<std::string> &names);

// Renames from to to; false when from does not exist, to is taken (in any
// letter case) or the system refuses. A rename made whose sync of the folder
// fails is done, with a notice (TakeSaveNotices).
bool RenameDataFile(std::string_view from, std::string_view to);

// Deletes the file; false when there is none or the system refuses. The
// same holds for its sync as for a rename's.
bool DeleteDataFile(std::string_view name);

// Names of the folder's entries that end in extension (".hkp"), in any letter
// case, in the order in which the directory listing returns them.
std::vector<std::string> ListDataFiles(std::string_view extension);

// Lines collected in memory and written as one whole file with CR LF ends.
class TextFileWriter final : public TLineSink {
public:
    explicit TextFileWriter(std::string name);
    // For a file named by a path, committed through WriteFileAtPath.
    static TextFileWriter AtPath(std::string path);

    void WriteLine(std::string_view line) override;
    void Commit();

private:
    enum class Place { DataFolder, Path };
    TextFileWriter(std::string path, Place place);

    std::string name_;
    Place place_ = Place::DataFolder;
    std::string content_;
};

} // namespace fl
