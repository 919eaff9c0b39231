#pragma once

#include "data/folder.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace fltest {

// A fresh folder for one test, both the data folder in use and the working
// directory (so that the test reads and writes its files by bare name); it
// leaves nothing behind.
class TempWorkDir {
public:
    TempWorkDir();
    ~TempWorkDir();
    TempWorkDir(const TempWorkDir &) = delete;
    TempWorkDir &operator=(const TempWorkDir &) = delete;

    const std::filesystem::path &Path() const { return dir_; }

private:
    std::filesystem::path dir_;
    std::filesystem::path previous_;
    fl::TDataFolder previousFolder_;
};

void WriteFile(const std::string &name, std::string_view bytes);
// WriteFile, as another program writing the file in place does, with its
// time of change a second later than now: as a later clock tick stamps it,
// where a coarse clock could stamp a write as made in the tick of a read.
void WriteFileInPlaceLater(const std::string &name, std::string_view bytes);
std::string ReadFile(const std::string &name);
bool Exists(const std::string &name);

} // namespace fltest
