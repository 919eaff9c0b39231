// The date field of the score entry window: what a typed date becomes when
// the field is left, and what the step keys do to it.
#include "data/dateentry.h"
#include "data/dates.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using fl::DateStep;
using fl::NormaliseDate;
using fl::StepDate;

// ---- Leaving the field ------------------------------------------------------

struct TypedCase {
    // Ends up in the test's name through CaseName, so it must be unique within its list and made
    // of letters and digits.
    const char *what;
    const char *typed;
    const char *result; // "" when the text is not a date
};

// The quotes make a trailing blank, a tab or an empty text visible in a failure message.
void PrintTo(const TypedCase &c, std::ostream *os) { *os << '"' << c.typed << '"'; }

class LeavingTheDateField : public ::testing::TestWithParam<TypedCase> {};

TEST_P(LeavingTheDateField, GivesTheNormalisedDateOrNothing)
{
    const TypedCase &c = GetParam();
    // An empty result stands for refusal; nothing is thrown.
    EXPECT_EQ(NormaliseDate(c.typed), c.result);
    // Leaving the field again keeps its text.
    EXPECT_EQ(NormaliseDate(NormaliseDate(c.typed)), c.result);
}

// Generic so that it serves both kinds of case, which need only a field called what.
const auto CaseName = [](const auto &info) { return std::string(info.param.what); };

// Text without separators is split by its length: six digits as mmddyy, eight as mmddyyyy.
// Two-digit years turn over between 80 and 81, so 80 becomes 2080 and 81 becomes 1981. Month and
// day are padded to two digits but not checked against the calendar, which is why 13/45/1996
// passes unchanged. Blanks are not trimmed: one at the end is enough to refuse the text.
INSTANTIATE_TEST_SUITE_P(
    LooseForms, LeavingTheDateField,
    ::testing::Values(TypedCase{"SlashesShortYear", "8/26/96", "08/26/1996"},
                      TypedCase{"SixDigits", "082696", "08/26/1996"},
                      TypedCase{"EightDigits", "08261996", "08/26/1996"},
                      TypedCase{"Dashes", "8-26-1996", "08/26/1996"},
                      TypedCase{"Dots", "8.26.96", "08/26/1996"},
                      TypedCase{"Commas", "8,26,96", "08/26/1996"},
                      TypedCase{"Backslashes", "8\\26\\96", "08/26/1996"},
                      TypedCase{"Year80IsThisCentury", "1/5/80", "01/05/2080"},
                      TypedCase{"Year81IsTheLast", "1/5/81", "01/05/1981"},
                      TypedCase{"NotTestedAgainstTheCalendar", "13/45/1996", "13/45/1996"},
                      TypedCase{"TooShort", "8/26", ""},
                      TypedCase{"Letters", "Aug 26 96", ""},
                      TypedCase{"TrailingBlank", "08/26/1996 ", ""},
                      TypedCase{"ThreeDigitYear", "1/5/199", ""}),
    CaseName);

// Accepted texts run from six characters, as in 8/6/96, to ten, as in 08/26/1996; digits alone
// must be six or eight. Length does not settle it: 1/05/19961 and 1/05/1996/ both have ten
// characters and must be refused by what stands in and after the year. The last case is nine bytes
// long, just like 8/26/1996, but its final two bytes are one digit of another script, so each year
// byte has to be an ASCII digit.
INSTANTIATE_TEST_SUITE_P(
    Edges, LeavingTheDateField,
    ::testing::Values(TypedCase{"AlreadyNormal", "08/26/1996", "08/26/1996"},
                      TypedCase{"OneDigitMonthAndDay", "8/6/96", "08/06/1996"},
                      TypedCase{"OneDigitDayFourDigitYear", "12/5/1996", "12/05/1996"},
                      TypedCase{"MixedSeparators", "8-26/96", "08/26/1996"},
                      TypedCase{"Year00", "1/1/00", "01/01/2000"},
                      TypedCase{"Year69", "1/1/69", "01/01/2069"},
                      TypedCase{"Year70", "1/1/70", "01/01/2070"},
                      TypedCase{"Year99", "12/31/99", "12/31/1999"},
                      TypedCase{"SixDigitsYear00", "010100", "01/01/2000"},
                      TypedCase{"SixDigitsYear81", "123181", "12/31/1981"},
                      TypedCase{"EightDigitsYear1900", "02281900", "02/28/1900"},
                      TypedCase{"Empty", "", ""},
                      TypedCase{"FiveCharacters", "1/5/9", ""},
                      TypedCase{"ElevenCharacters", "08/26/19960", ""},
                      TypedCase{"SevenDigits", "0826199", ""},
                      TypedCase{"NineDigits", "082619961", ""},
                      TypedCase{"NoMonth", "/26/1996", ""},
                      TypedCase{"ThreeDigitMonth", "123/1/96", ""},
                      TypedCase{"NoDay", "8//1996", ""},
                      TypedCase{"ThreeDigitDay", "8/261/96", ""},
                      // Texts whose year stops short: nothing may be read past their end.
                      TypedCase{"NoYear", "01/05/", ""},
                      TypedCase{"OneDigitYear", "1/05/1", ""},
                      TypedCase{"ThreeDigitYearTwoDigitDay", "01/05/199", ""},
                      // A year of five digits, or a separator after the year,
                      // would show one year and store another.
                      TypedCase{"FiveDigitYear", "1/05/19961", ""},
                      TypedCase{"FiveDigitYearOneDigitDay", "8/6/19961", ""},
                      TypedCase{"SeparatorAfterTheYear", "1/05/1996/", ""},
                      TypedCase{"SeparatorAfterTheYearOneDigitDay", "1/5/1996/", ""},
                      TypedCase{"Tab", "8/26/96\t", ""},
                      TypedCase{"InnerBlank", "8/26 /96", ""},
                      TypedCase{"NonAsciiDigit", "8/26/19\xD9\xA6", ""}),
    CaseName);

