/*
 * Runs the dialog in which the user picks a course and golfers and gets their handicap list or
 * cards. FormCreate loads and sorts both tables, and later steps rely on that order: the course
 * box's rows match the course table, and AddEntry searches the golfer list by name. The arrow
 * buttons and double clicks move entries between the lists and end in SetItem, which refreshes the
 * arrows. Each report button calls Report, which checks the choices and returns a writer for an
 * output routine to run.
 */
#include "prthdp.h"

#include "reports/hdcplist.h"
#include "reports/preview.h"
#include "reports/reportout.h"
#include "ui/export.h"
#include "ui/coursepicker.h"
#include "ui/guard.h"
#include "ui/messages.h"
#include "ui/method.h"
#include "ui/open.h"
#include "ui/progress.h"
#include "ui/qtext.h"
#include "ui/widgets.h"

#include "data/text.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <optional>

namespace fl {
namespace {

// A double click anywhere on a list, on an entry or below the last one.
class DoubleClickFilter : public QObject {
public:
    DoubleClickFilter(QObject *parent, std::function<void()> handler) : QObject(parent), handler_(std::move(handler))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick) {
            handler_();
            // Ends the event here, so the list does not go on to handle a double click on an entry
            // that handler_ may have just taken away.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> handler_;
};

QListWidget *MakeList(QWidget *parent, const QString &name)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(name);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Room for a long name whole and for a dozen golfers.
    list->setMinimumWidth(list->fontMetrics().horizontalAdvance(QString(28, QLatin1Char('M'))));
    list->setMinimumHeight(list->fontMetrics().lineSpacing() * 14);
    return list;
}

QPushButton *MakeSmallButton(QWidget *parent, const QString &name, const QString &caption)
{
    QPushButton *button = MakeButton(parent, name, caption);
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("MMM")) + 12);
    return button;
}

// The golfer list keeps the roster's order: by character code, as the
// roster is sorted.
bool NameBefore(const QString &a, const QString &b) { return a.toUtf8() < b.toUtf8(); }

} // namespace

TPrintHandicapsDlg::TPrintHandicapsDlg() : TForm(nullptr, Qt::Dialog)
{
    setObjectName(QStringLiteral("PrintHandicapsDlg"));
    setWindowTitle(QStringLiteral("Print Handicaps Dialog"));
    // Escape is its Exit.
    SetEscapeCloses(true);
    // The layout, the tab order and the handlers use the widget pointers, which are null until
    // these three steps have run.
    CreateCourseBox();
    CreateLists();
    CreateButtons();
    CreateLayout();
    SetTabOrder();
    ConnectHandlers();
    Create();
}

void TPrintHandicapsDlg::CreateCourseBox()
{
    Label1 = MakeLabel(this, QStringLiteral("Label1"), QStringLiteral("Select Course:"));
    CourseField = new TCoursePicker(this);
    Label1->setBuddy(CourseField);
}

void TPrintHandicapsDlg::CreateLists()
{
    SrcLabel = MakeLabel(this, QStringLiteral("SrcLabel"), QStringLiteral("Golfer List:"));
    GolferListBox = MakeList(this, QStringLiteral("GolferListBox"));
    GolferListBox->setAccessibleName(QStringLiteral("Golfers"));
    DstLabel = MakeLabel(this, QStringLiteral("DstLabel"), QStringLiteral("Golfers-to-Print List:"));
    PrintListBox = MakeList(this, QStringLiteral("PrintListBox"));
    PrintListBox->setAccessibleName(QStringLiteral("Golfers to print"));
}

