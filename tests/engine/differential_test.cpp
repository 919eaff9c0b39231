#include "engine/differential.h"

#include "data/errors.h"

#include "engine/posted.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using fl::Extended;
using fl::Real48;
using fl::ScoreSource;
using fltest::Posted;

// Narrows the converted value to Real48, as happens to a posted record's texts before the
// arithmetic. The narrowing can move a quotient across a rounding boundary, so expected values
// must pass through it too.
Real48 KeptText(const char *text) { return Real48(fl::StrToFloat(text)); }

// ---- The differential ------------------------------------------------------

struct DiffCase {
    const char *score, *rating, *slope;
    int places;
    const char *shown; // as the lists show it
    const char *exact; // the tenth or thousandth it stands for
};

void PrintTo(const DiffCase &c, std::ostream *os) { *os << c.score << "/" << c.rating << "/" << c.slope << "/" << c.places; }

class Differential : public ::testing::TestWithParam<DiffCase> {};

TEST_P(Differential, OfAPostedScore)
{
    const DiffCase &c = GetParam();
    const Real48 d = fl::ScoreDifferential(KeptText(c.score), KeptText(c.rating), KeptText(c.slope), c.places);
    EXPECT_EQ(fl::TenthsText(d), c.shown);
    // The result is the kept value of the decimal, not merely close to it.
    EXPECT_EQ(d, KeptText(c.exact));
    const auto posted = fl::PostedDifferential(Posted(c.score, c.rating, c.slope), ScoreSource::GrossOnly, c.places);
    ASSERT_TRUE(posted.has_value());
    EXPECT_EQ(*posted, d);
}

// 90 at 71.5 / 130 is 18.5 * 113 / 130 = 16.08, shown as 16.1. For 80 at 71.1 / 110 the quotient
// 9.1427 is kept as 9.1 or 9.143 depending on the places, yet the text has one decimal either way.
// Short texts are padded to four characters, hence the leading blank in some.
INSTANTIATE_TEST_SUITE_P(
    Examples, Differential,
    ::testing::Values(DiffCase{"80", "70.0", "113", 1, "10.0", "10.0"}, DiffCase{"90", "71.5", "130", 1, "16.1", "16.1"},
                      DiffCase{"85", "70.3", "125", 1, "13.3", "13.3"}, DiffCase{"95", "68.9", "118", 1, "25.0", "25.0"},
                      // The kept quotient lies just above 5.65.
                      DiffCase{"80", "73.5", "130", 1, " 5.7", "5.7"}, DiffCase{"68", "70.0", "113", 1, "-2.0", "-2.0"},
                      DiffCase{"80", "71.1", "110", 1, " 9.1", "9.1"}, DiffCase{"80", "71.1", "110", 3, " 9.1", "9.143"},
                      DiffCase{"50", "72.0", "113", 1, "-22.0", "-22.0"}));

TEST(Differential, HeldInDoublePrecisionTheBorderlineCaseGoesTheOtherWay)
{
    // What makes 80/73.5/130 a test of the number format: 53-bit arithmetic
    // lands on exactly 56.5 tenths, which rounds to even.
    const double tenths = (80 - 73.5) * 113 / 130 * 10;
    EXPECT_EQ(tenths, 56.5);
}

TEST(Differential, TheScoreEntryWindowUsesRatingAndSlopeAsConverted)
{
    // 75 at 67.4 / 152 is 5.65 in decimals. With the rating as converted the
    // quotient lies above it, with the rating kept below: the window shows
    // 5.7 while the score is typed, the lists 5.6 once it is posted.
    struct {
        const char *score, *rating, *slope, *entry, *posted;
    } const cases[] = {{"75", "67.4", "152", " 5.7", " 5.6"},
                       {"75", "65.4", "64", "17.0", "16.9"},
                       {"60", "62.8", "56", "-5.7", "-5.6"},
                       {"80", "73.5", "130", " 5.7", " 5.7"}};
    // In decimals each of the four quotients ends on an exact half tenth, for example (60 - 62.8)
    // * 113 / 56 = -5.65. The score is narrowed both times, so only the handling of rating and
    // slope can separate the results. 73.5 and 130 have exact binary forms, so in the last case
    // narrowing changes nothing and both texts agree.
    for (const auto &c : cases) {
        const Real48 entry =
            fl::ScoreDifferential(KeptText(c.score), fl::StrToFloat(c.rating), fl::StrToFloat(c.slope), 1);
        const Real48 posted = fl::ScoreDifferential(KeptText(c.score), KeptText(c.rating), KeptText(c.slope), 1);
        EXPECT_EQ(fl::TenthsText(entry), c.entry) << c.score << "/" << c.rating << "/" << c.slope;
        EXPECT_EQ(fl::TenthsText(posted), c.posted) << c.score << "/" << c.rating << "/" << c.slope;
    }
}

