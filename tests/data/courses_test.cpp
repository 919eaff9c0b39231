/*
 * Checks how the course catalogue is read, written, cleared, sorted and first put in place, by
 * running the routines on real files in a temporary working folder and comparing tables or raw
 * bytes. A test that touches files makes its TempWorkDir before the first read or write, because
 * the file names are relative to the working folder. LoadFrom carries bytes through courses.hkc
 * into a table, and small helpers flatten tables into lists of text that compare in one step. The
 * full reader and the summary reader work on the same file, so several tests run both and hold
 * them to the same order.
 */
#include "data/courses.h"
#include "data/files.h"
#include "data/errors.h"
#include "data/text.h"

#include "exchange_procedures.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using fltest::Exists;
using fltest::ReadFile;
using fltest::TempWorkDir;
using fltest::WriteFile;

// The eighteen pars add up to the 72 in the fourth field, 36 for each nine. The last field is
// closed by "~" like the others and no line end is included, so a test can append one or put
// further fields behind it.
const std::string MeadowCreek = "MEADOW CREEK~70.5~121~72~4~4~3~5~4~4~3~4~5~4~3~4~5~4~4~3~4~5~";

std::vector<std::string> Pars(const fl::TCourseRec &rec) { return {rec.Par.begin(), rec.Par.end()}; }

// The braces in the return pick the vector's iterator-pair constructor, since a pointer into the
// list cannot become a string; each literal is converted on the way.
std::vector<std::string> ParList(std::initializer_list<const char *> pars) { return {pars.begin(), pars.end()}; }

// What the pars read as when a line has no closed field for them.
const std::vector<std::string> NoPars(18, "0");

// The names in the working folder, as the file system spells them, but for
// the lock file that stays there.
std::set<std::string> Entries()
{
    // A set, because the order in which a directory is walked is unspecified and the tests compare
    // whole folders.
    std::set<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(".")) {
        if (entry.path().filename() != fl::FolderLockFileName)
            names.insert(entry.path().filename().string());
    }
    return names;
}

// Takes the full table and the summary table alike; both number their entries from 1, so the last
// one is table[Count()].
std::vector<std::string> Names(const auto &table)
{
    std::vector<std::string> names;
    for (int n = 1; n <= table.Count(); ++n)
        names.push_back(table[n].CourseName);
    return names;
}

// Needs a TempWorkDir alive in the caller, or courses.hkc would land in whatever folder the tests
// run in. The check is an EXPECT because an ASSERT returns without a value and cannot stand in a
// function that returns a table.
fl::TCourseTable LoadFrom(const std::string &bytes)
{
    WriteFile("courses.hkc", bytes);
    fl::TCourseTable table;
    EXPECT_TRUE(fl::LoadCourses(table));
    return table;
}

// ---- Reading one line ------------------------------------------------------

struct LineCase {
    // Becomes the last part of the test's name, so it must be unique in the suite and made of
    // letters and digits.
    const char *what;
    // Without its line end, which the test adds.
    std::string line;
    std::string name, rating, slope, total;
    std::vector<std::string> pars;
};

// Found by GoogleTest through the argument's namespace; without it a failure would show the case
// as raw bytes.
void PrintTo(const LineCase &c, std::ostream *os) { *os << c.what; }

class CourseLineTest : public ::testing::TestWithParam<LineCase> {
protected:
    TempWorkDir dir;
};

TEST_P(CourseLineTest, ReadsFieldsWithTheirWidths)
{
    const LineCase &c = GetParam();
    // The added line end makes even the empty text one line, so the "EmptyLine" case still gives
    // an entry.
    const fl::TCourseTable table = LoadFrom(c.line + "\r\n");
    // Stops here on a wrong count, so that table[1] is not read from an empty table.
    ASSERT_EQ(table.Count(), 1);
    EXPECT_EQ(table[1].CourseName, c.name);
    EXPECT_EQ(table[1].Rating, c.rating);
    EXPECT_EQ(table[1].Slope, c.slope);
    EXPECT_EQ(table[1].ParTotal, c.total);
    EXPECT_EQ(Pars(table[1]), c.pars);
}

// The name placeholder, as wide as the widest name the reader keeps.
const std::string X30(30, 'X');

