/*
 * Checks the arithmetic of a score card whose fields are held as text: sums of entries, whether a
 * total or score is there, the adjusted gross score and the differential. Value checks are mostly
 * tables of rows fed to parameterized tests, with PrintTo giving a readable row in a failure
 * message. Text that is no number must raise ECardFieldError, which FailureOf turns into a value
 * whose field and entry place can be compared. The tests of reading order spoil several fields at
 * once, so the one named shows which was read first.
 */
#include "engine/card.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using fl::ECardFieldError;
using fl::TCardField;
using fl::TDifferentialScore;
using fl::THoleRow;

// A round of holes, the rest "0" (not entered).
THoleRow Holes(std::vector<std::string> played)
{
    // The holes played must fit in the row, as the loop takes its bound from played alone.
    // Holes({"4", "5"}) gives "4", "5" and then "0" to the end.
    THoleRow row;
    row.fill("0");
    for (std::size_t h = 0; h < played.size(); ++h)
        row[h] = played[h];
    return row;
}

// Runs step and returns the field it names as no number, with the message.
template <class Step>
std::optional<ECardFieldError> FailureOf(Step step)
{
    // Only ECardFieldError is caught; another exception leaves the helper and fails the test
    // through gtest. An empty result means that step threw nothing, so callers assert on it before
    // they look inside.
    try {
        step();
    } catch (const ECardFieldError &error) {
        return error;
    }
    return std::nullopt;
}

// ---- The sums of a nine ------------------------------------------------------

struct SumCase {
    const char *name;
    std::vector<std::string> entries;
    std::int32_t sum;
};

// gtest finds this overload by argument-dependent lookup, so it has to stay in the namespace of
// SumCase.
void PrintTo(const SumCase &c, std::ostream *os) { *os << c.name; }

class CardSums : public ::testing::TestWithParam<SumCase> {};

TEST_P(CardSums, AddAsThirtyTwoBitWholeNumbers)
{
    EXPECT_EQ(fl::CardSum(GetParam().entries), GetParam().sum);
}

// The sum wraps instead of overflowing: 2147483647 + 1 comes out as the lowest 32-bit value. That
// value is spelled -2147483647 - 1 because the literal 2147483648 does not fit a 32-bit int.
// Entries may be negative, and an empty list adds up to 0.
INSTANTIATE_TEST_SUITE_P(Rows, CardSums,
                         ::testing::Values(SumCase{"FrontNine", {"4", "5", "3", "4", "4", "5", "3", "4", "4"}, 36},
                                           SumCase{"NotEntered", {"0", "0", "0"}, 0},
                                           SumCase{"StepKeysBelowZero", {"-1", "4", "-2"}, 1},
                                           SumCase{"WrapsAtTheTop", {"2147483647", "1"}, -2147483647 - 1},
                                           SumCase{"WrapsAtTheBottom", {"-2147483648", "-1"}, 2147483647},
                                           SumCase{"NoEntries", {}, 0}));

TEST(CardSum, NamesTheFirstEntryThatIsNoNumber)
{
    // Place counts from 0. In the first row both "x" and "y" are bad, and the error must name "x"
    // at place 1.
    for (const auto &[entries, place, text] :
         std::vector<std::tuple<std::vector<std::string>, std::size_t, std::string>>{
             {{"4", "x", "y"}, 1, "'x' is not a valid integer value"},
             {{"", "4"}, 0, "'' is not a valid integer value"},
             {{"4", "4", "4.5"}, 2, "'4.5' is not a valid integer value"}}) {
        const auto failure = FailureOf([&] { fl::CardSum(entries); });
        // ASSERT, not EXPECT: it leaves the test here, so an empty failure is not dereferenced
        // below.
        ASSERT_TRUE(failure) << text;
        EXPECT_EQ(failure->Field, TCardField::Entry);
        EXPECT_EQ(failure->Entry, place);
        EXPECT_STREQ(failure->what(), text.c_str());
    }
}

// ---- No total, and no score ---------------------------------------------------

