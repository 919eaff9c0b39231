#pragma once

#include "data/csv.h"
#include "ui/form.h"

#include <QString>
#include <QStringList>


class QLabel;
class QPushButton;
class QTreeWidget;

namespace fl {

// The preview of an import: what the file's rows would give, one row of the
// list each, with a summary above and Import and Cancel below. Import
// accepts the dialog; Cancel, Escape and the frame reject it.
class TImportPreviewDlg : public TForm {
    Q_OBJECT

public:
    TImportPreviewDlg(const QString &objectName, const QString &caption, const QStringList &columns,
                      QWidget *parent);

    QLabel *SummaryLabel = nullptr;
    QLabel *FileFormLabel = nullptr; // how the file was read: its separator, its text
    QTreeWidget *RowsList = nullptr;
    QPushButton *ImportButton = nullptr;
    QPushButton *CancelButton = nullptr;

    void ImportButtonClick();
    void CancelButtonClick();

protected:
    // Once the rows are in: the columns fitted to them once, the summary
    // given with how the file was read.
    void RowsAdded(const QString &summary, const TCsvForm &form);
};

// The counts of a preview's summary: "1 score", "2 scores".
QString Counted(int n, const char *one, const char *many);

} // namespace fl