// A field counts once its "~" has been seen, so an empty field and an absent one differ: "~~~~"
// gives four empty texts, while an empty line leaves the placeholders. Widths are 30 for the name,
// 4 for the rating, 3 for the slope and 2 for the total. So 70.55 is kept as 70.5, 1234 as 123,
// and the 36 characters of the overlong name end after "0123" (26 letters and 4 digits). In the
// accented case 29 letters and the É make 30 characters but 31 bytes, and "BC" is cut.
INSTANTIATE_TEST_SUITE_P(
    Lines, CourseLineTest,
    ::testing::Values(
        LineCase{"FullLine", MeadowCreek, "MEADOW CREEK", "70.5", "121", "72",
                 ParList({"4", "4", "3", "5", "4", "4", "3", "4", "5", "4", "3", "4", "5", "4", "4", "3", "4", "5"})},
        // A par is read one digit wide and the total two: 10 comes back as 1,
        // a total of 108 as 10.
        LineCase{"WideParAndTotal", "WIDE~71.0~130~108~10~4~4~4~4~4~4~4~4~4~4~4~4~4~4~4~4~12~", "WIDE", "71.0", "130",
                 "10", ParList({"1", "4", "4", "4", "4", "4", "4", "4", "4", "4", "4", "4", "4", "4", "4", "4", "4", "1"})},
        LineCase{"EndsAfterSlope", "SHORT~68.2~98~", "SHORT", "68.2", "98", "00", NoPars},
        LineCase{"EmptyLine", "", X30, "XXXX", "XXX", "00", NoPars},
        // Characters after the last "~" are not a field.
        LineCase{"UnclosedLastField", "OPEN~70.1~115~71~5", "OPEN", "70.1", "115", "71", NoPars},
        LineCase{"EmptyFields", "~~~~", "", "", "", "", NoPars},
        LineCase{"OverlongFieldsCut", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789~70.55~1234~72~", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123",
                 "70.5", "123", "72", NoPars},
        // Only the first 120 characters of a line are read: a name whose "~"
        // lies beyond them is never closed.
        LineCase{"LineCutAt120", std::string(125, 'N') + "~70.0~113~", X30, "XXXX", "XXX", "00", NoPars},
        // Widths count characters: a cut never splits an accented letter.
        LineCase{"CharactersNotBytes", std::string(29, 'A') + "\xC3\x89" "BC~70.0~113~", std::string(29, 'A') + "\xC3\x89",
                 "70.0", "113", "00", NoPars},
        LineCase{"FieldsBeyondTheLastIgnored", MeadowCreek + "EXTRA~MORE~", "MEADOW CREEK", "70.5", "121", "72",
                 ParList({"4", "4", "3", "5", "4", "4", "3", "4", "5", "4", "3", "4", "5", "4", "4", "3", "4", "5"})}),
    [](const auto &info) { return std::string(info.param.what); });

// ---- The file as a whole ---------------------------------------------------

TEST(CourseFile, ReadsEveryLineEndAndKeepsEmptyLinesAsEntries)
{
    TempWorkDir dir;
    // CR LF, a bare LF and a last line with no end stand in one file. The empty second line takes
    // number 2, so TWO is entry 3.
    const fl::TCourseTable table = LoadFrom("ONE~70.0~113~\r\n\r\nTWO~71.0~120~\nTHREE~72.0~125~");
    EXPECT_EQ(Names(table), (std::vector<std::string>{"ONE", X30, "TWO", "THREE"}));
}

TEST(CourseFile, OldFilesWithLoneCrLineEndsAreReadLineByLine)
{
    TempWorkDir dir;
    // The doubled CR encloses an empty line, which becomes entry 3; the CR at the very end closes
    // THREE and starts no fifth entry.
    const fl::TCourseTable table = LoadFrom("ONE~70.0~113~\rTWO~71.0~120~\r\rTHREE~72.0~125~\r");
    EXPECT_EQ(Names(table), (std::vector<std::string>{"ONE", "TWO", X30, "THREE"}));
    fl::TCourseSummaryTable summaries;
    ASSERT_TRUE(fl::LoadCourseSummaries(summaries));
    EXPECT_EQ(summaries.Count(), 4);
    EXPECT_EQ(summaries[4].Slope, "125");
}

