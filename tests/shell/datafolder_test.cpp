/*
 * Checks how the program picks its data folder and what it does to that folder when it opens it.
 * The choice is tested as a function of the arguments, the start folder, the folder used last and
 * home, while preparing a folder is tested on real files. Each test works in a TempWorkDir, which
 * must exist before Here() is called, because the expected paths are built from the current
 * working directory. The test with two instances forks a child to hold the folder and keeps the
 * two processes in step through pipes.
 */
#include "data/backups.h"
#include "data/courses.h"
#include "data/errors.h"
#include "shell/datafolder.h"
#include "support/tempdir.h"
#include "ui/filechoice.h"
#include "ui/method.h"

#include <gtest/gtest.h>

#include <QFile>

#include <QSysInfo>

#include <filesystem>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

using namespace fltest;
namespace fs = std::filesystem;

namespace {

// Asks for the working directory at each call, so the checks that it stays the same compare a
// fresh value. The path has no trailing slash, and callers add "/club" and the like themselves.
QString Here() { return QString::fromStdString(fs::current_path().string()); }

// Reads the catalogue from the Qt resources built into the program. The file is opened without
// QIODevice::Text, so line ends arrive unchanged and can be compared byte for byte. EXPECT is used
// because ASSERT can't return from a function that gives a value.
std::string DeliveredCatalogue()
{
    QFile sample(QStringLiteral(":/sample.hkc"));
    EXPECT_TRUE(sample.open(QIODevice::ReadOnly));
    return sample.readAll().toStdString();
}

} // namespace

TEST(DataFolder, ChosenFromTheCommandLineOrElseInHome)
{
    struct Case {
        const char *what;
        QStringList arguments;
        QString home;
        QString folder;
    };
    // The row with dots goes from /srv/club/../league/./2024 to /srv/league/2024: ".." takes club
    // away and "." adds nothing. The last row passes an empty list, so the choice may not count on
    // a program name being there.
    const Case cases[] = {
        {"no argument: in home", {"fairlark"}, "/home/pat", "/home/pat/Fairlark"},
        {"home given with a slash", {"fairlark"}, "/home/pat/", "/home/pat/Fairlark"},
        {"an empty argument is none", {"fairlark", ""}, "/home/pat", "/home/pat/Fairlark"},
        {"the folder named", {"fairlark", "/srv/club"}, "/home/pat", "/srv/club"},
        {"a trailing slash dropped", {"fairlark", "/srv/club/"}, "/home/pat", "/srv/club"},
        {"dots resolved", {"fairlark", "/srv/club/../league/./2024"}, "/home/pat", "/srv/league/2024"},
        {"only the first argument", {"fairlark", "/srv/a", "/srv/b"}, "/home/pat", "/srv/a"},
        {"no program name either", {}, "/home/pat", "/home/pat/Fairlark"},
    };
    // The start folder has to be empty here. A data file in it would win over home, as the next
    // test shows, and spoil the rows without an argument.
    TempWorkDir dir;
    for (const Case &c : cases)
        EXPECT_EQ(fl::ChooseDataFolder(c.arguments, Here(), QString(), c.home), c.folder) << c.what;
}

