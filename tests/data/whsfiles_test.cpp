#include "data/golferscores.h"
#include "data/roster.h"
#include "data/scores.h"
#include "data/whsfiles.h"

#include "support/faults.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using fltest::Exists;
using fltest::FaultScope;
using fltest::ReadFile;
using fltest::TempWorkDir;
using fltest::WriteFile;

const std::string MeadowCreekWhs =
    "MEADOW CREEK~7~15~11~1~3~17~13~9~5~8~16~12~2~4~18~14~10~6~35.1~119~35.4~123~\r\n";

fl::TScoreRec Score(const char *date, const char *course, const char *gross)
{
    fl::TScoreRec rec;
    rec.Date = date;
    rec.CourseName = course;
    rec.Score = gross;
    rec.Rating = "70.5";
    rec.Slope = "121";
    return rec;
}

// Newest first, as kept: two scores of 06/01/2024 at MEADOW CREEK.
fl::TScoreTable ThreeScores()
{
    fl::TScoreTable table;
    table[table.Add()] = Score("20240601", "MEADOW CREEK", "44");
    table[table.Add()] = Score("20240601", "MEADOW CREEK", "88");
    table[table.Add()] = Score("20240515", "ALDER BROOK", "90");
    return table;
}

// Runs work; at the first step of the file layer on this thread that at
// picks, another save (save, as another program would make it) starts on a
// thread of its own and is given a moment to finish. A save that must wait
// for the folder's lock is still waiting then, and goes on when work is done.
// Whether the other save waited.
bool OtherSaveWaited(const std::function<bool(fl::TFileStep, std::string_view)> &at,
                     const std::function<void()> &work, const std::function<void()> &save)
{
    const std::thread::id self = std::this_thread::get_id();
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    std::thread other;
    bool waited = false;
    FaultScope fault([&](fl::TFileStep step, std::string_view path) {
        if (other.joinable() || std::this_thread::get_id() != self || !at(step, path))
            return 0;
        other = std::thread([&] {
            try {
                save();
            } catch (const std::exception &e) {
                ADD_FAILURE() << "the other save failed: " << e.what();
            }
            done.set_value();
        });
        waited = finished.wait_for(std::chrono::milliseconds(300)) == std::future_status::timeout;
        return 0;
    });
    work();
    if (!other.joinable()) {
        ADD_FAILURE() << "the other save never started";
        return false;
    }
    other.join();
    return waited;
}

TEST(WhsCourseFile, IsReadAndWrittenWholeInTheFieldScheme)
{
    TempWorkDir dir;
    fl::TWhsCourseTable table;
    fl::LoadWhsCourses(table);
    EXPECT_EQ(table.Count(), 0);
    fl::SaveWhsCourses(table);
    EXPECT_FALSE(Exists("courses.whs")) << "a folder that never used the system gets no file";

    WriteFile("courses.whs", MeadowCreekWhs + "ALDER BROOK" + std::string(23, '~') + "\r\n");
    fl::LoadWhsCourses(table);
    ASSERT_EQ(table.Count(), 2);
    EXPECT_EQ(table[1].CourseName, "MEADOW CREEK");
    EXPECT_EQ(table[1].StrokeIndex[0], "7");
    EXPECT_EQ(table[1].StrokeIndex[17], "6");
    EXPECT_EQ(table[1].FrontRating, "35.1");
    EXPECT_EQ(table[1].BackSlope, "123");
    EXPECT_EQ(table[2].StrokeIndex[4], "");
    ASSERT_NE(fl::FindWhsCourse(table, "ALDER BROOK"), nullptr);
    EXPECT_EQ(fl::FindWhsCourse(table, "NOWHERE"), nullptr);

    const std::string before = ReadFile("courses.whs");
    fl::SaveWhsCourses(table);
    EXPECT_EQ(ReadFile("courses.whs"), before);
    table.Clear();
    fl::SaveWhsCourses(table);
    EXPECT_EQ(ReadFile("courses.whs"), "") << "a file that exists is written even empty";
}

