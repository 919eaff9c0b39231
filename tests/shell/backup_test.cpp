/*
 * Checks backing up and restoring a data folder by comparing files on disk, byte for byte, with a
 * fixed set of three. Four tests drive the main window inside this process, and the last starts
 * the real program on a folder. Work in the restore window runs from a timer while the menu
 * command is still busy. The answer to a message box is queued before the step that raises it, and
 * the boxes seen are then checked by their position, counted from the start of the test.
 */
#include "data/backups.h"
#include "shell/mainform.h"
#include "shell/restoreform.h"
#include "support/drive.h"
#include "support/faults.h"
#include "support/gui.h"
#include "support/saveas.h"
#include "ui/today.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDeadlineTimer>
#include <QListWidget>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <QTimer>

#include <filesystem>
#include <functional>

using namespace fltest;

namespace {

// File names with their exact bytes, CRLF line ends included, since whole contents are compared
// after a backup or a restore.
const fl::TBackupFiles Club{{"golfers.hkc", "Pat Doe~PAT~\r\n"},
                            {"courses.hkc", "MEADOW CREEK~70.3~125~72~\r\n"},
                            {"PAT.hkp", "20240615~MEADOW CREEK~85~70.3~125~~\r\n"}};

// The names are relative, so the files land in the current folder: each test sets up its fixture
// or temporary folder before calling this.
void WriteClub()
{
    for (const auto &[name, bytes] : Club)
        WriteFile(name, bytes);
}

// Texts in row order, so a comparison checks the order of the rows too.
QStringList Items(const QListWidget *list)
{
    QStringList items;
    for (int r = 0; r < list->count(); ++r)
        items << list->item(r)->text();
    return items;
}

// File › Restore from Backup…, with work done in the window while it is up;
// the window is closed afterwards.
void InRestoreWindow(const std::function<void(fl::TRestoreForm *)> &work)
{
    bool done = false;
    // Armed before the menu command, because the work has to run inside that call: done is read as
    // soon as Choose returns.
    QTimer::singleShot(0, [&] {
        fl::TRestoreForm *form = nullptr;
        (void)QTest::qWaitFor([&] {
            // The top-level widgets include the main window and hidden ones, hence both the cast
            // and the visibility test. If none turns up before the wait runs out, form stays null,
            // the work is skipped and the check at the end fails.
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (auto *f = qobject_cast<fl::TRestoreForm *>(w); f && f->isVisible())
                    form = f;
            }
            return form != nullptr;
        });
        if (form) {
            // A failed ASSERT in work returns only from that lambda, so the window is still closed
            // afterwards.
            work(form);
            done = true;
            form->close();
        }
    });
    Choose(fl::MainForm, "RestoreFromBackup1");
    EXPECT_TRUE(done) << "the window did not open";
}

} // namespace

TEST(Backup, RestoreListsTheBackupsShowsTheChangesAndRestoresAfterYes)
{
    AppFixture app;
    WriteClub();
    fl::MakeTodaysBackup(nullptr);
    const std::string today = fl::DailyBackupName(fl::Today());
    // The backup already exists, so these two writes are the differences: PAT.hkp has other bytes,
    // and NEW.hkp is not in the backup. The list words them as what a restore would do, hence
    // "Removed" for the file just added.
    WriteFile("PAT.hkp", "changed\r\n");
    WriteFile("NEW.hkp", "");

    InRestoreWindow([&](fl::TRestoreForm *form) {
        EXPECT_EQ(Items(Control<QListWidget>(form, "BackupList")), QStringList{QString::fromStdString(today)});
        EXPECT_EQ(Items(Control<QListWidget>(form, "ChangesList")),
                  (QStringList{"Removed: NEW.hkp", "Changed: PAT.hkp"}));
        app.boxes.Queue(QMessageBox::No);
        Click(form, "RestoreButton");
        // ASSERT rather than EXPECT, as the next lines index into the list.
        ASSERT_EQ(app.boxes.Seen().size(), 1u);
        EXPECT_EQ(app.boxes.Seen()[0].text,
                  "Restore the data folder from " + QString::fromStdString(today)
                      + "? 1 files are replaced, 1 removed and 0 added; the folder as it is now is kept in a backup "
                        "of its own first.");
        EXPECT_EQ(app.boxes.Seen()[0].defaultButton, "No");
        EXPECT_EQ(ReadFile("PAT.hkp"), "changed\r\n") << "No restores nothing";

        // Two answers for one click: Yes to the question, Ok to the report after it. With the No
        // from before, three boxes are seen, and the report is number 2 counting from zero.
        app.boxes.Queue(QMessageBox::Yes);
        app.boxes.Queue(QMessageBox::Ok);
        Click(form, "RestoreButton");
        ASSERT_EQ(app.boxes.Seen().size(), 3u);
        EXPECT_EQ(app.boxes.Seen()[2].text, "The data folder was restored from " + QString::fromStdString(today)
                                                + ". The folder as it was is kept in backups/" + QString::fromStdString(today)
                                                + "-before-restore.");
        EXPECT_EQ(Items(Control<QListWidget>(form, "ChangesList")),
                  QStringList{"No differences: the folder holds what the backup holds."});
    });
    EXPECT_EQ(fl::CurrentDataFiles(), Club);
    // The suffix keeps this copy apart from the daily backup of the same date, which still holds
    // the old PAT.hkp.
    EXPECT_EQ(ReadFile("backups/" + today + "-before-restore/PAT.hkp"), "changed\r\n");
}

