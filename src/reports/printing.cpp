#include "printing.h"

#include "ui/export.h"
#include "ui/filechoice.h"
#include "ui/remembered.h"

#include "data/errors.h"

#include <QPaintEngine>
#include <QPrintDialog>
#include <QPrinter>

#include <cerrno>
#include <exception>
#include <utility>

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fl {
namespace {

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

// The bytes print draws on printer into memory; failure receives what print
// threw. printer names its own output file again afterwards.
std::string DrawnInMemory(QPrinter &printer, const std::function<void()> &print, std::exception_ptr &failure)
{
    const TMemoryFile pages;
    const QString file = printer.outputFileName();
    printer.setOutputFileName(pages.Path());
    try {
        print();
    } catch (...) {
        failure = std::current_exception();
    }
    printer.setOutputFileName(file);
    return pages.Bytes();
}

std::function<bool(QPrinter &)> &DialogAnswer()
{
    static std::function<bool(QPrinter &)> answer;
    return answer;
}

const QString PrintFileKey = QStringLiteral("print/file");
const QString PrinterKey = QStringLiteral("print/printer");

} // namespace

bool ChoosePrinter(QWidget *parent, QPrinter &printer)
{
    // The dialog offers what was chosen last, the printer or the file,
    // unless the caller set the printer up already.
    const QString file = RememberedChoice(PrintFileKey);
    const QString printerName = RememberedChoice(PrinterKey);
    if (printer.outputFileName().isEmpty()) {
        if (!file.isEmpty())
            printer.setOutputFileName(file);
        else if (!printerName.isEmpty())
            printer.setPrinterName(printerName);
    }
    bool chosen = false;
    if (const auto &answer = DialogAnswer()) {
        chosen = answer(printer);
    } else {
        QPrintDialog dialog(&printer, parent);
        // Reports print whole: no page range, selection or current page to pick.
        dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintCollateCopies
                          | QAbstractPrintDialog::PrintShowPageSize);
        chosen = dialog.exec() == QDialog::Accepted;
    }
    if (chosen) {
        const bool toFile = printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
        RememberChoice(PrintFileKey, toFile ? printer.outputFileName() : QString());
        if (!toFile)
            RememberChoice(PrinterKey, printer.printerName());
    }
    return chosen;
}

void PrintOnChosen(QPrinter &printer, const std::function<void()> &print)
{
    // A print preview draws its pages on a picture of its own, whatever file
    // the printer names.
    const QPaintEngine *engine = printer.paintEngine();
    const bool toFile =
        printer.outputFormat() == QPrinter::PdfFormat && engine && engine->type() == QPaintEngine::Pdf;
    const QString file = toFile ? printer.outputFileName() : QString();
    if (file.isEmpty()) {
        print();
        return;
    }
    std::exception_ptr failure;
    const std::string bytes = DrawnInMemory(printer, print, failure);
    if (!failure) {
        SaveFileBytes(file, bytes);
        return;
    }
    // What was drawn before the failure (nothing, when it came before the
    // first page), told by the failure itself.
    if (!bytes.empty()) {
        try {
            SaveFileBytes(file, bytes);
        } catch (const EInOutError &) {
            // The failure of the print is the one the user is told of.
        }
    }
    std::rethrow_exception(failure);
}

std::string PdfDrawnInMemory(QPrinter &printer, const std::function<void()> &print)
{
    std::exception_ptr failure;
    std::string bytes = DrawnInMemory(printer, print, failure);
    if (failure)
        std::rethrow_exception(failure);
    return bytes;
}

void SetPrintDialogAnswer(std::function<bool(QPrinter &)> answer) { DialogAnswer() = std::move(answer); }

} // namespace fl
