/*
 * Checks how an 18-hole competition is worked out: strokes, allowances, net and Stableford
 * figures, places, countbacks and the reasons given to golfers without a place. The first tests
 * build entries by hand from a few fixed cards on one example course, pass them through the
 * engine, and flatten the resulting rows to short text lines so that a whole ranking is compared
 * at once. The later ones start from posted scores, to check which index a golfer plays off, which
 * days count as competitions and how the rows are laid out as CSV and on paper. The cards are
 * shared constants, so a test that needs a different hole changes a copy.
 */
#include "engine/competition.h"

#include "engine/whs.h"
#include "engine/whsscores.h"

#include "data/csv.h"

#include "engine/posted.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using fl::TCompetitionEntry;
using fl::TCompetitionFormat;
using fl::TCompetitionStanding;

using Holes = std::array<int, fl::HolesPerRound>;

// The course of the worked example: par 72, rating 72.0, slope 113, so that
// a classic course handicap is the index rounded.
fl::TCompetitionCourse ExampleCourse(bool strokeIndexes = true)
{
    fl::TCompetitionCourse course;
    course.Name = "MEADOW CREEK";
    course.Par = {4, 4, 3, 5, 4, 4, 3, 4, 5, 4, 3, 5, 4, 4, 4, 3, 5, 4};
    // Left unset on request, which is how a test gets a course that can rank net scores but not
    // Stableford.
    if (strokeIndexes)
        course.StrokeIndex = Holes{7, 3, 17, 1, 11, 5, 15, 9, 13, 8, 16, 2, 12, 4, 10, 18, 6, 14};
    course.Rating = "72.0";
    course.Slope = "113";
    return course;
}

// The cards total 87, 95 and 70. With handicaps of 14, 22 and -2 that makes net 73, 73 and 72, so
// A and B tie and C leads. A and B also tie over the last nine (43 - 7 and 47 - 11 are both 36),
// which forces the countback on to the last six holes. Changing a hole here shifts the expected
// figures of several tests.
const Holes CardA{5, 5, 4, 6, 5, 5, 3, 5, 6, 5, 4, 6, 5, 5, 4, 3, 6, 5};
const Holes CardB{6, 5, 4, 7, 5, 6, 4, 5, 6, 5, 4, 7, 6, 5, 5, 4, 6, 5};
const Holes CardC{4, 4, 3, 4, 4, 4, 2, 4, 5, 4, 3, 5, 4, 4, 4, 3, 5, 4};

// A golfer with a card of holes (or of totals when holes is empty) and an
// index of tenths, or none.
TCompetitionEntry Entry(std::string name, std::optional<int> tenths, std::optional<Holes> holes, int gross = 0)
{
    TCompetitionEntry entry;
    entry.LongName = name;
    entry.ShortName = name;
    // With a card of holes the gross is summed onto the parameter, so callers leave that at 0. A
    // hole of 0, one not played, adds nothing to the total.
    if (holes) {
        entry.Holes = *holes;
        entry.HasHoles = true;
        for (int h : *holes)
            gross += h;
    }
    entry.Gross = gross;
    // Without tenths the index stays empty, which is the case of a golfer who had no index on the
    // day.
    if (tenths)
        entry.Index = fl::TIndexOnDate{*tenths, fl::WhsTenthsText(*tenths)};
    return entry;
}

// "position name figure tie-break" of each row, the figure net or points.
std::vector<std::string> Lines(const fl::TCompetitionResults &results, TCompetitionFormat format)
{
    std::vector<std::string> lines;
    for (const fl::TCompetitionRow &row : results.Rows) {
        // The figure is optional: a row that has none prints "-". A row without a place has an
        // empty position, so its line starts with a blank, and a row without a tie-break ends with
        // one.
        const std::optional<int> figure = format == TCompetitionFormat::Net ? row.Net : row.Points;
        lines.push_back(row.Position + " " + row.LongName + " " + (figure ? std::to_string(*figure) : "-") + " "
                        + row.TieBreak);
    }
    return lines;
}