TEST(CourseFile, SavedFieldsCannotSplitTheirLine)
{
    TempWorkDir dir;
    fl::TCourseTable table;
    // A course name pasted with its line end, and a "~" typed into a rating.
    table[table.Add()] = {"PASTED~NAME\r\n", "70~5", std::string("121\0" "9", 5), {}, "72"};
    // The empty braces above leave the pars as empty texts, so they are set to "0" by hand.
    table[1].Par.fill("0");
    fl::SaveCourses(table);
    // "~", CR and LF are dropped and the text around them is kept, so "70~5" becomes 705. The
    // slope stops at its NUL: of its five characters only "121" is written, and the 9 after the
    // NUL is lost.
    EXPECT_EQ(ReadFile("courses.hkc"), "PASTEDNAME~705~121~72~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~\r\n");
    // Had the "~" in the name been written, the name would read back as PASTED and the later
    // fields would have moved one place on. The total still in fourth place shows that nothing
    // shifted.
    fl::TCourseTable back;
    ASSERT_TRUE(fl::LoadCourses(back));
    ASSERT_EQ(back.Count(), 1);
    EXPECT_EQ(back[1].CourseName, "PASTEDNAME");
    EXPECT_EQ(back[1].ParTotal, "72");
}

TEST(CourseFile, HoldsMoreThanTheCapacityWhenTheFileDoes)
{
    TempWorkDir dir;
    std::string bytes;
    // One line more than the capacity; the loader must not drop the surplus course.
    for (int n = 0; n < fl::MaxCourses + 1; ++n)
        bytes += "C" + std::to_string(n) + "~70.0~113~\r\n";
    const fl::TCourseTable table = LoadFrom(bytes);
    EXPECT_EQ(table.Count(), fl::MaxCourses + 1);
    // Full() has to hold above the capacity too, so it cannot be a plain test for equality.
    EXPECT_TRUE(table.Full());
}

TEST(CourseFile, SavesFieldsInFileOrderWithCrLf)
{
    TempWorkDir dir;
    fl::TCourseTable table;
    fl::TCourseRec &rec = table[table.Add()];
    rec.CourseName = "MEADOW CREEK";
    rec.Rating = "70.5";
    rec.Slope = "121";
    rec.ParTotal = "72";
    const char *pars[] = {"4", "4", "3", "5", "4", "4", "3", "4", "5", "4", "3", "4", "5", "4", "4", "3", "4", "5"};
    for (int h = 0; h < 18; ++h)
        rec.Par[static_cast<std::size_t>(h)] = pars[h];
    table.Add(); // placeholders only
    fl::SaveCourses(table);
    // The total goes out before the pars, although the record keeps Par ahead of ParTotal. An
    // entry that was added and left alone is saved as a complete line of placeholders.
    EXPECT_EQ(ReadFile("courses.hkc"), MeadowCreek + "\r\n" + X30 + "~XXXX~XXX~00~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~\r\n");
}

TEST(CourseFile, WideValuesAreWrittenWholeAndReadBackShort)
{
    TempWorkDir dir;
    fl::TCourseTable table;
    fl::TCourseRec &rec = table[table.Add()];
    rec.CourseName = "WIDE";
    rec.Rating = "71.0";
    rec.Slope = "130";
    rec.ParTotal = "108";
    rec.Par[0] = "10";
    fl::SaveCourses(table);
    // Saving does not cut to the reading widths, and the seventeen pars left alone keep the "0"
    // they got from Add.
    EXPECT_EQ(ReadFile("courses.hkc"), "WIDE~71.0~130~108~10~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~\r\n");

    // Save and load are no round trip for wide values: the par 10 returns as 1 and the total 108
    // as 10, so saving this second table would store the short values.
    fl::TCourseTable back;
    ASSERT_TRUE(fl::LoadCourses(back));
    EXPECT_EQ(back[1].Par[0], "1");
    EXPECT_EQ(back[1].ParTotal, "10");
}

TEST(CourseFile, ClearCourseRecPutsBackThePlaceholders)
{
    fl::TCourseTable table;
    fl::TCourseRec &rec = table[table.Add()];
    rec = {"MEADOW CREEK", "70.5", "121", {}, "72"};
    // Any par other than "0" will do, so that the reset below can be seen.
    rec.Par.fill("4");
    // The entry is reset in place and not removed: it can still be read as number 1 afterwards.
    fl::ClearCourseRec(table, 1);
    EXPECT_EQ(table[1].CourseName, X30);
    EXPECT_EQ(table[1].Rating, "XXXX");
    EXPECT_EQ(table[1].Slope, "XXX");
    EXPECT_EQ(table[1].ParTotal, "00");
    EXPECT_EQ(Pars(table[1]), NoPars);
}