void TPrintHandicapsDlg::CreateButtons()
{
    IncludeBtn = MakeSmallButton(this, QStringLiteral("IncludeBtn"), QStringLiteral(">"));
    IncAllBtn = MakeSmallButton(this, QStringLiteral("IncAllBtn"), QStringLiteral(">>"));
    ExcludeBtn = MakeSmallButton(this, QStringLiteral("ExcludeBtn"), QStringLiteral("<"));
    ExAllBtn = MakeSmallButton(this, QStringLiteral("ExAllBtn"), QStringLiteral("<<"));
    // The print list starts empty, so there is nothing to take back. SetButtons keeps these states
    // up to date from the first move on.
    ExcludeBtn->setEnabled(false);
    ExAllBtn->setEnabled(false);

    PrintListButton = MakeButton(this, QStringLiteral("PrintListButton"), QStringLiteral("Print List"));
    ExportCsvButton = MakeButton(this, QStringLiteral("ExportCsvButton"), QStringLiteral("E&xport CSV…"));
    PrintCardsButton = MakeButton(this, QStringLiteral("PrintCardsButton"), QStringLiteral("Print Cards"));
    ExitButton = MakeButton(this, QStringLiteral("ExitButton"), QStringLiteral("Exit"));
    PreviewListButton = MakeButton(this, QStringLiteral("PreviewListButton"), QStringLiteral("Preview List…"));
    ListPdfButton = MakeButton(this, QStringLiteral("ListPdfButton"), QStringLiteral("List as PDF…"));
    PreviewCardsButton = MakeButton(this, QStringLiteral("PreviewCardsButton"), QStringLiteral("Preview Cards…"));
    CardsPdfButton = MakeButton(this, QStringLiteral("CardsPdfButton"), QStringLiteral("Cards as PDF…"));
}

void TPrintHandicapsDlg::CreateLayout()
{
    auto *course = new QHBoxLayout;
    course->addWidget(Label1);
    course->addWidget(CourseField);
    course->addStretch();

    auto *arrows = new QVBoxLayout;
    arrows->addStretch();
    for (QPushButton *button : {IncludeBtn, IncAllBtn, ExcludeBtn, ExAllBtn})
        arrows->addWidget(button);
    arrows->addStretch();

    auto *lists = new QGridLayout;
    lists->addWidget(SrcLabel, 0, 0);
    lists->addWidget(DstLabel, 0, 2);
    lists->addWidget(GolferListBox, 1, 0);
    lists->addLayout(arrows, 1, 1);
    lists->addWidget(PrintListBox, 1, 2);

    auto *commands = new QHBoxLayout;
    commands->addStretch();
    for (QPushButton *button : {PrintListButton, ExportCsvButton, PrintCardsButton, ExitButton})
        commands->addWidget(button);

    // Each report looked at first or kept as a PDF, under its print command.
    auto *views = new QHBoxLayout;
    views->addStretch();
    for (QPushButton *button : {PreviewListButton, ListPdfButton, PreviewCardsButton, CardsPdfButton})
        views->addWidget(button);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(course);
    layout->addLayout(lists);
    layout->addLayout(commands);
    layout->addLayout(views);
    SetDialogFrame();
}

// Each call puts its second widget right after its first, so the calls must follow the chain from
// front to back. Without them Qt goes by order of creation and would reach the print list before
// the arrows.
void TPrintHandicapsDlg::SetTabOrder()
{
    setTabOrder(CourseField, GolferListBox);
    setTabOrder(GolferListBox, IncludeBtn);
    setTabOrder(IncludeBtn, IncAllBtn);
    setTabOrder(IncAllBtn, ExcludeBtn);
    setTabOrder(ExcludeBtn, ExAllBtn);
    setTabOrder(ExAllBtn, PrintListBox);
    setTabOrder(PrintListBox, PrintListButton);
    setTabOrder(PrintListButton, ExportCsvButton);
    setTabOrder(ExportCsvButton, PrintCardsButton);
    setTabOrder(PrintCardsButton, ExitButton);
    setTabOrder(ExitButton, PreviewListButton);
    setTabOrder(PreviewListButton, ListPdfButton);
    setTabOrder(ListPdfButton, PreviewCardsButton);
    setTabOrder(PreviewCardsButton, CardsPdfButton);
}

