#include "files.h"

#include "errors.h"
#include "folder.h"
#include "text.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace fl {
namespace {

// The failure the user is told of for the system's error number.
EInOutError IoError(int err)
{
    switch (err) {
    case ENOENT:
    case ENOTDIR:
        return EInOutError(2, "File not found");
    case EACCES:
    case EPERM:
    case EROFS:
        return EInOutError(5, "File access denied");
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return EInOutError(101, "Disk full");
    default:
        return EInOutError(err, "I/O error " + std::to_string(err));
    }
}

[[noreturn]] void ThrowIo(int err) { throw IoError(err); }

std::vector<std::string> &SaveNotices()
{
    static std::vector<std::string> notices;
    return notices;
}

// A save whose new file has taken the old one's place has happened: every
// reader finds the new content, which was synced before the rename. What
// fails after it (the close, the sync of the folder that makes the rename
// durable) is told as that, never as a save not done that the user would
// make again.
void NoteUnsure(std::string notice)
{
    std::vector<std::string> &notices = SaveNotices();
    if (notices.size() >= 20) // told once the window is back; a few say it
        return;
    notices.push_back(std::move(notice));
}

void NoteUnsureSave(std::string_view name, int err)
{
    NoteUnsure("The file " + std::string(name) + " was saved, but it may not be on disk yet: the system reported \""
               + IoError(err).what() + "\" after putting it in place.");
}

// The same for a rename or a deletion that the system made (every reader
// sees the folder changed) but whose sync of the folder failed: done is
// "renamed to JONES.hkp" or "deleted".
void NoteUnsureChange(std::string_view name, std::string_view done, int err)
{
    NoteUnsure("The file " + std::string(name) + " was " + std::string(done)
               + ", but the change may not be on disk yet: the system reported \"" + IoError(err).what()
               + "\" after making it.");
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    }
    return true;
}

// The data folder as the paths of this file name it: a path without a "/"
// is a data file's name, which the fault seam and the messages are given as
// it is, and which the system is given under the folder in use.
const std::string DataFolder = ".";

// Where the system finds what shown names: a data file under the folder in
// use, any other path as it is.
std::string OnDisk(const std::string &shown)
{
    return shown.find('/') == std::string::npos ? CurrentDataFolder().PathOf(shown) : shown;
}

std::string FolderOnDisk(const std::string &folder)
{
    return folder == DataFolder ? CurrentDataFolder().Path() : folder;
}

bool Exists(const std::string &name)
{
    struct stat st {};
    return ::lstat(OnDisk(name).c_str(), &st) == 0;
}

// The data folder's path, for messages.
std::string CurrentFolder()
{
    if (CurrentDataFolder().Path() != DataFolder)
        return CurrentDataFolder().Path();
    std::string path(4096, '\0');
    if (!::getcwd(path.data(), path.size()))
        return DataFolder;
    path.resize(std::strlen(path.c_str()));
    return path;
}

// The path of name in folder.
std::string InFolder(const std::string &folder, std::string_view name)
{
    return folder == DataFolder ? std::string(name) : folder + "/" + std::string(name);
}

// Calls visit(name) for each entry of folder in listing order.
template <class Visit>
void ForEachEntryOf(const std::string &folder, Visit &&visit)
{
    DIR *dir = ::opendir(FolderOnDisk(folder).c_str());
    if (!dir)
        ThrowIo(errno);
    while (const dirent *entry = ::readdir(dir)) {
        const std::string_view name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        if (!visit(name))
            break;
    }
    ::closedir(dir);
}

template <class Visit>
void ForEachEntry(Visit &&visit)
{
    ForEachEntryOf(DataFolder, std::forward<Visit>(visit));
}

// The fault a test has set, if any.
TFileFault &Fault()
{
    static TFileFault fault;
    return fault;
}

// Fails with the test's fault for step on path, if it set one.
void Step(TFileStep step, const std::string &path)
{
    if (Fault()) {
        if (const int err = Fault()(step, path))
            ThrowIo(err);
    }
}

