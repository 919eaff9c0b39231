// Two programs on one data folder (a club's office and its pro shop on a
// shared folder), and the file layer's own steps made to fail as the system
// would.

#include "data/courses.h"
#include "data/errors.h"
#include "data/files.h"
#include "data/golferscores.h"
#include "data/roster.h"
#include "data/scores.h"
#include "data/tablemark.h"
#include "data/whsfiles.h"
#include "support/faults.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

using fltest::Exists;
using fltest::FaultScope;
using fltest::ReadFile;
using fltest::TempWorkDir;
using fltest::WriteFile;

namespace {

std::string StepName(fl::TFileStep step)
{
    switch (step) {
    case fl::TFileStep::Read: return "read";
    case fl::TFileStep::Create: return "create";
    case fl::TFileStep::Write: return "write";
    case fl::TFileStep::Sync: return "sync";
    case fl::TFileStep::Rename: return "rename";
    case fl::TFileStep::Remove: return "remove";
    case fl::TFileStep::Lock: return "lock";
    }
    return "?";
}

fl::TScoreRec Scored(const std::string &date, const std::string &comment)
{
    fl::TScoreRec rec;
    rec.Date = date;
    rec.CourseName = "MEADOW CREEK";
    rec.Score = "85";
    rec.Rating = "70.5";
    rec.Slope = "121";
    rec.Comment = comment;
    return rec;
}

std::vector<std::pair<std::string, std::string>> Golfers(const fl::TRoster &roster)
{
    std::vector<std::pair<std::string, std::string>> names;
    for (int n = 1; n <= roster.Count(); ++n)
        names.emplace_back(roster[n].LongName, roster[n].ShortName);
    return names;
}

fl::TCourseRec Course(const std::string &name)
{
    fl::TCourseRec rec;
    rec.CourseName = name;
    rec.Rating = "70.5";
    rec.Slope = "121";
    rec.ParTotal = "72";
    return rec;
}

// The roster as two windows (the office's and the pro shop's) read it, each
// with its mark.
struct TwoRosters {
    fl::TRoster office;
    fl::TRoster shop;
    fl::TTableMark officeMark = fl::LoadRosterMarked(office);
    fl::TTableMark shopMark = fl::LoadRosterMarked(shop);
};

} // namespace

