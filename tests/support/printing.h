#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace fltest {

// Stands in for the print dialog while it lives: every time the program asks
// for a printer, it gets PDF output to one file (or the dialog is cancelled).
class PrintDialogAnswerer {
public:
    static PrintDialogAnswerer ToPdf(const QString &file) { return PrintDialogAnswerer(file); }
    static PrintDialogAnswerer Cancelling() { return PrintDialogAnswerer(QString()); }
    ~PrintDialogAnswerer();
    PrintDialogAnswerer(const PrintDialogAnswerer &) = delete;
    PrintDialogAnswerer &operator=(const PrintDialogAnswerer &) = delete;

    // How often the print dialog was asked for.
    int Asked() const { return asked_; }

private:
    explicit PrintDialogAnswerer(const QString &file);

    int asked_ = 0;
};

// The text of each page of a PDF file printed in a fixed-pitch font, as lines
// rebuilt character for character from the places of the words: the columns
// count from leftInches from the sheet's left edge (the reports' left margin).
// Blanks at the ends of lines and empty lines at the start and end of a page
// are not kept; empty lines between texts are. Fails the test when the file
// cannot be read.
std::vector<QStringList> PdfPages(const QString &file, double leftInches = 0.5);

} // namespace fltest