// The same where the caller goes on with errno: -1 with errno set, or 0.
int StepFails(TFileStep step, const std::string &path)
{
    if (Fault()) {
        if (const int err = Fault()(step, path)) {
            errno = err;
            return -1;
        }
    }
    return 0;
}

// Syncs the folder: 0, or the system's error number.
int FolderSyncError(const std::string &folder)
{
    if (StepFails(TFileStep::Sync, folder) != 0)
        return errno;
    const int dir = ::open(FolderOnDisk(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return errno;
    const int err = ::fsync(dir) != 0 ? errno : 0;
    ::close(dir);
    // A file system that cannot sync a folder makes its entries durable its
    // own way.
    return err == EINVAL ? 0 : err;
}

void SyncFolder(const std::string &folder)
{
    if (const int err = FolderSyncError(folder))
        ThrowIo(err);
}

// A record lock on the whole of the open file fd: waiting for it, or trying
// once. Locks of an open file description where the system has them (two
// opens in one process then exclude each other too), the process's otherwise.
bool LockWhole(int fd, bool wait)
{
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    for (;;) {
#ifdef F_OFD_SETLKW
        if (::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock) == 0)
            return true;
        if (errno == EINVAL) {
            lock.l_pid = 0;
            if (::fcntl(fd, wait ? F_SETLKW : F_SETLK, &lock) == 0)
                return true;
        }
#else
        if (::fcntl(fd, wait ? F_SETLKW : F_SETLK, &lock) == 0)
            return true;
#endif
        if (errno == EINTR)
            continue;
        if (!wait && (errno == EAGAIN || errno == EACCES))
            return false;
        ThrowIo(errno);
    }
}

// A save writes "." + file + ".tmp-" + a slot number beside the file. A save
// takes the first slot that no other save holds locked; the name of a slot is
// used again and again, so that what a killed save left is overwritten by the
// next save rather than searched for.
constexpr std::string_view TemporaryMark = ".tmp-";
constexpr int TemporarySlots = 8;
// How long a save waits, at most, for a slot while every one is in use.
constexpr int SlotRounds = 200;
constexpr auto SlotPause = std::chrono::milliseconds(10);

std::string TemporaryName(const std::string &folder, std::string_view target, int slot)
{
    return InFolder(folder, "." + std::string(target) + std::string(TemporaryMark) + std::to_string(slot));
}

// Whether fd is still the file that path names: a save that held it may have
// renamed it onto its data file, or a clean-up removed it, before its lock
// was ours.
bool StillNamed(int fd, const std::string &path)
{
    struct stat open {};
    struct stat named {};
    return ::fstat(fd, &open) == 0 && ::lstat(OnDisk(path).c_str(), &named) == 0 && S_ISREG(named.st_mode)
           && open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// A temporary file for target in folder, empty, open for writing and locked
// until it is closed; name receives its path and slot its slot number.
int TakeTemporaryFile(const std::string &folder, std::string_view target, std::string &name, int &slot)
{
    for (int round = 0; round < SlotRounds; ++round) {
        for (slot = 0; slot < TemporarySlots; ++slot) {
            name = TemporaryName(folder, target, slot);
            if (StepFails(TFileStep::Create, name) != 0)
                ThrowIo(errno);
            const int fd = ::open(OnDisk(name).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (fd < 0)
                ThrowIo(errno);
            bool locked = false;
            try {
                Step(TFileStep::Lock, name);
                locked = LockWhole(fd, false);
            } catch (const EInOutError &e) {
                // A file system that refuses locks: the file made for the
                // save goes, and the save with it.
                if (StillNamed(fd, name))
                    ::unlink(OnDisk(name).c_str());
                ::close(fd);
                if (e.code() != ENOLCK)
                    throw;
                throw EInOutError(ENOLCK, "The file system of " + (folder == DataFolder ? CurrentFolder() : folder)
                                              + " does not lock files, so " + std::string(target)
                                              + " cannot be saved there apart from other programs' saves: "
                                                "nothing was saved (I/O error "
                                              + std::to_string(ENOLCK) + ").");
            }
            if (!locked || !StillNamed(fd, name)) {
                ::close(fd);
                continue;
            }
            if (::ftruncate(fd, 0) != 0) {
                const int err = errno;
                ::close(fd);
                ThrowIo(err);
            }
            return fd;
        }
        std::this_thread::sleep_for(SlotPause);
    }
    throw EInOutError(EBUSY, "The file " + std::string(target)
                                 + " is being saved by other programs all the time; please try again.");
}

// Removes what killed saves of target left in the slots other than the one
// in use: a file that no save holds locked. One that cannot be locked or
// removed is left where it is.
void ClearOtherSlots(const std::string &folder, std::string_view target, int inUse)
{
    for (int slot = 0; slot < TemporarySlots; ++slot) {
        if (slot == inUse)
            continue;
        const std::string name = TemporaryName(folder, target, slot);
        struct stat st {};
        if (::lstat(OnDisk(name).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        const int fd = ::open(OnDisk(name).c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0)
            continue;
        try {
            if (LockWhole(fd, false) && StillNamed(fd, name))
                (void)::unlink(OnDisk(name).c_str());
        } catch (const EInOutError &) {
            // Left for a later save.
        }
        ::close(fd);
    }
}

} // namespace

void CheckBareName(std::string_view name)
{
    const auto refuse = [&](const char *why) {
        throw EFileNameError("The name '" + std::string(TrueText(name)) + "' cannot be used for a file: "
                             + why + ".");
    };
    if (name.empty())
        refuse("it is empty");
    if (name == "." || name == "..")
        refuse("it names a folder");
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\')
            refuse("it contains a path separator");
        if (u < 0x20 || u == 0x7F)
            refuse("it contains a control character");
    }
}

std::optional<std::string> FindDataFile(std::string_view name)
{
    CheckBareName(name);
    std::string exact(name);
    if (Exists(exact))
        return exact;
    std::optional<std::string> found;
    ForEachEntry([&](std::string_view entry) {
        if (SameIgnoringCase(entry, name)) {
            found = std::string(entry);
            return false;
        }
        return true;
    });
    return found;
}

bool DataFileExists(std::string_view name) { return FindDataFile(name).has_value(); }

bool OwnDataFileExists(std::string_view name)
{
    CheckBareName(name);
    return Exists(std::string(name));
}

std::string ReadDataFile(std::string_view name) { return ReadDataFilePadded(name, 0); }

namespace {

// The data file name opened for reading, in any letter case; -1 when there is
// no such file. The name as given opens in nearly every case; the folder is
// searched for another letter case only when it does not.
int OpenDataFile(std::string_view name)
{
    CheckBareName(name);
    Step(TFileStep::Read, std::string(name));
    int fd = ::open(OnDisk(std::string(name)).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0)
        return fd;
    if (errno != ENOENT)
        ThrowIo(errno);
    const auto actual = FindDataFile(name);
    if (!actual)
        return -1;
    fd = ::open(OnDisk(*actual).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        ThrowIo(errno);
    return fd;
}

// An open file, closed when it goes; its failures close it first.
class OpenFile {
public:
    explicit OpenFile(int fd) : fd_(fd) {}
    OpenFile(const OpenFile &) = delete;
    OpenFile &operator=(const OpenFile &) = delete;
    ~OpenFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }

    // The file stays open for the caller, who closes it.
    int Release() { return std::exchange(fd_, -1); }

    [[noreturn]] void Fail(int err)
    {
        ::close(fd_);
        fd_ = -1;
        ThrowIo(err);
    }

    // What the system tells of the open file.
    struct stat Stat()
    {
        struct stat st {};
        if (::fstat(fd_, &st) != 0)
            Fail(errno);
        return st;
    }

    // The size of a regular file, none for what the system gives no size for.
    static std::optional<std::size_t> SizeOf(const struct stat &st)
    {
        if (S_ISREG(st.st_mode) && st.st_size > 0)
            return static_cast<std::size_t>(st.st_size);
        return std::nullopt;
    }
    std::optional<std::size_t> Size() { return SizeOf(Stat()); }

    // Up to room bytes, 0 at the end.
    std::size_t Read(char *to, std::size_t room)
    {
        for (;;) {
            const ssize_t n = ::read(fd_, to, room);
            if (n >= 0)
                return static_cast<std::size_t>(n);
            if (errno != EINTR)
                Fail(errno);
        }
    }

    // The rest of the file, straight into a string sized as the file said,
    // followed by padding zero bytes. What the system gives no size for is
    // read on to its end.
    std::string ReadAll(std::optional<std::size_t> size, std::size_t padding)
    {
        std::string bytes;
        if (size) {
            bytes.reserve(*size + padding);
            bytes.resize(*size);
        }
        std::size_t got = 0;
        while (got < bytes.size()) {
            const std::size_t n = Read(bytes.data() + got, bytes.size() - got);
            if (n == 0)
                break;
            got += n;
        }
        bytes.resize(got);
        if (bytes.empty()) {
            char buffer[65536];
            while (const std::size_t n = Read(buffer, sizeof buffer))
                bytes.append(buffer, n);
        }
        bytes.append(padding, '\0');
        return bytes;
    }

private:
    int fd_;
};

} // namespace

std::string ReadDataFilePadded(std::string_view name, std::size_t padding)
{
    std::optional<std::string> bytes = ReadDataFilePaddedIfAny(name, padding);
    if (!bytes)
        ThrowIo(ENOENT);
    return std::move(*bytes);
}

std::optional<std::string> ReadDataFilePaddedIfAny(std::string_view name, std::size_t padding)
{
    const int fd = OpenDataFile(name);
    if (fd < 0)
        return std::nullopt;
    OpenFile file(fd);
    return file.ReadAll(file.Size(), padding);
}

namespace {

// The data file of exactly this name opened for reading (as
// OwnDataFileExists), -1 when there is none. A read fault a test sets on the
// name fails it; a file that is not there has nothing to fail at.
int OpenOwnDataFile(std::string_view name)
{
    CheckBareName(name);
    const std::string shown(name);
    const int fd = ::open(OnDisk(shown).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return -1;
        ThrowIo(errno);
    }
    OpenFile file(fd);
    Step(TFileStep::Read, shown);
    return file.Release();
}

} // namespace

std::optional<std::string> ReadOwnDataFileIfAny(std::string_view name)
{
    const int fd = OpenOwnDataFile(name);
    if (fd < 0)
        return std::nullopt;
    OpenFile file(fd);
    return file.ReadAll(file.Size(), 0);
}

bool DataFileHolds(std::string_view name, std::string_view bytes)
{
    const int fd = OpenDataFile(name);
    if (fd < 0)
        return false;
    OpenFile file(fd);
    // A file of another size holds other bytes, and is not read.
    const std::optional<std::size_t> size = file.Size();
    if (size && *size != bytes.size())
        return false;
    return file.ReadAll(size, 0) == bytes;
}

TFileSeen::TFileSeen(TFileSeen &&other) noexcept { *this = std::move(other); }

TFileSeen &TFileSeen::operator=(TFileSeen &&other) noexcept
{
    if (this != &other) {
        Forget();
        state_ = std::exchange(other.state_, TState::Nothing);
        fd_ = std::exchange(other.fd_, -1);
        held_ = other.held_;
    }
    return *this;
}

TFileSeen::~TFileSeen() { Forget(); }

void TFileSeen::Forget()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    state_ = TState::Nothing;
}

void TFileSeen::HoldNone()
{
    Forget();
    state_ = TState::NoFile;
}

void TFileSeen::Hold(int fd, const struct stat &st)
{
    Forget();
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return;
    }
    fd_ = fd;
    held_ = {static_cast<unsigned long long>(st.st_dev),
             static_cast<unsigned long long>(st.st_ino),
             static_cast<long long>(st.st_size),
             static_cast<long long>(st.st_mtim.tv_sec),
             static_cast<long long>(st.st_mtim.tv_nsec),
             static_cast<long long>(st.st_ctim.tv_sec),
             static_cast<long long>(st.st_ctim.tv_nsec)};
    state_ = TState::File;
}

bool TFileSeen::Unchanged(std::string_view name) const
{
    if (state_ == TState::Nothing)
        return false;
    CheckBareName(name);
    const std::string shown(name);
    // As a read of the file would fail; where there was none, nothing is read.
    if (state_ == TState::File)
        Step(TFileStep::Read, shown);
    struct statx now {};
    // A network file system answers from the server, not from what it
    // remembers of the file.
    if (::statx(AT_FDCWD, OnDisk(shown).c_str(), AT_STATX_FORCE_SYNC, STATX_BASIC_STATS, &now) != 0)
        return state_ == TState::NoFile && errno == ENOENT;
    if (state_ == TState::NoFile)
        return false;
    // A file no name leads to any more (one a network file system still
    // holds for this program) has been replaced.
    const THeld named{static_cast<unsigned long long>(makedev(now.stx_dev_major, now.stx_dev_minor)),
                             static_cast<unsigned long long>(now.stx_ino),
                             static_cast<long long>(now.stx_size),
                             static_cast<long long>(now.stx_mtime.tv_sec),
                             static_cast<long long>(now.stx_mtime.tv_nsec),
                             static_cast<long long>(now.stx_ctime.tv_sec),
                             static_cast<long long>(now.stx_ctime.tv_nsec)};
    return S_ISREG(now.stx_mode) && now.stx_nlink > 0 && named == held_;
}

std::optional<std::string> TFileSeen::ReadHolding(int fd)
{
    if (fd < 0)
        return std::nullopt;
    OpenFile file(fd);
    // The state before the read: a write in place while reading changes it.
    const struct stat st = file.Stat();
    std::string bytes = file.ReadAll(OpenFile::SizeOf(st), 0);
    Hold(file.Release(), st);
    return bytes;
}

std::optional<std::string> ReadDataFileSeen(std::string_view name, TFileSeen &seen)
{
    seen.Forget();
    return seen.ReadHolding(OpenDataFile(name));
}

std::optional<std::string> ReadOwnDataFileSeen(std::string_view name, TFileSeen &seen)
{
    seen.Forget();
    const int fd = OpenOwnDataFile(name);
    if (fd < 0)
        seen.HoldNone();
    return seen.ReadHolding(fd);
}

std::vector<std::string> ReadDataLines(std::string_view name) { return SplitLines(ReadDataFile(name)); }

namespace {

// Replaces the file name of folder whole with content, through a temporary
// file beside it that stays locked until it has taken the file's place.
void WriteWhole(const std::string &folder, std::string_view name, std::string_view content)
{
    const std::string target = InFolder(folder, name);
    std::string temp;
    int slot = 0;
    const int fd = TakeTemporaryFile(folder, name, temp, slot);
    try {
        struct stat old {};
        if (::stat(OnDisk(target).c_str(), &old) == 0)
            (void)::fchmod(fd, old.st_mode & 07777);
        Step(TFileStep::Write, temp);
        WriteAll(fd, content);
        Step(TFileStep::Sync, temp);
        if (::fsync(fd) != 0)
            ThrowIo(errno);
        if (StepFails(TFileStep::Rename, target) != 0 || ::rename(OnDisk(temp).c_str(), OnDisk(target).c_str()) != 0)
            ThrowIo(errno);
    } catch (...) {
        ::unlink(OnDisk(temp).c_str());
        ::close(fd);
        throw;
    }
    // The lock goes only now, when the name no longer leads to this file.
    const int closed = ::close(fd);
    const int closeError = errno;
    ClearOtherSlots(folder, name, slot);
    if (const int err = FolderSyncError(folder))
        NoteUnsureSave(target, err);
    else if (closed != 0)
        NoteUnsureSave(target, closeError);
}

} // namespace

void WriteDataFile(std::string_view name, std::string_view content)
{
    CheckBareName(name);
    const TDataFolderLock lock;
    WriteWhole(DataFolder, FindDataFile(name).value_or(std::string(name)), content);
}

void WriteFileAtPath(std::string_view path, std::string_view content)
{
    const std::string text(path);
    const std::size_t slash = text.rfind('/');
    if (slash == std::string::npos) {
        WriteDataFile(text, content);
        return;
    }
    const std::string name = text.substr(slash + 1);
    CheckBareName(name);
    WriteWhole(slash == 0 ? std::string("/") : text.substr(0, slash), name, content);
}

namespace {

// Creates name empty unless a file of that name exists; true when it did.
bool CreateEmpty(std::string_view name)
{
    if (DataFileExists(name))
        return false;
    const std::string target(name);
    Step(TFileStep::Create, target);
    const int fd = ::open(OnDisk(target).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == EEXIST)
            return false;
        ThrowIo(errno);
    }
    if (::close(fd) != 0)
        ThrowIo(errno);
    return true;
}

} // namespace

