// Backups of the data folder: the daily copy, the ZIP file and the restore.

#include "data/backups.h"
#include "data/errors.h"
#include "data/files.h"
#include "support/faults.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

using fltest::Exists;
using fltest::FaultScope;
using fltest::ReadFile;
using fltest::TempWorkDir;
using fltest::WriteFile;

namespace {

// A fixed day, so the folder names can be spelled out below: a backup made with it goes to
// 2027-01-02.
constexpr fl::CalendarDate Today{2027, 1, 2};

// A club's folder: every kind of data file, and files that are none.
fl::TBackupFiles WriteClub()
{
    // The contents are picked to show up a careless copy. LEE.hkp is empty, PAT.hkp holds the byte
    // 0xE9, which is not UTF-8 here, and fairlark.ini ends its lines with LF where the others have
    // CR LF. A copy that skipped empty files or converted text or line ends would not compare
    // equal.
    const fl::TBackupFiles club{
        {"golfers.hkc", "Pat Doe~PAT~\r\nLee Roe~LEE~\r\n"},
        {"courses.hkc", "MEADOW CREEK~70.3~125~72~4~4~3~5~4~4~3~4~5~4~3~4~5~4~4~3~4~5~\r\n"},
        {"PAT.hkp", "20240615~MEADOW CREEK~85~70.3~125~\xe9~\r\n"},
        {"LEE.hkp", ""},
        {"PAT.whs", "20240615~MEADOW CREEK~1~F~1~\r\n"},
        {"courses.whs", "MEADOW CREEK~7~~~~~\r\n"},
        {"fairlark.ini", "[Handicap]\nMethod=WHS\n"},
    };
    for (const auto &[name, bytes] : club)
        WriteFile(name, bytes);
    // These two stay out of the returned set, so a comparison with it fails if a backup picks them
    // up.
    WriteFile("notes.txt", "not a data file");
    WriteFile("hdcplist.hko", "a report");
    return club;
}

// Keeps the order in which the files are iterated, so the result can be compared with a
// written-out list.
std::vector<std::string> Names(const fl::TBackupFiles &files)
{
    std::vector<std::string> names;
    for (const auto &[name, bytes] : files)
        names.push_back(name);
    return names;
}

TEST(Backups, ADailyBackupRestoresTheClubByteForByte)
{
    TempWorkDir dir;
    const fl::TBackupFiles club = WriteClub();
    ASSERT_TRUE(fl::MakeDailyBackup(Today));
    EXPECT_FALSE(fl::MakeDailyBackup(Today)) << "one a day";
    EXPECT_EQ(fl::BackupFolders(), std::vector<std::string>{"2027-01-02"});
    EXPECT_EQ(fl::ReadBackupFolder("2027-01-02"), club) << "the data files only";
    EXPECT_EQ(fl::CurrentDataFiles(), club) << "the backups are no data files of the folder";

    // A day's work afterwards: a score file changed, one added, the roster lost.
    WriteFile("PAT.hkp", "changed\r\n");
    WriteFile("NEW.hkp", "added\r\n");
    std::filesystem::remove("golfers.hkc");
    // The backup comes first and the present folder second; the answer is told from the restore's
    // side. The lost golfers.hkc would be added, and NEW.hkp, which the backup does not have,
    // would be removed.
    const fl::TBackupChanges changes = fl::BackupChanges(fl::ReadBackupFolder("2027-01-02"), fl::CurrentDataFiles());
    EXPECT_EQ(changes.Added, std::vector<std::string>{"golfers.hkc"});
    EXPECT_EQ(changes.Removed, std::vector<std::string>{"NEW.hkp"});
    EXPECT_EQ(changes.Changed, std::vector<std::string>{"PAT.hkp"});

    // Taken before the restore, because the folder that the restore names must hold this state and
    // not the restored one.
    const fl::TBackupFiles before = fl::CurrentDataFiles();
    EXPECT_EQ(fl::RestoreBackup(fl::ReadBackupFolder("2027-01-02"), Today), "2027-01-02-before-restore");
    EXPECT_EQ(fl::CurrentDataFiles(), club);
    // Reads the files straight from the disk, so the check does not rest on CurrentDataFiles
    // alone.
    for (const auto &[name, bytes] : club)
        EXPECT_EQ(ReadFile(name), bytes) << name;
    // A restore replaces the set of data files and does not merge into it: a score file younger
    // than the backup goes, and can be had back from the before-restore folder.
    EXPECT_FALSE(Exists("NEW.hkp"));
    EXPECT_EQ(ReadFile("notes.txt"), "not a data file") << "what is no data file stays";
    EXPECT_EQ(fl::ReadBackupFolder("2027-01-02-before-restore"), before) << "the folder as it was is kept";
    EXPECT_TRUE(fl::BackupChanges(fl::ReadBackupFolder("2027-01-02"), fl::CurrentDataFiles()).None());
}

TEST(Backups, AZipFileRestoresTheClubByteForByte)
{
    TempWorkDir dir;
    const fl::TBackupFiles club = WriteClub();
    std::filesystem::create_directory("elsewhere");
    fl::WriteBackupZip("elsewhere/club.zip");
    const fl::TBackupZip zip = fl::ReadBackupZip("elsewhere/club.zip");
    EXPECT_EQ(zip.Files, club);
    EXPECT_TRUE(zip.Refused.empty());
    // With these bytes in place, a match after the restore can come only from the ZIP file.
    for (const auto &[name, bytes] : club)
        WriteFile(name, "lost");
    fl::RestoreBackup(zip.Files, Today);
    EXPECT_EQ(fl::CurrentDataFiles(), club);
    EXPECT_THROW(fl::ReadBackupZip("notes.txt"), fl::EFailure);
}

TEST(Backups, AZipOfPathsOutsideTheFolderIsRefusedEntryByEntry)
{
    TempWorkDir dir;
    // An absolute path that points into the test's own folder, so a stray write would land where
    // the last check looks.
    const std::string outside = (dir.Path() / "outside.hkp").string();
    // Python's zipfile keeps the names as given.
    const std::string script = "import zipfile\n"
                               "with zipfile.ZipFile('evil.zip', 'w') as z:\n"
                               "    z.writestr('golfers.hkc', 'Pat Doe~PAT~\\r\\n')\n"
                               "    z.writestr('../x.hkp', 'up')\n"
                               "    z.writestr('" + outside + "', 'absolute')\n"
                               "    z.writestr('sub/PAT.hkp', 'in a folder')\n"
                               "    z.writestr('run.sh', 'no data file')\n";
    // The doubled backslashes leave \r\n as an escape in the Python source, and Python turns it
    // into CR LF.
    WriteFile("make.py", script);
    ASSERT_EQ(std::system("python3 make.py"), 0);
    const fl::TBackupZip zip = fl::ReadBackupZip("evil.zip");
    EXPECT_EQ(Names(zip.Files), std::vector<std::string>{"golfers.hkc"});
    // Refused entries are listed under their full names in the order of the ZIP file. A good file
    // name does not help sub/PAT.hkp, since it lies in a folder, and one bad entry does not stop
    // golfers.hkc from being read.
    EXPECT_EQ(zip.Refused, (std::vector<std::string>{"../x.hkp", outside, "sub/PAT.hkp", "run.sh"}));
    EXPECT_FALSE(std::filesystem::exists(dir.Path().parent_path() / "x.hkp"));
    EXPECT_FALSE(std::filesystem::exists(outside));
}

TEST(Backups, TheLastThirtyDaysAreKept)
{
    TempWorkDir dir;
    WriteClub();
    // With the one for Today this makes 32 backups. The two oldest, 1 and 2 December, must go,
    // which leaves 30 from 3 December on, listed newest first.
    for (int day = 1; day <= 31; ++day)
        ASSERT_TRUE(fl::MakeDailyBackup({2026, 12, day}));
    ASSERT_TRUE(fl::MakeDailyBackup(Today));
    const std::vector<std::string> kept = fl::BackupFolders();
    ASSERT_EQ(kept.size(), 30u);
    EXPECT_EQ(kept.front(), "2027-01-02");
    EXPECT_EQ(kept.back(), "2026-12-03");
}

TEST(Backups, AFullDiskSaysSoAndKeepsTheOlderBackups)
{
    TempWorkDir dir;
    const fl::TBackupFiles club = WriteClub();
    ASSERT_TRUE(fl::MakeDailyBackup({2027, 1, 1}));
    // Makes the folder differ from the backup of 1 January, so the comparison with club below
    // proves that the older backup was not touched.
    WriteFile("PAT.hkp", "changed\r\n");
    {
        // Writes to paths under backups/ fail with ENOSPC, except for the empty LEE.hkp; the
        // club's own files are not affected. The fault lasts until the end of this block, so the
        // checks after it run on a working disk.
        const FaultScope full([](fl::TFileStep step, std::string_view path) {
            return step == fl::TFileStep::Write && path.find("backups/") != std::string_view::npos
                           && path.find("LEE.hkp") == std::string_view::npos
                       ? ENOSPC
                       : 0;
        });
        try {
            fl::MakeDailyBackup(Today);
            ADD_FAILURE() << "a full disk goes unsaid";
        } catch (const fl::EInOutError &e) {
            EXPECT_STREQ(e.what(), "Disk full");
        }
    }
    EXPECT_EQ(fl::BackupFolders(), std::vector<std::string>{"2027-01-01"});
    EXPECT_EQ(fl::ReadBackupFolder("2027-01-01"), club);
    // Counts whatever lies in backups, also a leftover that BackupFolders might not list.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("backups"), {}), 1) << "no half folder";
    // The failed attempt must not count as the day's backup, or this call would return false.
    EXPECT_TRUE(fl::MakeDailyBackup(Today)) << "the next start makes it";
}

TEST(Backups, AKilledBackupLeavesNoHalfFolder)
{
    TempWorkDir dir;
    WriteClub();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Killed on the way, after some of the files are written.
        int writes = 0;
        // Set in the child process alone, so the parent's file steps run without it. SIGKILL
        // cannot be caught: no destructor or handler tidies up, and what was written so far stays
        // on the disk.
        fl::SetFileFault([&writes](fl::TFileStep step, std::string_view) {
            if (step == fl::TFileStep::Write && ++writes == 4)
                ::raise(SIGKILL);
            return 0;
        });
        // Not expected to return. If it does, the _exit after it keeps the child from running on
        // into the parent's checks and clean-up, and the WIFSIGNALED check reports the missing
        // kill.
        fl::MakeDailyBackup(Today);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_TRUE(fl::BackupFolders().empty());
    EXPECT_FALSE(std::filesystem::exists("backups/2027-01-02"));
    // The next backup has to succeed in spite of the leftovers and clear them away, so one entry
    // remains.
    ASSERT_TRUE(fl::MakeDailyBackup(Today));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("backups"), {}), 1)
        << "what the killed one left is gone";
}

} // namespace