fl::TCompetitionResults Results(const std::vector<TCompetitionEntry> &entries, TCompetitionFormat format,
                                int percent = 100, const fl::TCompetitionCourse &course = ExampleCourse())
{
    // The default of 100 percent keeps the playing handicap equal to the course handicap, so the
    // expected figures can be checked straight from the index: 14.0 plays off 14.
    return fl::CompetitionResults(entries, course, *fl::ClassicCompetitionMethod(), format, percent);
}

TEST(Competition, TheWorkedExampleInBothFormats)
{
    const std::vector<TCompetitionEntry> entries{Entry("A", 140, CardA), Entry("B", 220, CardB),
                                                 Entry("C", -20, CardC)};
    // The countback takes a share of the handicap and keeps it as an exact fraction. Over the last
    // six holes A has 28 - 14/3 = 70/3 and B has 31 - 22/3 = 71/3, so A goes ahead. Rounded shares
    // could hide such a difference of a third.
    EXPECT_EQ(Lines(Results(entries, TCompetitionFormat::Net), TCompetitionFormat::Net),
              (std::vector<std::string>{"1 C 72 ", "2 A 73 last 6: 70/3", "3 B 73 last 6: 71/3"}));
    const fl::TCompetitionResults stableford = Results(entries, TCompetitionFormat::Stableford);
    // Points countback uses the strokes on the holes themselves, not a share of the handicap. Both
    // have 18 points over the last nine; over the last six A has 2+2+3+2+2+2 = 13 and B has
    // 1+3+2+2+2+2 = 12.
    EXPECT_EQ(Lines(stableford, TCompetitionFormat::Stableford),
              (std::vector<std::string>{"1 C 36 ", "2 A 35 last 6: 13", "3 B 35 last 6: 12"}));
    // Rows stand in order of the result, not of the entries: row 0 is C, who gives strokes back,
    // and row 2 is B.
    EXPECT_EQ(stableford.Rows[0].PlayingHandicap, -2);
    EXPECT_EQ(stableford.Rows[2].PlayingHandicap, 22);
}

TEST(Competition, StrokesOnEachHole)
{
    struct Case {
        int ph, si, strokes;
    };
    // Handicaps above 18 go round the stroke indexes again: 38 is two full rounds and 2 more, so
    // index 2 gets 3 strokes and index 3 gets 2. A plus handicap gives strokes back from index 18
    // downwards, so -2 touches 18 and 17 and leaves 16 alone.
    for (const Case c : std::vector<Case>{{0, 1, 0},   {14, 14, 1}, {14, 15, 0}, {18, 18, 1}, {22, 4, 2}, {22, 5, 1},
                                          {38, 2, 3},  {38, 3, 2},  {-2, 16, 0}, {-2, 17, -1}, {-2, 18, -1},
                                          {-20, 16, -1}, {-20, 17, -2}})
        EXPECT_EQ(fl::StrokesReceived(c.ph, c.si), c.strokes) << c.ph << " at " << c.si;
    EXPECT_EQ(fl::StablefordPoints(0, 4, 2), 0);  // not played
    EXPECT_EQ(fl::StablefordPoints(9, 4, 1), 0);  // never below nothing
    // Two points for net par: 3 strokes with one given back is a net 4 on a par 4.
    EXPECT_EQ(fl::StablefordPoints(3, 4, -1), 2); // a plus handicap's birdie
}

