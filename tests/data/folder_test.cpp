#include "data/backups.h"
#include "data/errors.h"
#include "data/files.h"
#include "data/folder.h"
#include "support/faults.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

using namespace fltest;
namespace fs = std::filesystem;

namespace {

// The entries of a folder, by name.
std::set<std::string> Entries(const fs::path &folder)
{
    std::set<std::string> names;
    for (const fs::directory_entry &entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// The data folder set to folder for the life of the object.
class FolderScope {
public:
    explicit FolderScope(const fs::path &folder) : before_(fl::UseDataFolder(fl::TDataFolder(folder.string()))) {}
    ~FolderScope() { (void)fl::UseDataFolder(std::move(before_)); }
    FolderScope(const FolderScope &) = delete;
    FolderScope &operator=(const FolderScope &) = delete;

private:
    fl::TDataFolder before_;
};

} // namespace

TEST(DataFolder, PathsOfItsFiles)
{
    EXPECT_EQ(fl::TDataFolder().PathOf("golfers.hkc"), "golfers.hkc") << "none chosen: the working directory";
    EXPECT_EQ(fl::TDataFolder("/srv/club").PathOf("golfers.hkc"), "/srv/club/golfers.hkc");
    EXPECT_EQ(fl::TDataFolder("/srv/club/").PathOf("golfers.hkc"), "/srv/club/golfers.hkc");
    EXPECT_EQ(fl::TDataFolder("/").PathOf("golfers.hkc"), "/golfers.hkc");
    EXPECT_EQ(fl::TDataFolder("").Path(), ".");
}

// The file layer works in the folder in use, wherever the working directory
// is: reads, saves with their temporary files and the folder's lock, files
// created, renamed and deleted, the listing of score files, the clean-up of
// what killed saves left, and the backups.
TEST(DataFolder, EveryFileOfTheLayerIsInTheFolderNotTheWorkingDirectory)
{
    TempWorkDir dir;
    const fs::path club = dir.Path() / "club";
    fs::create_directory(club);
    WriteFile("club/.golfers.hkc.tmp-3", "left by a killed save");
    WriteFile("club/.PAT.hkp.tmp-12-34-5678", "left by an earlier version");
    WriteFile("club/Courses.HKC", "A~70.0~113~72~\r\n");
    const FolderScope scope(club);

    fl::WriteDataFile("golfers.hkc", "Pat Doe~PAT~\r\n");
    EXPECT_EQ(ReadFile("club/golfers.hkc"), "Pat Doe~PAT~\r\n");
    EXPECT_EQ(fl::ReadDataFile("GOLFERS.HKC"), "Pat Doe~PAT~\r\n");
    EXPECT_EQ(fl::FindDataFile("courses.hkc"), "Courses.HKC") << "found in any letter case";
    EXPECT_TRUE(fl::DataFileHolds("courses.hkc", "A~70.0~113~72~\r\n"));
    EXPECT_FALSE(Exists("club/.golfers.hkc.tmp-3")) << "the save cleared its other slots";

    fl::CreateEmptyDataFiles({"PAT.hkp", "LEE.hkp"});
    ASSERT_TRUE(fl::RenameDataFile("LEE.hkp", "KIM.hkp"));
    ASSERT_TRUE(fl::DeleteDataFile("pat.hkp"));
    EXPECT_EQ(fl::ListDataFiles(".hkp"), std::vector<std::string>{"KIM.hkp"});
    EXPECT_TRUE(fl::OwnDataFileExists("KIM.hkp"));
    fl::RemoveOldTemporaryFiles();
    ASSERT_TRUE(fl::MakeDailyBackup({2027, 1, 2}));

    EXPECT_EQ(Entries(club), (std::set<std::string>{".fairlark-files.lock", "Courses.HKC", "KIM.hkp", "backups",
                                                    "golfers.hkc"}));
    EXPECT_EQ(Entries(club / "backups" / "2027-01-02"), (std::set<std::string>{"Courses.HKC", "KIM.hkp", "golfers.hkc"}));
    EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{"club"}) << "nothing in the working directory";
}

// The fault seam and the messages name a data file as before, by its name.
TEST(DataFolder, AFaultOfADataFileIsSetByItsName)
{
    TempWorkDir dir;
    fs::create_directory(dir.Path() / "club");
    const FolderScope scope(dir.Path() / "club");
    fl::WriteDataFile("golfers.hkc", "Pat Doe~PAT~\r\n");
    const FaultScope denied([](fl::TFileStep step, std::string_view path) {
        return step == fl::TFileStep::Read && path == "golfers.hkc" ? EACCES : 0;
    });
    try {
        (void)fl::ReadDataFile("golfers.hkc");
        ADD_FAILURE() << "the fault was not met";
    } catch (const fl::EInOutError &e) {
        EXPECT_STREQ(e.what(), "File access denied");
    }
}
