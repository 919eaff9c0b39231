/*
 * Copies the folder's data files out and puts them back, with a map from file name to bytes as the
 * common form. CurrentDataFiles fills such a map from the data folder, ReadBackupFolder and
 * ReadBackupZip from a backup; WriteBackupFolder and WriteBackupZip write one out, and
 * RestoreBackup makes the folder match one. Making a backup folder and restoring both run under
 * the data folder's lock, held from the first look at the names to the last write.
 * IsBackupFileName filters each of the sources, so a new kind of data file has to be added there
 * and in CurrentDataFiles.
 */
#include "backups.h"

#include "archivelibrary.h"
#include "courses.h"
#include "errors.h"
#include "files.h"
#include "folder.h"
#include "roster.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace fl {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view SettingsFile = "fairlark.ini";
constexpr std::string_view WhsExtension = ".whs";
constexpr std::string_view BeforeRestore = "-before-restore";

// Changes the ASCII letters alone, whatever the locale, so a name compares the same on every
// machine; other bytes pass through as they are.
std::string Lowered(std::string_view text)
{
    std::string lower(text);
    for (char &c : lower)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return lower;
}

bool EndsWith(std::string_view text, std::string_view end)
{
    // The text must be longer than the ending: a file named just ".whs" has no name before the
    // extension and does not count.
    return text.size() > end.size() && text.substr(text.size() - end.size()) == end;
}

// The backups' folder, in the data folder in use.
std::string BackupsFolder() { return CurrentDataFolder().PathOf(BackupFolderName); }

std::string BackupPath(std::string_view name) { return BackupsFolder() + "/" + std::string(name); }

// A daily backup's name: yyyy-mm-dd and nothing more.
bool IsDayName(std::string_view name)
{
    if (name.size() != 10)
        return false;
    // Tests the shape and not the calendar: dashes at positions 4 and 7, digits at the other
    // eight, as in "2027-01-02".
    for (std::size_t k = 0; k < name.size(); ++k) {
        const bool dash = k == 4 || k == 7;
        if (dash ? name[k] != '-' : (name[k] < '0' || name[k] > '9'))
            return false;
    }
    return true;
}

// A backup folder's name: a day, and perhaps more after it.
bool IsBackupName(std::string_view name) { return name.size() >= 10 && IsDayName(name.substr(0, 10)); }

void WriteNewFile(const std::string &path, std::string_view content)
{
    CheckFileStep(TFileStep::Create, path);
    // O_EXCL makes an existing file an error. The temporary folder is emptied before it is filled,
    // so none is expected here.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        ThrowFileError(errno);
    try {
        CheckFileStep(TFileStep::Write, path);
        WriteAll(fd, content);
        CheckFileStep(TFileStep::Sync, path);
        // The bytes must be on disk before the folder is renamed, or a crash could leave a
        // finished name over unfinished files.
        if (::fsync(fd) != 0)
            ThrowFileError(errno);
    } catch (...) {
        ::close(fd);
        throw;
    }
    // Closed outside the try block, so that a failing close does not lead to a second close of the
    // same descriptor.
    if (::close(fd) != 0)
        ThrowFileError(errno);
}

void MakeFolder(const std::string &path)
{
    CheckFileStep(TFileStep::Create, path);
    // A folder already there is fine: the backups folder exists from the second backup on.
    if (::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST)
        ThrowFileError(errno);
}

void RemoveFolder(const std::string &path)
{
    // Errors are dropped, because this also runs while another exception is being passed on, which
    // must reach the caller unchanged.
    std::error_code error;
    fs::remove_all(path, error);
}

