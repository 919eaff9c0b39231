#include "files.h"

#include "errors.h"
#include "text.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fl {
namespace {

[[noreturn]] void ThrowIo(int err)
{
    switch (err) {
    case ENOENT:
    case ENOTDIR:
        throw EInOutError(2, "File not found");
    case EACCES:
    case EPERM:
    case EROFS:
        throw EInOutError(5, "File access denied");
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        throw EInOutError(101, "Disk full");
    default:
        throw EInOutError(err, "I/O error " + std::to_string(err));
    }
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

bool Exists(const std::string &name)
{
    struct stat st {};
    return ::lstat(name.c_str(), &st) == 0;
}

// The data files' folder: the working directory.
const std::string DataFolder = ".";

// The path of name in folder.
std::string InFolder(const std::string &folder, std::string_view name)
{
    return folder == DataFolder ? std::string(name) : folder + "/" + std::string(name);
}

// Calls visit(name) for each entry of folder in listing order.
template <class Visit>
void ForEachEntryOf(const std::string &folder, Visit &&visit)
{
    DIR *dir = ::opendir(folder.c_str());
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

// A save writes "." + file + ".tmp-" + a tag of digits and "-" beside the
// file. The tag is the process id, a count and a random number: a program
// that starts again with the same process id (as in a container) meets the
// names of its killed saves, so a name that is taken is never reused.
constexpr std::string_view TemporaryMark = ".tmp-";

std::string TemporaryPrefixFor(std::string_view target)
{
    return "." + std::string(target) + std::string(TemporaryMark);
}

bool IsTemporaryTag(std::string_view tag)
{
    return !tag.empty()
           && std::all_of(tag.begin(), tag.end(), [](char c) { return (c >= '0' && c <= '9') || c == '-'; });
}

std::string NewTemporaryName(std::string_view target)
{
    static std::atomic<unsigned> counter{0};
    static const unsigned launch = [] {
        try {
            return std::random_device{}();
        } catch (const std::exception &) {
            return static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
        }
    }();
    thread_local std::minstd_rand random(launch ^ static_cast<unsigned>(::getpid()));
    return TemporaryPrefixFor(target) + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-"
           + std::to_string(random());
}

// Creates a temporary file for target in folder, open for writing and
// locked, so that the saves of other instances of the program see it as in
// use; name receives its path.
int CreateTemporaryFile(const std::string &folder, std::string_view target, std::string &name)
{
    constexpr int Attempts = 100;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        name = InFolder(folder, NewTemporaryName(target));
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            ThrowIo(errno);
        }
        (void)::flock(fd, LOCK_EX | LOCK_NB);
        // Another save may have taken the new file for a stale one between
        // its creation and the lock, and removed it.
        struct stat st {};
        if (::fstat(fd, &st) == 0 && st.st_nlink == 0) {
            ::close(fd);
            continue;
        }
        return fd;
    }
    ThrowIo(EEXIST);
}

// Removes the temporary files of target that earlier saves left when they were
// killed half way: only names of the temporary pattern for target, in any
// letter case, and only those that no save holds locked (a lock dies with its
// process). A file that cannot be locked or removed is left where it is.
void RemoveStaleTemporaryFiles(const std::string &folder, std::string_view target)
{
    const std::string prefix = TemporaryPrefixFor(target);
    std::vector<std::string> stale;
    ForEachEntryOf(folder, [&](std::string_view entry) {
        if (entry.size() > prefix.size() && SameIgnoringCase(entry.substr(0, prefix.size()), prefix)
            && IsTemporaryTag(entry.substr(prefix.size())))
            stale.push_back(InFolder(folder, entry));
        return true;
    });
    for (const std::string &name : stale) {
        const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            (void)::unlink(name.c_str());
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

std::string ReadDataFile(std::string_view name) { return ReadDataFilePadded(name, 0); }

namespace {

// The data file name opened for reading, in any letter case; -1 when there is
// no such file. The name as given opens in nearly every case; the folder is
// searched for another letter case only when it does not.
int OpenDataFile(std::string_view name)
{
    CheckBareName(name);
    int fd = ::open(std::string(name).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0)
        return fd;
    if (errno != ENOENT)
        ThrowIo(errno);
    const auto actual = FindDataFile(name);
    if (!actual)
        return -1;
    fd = ::open(actual->c_str(), O_RDONLY | O_CLOEXEC);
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

    [[noreturn]] void Fail(int err)
    {
        ::close(fd_);
        fd_ = -1;
        ThrowIo(err);
    }

    // The size of a regular file, none for what the system gives no size for.
    std::optional<std::size_t> Size()
    {
        struct stat st {};
        if (::fstat(fd_, &st) != 0)
            Fail(errno);
        if (S_ISREG(st.st_mode) && st.st_size > 0)
            return static_cast<std::size_t>(st.st_size);
        return std::nullopt;
    }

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
    const int fd = OpenDataFile(name);
    if (fd < 0)
        ThrowIo(ENOENT);
    OpenFile file(fd);
    return file.ReadAll(file.Size(), padding);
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

std::vector<std::string> ReadDataLines(std::string_view name) { return SplitLines(ReadDataFile(name)); }

namespace {

// Replaces the file name of folder whole with content, through a temporary
// file beside it.
void WriteWhole(const std::string &folder, std::string_view name, std::string_view content)
{
    const std::string target = InFolder(folder, name);
    RemoveStaleTemporaryFiles(folder, name);
    std::string temp;
    const int fd = CreateTemporaryFile(folder, name, temp);
    try {
        struct stat old {};
        if (::stat(target.c_str(), &old) == 0)
            (void)::fchmod(fd, old.st_mode & 07777);
        WriteAll(fd, content);
        if (::fsync(fd) != 0)
            ThrowIo(errno);
    } catch (...) {
        ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        ThrowIo(err);
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        ThrowIo(err);
    }
    // Make the rename itself durable.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_CLOEXEC);
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
}

} // namespace

void WriteDataFile(std::string_view name, std::string_view content)
{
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

void CreateEmptyDataFile(std::string_view name)
{
    if (DataFileExists(name))
        return;
    const std::string target(name);
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == EEXIST)
            return;
        ThrowIo(errno);
    }
    ::close(fd);
}

bool RenameDataFile(std::string_view from, std::string_view to)
{
    CheckBareName(to);
    const auto source = FindDataFile(from);
    if (!source)
        return false;
    const auto taken = FindDataFile(to);
    // A change of letter case alone renames the file onto itself; any other
    // file of the new name stays untouched.
    if (taken && !SameIgnoringCase(*taken, *source))
        return false;
    return ::rename(source->c_str(), std::string(to).c_str()) == 0;
}

bool DeleteDataFile(std::string_view name)
{
    const auto actual = FindDataFile(name);
    return actual && ::unlink(actual->c_str()) == 0;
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