// The line that names a score by its fingerprint and number among equal ones.
std::string TermsLine(const fl::TScoreRec &rec, int copy, const std::string &kind, const std::string &pcc)
{
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llX",
                  static_cast<unsigned long long>(fl::StoredScoreFingerprint(fl::ScoreAsStored(rec))));
    return std::string(fl::TrueText(rec.Date)) + "~" + std::string(fl::TrueText(rec.CourseName)) + "~" + hex + "."
           + std::to_string(copy) + "~" + kind + "~" + pcc + "~\r\n";
}

// A score is known by the fingerprint of the line it is written as, whatever
// its fields hold that the line leaves out.
TEST(WhsScoreFile, AScoresFingerprintIsThatOfItsLine)
{
    const std::vector<std::string> comments{"", "WINDY", "A~B", "LINE\r\nBREAK", "LONE\rCR\n", std::string("NUL\0HIDDEN", 10),
                                            std::string(fl::CommentLimit, 'W')};
    for (const std::string &comment : comments) {
        fl::TScoreRec rec;
        rec.Date = "20240601";
        rec.CourseName = "MEADOW~CREEK";
        rec.Score = "84";
        rec.Rating = "70.5";
        rec.Slope = "121";
        rec.Comment = comment;
        rec.HoleScore[0] = "5";
        rec.Putts[17] = "2";
        rec.AdjScore = "83";
        std::string line;
        fl::AppendScoreLine(line, rec);
        EXPECT_EQ(fl::StoredScoreFingerprint(rec), fl::WhsFingerprint(line)) << line;
    }
}

// A score file's line of 43 closed fields: date, course, score, rating,
// slope, comment, holes, putts and adjusted score.
std::string ScoreLine(const std::string &date, const std::string &course, const std::string &score,
                      const std::string &comment)
{
    std::string line = date + "~" + course + "~" + score + "~70.5~121~" + comment + "~";
    for (int h = 0; h < 2 * fl::HolesPerRound; ++h)
        line += std::to_string(h % 5 + 1) + "~";
    return line + "83~";
}