std::string ReadWhole(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        ThrowFileError(errno ? errno : ENOENT);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The temporary folders of backups killed before they were renamed.
void RemoveHalfBackups()
{
    std::error_code error;
    for (const fs::directory_entry &entry : fs::directory_iterator(BackupsFolder(), error)) {
        const std::string name = entry.path().filename().string();
        // Matches the names WriteBackupFolder gives its temporary folders, such as
        // ".2027-01-02.tmp-4711"; change the two together.
        if (name.starts_with(".") && name.find(".tmp-") != std::string::npos)
            RemoveFolder(entry.path().string());
    }
}

// The files into backups/<name>/ through a temporary folder renamed at the end.
void WriteBackupFolder(const std::string &name, const TBackupFiles &files)
{
    MakeFolder(BackupsFolder());
    // The leading dot keeps an unfinished folder out of BackupFolders and the pruning, since both
    // want a digit first. It lies beside the target because rename works only within one file
    // system.
    const std::string temp = BackupPath("." + name + ".tmp-" + std::to_string(::getpid()));
    RemoveFolder(temp);
    try {
        MakeFolder(temp);
        for (const auto &[file, bytes] : files)
            WriteNewFile(temp + "/" + file, bytes);
        // The folder's entries are synced before the rename and the parent after it, so that the
        // new name reaches the disk after what it stands for.
        SyncFolderAt(temp);
        const std::string target = BackupPath(name);
        CheckFileStep(TFileStep::Rename, target);
        // rename fails on a target folder that holds files; both callers look for a free name
        // first, under the lock.
        if (::rename(temp.c_str(), target.c_str()) != 0)
            ThrowFileError(errno);
        SyncFolderAt(BackupsFolder());
    } catch (...) {
        RemoveFolder(temp);
        throw;
    }
}

void PruneDailyBackups(int keep)
{
    std::vector<std::string> days;
    std::error_code error;
    for (const fs::directory_entry &entry : fs::directory_iterator(BackupsFolder(), error)) {
        const std::string name = entry.path().filename().string();
        // The exact day shape spares folders such as "2027-01-02-before-restore", which are
        // neither counted nor removed.
        if (IsDayName(name) && entry.is_directory(error))
            days.push_back(name);
    }
    // With zero-padded fields text order is date order, so the newest come first. For 32 days and
    // keep 30 the loop removes positions 30 and 31, the two oldest. A negative keep counts as 0.
    std::sort(days.begin(), days.end(), std::greater<>());
    for (std::size_t k = static_cast<std::size_t>(std::max(keep, 0)); k < days.size(); ++k) {
        CheckFileStep(TFileStep::Remove, BackupPath(days[k]));
        RemoveFolder(BackupPath(days[k]));
    }
    SyncFolderAt(BackupsFolder());
}

bool Exists(const std::string &path)
{
    struct stat st {};
    // lstat does not follow links, so a link with a missing target still takes up its name.
    return ::lstat(path.c_str(), &st) == 0;
}

// ZIP output collected in memory.
la_ssize_t AppendTo(struct archive *, void *data, const void *buffer, size_t length)
{
    static_cast<std::string *>(data)->append(static_cast<const char *>(buffer), length);
    // Returning the full length tells libarchive that the whole block was taken; a smaller number
    // would count as a short write.
    return static_cast<la_ssize_t>(length);
}

[[noreturn]] void ArchiveFailure(struct archive *a, const std::string &what)
{
    // The message belongs to the archive handle, so it is copied into the exception before
    // unwinding frees the handle.
    const char *text = ArchiveLibrary().error_string(a);
    throw EFailure(what + (text ? std::string(": ") + text : std::string()));
}

struct ArchiveWriteFree {
    void operator()(struct archive *a) const { ArchiveLibrary().write_free(a); }
};
struct ArchiveReadFree {
    void operator()(struct archive *a) const { ArchiveLibrary().read_free(a); }
};

bool IsBareName(std::string_view name)
{
    // Turns the exception of CheckBareName into an answer, so that one bad entry in a ZIP file is
    // listed as refused instead of ending the read.
    try {
        CheckBareName(name);
        return true;
    } catch (const EFailure &) {
        return false;
    }
}

} // namespace

bool IsBackupFileName(std::string_view name)
{
    const std::string lower = Lowered(name);
    return lower == RosterFileName || lower == CourseFileName || lower == SettingsFile
           || EndsWith(lower, ScoreFileExtension) || EndsWith(lower, WhsExtension);
}

