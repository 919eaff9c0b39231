/*
 * Checks that a handicap index and a slope become a whole-stroke course handicap, index times
 * slope over 113, and that par plus this gives the predicted score. A table of values runs through
 * the overload that takes text and the one that takes a converted number, which must agree.
 * Separate tests then pin the failures: text that is no number throws EConvertError, and a result
 * outside the 16-bit range throws EFailure instead of wrapping.
 */
#include "engine/coursehcp.h"

#include "data/errors.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct HandicapCase {
    const char *index, *slope;
    int handicap;
};

void PrintTo(const HandicapCase &c, std::ostream *os) { *os << "'" << c.index << "' at " << c.slope; }

class CourseHandicap : public ::testing::TestWithParam<HandicapCase> {};

TEST_P(CourseHandicap, ScalesTheIndexBySlopeToTheNearestStroke)
{
    const HandicapCase &c = GetParam();
    // Inside this test the bare name CourseHandicap means the fixture, so the function needs its
    // fl:: prefix.
    EXPECT_EQ(fl::CourseHandicap(c.index, c.slope), c.handicap);
    EXPECT_EQ(fl::CourseHandicap(fl::StrToFloat(c.index), c.slope), c.handicap);
}

// 12.3 at 130 is 1599 / 113 = 14.15, so 14; 18.4 at 55 is 1012 / 113 = 8.96, so 9. A slope of 0
// gives 0 and is no error.
INSTANTIATE_TEST_SUITE_P(
    Cases, CourseHandicap,
    ::testing::Values(HandicapCase{"10.0", "113", 10},
                      // Exact halves go to the even stroke.
                      HandicapCase{"12.5", "113", 12}, HandicapCase{"13.5", "113", 14}, HandicapCase{"-2.5", "113", -2},
                      HandicapCase{"12.3", "130", 14}, HandicapCase{"20.0", "120", 21},
                      HandicapCase{"18.4", "155", 25}, HandicapCase{"18.4", "55", 9},
                      HandicapCase{"-1.2", "130", -1}, HandicapCase{"0.0", "130", 0}, HandicapCase{"9.6", "0", 0},
                      // As the history window hands it over, right-aligned in five characters.
                      HandicapCase{"  9.6", "130", 11}, HandicapCase{" 9.6 ", " 130", 11},
                      HandicapCase{"999.9", "999", 8840}));

TEST(CourseHandicap, TextsThatAreNoNumberStopWithTheConversionMessage)
{
    struct {
        const char *index, *slope, *message;
    } const cases[] = {
        {"", "113", "'' is not a valid floating point value"},
        {"12.5", "", "'' is not a valid floating point value"},
        {"12,5", "113", "'12,5' is not a valid floating point value"},
        {"12.5", "XXX", "'XXX' is not a valid floating point value"},
    };
    for (const auto &c : cases) {
        try {
            (void)fl::CourseHandicap(c.index, c.slope);
            ADD_FAILURE() << "computed from '" << c.index << "' and '" << c.slope << "'";
        } catch (const fl::EConvertError &e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(CourseHandicap, AResultBeyondSixteenBitsIsRefusedNotWrapped)
{
    EXPECT_EQ(fl::CourseHandicap("32767", "113"), 32767);
    EXPECT_EQ(fl::CourseHandicap("-32768", "113"), -32768);
    // A product below the working range is 0.
    EXPECT_EQ(fl::CourseHandicap("1E-3000", "1E-3000"), 0);
    // Index times slope beyond even the working range is refused the same way.
    const struct { const char *index, *slope; } beyond[] = {
        {"32767.5", "113"}, {"-32768.6", "113"}, {"9E9", "113"},
        {"1E3000", "1E3000"}, {"-1E3000", "1E3000"}, {"1E4932", "9"},
    };
    // 32767.5 is refused because the half rounds to the even 32768, one past the limit. On the
    // negative side -32768.5 would round back to -32768, so it takes -32768.6 to leave the range.
    for (const auto &c : beyond) {
        try {
            const int h = fl::CourseHandicap(c.index, c.slope);
            ADD_FAILURE() << c.index << " at " << c.slope << " gave " << h;
        } catch (const fl::EFailure &e) {
            EXPECT_STREQ(e.what(), "Range check error") << c.index << " at " << c.slope;
        }
    }
}

TEST(PredictedScore, IsParPlusTheCourseHandicap)
{
    EXPECT_EQ(fl::PredictedScore(72, fl::CourseHandicap("10.0", "113")), 82);
    EXPECT_EQ(fl::PredictedScore(72, fl::CourseHandicap("-1.2", "130")), 71);
    EXPECT_EQ(fl::PredictedScore(70, fl::CourseHandicap("0.0", "120")), 70);
}

} // namespace
