/*
 * Asks for file paths and remembers, per kind of file, the folder of the last choice. Each request
 * works out a start folder, calls the installed chooser or else the Qt dialog, and stores the
 * folder of a non-empty answer. Importing builds on this by reading the chosen file whole.
 */
#include "filechoice.h"

#include "ui/messages.h"
#include "ui/remembered.h"

#include "data/errors.h"
#include "data/folder.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include <utility>

namespace fl {
namespace {

QString FolderKey(const QString &kind) { return QStringLiteral("folders/") + kind; }

// Starts empty, which selects the real dialog; being a function-local static, it is built on first
// use.
TFileChooser &SaveChooser()
{
    static TFileChooser chooser;
    return chooser;
}

TFileChooser &OpenChooser()
{
    static TFileChooser chooser;
    return chooser;
}

} // namespace

QString DataFolderPath()
{
    const QString path = QFile::decodeName(QByteArray::fromStdString(CurrentDataFolder().Path()));
    // A relative path is resolved against the working directory: "./data" under /home/pat becomes
    // /home/pat/data.
    return QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

QString StartFolder(const QString &kind)
{
    const QString folder = RememberedChoice(FolderKey(kind));
    // A remembered folder may have been deleted or unmounted since, so it is checked each time.
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return folder;
    return DataFolderPath();
}

void RememberFolder(const QString &kind, const QString &path)
{
    // Stores the folder alone: /home/pat/out/PAT.csv leaves /home/pat/out.
    RememberChoice(FolderKey(kind), QFileInfo(path).absolutePath());
}

QString ChooseFileToSave(QWidget *parent, const QString &kind, const QString &caption, const QString &proposedName,
                         const QString &filter)
{
    const QString proposed = QDir(StartFolder(kind)).filePath(proposedName);
    const QString path = SaveChooser() ? SaveChooser()(caption, proposed)
                                       : QFileDialog::getSaveFileName(parent, caption, proposed, filter);
    // Happens before anything is written, so the folder is remembered even if the save later
    // fails.
    if (!path.isEmpty())
        RememberFolder(kind, path);
    return path;
}

QString ChooseFileToOpen(QWidget *parent, const QString &kind, const QString &caption, const QString &filter)
{
    const QString folder = StartFolder(kind);
    const QString path = OpenChooser() ? OpenChooser()(caption, folder)
                                       : QFileDialog::getOpenFileName(parent, caption, folder, filter);
    if (!path.isEmpty())
        RememberFolder(kind, path);
    return path;
}

QByteArray ReadChosenFile(const QString &path)
{
    QFile file(path);
    // Tested before opening, so that a missing file gets code 2 and any other failure to open gets
    // code 5.
    if (!file.exists())
        throw EInOutError(2, "File not found");
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(5, "File access denied");
    return file.readAll();
}

std::optional<TChosenFile> ChooseFileToImport(QWidget *parent, const QString &caption)
{
    const QString path =
        ChooseFileToOpen(parent, FileKind::CsvImport, caption, QStringLiteral("CSV files (*.csv);;All files (*)"));
    if (path.isEmpty())
        return std::nullopt;
    // An empty file still gives a result, with no bytes; only cancelling gives none.
    return TChosenFile{QFileInfo(path).fileName(), ReadChosenFile(path)};
}

void TellFileCreated(QWidget *parent, const QString &path)
{
    ShowMessage(parent, QStringLiteral("File \"") + QDir::toNativeSeparators(path) + QStringLiteral("\" created."));
}

void SetSaveFileChooser(TFileChooser chooser) { SaveChooser() = std::move(chooser); }
void SetOpenFileChooser(TFileChooser chooser) { OpenChooser() = std::move(chooser); }

} // namespace fl