void CreateEmptyDataFile(std::string_view name) { CreateEmptyDataFiles({std::string(name)}); }

void CreateEmptyDataFiles(const std::vector<std::string> &names)
{
    const TDataFolderLock lock;
    std::vector<std::string> created;
    for (const std::string &name : names) {
        if (CreateEmpty(name))
            created.push_back(name);
    }
    if (created.empty())
        return;
    // The files are there for every reader: a sync that fails leaves them
    // made, which is told, not thrown.
    if (const int err = FolderSyncError(DataFolder)) {
        for (const std::string &name : created)
            NoteUnsureChange(name, "created", err);
    }
}

bool RenameDataFile(std::string_view from, std::string_view to)
{
    CheckBareName(to);
    const TDataFolderLock lock;
    const auto source = FindDataFile(from);
    if (!source)
        return false;
    const auto taken = FindDataFile(to);
    // A change of letter case alone renames the file onto itself; any other
    // file of the new name stays untouched.
    if (taken && !SameIgnoringCase(*taken, *source))
        return false;
    const std::string target(to);
    if (StepFails(TFileStep::Rename, target) != 0 || ::rename(OnDisk(*source).c_str(), OnDisk(target).c_str()) != 0)
        return false;
    if (const int err = FolderSyncError(DataFolder))
        NoteUnsureChange(*source, "renamed to " + target, err);
    return true;
}

