#include "importpreview.h"

#include "ui/qtext.h"
#include "ui/widgets.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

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
    // Every column as wide as its widest text, measured once: a column that
    // resizes to its contents measures every row again at each change of the
    // window's geometry. The last one does not stretch to what is left of
    // the list and cut its texts; the list scrolls sideways when they are
    // wider than the screen leaves room for.
    QHeaderView *header = RowsList->header();
    header->setStretchLastSection(false);
    RowsList->setTextElideMode(Qt::ElideNone);
    int wanted = RowsList->frameWidth() * 2 + RowsList->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int c = 0; c < RowsList->columnCount(); ++c) {
        RowsList->resizeColumnToContents(c);
        wanted += header->sectionSize(c);
    }
    const int room = screen() ? screen()->availableGeometry().width() * 9 / 10 : wanted;
    RowsList->setMinimumSize(std::min(std::max(wanted, RowsList->fontMetrics().horizontalAdvance(
                                                           QString(100, QLatin1Char('n')))),
                                      room),
                             RowsList->fontMetrics().lineSpacing() * 20);
}

void TImportPreviewDlg::ImportButtonClick() { done(QDialog::Accepted); }
void TImportPreviewDlg::CancelButtonClick() { done(QDialog::Rejected); }

QString Counted(int n, const char *one, const char *many)
{
    return QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
}

} // namespace fl