TEST(Backup, RestoreIsRefusedWhileAWindowHoldsATable)
{
    AppFixture app;
    WriteClub();
    Click(fl::MainForm, "EditGolferButton");
    app.boxes.Queue(QMessageBox::Ok);
    // Called directly and not through InRestoreWindow, since a message box is expected here
    // instead of the window.
    Choose(fl::MainForm, "RestoreFromBackup1");
    ASSERT_EQ(app.boxes.Seen().size(), 1u);
    EXPECT_EQ(app.boxes.Seen()[0].text, "Please close the other windows first: a backup can be restored only while "
                                        "no window holds golfers, courses or scores.");
}

TEST(Backup, AZipOfTheFolderRestoresItAndOneNamingPathsOutsideItRestoresNothing)
{
    AppFixture app;
    WriteClub();
    const QString zip = QDir::current().filePath(QStringLiteral("club.zip"));
    {
        SaveAs dialog(zip);
        app.boxes.Queue(QMessageBox::Ok);
        Choose(fl::MainForm, "BackUpDataFolder1");
        // value(0) gives an empty string when no dialog was asked for, so the check fails without
        // reading past the end.
        EXPECT_EQ(dialog.asked.value(0), "Back Up Data Folder");
    }
    EXPECT_EQ(fl::ReadBackupZip(zip.toStdString()).Files, Club);

    // PAT.hkp is an acceptable name with new bytes, put beside two names that lead out of the
    // folder. It shows that the ZIP is refused as a whole: had the good entry been restored, the
    // comparison with Club below would fail.
    const std::string script = "import zipfile\n"
                               "with zipfile.ZipFile('evil.zip', 'w') as z:\n"
                               "    z.writestr('PAT.hkp', 'replaced')\n"
                               "    z.writestr('../x.hkp', 'up')\n"
                               "    z.writestr('/tmp/fairlark-absolute.hkp', 'absolute')\n";
    WriteFile("make.py", script);
    ASSERT_EQ(std::system("python3 make.py"), 0);
    OpenAs open(QDir::current().filePath(QStringLiteral("evil.zip")));
    InRestoreWindow([&](fl::TRestoreForm *form) {
        Click(form, "ZipButton");
        EXPECT_EQ(Items(Control<QListWidget>(form, "ChangesList")).value(0),
                  "Not restored, no data file of this folder: ../x.hkp, /tmp/fairlark-absolute.hkp");
        app.boxes.Queue(QMessageBox::Ok);
        Click(form, "RestoreButton");
        // The first box seen belongs to the backup made earlier in this test, so the refusal is
        // the second.
        ASSERT_EQ(app.boxes.Seen().size(), 2u);
        EXPECT_EQ(app.boxes.Seen()[1].text, "The ZIP file names files outside the data folder or that are no data "
                                            "files (../x.hkp, /tmp/fairlark-absolute.hkp): nothing was restored.");
    });
    EXPECT_EQ(fl::CurrentDataFiles(), Club);
    EXPECT_FALSE(std::filesystem::exists("../x.hkp"));
    EXPECT_FALSE(std::filesystem::exists("/tmp/fairlark-absolute.hkp"));
}

TEST(Backup, AFullDiskAtTheStartSaysSoAndTheProgramGoesOn)
{
    AppFixture app;
    WriteClub();
    {
        // Only writes to paths containing "backups/" fail, with ENOSPC; every other step gets 0
        // and goes through. The fault ends with the block, so the second attempt below can
        // succeed.
        const FaultScope full([](fl::TFileStep step, std::string_view path) {
            return step == fl::TFileStep::Write && path.find("backups/") != std::string_view::npos ? ENOSPC : 0;
        });
        app.boxes.Queue(QMessageBox::Ok);
        fl::MakeTodaysBackup(fl::MainForm);
    }
    ASSERT_EQ(app.boxes.Seen().size(), 1u);
    EXPECT_EQ(app.boxes.Seen()[0].text,
              "Today's backup of the data folder could not be made: Disk full. The older backups are kept.");
    // The failed attempt leaves nothing that is listed as a backup, and so does not count as
    // today's.
    EXPECT_TRUE(fl::BackupFolders().empty());
    fl::MakeTodaysBackup(fl::MainForm);
    EXPECT_EQ(fl::BackupFolders().size(), 1u) << "made once there is room";
}

TEST(Backup, TheProgramStartedOnAFolderMakesTodaysBackupOnceItsWindowIsUp)
{
    TempWorkDir dir;
    WriteClub();
    const QString here = QDir::currentPath();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Home and settings lie inside the temporary folder, which keeps the user's own settings out
    // of the run.
    env.insert(QStringLiteral("HOME"), here + QStringLiteral("/home"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), here + QStringLiteral("/home/.config"));
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(FAIRLARK_PROGRAM), {here});
    ASSERT_TRUE(program.waitForStarted(20000));
    const std::string today = fl::DailyBackupName(fl::Today());
    QDeadlineTimer deadline(20000);
    // Polls every 20 ms until a backup is listed, 20 seconds have passed or the program has ended
    // by itself, so an early exit fails at once instead of waiting out the deadline.
    while (fl::BackupFolders().empty() && !deadline.hasExpired() && program.state() == QProcess::Running)
        QThread::msleep(20);
    program.kill();
    program.waitForFinished(20000);
    EXPECT_EQ(fl::BackupFolders(), std::vector<std::string>{today}) << program.readAllStandardError().toStdString();
    // The program was killed as soon as the folder was listed, so this also checks that a listed
    // backup is already whole.
    EXPECT_EQ(fl::ReadBackupFolder(today), Club);
}
