/*
 * Checks the list of edits made to a golfer's scores and how it is applied to a file that may have
 * changed since it was read. Added, Changed and Deleted fold each new edit into an earlier one of
 * the same score; ApplyOnto then takes the table now on file and the table once read, merges the
 * edits into the first and returns the scores that were also altered elsewhere. Afterwards the
 * edits are based on the file as found, so they can be applied again.
 */
#include "data/errors.h"
#include "data/scoreedits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Fields not set here keep their placeholders, so two rounds of equal date, score and course are
// equal records. The edits rely on this to find the score they mean.
fl::TScoreRec Round(const std::string &date, const std::string &score, const std::string &course = "OAK")
{
    fl::TScoreRec rec;
    rec.Date = date;
    rec.CourseName = course;
    rec.Score = score;
    return rec;
}

// Sorted after filling, so the tables are in the newest-first order that the merged result is
// compared in.
fl::TScoreTable TableOf(const std::vector<fl::TScoreRec> &recs)
{
    fl::TScoreTable table;
    for (const fl::TScoreRec &rec : recs)
        table[table.Add()] = rec;
    fl::SortScores(table);
    return table;
}

std::vector<std::string> Texts(const fl::TScoreTable &table)
{
    std::vector<std::string> texts;
    for (int n = 1; n <= table.Count(); ++n)
        texts.push_back(std::string(std::string_view(table[n].Date)) + "/" + std::string(std::string_view(table[n].Score)));
    return texts;
}

} // namespace

// Edits kept as they are made: one entry per score, from what was read.
TEST(ScoreEdits, ASecondEditOfAScoreFoldsIntoTheFirst)
{
    using K = fl::TScoreEdit::TKind;
    // Seven edits leave three entries: the added 80 becomes an Add of 81, the change 90 to 91 to
    // 92 becomes one Change from 90 to 92, the 70 added and deleted leaves nothing, and the 99
    // stays a Delete.
    fl::TScoreEdits edits;
    edits.Added(Round("20240101", "80"));
    edits.Changed(Round("20240101", "80"), Round("20240101", "81"));
    edits.Changed(Round("20230101", "90"), Round("20230101", "91"));
    edits.Changed(Round("20230101", "91"), Round("20230102", "92"));
    edits.Added(Round("20240505", "70"));
    edits.Deleted(Round("20240505", "70"));
    edits.Deleted(Round("20220101", "99"));
    ASSERT_EQ(edits.List().size(), 3u);
    EXPECT_EQ(edits.List()[0].Kind, K::Add);
    EXPECT_EQ(edits.List()[0].After, Round("20240101", "81"));
    EXPECT_EQ(edits.List()[1].Kind, K::Change);
    EXPECT_EQ(edits.List()[1].Before, Round("20230101", "90"));
    EXPECT_EQ(edits.List()[1].After, Round("20230102", "92"));
    EXPECT_EQ(edits.List()[2].Kind, K::Delete);
    // A changed score deleted is the deletion of what was read.
    edits.Deleted(Round("20230102", "92"));
    ASSERT_EQ(edits.List().size(), 3u);
    EXPECT_EQ(edits.List()[1].Kind, K::Delete);
    // Before must be the 90 that was read, since the file never held 91 or 92.
    EXPECT_EQ(edits.List()[1].Before, Round("20230101", "90"));
}

TEST(ScoreEdits, ApplyOntoTheFileAsItIsNow)
{
    // What was read is the base: a difference between it and the file now tells what happened
    // elsewhere.
    const fl::TScoreTable read = TableOf({Round("20240301", "85"), Round("20240201", "88"), Round("20240201", "88"),
                                          Round("20240101", "90"), Round("20231201", "95")});
    fl::TScoreEdits edits;
    edits.Deleted(Round("20240201", "88"));                          // one of two equal rounds
    edits.Changed(Round("20240101", "90"), Round("20240101", "89")); // changed there too
    edits.Changed(Round("20231201", "95"), Round("20231201", "94")); // deleted there
    edits.Added(Round("20240401", "80"));
    // Elsewhere: a round filed, 20240101 changed to 91, 20231201 deleted.
    fl::TScoreTable onFile = TableOf({Round("20240501", "79"), Round("20240301", "85"), Round("20240201", "88"),
                                      Round("20240201", "88"), Round("20240101", "91")});
    const std::vector<fl::TScoreRec> contested = edits.ApplyOnto(onFile, read);
    // One of the two 88s goes, 89 takes the place of the 91 filed elsewhere, and 94 comes back
    // although its round was deleted there. The 79 filed elsewhere is kept.
    EXPECT_EQ(Texts(onFile), (std::vector<std::string>{"20240501/79", "20240401/80", "20240301/85", "20240201/88",
                                                       "20240101/89", "20231201/94"}));
    // A contested score is returned as the edit leaves it; the edit wins, and the caller learns of
    // the clash.
    EXPECT_EQ(contested, (std::vector<fl::TScoreRec>{Round("20240101", "89"), Round("20231201", "94")}));

    // The edits are now those of the merged table over the file as it was
    // found: applied again onto that file they give the same table.
    const fl::TScoreTable found = TableOf({Round("20240501", "79"), Round("20240301", "85"), Round("20240201", "88"),
                                           Round("20240201", "88"), Round("20240101", "91")});
    fl::TScoreTable again = found;
    // File and base are now the same table, so nothing can be contested.
    EXPECT_TRUE(edits.ApplyOnto(again, found).empty());
    EXPECT_EQ(Texts(again), Texts(onFile));
}

TEST(ScoreEdits, AResultBeyondTheFilesRoomChangesNothing)
{
    std::vector<fl::TScoreRec> full;
    // Numbers from 1000 up give dates that differ, have eight characters and sort by number; they
    // need not be real days.
    for (int k = 0; k < fl::MaxScores; ++k)
        full.push_back(Round("2024" + std::to_string(1000 + k), "85"));
    // The table read lacks one round of the full file, so the added score would have fitted then
    // but does not now.
    const fl::TScoreTable read = TableOf(std::vector<fl::TScoreRec>(full.begin() + 1, full.end()));
    fl::TScoreEdits edits;
    edits.Added(Round("20250101", "80"));
    fl::TScoreTable onFile = TableOf(full);
    EXPECT_THROW(edits.ApplyOnto(onFile, read), fl::ECapacityError);
    EXPECT_EQ(onFile.Count(), fl::MaxScores);
    // The edit is still there after the refusal, so the user's work is not lost.
    EXPECT_EQ(edits.List().size(), 1u);
}