TEST(Competition, AllowanceRoundsHalvesUpAndWhsTakesTheUnroundedCourseHandicap)
{
    EXPECT_EQ(fl::AllowanceOf(13, 95), 12); // 12.35
    EXPECT_EQ(fl::AllowanceOf(9, 95), 9);   // 8.55
    EXPECT_EQ(fl::AllowanceOf(10, 95), 10); // 9.5, a half up
    EXPECT_EQ(fl::AllowanceOf(-3, 95), -3); // -2.85
    EXPECT_EQ(fl::AllowanceOf(-1, 50), 0);  // -0.5, a half up towards +infinity
    EXPECT_EQ(fl::AllowanceOf(17, 0), 0);

    // Index 9.6 at slope 113, rating = par: classic course handicap 10 at 95 %
    // is 9.5, so 10; the WHS course handicap 9.6 unrounded at 95 % is 9.12, so 9.
    const fl::TCompetitionCourse course = ExampleCourse();
    const fl::TIndexOnDate index{96, "9.6"};
    const auto classic = fl::ClassicCompetitionMethod()->Handicaps(index, course, 95);
    // Empty tables are enough here, since the handicaps come from the course passed in.
    fl::TCourseTable courses;
    fl::TWhsCourseTable whsCourses;
    const auto whs = fl::WhsCompetitionMethod(courses, whsCourses)->Handicaps(index, course, 95);
    ASSERT_TRUE(classic && whs);
    EXPECT_EQ(classic->CourseHandicap, 10);
    EXPECT_EQ(classic->PlayingHandicap, 10);
    EXPECT_EQ(whs->CourseHandicap, 10);
    EXPECT_EQ(whs->PlayingHandicap, 9);
    EXPECT_EQ(fl::ClassicCompetitionMethod()->DefaultAllowance(), 100);
    EXPECT_EQ(fl::WhsCompetitionMethod(courses, whsCourses)->DefaultAllowance(), 95);

    // A course without a slope yields no handicaps at all, rather than ones worked out from a
    // default.
    fl::TCompetitionCourse noSlope = course;
    noSlope.Slope = "";
    EXPECT_FALSE(fl::ClassicCompetitionMethod()->Handicaps(index, noSlope, 95));
}

TEST(Competition, GolfersWithoutAPlaceSayWhy)
{
    Holes missing = CardA;
    missing[4] = 0; // hole 5 not played: 2 points lost, no net return
    Holes nine = CardC;
    TCompetitionEntry nineEntry = Entry("N", 50, nine);
    // The card itself is a full one; the flag alone keeps this golfer out of the placing.
    nineEntry.Nine = true;
    const std::vector<TCompetitionEntry> entries{Entry("A", 140, missing), Entry("T", 100, std::nullopt, 82),
                                                 Entry("X", std::nullopt, CardB), nineEntry};

    // T has no holes but still places, as 82 less 10 is 72. A's 68 is lower, yet it is 82 less 14
    // with a hole missing, so it is shown without a place. The golfers without a place follow the
    // placed ones, here by rising gross: 70, 82 and 95.
    EXPECT_EQ(Lines(Results(entries, TCompetitionFormat::Net), TCompetitionFormat::Net),
              (std::vector<std::string>{"1 T 72 ", " N - nine holes: not in an 18-hole competition",
                                        " A 68 a hole without a score: no net return",
                                        " X - no handicap index on the day: gross only"}));
    // The two formats swap A and T: a missing hole costs Stableford only its own points, while a
    // card of totals has no holes to give points for.
    EXPECT_EQ(Lines(Results(entries, TCompetitionFormat::Stableford), TCompetitionFormat::Stableford),
              (std::vector<std::string>{"1 A 33 ", " N - nine holes: not in an 18-hole competition",
                                        " T - card of totals only: no Stableford",
                                        " X - no handicap index on the day: gross only"}));
}

TEST(Competition, TiesThatStay)
{
    // Equal cards share the place after every countback and the next place is
    // skipped; a card of totals only cannot be counted back.
    const std::vector<TCompetitionEntry> entries{Entry("A", 140, CardA), Entry("A2", 140, CardA),
                                                 Entry("B", 220, CardB), Entry("T", 100, std::nullopt, 83)};
    // One card of totals holds the whole group level, even A and B, whom a countback would
    // separate.
    EXPECT_EQ(Lines(Results(entries, TCompetitionFormat::Net), TCompetitionFormat::Net),
              (std::vector<std::string>{"1= A 73 tie: no countback on a card of totals only",
                                        "1= A2 73 tie: no countback on a card of totals only",
                                        "1= B 73 tie: no countback on a card of totals only",
                                        "1= T 73 tie: no countback on a card of totals only"}));
    // T drops out of the placing here, so the countback runs among the others: A and A2 stay level
    // at 1 and B takes place 3, as 2 is skipped.
    EXPECT_EQ(Lines(Results(entries, TCompetitionFormat::Stableford), TCompetitionFormat::Stableford),
              (std::vector<std::string>{"1= A 35 tie after countback", "1= A2 35 tie after countback",
                                        "3 B 35 last 6: 12", " T - card of totals only: no Stableford"}));
}