void TPrintHandicapsDlg::ConnectHandlers()
{
    // A choice by the user raises activated; setCurrentIndex does not, so FormCreate's call does
    // not count as picking a course.
    On(CourseField, &QComboBox::activated, &TPrintHandicapsDlg::CourseFieldClick);
    // Mouse events of a list go to its viewport, not to the list widget, so the filter has to sit
    // there.
    GolferListBox->viewport()->installEventFilter(new DoubleClickFilter(
        GolferListBox, [this] { Guarded(this, [this] { GolferListBoxDblClick(); }); }));
    PrintListBox->viewport()->installEventFilter(new DoubleClickFilter(
        PrintListBox, [this] { Guarded(this, [this] { PrintListBoxDblClick(); }); }));
    On(IncludeBtn, &QPushButton::clicked, &TPrintHandicapsDlg::IncludeBtnClick);
    On(IncAllBtn, &QPushButton::clicked, &TPrintHandicapsDlg::IncAllBtnClick);
    On(ExcludeBtn, &QPushButton::clicked, &TPrintHandicapsDlg::ExcludeBtnClick);
    On(ExAllBtn, &QPushButton::clicked, &TPrintHandicapsDlg::ExcAllBtnClick);
    On(PrintListButton, &QPushButton::clicked, &TPrintHandicapsDlg::PrintListButtonClick);
    On(ExportCsvButton, &QPushButton::clicked, &TPrintHandicapsDlg::ExportCsvButtonClick);
    On(PrintCardsButton, &QPushButton::clicked, &TPrintHandicapsDlg::PrintCardsButtonClick);
    On(ExitButton, &QPushButton::clicked, &TPrintHandicapsDlg::ExitButtonClick);
    On(PreviewListButton, &QPushButton::clicked, &TPrintHandicapsDlg::PreviewListButtonClick);
    On(ListPdfButton, &QPushButton::clicked, &TPrintHandicapsDlg::ListPdfButtonClick);
    On(PreviewCardsButton, &QPushButton::clicked, &TPrintHandicapsDlg::PreviewCardsButtonClick);
    On(CardsPdfButton, &QPushButton::clicked, &TPrintHandicapsDlg::CardsPdfButtonClick);
}

TPrintHandicapsDlg *OpenPrintHandicaps(TForm *opener) { return OpenFresh<TPrintHandicapsDlg>(opener); }

void TPrintHandicapsDlg::FormCreate()
{
    if (!LoadCourseSummaries(Courses))
        ShowMessage(this, Q(SampleRenameFailedText));
    // Sorted before the box is filled and not again afterwards: row 0 of the box must stay
    // Courses[1], since Report finds the course by its row.
    SortCourses(Courses);
    for (int n = 1; n <= Courses.Count(); ++n)
        CourseField->addItem(Q(TrueText(Courses[n].CourseName)));
    // A combo box makes its first item current by itself when filled from empty; -1 shows that
    // nothing is picked yet.
    CourseField->setCurrentIndex(-1);

    LoadRoster(Roster);
    // AddEntry's binary search counts on this order, so the list must be filled from the sorted
    // roster.
    SortRoster(Roster);
    // In the roster's order already, which is the list's.
    for (int n = 1; n <= Roster.Count(); ++n)
        GolferListBox->addItem(Q(TrueText(Roster[n].LongName)));
    CourseChosen = false;
}

void TPrintHandicapsDlg::FormShow()
{
    // Centres the frame, title bar included, on the screen area left free by task bars. With 1920
    // by 1040 pixels at (0, 0) the centre is (959, 519), so a frame of 800 by 600 goes to (559,
    // 219).
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
}

// Report goes by this flag; one choice serves for all reports that follow.
void TPrintHandicapsDlg::CourseFieldClick() { CourseChosen = true; }


void TPrintHandicapsDlg::IncludeBtnClick()
{
    // Noted before the move, which takes the selected entries away. With rows 2 and 5 of 8
    // selected, 6 entries stay and row 2 then holds the former row 3, so repeated clicks walk down
    // the list. With nothing selected the index is -1, nothing moves and SetItem selects the first
    // entry.
    const int index = GetFirstSelection(GolferListBox);
    MoveSelected(GolferListBox, PrintListBox);
    SetItem(GolferListBox, index);
}

