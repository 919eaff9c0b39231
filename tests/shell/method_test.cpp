#include "shell/mainform.h"
#include "support/drive.h"
#include "support/gui.h"
#include "ui/method.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include <csignal>

#include <sys/resource.h>

using namespace fltest;

namespace {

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

TEST(HandicapMethod, AnythingButWhsInTheFileIsClassic)
{
    AppFixture app;
    WriteFile(fl::SettingsFileName, "[Handicap]\nMethod=whs-ish\n");
    EXPECT_EQ(fl::CurrentHandicapMethod(), fl::HandicapMethod::Classic);
    WriteFile(fl::SettingsFileName, "[Handicap]\nMethod=WHS\n");
    EXPECT_EQ(fl::CurrentHandicapMethod(), fl::HandicapMethod::Whs);
}

namespace {

// Files of the process cannot grow while it lives: a full disk, whoever runs
// the test (the superuser passes every permission test).
class NoRoomToWrite {
public:
    NoRoomToWrite()
    {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit none = before_;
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
        const NoRoomToWrite full;
        Choose(fl::MainForm, "WorldHandicapSystem1");
    }
    ASSERT_EQ(app.boxes.Seen().size(), 1u);
    EXPECT_EQ(app.boxes.Seen()[0].text, "The handicap method could not be saved in fairlark.ini.");
    EXPECT_EQ(fl::CurrentHandicapMethod(), fl::HandicapMethod::Classic);
    EXPECT_EQ(MenuShows(), "Classic");
    EXPECT_EQ(ReadFile(fl::SettingsFileName), "[Handicap]\nMethod=Classic\n");
}