TEST(Competition, StablefordWithoutStrokeIndexesSaysSoAndNetStillPlaces)
{
    const std::vector<TCompetitionEntry> entries{Entry("A", 140, CardA), Entry("C", -20, CardC)};
    const fl::TCompetitionResults stableford =
        Results(entries, TCompetitionFormat::Stableford, 100, ExampleCourse(false));
    // The shortfall belongs to the whole result and names the course, so there are no rows to
    // carry a reason.
    EXPECT_TRUE(stableford.Rows.empty());
    EXPECT_EQ(stableford.Shortfall, "Stableford needs the stroke indexes of MEADOW CREEK (Course maintenance)");
    EXPECT_EQ(Lines(Results(entries, TCompetitionFormat::Net, 100, ExampleCourse(false)), TCompetitionFormat::Net),
              (std::vector<std::string>{"1 C 72 ", "2 A 73 "}));
}

TEST(Competition, StrokeIndexesCountOnlyWhenEachStandsOnce)
{
    fl::TCourseRec rec;
    rec.CourseName = "MEADOW CREEK";
    fl::TWhsCourseRec whs;
    whs.CourseName = "MEADOW CREEK";
    for (std::size_t h = 0; h < whs.StrokeIndex.size(); ++h)
        whs.StrokeIndex[h] = std::to_string(h + 1);
    EXPECT_TRUE(fl::CompetitionCourseOf(rec, &whs).StrokeIndex);
    // Now 1 stands twice and 18 is missing; one bad entry makes the whole set count as absent.
    whs.StrokeIndex[17] = "1";
    EXPECT_FALSE(fl::CompetitionCourseOf(rec, &whs).StrokeIndex);
    whs.StrokeIndex[17] = "";
    EXPECT_FALSE(fl::CompetitionCourseOf(rec, &whs).StrokeIndex);
    EXPECT_FALSE(fl::CompetitionCourseOf(rec, nullptr).StrokeIndex);
}

TEST(Competition, TheIndexPlayedOffIsTheOneOnFileBeforeTheDay)
{
    // Five scores of differential 14.6 before the day: 14.6 at 96 % is 14.0.
    // The day's own card (differential 0.0) and a later one do not count.
    std::vector<fl::TScoreRec> recs{fltest::WithDifferential(0, "20240620"), fltest::WithDifferential(0, "20240615")};
    for (const char *date : {"20240505", "20240504", "20240503", "20240502", "20240501"})
        recs.push_back(fltest::WithDifferential(146, date));
    const fl::TScoreTable scores = fltest::TableOf(recs);
    // Terms run in step with the scores, one for each, and start as the default of 18 holes.
    const fl::TWhsScoreTermsList terms(scores.Count());
    const auto classic = fl::ClassicCompetitionMethod();
    const fl::TCompetitionDay day{"20240615", "MEADOW CREEK", 2};
    const std::optional<TCompetitionEntry> entry = fl::CompetitionEntryOf("Pat Doe", "PAT", scores, terms, day, *classic);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->Gross, 80);
    EXPECT_FALSE(entry->HasHoles);
    ASSERT_TRUE(entry->Index);
    EXPECT_EQ(entry->Index->Text, "14.0");
    EXPECT_EQ(entry->Index->Tenths, 140);
    // The day itself is excluded, so on the date of the oldest score nothing is left to make an
    // index from.
    EXPECT_FALSE(classic->IndexOnDate(scores, terms, "20240501"));
    // The golfer's card of that day was played at another course, so there is no entry.
    EXPECT_FALSE(fl::CompetitionEntryOf("Pat Doe", "PAT", scores, terms, {"20240615", "PINE HOLLOW", 2}, *classic));

    // The WHS Index in effect: what the record of the scores before the day gives.
    fl::TCourseTable courses;
    fl::TWhsCourseTable whsCourses;
    const auto whs = fl::WhsCompetitionMethod(courses, whsCourses);
    // Skips the later card and the day's own, leaving the five scores from before the day. The
    // index asked for by date must equal the one from this shortened record.
    const fl::TScoreTable before = fltest::TableOf({recs.begin() + 2, recs.end()});
    const fl::TWhsRecord record =
        fl::WhsRecord(fl::WhsScoresOf(before, fl::TWhsScoreTermsList(before.Count()), courses, whsCourses));
    ASSERT_TRUE(record.Today);
    const std::optional<fl::TIndexOnDate> inEffect = whs->IndexOnDate(scores, terms, "20240615");
    ASSERT_TRUE(inEffect);
    EXPECT_EQ(inEffect->Tenths, record.Today->Index);

    // A nine of the day takes no index and no part.
    fl::TWhsScoreTermsList nineTerms(scores.Count());
    // Position 1, counted from 0, is the card of the day itself; the later card stands before it.
    nineTerms[1].Kind = "F";
    const std::optional<TCompetitionEntry> nine = fl::CompetitionEntryOf("Pat Doe", "PAT", scores, nineTerms, day, *whs);
    ASSERT_TRUE(nine);
    EXPECT_TRUE(nine->Nine);
    EXPECT_FALSE(nine->Index);
}

