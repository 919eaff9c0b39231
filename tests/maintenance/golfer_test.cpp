#include "data/files.h"
#include "data/roster.h"
#include "maintenance/gmaint.h"
#include "maintenance/gname.h"
#include "shell/mainform.h"
#include "support/dialogs.h"
#include "support/drive.h"
#include "support/faults.h"
#include "support/gui.h"

#include <gtest/gtest.h>

#include <QWindow>

#include <cerrno>
#include <filesystem>

using namespace fltest;

namespace {

// The golfer maintenance window opened from the main window, on the files
// the test has laid out.
struct GolferWindow {
    explicit GolferWindow(AppFixture &app) : app(app)
    {
        Click(fl::MainForm, "EditGolferButton");
        form = fl::GMaintForm;
        if (!form || !WaitActive(form))
            throw std::runtime_error("the golfer maintenance window did not open");
        list = Control<QListWidget>(form, "GolferListBox");
    }

    // Fills the name dialog by typing and presses OK; the maintenance window
    // takes the names over when it is active again.
    void EnterNames(const QString &longName, const QString &shortName)
    {
        if (!WaitActive(fl::GNameForm))
            throw std::runtime_error("the name dialog did not open");
        Type(NameDialog().LongName, longName);
        Type(NameDialog().ShortName, shortName);
        Click(fl::GNameForm, "OKButton");
        WaitActive(form);
    }

    void Add(const QString &longName, const QString &shortName)
    {
        Click(form, "AddButton");
        EnterNames(longName, shortName);
    }

    void Select(int row) { list->setCurrentRow(row); }
    // Modify on the row, the dialog filled and confirmed.
    void Change(int row, const QString &longName, const QString &shortName)
    {
        Select(row);
        Click(form, "ModifyButton");
        EnterNames(longName, shortName);
    }
    // Delete on the row, Yes to the question.
    void DeleteRow(int row)
    {
        Select(row);
        app.boxes.Queue(QMessageBox::Yes);
        Click(form, "DeleteButton");
        Settle();
    }
    bool SaveEnabled() const { return Control<QPushButton>(form, "SaveButton")->isEnabled(); }

    AppFixture &app;
    fl::TGMaintForm *form = nullptr;
    QListWidget *list = nullptr;
};

} // namespace

TEST(GolferMaintenance, AddedGolfersAreSavedInOrderWithAnEmptyScoreFile)
{
    AppFixture app;
    WriteFile("golfers.hkc", "Pat Smith~SMITH~\r\n");
    WriteFile("SMITH.hkp", "19960826~MEADOW CREEK~85~70.5~121~~\r\n");
    GolferWindow w(app);
    EXPECT_FALSE(w.SaveEnabled());

    w.Add("Chris Adams", "adams"); // typed in small letters
    EXPECT_EQ(NameDialog().ShortName->text(), "ADAMS");
    EXPECT_EQ(Rows(w.list), (QStringList{"Chris Adams", "Pat Smith"}));
    EXPECT_TRUE(w.SaveEnabled());
    // The new golfer was entry 2 before the sort: the selection stays on row 1.
    EXPECT_EQ(SelectedRow(w.list), 1);
    EXPECT_FALSE(Exists("ADAMS.hkp")) << "score files come with the save";

    Click(w.form, "SaveButton");
    EXPECT_EQ(ReadFile("golfers.hkc"), "Chris Adams~ADAMS~\r\nPat Smith~SMITH~\r\n");
    EXPECT_EQ(ReadFile("ADAMS.hkp"), "");
    EXPECT_EQ(ReadFile("SMITH.hkp"), "19960826~MEADOW CREEK~85~70.5~121~~\r\n");
    EXPECT_FALSE(w.SaveEnabled());

    Click(w.form, "ExitButton");
    EXPECT_FALSE(w.form->isVisible());
    EXPECT_TRUE(app.boxes.Seen().empty()) << "nothing unsaved, nothing asked";
}

TEST(GolferMaintenance, LeavingWithNoKeepsTheFilesAsTheyWere)
{
    AppFixture app;
    WriteFile("golfers.hkc", "Pat Smith~SMITH~\r\n");
    GolferWindow w(app);
    w.Add("Lee Jones", "JONES");
    app.boxes.Queue(QMessageBox::No);
    Choose(w.form, "Exit1");
    ASSERT_EQ(app.boxes.Seen().size(), 1u);
    EXPECT_EQ(app.boxes.Seen()[0].caption, "Confirm");
    EXPECT_EQ(app.boxes.Seen()[0].text, "Save changes made to golfers?");
    EXPECT_EQ(app.boxes.Seen()[0].buttons.size(), 3);
    EXPECT_FALSE(w.form->isVisible());
    EXPECT_EQ(ReadFile("golfers.hkc"), "Pat Smith~SMITH~\r\n");
    EXPECT_FALSE(Exists("JONES.hkp"));
}