bool DeleteDataFile(std::string_view name)
{
    const TDataFolderLock lock;
    const auto actual = FindDataFile(name);
    if (!actual || StepFails(TFileStep::Remove, *actual) != 0 || ::unlink(OnDisk(*actual).c_str()) != 0)
        return false;
    if (const int err = FolderSyncError(DataFolder))
        NoteUnsureChange(*actual, "deleted", err);
    return true;
}

void SyncDataFolder() { SyncFolder(DataFolder); }

void CheckFileStep(TFileStep step, std::string_view path) { Step(step, std::string(path)); }
void ThrowFileError(int err) { ThrowIo(err); }

void WriteAll(int fd, std::string_view content)
{
    const char *p = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowIo(errno);
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

void SyncFolderAt(std::string_view folder) { SyncFolder(std::string(folder)); }

void RemoveOldTemporaryFiles()
{
    const TDataFolderLock lock;
    // "." + a name + ".tmp-" + digits with at least one "-" between them.
    const auto old = [](std::string_view entry) {
        const std::size_t mark = entry.rfind(TemporaryMark);
        if (entry.size() < 2 || entry[0] != '.' || mark == std::string_view::npos || mark < 2)
            return false;
        const std::string_view tag = entry.substr(mark + TemporaryMark.size());
        return !tag.empty() && tag.find('-') != std::string_view::npos && tag.front() != '-' && tag.back() != '-'
               && std::all_of(tag.begin(), tag.end(), [](char c) { return (c >= '0' && c <= '9') || c == '-'; });
    };
    std::vector<std::string> stale;
    ForEachEntry([&](std::string_view entry) {
        if (old(entry))
            stale.emplace_back(entry);
        return true;
    });
    for (const std::string &name : stale) {
        const int fd = ::open(OnDisk(name).c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0)
            continue;
        // Earlier versions locked their temporary files with flock.
        try {
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && LockWhole(fd, false) && StillNamed(fd, name))
                (void)::unlink(OnDisk(name).c_str());
        } catch (const EInOutError &) {
            // Left where it is.
        }
        ::close(fd);
    }
}