// Where every existing user keeps the files: the folder the program is
// started in. Then the folder used last, then ~/Fairlark.
TEST(DataFolder, TheWorkingDirectoryWithDataFilesThenTheFolderUsedLast)
{
    struct Case {
        const char *what;
        std::vector<std::string> files;
        bool here;
    };
    // Upper and lower case count alike in these names. The near misses are files whose ending only
    // contains or resembles a data file's: "golfers.hkc.bak" ends in .bak, and "hkp" has no dot.
    const Case cases[] = {
        {"a roster", {"golfers.hkc"}, true},
        {"a course file in capitals", {"COURSES.HKC"}, true},
        {"a score file", {"SMITH.hkp"}, true},
        {"a score file in another case", {"smith.HKP"}, true},
        {"the delivered sample alone", {"sample.hkc"}, false},
        {"other files", {"notes.txt", "SMITH.hko", "golfers.hkc.bak", "hkp"}, false},
        {"nothing", {}, false},
    };
    TempWorkDir dir;
    // The folder used last has to exist, since one that is gone is passed over; the check after
    // the loop covers that case.
    fs::create_directory("last");
    const QString last = Here() + "/last";
    // The start folder is made and removed once per row, so the files of one row can't decide the
    // next.
    for (const Case &c : cases) {
        fs::create_directory("start");
        for (const std::string &file : c.files)
            WriteFile("start/" + file, "");
        const QString start = Here() + "/start";
        // Each row is asked three times: with a last folder, without one, and with an argument.
        // For golfers.hkc the answers are start, start and /srv/club; for notes.txt they are last,
        // /home/pat/Fairlark and /srv/club.
        EXPECT_EQ(fl::ChooseDataFolder({"fairlark"}, start, last, "/home/pat"), c.here ? start : last) << c.what;
        EXPECT_EQ(fl::ChooseDataFolder({"fairlark"}, start, QString(), "/home/pat"),
                  c.here ? start : QString("/home/pat/Fairlark"))
            << c.what;
        EXPECT_EQ(fl::ChooseDataFolder({"fairlark", "/srv/club"}, start, last, "/home/pat"), "/srv/club") << c.what;
        fs::remove_all("start");
    }
    EXPECT_EQ(fl::ChooseDataFolder({"fairlark"}, Here(), Here() + "/gone", "/home/pat"), "/home/pat/Fairlark")
        << "a folder used last that is gone (a share not mounted) is not made anew";
}

TEST(DataFolder, TheFolderOpenedIsRememberedAsTheOneUsedLast)
{
    TempWorkDir dir;
    fl::OpenDataFolder(Here() + "/club");
    EXPECT_EQ(fl::LastDataFolder(), dir.Path().string().c_str() + QString("/club"));
    // Opening a second folder must replace the remembered one, so the last one opened counts and
    // not the first.
    fl::OpenDataFolder(QString::fromStdString(dir.Path().string()) + "/league");
    EXPECT_EQ(fl::LastDataFolder(), QString::fromStdString(dir.Path().string()) + "/league");
}

TEST(DataFolder, ANewFolderIsMadeTheDataFolderWithTheSampleCatalogue)
{
    TempWorkDir dir;
    const QString start = Here();
    // Neither golf nor club exists yet, so both levels have to be made.
    const QString folder = start + "/golf/club";
    fl::PrepareDataFolder(folder);
    EXPECT_EQ(fl::DataFolderPath(), folder);
    EXPECT_EQ(Here(), start) << "the working directory stays";
    EXPECT_EQ(ReadFile("golf/club/sample.hkc"), DeliveredCatalogue()) << "copied byte for byte, CR LF kept";

    // The program takes it as its course file the first time it lists courses.
    fl::TCourseTable courses;
    // Loading is what turns the sample into the course file: courses.hkc appears and sample.hkc
    // goes. The checks below rely on that having happened.
    ASSERT_TRUE(fl::LoadCourses(courses));
    ASSERT_EQ(courses.Count(), 12);
    EXPECT_EQ(courses[1].CourseName, "ALDER HOLLOW LINKS");
    EXPECT_TRUE(Exists("golf/club/courses.hkc"));
    EXPECT_FALSE(Exists("golf/club/sample.hkc"));
    EXPECT_FALSE(Exists("courses.hkc")) << "nothing in the working directory";

    // Started again on the same folder, it gives no second sample.
    fl::PrepareDataFolder(folder);
    // The folder now has courses.hkc, which is enough to keep the sample out. The second call also
    // shows that an instance can prepare a folder it already holds.
    EXPECT_FALSE(Exists("golf/club/sample.hkc"));
}

