/*
 * Makes, lists and restores backups of the data folder. Two free functions write one: the daily
 * copy, and a ZIP file at a path the user picks. In the form, ListBackups fills the upper list and
 * hands over to BackupListChange, which reads the selected entry into Chosen, Files and Refused
 * and shows how it differs from the folder. RestoreButtonClick works from those three fields, so
 * they have to describe the selected row. Apart from the daily backup, failures are left to the
 * caller.
 */
#include "restoreform.h"

#include "ui/filechoice.h"
#include "ui/guard.h"
#include "ui/messages.h"
#include "ui/qtext.h"
#include "ui/today.h"
#include "ui/widgets.h"

#include "data/errors.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace fl {
namespace {

// One key for the save dialog, the open dialog and RememberFolder, so backing up and restoring
// share it.
const QString BackupKind = QStringLiteral("backup");
const QString ZipFilter = QStringLiteral("ZIP files (*.zip)");

QString Joined(const std::vector<std::string> &names)
{
    QStringList list;
    for (const std::string &name : names)
        list << Q(name);
    return list.join(QStringLiteral(", "));
}

} // namespace

void MakeTodaysBackup(QWidget *parent)
{
    // Only EFailure becomes a warning; any other exception goes on to the caller.
    try {
        MakeDailyBackup(Today());
    } catch (const EFailure &e) {
        ShowWarning(parent, QStringLiteral("Today's backup of the data folder could not be made: ") + Q(e.what())
                                + QStringLiteral(". The older backups are kept."));
    }
}

void BackUpDataFolder(QWidget *parent)
{
    const QString path = ChooseFileToSave(parent, BackupKind, QStringLiteral("Back Up Data Folder"),
                                          QStringLiteral("fairlark-") + Q(DailyBackupName(Today())) + ".zip", ZipFilter);
    // An empty path means no file was chosen: nothing is remembered or written.
    if (path.isEmpty())
        return;
    // Remembered before the write, so the folder is kept even if WriteBackupZip throws; the
    // success message is then not reached.
    RememberFolder(BackupKind, path);
    WriteBackupZip(QFile::encodeName(path).toStdString());
    TellFileCreated(parent, path);
}

// The controls must exist before the layout and the connections use them. The list is filled last,
// so the window starts with its first backup already selected and compared.
TRestoreForm::TRestoreForm() : TForm(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("RestoreForm"));
    setWindowTitle(QStringLiteral("Restore from Backup"));
    SetEscapeCloses(true);
    CreateControls();
    CreateLayout();
    ConnectHandlers();
    Create();
    ListBackups();
}

void TRestoreForm::CreateControls()
{
    BackupList = new QListWidget(this);
    BackupList->setObjectName(QStringLiteral("BackupList"));
    ChangesList = new QListWidget(this);
    ChangesList->setObjectName(QStringLiteral("ChangesList"));
    // A mouse click does not take the focus from the backups, while Tab still reaches this list
    // for scrolling.
    ChangesList->setFocusPolicy(Qt::TabFocus);
    ZipButton = MakeButton(this, QStringLiteral("ZipButton"), QStringLiteral("&ZIP File…"));
    RestoreButton = MakeButton(this, QStringLiteral("RestoreButton"), QStringLiteral("&Restore"));
    CloseButton = MakeButton(this, QStringLiteral("CloseButton"), QStringLiteral("&Close"));
}

void TRestoreForm::CreateLayout()
{
    auto *backupLabel = MakeLabel(this, QStringLiteral("BackupLabel"), QStringLiteral("&Backups:"));
    backupLabel->setBuddy(BackupList);
    auto *changesLabel =
        MakeLabel(this, QStringLiteral("ChangesLabel"), QStringLiteral("What a restore changes in the &folder:"));
    changesLabel->setBuddy(ChangesList);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ZipButton);
    buttons->addStretch();
    buttons->addWidget(RestoreButton);
    buttons->addWidget(CloseButton);
    auto *column = new QVBoxLayout(this);
    column->addWidget(backupLabel);
    // Spare height is shared one to two: of 300 extra pixels this list gets about 100 and the
    // changes about 200.
    column->addWidget(BackupList, 1);
    column->addWidget(changesLabel);
    column->addWidget(ChangesList, 2);
    column->addLayout(buttons);
    setTabOrder(BackupList, ChangesList);
    setTabOrder(ChangesList, ZipButton);
    setTabOrder(ZipButton, RestoreButton);
    setTabOrder(RestoreButton, CloseButton);
    resize(560, 480);
}

void TRestoreForm::ConnectHandlers()
{
    On(BackupList, &QListWidget::currentRowChanged, &TRestoreForm::BackupListChange);
    On(ZipButton, &QPushButton::clicked, &TRestoreForm::ZipButtonClick);
    On(RestoreButton, &QPushButton::clicked, &TRestoreForm::RestoreButtonClick);
    On(CloseButton, &QPushButton::clicked, &TRestoreForm::CloseButtonClick);
}

