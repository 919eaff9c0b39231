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

    summaryLabel_ = new QLabel(this);
    summaryLabel_->setObjectName(QStringLiteral("SummaryLabel"));
    summaryLabel_->setWordWrap(true);
    formatLabel_ = new QLabel(this);
    formatLabel_->setObjectName(QStringLiteral("FormatLabel"));
    formatLabel_->setWordWrap(true);
    fileFormLabel_ = new QLabel(this);
    fileFormLabel_->setObjectName(QStringLiteral("FileFormLabel"));
    fileFormLabel_->setWordWrap(true);

    rowsList_ = new QTreeWidget(this);
    rowsList_->setObjectName(QStringLiteral("RowsList"));
    rowsList_->setAccessibleName(QStringLiteral("Rows of the file"));
    rowsList_->setRootIsDecorated(false);
    rowsList_->setHeaderLabels(columns);

    importButton_ = MakeButton(this, QStringLiteral("ImportButton"), QString());
    cancelButton_ = MakeButton(this, QStringLiteral("CancelButton"), QStringLiteral("Cancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(importButton_);
    buttons->addWidget(cancelButton_);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(summaryLabel_);
    layout->addWidget(formatLabel_);
    layout->addWidget(fileFormLabel_);
    layout->addWidget(rowsList_, 1);
    layout->addLayout(buttons);

    On(importButton_, &QPushButton::clicked, &TImportPreviewDlg::ImportButtonClick);
    On(cancelButton_, &QPushButton::clicked, &TImportPreviewDlg::CancelButtonClick);
}

void TImportPreviewDlg::Open(TForm *opener)
{
    // Nothing the preview was worked out against may change while it is
    // open: the program's other windows wait for its answer.
    setWindowModality(Qt::ApplicationModal);
    SetFreeWhenHidden(true);
    ShowModeless(opener);
}

void TImportPreviewDlg::RowsAdded(const QString &summary, const std::string &format, const TCsvForm &form)
{
    summaryLabel_->setText(summary);
    formatLabel_->setText(QStringLiteral("Format: ") + Q(format) + QLatin1Char('.'));
    fileFormLabel_->setText(Q(CsvFormText(form)));
    // Every column as wide as its widest text, measured once: a column that
    // resizes to its contents measures every row again at each change of the
    // window's geometry. The last one does not stretch to what is left of
    // the list and cut its texts; the list scrolls sideways when they are
    // wider than the screen leaves room for.
    QHeaderView *header = rowsList_->header();
    header->setStretchLastSection(false);
    rowsList_->setTextElideMode(Qt::ElideNone);
    int wanted = rowsList_->frameWidth() * 2 + rowsList_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int c = 0; c < rowsList_->columnCount(); ++c) {
        rowsList_->resizeColumnToContents(c);
        wanted += header->sectionSize(c);
    }
    const int room = screen() ? screen()->availableGeometry().width() * 9 / 10 : wanted;
    rowsList_->setMinimumSize(std::min(std::max(wanted, rowsList_->fontMetrics().horizontalAdvance(
                                                            QString(100, QLatin1Char('n')))),
                                       room),
                              rowsList_->fontMetrics().lineSpacing() * 20);
}

void TImportPreviewDlg::ImportButtonClick()
{
    // The opener takes the rows over as the active window again; a failure
    // there is its own to show.
    TForm *opener = Opener();
    HideToOpener();
    Guarded(opener, [this] { HandOver(); });
}

void TImportPreviewDlg::CancelButtonClick() { HideToOpener(); }

void TImportPreviewDlg::reject()
{
    // Escape is Cancel.
    HideToOpener();
}

// Only exactly 1 takes the singular: with "row" and "rows", 1 gives "1 row" and 0 gives "0 rows".
// Both words are read as Latin-1.
QString Counted(int n, const char *one, const char *many)
{
    return QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
}

} // namespace fl