TEST(GolferMaintenance, AChangedShortNameRenamesTheScoreFileAtOnce)
{
    AppFixture app;
    WriteFile("golfers.hkc", "Pat Smith~SMITH~\r\nLee Jones~JONES~\r\n");
    WriteFile("smith.hkp", "scores of Pat");
    WriteFile("JONES.hkp", "scores of Lee");
    GolferWindow w(app);
    ASSERT_EQ(Rows(w.list), (QStringList{"Lee Jones", "Pat Smith"}));

    w.Select(1);
    Click(w.form, "ModifyButton");
    EXPECT_EQ(NameDialog().ShortName->text(), "SMITH");
    w.EnterNames("Pat Smith", "SMITHP");
    EXPECT_EQ(ReadFile("SMITHP.hkp"), "scores of Pat");
    EXPECT_FALSE(Exists("smith.hkp"));

    // A name whose file is taken: the message, the old short name stays, the
    // new long name is taken all the same.
    w.Select(1);
    const QPoint row1 = w.list->visualItemRect(w.list->item(1)).center();
    QTest::mouseClick(w.list->viewport(), Qt::LeftButton, {}, row1);
    QTest::mouseDClick(w.list->viewport(), Qt::LeftButton, {}, row1);
    app.boxes.Queue(QMessageBox::Ok);
    w.EnterNames("Patrick Smith", "JONES");
    ASSERT_EQ(app.boxes.Seen().size(), 1u);
    EXPECT_EQ(app.boxes.Seen()[0].text, "ERROR: Unable to rename golfer file!  Try a different name.");
    EXPECT_EQ(app.boxes.Seen()[0].caption, "Fairlark for Windows");
    EXPECT_EQ(NameDialog().ShortName->text(), "SMITHP");
    EXPECT_EQ(Rows(w.list), (QStringList{"Lee Jones", "Patrick Smith"}));
    EXPECT_EQ(ReadFile("JONES.hkp"), "scores of Lee");
    EXPECT_EQ(ReadFile("SMITHP.hkp"), "scores of Pat");

    // Leaving without saving: the roster still names SMITH, and the file is
    // back under the name it had.
    app.boxes.Queue(QMessageBox::No);
    Click(w.form, "ExitButton");
    EXPECT_EQ(ReadFile("golfers.hkc"), "Pat Smith~SMITH~\r\nLee Jones~JONES~\r\n");
    EXPECT_EQ(ReadFile("smith.hkp"), "scores of Pat");
    EXPECT_FALSE(Exists("SMITHP.hkp"));
}

TEST(GolferMaintenance, AddingOverAnExistingScoreFileWarnsAndShares)
{
    AppFixture app;
    WriteFile("golfers.hkc", "");
    WriteFile("SMITH.hkp", "old scores");
    GolferWindow w(app);
    app.boxes.Queue(QMessageBox::Ok);
    w.Add("Sam Smith", "SMITH");
    ASSERT_EQ(app.boxes.Seen().size(), 1u);
    EXPECT_EQ(app.boxes.Seen()[0].text,
              "WARNING! A golfer file already exists that matches the Short Name that you entered.");
    EXPECT_EQ(Rows(w.list), QStringList{"Sam Smith"});
    Click(w.form, "SaveButton");
    EXPECT_EQ(ReadFile("SMITH.hkp"), "old scores");
}

TEST(GolferMaintenance, DeleteAsksAndTakesTheScoreFileAtOnce)
{
    AppFixture app;
    WriteFile("golfers.hkc", "Ann~ANN~\r\nBob~BOB~\r\nCal~CAL~\r\n");
    for (const char *f : {"ANN.hkp", "BOB.hkp", "CAL.hkp"})
        WriteFile(f, "x");
    GolferWindow w(app);

    w.Select(1);
    app.boxes.Queue(QMessageBox::No);
    Click(w.form, "DeleteButton");
    ASSERT_EQ(app.boxes.Seen().size(), 1u);
    EXPECT_EQ(app.boxes.Seen()[0].text, "Are you sure you want to delete this golfer?");
    EXPECT_EQ(app.boxes.Seen()[0].buttons.size(), 2);
    Settle();
    EXPECT_EQ(Rows(w.list), (QStringList{"Ann", "Bob", "Cal"}));
    EXPECT_TRUE(Exists("BOB.hkp"));
    EXPECT_FALSE(w.SaveEnabled());

    // Yes: the golfer that follows is selected, the file is gone at once.
    w.Select(1);
    app.boxes.Queue(QMessageBox::Yes);
    Choose(w.form, "DeleteGolfer1");
    Settle();
    EXPECT_EQ(Rows(w.list), (QStringList{"Ann", "Cal"}));
    EXPECT_EQ(SelectedRow(w.list), 1);
    EXPECT_FALSE(Exists("BOB.hkp"));
    EXPECT_TRUE(w.SaveEnabled());

    // Deleting the last row selects the new last one.
    w.Select(1);
    app.boxes.Queue(QMessageBox::Yes);
    Click(w.form, "DeleteButton");
    Settle();
    EXPECT_EQ(Rows(w.list), QStringList{"Ann"});
    EXPECT_EQ(SelectedRow(w.list), 0);

    // Deleting the only golfer leaves no selection; then Delete and Modify do nothing.
    app.boxes.Queue(QMessageBox::Yes);
    Click(w.form, "DeleteButton");
    Settle();
    EXPECT_TRUE(Rows(w.list).isEmpty());
    EXPECT_EQ(SelectedRow(w.list), -1);
    const auto asked = app.boxes.Seen().size();
    Click(w.form, "DeleteButton");
    Click(w.form, "ModifyButton");
    EXPECT_EQ(app.boxes.Seen().size(), asked);
    EXPECT_FALSE(fl::GNameForm->isVisible());

    // The deletions are in the roster only after Save.
    EXPECT_EQ(ReadFile("golfers.hkc"), "Ann~ANN~\r\nBob~BOB~\r\nCal~CAL~\r\n");
    app.boxes.Queue(QMessageBox::Yes);
    Click(w.form, "ExitButton");
    EXPECT_EQ(ReadFile("golfers.hkc"), "");
}