// ---- Present and usable ----------------------------------------------------

TEST(PresentText, EmptyZeroAndXXXStandForNoValue)
{
    // The explicit lengths keep the NUL and the digits behind it in the string; the text counts as
    // ending at the NUL, so these two read as empty and as 0. The second literal is split because
    // \05 in one piece would be a single octal escape.
    for (const std::string &text : std::vector<std::string>{"", "0", "XXX", std::string("\0" "85", 3), std::string("0\0" "5", 3)})
        EXPECT_FALSE(fl::IsPresent(text)) << text;
    // Presence is a test of the spelling alone. Texts such as 00 and 0.0 pass it, and the score is
    // ruled out only later, when the converted rating or slope turns out to be zero.
    for (const char *text : {"85", "00", "XXXX", " 0", "0.0", "X"})
        EXPECT_TRUE(fl::IsPresent(text)) << text;
}

struct SourceCase {
    // Doubles as the test's name in the instantiation below, so it must be unique and made of
    // letters, digits or underscores.
    const char *what;
    fl::TScoreRec rec;
    ScoreSource source;
    const char *expected; // "none" or the differential shown
};

void PrintTo(const SourceCase &c, std::ostream *os) { *os << c.what; }

class PostedScore : public ::testing::TestWithParam<SourceCase> {};

TEST_P(PostedScore, TakesItsScoreFromTheSourceOrHasNone)
{
    const SourceCase &c = GetParam();
    const auto d = fl::PostedDifferential(c.rec, c.source);
    EXPECT_EQ(fl::IsUsable(c.rec, c.source), d.has_value());
    EXPECT_EQ(d ? fl::TenthsText(*d) : std::string("none"), c.expected);
}

// At slope 113 the differential is just score minus rating: 85 - 70.0 = 15.0 with the adjusted
// score, 90 - 70.0 = 20.0 with the gross. The fallback works one way only: an absent adjusted
// score gives way to the gross one, but under GrossOnly a missing gross score is not replaced by
// the adjusted one.
INSTANTIATE_TEST_SUITE_P(
    Cases, PostedScore,
    ::testing::Values(SourceCase{"AdjustedWhenPresent", Posted("90", "70.0", "113", "85"), ScoreSource::AdjustedFirst, "15.0"},
                      SourceCase{"GrossOnlyIgnoresAdjusted", Posted("90", "70.0", "113", "85"), ScoreSource::GrossOnly, "20.0"},
                      SourceCase{"AdjustedXXXFallsBackToGross", Posted("88", "70.0", "113", "XXX"),
                                 ScoreSource::AdjustedFirst, "18.0"},
                      SourceCase{"AdjustedEmptyFallsBack", Posted("88", "70.0", "113", ""), ScoreSource::AdjustedFirst, "18.0"},
                      SourceCase{"AdjustedZeroFallsBack", Posted("88", "70.0", "113", "0"), ScoreSource::AdjustedFirst, "18.0"},
                      SourceCase{"AdjustedCutAtNul", Posted("88", "70.0", "113", std::string("\0" "80", 3)),
                                 ScoreSource::AdjustedFirst, "18.0"},
                      SourceCase{"RatingZero", Posted("88", "0", "113"), ScoreSource::GrossOnly, "none"},
                      SourceCase{"SlopeEmpty", Posted("88", "70.0", ""), ScoreSource::GrossOnly, "none"},
                      SourceCase{"SlopeConvertingToZero", Posted("88", "70.0", "00"), ScoreSource::GrossOnly, "none"},
                      SourceCase{"RatingConvertingToZero", Posted("88", "0.0", "113"), ScoreSource::AdjustedFirst, "none"},
                      SourceCase{"NoScoreAtAll", Posted("XXX", "70.0", "113", "XXX"), ScoreSource::AdjustedFirst, "none"},
                      SourceCase{"OnlyAdjustedButGrossAsked", Posted("XXX", "70.0", "113", "85"), ScoreSource::GrossOnly,
                                 "none"},
                      SourceCase{"RatingCutAtNul", Posted("88", std::string("70.0\0" "9", 6), "113"), ScoreSource::GrossOnly,
                                 "18.0"}),
    [](const auto &info) { return std::string(info.param.what); });