TEST(Competition, DaysOfTwoOrMoreGolfersNewestFirst)
{
    fl::TCompetitionDays days;
    // One golfer's two cards of a day count once.
    days.Add(fltest::TableOf({fltest::Posted("80", "70.0", "113", "XXX", "20240615", "MEADOW CREEK"),
                              fltest::Posted("81", "70.0", "113", "XXX", "20240615", "MEADOW CREEK"),
                              fltest::Posted("82", "70.0", "113", "XXX", "20240601", "ALDER BROOK")}));
    EXPECT_TRUE(days.Days().empty());
    days.Add(fltest::TableOf({fltest::Posted("90", "70.0", "113", "XXX", "20240615", "MEADOW CREEK"),
                              fltest::Posted("91", "70.0", "113", "XXX", "20240601", "ALDER BROOK"),
                              fltest::Posted("92", "70.0", "113", "XXX", "20240601", "PINE HOLLOW")}));
    // PINE HOLLOW is missing because only one golfer has a card there. A day appears once a second
    // golfer's table brings the same date and course.
    EXPECT_EQ(days.Days(), (std::vector<fl::TCompetitionDay>{{"20240615", "MEADOW CREEK", 2},
                                                             {"20240601", "ALDER BROOK", 2}}));
}

TEST(Competition, ColumnsOfTheCsvAndThePage)
{
    const fl::TCompetitionResults results =
        Results({Entry("A", 140, CardA), Entry("X", std::nullopt, CardB)}, TCompetitionFormat::Stableford);
    const fl::TColumns<fl::TCompetitionRow> columns = fl::CompetitionColumns(TCompetitionFormat::Stableford);
    EXPECT_EQ(fl::CsvRecord(fl::CsvHeader(columns)), "Position,Golfer,Short name,Gross,Handicap index,Course "
                                                     "handicap,Playing handicap,Net,Points,Tie-break");
    ASSERT_EQ(results.Rows.size(), 2U);
    EXPECT_EQ(fl::CsvRecord(fl::CsvFields(columns, results.Rows[0])), "1,A,A,87,14.0,14,14,73,35,");
    // Without an index the gross is kept, but the handicaps, net and points are left empty rather
    // than written as 0.
    EXPECT_EQ(fl::CsvRecord(fl::CsvFields(columns, results.Rows[1])),
              ",X,X,95,,,,,,no handicap index on the day: gross only");
    // On paper the format's figure, the name cut; the decided countbacks fit
    // a page of 72 characters.
    EXPECT_EQ(fl::FixedHeader(columns),
              std::vector<std::string>{"Pos  Golfer                Gross Index  CH  PH  Pts  Countback"});
    // The paper line leaves out the short name and the net, which the CSV keeps, and ends at the
    // points because there is no countback to show.
    EXPECT_EQ(fl::FixedLine(columns, results.Rows[0]), "1    A                        87  14.0  14  14   35");
    EXPECT_LE(fl::WidestLine(columns), 72U);
    EXPECT_LE(fl::WidestLine(fl::CompetitionColumns(TCompetitionFormat::Net)), 72U);
    // Fractions are reduced, and a denominator of 1 is dropped, so a whole countback figure prints
    // as a plain number.
    EXPECT_EQ(fl::FractionText({-9, 18}), "-1/2");
    EXPECT_EQ(fl::FractionText({36, 1}), "36");
}

} // namespace
