#pragma once

#include "data/csv.h"
#include "ui/form.h"

#include <QString>
#include <QStringList>

#include <string>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace fl {

// The preview of an import: what the file's rows would give, one row of the
// list each, with a summary, the format the file was read by and how it was
// read above, and Import and Cancel below. It is shown in front of the
// window it was opened for, which it keeps from input while it is open, and
// freed once it is hidden. Import hides it and hands the rows to take over;
// Cancel, Escape and the frame hide it and hand nothing over.
class TImportPreviewDlg : public TForm {
    Q_OBJECT

public:
    TImportPreviewDlg(const QString &objectName, const QString &caption, const QStringList &columns,
                      QWidget *parent);

protected:
    // Shows the preview for opener.
    void Open(TForm *opener);
    // Once the rows are in: the columns fitted to them once, the summary
    // given with the format and how the file was read.
    void RowsAdded(const QString &summary, const std::string &format, const TCsvForm &form);
    // The rows the dialog is made of, and its Import button, for the
    // dialog of each kind of import to fill and label.
    QTreeWidget *RowsList() const { return rowsList_; }
    QPushButton *ImportButton() const { return importButton_; }
    // Import was chosen: the dialog is hidden already; hands the rows to
    // take over to the opener's callback.
    virtual void HandOver() = 0;

    void reject() override;

private:
    void ImportButtonClick();
    void CancelButtonClick();

    QLabel *summaryLabel_ = nullptr;
    QLabel *formatLabel_ = nullptr;   // the format the file was read by
    QLabel *fileFormLabel_ = nullptr; // how the file was read: its separator, its text
    QTreeWidget *rowsList_ = nullptr;
    QPushButton *importButton_ = nullptr;
    QPushButton *cancelButton_ = nullptr;
};

// The counts of a preview's summary: "1 score", "2 scores".
QString Counted(int n, const char *one, const char *many);

} // namespace fl