// The stored form is yyyymmdd, so the century chosen while normalising is what gets saved: 1-5-80
// is stored under 2080.
TEST(LeavingTheDateField, TheNormalisedDateConvertsToItsStoredForm)
{
    EXPECT_EQ(fl::DisplayToStoredDate(NormaliseDate("8/26/96")), "19960826");
    EXPECT_EQ(fl::DisplayToStoredDate(NormaliseDate("1-5-80")), "20800105");
}

// ---- The step keys ----------------------------------------------------------

struct StepCase {
    const char *what;
    // May be loose or no date at all; stepping normalises it first.
    const char *before;
    const char *key; // the text the key types
    // Empty when there was no date to step or when the result has no ten-character form.
    const char *after;
};

void PrintTo(const StepCase &c, std::ostream *os) { *os << '"' << c.before << "\" " << c.key; }

class SteppingTheDate : public ::testing::TestWithParam<StepCase> {};

// Goes from the typed character through DateStepOfKey to StepDate, so a case covers both the
// meaning of the key and the arithmetic.
TEST_P(SteppingTheDate, MovesTheDateOneDay)
{
    const StepCase &c = GetParam();
    const std::optional<DateStep> step = fl::DateStepOfKey(c.key);
    // Ends the test if the key is no step key, because *step may not be read when it is empty.
    ASSERT_TRUE(step.has_value()) << c.key;
    EXPECT_EQ(StepDate(c.before, *step), c.after);
}

// A step past the month's end or before its first day needs a month length, 29 for February 1996
// and 28 for 1997. Month 13 has no length and no month before it to go back to: 13/01 stays as it
// is on a step back, while 13/15 simply counts on to 13/16. A text that is not a date gives an
// empty result in both directions.
INSTANTIATE_TEST_SUITE_P(
    Keys, SteppingTheDate,
    ::testing::Values(StepCase{"IntoTheNextYear", "12/31/1996", "+", "01/01/1997"},
                      StepCase{"FebruaryEnds", "02/28/1997", "+", "03/01/1997"},
                      StepCase{"LeapDay", "02/28/1996", "+", "02/29/1996"},
                      StepCase{"ThirtyDayMonthEnds", "04/30/1996", "+", "05/01/1996"},
                      StepCase{"BackToTheLeapDay", "03/01/1996", "-", "02/29/1996"},
                      StepCase{"BackToFebruary28", "03/01/1997", "-", "02/28/1997"},
                      StepCase{"BackIntoTheYearBefore", "01/01/1996", "-", "12/31/1995"},
                      StepCase{"LooseFormIsNormalised", "8/26/96", "+", "08/27/1996"},
                      StepCase{"NoSuchMonthKeepsDay1", "13/01/1996", "-", "13/01/1996"},
                      StepCase{"NoSuchMonthCountsOn", "13/15/1996", "+", "13/16/1996"},
                      StepCase{"EmptyForward", "", "+", ""},
                      StepCase{"EmptyBack", "", "-", ""},
                      StepCase{"NotADateForward", "Aug 26 96", "+", ""},
                      StepCase{"NotADateBack", "8/26", "-", ""}),
    CaseName);