TEST(GolferMaintenance, TheNameDialogChecksTheShortName)
{
    AppFixture app;
    WriteFile("golfers.hkc", "");
    GolferWindow w(app);
    Click(w.form, "AddButton");
    ASSERT_TRUE(WaitActive(fl::GNameForm));
    EXPECT_TRUE(NameDialog().LongName->hasFocus());
    Type(NameDialog().LongName, "Pat ~Smith");
    EXPECT_EQ(NameDialog().LongName->text(), "Pat Smith") << "a tilde would split the field";

    const char *refusal = "The short golfer name can only contain the letters A - Z, numbers, dashes and underlines.";
    for (const char *bad : {"PAT S", "PAT.S", "É"}) {
        Type(NameDialog().ShortName, bad);
        app.boxes.Queue(QMessageBox::Ok);
        Click(fl::GNameForm, "OKButton");
        ASSERT_FALSE(app.boxes.Seen().empty());
        EXPECT_EQ(app.boxes.Seen().back().text, refusal) << bad;
        EXPECT_TRUE(fl::GNameForm->isVisible());
        EXPECT_TRUE(WaitActive(fl::GNameForm));
        EXPECT_TRUE(NameDialog().ShortName->hasFocus());
    }
    Type(NameDialog().ShortName, "");
    app.boxes.Queue(QMessageBox::Ok);
    Click(fl::GNameForm, "OKButton");
    EXPECT_EQ(app.boxes.Seen().back().text,
              "The short golfer name cannot be empty: it names the golfer's score file.");
    // The device names of Windows, which a club's file server refuses.
    for (const char *device : {"con", "AUX", "com1", "LPT9"}) {
        Type(NameDialog().ShortName, device);
        app.boxes.Queue(QMessageBox::Ok);
        Click(fl::GNameForm, "OKButton");
        EXPECT_EQ(app.boxes.Seen().back().text,
                  "The short golfer name cannot be CON, PRN, AUX, NUL, COM1 - COM9 or LPT1 - LPT9: Windows keeps "
                  "these names for devices, and a file server refuses a golfer file of that name.")
            << device;
        EXPECT_TRUE(fl::GNameForm->isVisible()) << device;
        EXPECT_TRUE(WaitActive(fl::GNameForm));
        EXPECT_TRUE(NameDialog().ShortName->hasFocus()) << device;
    }
    EXPECT_TRUE(fl::GNameForm->isVisible());

    Type(NameDialog().ShortName, "abcdefghij");
    EXPECT_EQ(NameDialog().ShortName->text(), "ABCDEFGH");

    // Cancel: nothing is taken over.
    Click(fl::GNameForm, "CancelButton");
    ASSERT_TRUE(WaitActive(w.form));
    EXPECT_TRUE(Rows(w.list).isEmpty());
    EXPECT_FALSE(w.SaveEnabled());
}

TEST(GolferMaintenance, UnsavedChangesAreAskedForBeforeTheProgramOrTheWindowEnds)
{
    AppFixture app;
    WriteFile("golfers.hkc", "");
    GolferWindow w(app);
    w.Add("Pat Smith", "SMITH");

    // The frame: Cancel keeps the window open.
    app.boxes.Queue(QMessageBox::Cancel);
    w.form->close();
    EXPECT_TRUE(w.form->isVisible());

    // The main window's Exit: Cancel keeps the program running, Yes saves and ends.
    app.boxes.Queue(QMessageBox::Cancel);
    Click(fl::MainForm, "ExitButton");
    EXPECT_EQ(app.EndRequests(), 0);
    EXPECT_EQ(app.boxes.Seen().back().text, "Save changes made to golfers?");
    app.boxes.Queue(QMessageBox::Yes);
    Click(fl::MainForm, "ExitButton");
    EXPECT_EQ(app.EndRequests(), 1);
    EXPECT_EQ(ReadFile("golfers.hkc"), "Pat Smith~SMITH~\r\n");
    EXPECT_TRUE(Exists("SMITH.hkp"));
    EXPECT_EQ(app.boxes.Unexpected(), 0);
}

