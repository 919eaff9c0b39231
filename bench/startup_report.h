#pragma once

// What a started program tells the start-up benchmark once its window is
// shown: the monotonic clock then, and its resident memory after a moment at
// rest, as one line "<ns> <kB>" on standard output.

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <ctime>

namespace startupbench {

inline long long MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

inline long ResidentKb()
{
    std::FILE *status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    char line[256];
    long kb = -1;
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, "VmRSS:", 6) == 0) {
            kb = std::strtol(line + 6, nullptr, 10);
            break;
        }
    }
    std::fclose(status);
    return kb;
}

// Called once the window is shown: the time now, the memory once the events
// of the first moments are done, then the end.
inline void ReportShown()
{
    const long long shown = MonotonicNs();
    QTimer::singleShot(300, [shown] {
        std::printf("%lld %ld\n", shown, ResidentKb());
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
}

} // namespace startupbench