std::vector<std::string> TakeSaveNotices() { return std::exchange(SaveNotices(), {}); }

TFileFault SetFileFault(TFileFault fault)
{
    TFileFault before = std::move(Fault());
    Fault() = std::move(fault);
    return before;
}

namespace {

// The folder lock's state in this process: who holds it, how many times,
// and the lock file's descriptor while it is held.
struct FolderLockState {
    std::recursive_mutex holder;
    int depth = 0;
    int fd = -1;
};

FolderLockState &LockState()
{
    static FolderLockState state;
    return state;
}

} // namespace

TDataFolderLock::TDataFolderLock()
{
    FolderLockState &state = LockState();
    std::unique_lock<std::recursive_mutex> hold(state.holder);
    if (state.depth == 0) {
        const std::string name(FolderLockFileName);
        const int fd = StepFails(TFileStep::Lock, name) != 0
                           ? -1
                           : ::open(OnDisk(name).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            // Every save needs it: a bare "File access denied" would name
            // neither the file nor where it is.
            const EInOutError failure = IoError(errno);
            throw EInOutError(failure.code(), std::string(failure.what()) + ": the lock file " + name
                                                  + " in the folder " + CurrentFolder()
                                                  + " cannot be opened for writing, and every save takes it.");
        }
        try {
            LockWhole(fd, true);
        } catch (const EInOutError &e) {
            ::close(fd);
            if (e.code() != ENOLCK)
                throw;
            // A share mounted without lock support: saving unprotected could
            // lose another program's save, so nothing is saved.
            throw EInOutError(ENOLCK, "The data folder's file system does not lock files, so a save cannot be "
                                      "kept apart from other programs' saves: nothing was saved (I/O error "
                                      + std::to_string(ENOLCK) + ").");
        }
        state.fd = fd;
    }
    ++state.depth;
    hold.release();
}