// OK writes the names back to the golfer the dialog was opened for: deleting
// meanwhile would move another golfer, or none, under that number.
TEST(GolferMaintenance, DeleteWaitsWhileAGolferIsBeingChanged)
{
    AppFixture app;
    WriteFile("golfers.hkc", "Ann~ANN~\r\nBob~BOB~\r\n");
    WriteFile("ANN.hkp", "a");
    WriteFile("BOB.hkp", "b");
    GolferWindow w(app);
    w.Select(1);
    Click(w.form, "ModifyButton");
    ASSERT_TRUE(WaitActive(fl::GNameForm));

    w.form->activateWindow();
    ASSERT_TRUE(WaitActive(w.form));
    w.Select(0);
    app.boxes.Queue(QMessageBox::Ok);
    Click(w.form, "DeleteButton");
    ASSERT_EQ(app.boxes.Seen().size(), 1u);
    EXPECT_EQ(app.boxes.Seen()[0].text,
              "Please finish changing the golfer in the golfer name window (OK or Cancel) before deleting a golfer.");
    EXPECT_TRUE(Exists("ANN.hkp"));

    fl::GNameForm->activateWindow();
    w.EnterNames("Robert", "BOB");
    EXPECT_EQ(Rows(w.list), (QStringList{"Ann", "Robert"}));
}

// Coming back from another program is not a new activation: the selection
// the user made stays where it is.
TEST(GolferMaintenance, SwitchingToAnotherProgramAndBackKeepsTheSelection)
{
    AppFixture app;
    WriteFile("golfers.hkc", "Ann~ANN~\r\nBob~BOB~\r\nCal~CAL~\r\n");
    GolferWindow w(app);
    ASSERT_EQ(SelectedRow(w.list), 0);
    w.Select(2);

    QWidget elsewhere; // a window of no form of ours, as another program's would be
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(WaitActive(&elsewhere));
    w.form->activateWindow();
    ASSERT_TRUE(WaitActive(w.form));
    EXPECT_EQ(SelectedRow(w.list), 2);

    // Another window of the program in between: that is an activation, and the
    // list is put anew with the selection on the last golfer acted on.
    fl::MainForm->activateWindow();
    ASSERT_TRUE(WaitActive(fl::MainForm));
    w.form->activateWindow();
    ASSERT_TRUE(WaitActive(w.form));
    EXPECT_EQ(SelectedRow(w.list), 0);
}

// A save that fails when the window is closed through its frame keeps the
// window open with its changes: nothing typed is lost.
TEST(GolferMaintenance, AFailedSaveOnClosingKeepsTheWindowAndItsChanges)
{
    AppFixture app;
    WriteFile("golfers.hkc", "Pat Smith~SMITH~\r\n");
    GolferWindow w(app);
    w.Add("Lee Jones", "JONES");
    std::filesystem::remove("golfers.hkc");
    std::filesystem::create_directories("golfers.hkc/in-the-way");
    app.boxes.Queue(QMessageBox::Yes);
    app.boxes.Queue(QMessageBox::Ok);
    w.form->close();
    ASSERT_EQ(app.boxes.Seen().size(), 2u);
    EXPECT_EQ(app.boxes.Seen()[1].icon, QMessageBox::Critical);
    EXPECT_TRUE(w.form->isVisible());
    EXPECT_TRUE(w.SaveEnabled());

    // Once the way is clear, Save writes what was typed.
    std::filesystem::remove_all("golfers.hkc");
    Click(w.form, "SaveButton");
    EXPECT_EQ(ReadFile("golfers.hkc"), "Lee Jones~JONES~\r\nPat Smith~SMITH~\r\n");
}

// A save whose file is in place when the folder's sync fails is done: the
// window says the file may not be on disk yet, and has nothing left to save.
TEST(GolferMaintenance, ASyncFailureAfterTheRenameIsToldAsASaveThatMayNotBeOnDisk)
{
    AppFixture app;
    WriteFile("golfers.hkc", "Pat Smith~SMITH~\r\n");
    GolferWindow w(app);
    w.Add("Lee Jones", "JONES");
    bool renamed = false;
    const FaultScope fault([&](fl::TFileStep step, std::string_view path) {
        renamed = renamed || (step == fl::TFileStep::Rename && path == "golfers.hkc");
        return step == fl::TFileStep::Sync && path == "." && renamed ? EIO : 0;
    });
    app.boxes.Queue(QMessageBox::Ok);
    Click(w.form, "SaveButton");
    ASSERT_EQ(app.boxes.Seen().size(), 1u);
    EXPECT_EQ(app.boxes.Seen()[0].icon, QMessageBox::Warning);
    EXPECT_EQ(app.boxes.Seen()[0].text, "The file golfers.hkc was saved, but it may not be on disk yet: the system "
                                        "reported \"I/O error 5\" after putting it in place.");
    EXPECT_FALSE(w.SaveEnabled());
    EXPECT_EQ(ReadFile("golfers.hkc"), "Lee Jones~JONES~\r\nPat Smith~SMITH~\r\n");
}

