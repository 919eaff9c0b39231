#include "data/errors.h"
#include "maintenance/cmaint.h"
#include "maintenance/courseform.h"
#include "maintenance/gmaint.h"
#include "club/gpick.h"
#include "shell/aboutbox.h"
#include "shell/datafolder.h"
#include "shell/mainform.h"
#include "support/drive.h"
#include "support/gui.h"
#include "ui/filechoice.h"
#include "ui/guard.h"
#include "ui/messages.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTimer>

#include <filesystem>

using namespace fltest;

namespace {

// Opens the About box with open() and, while it is up, reads what it shows
// and presses its OK button.
QString AboutText(const std::function<void()> &open, fl::TAboutBox **seen = nullptr)
{
    QString text;
    QTimer::singleShot(0, [&] {
        (void)QTest::qWaitFor([] { return fl::AboutBox && fl::AboutBox->isVisible() && fl::AboutBox->isActiveWindow(); });
        text = Control<QLineEdit>(fl::AboutBox, "VersionField")->text();
        if (seen)
            *seen = fl::AboutBox;
        QTest::keyClick(Control<QPushButton>(fl::AboutBox, "OKButton"), Qt::Key_Space);
    });
    open();
    return text;
}

} // namespace

TEST(MainWindow, AboutShowsTheVersionEachTimeInAFreshBox)
{
    AppFixture app;
    EXPECT_EQ(fl::MainForm->windowTitle(), "Fairlark for Windows");
    EXPECT_FALSE(Control<QLabel>(fl::MainForm, "Image1")->pixmap().isNull()) << "the emblem is there";
    fl::TAboutBox *first = nullptr;
    fl::TAboutBox *second = nullptr;
    EXPECT_EQ(AboutText([] { Choose(fl::MainForm, "AboutFairlark1"); }, &first), "2.1 - 08/26/96");
    EXPECT_EQ(AboutText([] { QTest::mouseClick(Control<QWidget>(fl::MainForm, "Image1"), Qt::LeftButton); }, &second),
              "2.1 - 08/26/96");
    EXPECT_NE(first, second);
    EXPECT_EQ(second->windowTitle(), "About");
    EXPECT_FALSE(second->isVisible());
    EXPECT_EQ(app.boxes.Unexpected(), 0);
}

// Started from the desktop's menu, the program shows no terminal: the About
// box tells where its files are.
TEST(MainWindow, AboutTellsWhereTheDataFolderIs)
{
    AppFixture app;
    fl::TAboutBox *box = nullptr;
    AboutText([] { Choose(fl::MainForm, "AboutFairlark1"); }, &box);
    ASSERT_TRUE(box);
    EXPECT_EQ(Control<QLabel>(box, "DataFolder")->text(),
              "Data folder: " + QString::fromStdString(app.dir.Path().string()));
    EXPECT_EQ(app.boxes.Unexpected(), 0);
}

TEST(MainWindow, ExitEndsTheProgramAtOnceWithoutUnsavedWork)
{
    AppFixture app;
    Click(fl::MainForm, "ExitButton");
    EXPECT_EQ(app.EndRequests(), 1);
    Choose(fl::MainForm, "Exit1");
    EXPECT_EQ(app.EndRequests(), 2);
    fl::MainForm->close();
    EXPECT_EQ(app.EndRequests(), 3);
    EXPECT_TRUE(app.boxes.Seen().empty());
}

TEST(MainWindow, EditGolfersAgainBringsTheOpenWindowToTheFront)
{
    AppFixture app;
    Click(fl::MainForm, "EditGolferButton");
    fl::TGMaintForm *first = fl::GMaintForm;
    ASSERT_TRUE(first && WaitActive(first));
    fl::MainForm->activateWindow();
    ASSERT_TRUE(WaitActive(fl::MainForm));
    Choose(fl::MainForm, "EditGolfers1");
    EXPECT_EQ(fl::GMaintForm, first);
    EXPECT_TRUE(WaitActive(first));

    // Once it is closed, the command makes a new one.
    Click(first, "ExitButton");
    EXPECT_FALSE(first->isVisible());
    Click(fl::MainForm, "EditGolferButton");
    EXPECT_NE(fl::GMaintForm, first);
    EXPECT_TRUE(WaitActive(fl::GMaintForm));
}

