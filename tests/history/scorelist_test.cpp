/*
 * Compares the text of score list lines, character by character, with what they should be, for
 * both the plain list and the World Handicap System one. Small builders turn a few readable values
 * into a record or a calculated line, tables pair these with the expected text, and a loop sends
 * every row through the formatter. Because whole strings are compared, padding and trailing blanks
 * count as much as the figures. The title and the lookup of used positions are tested beside the
 * lines they belong to.
 */
#include "data/errors.h"
#include "history/scorelist.h"

#include "engine/posted.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

// A score as the list is given it, in the order of the line's columns.
fl::TScoreRec Score(std::string date, std::string course, std::string score, std::string rating, std::string slope,
                    std::string adjusted = "XXX")
{
    // All six arguments are strings, so a mix-up in this reordering would still compile. Date and
    // course come first here but last in Posted.
    return fltest::Posted(std::move(score), std::move(rating), std::move(slope), std::move(adjusted), std::move(date),
                          std::move(course));
}

struct LineCase {
    const char *name;
    fl::TScoreRec score;
    int position;
    bool used;
    // The full line, with the course padded to 30. Its differential is (score - rating) * 113 /
    // slope to the tenth: an adjusted 84 gives (84 - 70.5) * 113 / 121 = 12.6, the gross 85 gives
    // 13.5. Cutting the score to its column does not change the figure: 1050 shows as 105, yet
    // (1050 - 72.4) * 113 / 135 = 818.3.
    std::string line;
};

// The columns: mark, number in 3, date, score in 3 to the right, rating in 4,
// slope in 3, differential in 4 to the right, course in 30.
const LineCase Lines[] = {
    {"a used 9.7", Score("19960826", "MEADOW CREEK", "80", "70.3", "113"), 1, true,
     "* 1   08/26/1996   80  70.3   113    9.7   MEADOW CREEK                  "},
    {"the adjusted score before the gross one", Score("19960826", "MEADOW CREEK", "85", "70.5", "121", "84"), 12,
     false, "  12  08/26/1996   85  70.5   121   12.6   MEADOW CREEK                  "},
    {"no adjusted score: the gross one", Score("19960826", "MEADOW CREEK", "85", "70.5", "121", "XXX"), 200, false,
     "  200 08/26/1996   85  70.5   121   13.5   MEADOW CREEK                  "},
    {"not usable: 0.0", Score("20240615", "OAK", "XXX", "XXXX", "XXX"), 3, false,
     "  3   06/15/2024  XXX  XXXX   XXX    0.0   OAK                           "},
    {"a below-scratch round", Score("20240615", "OAK", "70", "72.0", "113"), 4, true,
     "* 4   06/15/2024   70  72.0   113   -2.0   OAK                           "},
    {"a differential wider than its column takes the room it needs", Score("20240615", "OAK", "60", "72.0", "113"), 5,
     false, "  5   06/15/2024   60  72.0   113   -12.0   OAK                           "},
    // The record keeps the rating and slope to their limits (72.4, 135) and
    // the score to its four characters; the list cuts the score to its column.
    {"texts cut at their NUL, to the record's limits and to their columns",
     Score("20240615", std::string("SHORT\0HIDDEN", 12), "1050", "72.45", "1350"), 6, false,
     "  6   06/15/2024  105  72.4   135   818.3   SHORT                         "},
    {"a course of 31 characters", Score("20240615", std::string(30, 'A') + "B", "85", "70.5", "121"), 7, false,
     "  7   06/15/2024   85  70.5   121   13.5   " + std::string(30, 'A')},
    {"characters, not bytes", Score("20240615", "CÔTE D'OR", "85", "70.5", "121"), 8, false,
     "  8   06/15/2024   85  70.5   121   13.5   CÔTE D'OR                     "},
    {"a line of placeholders", fl::TScoreRec{}, 9, false,
     "  9   99/99/9999  XXX  XXXX   XXX    0.0   " + std::string(30, 'X')},
};

TEST(ScoreListLine, LaysOutEachColumn)
{
    for (const LineCase &c : Lines) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fl::ScoreListLine(c.score, c.position, c.used), c.line);
    }
}