// A roster that could not be read is never saved over the file, whichever
// way Save is reached.
TEST(GolferMaintenance, AnUnreadRosterIsNeverSaved)
{
    AppFixture app;
    std::filesystem::create_directory("golfers.hkc");
    app.boxes.Queue(QMessageBox::Ok); // the read's stop box
    GolferWindow w(app);
    std::filesystem::remove("golfers.hkc");
    WriteFile("golfers.hkc", "Pat Smith~SMITH~\r\n");
    Choose(w.form, "Save1");
    Click(w.form, "SaveButton");
    Choose(w.form, "Exit1");
    EXPECT_FALSE(w.form->isVisible());
    EXPECT_EQ(ReadFile("golfers.hkc"), "Pat Smith~SMITH~\r\n");
}

// A roster saved as "Unicode" by a Windows editor is refused with its name
// and encoding, and no Save writes what was misread over it.
TEST(GolferMaintenance, AUtf16RosterIsRefusedAndNeverSavedOver)
{
    AppFixture app;
    std::string bytes = "\xFF\xFE";
    for (const char c : std::string_view("Pat Smith~SMITH~\r\n"))
        bytes += std::string{c, '\0'};
    WriteFile("golfers.hkc", bytes);
    app.boxes.Queue(QMessageBox::Ok);
    GolferWindow w(app);
    ASSERT_EQ(app.boxes.Seen().size(), 1u);
    EXPECT_EQ(app.boxes.Seen()[0].icon, QMessageBox::Critical);
    EXPECT_EQ(app.boxes.Seen()[0].text, "The file golfers.hkc is in UTF-16 (little-endian), which the program cannot "
                                        "read; it was left as it is. Save it as UTF-8 or ANSI and try again.");
    EXPECT_EQ(w.list->count(), 0);
    Choose(w.form, "Save1");
    Click(w.form, "SaveButton");
    Choose(w.form, "Exit1");
    EXPECT_FALSE(w.form->isVisible());
    EXPECT_EQ(ReadFile("golfers.hkc"), bytes);
}

// In the list, Enter changes the selected golfer and Delete deletes it, as
// the buttons do.
TEST(GolferMaintenance, EnterAndDeleteKeysInTheList)
{
    AppFixture app;
    WriteFile("golfers.hkc", "Ann~ANN~\r\nBob~BOB~\r\n");
    WriteFile("BOB.hkp", "");
    GolferWindow w(app);
    w.Select(1);
    w.list->setFocus();
    QTest::keyClick(w.list, Qt::Key_Return);
    ASSERT_TRUE(WaitActive(fl::GNameForm));
    EXPECT_EQ(NameDialog().LongName->text(), "Bob");
    // The dialog stays in front of the window it was opened for.
    ASSERT_TRUE(fl::GNameForm->windowHandle());
    EXPECT_EQ(fl::GNameForm->windowHandle()->transientParent(), w.form->windowHandle());
    QTest::keyClick(NameDialog().LongName, Qt::Key_Escape);
    ASSERT_TRUE(WaitActive(w.form));

    w.Select(1);
    w.list->setFocus();
    app.boxes.Queue(QMessageBox::Yes);
    QTest::keyClick(w.list, Qt::Key_Delete);
    ASSERT_EQ(app.boxes.Seen().size(), 1u);
    EXPECT_EQ(app.boxes.Seen()[0].text, "Are you sure you want to delete this golfer?");
    EXPECT_EQ(Rows(w.list), QStringList{"Ann"});
    EXPECT_FALSE(Exists("BOB.hkp"));
    EXPECT_TRUE(w.SaveEnabled());
}

// A minimised window is brought back by the command that reaches it.
TEST(GolferMaintenance, MinimisedWindowsComeBack)
{
    AppFixture app;
    WriteFile("golfers.hkc", "Ann~ANN~\r\nBob~BOB~\r\n");
    GolferWindow w(app);
    w.form->showMinimized();
    Settle();
    Click(fl::MainForm, "EditGolferButton");
    EXPECT_FALSE(w.form->isMinimized());
    EXPECT_TRUE(WaitActive(w.form));

    w.Select(0);
    Click(w.form, "ModifyButton");
    ASSERT_TRUE(WaitActive(fl::GNameForm));
    fl::GNameForm->showMinimized();
    Settle();
    w.form->activateWindow();
    ASSERT_TRUE(WaitActive(w.form));
    // Delete is refused while the golfer is being changed, and the dialog it
    // refers to comes back into view.
    app.boxes.Queue(QMessageBox::Ok);
    Click(w.form, "DeleteButton");
    EXPECT_FALSE(fl::GNameForm->isMinimized());
    EXPECT_TRUE(WaitActive(fl::GNameForm));
    fl::GNameForm->showMinimized();
    Settle();
    w.form->activateWindow();
    ASSERT_TRUE(WaitActive(w.form));
    Click(w.form, "ModifyButton");
    EXPECT_FALSE(fl::GNameForm->isMinimized());
    EXPECT_TRUE(WaitActive(fl::GNameForm));
}

