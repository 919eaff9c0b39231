#include "filemark.h"

#include "files.h"

#include <utility>

namespace fl {

TFileMark::TFileMark(std::string name, std::string bytes) : name_(std::move(name)), bytes_(std::move(bytes)) {}

TFileMark TFileMark::NoFile(std::string name)
{
    TFileMark mark(std::move(name), std::string());
    mark.existed_ = false;
    return mark;
}

bool TFileMark::Matches(std::string_view bytes) const { return IsSet() && existed_ && bytes == bytes_; }

bool TFileMark::FileUnchanged() const
{
    // A file that is gone has changed; one that is there but cannot be read
    // fails as reading it does.
    if (!IsSet())
        return false;
    return existed_ ? DataFileHolds(name_, bytes_) : !DataFileExists(name_);
}

} // namespace fl