// ---- Sorting ---------------------------------------------------------------

TEST(CourseSort, OrdersByCharacterCodeWithTheExchangeSortsTieOrder)
{
    TempWorkDir dir;
    // Capitals before small letters, a prefix before the longer name; the two
    // equal names change places, as the exchange sort leaves them.
    fl::TCourseTable table = LoadFrom("Pine~1~~\r\nPINE~2~~\r\nPINE VALLEY~3~~\r\nOAK~4~~\r\nPINE~5~~\r\n");
    fl::SortCourses(table);
    // The rating tells where an entry stood in the file, which separates the two courses named
    // PINE. A stable sort would leave PINE/2 ahead of PINE/5 and fail here.
    std::vector<std::string> order;
    for (int n = 1; n <= table.Count(); ++n)
        order.push_back(table[n].CourseName + "/" + table[n].Rating);
    EXPECT_EQ(order, (std::vector<std::string>{"OAK/4", "PINE/5", "PINE/2", "PINE VALLEY/3", "Pine/1"}));

    fl::TCourseSummaryTable summaries;
    ASSERT_TRUE(fl::LoadCourseSummaries(summaries));
    fl::SortCourses(summaries);
    std::vector<std::string> summaryOrder;
    for (int n = 1; n <= summaries.Count(); ++n)
        summaryOrder.push_back(summaries[n].CourseName + "/" + summaries[n].Rating);
    // Both tables must agree even on ties, so that an entry number means the same course in either
    // list.
    EXPECT_EQ(summaryOrder, order);
}

// ---- The summary reader ----------------------------------------------------

TEST(CourseSummaries, TakeTheFirstFourFieldsWithTheirOwnPlaceholders)
{
    TempWorkDir dir;
    WriteFile("courses.hkc", MeadowCreek + "\r\nWIDE~71.0~130~108~10~\r\nSHORT~68.2~\r\n\r\n");
    fl::TCourseSummaryTable table;
    ASSERT_TRUE(fl::LoadCourseSummaries(table));
    ASSERT_EQ(table.Count(), 4);
    // Joins the four fields with "|" so that one comparison covers the row and a failure shows all
    // of it.
    const auto row = [&](int n) {
        return table[n].CourseName + "|" + table[n].Rating + "|" + table[n].Slope + "|" + table[n].ParTotal;
    };
    EXPECT_EQ(row(1), "MEADOW CREEK|70.5|121|72");
    EXPECT_EQ(row(2), "WIDE|71.0|130|10");
    // The missing slope and total read as "000" and "00", and an empty line's rating as "00.0",
    // where the full reader puts "XXX" and "XXXX". Only the name placeholder and the total's are
    // the same in both.
    EXPECT_EQ(row(3), "SHORT|68.2|000|00");
    EXPECT_EQ(row(4), X30 + "|00.0|000|00");
}

// ---- First use: the delivered catalogue ------------------------------------

TEST(CourseInstall, FirstLoadMovesTheSampleIntoPlace)
{
    TempWorkDir dir;
    // Out of alphabetical order on purpose: loading must keep the order of the file.
    const std::string sample = "ZETA~70.0~113~72~\r\nALPHA~69.0~101~70~\r\n";
    WriteFile("sample.hkc", sample);
    fl::TCourseTable table;
    ASSERT_TRUE(fl::LoadCourses(table));
    EXPECT_EQ(Names(table), (std::vector<std::string>{"ZETA", "ALPHA"}));
    EXPECT_FALSE(Exists("sample.hkc"));
    EXPECT_EQ(ReadFile("courses.hkc"), sample);
}

TEST(CourseInstall, SummaryLoaderInstallsTooAndFindsNamesInAnyCase)
{
    TempWorkDir dir;
    WriteFile("SAMPLE.HKC", "ZETA~70.0~113~72~\r\n");
    fl::TCourseSummaryTable table;
    ASSERT_TRUE(fl::LoadCourseSummaries(table));
    EXPECT_EQ(Names(table), std::vector<std::string>{"ZETA"});
    // The sample is found under its capital name but put in place as lower-case courses.hkc.
    // Comparing the folder's own spelling shows this even where the file system ignores case.
    EXPECT_EQ(Entries(), std::set<std::string>{"courses.hkc"});
}