TEST(PostedScore, SummaryRecordsTakeTheGrossScore)
{
    const fl::TScoreSummaryRec rec{"20240615", "OAK", "88", "70.0", "113"};
    for (const ScoreSource source : {ScoreSource::AdjustedFirst, ScoreSource::GrossOnly})
        EXPECT_EQ(fl::PostedDifferential(rec, source), KeptText("18.0"));
    // The rating XXXX is no number, yet nothing is thrown: the empty slope already leaves the
    // score without a value before the rating is converted.
    EXPECT_FALSE(fl::PostedDifferential(fl::TScoreSummaryRec{"20240615", "OAK", "88", "XXXX", ""}, ScoreSource::GrossOnly));
}

TEST(PostedScore, APresentTextThatIsNoNumberStopsWithTheConversionMessage)
{
    struct {
        fl::TScoreRec rec;
        const char *message;
    } const cases[] = {
        {Posted("88", "XXXX", "113"), "'XXXX' is not a valid floating point value"},
        {Posted("88", "70.0", "1l3"), "'1l3' is not a valid floating point value"},
        {Posted("88", "70.0", "113", "8S"), "'8S' is not a valid floating point value"},
    };
    // A bad adjusted text fails even though a good gross score stands beside it: 8S is present, so
    // it is chosen, and the fallback to 88 applies only to an absent text.
    for (const auto &c : cases) {
        try {
            (void)fl::PostedDifferential(c.rec, ScoreSource::AdjustedFirst);
            ADD_FAILURE() << "converted " << c.message;
        } catch (const fl::EConvertError &e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

// The values of texts converted are kept and looked up (engine/keptvalues.h):
// many more texts than are kept, each met again after others took their
// places, and texts that differ only past a NUL or in a blank, give what the
// plain reference, converting them, gives.
TEST(PostedScore, KeptValuesAreTheConversionsOwn)
{
    std::vector<std::string> ratings;
    for (int tenths = 100; tenths < 1000; ++tenths)
        ratings.push_back(std::to_string(tenths / 10) + "." + std::to_string(tenths % 10));
    ratings.push_back(" 70");
    ratings.push_back("70.0");
    ratings.push_back(std::string("70\0" "5", 4));
    for (int round = 0; round < 3; ++round) {
        for (std::size_t k = 0; k < ratings.size(); ++k) {
            const std::string &rating = ratings[(k * 7 + static_cast<std::size_t>(round)) % ratings.size()];
            const std::string slope = std::to_string(100 + k % 55);
            const std::string score = std::to_string(70 + (k * 13) % 50);
            const fl::TScoreRec rec = Posted(score, rating, slope);
            const auto d = fl::PostedDifferential(rec, ScoreSource::GrossOnly);
            ASSERT_TRUE(d);
            // The reference value converts the texts afresh with StrToFloat, outside
            // PostedDifferential, so a wrongly matched kept value would show as a difference. Its
            // last argument, 1, equals the places PostedDifferential uses when none are given.
            const Real48 converted =
                fl::ScoreDifferential(Real48(fl::StrToFloat(rec.Score)), Real48(fl::StrToFloat(rec.Rating)),
                                      Real48(fl::StrToFloat(rec.Slope)), 1);
            ASSERT_EQ(*d, converted) << score << " " << rating << " " << slope;
        }
    }
    // A text that is no number is never kept: it fails each time.
    for (int k = 0; k < 2; ++k)
        EXPECT_THROW((void)fl::PostedDifferential(Posted("88", "7O.5", "113"), ScoreSource::GrossOnly), fl::EConvertError);
}

// Differentials are kept by their three texts and places and looked up
// (engine/keptvalues.h): many more triples than are kept, each met again
// after others took their places, at two places, from either score of a
// record, with texts that differ only past a NUL and ratings or slopes that
// convert to zero, give what the plain reference, computing them, gives; what
// fails is never kept and fails each time.
TEST(PostedScore, KeptDifferentialsAreTheComputationsOwn)
{
    // The texts as the record holds them (a rating of at most four characters).
    const auto computed = [](const fl::TScoreRec &rec, ScoreSource source, int places) -> std::optional<Real48> {
        const std::string_view score = source == ScoreSource::AdjustedFirst && fl::IsPresent(rec.AdjScore)
                                           ? std::string_view(rec.AdjScore)
                                           : std::string_view(rec.Score);
        const Real48 rating(fl::StrToFloat(rec.Rating)), slope(fl::StrToFloat(rec.Slope));
        if (rating.Value() == 0 || slope.Value() == 0)
            return std::nullopt;
        return fl::ScoreDifferential(Real48(fl::StrToFloat(score)), rating, slope, places);
    };
    const std::vector<std::string> ratings{"70.1", "68.4", std::string("68\0" "47", 5), "72.9", "0.0", "69.5", " 69"};
    const std::vector<std::string> slopes{"125", "113", "00", "141", std::string("113\0" "9", 5), "118"};
    for (int round = 0; round < 3; ++round) {
        for (int k = 0; k < 1500; ++k) {
            const std::string &rating = ratings[static_cast<std::size_t>(k + round) % ratings.size()];
            const std::string &slope = slopes[static_cast<std::size_t>(k / 7) % slopes.size()];
            const std::string gross = std::to_string(70 + k % 37);
            const std::string adjusted = k % 4 ? "XXX" : std::to_string(68 + k % 29);
            const ScoreSource source = k % 3 ? ScoreSource::AdjustedFirst : ScoreSource::GrossOnly;
            const int places = k % 5 ? 1 : 3;
            const fl::TScoreRec rec = Posted(gross, rating, slope, adjusted);
            ASSERT_EQ(fl::PostedDifferential(rec, source, places), computed(rec, source, places))
                << gross << " " << adjusted << " " << rating << " " << slope << " " << places;
        }
    }
    struct {
        fl::TScoreRec rec;
        const char *message;
    } const failing[] = {
        {Posted("88", "7O.5", "113"), "'7O.5' is not a valid floating point value"},
        {Posted("1E38", "1", ".01"), "Floating point overflow"},
    };
    for (const auto &c : failing) {
        for (int k = 0; k < 2; ++k) {
            try {
                (void)fl::PostedDifferential(c.rec, ScoreSource::GrossOnly);
                ADD_FAILURE() << "computed " << c.message;
            } catch (const fl::EFailure &e) {
                EXPECT_STREQ(e.what(), c.message);
            }
        }
    }
}

// A list makes sure of its scores before it shows their differentials: the
// check fails where the differential would, with its message, and passes
// where it would be computed.
TEST(PostedScore, TheCheckFailsWhereTheDifferentialWould)
{
    const fl::TScoreRec fine[] = {Posted("88", "70.1", "113"), Posted("88", "70.1", "113", "84"),
                                  Posted("88", "0", "113"),     Posted("88", "70.1", "00"),
                                  Posted("1E30", "1", ".01"),   Posted("XXX", "70.1", "113"),
                                  // Too large to be certain of, computed, and fine.
                                  Posted("9E37", "1", "113"),
                                  // Plain digits at the edges of what needs no computing.
                                  Posted("088", "070.10", "0113"), Posted("999999999999999999", "0.1", "1"),
                                  Posted("88", "70.1", "1.5"), Posted("88.", "70.1", "113")};
    for (const auto &rec : fine) {
        EXPECT_NO_THROW(fl::CheckPostedDifferential(rec, ScoreSource::AdjustedFirst)) << rec.Score << "/" << rec.Slope;
        EXPECT_NO_THROW(static_cast<void>(fl::PostedDifferential(rec, ScoreSource::AdjustedFirst)));
    }
    const struct {
        fl::TScoreRec rec;
        const char *message;
    } failing[] = {
        {Posted("88", "7O.1", "113"), "'7O.1' is not a valid floating point value"},
        {Posted("88", "70.1", "113", "8S"), "'8S' is not a valid floating point value"},
        {Posted("9E38", "70.1", "113"), "Floating point overflow"}, // the score itself
        {Posted("1E38", "1", "1"), "Floating point overflow"},      // the quotient
        // Nearly plain: a stray character anywhere is still looked at.
        {Posted("8 8", "70.1", "113"), "'8 8' is not a valid floating point value"},
        {Posted("88", "7..1", "113"), "'7..1' is not a valid floating point value"},
        {Posted("88", "70.1", "1-3"), "'1-3' is not a valid floating point value"},
    };
    for (const auto &f : failing) {
        for (const bool check : {true, false}) {
            try {
                if (check)
                    fl::CheckPostedDifferential(f.rec, ScoreSource::AdjustedFirst);
                else
                    static_cast<void>(fl::PostedDifferential(f.rec, ScoreSource::AdjustedFirst));
                ADD_FAILURE() << "no failure: " << f.message << (check ? " (check)" : "");
            } catch (const std::exception &e) {
                EXPECT_STREQ(e.what(), f.message) << (check ? "check" : "differential");
            }
        }
    }
}

// ---- Equitable Stroke Control ----------------------------------------------

class StrokeControl : public ::testing::TestWithParam<std::pair<const char *, int>> {};

TEST_P(StrokeControl, TheBandIsChosenByTheIndex)
{
    EXPECT_EQ(fl::EscMaximum(fl::StrToFloat(GetParam().first)), GetParam().second) << GetParam().first;
}

// An edge belongs to the band above it: 9.9 still allows 6 strokes, 10.0 allows 7. Each further
// ten adds one, up to 11 at 50.0, which also holds for 99.9, and a negative index stays in the
// lowest band.
INSTANTIATE_TEST_SUITE_P(Bands, StrokeControl,
                         ::testing::Values(std::pair{"-3.0", 6}, std::pair{"0.0", 6}, std::pair{"9.9", 6},
                                           std::pair{"10.0", 7}, std::pair{"19.9", 7}, std::pair{"20.0", 8},
                                           std::pair{"29.9", 8}, std::pair{"30.0", 9}, std::pair{"39.9", 9},
                                           std::pair{"40.0", 10}, std::pair{"49.9", 10}, std::pair{"50.0", 11},
                                           std::pair{"99.9", 11}));

using HoleTexts = std::array<std::string, 18>;

// Puts the given texts on the first holes and rest on the others. At most 18 texts may be given,
// since the copying does not test for the end of the array.
HoleTexts Holes(std::initializer_list<const char *> first, const char *rest = "0")
{
    HoleTexts holes;
    holes.fill(rest);
    std::size_t k = 0;
    for (const char *h : first)
        holes[k++] = h;
    return holes;
}

struct AgsCase {
    const char *what;
    std::int64_t total;
    HoleTexts holes;
    const char *index;
    std::int64_t adjusted;
};

void PrintTo(const AgsCase &c, std::ostream *os) { *os << c.what; }

class AdjustedGross : public ::testing::TestWithParam<AgsCase> {};

TEST_P(AdjustedGross, CapsEveryHoleAtTheMaximum)
{
    const AgsCase &c = GetParam();
    EXPECT_EQ(fl::AdjustedGrossScore(c.total, c.holes, fl::StrToFloat(c.index)), c.adjusted);
}

// The strokes above the maximum are summed and taken off the total. EmptyHolesAddNothing has a
// maximum of 6 at index 9.9, so 9 and 12 are 3 + 6 over and 40 becomes 31; TopBand has 11, so 12
// and 15 are 1 + 4 over and 120 becomes 115.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdjustedGross,
    ::testing::Values(
        // 9, 8 and 7 at a maximum of 7: 2 + 1 + 0 over.
        AgsCase{"Index12Total95", 95, Holes({"9", "8", "7", "5", "4", "6", "5", "4", "3", "5", "4", "6", "5", "4", "3", "5", "4", "4"}),
                "12.0", 92},
        AgsCase{"TotalOnly", 88, Holes({}), "12.0", 88},
        AgsCase{"EmptyHolesAddNothing", 40, Holes({"9", "", "12"}, ""), "9.9", 31},
        AgsCase{"NoIndexCapsAtSix", 100, Holes({"7", "8", "6"}), "0.0", 97},
        AgsCase{"TopBand", 120, Holes({"12", "11", "15"}), "50.0", 115},
        // The total need not be the sum of the holes.
        AgsCase{"TotalDiffersFromHoles", 70, Holes({"10"}), "20.0", 68}),
    [](const auto &info) { return std::string(info.param.what); });

TEST(AdjustedGross, AHoleThatIsNoWholeNumberStops)
{
    try {
        (void)fl::AdjustedGrossScore(90, Holes({"5", "4x"}), Extended(0));
        FAIL() << "converted";
    } catch (const fl::EConvertError &e) {
        // Holes are converted as whole numbers, so the message speaks of an integer where the
        // differential's messages speak of floating point.
        EXPECT_STREQ(e.what(), "'4x' is not a valid integer value");
    }
}

} // namespace
