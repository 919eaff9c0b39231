#include "reports/sheetlines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

fl::TCourseSummaryRec Course(const char *name, const char *rating, const char *slope, const char *par)
{
    fl::TCourseSummaryRec course;
    course.CourseName = name;
    course.Rating = rating;
    course.Slope = slope;
    course.ParTotal = par;
    return course;
}

} // namespace

TEST(SheetLines, ElevenLinesWithTheValuesInColumnSixteen)
{
    const fl::TCourseHandicapSheet sheet{"Pat Doe", "12.3", Course("PINE VALLEY", "71.2", "130", "72"),
                                         fl::HandicapSentence("Pat Doe", 14),
                                         fl::PredictedScoreSentence("Pat Doe", 86)};
    // The label with its padding takes 15 characters, so "Course Rating: " needs one blank and
    // "Slope Rating:  " two before the value starts in column 16.
    const std::vector<std::string> expected{
        "FAIRLARK COURSE HANDICAP AS OF:  03/07/2024",
        "FOR:  Pat Doe",
        "AT:   PINE VALLEY",
        "",
        "Course Rating: 71.2",
        "Slope Rating:  130",
        "Par:           72",
        "Index:         12.3",
        "",
        "Handicap for Pat Doe at this course is: 14",
        "Predicted score for Pat Doe is: 86",
    };
    EXPECT_EQ(fl::CourseHandicapSheetLines(sheet, {2024, 3, 7}, "/"), expected);
}

// The texts go on the sheet as they stand: an index handed over with a
// leading blank keeps it, a two-digit slope has nothing after it, and a field
// read with a NUL in it ends there.
TEST(SheetLines, TextsAsTheyStand)
{
    fl::TCourseHandicapSheet sheet{"Al", " 5.0", Course("", "62", "95", "6"), "first", "second"};
    // Course() takes a C string, which would stop at the NUL, so the name is set here with its
    // length: 5 + 1 + 5 = 11 characters.
    sheet.Course.CourseName = std::string("SHORT\0HILLS", 11);
    const auto lines = fl::CourseHandicapSheetLines(sheet, {1999, 12, 31}, "/");
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0], "FAIRLARK COURSE HANDICAP AS OF:  12/31/1999");
    EXPECT_EQ(lines[2], "AT:   SHORT");
    EXPECT_EQ(lines[4], "Course Rating: 62");
    EXPECT_EQ(lines[5], "Slope Rating:  95");
    EXPECT_EQ(lines[6], "Par:           6");
    EXPECT_EQ(lines[7], "Index:          5.0");
    EXPECT_EQ(lines[9], "first");
    EXPECT_EQ(lines[10], "second");
}

TEST(SheetLines, TheDateTakesTheSystemsSeparator)
{
    const fl::TCourseHandicapSheet sheet{};
    EXPECT_EQ(fl::CourseHandicapSheetLines(sheet, {2024, 3, 7}, ".")[0], "FAIRLARK COURSE HANDICAP AS OF:  03.07.2024");
    EXPECT_EQ(fl::CourseHandicapSheetLines(sheet, {2024, 11, 21}, "-")[0],
              "FAIRLARK COURSE HANDICAP AS OF:  11-21-2024");
    // The order stays month, day, year whatever the separator is; a year below 1000 is filled up
    // to four digits, 987 giving 0987.
    EXPECT_EQ(fl::CourseHandicapSheetLines(sheet, {987, 1, 2}, "/")[0], "FAIRLARK COURSE HANDICAP AS OF:  01/02/0987");
}

TEST(SheetLines, TheSentencesCarryTheSign)
{
    EXPECT_EQ(fl::HandicapSentence("Pat Doe", 10), "Handicap for Pat Doe at this course is: 10");
    EXPECT_EQ(fl::HandicapSentence("Pat Doe", -1), "Handicap for Pat Doe at this course is: -1");
    // An empty name leaves the blanks on both sides of it, hence the two in a row.
    EXPECT_EQ(fl::HandicapSentence("", 0), "Handicap for  at this course is: 0");
    EXPECT_EQ(fl::PredictedScoreSentence("Pat Doe", 82), "Predicted score for Pat Doe is: 82");
    EXPECT_EQ(fl::PredictedScoreSentence("Pat Doe", -3), "Predicted score for Pat Doe is: -3");
}

TEST(DateSeparatorOf, TheMarkBetweenTheNumbersOfTheShortDate)
{
    struct Case {
        const char *pattern;
        const char *separator;
    };
    // Patterns are UTF-8 bytes. One literal is split before its "d" because a hex escape would
    // otherwise take that letter as a further digit.
    const Case cases[] = {
        {"M/d/yy", "/"},
        {"dd/MM/yyyy", "/"},
        {"dd.MM.yy", "."},
        {"d.M.yyyy", "."},
        {"dd-MM-yyyy", "-"},
        {"yyyy-MM-dd", "-"},
        {"yyyy/MM/dd", "/"},
        {"yyyy. MM. dd.", "."},      // blanks beside the mark
        {"d.MM.yy '\xD0\xB3'.", "."}, // a quoted word after the date
        {"d MMM yyyy", "/"},         // the C locale: the month is a word
        {"MMMM d, yyyy", "/"},
        {"d. MMMM yyyy", "/"},
        {"dd MM yyyy", "/"}, // blanks only
        {"yyyy\xE5\xB9\xB4M\xE6\x9C\x88" "d\xE6\x97\xA5", "/"},
        {"dd'x'MM'x'yyyy", "/"},
        {"yyyy", "/"},
        {"", "/"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(fl::DateSeparatorOf(c.pattern), c.separator);
    }
}