TEST(DataFolder, AFolderInUseKeepsItsFiles)
{
    struct Case {
        const char *what;
        const char *file;
        const char *bytes;
        bool sampleAdded;
    };
    // A course file or a sample in any mix of case keeps the delivered one out; a roster alone
    // does not. In every row the file already there must keep its exact bytes.
    const Case cases[] = {
        {"a course file of its own", "COURSES.HKC", "MY COURSE~70.0~120~72~\r\n", false},
        {"a sample not yet installed", "Sample.hkc", "OLD SAMPLE~70.0~120~72~\r\n", false},
        {"only a roster", "golfers.hkc", "Pat Smith~SMITH~\r\n", true},
    };
    for (const Case &c : cases) {
        // A new temporary directory for each row means that the data folder starts with just that
        // row's file.
        TempWorkDir dir;
        fs::create_directory("data");
        const std::string own = "data/" + std::string(c.file);
        WriteFile(own, c.bytes);
        fl::PrepareDataFolder(Here() + "/data");
        EXPECT_EQ(ReadFile(own), c.bytes) << c.what;
        EXPECT_EQ(Exists("data/sample.hkc"), c.sampleAdded) << c.what;
        if (c.sampleAdded) {
            EXPECT_EQ(ReadFile("data/sample.hkc"), DeliveredCatalogue()) << c.what;
        }
    }
}

TEST(DataFolder, AFolderThatCannotBeMadeIsNamedInTheFailure)
{
    TempWorkDir dir;
    WriteFile("taken", "a file, not a folder");
    // The first path is itself a file, and the second would need a folder below a file, so neither
    // can be made.
    for (const QString &folder : {Here() + "/taken", Here() + "/taken/club"}) {
        try {
            fl::PrepareDataFolder(folder);
            ADD_FAILURE() << folder.toStdString() << " was taken as a folder";
        } catch (const fl::EFailure &e) {
            // Searching backwards from position 0 can match only at the start of the text, so this
            // is a test for a prefix. The reason after the colon is not compared.
            EXPECT_EQ(std::string(e.what()).rfind("The data folder " + folder.toStdString() + " cannot be used: ", 0), 0u)
                << e.what();
        }
        EXPECT_EQ(fs::current_path(), dir.Path()) << "the working directory stays";
    }
}