TEST(MainWindow, EnterScoresAgainBringsTheOpenGolferListToTheFront)
{
    AppFixture app;
    fltest::WriteFile("golfers.hkc", "Pat Smith~SMITH~\r\n");
    Click(fl::MainForm, "EnterScoresButton");
    fl::TGPickForm *first = fl::GPickForm;
    ASSERT_TRUE(first && WaitActive(first));
    EXPECT_EQ(Rows(Control<QListWidget>(first, "GolferListBox")), QStringList{"Pat Smith"});
    fl::MainForm->activateWindow();
    ASSERT_TRUE(WaitActive(fl::MainForm));
    Choose(fl::MainForm, "EnterScores1");
    EXPECT_EQ(fl::GPickForm, first);
    EXPECT_TRUE(WaitActive(first));

    Choose(first, "Exit1");
    EXPECT_FALSE(first->isVisible());
    Choose(fl::MainForm, "EnterScores1");
    EXPECT_NE(fl::GPickForm, first);
    EXPECT_TRUE(WaitActive(fl::GPickForm));
    EXPECT_TRUE(app.boxes.Seen().empty());
}

// A failure in a handler ends that operation with the stop box and the
// program goes on.
TEST(ErrorGuard, AFailureShowsTheStopBoxAndTheProgramGoesOn)
{
    AppFixture app;
    std::filesystem::create_directory("golfers.hkc"); // a roster that cannot be read
    app.boxes.Queue(QMessageBox::Ok);
    Click(fl::MainForm, "EditGolferButton");
    ASSERT_EQ(app.boxes.Seen().size(), 1u);
    EXPECT_EQ(app.boxes.Seen()[0].caption, "Fairlark for Windows");
    EXPECT_EQ(app.boxes.Seen()[0].icon, QMessageBox::Critical);
    EXPECT_EQ(app.boxes.Seen()[0].text, "I/O error 21");
    ASSERT_TRUE(fl::GMaintForm && fl::GMaintForm->isVisible());
    // What could not be read is not saved over.
    EXPECT_FALSE(Control<QPushButton>(fl::GMaintForm, "AddButton")->isEnabled());

    // Conversions fail with the toolkit's own texts, and so does any failure
    // thrown inside a guarded handler.
    app.boxes.Queue(QMessageBox::Ok);
    fl::Guarded(fl::MainForm, [] { throw fl::EConvertError("'7O' is not a valid integer value"); });
    ASSERT_EQ(app.boxes.Seen().size(), 2u);
    EXPECT_EQ(app.boxes.Seen()[1].text, "'7O' is not a valid integer value");
    EXPECT_EQ(app.EndRequests(), 0);
}

