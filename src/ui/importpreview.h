#pragma once

#include "ui/forms.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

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
    QTreeWidget *RowsList = nullptr;
    QPushButton *ImportButton = nullptr;
    QPushButton *CancelButton = nullptr;

    void ImportButtonClick();
    void CancelButtonClick();

protected:
    // Once the rows are in: the columns fitted, the summary given.
    void RowsAdded(const QString &summary);
};

// "1 score", "2 scores".
QString Counted(int n, const char *one, const char *many);

// A file to import chosen in the open dialog (it starts where the last
// import came from) and read whole: its name and bytes; none when cancelled.
// A file that cannot be read throws EInOutError.
struct TChosenFile {
    QString Name;
    QByteArray Bytes;
};
std::optional<TChosenFile> ChooseFileToImport(QWidget *parent, const QString &caption);

} // namespace fl