// A second instance of the program on a folder says who holds it and ends,
// without touching a file there; once the holder is gone, the folder is free.
TEST(DataFolder, AFolderHeldByAnotherInstanceIsRefusedWithTheHolderNamed)
{
    TempWorkDir dir;
    fs::create_directory("club");
    const QString club = Here() + "/club";
    // The pipes fix the order of events: on ready the holder reports that it has the folder, and
    // on done the test tells it to end.
    int ready[2];
    int done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    // The child leaves through _exit on every path. Returning from here would run the destructor
    // of TempWorkDir and the remaining tests a second time in the child.
    if (holder == 0) {
        // The other instance: it holds the folder until told to end, and ends
        // without letting go, as a killed program would.
        char c = 0;
        try {
            fl::PrepareDataFolder(club);
        } catch (...) {
            ::_exit(1);
        }
        (void)!::write(ready[1], "r", 1);
        (void)!::read(done[0], &c, 1);
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    // The holder's preparation put the sample there. With it removed, a refused second instance
    // that still wrote to the folder would be found out by its return.
    fs::remove("club/sample.hkc");
    try {
        fl::PrepareDataFolder(club);
        ADD_FAILURE() << "a second instance took the folder";
    } catch (const fl::EFailure &e) {
        const std::string text = e.what();
        EXPECT_NE(text.find("is in use by"), std::string::npos) << text;
        EXPECT_NE(text.find("on the computer " + QSysInfo::machineHostName().toStdString()), std::string::npos)
            << text;
        EXPECT_NE(text.find("(process " + std::to_string(holder) + ")"), std::string::npos) << text;
    }
    EXPECT_EQ(fs::current_path(), dir.Path()) << "the working directory stays";
    EXPECT_FALSE(Exists("club/sample.hkc")) << "nothing in the folder is touched";

    ASSERT_EQ(::write(done[1], "d", 1), 1);
    int status = 0;
    // Waiting for the child also frees its process number. A child that has ended but was not
    // waited for still occupies it, and could pass for a running holder.
    ASSERT_EQ(::waitpid(holder, &status, 0), holder);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The same lock from a computer cloned from this one (its machine id, a
    // process of that number gone from here, another host name) is that
    // computer's program, alive for all this one can tell.
    const std::string lockPath = "club/fairlark.lock";
    // The exact bytes are kept so that the lock can be put back after the host name has been
    // changed.
    const std::string left = ReadFile(lockPath);
    const std::string ownHost = QSysInfo::machineHostName().toStdString();
    // The line breaks on both sides make sure a whole line is matched, not a part of another. For
    // a host named "box" the match is 3 + 2 = 5 characters long, which is the stretch the new line
    // replaces.
    const std::size_t at = left.find("\n" + ownHost + "\n");
    ASSERT_NE(at, std::string::npos) << left;
    WriteFile(lockPath, left.substr(0, at) + "\nCLONEDPC\n" + left.substr(at + ownHost.size() + 2));
    try {
        fl::PrepareDataFolder(club);
        ADD_FAILURE() << "the lock of another computer was taken over";
    } catch (const fl::EFailure &e) {
        const std::string text = e.what();
        EXPECT_NE(text.find("on the computer CLONEDPC (process " + std::to_string(holder) + ")"), std::string::npos)
            << text;
    }
    EXPECT_EQ(fs::current_path(), dir.Path());

    // With its own host name back, the lock names a process of this computer that has ended, so it
    // no longer keeps the folder.
    WriteFile(lockPath, left);
    fl::PrepareDataFolder(club);
    EXPECT_EQ(fl::DataFolderPath(), club) << "the lock its holder left behind is taken over";
    EXPECT_TRUE(Exists("club/sample.hkc"));
    for (int fd : {ready[0], ready[1], done[0], done[1]})
        ::close(fd);
}

TEST(DataFolder, ItsBackupsAreNoDataFilesOfTheFolder)
{
    TempWorkDir dir;
    WriteFile("golfers.hkc", "Pat Doe~PAT~\r\n");
    WriteFile("PAT.hkp", "");
    // The backup has to succeed, or the folder would be empty at the end and the check would prove
    // nothing about backups.
    ASSERT_TRUE(fl::MakeDailyBackup({2027, 1, 2}));
    std::filesystem::remove("golfers.hkc");
    std::filesystem::remove("PAT.hkp");
    EXPECT_FALSE(fl::HoldsDataFiles(QString::fromStdString(dir.Path().string())))
        << "a folder holding only backups is no data folder";
}

// The handicap method is a setting of the folder in use, whatever folder the
// program was started in.
TEST(DataFolder, TheHandicapMethodIsTheFoldersOwn)
{
    TempWorkDir dir;
    fs::create_directory("club");
    WriteFile("club/fairlark.ini", "[Handicap]\nMethod=WHS\n");
    // Asked before the folder is prepared, this shows that the WHS setting below comes from the
    // club folder's file.
    EXPECT_EQ(fl::CurrentHandicapMethod(), fl::HandicapMethod::Classic);
    fl::PrepareDataFolder(Here() + "/club");
    EXPECT_EQ(fl::CurrentHandicapMethod(), fl::HandicapMethod::Whs);
    fl::SetHandicapMethod(fl::HandicapMethod::Classic);
    EXPECT_NE(ReadFile("club/fairlark.ini").find("Method=Classic"), std::string::npos);
    EXPECT_FALSE(Exists("fairlark.ini")) << "nothing in the working directory";
}
