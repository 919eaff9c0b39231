#include "preview.h"

#include "ui/filechoice.h"
#include "ui/forms.h"
#include "ui/progress.h"

#include "data/errors.h"

#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <filesystem>
#include <system_error>
#include <utility>

namespace fl {
namespace {

// The preview's pages stopped by the user.
struct TPreviewStopped {};

// A file that is removed unless it was kept.
class TPartFile {
public:
    explicit TPartFile(QString path) : path_(std::move(path)) {}
    ~TPartFile()
    {
        if (!kept_)
            QFile::remove(path_);
    }
    TPartFile(const TPartFile &) = delete;
    TPartFile &operator=(const TPartFile &) = delete;

    const QString &Path() const { return path_; }
    // Puts the file in place of target, replacing it in one step.
    void KeepAs(const QString &target)
    {
        std::error_code error;
        std::filesystem::rename(QFile::encodeName(path_).toStdString(), QFile::encodeName(target).toStdString(),
                                error);
        if (error)
            throw EInOutError(5, "File access denied");
        kept_ = true;
    }

private:
    QString path_;
    bool kept_ = false;
};

} // namespace

void PreviewReport(TForm *opener, float firstLineY, const TReportWriter &write)
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog dialog(&printer, opener);
    dialog.setWindowTitle(QStringLiteral("Print Preview"));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter *pages) {
        Guarded(&dialog, [&] {
            // Stopped by the user, the pages end as they are (the preview's
            // printer is not one to abort) and the preview closes.
            try {
                PrintLines(*pages, firstLineY, [&](TLineSink &sink) {
                    try {
                        write(sink);
                    } catch (const ECancelled &) {
                        throw TPreviewStopped();
                    }
                });
            } catch (const TPreviewStopped &) {
                QMetaObject::invokeMethod(&dialog, &QDialog::reject, Qt::QueuedConnection);
            }
        });
    });
    dialog.exec();
}

void SaveReportAsPdf(TForm *opener, float firstLineY, const QString &proposedName, const TReportWriter &write)
{
    const QString path = ChooseFileToSave(opener, FileKind::Pdf, QStringLiteral("Save as PDF"), proposedName,
                                          QStringLiteral("PDF files (*.pdf);;All files (*)"));
    if (path.isEmpty())
        return;
    // The pages go to a file of their own beside the one asked for, which
    // they replace only once they are all written.
    TPartFile part(path + QStringLiteral(".part"));
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(part.Path());
        PrintLines(printer, firstLineY, write);
    }
    part.KeepAs(path);
    TellFileCreated(opener, path);
}

} // namespace fl