// The name fields show their whole limit: 40 characters of a long name.
TEST(GolferMaintenance, TheLongNameFieldShowsAWholeFortyCharacterName)
{
    AppFixture app;
    WriteFile("golfers.hkc", "");
    GolferWindow w(app);
    Click(w.form, "AddButton");
    ASSERT_TRUE(WaitActive(fl::GNameForm));
    const QString name(40, QLatin1Char('M'));
    Type(NameDialog().LongName, name);
    QLineEdit *edit = NameDialog().LongName;
    EXPECT_GE(edit->contentsRect().width() - 4, edit->fontMetrics().horizontalAdvance(name));
    QTest::keyClick(edit, Qt::Key_Escape);
    ASSERT_TRUE(WaitActive(w.form));
}

// Without a roster file the roster is rebuilt from the score files; a file
// whose name is no short name becomes no golfer, is left as it is and is
// named when the roster is shown.
TEST(GolferMaintenance, TheRebuiltRosterNamesTheScoreFilesItLeftOut)
{
    AppFixture app;
    WriteFile("smith.hkp", "");
    WriteFile("LONGERTHAN8.hkp", "19960826~MEADOW CREEK~85~70.5~121~~\r\n");
    app.boxes.Queue(QMessageBox::Ok);
    GolferWindow w(app);
    ASSERT_EQ(app.boxes.Seen().size(), 1u);
    EXPECT_NE(app.boxes.Seen()[0].text.indexOf("LONGERTHAN8.hkp"), -1) << app.boxes.Seen()[0].text.toStdString();
    EXPECT_EQ(Rows(w.list), QStringList{"smith"});
    EXPECT_EQ(ReadFile("LONGERTHAN8.hkp"), "19960826~MEADOW CREEK~85~70.5~121~~\r\n");
    EXPECT_FALSE(Exists("LONGERTH.hkp"));
}

// PC 2 adds Lee Jones and saves; PC 1, open since before, adds Kim Park and
// saves: Lee Jones stays, the list shows both, and the window says so.
TEST(GolferMaintenance, ASaveOverARosterChangedMeanwhileKeepsBothChanges)
{
    AppFixture app;
    WriteFile("golfers.hkc", "Pat Smith~SMITH~\r\n");
    WriteFile("SMITH.hkp", "");
    GolferWindow w(app);
    fl::TRoster other;
    fl::LoadRoster(other);
    other[other.Add()] = {"Lee Jones", "JONES"};
    fl::SaveRoster(other);

    w.Add("Kim Park", "PARK");
    app.boxes.Queue(QMessageBox::Ok);
    Click(w.form, "SaveButton");
    ASSERT_EQ(app.boxes.Seen().size(), 1u);
    EXPECT_EQ(app.boxes.Seen()[0].text, "The roster had been changed by another program since this window read it: "
                                        "your changes were saved together with those, and the list shows both.");
    EXPECT_EQ(ReadFile("golfers.hkc"), "Kim Park~PARK~\r\nLee Jones~JONES~\r\nPat Smith~SMITH~\r\n");
    EXPECT_EQ(Rows(w.list), (QStringList{"Kim Park", "Lee Jones", "Pat Smith"}));
    EXPECT_FALSE(w.SaveEnabled());
    EXPECT_TRUE(Exists("JONES.hkp"));
    EXPECT_TRUE(Exists("PARK.hkp"));

    // Leaving later with a change saves over the merged file without asking again.
    Click(w.form, "AddButton");
    w.EnterNames("Ann Lee", "LEE");
    app.boxes.Queue(QMessageBox::Yes);
    Click(w.form, "ExitButton");
    EXPECT_EQ(app.boxes.Seen().size(), 2u);
    EXPECT_EQ(ReadFile("golfers.hkc"),
              "Ann Lee~LEE~\r\nKim Park~PARK~\r\nLee Jones~JONES~\r\nPat Smith~SMITH~\r\n");
}

// A roster of 300 golfers takes no 301st: the window says so and the dialog
// does not open.
TEST(GolferMaintenance, The301stGolferIsRefused)
{
    AppFixture app;
    std::string roster;
    for (int k = 1; k <= fl::MaxGolfers; ++k)
        roster += "Golfer " + std::to_string(k) + "~G" + std::to_string(k) + "~\r\n";
    WriteFile("golfers.hkc", roster);
    GolferWindow w(app);
    ASSERT_EQ(w.list->count(), 300);
    app.boxes.Queue(QMessageBox::Ok);
    Click(w.form, "AddButton");
    ASSERT_EQ(app.boxes.Seen().size(), 1u);
    EXPECT_EQ(app.boxes.Seen()[0].text, "The roster is full: it holds at most 300 golfers.");
    EXPECT_FALSE(fl::GNameForm->isVisible());
    EXPECT_EQ(w.list->count(), 300);
    EXPECT_FALSE(w.SaveEnabled());
    EXPECT_EQ(ReadFile("golfers.hkc"), roster);
}

