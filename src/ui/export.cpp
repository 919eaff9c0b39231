/*
 * Carries out exports, from records a callback produces or from bytes already made. The CSV path
 * settles the target first, fills a writer and commits it, and both routes send their last step
 * through one wrapper that adds the path to the error.
 */
#include "export.h"

#include "data/errors.h"
#include "data/files.h"
#include "ui/filechoice.h"

#include <QFile>

namespace fl {
namespace {

// Runs the save of the file at path; its failure names the file.
template <class Save>
void SavedNamingTheFile(const QString &path, Save &&save)
{
    try {
        save();
    } catch (const EInOutError &e) {
        // The code is kept for callers that check it; other exception types pass unchanged.
        throw EInOutError(e.code(), std::string(e.what()) + ": " + path.toStdString() + " was not saved.");
    }
}

} // namespace

void ExportCsv(QWidget *parent, const QString &caption, const QString &proposedName,
               const std::function<void(TLineSink &)> &write)
{
    const QString path = ChooseFileToSave(parent, FileKind::CsvExport, caption, proposedName,
                                          QStringLiteral("CSV files (*.csv);;All files (*)"));
    if (path.isEmpty())
        return;
    TextFileWriter file = TextFileWriter::AtPath(QFile::encodeName(path).toStdString());
    // A throw here skips Commit and the created message.
    write(file);
    SavedNamingTheFile(path, [&] { file.Commit(); });
    TellFileCreated(parent, path);
}

void SaveFileBytes(const QString &path, std::string_view bytes)
{
    SavedNamingTheFile(path, [&] { WriteFileAtPath(QFile::encodeName(path).toStdString(), bytes); });
}

} // namespace fl
