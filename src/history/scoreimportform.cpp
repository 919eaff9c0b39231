#include "scoreimportform.h"

#include "ui/filechoice.h"
#include "ui/widgets.h"

#include "engine/number.h"

#include "data/dates.h"
#include "data/errors.h"
#include "data/text.h"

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

QString Summary(const TScoreImportPlan &plan)
{
    int duplicates = 0, bad = 0, noRoom = 0;
    for (const TScoreImportRow &row : plan.Rows) {
        duplicates += row.Status == ImportStatus::Duplicate;
        bad += row.Status == ImportStatus::Bad;
        noRoom += row.Status == ImportStatus::NoRoom;
    }
    QString text = Counted(static_cast<int>(plan.Rows.size()), "row", "rows") + QStringLiteral(": ")
                   + Counted(plan.Ready, "score to import", "scores to import");
    if (duplicates > 0)
        text += QStringLiteral(", ") + Counted(duplicates, "already on file", "already on file");
    if (bad > 0)
        text += QStringLiteral(", ") + Counted(bad, "that cannot be imported", "that cannot be imported");
    text += QLatin1Char('.');
    if (noRoom > 0)
        text += QStringLiteral(" A golfer holds at most %1 scores: there is room for %2 more, so %3 left out.")
                    .arg(MaxScores)
                    .arg(plan.Room)
                    .arg(Counted(noRoom, "row is", "rows are"));
    return text;
}

QString ImportCaption(int n) { return QStringLiteral("Import ") + Counted(n, "score", "scores"); }

} // namespace

TScoreImportDlg::TScoreImportDlg(const QString &fileName, const TScoreImportPlan &plan, QWidget *parent)
    : TForm(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("ScoreImportDlg"));
    setWindowTitle(QStringLiteral("Import Scores - ") + fileName);
    SetEscapeCloses(true);

    SummaryLabel = new QLabel(Summary(plan), this);
    SummaryLabel->setObjectName(QStringLiteral("SummaryLabel"));
    SummaryLabel->setWordWrap(true);

    RowsList = new QTreeWidget(this);
    RowsList->setObjectName(QStringLiteral("RowsList"));
    RowsList->setRootIsDecorated(false);
    RowsList->setHeaderLabels({QStringLiteral("Row"), QStringLiteral("Date"), QStringLiteral("Course"),
                               QStringLiteral("Score"), QStringLiteral("Rating"), QStringLiteral("Slope"),
                               QStringLiteral("Differential or why not imported")});
    for (const TScoreImportRow &row : plan.Rows) {
        QStringList cells{QString::number(row.Row)};
        if (row.Status == ImportStatus::Bad) {
            cells << QString() << QString() << QString() << QString() << QString();
        } else {
            cells << Q(StoredToDisplayDate(TrueText(row.Score.Date))) << Q(TrueText(row.Score.CourseName))
                  << Q(TrueText(row.Score.Score)) << Q(TrueText(row.Score.Rating)) << Q(TrueText(row.Score.Slope));
        }
        if (row.Status == ImportStatus::Ready)
            cells << (row.Differential ? Q(TenthsText(*row.Differential, 0))
                                       : QStringLiteral("not usable for the index"));
        else
            cells << Q(row.Reason);
        auto *item = new QTreeWidgetItem(RowsList, cells);
        if (row.Status != ImportStatus::Ready)
            item->setForeground(6, palette().color(QPalette::Disabled, QPalette::Text));
    }
    RowsList->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    RowsList->setMinimumSize(RowsList->fontMetrics().horizontalAdvance(QString(100, QLatin1Char('n'))),
                             RowsList->fontMetrics().lineSpacing() * 20);

    ImportButton = MakeButton(this, QStringLiteral("ImportButton"), ImportCaption(plan.Ready));
    ImportButton->setEnabled(plan.Ready > 0);
    ImportButton->setDefault(plan.Ready > 0);
    CancelButton = MakeButton(this, QStringLiteral("CancelButton"), QStringLiteral("Cancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ImportButton);
    buttons->addWidget(CancelButton);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(SummaryLabel);
    layout->addWidget(RowsList, 1);
    layout->addLayout(buttons);

    On(ImportButton, &QPushButton::clicked, &TScoreImportDlg::ImportButtonClick);
    On(CancelButton, &QPushButton::clicked, &TScoreImportDlg::CancelButtonClick);
    Create();
}

void TScoreImportDlg::ImportButtonClick() { done(QDialog::Accepted); }
void TScoreImportDlg::CancelButtonClick() { done(QDialog::Rejected); }

std::vector<TScoreRec> ImportScoresFromCsv(TForm *opener, const TScoreTable &onFile)
{
    const QString path = ChooseFileToOpen(opener, FileKind::CsvImport, QStringLiteral("Import Scores from CSV"),
                                          QStringLiteral("CSV files (*.csv);;All files (*)"));
    if (path.isEmpty())
        return {};
    const QByteArray bytes = ReadChosenFile(path);
    const TScoreImportPlan plan =
        PlanScoreImport(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), onFile);
    if (!plan.Problem.empty()) {
        ShowMessage(opener, Q(plan.Problem));
        return {};
    }
    TScoreImportDlg dialog(QFileInfo(path).fileName(), plan, opener);
    if (dialog.ShowModal(opener) != QDialog::Accepted)
        return {};
    std::vector<TScoreRec> scores;
    for (const TScoreImportRow &row : plan.Rows) {
        if (row.Status == ImportStatus::Ready)
            scores.push_back(row.Score);
    }
    return scores;
}

} // namespace fl
