#include "data/courses.h"
#include "data/errors.h"
#include "shell/datafolder.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <QFile>

#include <filesystem>

using namespace fltest;
namespace fs = std::filesystem;

namespace {

QString Here() { return QString::fromStdString(fs::current_path().string()); }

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
    for (const Case &c : cases)
        EXPECT_EQ(fl::ChooseDataFolder(c.arguments, c.home), c.folder) << c.what;
}

TEST(DataFolder, ARelativeFolderIsTakenFromWhereTheProgramStarts)
{
    TempWorkDir dir;
    EXPECT_EQ(fl::ChooseDataFolder({"fairlark", "club"}, "/home/pat"), Here() + "/club");
    EXPECT_EQ(fl::ChooseDataFolder({"fairlark", "../club"}, "/home/pat"),
              QString::fromStdString(fs::current_path().parent_path().string()) + "/club");
}

TEST(DataFolder, ANewFolderIsMadeTheWorkingDirectoryWithTheSampleCatalogue)
{
    TempWorkDir dir;
    const QString folder = Here() + "/golf/club";
    fl::PrepareDataFolder(folder);
    EXPECT_EQ(Here(), folder);
    EXPECT_EQ(ReadFile("sample.hkc"), DeliveredCatalogue()) << "copied byte for byte, CR LF kept";

    // The program takes it as its course file the first time it lists courses.
    fl::TCourseTable courses;
    ASSERT_TRUE(fl::LoadCourses(courses));
    ASSERT_EQ(courses.Count(), 12);
    EXPECT_EQ(courses[1].CourseName, "ALDER HOLLOW LINKS");
    EXPECT_TRUE(Exists("courses.hkc"));
    EXPECT_FALSE(Exists("sample.hkc"));

    // Started again on the same folder, it gives no second sample.
    fl::PrepareDataFolder(folder);
    EXPECT_FALSE(Exists("sample.hkc"));
}

TEST(DataFolder, AFolderInUseKeepsItsFiles)
{
    struct Case {
        const char *what;
        const char *file;
        const char *bytes;
        bool sampleAdded;
    };
    const Case cases[] = {
        {"a course file of its own", "COURSES.HKC", "MY COURSE~70.0~120~72~\r\n", false},
        {"a sample not yet installed", "Sample.hkc", "OLD SAMPLE~70.0~120~72~\r\n", false},
        {"only a roster", "golfers.hkc", "Pat Smith~SMITH~\r\n", true},
    };
    for (const Case &c : cases) {
        TempWorkDir dir;
        fs::create_directory("data");
        const std::string own = "data/" + std::string(c.file);
        WriteFile(own, c.bytes);
        fl::PrepareDataFolder(Here() + "/data");
        EXPECT_EQ(ReadFile(c.file), c.bytes) << c.what;
        EXPECT_EQ(Exists("sample.hkc"), c.sampleAdded) << c.what;
        if (c.sampleAdded) {
            EXPECT_EQ(ReadFile("sample.hkc"), DeliveredCatalogue()) << c.what;
        }
    }
}

TEST(DataFolder, AFolderThatCannotBeMadeIsNamedInTheFailure)
{
    TempWorkDir dir;
    WriteFile("taken", "a file, not a folder");
    for (const QString &folder : {Here() + "/taken", Here() + "/taken/club"}) {
        try {
            fl::PrepareDataFolder(folder);
            ADD_FAILURE() << folder.toStdString() << " was taken as a folder";
        } catch (const fl::EFailure &e) {
            EXPECT_EQ(std::string(e.what()).rfind("The data folder " + folder.toStdString() + " cannot be used: ", 0), 0u)
                << e.what();
        }
        EXPECT_EQ(fs::current_path(), dir.Path()) << "the working directory stays";
    }
}
