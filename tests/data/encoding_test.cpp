/*
 * Checks that text in UTF-16 or UTF-32 is told from readable text, and that data files in UTF-16
 * are refused without being changed. Utf16Le and Widened build the bytes from plain text. The
 * recognition test gives them straight to WideEncodingOf. The other tests write them to a data
 * file, run a load or a save through ExpectRefusedAsUtf16, and then compare the file with what was
 * written.
 */
#include "data/courses.h"
#include "data/encoding.h"
#include "data/errors.h"
#include "data/golferscores.h"
#include "data/roster.h"
#include "data/scores.h"
#include "data/whsfiles.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>

using namespace std::string_literals;
using fltest::ReadFile;
using fltest::TempWorkDir;
using fltest::WriteFile;

namespace {

// The text as a Windows editor saves it "Unicode": UTF-16 little-endian,
// each ASCII character followed by a NUL.
std::string Utf16Le(std::string_view ascii, bool withMark)
{
    std::string bytes = withMark ? "\xFF\xFE"s : std::string();
    // The letter A becomes the bytes 41 00. A byte such as 0xE9 works as well, since Latin-1
    // characters have the same numbers in Unicode.
    for (const char c : ascii)
        bytes += std::string{c, '\0'};
    return bytes;
}

// Puts each character into a unit of width bytes, at index place, with NULs around it: A with
// width 2 and place 1 is 00 41, big-endian, and with width 4 and place 0 it is 41 00 00 00. The
// place must be less than the width.
std::string Widened(std::string_view ascii, std::size_t width, std::size_t place)
{
    std::string bytes;
    for (const char c : ascii) {
        std::string unit(width, '\0');
        unit[place] = c;
        bytes += unit;
    }
    return bytes;
}

// use refuses file as UTF-16 with the file named.
void ExpectRefusedAsUtf16(const std::string &file, const std::function<void()> &use)
{
    // An exception of another type is not caught here and fails the test that called.
    try {
        use();
        ADD_FAILURE() << file << " was read";
    } catch (const fl::EInOutError &e) {
        EXPECT_EQ(e.code(), EILSEQ);
        // The complete text is compared, so the message has to name the file exactly as the case
        // gives it.
        EXPECT_EQ(e.what(), "The file " + file
                                + " is in UTF-16 (little-endian), which the program cannot read; it was left as it "
                                  "is. Save it as UTF-8 or ANSI and try again.");
    }
}

} // namespace

TEST(WideEncoding, KnownByItsByteOrderMarkOrItsNuls)
{
    const std::string roster = "Pat Smith~SMITH~\r\n";
    // The UTF-32 little-endian mark begins with the two bytes of the UTF-16 one, so the longer
    // mark has to be told apart from the shorter. The last two cases hold NULs and are still
    // readable: a few of them in or before a name do not make a wide encoding, even where the text
    // starts with 00 50 as a big-endian P would.
    struct {
        const char *name;
        std::string bytes;
        const char *encoding; // none: readable
    } cases[] = {
        {"UTF-16 LE with its mark", Utf16Le(roster, true), "UTF-16 (little-endian)"},
        {"UTF-16 LE without", Utf16Le(roster, false), "UTF-16 (little-endian)"},
        {"UTF-16 BE with its mark", "\xFE\xFF"s + Widened(roster, 2, 1), "UTF-16 (big-endian)"},
        {"UTF-16 BE without", Widened(roster, 2, 1), "UTF-16 (big-endian)"},
        {"UTF-32 LE with its mark", "\xFF\xFE\0\0"s + Widened(roster, 4, 0), "UTF-32 (little-endian)"},
        {"UTF-32 LE without", Widened(roster, 4, 0), "UTF-32 (little-endian)"},
        {"UTF-32 BE with its mark", "\0\0\xFE\xFF"s + Widened(roster, 4, 3), "UTF-32 (big-endian)"},
        {"UTF-32 BE without", Widened(roster, 4, 3), "UTF-32 (big-endian)"},
        {"UTF-16 with names beyond ASCII", Utf16Le("Jos\xE9~JOSE~\r\nZo\xEB~ZOE~\r\n", true), "UTF-16 (little-endian)"},
        {"plain", roster, nullptr},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + roster, nullptr},
        {"Windows-1252", "Jos\xE9 \xC1lvarez~JOSE~\r\n", nullptr},
        {"empty", "", nullptr},
        {"one character", "A", nullptr},
        {"names cut by NULs", "PAT\0\0\0\0\0~SMITH\0\0\0~\r\nLEE\0\0\0\0~JONES~\r\n"s, nullptr},
        {"a name of one NUL first", "\0Pat Smith~SMITH~\r\n"s, nullptr},
    };
    for (const auto &c : cases) {
        const std::optional<std::string_view> found = fl::WideEncodingOf(c.bytes);
        if (c.encoding)
            EXPECT_EQ(found, std::optional<std::string_view>(c.encoding)) << c.name;
        else
            EXPECT_EQ(found, std::nullopt) << c.name;
    }
}