// File > Open Data Folder: the folder chosen becomes the one the program works
// on, is remembered for the next start and shown in the About box; while a
// window holds a table read from the old folder it is refused.
TEST(MainWindow, OpenDataFolderSwitchesFoldersOnlyWithNoTableOpen)
{
    AppFixture app;
    const QString start = QString::fromStdString(app.dir.Path().string());
    const QString club = start + "/club";
    QStringList asked;
    QString answer;
    fl::SetFolderChooser([&](QWidget *, const QString &current) {
        asked << current;
        return answer;
    });

    Click(fl::MainForm, "EditGolferButton");
    ASSERT_TRUE(fl::GMaintForm && fl::GMaintForm->isVisible());
    app.boxes.Queue(QMessageBox::Ok);
    Choose(fl::MainForm, "OpenDataFolder1");
    ASSERT_EQ(app.boxes.Seen().size(), 1u);
    EXPECT_TRUE(app.boxes.Seen()[0].text.startsWith("Please close the other windows first"));
    EXPECT_TRUE(asked.isEmpty()) << "no folder asked for";
    Click(fl::GMaintForm, "ExitButton");
    ASSERT_FALSE(fl::GMaintForm->isVisible());

    // Cancelled: nothing changes.
    Choose(fl::MainForm, "OpenDataFolder1");
    EXPECT_EQ(asked, QStringList{start});
    EXPECT_EQ(fl::DataFolderPath(), start);

    answer = club;
    Choose(fl::MainForm, "OpenDataFolder1");
    EXPECT_EQ(fl::DataFolderPath(), club);
    EXPECT_EQ(QDir::currentPath(), start) << "the working directory stays";
    EXPECT_TRUE(Exists("club/sample.hkc")) << "a new folder gets the delivered catalogue";
    EXPECT_EQ(fl::LastDataFolder(), club);
    fl::TAboutBox *box = nullptr;
    AboutText([] { Choose(fl::MainForm, "AboutFairlark1"); }, &box);
    ASSERT_TRUE(box);
    EXPECT_EQ(Control<QLabel>(box, "DataFolder")->text(), "Data folder: " + club);
    fl::SetFolderChooser({});
    EXPECT_EQ(app.boxes.Unexpected(), 0);
}

// Another data folder is worked on where it is, the working directory left
// alone, and nothing the windows kept of the old folder (the list's last
// course changed, the table read) follows into the new one.
TEST(MainWindow, AnotherDataFolderIsWorkedOnInPlaceWithNothingOfTheOldOne)
{
    AppFixture app;
    const QString start = QString::fromStdString(app.dir.Path().string());
    const std::string own = "A~70.0~113~72~\r\nB~70.0~113~72~\r\nC~70.0~113~72~\r\n";
    const std::string theirs = "X~70.0~113~72~\r\nY~70.0~113~72~\r\nZ~70.0~113~72~\r\n";
    WriteFile("courses.hkc", own);
    std::filesystem::create_directory("club");
    WriteFile("club/courses.hkc", theirs);

    const auto openCourses = [] {
        Click(fl::MainForm, "EditCoursesButton");
        EXPECT_TRUE(fl::CMaintForm && WaitActive(fl::CMaintForm));
        return Control<QListWidget>(fl::CMaintForm, "CourseListBox");
    };
    QListWidget *list = openCourses();
    list->setCurrentRow(2);
    Click(fl::CMaintForm, "ModifyButton");
    ASSERT_TRUE(WaitActive(fl::CourseForm));
    Click(fl::CourseForm, "CancelButton");
    ASSERT_TRUE(WaitActive(fl::CMaintForm));
    Click(fl::CMaintForm, "ExitButton");
    list = openCourses();
    EXPECT_EQ(SelectedRow(list), 2) << "in its own folder the window comes back to the course last changed";
    Click(fl::CMaintForm, "ExitButton");

    fl::SetFolderChooser([&](QWidget *, const QString &) { return start + "/club"; });
    Choose(fl::MainForm, "OpenDataFolder1");
    fl::SetFolderChooser({});
    ASSERT_EQ(QDir::currentPath(), start);

    list = openCourses();
    EXPECT_EQ(Rows(list), (QStringList{"X", "Y", "Z"}));
    EXPECT_EQ(SelectedRow(list), 0) << "the old folder's course last changed is not this one's";
    app.boxes.Queue(QMessageBox::Yes);
    Click(fl::CMaintForm, "DeleteButton");
    Click(fl::CMaintForm, "SaveButton");
    const std::string saved = ReadFile("club/courses.hkc");
    EXPECT_TRUE(saved.starts_with("Y~") && saved.find("\nZ~") != std::string::npos && saved.find("X~") == std::string::npos)
        << saved;
    EXPECT_EQ(ReadFile("courses.hkc"), own) << "the working directory's files are not the data folder's";
    EXPECT_TRUE(Exists("club/.fairlark-files.lock")) << "the save took the data folder's lock";
    Click(fl::CMaintForm, "ExitButton");
    EXPECT_EQ(app.boxes.Unexpected(), 0);
}
