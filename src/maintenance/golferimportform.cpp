/*
 * Shows what a chosen CSV file would add to the roster and gives the caller the golfers the user
 * leaves ticked. The file's bytes are first turned into a plan checked against the roster and the
 * score files present, and a plan with a problem ends in a message instead of a preview. The
 * preview keeps one golfer per list row, in the same order, and the ticks alone decide which are
 * handed over. Every change of a tick recounts them for the Import button.
 */
#include "golferimportform.h"

#include "ui/filechoice.h"
#include "ui/messages.h"
#include "ui/qtext.h"

#include "data/errors.h"
#include "data/files.h"

#include <QPushButton>
#include <QTreeWidget>

namespace fl {
namespace {

// Counts the rows by status; the proposed and bad parts appear only when there are such rows. Five
// rows of which three are Ready, one Proposed and one Bad give the counts 5, 3, 1 and 1, in that
// order.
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
    // A failure while looking counts as no file, so it does not break off the planning of the
    // import.
    try {
        return DataFileExists(ScoreFileName(shortName));
    } catch (const EFailure &) {
        return false;
    }
}

} // namespace

TGolferImportDlg::TGolferImportDlg(const QString &fileName, const TGolferImportPlan &plan, QWidget *parent)
    : TImportPreviewDlg(QStringLiteral("GolferImportDlg"), QStringLiteral("Import Golfers - ") + fileName,
                        {QStringLiteral("Row"), QStringLiteral("Long Name"), QStringLiteral("Short Name"),
                         QStringLiteral("Why not imported")},
                        parent)
{
    for (const TGolferImportRow &row : plan.Rows) {
        const bool importable = row.Status != GolferImportStatus::Bad;
        auto *item = new QTreeWidgetItem(
            RowsList(), {QString::number(row.Row), Q(row.LongName), importable ? Q(row.ShortName) : QString(),
                         row.Status == GolferImportStatus::Ready ? QString() : Q(row.Reason)});
        if (importable) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, row.Status == GolferImportStatus::Ready ? Qt::Checked : Qt::Unchecked);
        } else {
            item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
        }
        // Skipped rows get an entry too, so that golfers_[k] stays the golfer of list row k, which
        // Ticked relies on.
        golfers_.push_back(importable ? TGolferRec{row.LongName, row.ShortName} : TGolferRec{"", ""});
    }
    // Connected only after the loop: setCheckState reports a change while the new row has no entry
    // in golfers_ yet, and Ticked would then read past the end.
    On(RowsList(), &QTreeWidget::itemChanged, &TGolferImportDlg::RowsListItemChanged);
    OnKey(RowsList(), Qt::Key_Space, &TGolferImportDlg::RowsListSpace);
    // Sets the button's first text and state, as no change was reported while the list was filled.
    RowsListItemChanged();
    RowsAdded(Summary(plan), plan.Format, plan.Form);
    Create();
}

void TGolferImportDlg::OpenFor(TForm *opener, TGolfersTaken taken)
{
    taken_ = std::move(taken);
    Open(opener);
}

void TGolferImportDlg::RowsListSpace()
{
    QTreeWidgetItem *item = RowsList()->currentItem();
    // There is no current item in an empty list, and a skipped row has no check box to switch.
    if (!item || !(item->flags() & Qt::ItemIsUserCheckable))
        return;
    item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void TGolferImportDlg::RowsListItemChanged()
{
    // Import says how many it takes.
    const int n = static_cast<int>(Ticked().size());
    ImportButton()->setText(QStringLiteral("Import ") + Counted(n, "golfer", "golfers"));
    // With nothing ticked there is nothing to import.
    ImportButton()->setEnabled(n > 0);
}

void TGolferImportDlg::HandOver()
{
    // Calling an empty std::function would throw.
    if (taken_)
        taken_(Ticked());
}

std::vector<TGolferRec> TGolferImportDlg::Ticked() const
{
    std::vector<TGolferRec> ticked;
    for (int k = 0; k < RowsList()->topLevelItemCount(); ++k) {
        const TGolferRec &golfer = golfers_[static_cast<std::size_t>(k)];
        // A skipped row was never given a check state and so reads as unticked; its empty short
        // name keeps it out as well.
        if (RowsList()->topLevelItem(k)->checkState(0) == Qt::Checked && !golfer.ShortName.empty())
            ticked.push_back(golfer);
    }
    return ticked;
}

void ImportGolfersFromCsv(TForm *opener, const TRoster &roster, TGolfersTaken taken)
{
    const std::optional<TChosenFile> file = ChooseFileToImport(opener, QStringLiteral("Import Golfers from CSV"));
    if (!file)
        return;
    // The view points into file->Bytes, which lives until this function returns.
    const TGolferImportPlan plan = PlanGolferImport(
        std::string_view(file->Bytes.constData(), static_cast<std::size_t>(file->Bytes.size())), roster,
        &ScoreFileExists);
    if (!plan.Problem.empty()) {
        ShowMessage(opener, Q(plan.Problem));
        return;
    }
    // Parented to opener, so Qt deletes it with that window at the latest.
    auto *dialog = new TGolferImportDlg(file->Name, plan, opener);
    dialog->OpenFor(opener, std::move(taken));
}

} // namespace fl
