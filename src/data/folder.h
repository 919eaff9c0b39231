#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace fl {

// The folder the program keeps its data files in, as the program holds it:
// its path, and what the program holds on it while it works there (the
// one-instance lock). The file layer resolves every data file's name against
// the folder in use; the process's working directory plays no part, and is
// never changed.
class TDataFolder {
public:
    // The working directory, where nothing has chosen a folder (a tool run
    // inside its own folder).
    TDataFolder() = default;
    explicit TDataFolder(std::string path);

    const std::string &Path() const { return path_; }
    // The path of the file name in the folder.
    std::string PathOf(std::string_view name) const;

    // The one-instance lock, whatever the caller made it of: held as long as
    // this folder is the one in use, and let go with it.
    void HoldInstanceLock(std::shared_ptr<const void> lock) { instanceLock_ = std::move(lock); }
    const std::shared_ptr<const void> &InstanceLock() const { return instanceLock_; }

private:
    std::string path_ = ".";
    std::shared_ptr<const void> instanceLock_;
};

// The folder in use.
const TDataFolder &CurrentDataFolder();
// Makes folder the one in use and returns the one it replaces, whose lock
// goes when the caller lets it go.
TDataFolder UseDataFolder(TDataFolder folder);

} // namespace fl