TEST(MergeLines, TheWindowsChangesAreMadeOnWhatTheFileHoldsNow)
{
    using Lines = std::vector<std::string>;
    struct Case {
        const char *what;
        Lines base, mine, theirs, merged;
    };
    const Case cases[] = {
        {"nothing changed here", {"A", "B"}, {"A", "B"}, {"A", "B", "C"}, {"A", "B", "C"}},
        {"each added one", {"A"}, {"A", "M"}, {"A", "T"}, {"A", "T", "M"}},
        {"both added the same", {"A"}, {"A", "N"}, {"A", "N"}, {"A", "N"}},
        {"deleted here, kept there", {"A", "B"}, {"A"}, {"B", "A", "T"}, {"A", "T"}},
        {"deleted in both", {"A", "B"}, {"A"}, {"A"}, {"A"}},
        {"changed here", {"A", "B"}, {"A", "B2"}, {"A", "B", "T"}, {"A", "T", "B2"}},
        {"changed there, deleted here", {"A", "B"}, {"A"}, {"A", "B2"}, {"A", "B2"}},
        {"one of two equal lines deleted", {"A", "A"}, {"A"}, {"A", "A", "T"}, {"A", "T"}},
        {"an equal line added to one there", {"A"}, {"A", "A"}, {"A", "T"}, {"A", "T", "A"}},
        {"the file emptied there", {"A", "B"}, {"A", "B", "M"}, {}, {"M"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fl::MergeLines(c.base, c.mine, c.theirs), c.merged) << c.what;
}

// The office adds Lee Jones and saves; the pro shop, open since before, adds
// Kim Park and saves: both stay, and so do their score files.
TEST(SharedFolder, ARosterSavedOverAChangedFileKeepsBothChanges)
{
    TempWorkDir dir;
    WriteFile("golfers.hkc", "Pat Smith~SMITH~\r\n");
    WriteFile("SMITH.hkp", "");
    TwoRosters two;
    auto &[office, shop, officeMark, shopMark] = two;

    office[office.Add()] = {"Lee Jones", "JONES"};
    EXPECT_FALSE(fl::SaveRosterOver(office, officeMark)) << "nobody wrote meanwhile";
    shop[shop.Add()] = {"Kim Park", "PARK"};
    shop.Remove(1); // Pat Smith leaves the club
    ASSERT_TRUE(fl::SaveRosterOver(shop, shopMark));

    const std::vector<std::pair<std::string, std::string>> both = {{"Kim Park", "PARK"}, {"Lee Jones", "JONES"}};
    EXPECT_EQ(Golfers(shop), both) << "the window's table is the merged roster, sorted";
    EXPECT_EQ(ReadFile("golfers.hkc"), "Kim Park~PARK~\r\nLee Jones~JONES~\r\n");
    EXPECT_TRUE(Exists("JONES.hkp"));
    EXPECT_TRUE(Exists("PARK.hkp"));
    // The office's next save merges again, without undoing the shop's.
    office[office.Add()] = {"Ann Lee", "LEE"};
    ASSERT_TRUE(fl::SaveRosterOver(office, officeMark));
    EXPECT_EQ(ReadFile("golfers.hkc"), "Ann Lee~LEE~\r\nKim Park~PARK~\r\nLee Jones~JONES~\r\n");
    // Unchanged since, the next save just writes.
    office.Remove(1);
    EXPECT_FALSE(fl::SaveRosterOver(office, officeMark));
    EXPECT_EQ(ReadFile("golfers.hkc"), "Kim Park~PARK~\r\nLee Jones~JONES~\r\n");
}

TEST(SharedFolder, ARosterBuiltFromScoreFilesMergesWithTheFirstRosterSaved)
{
    TempWorkDir dir;
    WriteFile("SMITH.hkp", "");
    TwoRosters two;
    auto &[office, shop, officeMark, shopMark] = two;
    office[office.Add()] = {"Lee Jones", "JONES"};
    EXPECT_FALSE(fl::SaveRosterOver(office, officeMark));
    shop[1].LongName = "Pat Smith";
    EXPECT_TRUE(fl::SaveRosterOver(shop, shopMark));
    EXPECT_EQ(ReadFile("golfers.hkc"), "Lee Jones~JONES~\r\nPat Smith~SMITH~\r\n");
}

TEST(SharedFolder, AMergedRosterThatWouldNotFitIsNotSaved)
{
    TempWorkDir dir;
    TwoRosters two;
    auto &[office, shop, officeMark, shopMark] = two;
    for (int k = 0; k < 200; ++k) {
        office[office.Add()] = {"O" + std::to_string(k), "O" + std::to_string(k)};
        shop[shop.Add()] = {"S" + std::to_string(k), "S" + std::to_string(k)};
    }
    fl::SaveRosterOver(office, officeMark);
    const std::string saved = ReadFile("golfers.hkc");
    try {
        fl::SaveRosterOver(shop, shopMark);
        ADD_FAILURE() << "400 golfers saved";
    } catch (const fl::ECapacityError &e) {
        EXPECT_EQ(e.what(), fl::RosterMergeFullText);
    }
    EXPECT_EQ(ReadFile("golfers.hkc"), saved);
    EXPECT_EQ(shop.Count(), 200) << "the window keeps its own table";
}

TEST(SharedFolder, ACatalogueSavedOverAChangedFileKeepsBothChanges)
{
    TempWorkDir dir;
    WriteFile("courses.hkc", "MEADOW CREEK~70.5~121~72~4~4~3~5~4~4~3~4~5~4~3~4~5~4~4~3~4~5~\r\n");
    fl::TCourseTable office;
    fl::TCourseTable shop;
    fl::TTableMark officeMark;
    fl::TTableMark shopMark;
    ASSERT_TRUE(fl::LoadCoursesMarked(office, officeMark));
    ASSERT_TRUE(fl::LoadCoursesMarked(shop, shopMark));
    office[office.Add()] = Course("OAK HILLS");
    EXPECT_FALSE(fl::SaveCoursesOver(office, officeMark));
    // The score entry window files one at once.
    ASSERT_TRUE(fl::AppendCourse(Course("BIRCH RUN")));
    shop[1].Rating = "71.0";
    ASSERT_TRUE(fl::SaveCoursesOver(shop, shopMark));
    fl::TCourseTable back;
    ASSERT_TRUE(fl::LoadCourses(back));
    ASSERT_EQ(back.Count(), 3);
    EXPECT_EQ(back[1].CourseName, "BIRCH RUN");
    EXPECT_EQ(back[2].CourseName, "MEADOW CREEK");
    EXPECT_EQ(back[2].Rating, "71.0");
    EXPECT_EQ(back[2].Par[0], "4");
    EXPECT_EQ(back[3].CourseName, "OAK HILLS");
    EXPECT_EQ(shop.Count(), 3);
}

// A rostered golfer's score file is made, and made durable, before the roster
// names the golfer; every change of the folder's entries is followed by a
// sync of the folder.
TEST(SharedFolder, TheRosterIsWrittenOnlyAfterItsScoreFilesAreMadeAndSynced)
{
    TempWorkDir dir;
    WriteFile("golfers.hkc", "Pat Smith~SMITH~\r\n");
    WriteFile("SMITH.hkp", "");
    fl::TRoster roster;
    fl::LoadRoster(roster);
    roster[roster.Add()] = {"Lee Jones", "JONES"};
    std::vector<std::string> steps;
    {
        FaultScope log([&](fl::TFileStep step, std::string_view path) {
            if (step != fl::TFileStep::Lock)
                steps.push_back(StepName(step) + " " + std::string(path));
            return 0;
        });
        fl::SaveRoster(roster);
    }
    const std::vector<std::string> expected = {
        "create JONES.hkp",        "sync .",             "create .golfers.hkc.tmp-0", "write .golfers.hkc.tmp-0",
        "sync .golfers.hkc.tmp-0", "rename golfers.hkc", "sync ."};
    EXPECT_EQ(steps, expected);

    // Killed before the roster is written, or with the disk full there: the
    // roster is as it was, and names no golfer without a file.
    roster[roster.Add()] = {"Kim Park", "PARK"};
    {
        FaultScope full([](fl::TFileStep step, std::string_view path) {
            return step == fl::TFileStep::Write && path.find("golfers") != std::string_view::npos ? ENOSPC : 0;
        });
        try {
            fl::SaveRoster(roster);
            ADD_FAILURE() << "saved on a full disk";
        } catch (const fl::EInOutError &e) {
            EXPECT_STREQ(e.what(), "Disk full");
        }
    }
    EXPECT_EQ(ReadFile("golfers.hkc"), "Pat Smith~SMITH~\r\nLee Jones~JONES~\r\n");
    EXPECT_TRUE(Exists("PARK.hkp")) << "made first, and harmless";
}

TEST(SharedFolder, RenamesDeletionsAndCreationsAreSynced)
{
    TempWorkDir dir;
    WriteFile("SMITH.hkp", "");
    std::vector<std::string> steps;
    FaultScope log([&](fl::TFileStep step, std::string_view path) {
        if (step != fl::TFileStep::Lock)
            steps.push_back(StepName(step) + " " + std::string(path));
        return 0;
    });
    ASSERT_TRUE(fl::RenameDataFile("SMITH.hkp", "SMITHP.hkp"));
    ASSERT_TRUE(fl::DeleteDataFile("SMITHP.hkp"));
    fl::CreateEmptyDataFile("JONES.hkp");
    EXPECT_EQ(steps, (std::vector<std::string>{"rename SMITHP.hkp", "sync .", "remove SMITHP.hkp", "sync .",
                                               "create JONES.hkp", "sync ."}));
    EXPECT_TRUE(fl::TakeSaveNotices().empty());
}

// Once the new file has taken the old one's place the save has happened: a
// failure to sync the folder or to close the file after the rename is told
// as a save that may not be on disk yet, never as a save not done. Before the
// rename every failure is one, and the old file stays.
TEST(SharedFolder, AFailureAfterTheRenameIsASaveThatMayNotBeOnDiskYet)
{
    TempWorkDir dir;
    WriteFile("JONES.hkp", "old");
    bool renamed = false;
    FaultScope fault([&](fl::TFileStep step, std::string_view path) {
        if (step == fl::TFileStep::Rename)
            renamed = true;
        return step == fl::TFileStep::Sync && path == "." && renamed ? EIO : 0;
    });
    fl::WriteDataFile("JONES.hkp", "new");
    EXPECT_EQ(ReadFile("JONES.hkp"), "new");
    EXPECT_EQ(fl::TakeSaveNotices(), (std::vector<std::string>{
                                         "The file JONES.hkp was saved, but it may not be on disk yet: the system "
                                         "reported \"I/O error 5\" after putting it in place."}));
    EXPECT_TRUE(fl::TakeSaveNotices().empty()) << "told once";

    FaultScope before([&](fl::TFileStep step, std::string_view path) {
        return step == fl::TFileStep::Sync && path != "." ? EIO : 0;
    });
    try {
        fl::WriteDataFile("JONES.hkp", "newer");
        ADD_FAILURE() << "a failed sync of the new content reported as success";
    } catch (const fl::EInOutError &e) {
        EXPECT_STREQ(e.what(), "I/O error 5");
    }
    EXPECT_EQ(ReadFile("JONES.hkp"), "new");
    EXPECT_TRUE(fl::TakeSaveNotices().empty());
}

// A rename, a deletion or the creation of empty files that the system made
// is done even when the sync of the folder after it fails: it returns as done
// and tells that the change may not be on disk yet, naming each file changed.
TEST(SharedFolder, ARenameDeletionOrCreationWhoseSyncFailsIsDoneWithANotice)
{
    const struct {
        const char *name;
        std::function<bool()> change;
        std::vector<std::string> left;
        std::string notice;
    } cases[] = {
        {"rename", [] { return fl::RenameDataFile("smith.hkp", "JONES.hkp"); }, {"JONES.hkp"},
         "The file smith.hkp was renamed to JONES.hkp, but the change may not be on disk yet: the system reported "
         "\"I/O error 5\" after making it."},
        {"deletion", [] { return fl::DeleteDataFile("SMITH.hkp"); }, {},
         "The file smith.hkp was deleted, but the change may not be on disk yet: the system reported \"I/O error "
         "5\" after making it."},
        {"creation",
         [] {
             fl::CreateEmptyDataFiles({"SMITH.hkp", "ADAMS.hkp"});
             return true;
         },
         {"ADAMS.hkp", "smith.hkp"},
         "The file ADAMS.hkp was created, but the change may not be on disk yet: the system reported \"I/O error "
         "5\" after making it."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TempWorkDir dir;
        WriteFile("smith.hkp", "20240601~MEADOW~90~70.0~120~~\r\n");
        {
            FaultScope fault([](fl::TFileStep step, std::string_view path) {
                return step == fl::TFileStep::Sync && path == "." ? EIO : 0;
            });
            bool done = false;
            EXPECT_NO_THROW(done = c.change());
            EXPECT_TRUE(done);
        }
        std::vector<std::string> left;
        for (const auto &entry : std::filesystem::directory_iterator("."))
            if (entry.path().extension() == ".hkp")
                left.push_back(entry.path().filename().string());
        std::ranges::sort(left);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(fl::TakeSaveNotices(), std::vector<std::string>{c.notice});
        EXPECT_TRUE(fl::TakeSaveNotices().empty()) << "told once";
    }
}

// A lock file the system refuses names itself and its folder; a folder whose
// file system refuses locks keeps no temporary file of the save it refused.
TEST(SharedFolder, RefusedLocksSayWhatWasRefusedAndLeaveNoTemporaryFile)
{
    TempWorkDir dir;
    WriteFile("JONES.hkp", "old");
    const std::string folder = std::filesystem::current_path().string();
    {
        FaultScope readOnly([](fl::TFileStep step, std::string_view path) {
            return step == fl::TFileStep::Lock && path == fl::FolderLockFileName ? EACCES : 0;
        });
        try {
            fl::WriteDataFile("JONES.hkp", "new");
            ADD_FAILURE() << "saved without the folder's lock";
        } catch (const fl::EInOutError &e) {
            EXPECT_EQ(e.what(), "File access denied: the lock file .fairlark-files.lock in the folder " + folder
                                    + " cannot be opened for writing, and every save takes it.");
        }
    }
    EXPECT_EQ(ReadFile("JONES.hkp"), "old");

    std::filesystem::create_directory("exports");
    const std::string exports = folder + "/exports";
    FaultScope noLocks([](fl::TFileStep step, std::string_view path) {
        return step == fl::TFileStep::Lock && path.find(".PAT.csv.tmp-") != std::string_view::npos ? ENOLCK : 0;
    });
    try {
        fl::WriteFileAtPath(exports + "/PAT.csv", "x\r\n");
        ADD_FAILURE() << "saved without a lock";
    } catch (const fl::EInOutError &e) {
        EXPECT_EQ(e.code(), ENOLCK);
        EXPECT_EQ(e.what(), "The file system of " + exports
                                + " does not lock files, so PAT.csv cannot be saved there apart from other programs' "
                                  "saves: nothing was saved (I/O error " + std::to_string(ENOLCK) + ").");
    }
    EXPECT_TRUE(std::filesystem::is_empty("exports")) << "a temporary file left behind";
}

// The temporary file of a save stays locked until it has been renamed onto
// its data file: another save of the same file meanwhile (here, from inside
// the rename step) takes another name and leaves this one alone.
TEST(SharedFolder, ATemporaryFileStaysLockedUntilItIsRenamed)
{
    TempWorkDir dir;
    WriteFile("JONES.hkp", "old");
    bool inner = false;
    int lockedAtRename = -1;
    FaultScope between([&](fl::TFileStep step, std::string_view path) {
        if (step != fl::TFileStep::Rename || inner)
            return 0;
        inner = true;
        const int fd = ::open(".JONES.hkp.tmp-0", O_RDWR | O_CLOEXEC);
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lockedAtRename = fd >= 0 && ::fcntl(fd, F_OFD_SETLK, &lock) != 0 ? 1 : 0;
        if (fd >= 0)
            ::close(fd);
        fl::WriteDataFile("JONES.hkp", "between");
        static_cast<void>(path);
        return 0;
    });
    fl::WriteDataFile("JONES.hkp", "new");
    EXPECT_EQ(lockedAtRename, 1) << "the temporary file was unlocked before its rename";
    EXPECT_EQ(ReadFile("JONES.hkp"), "new");
    EXPECT_FALSE(Exists(".JONES.hkp.tmp-0"));
    EXPECT_FALSE(Exists(".JONES.hkp.tmp-1"));
}

// The stop box's texts for a refusal and a full disk, whoever runs the test
// (the superuser passes every permission test).
TEST(SharedFolder, TheSystemsRefusalsGiveTheirTexts)
{
    TempWorkDir dir;
    const fltest::Refusal cases[] = {
        fltest::AccessDenied,
        fltest::DiskFull,
        {fl::TFileStep::Sync, EDQUOT, "Disk full"},
        {fl::TFileStep::Rename, EROFS, "File access denied"},
        {fl::TFileStep::Read, EACCES, "File access denied"},
    };
    WriteFile("SMITH.hkp", "old\r\n");
    for (const fltest::Refusal &c : cases) {
        FaultScope fault([&](fl::TFileStep step, std::string_view) { return step == c.step ? c.error : 0; });
        try {
            if (c.step == fl::TFileStep::Read)
                static_cast<void>(fl::ReadDataFile("SMITH.hkp"));
            else
                fl::WriteDataFile("SMITH.hkp", "new\r\n");
            ADD_FAILURE() << StepName(c.step) << ": no failure";
        } catch (const fl::EInOutError &e) {
            EXPECT_STREQ(e.what(), c.text) << StepName(c.step);
        }
        EXPECT_EQ(ReadFile("SMITH.hkp"), "old\r\n") << StepName(c.step);
        EXPECT_FALSE(Exists(".SMITH.hkp.tmp-0")) << StepName(c.step);
    }
}

namespace {

constexpr int ScoresEach = 60; // per process, in each of the two score files
constexpr int GolfersEach = 100;
constexpr int CoursesEach = 45;

// One process of the stress run, ScoresEach times: a posting (read, append,
// write) and a history-window save (read marked, add, save over the mark;
// refused when the file changed, then read again and tried again);
// GolfersEach roster saves and CoursesEach catalogue saves over their marks,
// interleaved with them. Every refusal and merge is printed; the exit code is
// 0 unless a save failed outright.
int StressProcess(int who, int start)
{
    char go = 0;
    if (::read(start, &go, 1) != 1)
        return 10;
    int refusals = 0;
    try {
        fl::TScoreTable posting;
        fl::TRoster roster;
        fl::TCourseTable courses;
        const std::string tag = "P" + std::to_string(who);
        for (int k = 0; k < std::max({ScoresEach, GolfersEach, CoursesEach}); ++k) {
            const std::string id = tag + "-" + std::to_string(k);
            if (k < ScoresEach) {
                fl::AppendScore(posting, "POSTING", Scored("20240101", id));
                for (;;) {
                    fl::TScoreTable history;
                    fl::TFileMark mark = fl::LoadScoresMarked(history, "HISTORY");
                    history[history.Add()] = Scored("20240101", id);
                    fl::SortScores(history);
                    if (fl::SaveScoresOver(history, mark))
                        break;
                    ++refusals;
                    std::printf("%s: history save of %s refused, the file changed meanwhile\n", tag.c_str(),
                                id.c_str());
                }
            }
            if (k < GolfersEach) {
                fl::TTableMark mark = fl::LoadRosterMarked(roster);
                roster[roster.Add()] = {"Golfer " + id, tag + "G" + std::to_string(k)};
                if (fl::SaveRosterOver(roster, mark))
                    std::printf("%s: roster merged with the other's changes\n", tag.c_str());
            }
            if (k < CoursesEach) {
                fl::TTableMark mark;
                static_cast<void>(fl::LoadCoursesMarked(courses, mark));
                courses[courses.Add()] = Course("COURSE " + id);
                if (fl::SaveCoursesOver(courses, mark))
                    std::printf("%s: catalogue merged with the other's changes\n", tag.c_str());
            }
        }
    } catch (const std::exception &e) {
        std::printf("%s: failed: %s\n", std::to_string(who).c_str(), e.what());
        return 1;
    }
    std::printf("P%d: %d history saves refused and tried again\n", who, refusals);
    std::fflush(stdout);
    return 0;
}

// Runs process(who, start) in two forked children, numbered 1 and 2, which
// wait on start until both are made, so that their loops overlap; each must
// end with exit code 0.
void RunTwoProcesses(int (*process)(int who, int start))
{
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    std::vector<pid_t> children;
    for (int who = 1; who <= 2; ++who) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(start[1]);
            const int code = process(who, start[0]);
            std::fflush(stdout);
            ::_exit(code);
        }
        children.push_back(child);
    }
    ::close(start[0]);
    ASSERT_EQ(::write(start[1], "gg", 2), 2);
    ::close(start[1]);
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
}

} // namespace

// Two processes save the same score files, roster and catalogue in a loop,
// as two instances of the program on a shared folder would: nothing either
// saved is lost, and what was refused was said.
TEST(SharedFolder, TwoProcessesSavingTheSameFilesLoseNothing)
{
    TempWorkDir dir;
    WriteFile("golfers.hkc", "");
    WriteFile("courses.hkc", "");
    RunTwoProcesses(StressProcess);
    if (HasFatalFailure())
        return;

    std::set<std::string> expected;
    for (int who = 1; who <= 2; ++who) {
        for (int k = 0; k < ScoresEach; ++k)
            expected.insert("P" + std::to_string(who) + "-" + std::to_string(k));
    }
    for (const char *golfer : {"POSTING", "HISTORY"}) {
        fl::TScoreTable table;
        fl::LoadScores(table, golfer);
        std::multiset<std::string> comments;
        for (const fl::TScoreRec &rec : table.Entries())
            comments.insert(std::string(std::string_view(rec.Comment)));
        EXPECT_EQ(comments.size(), expected.size()) << golfer;
        EXPECT_EQ(std::set<std::string>(comments.begin(), comments.end()), expected) << golfer;
    }

    fl::TRoster roster;
    fl::LoadRoster(roster);
    EXPECT_EQ(roster.Count(), 2 * GolfersEach);
    std::set<std::string> shortNames;
    for (const fl::TGolferRec &golfer : roster.Entries()) {
        shortNames.insert(golfer.ShortName);
        EXPECT_TRUE(Exists(golfer.ShortName + ".hkp")) << golfer.ShortName;
    }
    EXPECT_EQ(shortNames.size(), static_cast<std::size_t>(2 * GolfersEach));

    fl::TCourseTable courses;
    ASSERT_TRUE(fl::LoadCourses(courses));
    std::set<std::string> names;
    for (const fl::TCourseRec &course : courses.Entries())
        names.insert(course.CourseName);
    EXPECT_EQ(courses.Count(), 2 * CoursesEach);
    EXPECT_EQ(names.size(), static_cast<std::size_t>(2 * CoursesEach));
}

namespace {

constexpr int TermsScoresEach = 40; // per process, in each of the two score files
constexpr int WhsCoursesEach = 20; // four entries each: 80 of the 100 a catalogue holds

// The terms a score of the stress run is posted with, from its number.
fl::TWhsScoreTerms TermsOf(int k)
{
    static const char *const kinds[] = {"18", "F", "B"};
    return {kinds[k % 3], std::to_string(k % 5 - 1)};
}

// A course's stroke indexes and nines as one process stores them.
fl::TWhsCourseRec WhsCourse(const std::string &name, int k)
{
    fl::TWhsCourseRec rec;
    rec.CourseName = name;
    for (std::size_t h = 0; h < rec.StrokeIndex.size(); ++h)
        rec.StrokeIndex[h] = std::to_string((h + static_cast<std::size_t>(k)) % 18 + 1);
    rec.FrontRating = "35." + std::to_string(k % 10);
    rec.FrontSlope = "119";
    return rec;
}

// One process: TermsScoresEach postings with terms, as many history-window
// saves with terms (each also changing the PCC of the process's score saved
// before, to +3; refused when a file changed, then read again and tried
// again), and WhsCoursesEach course maintenance saves of stroke indexes and
// nines over their marks, with a course stored from score entry between.
int TermsStressProcess(int who, int start)
{
    char go = 0;
    if (::read(start, &go, 1) != 1)
        return 10;
    try {
        const std::string tag = "P" + std::to_string(who);
        for (int k = 0; k < std::max(TermsScoresEach, WhsCoursesEach); ++k) {
            const std::string id = tag + "-" + std::to_string(k);
            if (k < TermsScoresEach) {
                fl::TScoreTable posting;
                fl::AppendScoreWithTerms(posting, "POSTING", Scored("20240101", id), TermsOf(k));
                for (;;) {
                    fl::TGolferScores history("HISTORY");
                    history.Load();
                    const std::string before = tag + "-" + std::to_string(k - 1);
                    for (int p = 1; p <= history.Count(); ++p) {
                        if (history.Cards()[p].Comment == before)
                            history.Change(p, {history.Cards()[p], {TermsOf(k - 1).Kind, "3"}});
                    }
                    history.Add({Scored("20240101", id), TermsOf(k)});
                    if (history.SaveOver())
                        break;
                }
            }
            if (k < WhsCoursesEach) {
                fl::TWhsCourseTable courses;
                fl::TTableMark mark;
                fl::LoadWhsCoursesMarked(courses, mark);
                const std::string name = "COURSE " + id;
                fl::PutWhsCourse(courses, name, WhsCourse(name, k));
                if (fl::SaveWhsCoursesOver(courses, mark))
                    std::printf("%s: stroke indexes merged with the other's changes\n", tag.c_str());
                fl::StoreWhsCourse(WhsCourse("ENTRY " + id, k));
            }
        }
    } catch (const std::exception &e) {
        std::printf("%d: failed: %s\n", who, e.what());
        return 1;
    }
    std::fflush(stdout);
    return 0;
}

} // namespace

// Two processes post scores with terms, save the history window's scores
// with terms and save courses' stroke indexes and nines, as two instances of
// the program on a shared folder would: every score keeps its own terms,
// and no course's entry is lost.
TEST(SharedFolder, TwoProcessesSavingScoresWithTermsAndStrokeIndexesLoseNothing)
{
    TempWorkDir dir;
    RunTwoProcesses(TermsStressProcess);
    if (HasFatalFailure())
        return;

    for (const char *golfer : {"POSTING", "HISTORY"}) {
        fl::TGolferScores scores(golfer);
        scores.Load();
        std::map<std::string, fl::TWhsScoreTerms> found;
        for (int p = 1; p <= scores.Count(); ++p)
            found[std::string(std::string_view(scores.Cards()[p].Comment))] = scores.Terms()[p - 1];
        EXPECT_EQ(scores.Count(), 2 * TermsScoresEach) << golfer;
        int wrong = 0;
        for (int who = 1; who <= 2; ++who) {
            for (int k = 0; k < TermsScoresEach; ++k) {
                const std::string id = "P" + std::to_string(who) + "-" + std::to_string(k);
                fl::TWhsScoreTerms expected = TermsOf(k);
                if (std::string_view(golfer) == "HISTORY" && k + 1 < TermsScoresEach)
                    expected.Pcc = "3";
                const auto at = found.find(id);
                if (at == found.end() || at->second != expected)
                    ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0) << golfer << ": scores lost or with terms not their own";
    }

    fl::TWhsCourseTable courses;
    fl::LoadWhsCourses(courses);
    int lost = 0;
    for (int who = 1; who <= 2; ++who) {
        for (int k = 0; k < WhsCoursesEach; ++k) {
            for (const char *prefix : {"COURSE ", "ENTRY "}) {
                const std::string name = prefix + ("P" + std::to_string(who) + "-" + std::to_string(k));
                const fl::TWhsCourseRec *rec = fl::FindWhsCourse(courses, name);
                if (!rec || *rec != WhsCourse(name, k))
                    ++lost;
            }
        }
    }
    EXPECT_EQ(courses.Count(), 4 * WhsCoursesEach);
    EXPECT_EQ(lost, 0) << "courses' stroke indexes and nines lost";
}

// A handicap list holds the folder's lock while it reads the club's files:
// another program's save stays out while it is held, and gets in within a
// breath of the list once it waits, however long the list reads. Where the
// lock cannot be had, the hold holds nothing and the list reads on.
TEST(SharedFolder, AListsHoldKeepsSavesOutAndLetsAWaitingSaveInSoon)
{
    TempWorkDir dir;
    int held[2];
    int go[2];
    ASSERT_EQ(::pipe(held), 0);
    ASSERT_EQ(::pipe(go), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The list: five seconds of reading, breathing between golfers.
        fl::TDataFolderReadHold hold;
        const char said = fl::DataFolderLockHeld() ? 'h' : 'n';
        char start = 0;
        if (::write(held[1], &said, 1) != 1 || ::read(go[0], &start, 1) != 1)
            ::_exit(2);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < end) {
            hold.Breathe();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ::_exit(0);
    }
    char said = 0;
    ASSERT_EQ(::read(held[0], &said, 1), 1);
    EXPECT_EQ(said, 'h') << "the list holds the lock";
    {
        const int fd = ::open(std::string(fl::FolderLockFileName).c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        EXPECT_NE(::fcntl(fd, F_OFD_SETLK, &lock), 0) << "a save got the lock while the list held it";
        ::close(fd);
    }
    ASSERT_EQ(::write(go[1], "g", 1), 1);
    const auto asked = std::chrono::steady_clock::now();
    {
        const fl::TDataFolderLock save;
        EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(2))
            << "the save waited for the whole list";
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);

    // A folder that cannot be locked.
    const FaultScope refused([](fl::TFileStep step, std::string_view) { return step == fl::TFileStep::Lock ? EACCES : 0; });
    fl::TDataFolderReadHold hold;
    EXPECT_FALSE(fl::DataFolderLockHeld());
    hold.Breathe();
}
