#include "export.h"

#include "ui/messages.h"

#include "data/files.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>

namespace fl {
namespace {

std::function<QString(const QString &, const QString &)> &Chooser()
{
    static std::function<QString(const QString &, const QString &)> chooser;
    return chooser;
}

} // namespace

QString ChooseSaveFile(QWidget *parent, const QString &caption, const QString &proposedName, const QString &filter)
{
    const QString proposed = QDir::current().filePath(proposedName);
    if (const auto &chooser = Chooser())
        return chooser(caption, proposed);
    return QFileDialog::getSaveFileName(parent, caption, proposed, filter);
}

void SetSaveFileChooser(std::function<QString(const QString &caption, const QString &proposedPath)> chooser)
{
    Chooser() = std::move(chooser);
}

void ExportCsv(QWidget *parent, const QString &caption, const QString &proposedName,
               const std::function<void(TLineSink &)> &write)
{
    const QString path = ChooseSaveFile(parent, caption, proposedName, QStringLiteral("CSV files (*.csv);;All files (*)"));
    if (path.isEmpty())
        return;
    TextFileWriter file = TextFileWriter::AtPath(QFile::encodeName(path).toStdString());
    write(file);
    file.Commit();
    ShowMessage(parent, QStringLiteral("File \"") + QDir::toNativeSeparators(path) + QStringLiteral("\" created."));
}

} // namespace fl
