#include "data/errors.h"
#include "data/filemark.h"
#include "data/files.h"
#include "data/scores.h"

#include "support/faults.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

using fltest::ReadFile;
using fltest::TempWorkDir;
using fltest::WriteFile;

const std::string Older = "19960801~OAK~90~70.3~125~~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~XXX~\r\n";
const std::string Newer = "19960826~MEADOW CREEK~85~70.5~121~GOOD DAY~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~84~\r\n";

TEST(FileMark, TellsWhetherTheFileStillHoldsTheSameBytes)
{
    TempWorkDir dir;
    WriteFile("SMITH.hkp", Older);
    const fl::TFileMark mark("SMITH.hkp", Older);
    EXPECT_TRUE(mark.IsSet());
    EXPECT_TRUE(mark.FileUnchanged());

    // The same size, one byte different: a score's 90 changed to 91.
    std::string edited = Older;
    edited[16] = '1';
    ASSERT_EQ(edited.size(), Older.size());
    WriteFile("SMITH.hkp", edited);
    EXPECT_FALSE(mark.FileUnchanged());

    // Back to the same bytes, with a newer modification time: unchanged.
    WriteFile("SMITH.hkp", Older);
    EXPECT_TRUE(mark.FileUnchanged());

    WriteFile("SMITH.hkp", Older + Newer);
    EXPECT_FALSE(mark.FileUnchanged()) << "a score added";
    WriteFile("SMITH.hkp", "");
    EXPECT_FALSE(mark.FileUnchanged()) << "emptied";
    std::remove("SMITH.hkp");
    EXPECT_FALSE(mark.FileUnchanged()) << "gone";
}

TEST(FileMark, FindsTheFileInAnyLetterCaseAndMarksNothingByDefault)
{
    TempWorkDir dir;
    WriteFile("smith.hkp", "");
    EXPECT_TRUE(fl::TFileMark("SMITH.hkp", "").FileUnchanged()) << "an empty file is a content too";
    const fl::TFileMark none;
    EXPECT_FALSE(none.IsSet());
    EXPECT_FALSE(none.Matches(""));
    EXPECT_FALSE(none.FileUnchanged());
}

// The refusal comes through the file layer's fault seam, so that the test
// runs as the superuser too, who reads every file.
TEST(FileMark, AFileThatCannotBeReadFailsAsReadingItDoes)
{
    TempWorkDir dir;
    WriteFile("SMITH.hkp", Older);
    const fl::TFileMark mark("SMITH.hkp", Older);
    {
        const fltest::FaultScope refused(
            [](fl::TFileStep step, std::string_view) { return step == fl::TFileStep::Read ? EACCES : 0; });
        try {
            static_cast<void>(mark.FileUnchanged());
            ADD_FAILURE() << "a file that cannot be read taken for unchanged";
        } catch (const fl::EInOutError &e) {
            EXPECT_STREQ(e.what(), "File access denied");
        }
    }
    EXPECT_TRUE(mark.FileUnchanged());
}

// A window's own copy of the scores goes back only over the file it came
// from, and only while that file is as it was read.
TEST(ScoreFileMark, SavesOverTheFileOnlyWhileItIsUnchanged)
{
    TempWorkDir dir;
    WriteFile("SMITH.hkp", Older);
    WriteFile("JONES.hkp", Newer);
    fl::TScoreTable table;
    fl::TFileMark mark = fl::LoadScoresMarked(table, "SMITH");
    ASSERT_EQ(table.Count(), 1);
    EXPECT_EQ(mark.Name(), "SMITH.hkp");
    EXPECT_TRUE(mark.Matches(Older));

    table.Remove(1);
    ASSERT_TRUE(fl::SaveScoresOver(table, mark));
    EXPECT_EQ(ReadFile("SMITH.hkp"), "");
    EXPECT_EQ(ReadFile("JONES.hkp"), Newer);
    EXPECT_TRUE(mark.FileUnchanged()) << "the mark follows what was written";

    // Another window files a score meanwhile: the copy here is not written.
    WriteFile("SMITH.hkp", Newer);
    fl::TScoreTable copy;
    copy[copy.Add()] = fl::TScoreRec{};
    EXPECT_FALSE(fl::SaveScoresOver(copy, mark));
    EXPECT_EQ(ReadFile("SMITH.hkp"), Newer);
}

// A golfer of the roster whose file is missing has no scores yet; the mark
// notes that there was none, so the first save makes the file, unless
// another program made one meanwhile.
TEST(ScoreFileMark, AMissingFileGivesAnEmptyTableAndAMarkOfNoFile)
{
    TempWorkDir dir;
    fl::TScoreTable table;
    table.Add();
    fl::TFileMark mark = fl::LoadScoresMarked(table, "NOBODY");
    EXPECT_EQ(table.Count(), 0);
    EXPECT_TRUE(mark.IsSet());
    EXPECT_FALSE(mark.FileExisted());
    EXPECT_FALSE(mark.Matches("")) << "no bytes are what a missing file held";
    EXPECT_TRUE(mark.FileUnchanged());
    EXPECT_FALSE(fltest::Exists("NOBODY.hkp")) << "reading makes no file";

    fl::TScoreTable late = table;
    WriteFile("NOBODY.hkp", Older);
    EXPECT_FALSE(fl::SaveScoresOver(table, mark)) << "a file came meanwhile";
    EXPECT_EQ(ReadFile("NOBODY.hkp"), Older);
    std::remove("NOBODY.hkp");

    table[table.Add()].Date = "20240615";
    ASSERT_TRUE(fl::SaveScoresOver(table, mark));
    EXPECT_TRUE(mark.FileExisted());
    EXPECT_TRUE(mark.FileUnchanged());
    fl::TScoreTable back;
    fl::LoadScores(back, "NOBODY");
    EXPECT_EQ(back.Entries(), table.Entries());

    fl::TFileMark none;
    EXPECT_FALSE(fl::SaveScoresOver(late, none)) << "nothing read: nothing written";
}

} // namespace