void TPrintHandicapsDlg::GolferListBoxDblClick() { IncludeBtnClick(); }

void TPrintHandicapsDlg::ExcludeBtnClick()
{
    const int index = GetFirstSelection(PrintListBox);
    MoveSelected(PrintListBox, GolferListBox);
    SetItem(PrintListBox, index);
}

void TPrintHandicapsDlg::PrintListBoxDblClick() { ExcludeBtnClick(); }

void TPrintHandicapsDlg::IncAllBtnClick()
{
    MoveAll(GolferListBox, PrintListBox);
    SetItem(GolferListBox, 0);
}

void TPrintHandicapsDlg::ExcAllBtnClick()
{
    MoveAll(PrintListBox, GolferListBox);
    SetItem(PrintListBox, 0);
}

int TPrintHandicapsDlg::GetFirstSelection(const QListWidget *list) const
{
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->isSelected())
            return row;
    }
    return -1;
}

void TPrintHandicapsDlg::MoveSelected(QListWidget *list, QListWidget *to)
{
    // From the last entry up: a block moved at once arrives reversed.
    for (int row = list->count() - 1; row >= 0; --row) {
        if (!list->item(row)->isSelected())
            continue;
        // takeItem hands the item over to the caller, so the unique_ptr deletes it once its text
        // is in the other list. Taking row 5 does not shift rows 0 to 4, which the loop has still
        // to look at.
        const std::unique_ptr<QListWidgetItem> item(list->takeItem(row));
        AddEntry(to, item->text());
    }
}

void TPrintHandicapsDlg::MoveAll(QListWidget *from, QListWidget *to)
{
    // Copied first and cleared in one go, so the rows do not shift under the loop. The two lists
    // must differ: count() is read again on each pass and would grow with every entry added.
    for (int row = 0; row < from->count(); ++row)
        AddEntry(to, from->item(row)->text());
    from->clear();
}

void TPrintHandicapsDlg::AddEntry(QListWidget *list, const QString &name)
{
    if (list != GolferListBox) {
        list->addItem(name);
        return;
    }
    // After the entries that do not come later, so equal names keep the order they came in.
    int low = 0;
    // One past the last row, as the entry may belong at the end. Adding B to A, B, B, D: mid 2 is
    // B, not later, so low becomes 3; mid 3 is D, later, so high becomes 3, and B goes in at row
    // 3. An empty list gives row 0.
    int high = list->count();
    while (low < high) {
        const int mid = (low + high) / 2;
        if (NameBefore(name, list->item(mid)->text()))
            high = mid;
        else
            low = mid + 1;
    }
    list->insertItem(low, name);
}

void TPrintHandicapsDlg::SetItem(QListWidget *list, int index)
{
    // The focus moves first, since SetButtons may disable the arrow button that was just clicked.
    list->setFocus(Qt::OtherFocusReason);
    // If the bottom 2 of 8 entries were moved, index 6 becomes 5, the new last row. After a move
    // of all, last is -1, so index 0 becomes -1 and no row is selected.
    const int last = list->count() - 1;
    if (index < 0)
        index = 0;
    else if (index > last)
        index = last;
    if (index >= 0)
        list->setCurrentRow(index, QItemSelectionModel::Select);
    SetButtons();
}

// Goes by the number of entries, not by the selection. The report buttons stay enabled; Report
// answers an empty print list with a message.
void TPrintHandicapsDlg::SetButtons()
{
    const bool golfersLeft = GolferListBox->count() > 0;
    const bool golfersToPrint = PrintListBox->count() > 0;
    IncludeBtn->setEnabled(golfersLeft);
    IncAllBtn->setEnabled(golfersLeft);
    ExcludeBtn->setEnabled(golfersToPrint);
    ExAllBtn->setEnabled(golfersToPrint);
}