// The ZIP files chosen first, then the backups in the folder, newest first;
// the one chosen stays chosen, else the first.
void TRestoreForm::ListBackups(const QString &choose)
{
    // Clearing, filling and selecting would each be able to emit currentRowChanged and read a
    // backup halfway through. With the signals blocked, the one explicit call at the end does the
    // reading.
    const QSignalBlocker quiet(BackupList);
    BackupList->clear();
    for (const QString &zip : ZipFiles)
        BackupList->addItem(QDir::toNativeSeparators(zip));
    for (const std::string &name : BackupFolders())
        BackupList->addItem(Q(name));
    int row = BackupList->count() > 0 ? 0 : -1;
    // Matched by text because rows shift when entries are added. choose may refer to Chosen
    // itself, which BackupListChange empties, so it must not be used after that call.
    for (int r = 0; r < BackupList->count(); ++r) {
        if (BackupList->item(r)->text() == choose)
            row = r;
    }
    BackupList->setCurrentRow(row);
    BackupListChange();
}

void TRestoreForm::BackupListChange()
{
    // Everything is emptied and the button disabled before reading, so that a read that throws
    // cannot leave the previous backup's files ready to restore.
    ChangesList->clear();
    Chosen.clear();
    Files.clear();
    Refused.clear();
    RestoreButton->setEnabled(false);
    const int row = BackupList->currentRow();
    if (row < 0) {
        ChangesList->addItem(QStringLiteral("No backups yet: choose a ZIP file."));
        return;
    }
    Chosen = BackupList->item(row)->text();
    // ListBackups puts the ZIP files first, so a row below their count is also the index into
    // ZipFiles. With two ZIP files, row 1 is ZipFiles[1] and row 2 is the first backup folder.
    if (row < ZipFiles.size()) {
        TBackupZip zip = ReadBackupZip(QFile::encodeName(ZipFiles[row]).toStdString());
        Files = std::move(zip.Files);
        Refused = std::move(zip.Refused);
    } else {
        Files = ReadBackupFolder(Chosen.toStdString());
    }
    if (!Refused.empty())
        ChangesList->addItem(QStringLiteral("Not restored, no data file of this folder: ") + Joined(Refused));
    const TBackupChanges changes = BackupChanges(Files, CurrentDataFiles());
    for (const std::string &name : changes.Added)
        ChangesList->addItem(QStringLiteral("Added: ") + Q(name));
    for (const std::string &name : changes.Removed)
        ChangesList->addItem(QStringLiteral("Removed: ") + Q(name));
    for (const std::string &name : changes.Changed)
        ChangesList->addItem(QStringLiteral("Changed: ") + Q(name));
    if (changes.None())
        ChangesList->addItem(QStringLiteral("No differences: the folder holds what the backup holds."));
    // Refused entries keep the button enabled even without differences, so that a click can
    // explain why nothing is restored.
    RestoreButton->setEnabled(!changes.None() || !Refused.empty());
}

void TRestoreForm::ZipButtonClick()
{
    const QString path = ChooseFileToOpen(this, BackupKind, QStringLiteral("Restore from ZIP File"), ZipFilter);
    if (path.isEmpty())
        return;
    RememberFolder(BackupKind, path);
    // Choosing the same file again moves it to the top instead of listing it twice; ListBackups
    // without an argument then selects that top row.
    ZipFiles.removeAll(path);
    ZipFiles.prepend(path);
    ListBackups();
}

void TRestoreForm::RestoreButtonClick()
{
    if (Chosen.isEmpty())
        return;
    if (!Refused.empty()) {
        ShowWarning(this, QStringLiteral("The ZIP file names files outside the data folder or that are no data files "
                                         "(")
                              + Joined(Refused) + QStringLiteral("): nothing was restored."));
        return;
    }
    // Compared anew, since the folder may have changed after the backup was selected. With 3
    // changed, 1 removed and 0 added, the question reads "3 files are replaced, 1 removed and 0
    // added".
    const TBackupChanges changes = BackupChanges(Files, CurrentDataFiles());
    const QString question =
        QStringLiteral("Restore the data folder from ") + Chosen + QStringLiteral("? ")
        + QString::number(changes.Changed.size()) + QStringLiteral(" files are replaced, ")
        + QString::number(changes.Removed.size()) + QStringLiteral(" removed and ")
        + QString::number(changes.Added.size())
        + QStringLiteral(" added; the folder as it is now is kept in a backup of its own first.");
    if (Confirm(this, question) != QMessageBox::Yes)
        return;
    const std::string kept = RestoreBackup(Files, Today());
    ShowMessage(this, QStringLiteral("The data folder was restored from ") + Chosen
                          + QStringLiteral(". The folder as it was is kept in ") + Q(std::string(BackupFolderName))
                          + QStringLiteral("/") + Q(kept) + QStringLiteral("."));
    // Lists and compares again after the restore, keeping the same backup selected even if its row
    // has moved.
    ListBackups(Chosen);
}

void TRestoreForm::CloseButtonClick() { close(); }

} // namespace fl