// The system refuses the save (a folder without write permission, a full
// disk): the stop box shows the failure's text and the window keeps its
// changes. The refusal comes through the file layer's fault seam, since the
// superuser, as CI runs, passes every permission test.
TEST(GolferMaintenance, ARefusedSaveShowsTheSystemsTextAndKeepsTheChanges)
{
    for (const Refusal &c : {AccessDenied, DiskFull}) {
        SCOPED_TRACE(c.text);
        AppFixture app;
        WriteFile("golfers.hkc", "Pat Smith~SMITH~\r\n");
        GolferWindow w(app);
        w.Add("Lee Jones", "JONES");
        {
            const FaultScope fault([&](fl::TFileStep step, std::string_view path) {
                return step == c.step && path.find("golfers") != std::string_view::npos ? c.error : 0;
            });
            app.boxes.Queue(QMessageBox::Ok);
            Click(w.form, "SaveButton");
        }
        ASSERT_EQ(app.boxes.Seen().size(), 1u);
        EXPECT_EQ(app.boxes.Seen()[0].caption, "Fairlark for Windows");
        EXPECT_EQ(app.boxes.Seen()[0].icon, QMessageBox::Critical);
        EXPECT_EQ(app.boxes.Seen()[0].text, c.text);
        EXPECT_EQ(ReadFile("golfers.hkc"), "Pat Smith~SMITH~\r\n");
        EXPECT_TRUE(w.SaveEnabled());
        Click(w.form, "SaveButton");
        EXPECT_EQ(ReadFile("golfers.hkc"), "Lee Jones~JONES~\r\nPat Smith~SMITH~\r\n");
    }
}

// The name dialog is open for Pat Smith when a save merges in a golfer that
// another program added ahead of him: OK still changes Pat Smith, not the
// golfer now in his old place.
TEST(GolferMaintenance, AMergingSaveKeepsTheDialogOnItsGolfer)
{
    AppFixture app;
    WriteFile("golfers.hkc", "Lee Jones~JONES~\r\nPat Smith~SMITH~\r\n");
    GolferWindow w(app);
    w.Add("Kim Park", "PARK");
    ASSERT_EQ(Rows(w.list), (QStringList{"Kim Park", "Lee Jones", "Pat Smith"}));
    w.Select(2);
    Click(w.form, "ModifyButton");
    ASSERT_TRUE(WaitActive(fl::GNameForm));
    WriteFile("golfers.hkc", "Ann Lee~LEE~\r\nLee Jones~JONES~\r\nPat Smith~SMITH~\r\n");

    w.form->activateWindow();
    ASSERT_TRUE(WaitActive(w.form));
    app.boxes.Queue(QMessageBox::Ok);
    Click(w.form, "SaveButton");
    ASSERT_EQ(app.boxes.Seen().size(), 1u);
    EXPECT_EQ(Rows(w.list), (QStringList{"Ann Lee", "Kim Park", "Lee Jones", "Pat Smith"}));

    fl::GNameForm->activateWindow();
    w.EnterNames("Pat Smythe", "SMITH");
    EXPECT_EQ(Rows(w.list), (QStringList{"Ann Lee", "Kim Park", "Lee Jones", "Pat Smythe"}));
    Click(w.form, "SaveButton");
    EXPECT_EQ(ReadFile("golfers.hkc"),
              "Ann Lee~LEE~\r\nKim Park~PARK~\r\nLee Jones~JONES~\r\nPat Smythe~SMITH~\r\n");
}

TEST(GolferMaintenance, TheWhsFileOfScoresFollowsTheScoreFile)
{
    AppFixture app;
    WriteFile("golfers.hkc", "Pat Smith~SMITH~\r\nLee Jones~JONES~\r\n");
    WriteFile("SMITH.hkp", "scores of Pat");
    WriteFile("SMITH.whs", "kinds of Pat");
    WriteFile("SMITHP.whs", "left by no score file");
    WriteFile("JONES.hkp", "scores of Lee");
    WriteFile("JONES.whs", "kinds of Lee");
    GolferWindow w(app);

    w.Select(1);
    Click(w.form, "ModifyButton");
    w.EnterNames("Pat Smith", "SMITHP");
    EXPECT_EQ(ReadFile("SMITHP.whs"), "kinds of Pat");
    EXPECT_FALSE(Exists("SMITH.whs"));

    w.Select(0);
    app.boxes.Queue(QMessageBox::Yes);
    Click(w.form, "DeleteButton");
    Settle();
    EXPECT_FALSE(Exists("JONES.hkp"));
    EXPECT_FALSE(Exists("JONES.whs"));
    EXPECT_EQ(ReadFile("SMITHP.whs"), "kinds of Pat");
    app.boxes.Queue(QMessageBox::No);
    Click(w.form, "ExitButton");
}

