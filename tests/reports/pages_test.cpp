#include "reports/pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct WrapCase {
    const char *name;
    std::string line;
    std::size_t chars;
    std::vector<std::string> pieces;
};

} // namespace

// A line wider than the page breaks after a word; a word wider than the
// page is cut; a further piece starts under the line's first character.
TEST(ReportPages, ALineWiderThanThePageWrapsAtAWord)
{
    const std::vector<WrapCase> cases = {
        {"fits", "Handicap for Pat Doe", 20, {"Handicap for Pat Doe"}},
        {"no width known", std::string(300, 'x'), 0, {std::string(300, 'x')}},
        {"at the last blank that fits", "Pat Doe has no WHS Index yet: it takes 3 scores", 20,
         {"Pat Doe has no WHS", "Index yet: it takes", "3 scores"}},
        {"a run of blanks is one break", "HISTORY FOR:  Pat Doe", 14, {"HISTORY FOR:", "Pat Doe"}},
        {"a word wider than the page", "Wolfeschlegelsteinhausen", 10, {"Wolfeschle", "gelsteinha", "usen"}},
        {"under its first character", "    NO SCORES ON FILE FOR THIS GOLFER", 20,
         {"    NO SCORES ON", "    FILE FOR THIS", "    GOLFER"}},
        {"characters, not bytes", "Åsa Öberg Ängelholm", 9, {"Åsa Öberg", "Ängelholm"}},
    };
    for (const WrapCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fl::WrapToChars(c.line, c.chars), c.pieces);
    }
}

TEST(ReportPages, ThePageNumberStandsAtTheRightEdge)
{
    EXPECT_EQ(fl::PageNumberLine(2, 5, 20), "         Page 2 of 5");
    EXPECT_EQ(fl::PageNumberLine(12, 12, 0), "Page 12 of 12");
}
