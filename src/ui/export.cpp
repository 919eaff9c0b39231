/*
 * Turns one answer from the save dialog into a CSV file, handing the writer to the caller's
 * callback as a TLineSink.
 */
#include "export.h"

#include "data/files.h"
#include "ui/filechoice.h"

#include <QFile>

namespace fl {

void ExportCsv(QWidget *parent, const QString &caption, const QString &proposedName,
               const std::function<void(TLineSink &)> &write)
{
    const QString path = ChooseFileToSave(parent, FileKind::CsvExport, caption, proposedName,
                                          QStringLiteral("CSV files (*.csv);;All files (*)"));
    if (path.isEmpty())
        return;
    TextFileWriter file = TextFileWriter::AtPath(QFile::encodeName(path).toStdString());
    write(file);
    // Reached only when write returns; an exception from it skips both the commit and the message.
    file.Commit();
    TellFileCreated(parent, path);
}

} // namespace fl