// Checks the choices now but leaves the work for later: the result is a closure that produces the
// report when run with a sink. Callers must test for nullopt first.
std::optional<TReportWriter> TPrintHandicapsDlg::Report(THandicapReport write)
{
    // The course first, then the golfers.
    if (!CourseChosen) {
        ShowMessage(this, QStringLiteral("You must select a course first."));
        return std::nullopt;
    }
    if (PrintListBox->count() == 0) {
        ShowMessage(this, QStringLiteral("You must select at least one golfer."));
        return std::nullopt;
    }
    // A copy of the names in print order, so moving entries afterwards does not change a report
    // already prepared.
    std::vector<std::string> golfers;
    golfers.reserve(static_cast<std::size_t>(PrintListBox->count()));
    for (int row = 0; row < PrintListBox->count(); ++row)
        golfers.push_back(PrintListBox->item(row)->text().toStdString());
    // The box counts rows from 0, Courses from 1: row 2 is Courses[3]. The writer keeps this
    // reference, so Courses must not be reloaded or sorted while the writer is in use.
    const TCourseSummaryRec &course = Courses[CourseField->currentIndex() + 1];
    const bool whs = CurrentHandicapMethod() == HandicapMethod::Whs;
    // The method and the date are fixed here, but Roster, Scores and Used are reached through
    // this, so the dialog must outlive the writer.
    return [this, write, &course, whs, golfers = std::move(golfers), today = ReportDate()](TLineSink &sink) {
        // Many golfers take a while: a progress dialog with Cancel.
        const int total = static_cast<int>(golfers.size());
        // Made when the writer runs, not when Report is called. It has to live until write
        // returns, as write is given its stepper.
        TWorkProgress progress(this, QStringLiteral("Working out the handicaps of %1 golfers…").arg(total), total);
        write(sink, THandicapRun{Roster, course, today, Scores, Used, progress.Stepper(), whs}, golfers);
    };
}

void TPrintHandicapsDlg::PrintListButtonClick()
{
    // Report comes first, so a missing course or golfer is told before the user is asked for
    // printer or file.
    UnlessCancelled([&] {
        if (const auto report = Report(&WriteHandicapList))
            PrintOrWriteReport(this, QStringLiteral("Output handicap list to the printer or to a file?"),
                               std::string(HandicapListFileName),
                               QStringLiteral("Handicap file \"HDCPLIST.HKO\" created."), *report);
    });
}

void TPrintHandicapsDlg::ExportCsvButtonClick()
{
    UnlessCancelled([&] {
        if (const auto report = Report(&WriteHandicapListCsv))
            ExportCsv(this, QStringLiteral("Export Handicap List as CSV"), QStringLiteral("hdcplist.csv"), *report);
    });
}

void TPrintHandicapsDlg::PrintCardsButtonClick()
{
    UnlessCancelled([&] {
        // The cards start higher on the sheet than the lists, and are never a file.
        if (const auto report = Report(&WriteHandicapCards))
            PrintReport(this, 0.5f, *report);
    });
}

void TPrintHandicapsDlg::PreviewListButtonClick()
{
    UnlessCancelled([&] {
        if (const auto report = Report(&WriteHandicapList))
            PreviewReport(this, 1.0f, *report);
    });
}

void TPrintHandicapsDlg::ListPdfButtonClick()
{
    UnlessCancelled([&] {
        if (const auto report = Report(&WriteHandicapList))
            SaveReportAsPdf(this, 1.0f, QStringLiteral("hdcplist.pdf"), *report);
    });
}

void TPrintHandicapsDlg::PreviewCardsButtonClick()
{
    // Half an inch as in PrintCardsButtonClick; with another start the preview would not match the
    // printed sheet.
    UnlessCancelled([&] {
        if (const auto report = Report(&WriteHandicapCards))
            PreviewReport(this, 0.5f, *report);
    });
}

void TPrintHandicapsDlg::CardsPdfButtonClick()
{
    UnlessCancelled([&] {
        if (const auto report = Report(&WriteHandicapCards))
            SaveReportAsPdf(this, 0.5f, QStringLiteral("cards.pdf"), *report);
    });
}

void TPrintHandicapsDlg::ExitButtonClick() { close(); }

} // namespace fl