// The files follow a rename or a deletion at once, but the roster only with
// Save: leaving with No, by any way out, puts every file back under the name
// the roster file still gives it, with what it held.
TEST(GolferMaintenance, LeavingUnsavedPutsTheRenamedAndDeletedFilesBack)
{
    enum class Way { ExitButton, Frame, ProgramEnd };
    for (const Way way : {Way::ExitButton, Way::Frame, Way::ProgramEnd}) {
        SCOPED_TRACE(static_cast<int>(way));
        AppFixture app;
        const std::string roster = "Ann~ANN~\r\nBob~BOB~\r\nPat Smith~SMITH~\r\n";
        WriteFile("golfers.hkc", roster);
        WriteFile("ANN.hkp", "scores of Ann");
        WriteFile("BOB.hkp", "scores of Bob");
        WriteFile("BOB.whs", "kinds of Bob");
        WriteFile("smith.hkp", "scores of Pat");
        WriteFile("SMITH.whs", "kinds of Pat");
        GolferWindow w(app);

        // Pat renamed twice; Ann renamed, then deleted; Bob deleted.
        w.Change(2, "Pat Smith", "SMITHP");
        w.Change(2, "Pat Smith", "PATS");
        w.Change(0, "Ann", "ANNE");
        ASSERT_EQ(ReadFile("ANNE.hkp"), "scores of Ann");
        w.DeleteRow(0);
        w.DeleteRow(0);
        ASSERT_EQ(Rows(w.list), QStringList{"Pat Smith"});
        ASSERT_TRUE(Exists("PATS.hkp"));
        ASSERT_FALSE(Exists("BOB.hkp") || Exists("ANNE.hkp") || Exists("smith.hkp"));

        app.boxes.Queue(QMessageBox::No);
        if (way == Way::ExitButton)
            Click(w.form, "ExitButton");
        else if (way == Way::Frame)
            w.form->close();
        else
            Click(fl::MainForm, "ExitButton");
        EXPECT_FALSE(way != Way::ProgramEnd && w.form->isVisible());
        EXPECT_EQ(app.EndRequests(), way == Way::ProgramEnd ? 1 : 0);
        EXPECT_EQ(ReadFile("golfers.hkc"), roster);
        EXPECT_EQ(ReadFile("smith.hkp"), "scores of Pat");
        EXPECT_EQ(ReadFile("SMITH.whs"), "kinds of Pat");
        EXPECT_EQ(ReadFile("ANN.hkp"), "scores of Ann");
        EXPECT_EQ(ReadFile("BOB.hkp"), "scores of Bob");
        EXPECT_EQ(ReadFile("BOB.whs"), "kinds of Bob");
        for (const char *gone : {"SMITHP.hkp", "SMITHP.whs", "PATS.hkp", "PATS.whs", "ANNE.hkp"})
            EXPECT_FALSE(Exists(gone)) << gone;
        ASSERT_EQ(app.boxes.Seen().size(), 3u) << "two deletions asked, then the save question";
        EXPECT_EQ(app.boxes.Unexpected(), 0);
    }
}

// A file of the old name made meanwhile (on the other PC) is never
// overwritten: what could not go back stays as it is, and the user is told.
TEST(GolferMaintenance, AFilePutBackNeverReplacesOneMadeMeanwhile)
{
    AppFixture app;
    WriteFile("golfers.hkc", "Bob~BOB~\r\nPat Smith~SMITH~\r\n");
    WriteFile("BOB.hkp", "scores of Bob");
    WriteFile("SMITH.hkp", "scores of Pat");
    GolferWindow w(app);
    w.Change(1, "Pat Smith", "SMITHP");
    w.DeleteRow(0);
    WriteFile("SMITH.hkp", "made meanwhile");
    WriteFile("bob.hkp", "made meanwhile too");

    app.boxes.Queue(QMessageBox::No);
    app.boxes.Queue(QMessageBox::Ok);
    Click(w.form, "ExitButton");
    ASSERT_EQ(app.boxes.Seen().size(), 3u);
    EXPECT_EQ(app.boxes.Seen()[2].text,
              "The changes to the golfers were not saved, but not every golfer's file could be put back as the "
              "roster names it: BOB.hkp could not be put back, as a file of that name is there now; SMITHP.hkp "
              "could not be renamed back to SMITH.hkp.");
    EXPECT_EQ(ReadFile("SMITHP.hkp"), "scores of Pat");
    EXPECT_EQ(ReadFile("SMITH.hkp"), "made meanwhile");
    EXPECT_EQ(ReadFile("bob.hkp"), "made meanwhile too");
    EXPECT_FALSE(Exists("BOB.hkp") && !Exists("bob.hkp"));
}

// A deleted file written back through the file layer: a refusal of the
// system leaves no part of it, and is told.
TEST(GolferMaintenance, AFilePutBackThatTheSystemRefusesIsTold)
{
    for (const Refusal &refusal : {AccessDenied, DiskFull}) {
        SCOPED_TRACE(refusal.text);
        AppFixture app;
        WriteFile("golfers.hkc", "Bob~BOB~\r\n");
        WriteFile("BOB.hkp", "scores of Bob");
        GolferWindow w(app);
        w.DeleteRow(0);
        const FaultScope fault(
            [&](fl::TFileStep step, std::string_view) { return step == refusal.step ? refusal.error : 0; });
        app.boxes.Queue(QMessageBox::No);
        app.boxes.Queue(QMessageBox::Ok);
        Click(w.form, "ExitButton");
        ASSERT_EQ(app.boxes.Seen().size(), 3u);
        EXPECT_EQ(app.boxes.Seen()[2].text.toStdString(),
                  std::string("The changes to the golfers were not saved, but not every golfer's file could be put "
                              "back as the roster names it: BOB.hkp could not be put back: ")
                      + refusal.text + ".");
        EXPECT_FALSE(Exists("BOB.hkp"));
        EXPECT_FALSE(w.form->isVisible());
    }
}
