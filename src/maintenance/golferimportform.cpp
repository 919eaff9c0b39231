#include "golferimportform.h"

#include "ui/filechoice.h"
#include "ui/widgets.h"

#include "data/errors.h"
#include "data/files.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace fl {
namespace {

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QString Counted(int n, const char *one, const char *many)
{
    return QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
}

QString Summary(const TGolferImportPlan &plan)
{
    int ready = 0, proposed = 0, bad = 0;
    for (const TGolferImportRow &row : plan.Rows) {
        ready += row.Status == GolferImportStatus::Ready;
        proposed += row.Status == GolferImportStatus::Proposed;
        bad += row.Status == GolferImportStatus::Bad;
    }
    QString text = Counted(static_cast<int>(plan.Rows.size()), "row", "rows") + QStringLiteral(": ")
                   + Counted(ready, "golfer to import", "golfers to import");
    if (proposed > 0)
        text += QStringLiteral(", ") + Counted(proposed, "with a short name proposed (tick it to import it)",
                                                "with short names proposed (tick them to import them)");
    if (bad > 0)
        text += QStringLiteral(", ") + Counted(bad, "that cannot be imported", "that cannot be imported");
    return text + QLatin1Char('.');
}

// A score file of the short name in the data folder.
bool ScoreFileExists(std::string_view shortName)
{
    try {
        return DataFileExists(ScoreFileName(shortName));
    } catch (const EFailure &) {
        return false;
    }
}

} // namespace

TGolferImportDlg::TGolferImportDlg(const QString &fileName, const TGolferImportPlan &plan, QWidget *parent)
    : TForm(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("GolferImportDlg"));
    setWindowTitle(QStringLiteral("Import Golfers - ") + fileName);
    SetEscapeCloses(true);

    SummaryLabel = new QLabel(Summary(plan), this);
    SummaryLabel->setObjectName(QStringLiteral("SummaryLabel"));
    SummaryLabel->setWordWrap(true);

    RowsList = new QTreeWidget(this);
    RowsList->setObjectName(QStringLiteral("RowsList"));
    RowsList->setRootIsDecorated(false);
    RowsList->setHeaderLabels({QStringLiteral("Row"), QStringLiteral("Long Name"), QStringLiteral("Short Name"),
                               QStringLiteral("Why not imported")});
    for (const TGolferImportRow &row : plan.Rows) {
        const bool importable = row.Status != GolferImportStatus::Bad;
        auto *item = new QTreeWidgetItem(
            RowsList, {QString::number(row.Row), Q(row.LongName), importable ? Q(row.ShortName) : QString(),
                       row.Status == GolferImportStatus::Ready ? QString() : Q(row.Reason)});
        if (importable) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, row.Status == GolferImportStatus::Ready ? Qt::Checked : Qt::Unchecked);
        } else {
            item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
        }
        golfers_.push_back(importable ? TGolferRec{row.LongName, row.ShortName} : TGolferRec{"", ""});
    }
    RowsList->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    RowsList->setMinimumSize(RowsList->fontMetrics().horizontalAdvance(QString(90, QLatin1Char('n'))),
                             RowsList->fontMetrics().lineSpacing() * 18);
    connect(RowsList, &QTreeWidget::itemChanged, this, [this] { CountTicked(); });

    ImportButton = MakeButton(this, QStringLiteral("ImportButton"), QString());
    CancelButton = MakeButton(this, QStringLiteral("CancelButton"), QStringLiteral("Cancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ImportButton);
    buttons->addWidget(CancelButton);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(SummaryLabel);
    layout->addWidget(RowsList, 1);
    layout->addLayout(buttons);

    On(ImportButton, &QPushButton::clicked, &TGolferImportDlg::ImportButtonClick);
    On(CancelButton, &QPushButton::clicked, &TGolferImportDlg::CancelButtonClick);
    CountTicked();
    Create();
}

void TGolferImportDlg::CountTicked()
{
    const int n = static_cast<int>(Ticked().size());
    ImportButton->setText(QStringLiteral("Import ") + Counted(n, "golfer", "golfers"));
    ImportButton->setEnabled(n > 0);
}

std::vector<TGolferRec> TGolferImportDlg::Ticked() const
{
    std::vector<TGolferRec> ticked;
    for (int k = 0; k < RowsList->topLevelItemCount(); ++k) {
        const TGolferRec &golfer = golfers_[static_cast<std::size_t>(k)];
        if (RowsList->topLevelItem(k)->checkState(0) == Qt::Checked && !golfer.ShortName.empty())
            ticked.push_back(golfer);
    }
    return ticked;
}

void TGolferImportDlg::ImportButtonClick() { done(QDialog::Accepted); }
void TGolferImportDlg::CancelButtonClick() { done(QDialog::Rejected); }

std::vector<TGolferRec> ImportGolfersFromCsv(TForm *opener, const TRoster &roster)
{
    const QString path = ChooseFileToOpen(opener, FileKind::CsvImport, QStringLiteral("Import Golfers from CSV"),
                                          QStringLiteral("CSV files (*.csv);;All files (*)"));
    if (path.isEmpty())
        return {};
    const QByteArray bytes = ReadChosenFile(path);
    const TGolferImportPlan plan = PlanGolferImport(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), roster, &ScoreFileExists);
    if (!plan.Problem.empty()) {
        ShowMessage(opener, Q(plan.Problem));
        return {};
    }
    TGolferImportDlg dialog(QFileInfo(path).fileName(), plan, opener);
    if (dialog.ShowModal(opener) != QDialog::Accepted)
        return {};
    return dialog.Ticked();
}

} // namespace fl