// The terms found for a table just read are the same whether its scores are
// named from their lines' bytes or from the records; the bytes are taken
// only for a line that reads back to exactly them.
TEST(WhsScoreFile, AScoreIsNamedFromItsLineOnlyWhereTheLineReadsBackToIt)
{
    const std::string course = "MEADOW CREEK";
    const std::string other = ScoreLine("20200101", course, "90", "");
    const std::string wide(fl::CourseNameLimit - 1, 'C');
    const std::string plain = ScoreLine("20240601", course, "84", "");
    struct {
        const char *what;
        std::string line;
        bool readsBack;
        bool decoded = false; // the whole file, read as Windows-1252
    } const cases[] = {
        {"every field within its width", ScoreLine("20240601", course, "84", "WINDY"), true},
        {"an empty comment", plain, true},
        {"a score wider than it is read", ScoreLine("20240601", course, "1084", ""), false},
        {"a six-digit date", ScoreLine("240601", course, "84", ""), false},
        {"a course as wide as it is read, of more bytes", ScoreLine("20240601", wide + "\xC3\x89", "84", ""), true},
        {"a course wider than it is read", ScoreLine("20240601", wide + "\xC3\x89" + "C", "84", ""), false},
        {"a field missing", plain.substr(0, plain.size() - 3), false},
        {"a field more", plain + "7~", false},
        {"something after the last field", plain + "7", false},
        {"an unclosed comment", "20240601~" + course + "~84~70.5~121~OLD FORM", false},
        {"a Windows-1252 comment", ScoreLine("20240601", course, "84", "CAF\xC9"), false, true},
        {"a NUL in the comment", ScoreLine("20240601", course, "84", std::string("NUL\0HIDDEN", 10)), false},
        {"a date of more bytes than a number holds", ScoreLine("2024060\xC3\x89", course, "84", ""), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TempWorkDir dir;
        WriteFile(fl::ScoreFileName("TESTER"), other + "\r\n" + c.line + "\r\n");
        fl::TScoreTable table;
        std::vector<fl::TStoredLine> lines;
        const fl::TFileMark mark = fl::LoadScoresMarked(table, "TESTER", lines);
        ASSERT_EQ(table.Count(), 2);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(fl::LineReadsBack(table[1], mark.Bytes().substr(lines[0].At, lines[0].Size)), c.readsBack);
        EXPECT_EQ(mark.Bytes().substr(lines[1].At, lines[1].Size), c.decoded ? "" : other)
            << "the older line, sorted after it";

        std::string whs;
        for (int n = 1; n <= table.Count(); ++n) {
            char hex[17];
            std::snprintf(hex, sizeof hex, "%016llX",
                          static_cast<unsigned long long>(fl::StoredScoreFingerprint(table[n])));
            whs += std::string(fl::TrueText(table[n].Date)) + "~" + std::string(fl::TrueText(table[n].CourseName))
                   + "~" + hex + ".1~18~" + std::to_string(n) + "~\r\n";
        }
        const std::vector<fl::TWhsScoreEntry> entries = fl::ReadWhsScoreEntries(whs);
        const fl::TWhsScoreTermsList terms = fl::WhsScoreTerms(table, entries, mark.Bytes(), lines);
        EXPECT_EQ(terms, fl::WhsScoreTerms(table, entries, mark.Bytes()));
        ASSERT_EQ(terms.size(), 2u);
        EXPECT_EQ(terms[0].Pcc, "1");
        EXPECT_EQ(terms[1].Pcc, "2");
    }
}

TEST(WhsScoreFile, KindAndPccAreKeyedByTheScoreItself)
{
    TempWorkDir dir;
    const fl::TScoreTable table = ThreeScores();
    fl::TWhsScoreTermsList terms(3);
    terms[1] = {"F", "1"}; // the second of the two scores of 06/01/2024
    fl::SaveScoresWithTerms(table, "SMITH", terms);
    EXPECT_EQ(ReadFile("SMITH.whs"), TermsLine(table[2], 1, "F", "1"));

    const fl::TWhsScoreTermsList read = fl::LoadWhsScoreTerms(table, "SMITH");
    EXPECT_EQ(read, terms);
    EXPECT_TRUE(read[0].IsDefault()) << "a score without an entry is 18 holes with PCC 0";

    // Equal scores are told apart by their number among them.
    fl::TScoreTable twins;
    twins[twins.Add()] = Score("20240601", "MEADOW CREEK", "88");
    twins[twins.Add()] = Score("20240601", "MEADOW CREEK", "88");
    fl::SaveScoresWithTerms(twins, "SMITH", {{}, {"B", "2"}});
    EXPECT_EQ(ReadFile("SMITH.whs"), TermsLine(twins[2], 2, "B", "2"));
    EXPECT_EQ(fl::LoadWhsScoreTerms(twins, "SMITH"), (fl::TWhsScoreTermsList{{}, {"B", "2"}}));
}

TEST(WhsScoreFile, ALineNamesItsScoreWhateverDateAndCourseItShows)
{
    TempWorkDir dir;
    const fl::TScoreTable table = ThreeScores();
    fl::SaveScoresWithTerms(table, "SMITH", fl::TWhsScoreTermsList(3));
    // The name picks the score; date and course, edited by hand, mislead.
    std::string line = TermsLine(table[2], 1, "F", "1");
    line.replace(0, std::string_view("20240601~MEADOW CREEK").size(), "20240515~ALDER BROOK");
    WriteFile("SMITH.whs", TermsLine(table[3], 1, "B", "2") + line);
    EXPECT_EQ(fl::LoadWhsScoreTerms(table, "SMITH"), (fl::TWhsScoreTermsList{{}, {"F", "1"}, {"B", "2"}}));
}

// The 18-hole scores of the classic figures, however the ".whs" file names
// its nines: exactly the summaries of the scores as the golfer's files read
// as one, less the nines.
TEST(WhsScoreFile, The18HoleSummariesLeaveOutJustTheNines)
{
    TempWorkDir dir;
    const fl::TScoreTable three = ThreeScores(); // 44 and 88 of 06/01/2024, 90 of 05/15/2024
    fl::TScoreTable twins;
    twins[twins.Add()] = Score("20240601", "MEADOW CREEK", "88");
    twins[twins.Add()] = Score("20240601", "MEADOW CREEK", "88");
    twins[twins.Add()] = Score("20240515", "ALDER BROOK", "90");
    // A date that packs into no number (nine bytes), in no order on file.
    fl::TScoreTable unpacked;
    unpacked[unpacked.Add()] = Score("20240515", "ALDER BROOK", "90");
    unpacked[unpacked.Add()] = Score("\xC3\x85" "2024061", "MEADOW CREEK", "44");
    unpacked[unpacked.Add()] = Score("20240601", "MEADOW CREEK", "88");
    fl::SaveScores(three, "SMITH");
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llX", static_cast<unsigned long long>(fl::WhsFingerprint(ReadFile("SMITH.hkp"))));
    const auto forFile = [](std::string line, const std::string &fingerprint) {
        return line.substr(0, line.size() - 2) + fingerprint + "~\r\n";
    };
    std::string misled = TermsLine(three[3], 1, "B", "0");
    misled.replace(0, std::string_view("20240515~ALDER BROOK").size(), "20240601~MEADOW CREEK");
    struct Case {
        const char *what;
        const fl::TScoreTable &scores;
        std::optional<std::string> whs;
        std::vector<std::string> kept; // gross scores, newest first
    };
    const Case cases[] = {
        {"no .whs file", three, std::nullopt, {"44", "88", "90"}},
        {"PCCs alone", three, TermsLine(three[1], 1, "18", "2") + TermsLine(three[3], 1, "18", "1"), {"44", "88", "90"}},
        {"a nine by its name", three, TermsLine(three[1], 1, "F", "0"), {"88", "90"}},
        {"the second of two equal scores", twins, TermsLine(twins[2], 2, "B", "1"), {"88", "90"}},
        {"a nine by its old position", three, "20240601~MEADOW CREEK~2~B~0~\r\n", {"44", "90"}},
        {"a line for this score file", three, forFile(TermsLine(three[2], 1, "F", "0"), hex), {"44", "90"}},
        {"a line for another score file", three, forFile(TermsLine(three[2], 1, "F", "0"), std::string(16, '0')),
         {"44", "88", "90"}},
        {"a line showing another date and course", three, misled, {"44", "88"}},
        {"dates that pack into no number", unpacked, TermsLine(unpacked[3], 1, "F", "0"), {"44", "90"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fl::SaveScores(c.scores, "SMITH");
        if (c.whs)
            WriteFile("SMITH.whs", *c.whs);
        else
            std::remove("SMITH.whs");
        fl::TScoreSummaryTable summaries;
        fl::LoadEighteenHoleSummaries(summaries, "SMITH");
        std::vector<std::string> kept;
        for (const fl::TScoreSummaryRec &rec : summaries.Entries())
            kept.emplace_back(fl::TrueText(rec.Score));
        EXPECT_EQ(kept, c.kept);
        fl::TGolferScores golfer("SMITH");
        golfer.Load();
        std::vector<fl::TScoreSummaryRec> eighteens;
        for (int p = 1; p <= golfer.Count(); ++p) {
            if (golfer.Terms()[static_cast<std::size_t>(p - 1)].Kind == fl::WhsEighteenText)
                eighteens.push_back(fl::SummaryOf(golfer.Cards()[p]));
        }
        EXPECT_EQ(summaries.Entries(), eighteens);
    }
}

TEST(WhsScoreFile, TheScoreFileIsWrittenAsSaveScoresWritesIt)
{
    TempWorkDir dir;
    const fl::TScoreTable table = ThreeScores();
    fl::SaveScores(table, "SMITH");
    const std::string classic = ReadFile("SMITH.hkp");

    // Default terms everywhere: no file of the system appears.
    fl::SaveScoresWithTerms(table, "SMITH", fl::TWhsScoreTermsList(3));
    EXPECT_EQ(ReadFile("SMITH.hkp"), classic);
    EXPECT_FALSE(Exists("SMITH.whs"));

    fl::TWhsScoreTermsList terms(3);
    terms[2] = {"18", "2"};
    fl::SaveScoresWithTerms(table, "SMITH", terms);
    EXPECT_EQ(ReadFile("SMITH.hkp"), classic);
    EXPECT_EQ(ReadFile("SMITH.whs"), TermsLine(table[3], 1, "18", "2"));

    // Back to the defaults: the file stays and is emptied, so that it
    // cannot give the old terms to a score.
    fl::SaveScoresWithTerms(table, "SMITH", fl::TWhsScoreTermsList(3));
    EXPECT_EQ(ReadFile("SMITH.whs"), "");
    EXPECT_EQ(ReadFile("SMITH.hkp"), classic);
}

// Files of earlier versions name a score by its position among those of its
// date and course; they are read so, and the next save writes today's form.
TEST(WhsScoreFile, TheOldPositionFormIsReadAndRewrittenAtTheNextSave)
{
    TempWorkDir dir;
    const fl::TScoreTable table = ThreeScores();
    fl::SaveScores(table, "SMITH");
    WriteFile("SMITH.whs", "20240601~MEADOW CREEK~3~B~0~\r\n"  // only two of that day and course
                           "20240515~MEADOW CREEK~1~B~0~\r\n"  // another course that day
                           "20240516~ALDER BROOK~1~B~0~\r\n"   // another day
                           "20240601~MEADOW CREEK~x~B~0~\r\n"  // no number
                           "20240601~MEADOW CREEK~2~F~-1~\r\n"); // the second of the two
    fl::TGolferScores golfer("SMITH");
    golfer.Load();
    EXPECT_EQ(golfer.Terms(), (fl::TWhsScoreTermsList{{}, {"F", "-1"}, {}}));

    golfer.Save();
    EXPECT_EQ(ReadFile("SMITH.whs"), TermsLine(table[2], 1, "F", "-1"));
    golfer.Load();
    EXPECT_EQ(golfer.Terms(), (fl::TWhsScoreTermsList{{}, {"F", "-1"}, {}}));
}

// A save that knows nothing of the terms (an older program's, say) leaves
// each score that it keeps its terms, wherever it moves: nothing but the
// score names them.
TEST(WhsScoreFile, TermsStayWithTheirScoresThroughAnySaveOfTheScoreFile)
{
    TempWorkDir dir;
    fl::TScoreTable table = ThreeScores();
    fl::TWhsScoreTermsList terms(3);
    terms[1] = {"F", "1"}; // the second of the two of 06/01/2024
    terms[2] = {"B", "0"};
    fl::SaveScoresWithTerms(table, "SMITH", terms);

    // The first of the two goes; a changed score loses its own terms.
    table.Remove(1);
    table[2].Score = "91";
    fl::SaveScores(table, "SMITH");
    fl::TScoreTable again;
    fl::LoadScoresNewestFirst(again, "SMITH");
    EXPECT_EQ(fl::LoadWhsScoreTerms(again, "SMITH"), (fl::TWhsScoreTermsList{{"F", "1"}, {}}));

    // Another score of that day and course sorted in before it.
    fl::TScoreTable reordered;
    reordered[reordered.Add()] = Score("20240601", "MEADOW CREEK", "40");
    reordered[reordered.Add()] = again[1];
    reordered[reordered.Add()] = again[2];
    fl::SaveScores(reordered, "SMITH");
    EXPECT_EQ(fl::LoadWhsScoreTerms(reordered, "SMITH"), (fl::TWhsScoreTermsList{{}, {"F", "1"}, {}}));
}

TEST(WhsScoreFile, NoSaveCreatesItInAFolderThatNeverUsedTheSystem)
{
    TempWorkDir dir;
    fl::TScoreTable table = ThreeScores();
    fl::SaveScores(table, "SMITH");
    fl::AppendScore(table, "SMITH", Score("20240801", "ALDER BROOK", "85"));
    EXPECT_FALSE(Exists("SMITH.whs"));
}

// A save that comes while a score with terms is appended, a score file and
// the terms it carries are saved, or a course's terms are stored, waits until
// all is written, and is not written over.
TEST(WhsFiles, AnotherSaveDuringAReadModifyWriteWaitsAndIsKept)
{
    TempWorkDir dir;
    fl::TScoreTable table = ThreeScores();
    fl::TWhsScoreTermsList terms(3);
    terms[2] = {"B", "0"};
    fl::SaveScoresWithTerms(table, "SMITH", terms);

    // Once the terms are on file, before the new score is.
    EXPECT_TRUE(OtherSaveWaited(
        [&](fl::TFileStep step, std::string_view path) {
            return step == fl::TFileStep::Rename && path == "SMITH.whs";
        },
        [&] { fl::AppendScoreWithTerms(table, "SMITH", Score("20240801", "ALDER BROOK", "85"), {"F", "2"}); },
        [] {
            fl::TScoreTable theirs;
            fl::AppendScore(theirs, "SMITH", Score("20240802", "MEADOW CREEK", "79"));
        }));
    fl::TScoreTable onFile;
    fl::LoadScoresNewestFirst(onFile, "SMITH");
    ASSERT_EQ(onFile.Count(), 5);
    EXPECT_EQ(onFile[1].Score, "79");
    EXPECT_EQ(fl::LoadWhsScoreTerms(onFile, "SMITH"), (fl::TWhsScoreTermsList{{}, {"F", "2"}, {}, {}, {"B", "0"}}));

    // A save of the scores with their terms, as it reads the files before
    // it writes them.
    fl::TGolferScores golfer("SMITH");
    golfer.Load();
    golfer.Remove(1);
    EXPECT_TRUE(OtherSaveWaited(
        [](fl::TFileStep step, std::string_view path) { return step == fl::TFileStep::Read && path == "SMITH.whs"; },
        [&] { golfer.Save(); },
        [] {
            fl::TScoreTable theirs;
            fl::AppendScore(theirs, "SMITH", Score("20240803", "MEADOW CREEK", "77"));
        }));
    fl::LoadScoresNewestFirst(onFile, "SMITH");
    ASSERT_EQ(onFile.Count(), 5);
    EXPECT_EQ(onFile[1].Score, "77");
    EXPECT_EQ(fl::LoadWhsScoreTerms(onFile, "SMITH"), (fl::TWhsScoreTermsList{{}, {"F", "2"}, {}, {}, {"B", "0"}}));

    fl::TWhsCourseRec meadow;
    meadow.CourseName = "MEADOW CREEK";
    meadow.FrontRating = "35.1";
    fl::TWhsCourseRec alder;
    alder.CourseName = "ALDER BROOK";
    alder.BackRating = "35.4";
    WriteFile("courses.whs", "");
    // As the file is read, before it is written.
    EXPECT_TRUE(OtherSaveWaited(
        [](fl::TFileStep step, std::string_view path) { return step == fl::TFileStep::Read && path == "courses.whs"; },
        [&] { fl::StoreWhsCourse(meadow); }, [&] { fl::StoreWhsCourse(alder); }));
    fl::TWhsCourseTable courses;
    fl::LoadWhsCourses(courses);
    EXPECT_NE(fl::FindWhsCourse(courses, "MEADOW CREEK"), nullptr);
    EXPECT_NE(fl::FindWhsCourse(courses, "ALDER BROOK"), nullptr);
}

} // namespace
