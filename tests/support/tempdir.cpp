/*
 * Gives a test a folder of its own: construction switches the working directory and the data
 * folder to it, destruction switches both back and then deletes it. The file helpers take names as
 * given, so a bare name lands in that folder while it is current. Bytes are written and read in
 * binary mode, without translation.
 */
#include "support/tempdir.h"

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>

namespace fltest {

TempWorkDir::TempWorkDir() : previous_(std::filesystem::current_path())
{
    // mkdtemp fills in the X's in place, so pattern then holds the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "fairlark-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    dir_ = pattern;
    std::filesystem::current_path(dir_);
    previousFolder_ = fl::UseDataFolder(fl::TDataFolder(dir_.string()));
}

TempWorkDir::~TempWorkDir()
{
    std::error_code ec;
    (void)fl::UseDataFolder(std::move(previousFolder_));
    std::filesystem::current_path(previous_, ec);
    // Deleting entries needs write and search rights on their folder, which a test may have taken
    // away.
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(dir_, ec);
}

void WriteFile(const std::string &name, std::string_view bytes)
{
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void WriteFileInPlaceLater(const std::string &name, std::string_view bytes)
{
    WriteFile(name, bytes);
    // Leaves the access time alone and sets the modification time one second ahead.
    const timespec later[2] = {{0, UTIME_OMIT}, {std::time(nullptr) + 1, 0}};
    if (::utimensat(AT_FDCWD, name.c_str(), later, 0) != 0)
        throw std::runtime_error("cannot set the time of " + name);
}

std::string ReadFile(const std::string &name)
{
    std::ifstream in(name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool Exists(const std::string &name) { return std::filesystem::exists(name); }

} // namespace fltest