TBackupFiles CurrentDataFiles()
{
    TBackupFiles files;
    std::vector<std::string> names = ListDataFiles(ScoreFileExtension);
    for (std::string &name : ListDataFiles(WhsExtension))
        names.push_back(std::move(name));
    for (std::string_view fixed : {RosterFileName, CourseFileName, SettingsFile}) {
        if (const std::optional<std::string> found = FindDataFile(fixed))
            names.push_back(*found);
    }
    for (const std::string &name : names) {
        // Names that a restore would turn down are left out here. A name listed twice ends up as
        // one entry of the map.
        if (IsBareName(name) && IsBackupFileName(name))
            files[name] = ReadDataFile(name);
    }
    return files;
}

std::string DailyBackupName(const CalendarDate &day)
{
    char text[16];
    // The remainders hold each number to its width, 10 characters in all; the padding with zeros
    // is what lets the names sort by date.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.Year % 10000, day.Month % 100, day.Day % 100);
    return text;
}

bool MakeDailyBackup(const CalendarDate &today, int keep)
{
    const TDataFolderLock lock;
    RemoveHalfBackups();
    const std::string name = DailyBackupName(today);
    if (Exists(BackupPath(name)))
        return false;
    WriteBackupFolder(name, CurrentDataFiles());
    // Reached only when the new backup was written without an exception, so a failed one costs no
    // older backup.
    PruneDailyBackups(keep);
    return true;
}

std::string MakeBackupFolder(const std::string &name)
{
    const TDataFolderLock lock;
    std::string used = name;
    // Each try starts from the name as given, so the endings do not pile up: "x", "x-2", "x-3",
    // not "x-2-3".
    for (int n = 2; Exists(BackupPath(used)); ++n)
        used = name + "-" + std::to_string(n);
    WriteBackupFolder(used, CurrentDataFiles());
    return used;
}

std::vector<std::string> BackupFolders()
{
    std::vector<std::string> names;
    std::error_code error;
    for (const fs::directory_entry &entry : fs::directory_iterator(BackupsFolder(), error)) {
        const std::string name = entry.path().filename().string();
        if (IsBackupName(name) && entry.is_directory(error))
            names.push_back(name);
    }
    // Within one day the longer name sorts higher, so "2027-01-02-before-restore" comes ahead of
    // "2027-01-02".
    std::sort(names.begin(), names.end(), std::greater<>());
    return names;
}

TBackupFiles ReadBackupFolder(const std::string &name)
{
    TBackupFiles files;
    std::error_code error;
    for (const fs::directory_entry &entry : fs::directory_iterator(BackupPath(name), error)) {
        const std::string file = entry.path().filename().string();
        if (entry.is_regular_file(error) && IsBackupFileName(file))
            files[file] = ReadWhole(entry.path());
    }
    // A folder that cannot be opened gives an empty loop and leaves its error here, so it throws
    // rather than passing for an empty backup, which a restore would take as a call to remove
    // every data file.
    if (error)
        ThrowFileError(error.value());
    return files;
}

void WriteBackupZip(std::string_view path)
{
    const TArchiveLibrary &la = ArchiveLibrary();
    const TBackupFiles files = CurrentDataFiles();
    // Declared before the archive handle and so destroyed after it: freeing the handle can still
    // write through AppendTo into this string.
    std::string zip;
    const std::unique_ptr<struct archive, ArchiveWriteFree> a(la.write_new());
    if (la.write_set_format_zip(a.get()) != ARCHIVE_OK
        || la.write_open(a.get(), &zip, nullptr, &AppendTo, nullptr) != ARCHIVE_OK)
        ArchiveFailure(a.get(), "The ZIP file could not be made");
    for (const auto &[name, bytes] : files) {
        const std::unique_ptr<struct archive_entry, decltype(TArchiveLibrary::entry_free)> entry(la.entry_new(),
                                                                                                 la.entry_free);
        la.entry_set_pathname(entry.get(), name.c_str());
        // The size has to be set before the header is written, as libarchive takes no more data
        // for an entry than its header announces.
        la.entry_set_size(entry.get(), static_cast<la_int64_t>(bytes.size()));
        la.entry_set_filetype(entry.get(), AE_IFREG);
        la.entry_set_perm(entry.get(), 0644);
        if (la.write_header(a.get(), entry.get()) != ARCHIVE_OK
            || (!bytes.empty() && la.write_data(a.get(), bytes.data(), bytes.size()) < 0))
            ArchiveFailure(a.get(), "The ZIP file could not be made");
    }
    // Closing writes the ZIP directory at the end of the data, so the string is complete only
    // after this. Until then nothing at path has been touched.
    if (la.write_close(a.get()) != ARCHIVE_OK)
        ArchiveFailure(a.get(), "The ZIP file could not be made");
    WriteFileAtPath(path, zip);
}

