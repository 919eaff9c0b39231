#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace fl {

// The files a user picks outside the data files (exports, imports, PDF
// copies of reports) are asked for in the platform's file dialogs. Each kind
// of file starts in the folder one of its kind was last chosen in, remembered
// from one run to the next; at first, or when that folder is gone, in the
// data folder.
namespace FileKind {
inline const QString CsvExport = QStringLiteral("csv-export");
inline const QString CsvImport = QStringLiteral("csv-import");
inline const QString Pdf = QStringLiteral("pdf");
inline const QString Picture = QStringLiteral("picture");
} // namespace FileKind

// The data folder in use, as an absolute path.
QString DataFolderPath();

// Where the dialog for kind starts.
QString StartFolder(const QString &kind);
// Remembers the folder of path for kind.
void RememberFolder(const QString &kind, const QString &path);

// A file to write, proposedName in the start folder proposed; the dialog asks
// before it replaces a file. The empty text when cancelled.
QString ChooseFileToSave(QWidget *parent, const QString &kind, const QString &caption, const QString &proposedName,
                         const QString &filter);
// An existing file to read; the empty text when cancelled.
QString ChooseFileToOpen(QWidget *parent, const QString &kind, const QString &caption, const QString &filter);

// The whole file at path, a file the user chose; "File not found" or "File
// access denied" (EInOutError) when it cannot be read.
QByteArray ReadChosenFile(const QString &path);

// A file to import chosen in the open dialog (it starts where the last
// import came from) and read whole: its name and bytes; none when cancelled.
// A file that cannot be read throws EInOutError.
struct TChosenFile {
    QString Name;
    QByteArray Bytes;
};
std::optional<TChosenFile> ChooseFileToImport(QWidget *parent, const QString &caption);

// Tells the user that the file at path has been written.
void TellFileCreated(QWidget *parent, const QString &path);

// For tests: answers in place of the dialogs, given the caption and the
// proposed path (a folder for a file to open); an empty function brings the
// dialogs back.
using TFileChooser = std::function<QString(const QString &caption, const QString &proposedPath)>;
void SetSaveFileChooser(TFileChooser chooser);
void SetOpenFileChooser(TFileChooser chooser);

} // namespace fl
