/*
 * Drives the handicap method menu of the main window and checks the setting behind it: what the
 * menu marks, what CurrentHandicapMethod returns and what the settings file holds. The tests rely
 * on the setting being remembered: a file changed behind the program is not noticed until
 * ForgetFolderMethod is called or another folder comes into use. An AppFixture is built first in
 * each test, because files are written under relative names and the forms must exist before a menu
 * can be used.
 */
#include "shell/mainform.h"
#include "support/drive.h"
#include "support/gui.h"
#include "data/folder.h"
#include "ui/method.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include <csignal>
#include <filesystem>
#include <string>

#include <sys/resource.h>

using namespace fltest;

namespace {

// Pairs of file name and content, written before the method is switched and compared afterwards,
// so that a switch which rewrites a record shows up.
const char *const ClassicFiles[][2] = {
    {"golfers.hkc", "JOHN SMITH~SMITH~\r\n"},
    {"courses.hkc", "MEADOW CREEK~70.5~121~72~4~4~3~5~4~4~3~4~5~4~3~4~5~4~4~3~4~5~\r\n"},
    {"SMITH.hkp", "19960826~MEADOW CREEK~85~70.5~121~GOOD DAY~5~4~3~6~4~5~3~5~5~4~4~5~6~5~4~4~5~8~"
                  "2~2~1~2~2~2~2~2~2~2~1~2~2~2~2~2~2~3~84~\r\n"},
};

// The method the menu shows once it opens.
std::string MenuShows()
{
    auto *menu = Control<QMenu>(fl::MainForm, "HandicapMethod1");
    // popup returns at once where exec would wait for a choice, and it emits aboutToShow first, so
    // the marks are read with the menu already opened.
    menu->popup(fl::MainForm->mapToGlobal(QPoint(0, 0)));
    const bool classic = Control<QAction>(fl::MainForm, "Classic1")->isChecked();
    const bool whs = Control<QAction>(fl::MainForm, "WorldHandicapSystem1")->isChecked();
    menu->hide();
    return classic && !whs ? "Classic" : whs && !classic ? "WHS" : "both or none";
}

} // namespace

TEST(HandicapMethod, ChosenInTheMainWindowAndKeptInTheFolderWithTheClassicFilesUntouched)
{
    AppFixture app;
    for (const auto &file : ClassicFiles)
        WriteFile(file[0], file[1]);

    EXPECT_EQ(MenuShows(), "Classic");
    EXPECT_EQ(fl::CurrentHandicapMethod(), fl::HandicapMethod::Classic);
    EXPECT_FALSE(Exists(fl::SettingsFileName)) << "looking at the setting writes nothing";

    Choose(fl::MainForm, "WorldHandicapSystem1");
    EXPECT_EQ(fl::CurrentHandicapMethod(), fl::HandicapMethod::Whs);
    EXPECT_NE(ReadFile(fl::SettingsFileName).find("Method=WHS"), std::string::npos);
    EXPECT_EQ(MenuShows(), "WHS");

    Choose(fl::MainForm, "Classic1");
    EXPECT_EQ(fl::CurrentHandicapMethod(), fl::HandicapMethod::Classic);
    EXPECT_EQ(MenuShows(), "Classic");
    for (const auto &file : ClassicFiles)
        EXPECT_EQ(ReadFile(file[0]), file[1]) << file[0];
    EXPECT_EQ(app.boxes.Unexpected(), 0);
}

TEST(HandicapMethod, AnythingButWhsInTheFileIsClassicAndTheFileIsReadOnceForTheFolder)
{
    AppFixture app;
    // The value starts like WHS in small letters with more behind it, so a match on the beginning
    // that ignores case would be caught.
    WriteFile(fl::SettingsFileName, "[Handicap]\nMethod=whs-ish\n");
    EXPECT_EQ(fl::CurrentHandicapMethod(), fl::HandicapMethod::Classic);
    WriteFile(fl::SettingsFileName, "[Handicap]\nMethod=WHS\n");
    EXPECT_EQ(fl::CurrentHandicapMethod(), fl::HandicapMethod::Classic) << "read once for the folder";
    // The folder opened afresh.
    fl::ForgetFolderMethod();
    EXPECT_EQ(fl::CurrentHandicapMethod(), fl::HandicapMethod::Whs);
}

