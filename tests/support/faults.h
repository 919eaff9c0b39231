#pragma once

#include "data/files.h"

#include <cerrno>
#include <utility>

namespace fltest {

// Sets a fault of the file layer for the life of the object.
class FaultScope {
public:
    explicit FaultScope(fl::TFileFault fault) : before_(fl::SetFileFault(std::move(fault))) {}
    ~FaultScope() { fl::SetFileFault(std::move(before_)); }
    FaultScope(const FaultScope &) = delete;
    FaultScope &operator=(const FaultScope &) = delete;

private:
    fl::TFileFault before_;
};

// A refusal of the system at one step of a save, and the text the stop box
// shows for it.
struct Refusal {
    fl::TFileStep step;
    int error;
    const char *text;
};

// A folder without write permission, and a full disk.
inline constexpr Refusal AccessDenied{fl::TFileStep::Create, EACCES, "File access denied"};
inline constexpr Refusal DiskFull{fl::TFileStep::Write, ENOSPC, "Disk full"};

} // namespace fltest