TEST(ScoreListLine, TheTitleStandsOverTheColumns)
{
    const std::string line = fl::ScoreListLine(Score("19960826", "MEADOW CREEK", "105", "70.3", "113"), 1, true);
    // The title text lacks the indent, so it is put in front here; without it the offsets found
    // below would not match those of the line.
    const std::string title = std::string(fl::ListTitleIndent, ' ') + std::string(fl::ListTitle);
    // Each word starts over its column (the score's over its right-aligned digits).
    for (const char *word : {"Date", "Rating", "Slope", "Course"})
        EXPECT_NE(line[title.find(word)], ' ') << word;
    // The word is five wide and the score three, so 105 must have a blank on both sides. A score
    // of two digits would not show where the column begins.
    EXPECT_EQ(line.substr(title.find("Score"), 5), " 105 ");
    EXPECT_EQ(line.substr(title.find("Diff"), 4), "34.7");
}

TEST(ScoreListLine, AScoreThatIsNotANumberStopsTheLine)
{
    // The second character is the letter O. Unlike the placeholder XXX, which gives a line with
    // 0.0, such a text raises the conversion error.
    EXPECT_THROW(fl::ScoreListLine(Score("19960826", "OAK", "8O", "70.3", "113"), 1, false), fl::EConvertError);
}

TEST(ScoreListLine, UsedPositionsAreThoseOfTheIndex)
{
    fl::TUsedScores used;
    used.fill(fl::NotUsed);
    used[0] = 7;
    used[1] = 2;
    EXPECT_TRUE(fl::IsUsedScore(used, 7));
    EXPECT_TRUE(fl::IsUsedScore(used, 2));
    // 1 and 0 are indexes of filled slots, not positions stored in them: the lookup must go by
    // value, in whatever order the positions stand.
    EXPECT_FALSE(fl::IsUsedScore(used, 1));
    EXPECT_FALSE(fl::IsUsedScore(used, 0));
}

} // namespace

namespace {

// Figures are in tenths, so 97 is shown as 9.7 and -23 as -2.3. No differential at all is shown as
// two dashes.
fl::TWhsLine WhsLine(std::optional<int> differential, fl::WhsStatus status, int reduction = 0, int carried = 0,
                     fl::WhsCap cap = fl::WhsCap::None, bool used = false)
{
    fl::TWhsLine line;
    line.Status = status;
    line.Differential = differential;
    line.Reduction = reduction;
    // A reduction of -10 with the same amount carried shows just "ESR -1.0"; -20 carried without a
    // reduction shows "carries -2.0".
    line.Carried = carried;
    line.Used = used;
    // Without a cap After stays unset, so the formatter also meets lines that have no calculation
    // to look into.
    if (cap != fl::WhsCap::None) {
        line.After = fl::TWhsCalculation{};
        line.After->Cap = cap;
    }
    return line;
}

} // namespace

TEST(WhsScoreListLine, ShowsTheWhsDifferentialAndWhatAppliesAfterTheCourse)
{
    const fl::TScoreRec score = Score("19960826", "MEADOW CREEK", "80", "70.3", "113");
    const std::string head = "  1   08/26/1996   80  70.3   113   ";
    const std::string course = "   MEADOW CREEK                  ";
    struct {
        fl::TWhsLine line;
        std::string text;
    } const cases[] = {
        {WhsLine(97, fl::WhsStatus::Counted), head + " 9.7" + course},
        {WhsLine(97, fl::WhsStatus::Counted, 0, 0, fl::WhsCap::None, true), "*" + head.substr(1) + " 9.7" + course},
        {WhsLine(-23, fl::WhsStatus::Counted), head + "-2.3" + course},
        {WhsLine(std::nullopt, fl::WhsStatus::Short), head + "  --" + course + "  short"},
        {WhsLine(std::nullopt, fl::WhsStatus::Unusable), head + "  --" + course + "  unusable"},
        {WhsLine(68, fl::WhsStatus::Counted, -10, -10), head + " 6.8" + course + "  ESR -1.0"},
        {WhsLine(150, fl::WhsStatus::Counted, 0, -20, fl::WhsCap::Soft), head + "15.0" + course + "  carries -2.0, soft cap"},
        {WhsLine(150, fl::WhsStatus::Counted, 0, 0, fl::WhsCap::Hard), head + "15.0" + course + "  hard cap"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fl::WhsScoreListLine(score, 1, c.line), c.text);
}
