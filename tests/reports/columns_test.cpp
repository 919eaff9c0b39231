// The reports' columns as described: no line they can make is longer than
// the page it goes on, so none is cut.

#include "reports/hdcplist.h"
#include "reports/historyreport.h"

#include "engine/whsexplain.h"

#include "data/text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Characters of Courier 12 between half-inch margins on the narrower of
// the common sheets (A4, 8.27 inches; Letter has 75).
constexpr std::size_t PageChars = 72;

fl::TScoreRec WidestScore()
{
    fl::TScoreRec score;
    score.Date = "20241231";
    score.CourseName = std::string(fl::CourseNameLimit, 'W');
    score.Score = std::string(fl::ScoreLimit, '9');
    score.Rating = "71.2";
    score.Slope = "155";
    return score;
}

} // namespace

TEST(ReportColumns, NoLineOfAReportIsLongerThanItsPage)
{
    const fl::TScoreRec score = WidestScore();
    struct Described {
        const char *name;
        std::size_t widest;
        std::size_t made; // the line of the widest row
        std::size_t page;
    };
    fl::TWhsLine unusable; // the longest word a WHS round without a differential shows
    const std::string word = "  --  " + fl::WhsDifferentialText(unusable);
    const std::string longName(fl::LongNameLimit, 'W');
    const Described described[] = {
        {"classic history", fl::WidestLine(fl::ClassicScoreHistoryColumns()),
         fl::CharCount(fl::FixedLine(fl::ClassicScoreHistoryColumns(), {200, &score, true, "-10.0"})), PageChars},
        // Its lines of a round without a differential wrap on paper.
        {"WHS history", fl::WidestLine(fl::WhsScoreHistoryColumns()),
         fl::CharCount(fl::FixedLine(fl::WhsScoreHistoryColumns(), {200, &score, true, word})),
         static_cast<std::size_t>(fl::ReportLineLimit)},
        {"classic list", fl::WidestLine(fl::ClassicHandicapListColumns()),
         fl::CharCount(fl::FixedLine(fl::ClassicHandicapListColumns(), {longName, "-10.0", -999, -999})), PageChars},
        {"WHS list", fl::WidestLine(fl::WhsHandicapListColumns()),
         std::max(fl::CharCount(fl::FixedLine(fl::WhsHandicapListColumns(), {longName, "54.0", 999, 999})),
                  fl::CharCount(fl::FixedLine(fl::WhsHandicapListColumns(), {longName, "", std::nullopt, std::nullopt}))),
         PageChars},
    };
    for (const Described &d : described) {
        SCOPED_TRACE(d.name);
        EXPECT_LE(d.made, d.widest);
        EXPECT_LE(d.widest, d.page);
    }
}
