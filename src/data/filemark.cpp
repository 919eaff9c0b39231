#include "filemark.h"

#include "files.h"

#include <utility>

namespace fl {

TFileMark::TFileMark(std::string name, std::string bytes) : name_(std::move(name)), bytes_(std::move(bytes)) {}

bool TFileMark::Matches(std::string_view bytes) const { return IsSet() && bytes == bytes_; }

bool TFileMark::FileUnchanged() const
{
    // A file that is gone has changed; one that is there but cannot be read
    // fails as reading it does.
    return IsSet() && DataFileHolds(name_, bytes_);
}

} // namespace fl
