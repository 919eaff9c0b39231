#pragma once

#include "data/backups.h"
#include "ui/form.h"

#include <QString>

class QListWidget;
class QPushButton;

namespace fl {

// Restore from Backup: the daily backups of the data folder and any ZIP file
// chosen, what a restore of the one selected would change in the folder
// (files added, removed, changed), and the restore itself after a question
// whose default is No. The folder as it was goes into a backup of its own
// first. A ZIP file that names files outside the folder restores nothing.
class TRestoreForm : public TForm {
    Q_OBJECT

public:
    TRestoreForm();

private:
    QListWidget *BackupList = nullptr;
    QListWidget *ChangesList = nullptr;
    QPushButton *ZipButton = nullptr;
    QPushButton *RestoreButton = nullptr;
    QPushButton *CloseButton = nullptr;

    void BackupListChange();
    void ZipButtonClick();
    void RestoreButtonClick();
    void CloseButtonClick();

    void CreateControls();
    void CreateLayout();
    void ConnectHandlers();
    void ListBackups(const QString &choose = {});

    // The backup selected, read: its name as listed, its files, the entries
    // of a ZIP file that are refused.
    QString Chosen;
    TBackupFiles Files;
    std::vector<std::string> Refused;
    QStringList ZipFiles;
};

// Once a day, on the first start of the day: today's backup of the folder.
// A failure is told (the older backups stay) and the program goes on.
void MakeTodaysBackup(QWidget *parent);

// File › Back Up Data Folder…: the ZIP file asked for in the save dialog.
void BackUpDataFolder(QWidget *parent);

} // namespace fl
