#pragma once

#include "data/whsfiles.h"
#include "support/tempdir.h"

#include <string>

namespace fltest {

// The lines of a golfer's ".whs" file as a reader sees them, without the
// names of their scores: date, course, kind and PCC, each followed by "~".
inline std::string TermsWithoutNames(const std::string &file)
{
    std::string text;
    for (const fl::TWhsScoreEntry &entry : fl::ReadWhsScoreEntries(ReadFile(file)))
        text += entry.Date + "~" + entry.CourseName + "~" + entry.Terms.Kind + "~" + entry.Terms.Pcc + "~\r\n";
    return text;
}

} // namespace fltest
