#include "preview.h"

#include "reports/printing.h"
#include "ui/export.h"
#include "ui/filechoice.h"
#include "ui/form.h"
#include "ui/guard.h"
#include "ui/progress.h"

#include "data/errors.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

namespace fl {
namespace {

// The preview's pages stopped by the user.
struct TPreviewStopped {};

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
                // The preview's Print prints through the same printer.
                PrintOnChosen(*pages, [&] {
                    PrintLines(*pages, firstLineY, [&](TLineSink &sink) {
                        try {
                            write(sink);
                        } catch (const ECancelled &) {
                            throw TPreviewStopped();
                        }
                    });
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
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    SaveFileBytes(path, PdfDrawnInMemory(printer, [&] { PrintLines(printer, firstLineY, write); }));
    TellFileCreated(opener, path);
}

} // namespace fl
