#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace fltest {

// A fresh working directory for one test: data files are found by bare name,
// so each test runs inside its own folder and leaves nothing behind.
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
};

void WriteFile(const std::string &name, std::string_view bytes);
std::string ReadFile(const std::string &name);
bool Exists(const std::string &name);

} // namespace fltest
