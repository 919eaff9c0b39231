/*
 * Holds the folder in use in one function-local static and joins file names to its path.
 */
#include "folder.h"

#include <utility>

namespace fl {
namespace {

TDataFolder &InUse()
{
    static TDataFolder folder;
    return folder;
}

} // namespace

TDataFolder::TDataFolder(std::string path) : path_(std::move(path))
{
    // "a//" becomes "a", while a lone "/" stays the root.
    while (path_.size() > 1 && path_.back() == '/')
        path_.pop_back();
    if (path_.empty())
        path_ = ".";
}

std::string TDataFolder::PathOf(std::string_view name) const
{
    if (path_ == ".")
        return std::string(name);
    // The root and "x" give "/x", not "//x".
    return (path_ == "/" ? std::string() : path_) + "/" + std::string(name);
}

const TDataFolder &CurrentDataFolder() { return InUse(); }

// A reference got earlier from CurrentDataFolder shows the new folder afterwards.
TDataFolder UseDataFolder(TDataFolder folder) { return std::exchange(InUse(), std::move(folder)); }

} // namespace fl
