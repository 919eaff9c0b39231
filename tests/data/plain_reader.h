#pragma once

// The reading scheme of a score line character by character, as plainly as
// it can be put: the reference for the score file's reader, which searches a
// line many characters at a time (data/scorescan.h) and builds each record
// from the line's texts.

#include "data/scores.h"
#include "data/text.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace fltest {

inline fl::TScoreRec PlainScoreRead(const std::string &line)
{
    std::vector<std::size_t> widths{8, 30, 3, 4, 3, 80};
    widths.resize(43, 2);
    widths[42] = 3;
    std::vector<std::optional<std::string>> values(43); // none: the placeholder stays
    std::size_t closed = 0;
    std::string collected;
    for (const char c : line) {
        if (closed == 43)
            break;
        if (c != '~') {
            collected += c;
            continue;
        }
        std::string value(fl::CutChars(collected, widths[closed]));
        if (closed == 0 && fl::CharCount(value) == 6)
            value = (static_cast<unsigned char>(value[0]) < '7' ? "20" : "19") + value;
        values[closed++] = value;
        collected.clear();
    }
    if (closed == 5)
        values[5] = std::string(fl::CutChars(collected, 80));

    fl::TScoreRec rec;
    std::size_t k = 0;
    const auto take = [&](auto &field) {
        if (values[k])
            field = *values[k];
        ++k;
    };
    take(rec.Date);
    take(rec.CourseName);
    take(rec.Score);
    take(rec.Rating);
    take(rec.Slope);
    take(rec.Comment);
    for (auto &h : rec.HoleScore)
        take(h);
    for (auto &p : rec.Putts)
        take(p);
    take(rec.AdjScore);
    return rec;
}

} // namespace fltest