// The setting read is the one of the folder in use: another folder, or for
// a folder named relative to it another working directory, has its own.
TEST(HandicapMethod, TheSettingFollowsTheFolderAndTheWorkingDirectory)
{
    AppFixture app;
    const std::filesystem::path top = std::filesystem::current_path();
    std::filesystem::create_directory(top / "whs");
    std::filesystem::create_directory(top / "classic");
    WriteFile("whs/" + std::string(fl::SettingsFileName), "[Handicap]\nMethod=WHS\n");
    WriteFile("classic/" + std::string(fl::SettingsFileName), "[Handicap]\nMethod=Classic\n");
    struct Place {
        std::string folder, workDir;
        fl::HandicapMethod method;
    };
    // The fourth and fifth rows name the same folder, ".", and differ only in working directory:
    // one must give Classic and the next WHS, so a setting remembered under the folder's name
    // alone would fail. The last row points at top, where this test writes no settings file, and
    // expects Classic.
    const Place places[] = {
        {(top / "whs").string(), top.string(), fl::HandicapMethod::Whs},
        {(top / "classic").string(), top.string(), fl::HandicapMethod::Classic},
        {"whs", top.string(), fl::HandicapMethod::Whs},
        {".", (top / "classic").string(), fl::HandicapMethod::Classic},
        {".", (top / "whs").string(), fl::HandicapMethod::Whs},
        {"../classic", (top / "whs").string(), fl::HandicapMethod::Classic},
        {".", top.string(), fl::HandicapMethod::Classic},
    };
    fl::TDataFolder before = fl::UseDataFolder(fl::TDataFolder(top.string()));
    for (const Place &place : places) {
        // The working directory is changed first, since a relative folder is meant from there.
        std::filesystem::current_path(place.workDir);
        (void)fl::UseDataFolder(fl::TDataFolder(place.folder));
        for (int again = 0; again < 2; ++again)
            EXPECT_EQ(fl::CurrentHandicapMethod(), place.method) << place.folder << " in " << place.workDir;
    }
    std::filesystem::current_path(top);
    (void)fl::UseDataFolder(std::move(before));
}

namespace {

// Files of the process cannot grow while it lives: a full disk, whoever runs
// the test (the superuser passes every permission test).
class NoRoomToWrite {
public:
    NoRoomToWrite()
    {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        // Writing past the limit raises SIGXFSZ, which by default kills the process; ignored, it
        // lets the write fail with EFBIG. It is therefore ignored before the limit falls and put
        // back after the limit is restored.
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit none = before_;
        // Only the soft limit is lowered: an unprivileged process may raise that again up to the
        // hard limit, but not the hard limit itself.
        none.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    ~NoRoomToWrite()
    {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, signal_);
    }
    NoRoomToWrite(const NoRoomToWrite &) = delete;
    NoRoomToWrite &operator=(const NoRoomToWrite &) = delete;

private:
    rlimit before_{};
    void (*signal_)(int) = nullptr;
};

} // namespace

// A method that could not be stored is not the folder's: the program goes on
// with the one on file.
TEST(HandicapMethod, AMethodThatCouldNotBeSavedIsNotUsed)
{
    AppFixture app;
    WriteFile(fl::SettingsFileName, "[Handicap]\nMethod=Classic\n");
    EXPECT_EQ(fl::CurrentHandicapMethod(), fl::HandicapMethod::Classic);
    app.boxes.Queue(QMessageBox::Ok);
    {
        // The limit holds for the whole process, so the block ends it before results are checked
        // and reported.
        const NoRoomToWrite full;
        Choose(fl::MainForm, "WorldHandicapSystem1");
    }
    ASSERT_EQ(app.boxes.Seen().size(), 1u);
    EXPECT_EQ(app.boxes.Seen()[0].text, "The handicap method could not be saved in fairlark.ini.");
    EXPECT_EQ(fl::CurrentHandicapMethod(), fl::HandicapMethod::Classic);
    EXPECT_EQ(MenuShows(), "Classic");
    // A limit of zero still allows a file to be emptied, so this also shows that the old content
    // was not truncated for the failed save.
    EXPECT_EQ(ReadFile(fl::SettingsFileName), "[Handicap]\nMethod=Classic\n");
}
