/*
 * Builds a dialog with a summary above a list of rows, closed by an Import or a Cancel button
 * whose choice becomes the dialog's result. The constructor leaves the summary, the rows and the
 * Import caption empty; RowsAdded sets the summary and sizes the list.
 */
#include "importpreview.h"

#include "ui/widgets.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace fl {

TImportPreviewDlg::TImportPreviewDlg(const QString &objectName, const QString &caption, const QStringList &columns,
                                     QWidget *parent)
    : TForm(parent, Qt::Dialog)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    SetEscapeCloses(true);

    SummaryLabel = new QLabel(this);
    SummaryLabel->setObjectName(QStringLiteral("SummaryLabel"));
    SummaryLabel->setWordWrap(true);

    RowsList = new QTreeWidget(this);
    RowsList->setObjectName(QStringLiteral("RowsList"));
    // The rows form a flat list, so no space is kept for expand marks.
    RowsList->setRootIsDecorated(false);
    RowsList->setHeaderLabels(columns);

    ImportButton = MakeButton(this, QStringLiteral("ImportButton"), QString());
    CancelButton = MakeButton(this, QStringLiteral("CancelButton"), QStringLiteral("Cancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ImportButton);
    buttons->addWidget(CancelButton);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(SummaryLabel);
    // The stretch of 1 gives the list the extra height when the dialog grows.
    layout->addWidget(RowsList, 1);
    layout->addLayout(buttons);

    On(ImportButton, &QPushButton::clicked, &TImportPreviewDlg::ImportButtonClick);
    On(CancelButton, &QPushButton::clicked, &TImportPreviewDlg::CancelButtonClick);
}

void TImportPreviewDlg::RowsAdded(const QString &summary)
{
    SummaryLabel->setText(summary);
    RowsList->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Room for 100 letters across and 20 lines down, as a minimum in the list's own font.
    RowsList->setMinimumSize(RowsList->fontMetrics().horizontalAdvance(QString(100, QLatin1Char('n'))),
                             RowsList->fontMetrics().lineSpacing() * 20);
}

void TImportPreviewDlg::ImportButtonClick() { done(QDialog::Accepted); }
void TImportPreviewDlg::CancelButtonClick() { done(QDialog::Rejected); }

// Only exactly 1 takes the singular: with "row" and "rows", 1 gives "1 row" and 0 gives "0 rows".
// Both words are read as Latin-1.
QString Counted(int n, const char *one, const char *many)
{
    return QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
}

} // namespace fl
