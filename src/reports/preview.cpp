#include "preview.h"

#include "ui/export.h"
#include "ui/filechoice.h"
#include "ui/form.h"
#include "ui/guard.h"
#include "ui/progress.h"

#include "data/errors.h"

#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <cerrno>
#include <string>
#include <utility>

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fl {
namespace {

// The preview's pages stopped by the user.
struct TPreviewStopped {};

// A file that lives in memory alone, for the printer to write its pages
// to by name. A printer that meets a full disk can only say that it cannot
// be used; drawn here, the pages reach the disk once, whole, through the file
// layer, which says what the system refused.
class TMemoryFile {
public:
    TMemoryFile() : fd_(::memfd_create("fairlark-pages", MFD_CLOEXEC))
    {
        if (fd_ < 0)
            throw EInOutError(errno, "The pages cannot be made (I/O error " + std::to_string(errno) + ").");
    }
    ~TMemoryFile() { ::close(fd_); }
    TMemoryFile(const TMemoryFile &) = delete;
    TMemoryFile &operator=(const TMemoryFile &) = delete;

    QString Path() const { return QStringLiteral("/proc/self/fd/%1").arg(fd_); }

    std::string Bytes() const
    {
        struct stat st {};
        if (::fstat(fd_, &st) != 0)
            throw EInOutError(errno, "I/O error " + std::to_string(errno));
        std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
        std::size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::pread(fd_, bytes.data() + got, bytes.size() - got, static_cast<off_t>(got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                throw EInOutError(errno, "I/O error " + std::to_string(errno));
            got += static_cast<std::size_t>(n);
        }
        return bytes;
    }

private:
    int fd_;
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
    // The file asked for is replaced only once all the pages are made.
    const TMemoryFile pages;
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pages.Path());
        PrintLines(printer, firstLineY, write);
    }
    SaveFileBytes(path, pages.Bytes());
    TellFileCreated(opener, path);
}

} // namespace fl
