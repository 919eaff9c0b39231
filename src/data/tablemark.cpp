#include "tablemark.h"

#include <algorithm>
#include <map>

namespace fl {

std::vector<std::string> MergeLines(const std::vector<std::string> &base, const std::vector<std::string> &mine,
                                    const std::vector<std::string> &theirs)
{
    // How many times each of the three holds each line.
    struct Counts {
        int base = 0;
        int mine = 0;
        int theirs = 0;
    };
    std::map<std::string_view, Counts> counts;
    for (const std::string &line : base)
        ++counts[line].base;
    for (const std::string &line : mine)
        ++counts[line].mine;
    for (const std::string &line : theirs)
        ++counts[line].theirs;
    // What this window adds (above 0) or takes out (below 0) of a line, less
    // what theirs did the same way already.
    const auto own = [](const Counts &c) {
        const int mineDid = c.mine - c.base;
        const int theirsDid = c.theirs - c.base;
        if (mineDid > 0)
            return std::max(0, mineDid - std::max(0, theirsDid));
        if (mineDid < 0)
            return std::min(0, mineDid - std::min(0, theirsDid));
        return 0;
    };

    std::vector<std::string> merged;
    merged.reserve(theirs.size() + mine.size());
    std::map<std::string_view, int> done;
    for (const std::string &line : theirs) {
        const int change = own(counts[line]);
        if (change < 0 && done[line] < -change) {
            ++done[line];
            continue;
        }
        merged.push_back(line);
    }
    for (const std::string &line : mine) {
        const int change = own(counts[line]);
        if (change > 0 && done[line] < change) {
            ++done[line];
            merged.push_back(line);
        }
    }
    return merged;
}

} // namespace fl
