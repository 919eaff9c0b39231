/*
 * Takes the rows of a chosen CSV file through a preview to the caller's callback.
 * ImportScoresFromCsv asks for the file, gathers the known course names and has a plan made of the
 * rows; a plan with a problem ends in a message, any other in the dialog. The dialog's constructor
 * turns the plan into table lines and a summary and sets the importable entries aside, and
 * HandOver later passes those to the callback that OpenFor stored.
 */
#include "scoreimportform.h"

#include "engine/number.h"
#include "ui/filechoice.h"
#include "ui/messages.h"
#include "ui/method.h"
#include "ui/qtext.h"

#include "data/courses.h"
#include "data/errors.h"
#include "data/dates.h"
#include "data/text.h"

#include <QLabel>
#include <QStringList>
#include <QPushButton>
#include <QTreeWidget>

namespace fl {
namespace {

// The row count and the number ready are always named, the other counts only when above zero. The
// ready count is the plan's own, while the rest are counted here from the rows.
QString Summary(const TScoreImportPlan &plan)
{
    int duplicates = 0, repeated = 0, bad = 0, noRoom = 0;
    std::string oldestLeft, newestLeft;
    for (const TScoreImportRow &row : plan.Rows) {
        duplicates += row.Status == ImportStatus::Duplicate;
        repeated += row.Status == ImportStatus::Repeated;
        bad += row.Status == ImportStatus::Bad;
        if (row.Status != ImportStatus::NoRoom)
            continue;
        ++noRoom;
        // The stored form is compared as text and only turned into the display form further down,
        // so the span is right only while stored dates sort as text in date order.
        const std::string date(TrueText(row.Entry.Card.Date));
        if (oldestLeft.empty() || date < oldestLeft)
            oldestLeft = date;
        if (newestLeft.empty() || date > newestLeft)
            newestLeft = date;
    }
    QString text = Counted(static_cast<int>(plan.Rows.size()), "row", "rows") + QStringLiteral(": ")
                   + Counted(plan.Ready, "score to import", "scores to import");
    if (duplicates > 0)
        text += QStringLiteral(", ") + Counted(duplicates, "already on file", "already on file");
    if (repeated > 0)
        text += QStringLiteral(", ") + Counted(repeated, "repeating an earlier row", "repeating earlier rows");
    if (bad > 0)
        text += QStringLiteral(", ") + Counted(bad, "that cannot be imported", "that cannot be imported");
    text += QLatin1Char('.');
    if (noRoom > 0) {
        // Older rows that all share one date give that single date instead of a span from it to
        // itself.
        const QString span = oldestLeft == newestLeft
                                 ? Q(StoredToDisplayDate(oldestLeft))
                                 : Q(StoredToDisplayDate(oldestLeft)) + QStringLiteral(" to ")
                                       + Q(StoredToDisplayDate(newestLeft));
        // Each arg call fills the lowest-numbered marker still left, so the calls must keep the
        // order %1 to %4.
        text += QStringLiteral(" A golfer holds at most %1 scores: there is room for %2 more, so the most recent "
                               "are taken and %3 left out (%4).")
                    .arg(MaxScores)
                    .arg(plan.Room)
                    .arg(Counted(noRoom, "older row is", "older rows are"))
                    .arg(span);
    }
    // Unknown courses are only mentioned: nothing here takes a row out of the import because of
    // them.
    if (!plan.UnknownCourses.empty()) {
        QStringList names;
        for (const std::string &name : plan.UnknownCourses)
            names << Q(name);
        text += QStringLiteral(" Not in the course list: %1.").arg(names.join(QStringLiteral(", ")));
    }
    return text;
}

// The differential by the folder's method: its own where it has one, with
// the index in effect on the round's date.
QString Differential(const TScoreImportRow &row, const TEntryFigures &figures)
{
    // Without figures of the method's own, the differential planned with the row is shown. A ready
    // row that has neither is still imported; the text only says that the index cannot use it.
    if (const std::optional<TCardFigures> own = figures.Card(row.Entry.Card, row.Entry.Terms))
        return Q(own->Differential);
    return row.Differential ? Q(TenthsText(*row.Differential, 0)) : QStringLiteral("not usable for the index");
}

} // namespace

TScoreImportDlg::TScoreImportDlg(const QString &fileName, const TScoreImportPlan &plan, const TEntryFigures &figures,
                                 QWidget *parent)
    : TImportPreviewDlg(QStringLiteral("ScoreImportDlg"), QStringLiteral("Import Scores - ") + fileName,
                        {QStringLiteral("Row"), QStringLiteral("Date"), QStringLiteral("Course"),
                         QStringLiteral("Score"), QStringLiteral("Rating"), QStringLiteral("Slope"),
                         QStringLiteral("Differential or why not imported")},
                        parent)
{
    // One table line for each planned row, in the plan's order, so ready_ comes out in that order
    // too.
    for (const TScoreImportRow &row : plan.Rows) {
        QStringList cells{QString::number(row.Row)};
        const TScoreRec &card = row.Entry.Card;
        // Five blank cells stand in for date to slope, so that the reason lands in the seventh
        // column: row number, five blanks, reason.
        if (row.Status == ImportStatus::Bad) {
            cells << QString() << QString() << QString() << QString() << QString();
        } else {
            cells << Q(StoredToDisplayDate(TrueText(card.Date))) << Q(TrueText(card.CourseName))
                  << Q(TrueText(card.Score)) << Q(TrueText(card.Rating)) << Q(TrueText(card.Slope));
        }
        // Duplicate, repeated and left-out rows keep their card's cells but show the reason where
        // a ready row has its differential, and they never reach ready_.
        if (row.Status == ImportStatus::Ready) {
            cells << Differential(row, figures);
            ready_.push_back(row.Entry);
        } else {
            cells << Q(row.Reason);
        }
        // The tree widget given as parent owns the item, so no pointer to it is kept.
        new QTreeWidgetItem(RowsList(), cells);
    }
    ImportButton()->setText(QStringLiteral("Import ") + Counted(plan.Ready, "score", "scores"));
    // With nothing ready the button can neither be pressed nor be the default one.
    ImportButton()->setEnabled(plan.Ready > 0);
    ImportButton()->setDefault(plan.Ready > 0);
    RowsAdded(Summary(plan), plan.Format, plan.Form);
    Create();
}

void TScoreImportDlg::OpenFor(TForm *opener, TScoresTaken taken)
{
    taken_ = std::move(taken);
    Open(opener);
}

// Calling an empty std::function would throw, hence the test. The entries are passed by reference
// to the dialog's own list, so a receiver that needs them longer than the dialog lives must copy
// them.
void TScoreImportDlg::HandOver()
{
    if (taken_)
        taken_(ready_);
}

void ImportScoresFromCsv(TForm *opener, const TScoreTable &onFile, const TWhsScoreTermsList &terms,
                         TScoresTaken taken)
{
    const std::optional<TChosenFile> file = ChooseFileToImport(opener, QStringLiteral("Import Scores from CSV"));
    if (!file)
        return;
    // The courses are named as the catalogue names them; a catalogue that
    // cannot be read names none, and the preview says so of every course.
    TCourseTable catalogue;
    std::vector<std::string> courses;
    try {
        if (LoadCourses(catalogue)) {
            for (int n = 1; n <= catalogue.Count(); ++n)
                courses.emplace_back(TrueText(catalogue[n].CourseName));
        }
    } catch (const EFailure &) {
        // The failure may come after some names were added. They are dropped, so that a partly
        // gathered list does not make only some of the courses look unknown.
        courses.clear();
    }
    // The view borrows the bytes of file, which stays alive to the end of this function.
    const TScoreImportPlan plan = PlanScoreImport(
        std::string_view(file->Bytes.constData(), static_cast<std::size_t>(file->Bytes.size())), onFile, courses);
    if (!plan.Problem.empty()) {
        ShowMessage(opener, Q(plan.Problem));
        return;
    }
    // The dialog works out every differential in its constructor and keeps no reference to the
    // figures, so they need not outlive this statement.
    auto *dialog = new TScoreImportDlg(file->Name, plan, *FolderMethod().EntryFigures(onFile, terms), opener);
    dialog->OpenFor(opener, std::move(taken));
}

} // namespace fl