TEST(CourseInstall, NeitherFileGivesAnEmptyTableAndTheFailure)
{
    TempWorkDir dir;
    fl::TCourseTable table;
    // An entry from before, so that a failed load has to empty the table and not just leave it
    // alone.
    table.Add();
    EXPECT_FALSE(fl::LoadCourses(table));
    EXPECT_EQ(table.Count(), 0);
    fl::TCourseSummaryTable summaries;
    summaries.Add();
    EXPECT_FALSE(fl::LoadCourseSummaries(summaries));
    EXPECT_EQ(summaries.Count(), 0);
    // A failed load must not leave an empty course file behind, as the next load would take that
    // for the catalogue.
    EXPECT_TRUE(Entries().empty());
}

TEST(CourseInstall, AnExistingCourseFileInAnyCaseLeavesTheSampleAlone)
{
    TempWorkDir dir;
    WriteFile("Courses.HKC", "OWN~70.0~113~72~\r\n");
    WriteFile("sample.hkc", "SAMPLE~70.0~113~72~\r\n");
    fl::TCourseTable table;
    ASSERT_TRUE(fl::LoadCourses(table));
    EXPECT_EQ(Names(table), std::vector<std::string>{"OWN"});
    EXPECT_TRUE(Exists("sample.hkc"));

    // Saving writes back into the file that is there, not beside it.
    table[1].Rating = "71.5";
    fl::SaveCourses(table);
    EXPECT_EQ(ReadFile("Courses.HKC"), "OWN~71.5~113~72~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~\r\n");
    // The exact list of names shows that saving made no second file spelled courses.hkc.
    EXPECT_EQ(Entries(), (std::set<std::string>{"Courses.HKC", "sample.hkc"}));
}

template <class Rec>
std::vector<std::string> NamesAndRatings(const fl::Table<Rec, fl::MaxCourses> &table)
{
    std::vector<std::string> out;
    for (int n = 1; n <= table.Count(); ++n)
        out.push_back(table[n].CourseName + "/" + table[n].Rating);
    return out;
}

TEST(CourseSort, MatchesTheExchangeProcedureOnRandomTables)
{
    // A fixed seed, so that a failing round can be run again.
    std::mt19937 rng(1996);
    // Six names for up to 119 entries give many ties, and the empty name is among them.
    const std::vector<std::string> pool{"PINE", "PINE VALLEY", "Pine", "OAK", "OAKMONT", ""};
    const auto less = [](const auto &a, const auto &b) { return fl::TrueText(a.CourseName) < fl::TrueText(b.CourseName); };
    for (int round = 0; round < 200; ++round) {
        const int n = static_cast<int>(rng() % 120);
        std::vector<std::string> names;
        // Odd rounds draw from the pool and so test ties; even rounds use distinct names, shuffled
        // below because they are made in counting order.
        for (int k = 0; k < n; ++k)
            names.push_back(round % 2 ? pool[rng() % pool.size()] : "COURSE " + std::to_string(k));
        if (round % 2 == 0)
            std::shuffle(names.begin(), names.end(), rng);
        fl::TCourseTable table;
        fl::TCourseSummaryTable summaries;
        for (int k = 0; k < n; ++k) {
            fl::TCourseRec &rec = table[table.Add()];
            rec.CourseName = names[static_cast<std::size_t>(k)];
            // The starting place, which makes entries with equal names tell apart after sorting.
            rec.Rating = std::to_string(k);
            fl::TCourseSummaryRec &summary = summaries[summaries.Add()];
            summary.CourseName = rec.CourseName;
            summary.Rating = rec.Rating;
        }
        // Copied before any sorting, so that the reference procedure and the routine start from
        // the same order.
        fl::TCourseTable expected = table;
        fltest::LeastFirstByExchanges(expected.Entries(), less);
        fl::SortCourses(table);
        fl::SortCourses(summaries);
        ASSERT_EQ(NamesAndRatings(table), NamesAndRatings(expected)) << "round " << round;
        ASSERT_EQ(NamesAndRatings(summaries), NamesAndRatings(expected)) << "round " << round;
    }
}

} // namespace