// The roster, the catalogue and a score file in UTF-16 are refused on
// loading with the file and its encoding named, and stay as they are.
TEST(WideEncoding, TheClassicFilesAreRefusedOnLoadingAndLeftAsTheyAre)
{
    TempWorkDir dir;
    // The same file appears with more than one loader, since each way of reading it has to refuse
    // by itself.
    const struct {
        const char *file;
        std::function<void()> load;
    } cases[] = {
        {"golfers.hkc", [] { fl::TRoster roster; fl::LoadRoster(roster); }},
        {"courses.hkc", [] { fl::TCourseTable courses; static_cast<void>(fl::LoadCourses(courses)); }},
        {"courses.hkc", [] { fl::TCourseSummaryTable courses; static_cast<void>(fl::LoadCourseSummaries(courses)); }},
        {"SMITH.hkp", [] { fl::TScoreTable scores; fl::LoadScores(scores, "SMITH"); }},
        {"SMITH.hkp", [] { fl::TScoreTable scores; fl::LoadScoresNewestFirst(scores, "SMITH"); }},
    };
    for (const auto &c : cases) {
        // A score line goes into the roster and the catalogue as well; the refusal depends on the
        // encoding and not on whether the fields fit the file.
        const std::string bytes = Utf16Le("19960826~MEADOW CREEK~85~70.5~121~~\r\n", true);
        WriteFile(c.file, bytes);
        ExpectRefusedAsUtf16(c.file, c.load);
        EXPECT_EQ(ReadFile(c.file), bytes);
    }
}

// The ".whs" files beside the catalogue and a golfer's scores are refused the
// same way, by every reader and by the saves that read them first: neither
// they nor the classic files beside them are written.
TEST(WideEncoding, TheWhsFilesAreRefusedAndNothingIsSavedOverThem)
{
    // The classic score file is readable, so a refusal can come only from the ".whs" file beside
    // it.
    const std::string scores = "20240601~MEADOW CREEK~85~70.5~121~~\r\n";
    // The lambda that posts it holds a reference, so it must outlive the loop below.
    fl::TScoreEntry entry;
    entry.Card.Date = "20240608";
    entry.Card.CourseName = "MEADOW CREEK";
    entry.Card.Score = "88";
    entry.Card.Rating = "70.5";
    entry.Card.Slope = "121";
    entry.Terms = {"F", "1"};
    const struct {
        const char *name;
        const char *file;
        std::function<void()> use;
    } cases[] = {
        {"courses loaded", "courses.whs", [] { fl::TWhsCourseTable t; fl::LoadWhsCourses(t); }},
        {"courses loaded for a save over them", "courses.whs",
         [] {
             fl::TWhsCourseTable t;
             fl::TTableMark mark;
             fl::LoadWhsCoursesMarked(t, mark);
         }},
        {"a course stored", "courses.whs",
         [] {
             fl::TWhsCourseRec rec;
             rec.CourseName = "NEW";
             rec.FrontRating = "35.0";
             fl::StoreWhsCourse(rec);
         }},
        {"terms loaded", "SMITH.whs", [] { static_cast<void>(fl::LoadWhsScoreEntries("SMITH")); }},
        {"scores and terms loaded", "SMITH.whs", [] { fl::TGolferScores("SMITH").Load(); }},
        {"a score posted", "SMITH.whs", [&] { fl::TGolferScores("SMITH").Append(entry); }},
        {"the scores saved", "SMITH.whs",
         [] {
             // This load succeeds, as the scores themselves are plain text; the refusal has to
             // come from the save on the next line.
             fl::TScoreTable table;
             fl::LoadScores(table, "SMITH");
             fl::SaveScoresWithTerms(table, "SMITH", {fl::TWhsScoreTerms{"B", "0"}});
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so a refused file from an earlier one cannot cause the error
        // in a later one.
        TempWorkDir dir;
        WriteFile("SMITH.hkp", scores);
        const std::string bytes = Utf16Le("20240601~MEADOW CREEK~1~F~0~\r\n", true);
        WriteFile(c.file, bytes);
        ExpectRefusedAsUtf16(c.file, c.use);
        EXPECT_EQ(ReadFile(c.file), bytes);
        // A save that wrote the scores first and met the unreadable terms afterwards would be
        // caught here, with the two files no longer matching.
        EXPECT_EQ(ReadFile("SMITH.hkp"), scores);
    }
}
