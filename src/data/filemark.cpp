#include "filemark.h"

#include "files.h"

#include <functional>
#include <utility>

namespace fl {
namespace {

// A hash that goes through the bytes a word at a time: it is taken of a whole
// score file every time the history window is activated.
std::size_t HashOf(std::string_view bytes) { return std::hash<std::string_view>{}(bytes); }

} // namespace

TFileMark::TFileMark(std::string name, std::string_view bytes)
    : name_(std::move(name)), size_(bytes.size()), hash_(HashOf(bytes))
{
}

bool TFileMark::Matches(std::string_view bytes) const
{
    return IsSet() && bytes.size() == size_ && HashOf(bytes) == hash_;
}

bool TFileMark::FileUnchanged() const
{
    // A file that is gone has changed; one that is there but cannot be read
    // fails as reading it does.
    if (!IsSet() || !DataFileExists(name_))
        return false;
    return Matches(ReadDataFile(name_));
}

} // namespace fl