TEST(CardTotal, OnlyTheEmptyTextAndTheZerosStandForNone)
{
    for (const char *none : {"", "0", "00"})
        EXPECT_TRUE(fl::IsNoTotal(none)) << none;
    // The text decides, not its value: "000" and " 0" count as totals although "0" and "00" do
    // not.
    for (const char *total : {"000", "72", "-1", " 0", "x"})
        EXPECT_FALSE(fl::IsNoTotal(total)) << total;
}

TEST(CardTotal, ACardHasNoScoreWithoutATotalOrAnyStroke)
{
    EXPECT_TRUE(fl::CardHasNoScore("", Holes({"4", "5"})));
    EXPECT_TRUE(fl::CardHasNoScore("0", Holes({})));
    EXPECT_TRUE(fl::CardHasNoScore("00", Holes({"0", "00"})));
    EXPECT_FALSE(fl::CardHasNoScore("88", Holes({})));
    // A single stroke makes a score even with the total "0", and the line above shows that a total
    // does so with no hole entered.
    EXPECT_FALSE(fl::CardHasNoScore("0", Holes({"0", "4"}))) << "a stroke on a hole is a round";
}

// ---- The adjusted gross score step ------------------------------------------------

struct AdjustedCase {
    const char *name;
    std::string total;
    std::vector<std::string> holes;
    std::string index;
    // Empty when the card has no total and therefore no adjusted score.
    std::optional<std::int64_t> adjusted;
};

void PrintTo(const AdjustedCase &c, std::ostream *os) { *os << c.name; }

class CardAdjusted : public ::testing::TestWithParam<AdjustedCase> {};

TEST_P(CardAdjusted, FollowsTheTotalAndStrokeControl)
{
    const AdjustedCase &c = GetParam();
    EXPECT_EQ(fl::CardAdjustedScore(c.total, Holes(c.holes), c.index), c.adjusted);
}

// The index sets the most a hole may count, and the excess comes off the total. At "10.0" the
// limit is 7, so a 9 gives back 2 and 80 becomes 78; at "50.0" it is 11, so a 12 gives back 1 and
// 120 becomes 119. ZerosTotal has the index "x" and still throws nothing, as without a total the
// index is not read.
INSTANTIATE_TEST_SUITE_P(
    Rows, CardAdjusted,
    ::testing::Values(AdjustedCase{"NoTotal", "", {"9"}, " 0.0", std::nullopt},
                      AdjustedCase{"ZeroTotal", "0", {"9"}, " 0.0", std::nullopt},
                      AdjustedCase{"ZerosTotal", "00", {}, "x", std::nullopt},
                      AdjustedCase{"TotalOnly", "88", {}, "12.3", 88},
                      // Below 10.0 a hole counts for at most 6: a 9 gives back 3.
                      AdjustedCase{"SixBelowTen", "80", {"9", "4"}, " 5.0", 77},
                      AdjustedCase{"SevenFromTen", "80", {"9", "4"}, "10.0", 78},
                      AdjustedCase{"ElevenFromFifty", "120", {"12", "11"}, "50.0", 119},
                      AdjustedCase{"EmptyHoleNotEntered", "80", {"", "9"}, " 0.0", 77}));

TEST(CardAdjusted, ReadsTheTotalThenTheIndexThenTheHoles)
{
    struct Row {
        std::string total, index;
        std::vector<std::string> holes;
        TCardField field;
        std::size_t entry;
    };
    // Each row mends the field that stopped the one before: "8x" hides the bad index, and "x"
    // hides the bad hole. Entry is 0 unless a hole is at fault; "y" on the second hole gives 1.
    for (const Row &row : {Row{"8x", "x", {"y"}, TCardField::Total, 0}, Row{"80", "x", {"y"}, TCardField::Index, 0},
                           Row{"80", "5.0", {"4", "y"}, TCardField::Entry, 1}}) {
        const auto failure = FailureOf([&] { fl::CardAdjustedScore(row.total, Holes(row.holes), row.index); });
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->Field, row.field);
        EXPECT_EQ(failure->Entry, row.entry);
    }
}