TDataFolderLock::~TDataFolderLock()
{
    FolderLockState &state = LockState();
    if (--state.depth == 0) {
        // Closing the lock file drops its lock.
        ::close(state.fd);
        state.fd = -1;
    }
    state.holder.unlock();
}

bool DataFolderLockHeld()
{
    FolderLockState &state = LockState();
    // The holder keeps the mutex while it holds the lock: another thread's
    // hold leaves it taken.
    if (!state.holder.try_lock())
        return false;
    const bool held = state.depth > 0;
    state.holder.unlock();
    return held;
}

namespace {

// How long a reader holds the folder's lock at most, and how long it then
// leaves it to a waiting save.
constexpr std::chrono::milliseconds ReadHoldSpan{20};
constexpr std::chrono::microseconds ReadHoldGap{300};

} // namespace

void TDataFolderReadHold::Take()
{
    try {
        lock_.emplace();
    } catch (const EInOutError &) {
        // Not to be locked: the readings check for themselves.
    }
    since_ = std::chrono::steady_clock::now();
}

void TDataFolderReadHold::Breathe()
{
    if (std::chrono::steady_clock::now() - since_ < ReadHoldSpan)
        return;
    if (lock_) {
        lock_.reset();
        // A save woken by the release takes the lock in this moment.
        std::this_thread::sleep_for(ReadHoldGap);
    }
    Take();
}

std::vector<std::string> ListDataFiles(std::string_view extension)
{
    std::vector<std::string> names;
    ForEachEntry([&](std::string_view entry) {
        if (entry.size() > extension.size()
            && SameIgnoringCase(entry.substr(entry.size() - extension.size()), extension))
            names.emplace_back(entry);
        return true;
    });
    return names;
}

TextFileWriter::TextFileWriter(std::string name) : name_(std::move(name)) { CheckBareName(name_); }

TextFileWriter::TextFileWriter(std::string path, Place place) : name_(std::move(path)), place_(place) {}

TextFileWriter TextFileWriter::AtPath(std::string path) { return TextFileWriter(std::move(path), Place::Path); }

void TextFileWriter::WriteLine(std::string_view line)
{
    content_ += line;
    content_ += "\r\n";
}

void TextFileWriter::Commit()
{
    if (place_ == Place::Path)
        WriteFileAtPath(name_, content_);
    else
        WriteDataFile(name_, content_);
}

} // namespace fl
