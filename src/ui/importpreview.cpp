#include "importpreview.h"

#include "ui/qtext.h"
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
    FileFormLabel = new QLabel(this);
    FileFormLabel->setObjectName(QStringLiteral("FileFormLabel"));
    FileFormLabel->setWordWrap(true);

    RowsList = new QTreeWidget(this);
    RowsList->setObjectName(QStringLiteral("RowsList"));
    RowsList->setAccessibleName(QStringLiteral("Rows of the file"));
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
    layout->addWidget(FileFormLabel);
    layout->addWidget(RowsList, 1);
    layout->addLayout(buttons);

    On(ImportButton, &QPushButton::clicked, &TImportPreviewDlg::ImportButtonClick);
    On(CancelButton, &QPushButton::clicked, &TImportPreviewDlg::CancelButtonClick);
}

void TImportPreviewDlg::RowsAdded(const QString &summary, const TCsvForm &form)
{
    SummaryLabel->setText(summary);
    FileFormLabel->setText(Q(CsvFormText(form)));
    // Measured once: a column that resizes to its contents measures every
    // row again at each change of the window's geometry.
    for (int column = 0; column < RowsList->columnCount(); ++column)
        RowsList->resizeColumnToContents(column);
    RowsList->setMinimumSize(RowsList->fontMetrics().horizontalAdvance(QString(100, QLatin1Char('n'))),
                             RowsList->fontMetrics().lineSpacing() * 20);
}

void TImportPreviewDlg::ImportButtonClick() { done(QDialog::Accepted); }
void TImportPreviewDlg::CancelButtonClick() { done(QDialog::Rejected); }

QString Counted(int n, const char *one, const char *many)
{
    return QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
}

} // namespace fl