// ---- The differential step -----------------------------------------------------------

struct ChoiceCase {
    const char *adjusted, *total;
    TDifferentialScore chosen;
};

void PrintTo(const ChoiceCase &c, std::ostream *os) { *os << '"' << c.adjusted << "\"/\"" << c.total << '"'; }

class DifferentialScore : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(DifferentialScore, IsTheAdjustedScoreUnlessThereIsNone)
{
    EXPECT_EQ(fl::DifferentialScoreOf(GetParam().adjusted, GetParam().total), GetParam().chosen);
}

// An adjusted score of "", "0" or "XXX" gives way to the total, but "00" is still taken as
// adjusted, unlike a total of "00", which counts as none.
INSTANTIATE_TEST_SUITE_P(Rows, DifferentialScore,
                         ::testing::Values(ChoiceCase{"85", "90", TDifferentialScore::Adjusted},
                                           ChoiceCase{"85", "", TDifferentialScore::Adjusted},
                                           ChoiceCase{"00", "90", TDifferentialScore::Adjusted},
                                           ChoiceCase{"0", "90", TDifferentialScore::Total},
                                           ChoiceCase{"XXX", "90", TDifferentialScore::Total},
                                           ChoiceCase{"", "90", TDifferentialScore::Total},
                                           ChoiceCase{"", "0", TDifferentialScore::None},
                                           ChoiceCase{"XXX", "", TDifferentialScore::None},
                                           ChoiceCase{"", "", TDifferentialScore::None}));

struct DifferentialCase {
    const char *adjusted, *total, *rating, *slope, *shown;
};

void PrintTo(const DifferentialCase &c, std::ostream *os)
{
    *os << c.adjusted << "/" << c.total << "/" << c.rating << "/" << c.slope;
}

class CardDifferential : public ::testing::TestWithParam<DifferentialCase> {};

TEST_P(CardDifferential, IsShownInFourCharacters)
{
    const DifferentialCase &c = GetParam();
    EXPECT_EQ(fl::CardDifferentialText(c.adjusted, c.total, c.rating, c.slope), c.shown);
}

// The first row gives 14.7 * 113 / 125 = 13.2888, shown as 13.3. Shorter results are padded on the
// left, hence " 0.0", which also stands for a missing score, rating or slope.
INSTANTIATE_TEST_SUITE_P(
    Rows, CardDifferential,
    ::testing::Values(DifferentialCase{"85", "90", "70.3", "125", "13.3"}, // (85 - 70.3) * 113 / 125
                      DifferentialCase{"", "88", "72.0", "113", "16.0"},
                      DifferentialCase{"XXX", "88", "72.0", "113", "16.0"},
                      DifferentialCase{"65", "", "72.0", "113", "-7.0"},
                      DifferentialCase{"", "", "72.0", "113", " 0.0"},
                      DifferentialCase{"85", "90", "", "125", " 0.0"},
                      DifferentialCase{"85", "90", "70.3", "", " 0.0"},
                      // Nothing to make it from: the other texts are not read.
                      DifferentialCase{"", "0", "x", "y", " 0.0"}));

TEST(CardDifferential, NamesTheFieldThatIsNoNumberInTheOrderItIsRead)
{
    struct Row {
        const char *adjusted, *total, *rating, *slope;
        TCardField field;
    };
    // In the second row the adjusted score is empty, so that the total is chosen and its "9x" is
    // read. The last two rows have a good adjusted score and reach the rating, then the slope.
    for (const Row &row : {Row{"8x", "90", "x", "y", TCardField::Adjusted}, Row{"", "9x", "x", "y", TCardField::Total},
                           Row{"85", "90", "x", "y", TCardField::Rating}, Row{"85", "90", "70.3", "y", TCardField::Slope}}) {
        const auto failure = FailureOf([&] { fl::CardDifferentialText(row.adjusted, row.total, row.rating, row.slope); });
        ASSERT_TRUE(failure) << row.adjusted << "/" << row.total;
        EXPECT_EQ(failure->Field, row.field);
    }
}

} // namespace
