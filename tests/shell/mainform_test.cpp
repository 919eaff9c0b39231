#include "data/errors.h"
#include "maintenance/gmaint.h"
#include "club/gpick.h"
#include "shell/aboutbox.h"
#include "shell/datafolder.h"
#include "shell/mainform.h"
#include "support/drive.h"
#include "support/gui.h"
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
    EXPECT_EQ(QDir::currentPath(), start);

    answer = club;
    Choose(fl::MainForm, "OpenDataFolder1");
    EXPECT_EQ(QDir::currentPath(), club);
    EXPECT_TRUE(Exists("sample.hkc")) << "a new folder gets the delivered catalogue";
    EXPECT_EQ(fl::LastDataFolder(), club);
    fl::TAboutBox *box = nullptr;
    AboutText([] { Choose(fl::MainForm, "AboutFairlark1"); }, &box);
    ASSERT_TRUE(box);
    EXPECT_EQ(Control<QLabel>(box, "DataFolder")->text(), "Data folder: " + club);
    fl::SetFolderChooser({});
    EXPECT_EQ(app.boxes.Unexpected(), 0);
}