TBackupZip ReadBackupZip(std::string_view path)
{
    const TArchiveLibrary &la = ArchiveLibrary();
    TBackupZip zip;
    const std::unique_ptr<struct archive, ArchiveReadFree> a(la.read_new());
    la.read_support_format_zip(a.get());
    const std::string file(path);
    if (la.read_open_filename(a.get(), file.c_str(), 16384) != ARCHIVE_OK)
        ArchiveFailure(a.get(), "\"" + file + "\" is not a ZIP file that can be read");
    struct archive_entry *entry = nullptr;
    int status = ARCHIVE_OK;
    while ((status = la.read_next_header(a.get(), &entry)) == ARCHIVE_OK) {
        const char *raw = la.entry_pathname(entry);
        // An entry whose name cannot be given as text comes back as null; it gets an empty name
        // and is refused below.
        const std::string name = raw ? raw : "";
        if (la.entry_filetype(entry) != AE_IFREG || !IsBareName(name) || !IsBackupFileName(name)) {
            zip.Refused.push_back(name);
            la.read_data_skip(a.get());
            continue;
        }
        std::string bytes;
        char buffer[16384];
        la_ssize_t n = 0;
        while ((n = la.read_data(a.get(), buffer, sizeof buffer)) > 0)
            bytes.append(buffer, static_cast<std::size_t>(n));
        if (n < 0)
            ArchiveFailure(a.get(), "\"" + file + "\" could not be read");
        // When two entries carry the same name, the later one replaces the earlier.
        zip.Files[name] = std::move(bytes);
    }
    // Only the end of the archive is a normal way out of the loop; a damaged or cut-off file
    // throws, and no partial result is returned.
    if (status != ARCHIVE_EOF)
        ArchiveFailure(a.get(), "\"" + file + "\" could not be read");
    return zip;
}

TBackupChanges BackupChanges(const TBackupFiles &backup, const TBackupFiles &now)
{
    // Names are matched in lower case but reported as their own side spells them. With A.whs and
    // B.whs in the backup, and a.whs (other bytes) and C.whs in the folder, A.whs is Changed,
    // B.whs Added and C.whs Removed. The pointers refer into now, which outlives them.
    std::map<std::string, const std::string *> current;
    for (const auto &[name, bytes] : now)
        current[Lowered(name)] = &bytes;
    std::map<std::string, bool> inBackup;
    TBackupChanges changes;
    for (const auto &[name, bytes] : backup) {
        inBackup[Lowered(name)] = true;
        const auto found = current.find(Lowered(name));
        if (found == current.end())
            changes.Added.push_back(name);
        else if (*found->second != bytes)
            changes.Changed.push_back(name);
    }
    for (const auto &[name, bytes] : now) {
        if (!inBackup.count(Lowered(name)))
            changes.Removed.push_back(name);
    }
    return changes;
}

std::string RestoreBackup(const TBackupFiles &backup, const CalendarDate &today)
{
    const TDataFolderLock lock;
    // The copy comes first, so the earlier state is on disk before any file is changed.
    // MakeBackupFolder takes the folder lock again, so the lock must allow nesting.
    const std::string kept = MakeBackupFolder(DailyBackupName(today) + std::string(BeforeRestore));
    // Worked out before the writes, against the folder as it was; only the Removed list is used.
    const TBackupChanges changes = BackupChanges(backup, CurrentDataFiles());
    for (const auto &[name, bytes] : backup) {
        CheckBareName(name);
        WriteDataFile(name, bytes);
    }
    // Removal comes after all the writes: if one of them throws, no data file has been deleted
    // yet.
    for (const std::string &name : changes.Removed) {
        if (!DeleteDataFile(name))
            throw EInOutError(5, "File access denied");
    }
    return kept;
}

} // namespace fl