// Going forward, a day at or past the month's end leads to the first of the next month, so 01/45
// becomes 02/01. Going back just takes one off, so 04/31 becomes 04/30, and day 0 falls to the end
// of the month before. Results that do not fit the form are empty: 13/99 would need day 100,
// 12/31/9999 a fifth year digit, and 01/01/0000 a year below zero. A two-digit year gets its
// century before the step, so 12/31/99 is 1999 and moves on to 2000.
INSTANTIATE_TEST_SUITE_P(
    Edges, SteppingTheDate,
    ::testing::Values(StepCase{"EqualsIsPlus", "08/26/1996", "=", "08/27/1996"},
                      StepCase{"UnderscoreIsMinus", "08/26/1996", "_", "08/25/1996"},
                      StepCase{"WithinTheMonthBack", "05/15/1996", "-", "05/14/1996"},
                      StepCase{"JanuaryEnds", "01/31/1996", "+", "02/01/1996"},
                      StepCase{"BackToJanuary31", "02/01/1996", "-", "01/31/1996"},
                      StepCase{"LeapDayEnds", "02/29/1996", "+", "03/01/1996"},
                      StepCase{"JuneEnds", "06/30/1996", "+", "07/01/1996"},
                      StepCase{"BackToJune30", "07/01/1996", "-", "06/30/1996"},
                      StepCase{"BackToJuly31", "08/01/1996", "-", "07/31/1996"},
                      StepCase{"AugustEnds", "08/31/1996", "+", "09/01/1996"},
                      StepCase{"BackToSeptember30", "10/01/1996", "-", "09/30/1996"},
                      StepCase{"NovemberEnds", "11/30/1996", "+", "12/01/1996"},
                      StepCase{"BackToNovember30", "12/01/1996", "-", "11/30/1996"},
                      // 1900 and 2100 are no leap years, 2000 is.
                      StepCase{"No1900LeapDay", "02/28/1900", "+", "03/01/1900"},
                      StepCase{"BackFrom1900March", "03/01/1900", "-", "02/28/1900"},
                      StepCase{"A2000LeapDay", "02/28/2000", "+", "02/29/2000"},
                      StepCase{"BackFrom2000March", "03/01/2000", "-", "02/29/2000"},
                      StepCase{"No2100LeapDay", "02/28/2100", "+", "03/01/2100"},
                      StepCase{"IntoTheCentury", "12/31/1999", "+", "01/01/2000"},
                      StepCase{"BackOutOfTheCentury", "01/01/2000", "-", "12/31/1999"},
                      StepCase{"TwoDigitYearIntoTheCentury", "12/31/99", "+", "01/01/2000"},
                      StepCase{"TwoDigitYearBackOutOfIt", "1/1/00", "-", "12/31/1999"},
                      // Days beyond the month's end: forward to the next month.
                      StepCase{"April31Forward", "04/31/1996", "+", "05/01/1996"},
                      StepCase{"April31Back", "04/31/1996", "-", "04/30/1996"},
                      StepCase{"January45Forward", "01/45/1996", "+", "02/01/1996"},
                      StepCase{"February30Forward", "02/30/1997", "+", "03/01/1997"},
                      StepCase{"Day0Back", "05/00/1996", "-", "04/30/1996"},
                      StepCase{"Month0KeepsDay1", "00/01/1996", "-", "00/01/1996"},
                      StepCase{"Day100HasNoForm", "13/99/1996", "+", ""},
                      // The four-digit years end at 9999 and begin at 0000;
                      // a year of fewer digits keeps its leading zeros.
                      StepCase{"Beyond9999", "12/31/9999", "+", ""},
                      StepCase{"BeforeYear0", "01/01/0000", "-", ""},
                      StepCase{"EarlyYearKeepsItsZeros", "08/26/0096", "+", "08/27/0096"},
                      StepCase{"NotADateAfterItsYear", "1/05/19961", "+", ""}),
    CaseName);

// "=" and "_" do the same as "+" and "-", with which they share keys on a US keyboard, so Shift
// makes no difference there.
TEST(DateStepKeys, OnlyTheFourStepCharactersStep)
{
    EXPECT_EQ(fl::DateStepOfKey("+"), DateStep::Forward);
    EXPECT_EQ(fl::DateStepOfKey("="), DateStep::Forward);
    EXPECT_EQ(fl::DateStepOfKey("-"), DateStep::Back);
    EXPECT_EQ(fl::DateStepOfKey("_"), DateStep::Back);
    // Keys that type nothing (Shift, arrows) or other characters reach the field.
    for (const char *other : {"", "/", ".", "1", "a", "+=", "\xE2\x88\x92"})
        EXPECT_EQ(fl::DateStepOfKey(other), std::nullopt) << other;
}

// ---- Today ------------------------------------------------------------------

TEST(TodaysDate, IsShownWithLeadingZerosAndFourDigits)
{
    // The argument is given as year, month, day, while the text shows month, day, year.
    EXPECT_EQ(fl::DisplayDate({2024, 6, 5}), "06/05/2024");
    EXPECT_EQ(fl::DisplayDate({1996, 12, 31}), "12/31/1996");
    // It is a date as the field keeps it, and stores as yyyymmdd.
    EXPECT_EQ(NormaliseDate(fl::DisplayDate({2024, 6, 5})), "06/05/2024");
    // The stored text starts with the year, so stored dates sort by time when compared as plain
    // text.
    EXPECT_EQ(fl::DisplayToStoredDate(fl::DisplayDate({2024, 6, 5})), "20240605");
    // A date made by DisplayDate can be stepped as it is; 2024 is a leap year, so February 28
    // leads to the 29th.
    EXPECT_EQ(StepDate(fl::DisplayDate({2024, 2, 28}), DateStep::Forward), "02/29/2024");
}

} // namespace
